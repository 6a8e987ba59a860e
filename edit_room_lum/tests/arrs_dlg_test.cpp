// The arrangement list: the opening state of an empty project, the road
// design's arrangements that can only be duplicated, default and
// duplicate names, the selection after Delete, Free keeping the
// luminaires in place, an edition with one arrangement type, the split
// of a symmetric point arrangement (with its mirror origins per role and
// nothing changed when a name is missing), and a picture of the list with
// its Add menu open.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "controls/control_text.h"
#include "controls/update_hints.h"
#include "edit_room_lum/arrs_dlg.h"
#include "edit_room_lum/tests/arr_sheet_fixture.h"

using orv::testing::PostTask;

namespace {

// Drives the arrangement list with links that answer at once and record what the dialog asked for:
// the questions, the modified marks and the captions of the sheets it opened. Tests build the
// dialog through Run or Hidden and then compare the project with these records.
class ArrList : public ArrSheetFixture {
protected:
    void TearDown() override {
        // The dialog goes first, because its links point into this fixture and the project that
        // the base class is about to take down.
        m_dialog.reset();
        ArrSheetFixture::TearDown();
    }

    CArrsLinks ListLinks() {
        CArrsLinks links;
        links.sheet = ArrLinks();
        links.markModified = [this] { ++m_modified; };
        // Answers yes to each question and notes its number, so the tests can tell which question
        // an action asked and how often.
        links.confirm = [this](int kind) {
            m_confirmKinds.push_back(kind);
            return true;
        };
        // The filter is linked only when a test has named commands; with an empty set the link
        // stays unset and the list offers its commands unfiltered. A test must therefore fill
        // m_offered before Run or Hidden builds the dialog.
        if (!m_offered.empty())
            links.offers = [this](UINT id) { return m_offered.count(id) > 0; };
        return links;
    }
    // The list as the views use it: never shown.
    CArrsDlg& Hidden() {
        // Replaces the previous dialog, so a reference from an earlier call is no longer valid
        // after the next one. Tests that need the list more than once keep a single reference or
        // call this afresh each time.
        m_dialog = std::make_unique<CArrsDlg>(ListLinks(), nullptr);
        return *m_dialog;
    }
    // Runs the list; the step runs inside it, then Close.
    void Run(const std::function<void(CArrsDlg&)>& step) {
        m_dialog = std::make_unique<CArrsDlg>(ListLinks(), nullptr);
        // Posted before DoModal, which does not return until the dialog ends. The task therefore
        // runs inside the dialog's own message loop.
        PostTask([this, step] {
            ASSERT_TRUE(orv::testing::ActivateWindow(m_dialog.get()));
            step(*m_dialog);
            // Ends the modal loop, which lets Run return. The dialog object remains in m_dialog
            // until the next one is built or TearDown runs.
            m_dialog->EndDialog(IDOK);
        });
        m_dialog->DoModal();
    }
    // The arrangement sheet that the next action opens: the step runs in
    // it, then OK (when ok) or Cancel.
    void InNextSheet(const std::function<void(CArrSheet&)>& step, bool ok) {
        // Must be called before the action that opens the sheet, since that action blocks in the
        // sheet's modal loop and only a task already posted can run there. The step is captured by
        // value because it runs after this method has returned.
        PostTask([this, step, ok] {
            // The cast fails when something other than an arrangement sheet is on top, or nothing
            // at all, and the assertion then reports that the action opened no sheet.
            auto* sheet = dynamic_cast<CArrSheet*>(orv::testing::ModalWindow());
            ASSERT_NE(sheet, nullptr);
            ++m_sheets;
            // Copied into a string because the caption is compared after the sheet has closed.
            m_captions.push_back(std::string(sheet->GetWindowText()));
            step(*sheet);
            // The step may have closed the sheet itself, so OK is pressed only while the sheet is
            // still on top.
            if (ok && orv::testing::ModalWindow() == sheet)
                orv::testing::Click(sheet->GetDlgItem(IDOK));
            // A sheet that refused OK is still modal here. Cancelling it keeps the test from
            // waiting in its loop for ever.
            if (orv::testing::ModalWindow() == sheet)
                sheet->EndDialog(IDCANCEL);
        });
    }

    // A block arrangement of two luminaires in the project.
    CArr* AddBlock(const std::string& name, const CVector3D& at = CVector3D(2, 4, 3)) {
        // The defaults place the two luminaires at (2, 4, 3) and (3, 4, 3). Blocks added without a
        // position therefore lie on top of each other, which does not matter to tests about names
        // and selection.
        auto arr = MakeArr(name, AddTypeOnce(), at);
        arr->SetBlock(2, 1.0f, 1, 0.0f);
        CArr* added = arr.release();
        AddToProject(added);
        return added;
    }
    // Arrangements of one test share a single type, so adding several of them does not fill the
    // project with types of the same name.
    CLumType* AddTypeOnce() {
        if (Project().GetLumTypes().GetCount() == 0)
            return AddType("Downlight");
        return Project().GetLumTypes().GetAt(0);
    }
    // A point arrangement whose luminaires are placed one by one, each
    // mirrored as given about its origins, in modes 0 (full) and 1 (half).
    struct Mirrored {
        CVector3D at;
        int16_t symmetry;
        // The mirror origins: x0 is the x about which an X mirror turns, y0 the y of a Y mirror.
        // The image of x = 1 about x0 = 2 is 2 * 2 - 1 = 3.
        float x0, y0;
    };
    // Builds the arrangement by hand instead of through AddToProject, because its luminaires must
    // differ in symmetry and origin, which no rule would generate. The project owns the
    // arrangement and the luminaires afterwards; the returned pointer is for looking at them.
    CArr* AddPoint(const std::string& name, const std::vector<Mirrored>& lums,
                   const CVector3D& frame = CVector3D(0, 0, 3)) {
        auto arr = MakeArr(name, AddTypeOnce(), frame);
        arr->SetPoint(static_cast<int16_t>(lums.size()));
        arr->SetSymmetry(kMirrorXY, 0, 0);
        CArr* added = arr.release();
        Project().GetArrs().Add(added);
        // The two modes get different levels so that a split which drops or resets a level can be
        // noticed.
        Project().AddArrToSwiMod(added, 0, 1.0f);
        Project().AddArrToSwiMod(added, 1, 0.5f);
        // Inserted at the front: added last first so the list keeps the order.
        for (auto it = lums.rbegin(); it != lums.rend(); ++it) {
            auto* lum = new CLum(it->at, added->GetLumType());
            lum->SetSymmetry(it->symmetry, it->x0, it->y0);
            lum->SetArrangement(added);
            // The luminaire enters the project once even though AddLum runs twice; the second call
            // adds the same object to mode 1. That is why three luminaires split four ways count
            // 12 below and not 24.
            Project().AddLum(lum, 0, 1.0f);
            Project().AddLum(lum, 1, 0.5f);
        }
        return added;
    }
    // Returns the members in the order of the project's list. The pointers belong to the project
    // and are valid only as long as the luminaires stay in it.
    std::vector<CLum*> LumsOf(const CArr* arr) {
        std::vector<CLum*> lums;
        const CListLum& all = Project().GetLums();
        for (int16_t i = 0; i < all.GetCount(); ++i)
            if (all.GetAt(i)->GetArrangement() == arr)
                lums.push_back(all.GetAt(i));
        return lums;
    }
    static std::string Dlg(int number) { return std::string(GetControlText(number)); }
    bool Enabled(int id) const { return m_dialog->GetDlgItem(id)->IsWindowEnabled(); }
    // Gives the whole entry, name and type word with the tab between them, or an empty text when
    // nothing is selected. Compare it with Entry() and not with the bare name.
    std::string Selected() const {
        const int entry = m_dialog->List().GetCurSel();
        return entry >= 0 ? std::string(m_dialog->List().GetItemText(entry)) : "";
    }
    void Select(const std::string& name) {
        // The type word is fixed to kind 1, so this finds entries of that kind only. The change
        // handler is then called directly so that the buttons follow the new selection.
        m_dialog->List().SelectItemByText((name + "\t" + CArrsDlg::TypeWord(1)).c_str(), TRUE,
                                          TRUE);
        m_dialog->OnListSelChange();
    }
    std::string Entry(const std::string& name, ArrKind kind) const {
        return name + "\t" + CArrsDlg::TypeWord(static_cast<int16_t>(kind));
    }

    std::unique_ptr<CArrsDlg> m_dialog;
    // Command ids that the edition offers; empty means no filter at all, not an edition without
    // commands.
    std::set<UINT> m_offered;
    // Question numbers in the order asked, since an action that asks twice must show up as two
    // entries.
    std::vector<int> m_confirmKinds;
    std::vector<std::string> m_captions;
    int m_modified = 0;
    int m_sheets = 0;
};

// The buttons that act on a selected arrangement. Add is left out because it has to work on an
// empty list too.
constexpr int kEditButtons[] = {CArrsDlg::kChangeId,       CArrsDlg::kDeleteId,
                                CArrsDlg::kDuplicateId,    CArrsDlg::kFreeId,
                                CArrsDlg::kDesymmetrizeId, CArrsDlg::kUngroupId};

TEST_F(ArrList, TypeWordsDropTheEllipsisAndTheAccessKey) {
    EXPECT_EQ(CArrsDlg::TypeWord(static_cast<int16_t>(ArrKind::Block)), "Block");
    EXPECT_EQ(CArrsDlg::TypeWord(static_cast<int16_t>(ArrKind::R1Line)), "R1 Line");
    EXPECT_EQ(CArrsDlg::TypeWord(static_cast<int16_t>(ArrKind::RoomBlock)), "Room Block");
    // A type without an Add item shows as free.
    EXPECT_EQ(CArrsDlg::TypeWord(2), "Free");
}

TEST_F(ArrList, AnEmptyProjectOffersOnlyAdd) {
    Run([&](CArrsDlg& list) {
        // Handles the messages still waiting, so that the focus read below is the settled one.
        orv::testing::ProcessEvents();
        EXPECT_EQ(list.List().GetCount(), 0);
        EXPECT_EQ(list.GetDefaultButton(), CArrsDlg::kAddId);
        EXPECT_EQ(FocusId(), CArrsDlg::kAddId);
        for (int id : kEditButtons)
            EXPECT_FALSE(Enabled(id)) << id;
        EXPECT_TRUE(Enabled(CArrsDlg::kAddId));
    });
}

TEST_F(ArrList, ARoadDesignArrangementIsGreyAndOnlyDuplicated) {
    CArr* road = AddBlock("Road 1");
    // This flag alone sets the arrangement apart from an ordinary block; it makes the entry grey
    // and closes the other edit buttons.
    road->SetRoadGenerated(1);
    Run([&](CArrsDlg& list) {
        ASSERT_EQ(list.List().GetCount(), 1);
        EXPECT_EQ(list.List().GetItemRecord(0)->grey, 1);
        EXPECT_EQ(Selected(), Entry("Road 1", ArrKind::Block));
        for (int id : kEditButtons)
            EXPECT_EQ(Enabled(id), id == CArrsDlg::kDuplicateId) << id;
        // A double click does not change it.
        list.OnListDblClk();
        EXPECT_EQ(m_sheets, 0);
        // Arranged before the click, because the click does not return until the duplicate's sheet
        // has closed.
        InNextSheet([](CArrSheet&) {}, true);
        orv::testing::Click(list.GetDlgItem(CArrsDlg::kDuplicateId));
        // The number at the end of the source's name is counted on, from "Road 1" to "Road 2", and
        // the copy becomes the selected entry.
        EXPECT_EQ(Selected(), Entry("Road 2", ArrKind::Block));
        EXPECT_TRUE(Enabled(CArrsDlg::kChangeId));
    });
    EXPECT_EQ(m_captions, std::vector<std::string>{Dlg(1397)});
    CArr* copy = Project().GetArrs().FindByName("Road 2");
    ASSERT_NE(copy, nullptr);
    // The copy does not inherit the road flag, which is why Change is enabled as soon as it is
    // selected.
    EXPECT_EQ(copy->IsRoadGenerated(), 0);
    EXPECT_EQ(LumsOf(copy).size(), 2u);
    // The source still has its two luminaires, so the copy got new ones and did not take these
    // over.
    EXPECT_EQ(LumsOf(road).size(), 2u);
    EXPECT_EQ(m_hints.back(), kHintModel);
}

TEST_F(ArrList, DefaultNamesAreNumberedOnWithoutABlank) {
    CArrsDlg& list = Hidden();
    // Stands on its own and never enters the project, so the name it is given does not count as
    // taken when the next one is chosen.
    CArr block;
    block.SetBlock(1, 0, 1, 0);
    list.SetDefaultName(&block);
    EXPECT_EQ(block.GetName(), Dlg(2026));
    for (const std::string& name : {Dlg(2026), Dlg(2026) + "1", Dlg(2026) + "2"})
        AddBlock(name);
    list.SetDefaultName(&block);
    // The bare name and the numbers 1 and 2 are taken, so 3 is the first one free. The number
    // follows the word directly, unlike the "Road 2" of a duplicate.
    EXPECT_EQ(block.GetName(), Dlg(2026) + "3");
    CArr point;
    point.SetPoint(0);
    list.SetDefaultName(&point);
    // Each kind counts from its own base name, so the block names taken above do not push the
    // point arrangement to a number.
    EXPECT_EQ(point.GetName(), Dlg(2028));
}

TEST_F(ArrList, DeleteSelectsTheNewLastAndLeavesAddAlone) {
    AddBlock("A");
    AddBlock("B");
    Run([&](CArrsDlg& list) {
        Select("B");
        list.OnDelete();
        // "B" was the last entry; after its deletion the selection falls to "A", the new last one.
        // The second deletion relies on this, as it selects nothing itself.
        EXPECT_EQ(Selected(), Entry("A", ArrKind::Block));
        list.OnDelete();
        EXPECT_EQ(list.List().GetCount(), 0);
        EXPECT_EQ(list.GetDefaultButton(), CArrsDlg::kAddId);
        EXPECT_FALSE(Enabled(CArrsDlg::kDeleteId));
    });
    EXPECT_EQ(Project().GetArrs().GetCount(), 0);
    EXPECT_EQ(Project().GetLums().GetCount(), 0);
    EXPECT_EQ(m_confirmKinds, (std::vector<int>{1, 1}));
    EXPECT_EQ(m_roomGridUpdates, 2);
    // Each deletion asks, refreshes the room grids and sends its hint once; two deletions must not
    // be merged or doubled.
    EXPECT_EQ(m_hints, (std::vector<int>{kHintModel, kHintModel}));
}

TEST_F(ArrList, FreeKeepsTheLuminairesInPlace) {
    CArr* arr = AddBlock("Block");
    std::vector<CVector3D> before;
    // The positions are copied as values, because Free works on the arrangement's luminaires and
    // nothing is assumed about the pointers afterwards.
    for (const CLum* lum : LumsOf(arr))
        before.push_back(lum->GetPosition(0));
    Run([&](CArrsDlg& list) {
        EXPECT_TRUE(Enabled(CArrsDlg::kFreeId));
        // Desymmetrize is for point arrangements only.
        EXPECT_FALSE(Enabled(CArrsDlg::kDesymmetrizeId));
        list.OnFree();
        EXPECT_EQ(Selected(), Entry("Block", ArrKind::Free));
        // The arrangement is of the free kind now, so there is nothing left for the button to do.
        EXPECT_FALSE(Enabled(CArrsDlg::kFreeId));
    });
    EXPECT_EQ(arr->GetKind(), static_cast<int16_t>(ArrKind::Free));
    const std::vector<CLum*> after = LumsOf(arr);
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i)
        EXPECT_TRUE(Near(after[i]->GetPosition(0), before[i]));
    // The project is marked as modified although no hint is sent, since the kind changed while
    // each luminaire stayed where it was.
    EXPECT_EQ(m_modified, 1);
    EXPECT_TRUE(m_hints.empty()) << "Free sends no view update";
    EXPECT_EQ(m_confirmKinds, std::vector<int>{12});
}

TEST_F(ArrList, UngroupLeavesIndividualLuminaires) {
    CArr* arr = AddBlock("Block");
    // Collected before the run, because the arrangement is gone after Ungroup and its members
    // could no longer be looked up through it.
    const std::vector<CLum*> lums = LumsOf(arr);
    Run([&](CArrsDlg& list) { list.OnUngroup(); });
    EXPECT_EQ(Project().GetArrs().GetCount(), 0);
    for (const CLum* lum : lums)
        EXPECT_EQ(lum->GetArrangement(), nullptr);
    EXPECT_EQ(m_confirmKinds, std::vector<int>{14});
}

TEST_F(ArrList, AnEditionWithOneTypeAddsItWithoutAMenu) {
    AddType("Downlight");
    // Without a room the new arrangement at the origin lies within the limits.
    CRoom flat = *Project().GetRoom();
    flat.SetWidth(0);
    Project().ChangeRoom(flat);
    // Set before Run, as the links decide about the filter while the dialog is being built.
    m_offered = {38003};
    Run([&](CArrsDlg& list) {
        // With one command on offer a menu would have a single item, so the button carries out the
        // command directly. The click below therefore opens the sheet at once.
        EXPECT_TRUE(list.AddButton().IsSingleCommand());
        // Free, Desymmetrize and Ungroup are not offered: hidden.
        EXPECT_FALSE(list.GetDlgItem(CArrsDlg::kFreeId)->IsWindowVisible());
        InNextSheet([](CArrSheet&) {}, true);
        orv::testing::Click(&list.AddButton());
        EXPECT_EQ(Selected(), Entry(Dlg(2027), ArrKind::Line));
    });
    EXPECT_EQ(m_captions, std::vector<std::string>{Dlg(1399)});
    ASSERT_EQ(Project().GetArrs().GetCount(), 1);
    const CArr* line = Project().GetArrs().GetAt(0);
    EXPECT_EQ(line->GetKind(), static_cast<int16_t>(ArrKind::Line));
    // At the origin without a room, with the first type.
    EXPECT_FLOAT_EQ(line->GetPlacement().GetPosition().z, 0.0f);
    EXPECT_EQ(line->GetLumType(), Project().GetLumTypes().GetAt(0));
}

TEST_F(ArrList, CancelledAddLeavesTheProjectAlone) {
    AddType("Downlight");
    Run([&](CArrsDlg& list) {
        InNextSheet(
            [](CArrSheet& sheet) {
                // At the room's height, with the first type and a block's defaults.
                const CArr& working = sheet.GetWorkingArr();
                // The height comes from the room; in the test without a room the same value is 0.
                EXPECT_FLOAT_EQ(working.GetPlacement().GetPosition().z, 3.0f);
                EXPECT_EQ(working.GetCount1(), 1);
                EXPECT_EQ(working.GetKind(), static_cast<int16_t>(ArrKind::Block));
            },
            false);
        list.AddArrangement(static_cast<int16_t>(ArrKind::Block));
    });
    EXPECT_EQ(m_sheets, 1);
    EXPECT_EQ(Project().GetArrs().GetCount(), 0);
}

TEST_F(ArrList, DesymmetrizeSplitsEachMirrorIntoItsOwnPointArrangement) {
    // Gives the project the second mode that AddPoint fills at half level, so the levels of the
    // parts can be compared in mode 1.
    AddMode("Half");
    CArr* p = AddPoint(
        "P 1",
        {{{1, 1, 3}, kMirrorXY, 0, 0}, {{2, 1, 3}, kMirrorXY, 0, 0}, {{1, 2, 3}, kMirrorXY, 0, 0}});
    CArrsDlg& list = Hidden();
    ASSERT_TRUE(list.CanDesymmetrize(p));
    ASSERT_TRUE(list.Desymmetrize(p));
    // The source is not kept beside its parts. It becomes the unmirrored part itself, takes the
    // next free name and loses its symmetry, so no "P 1" is left.
    EXPECT_EQ(p->GetName(), "P 2");
    EXPECT_EQ(p->GetSymmetry(), kMirrorNone);
    struct Expect {
        const char* name;
        float sx, sy;
    };
    // The signs tell where a part lies relative to the originals, with both mirror origins at 0.
    // The luminaire at (2, 1, 3), for example, is looked for at (2, -1, 3) in "P 4" and at (-2,
    // -1, 3) in "P 5".
    const Expect parts[] = {{"P 2", 1, 1}, {"P 3", -1, 1}, {"P 4", 1, -1}, {"P 5", -1, -1}};
    for (const Expect& e : parts) {
        const CArr* arr = Project().GetArrs().FindByName(e.name);
        ASSERT_NE(arr, nullptr) << e.name;
        EXPECT_EQ(arr->GetKind(), static_cast<int16_t>(ArrKind::Point)) << e.name;
        EXPECT_EQ(arr->GetCount1(), 3) << e.name;
        std::vector<CVector3D> at;
        for (const CLum* lum : LumsOf(arr)) {
            EXPECT_EQ(lum->GetSymmetry(), kMirrorNone) << e.name;
            // One placement each: a mirror image is now a luminaire of its own and no longer a
            // second place of its source.
            EXPECT_EQ(lum->GetPlacementCount(), 1) << e.name;
            at.push_back(lum->GetPosition(0));
            // Every new member in both modes at the source's levels.
            EXPECT_FLOAT_EQ(Project().GetSwiMods().GetAt(1)->GetLums().GetLevelOf(lum), 0.5f);
        }
        ASSERT_EQ(at.size(), 3u) << e.name;
        for (const CVector3D& first :
             {CVector3D(1, 1, 3), CVector3D(2, 1, 3), CVector3D(1, 2, 3)}) {
            const CVector3D want(e.sx * first.x, e.sy * first.y, first.z);
            // Searched in any order, since the split promises the places but not the sequence of
            // the luminaires in a part.
            EXPECT_TRUE(std::any_of(at.begin(), at.end(), [&](const CVector3D& a) {
                return Near(a, want);
            })) << e.name;
        }
        EXPECT_FLOAT_EQ(Project().GetSwiMods().GetAt(1)->GetArrs().GetLevelOf(arr), 0.5f) << e.name;
        // A part has nothing mirrored in it any more, so it cannot be split again.
        EXPECT_FALSE(list.CanDesymmetrize(arr));
    }
    EXPECT_EQ(Project().GetArrs().GetCount(), 4);
    EXPECT_EQ(Project().GetLums().GetCount(), 12);
}

TEST_F(ArrList, DesymmetrizeNeedsAPointArrangementWithSharedOrigins) {
    struct Case {
        const char* what;
        std::vector<Mirrored> lums;
        bool can;
    };
    // A part has one frame, so the luminaires that share a mirror direction must also share its
    // origin. An XY mirror counts for both directions, hence the second case fails on x 0 against
    // 1. In the third case x0 differs too, 0 against 5, but a Y mirror does not use it.
    const Case cases[] = {
        {"X origins differ", {{{1, 1, 3}, kMirrorX, 0, 0}, {{2, 1, 3}, kMirrorX, 1, 0}}, false},
        {"XY and X differ in X",
         {{{1, 1, 3}, kMirrorXY, 0, 0}, {{2, 1, 3}, kMirrorX, 1, 0}},
         false},
        {"Y origins differ in X only",
         {{{1, 1, 3}, kMirrorY, 0, 0}, {{2, 1, 3}, kMirrorY, 5, 0}},
         true},
        {"nothing mirrored", {{{1, 1, 3}, kMirrorNone, 0, 0}}, false},
    };
    for (const Case& c : cases) {
        CArr* arr = AddPoint(c.what, c.lums);
        EXPECT_EQ(Hidden().CanDesymmetrize(arr), c.can) << c.what;
    }
    EXPECT_FALSE(Hidden().CanDesymmetrize(AddBlock("Block")));
}

TEST_F(ArrList, EachMirrorRoleTurnsAboutItsOwnOrigin) {
    // The X-mirrored luminaire comes first in the list, so it is visited
    // last: its Y origin (0) is not the one the Y-mirrored luminaire uses (3).
    CArr* p = AddPoint("M 1", {{{1, 1, 3}, kMirrorX, 2, 0}, {{1, 1, 3}, kMirrorY, 0, 3}},
                       CVector3D(1, 1, 3));
    // The frame at (1, 1, 3) is mirrored once per role: about x = 2 it moves to x = 2 * 2 - 1 = 3,
    // and about y = 3 to y = 2 * 3 - 1 = 5. Taking the Y origin from the X-mirrored luminaire
    // would give y = -1 instead.
    ASSERT_TRUE(Hidden().Desymmetrize(p));
    const CArr* x = Project().GetArrs().FindByName("M 3");
    const CArr* y = Project().GetArrs().FindByName("M 4");
    ASSERT_NE(x, nullptr);
    ASSERT_NE(y, nullptr);
    EXPECT_TRUE(Near(x->GetPlacement().GetPosition(), CVector3D(3, 1, 3)));
    EXPECT_TRUE(Near(y->GetPlacement().GetPosition(), CVector3D(1, 5, 3)));
    // A part receives only the luminaires that have its mirror role, so the X-mirrored one has no
    // image here.
    ASSERT_EQ(LumsOf(y).size(), 1u);
    EXPECT_TRUE(Near(LumsOf(y)[0]->GetPosition(0), CVector3D(1, 5, 3)));
    // Names are given only to roles that occur: "M 2" is the source, "M 3" the X part and "M 4"
    // the Y part.
    EXPECT_EQ(Project().GetArrs().FindByName("M 5"), nullptr) << "no XY role";
}

TEST_F(ArrList, DesymmetrizeKeepsPartsOfAnArrangementInNoMode) {
    auto arr = MakeArr("Q 1", AddTypeOnce(), CVector3D(0, 0, 3));
    arr->SetPoint(1);
    CArr* q = arr.release();
    // Put straight into the project's lists, with no call that names a switching mode, so neither
    // the arrangement nor its luminaire belongs to one.
    Project().GetArrs().Add(q);
    auto* lum = new CLum(CVector3D(1, 1, 3), q->GetLumType());
    lum->SetSymmetry(kMirrorY, 0, 0);
    lum->SetArrangement(q);
    Project().GetLums().InsertAt(0, lum);
    ASSERT_TRUE(Hidden().Desymmetrize(q));
    // The Y part and its luminaire belong to the project all the same.
    const CArr* y = Project().GetArrs().FindByName("Q 3");
    ASSERT_NE(y, nullptr);
    ASSERT_EQ(LumsOf(y).size(), 1u);
    EXPECT_TRUE(Near(LumsOf(y)[0]->GetPosition(0), CVector3D(1, -1, 3)));
    // The original and its one mirror image. A split that stored new luminaires only by way of the
    // modes would lose the second.
    EXPECT_EQ(Project().GetLums().GetCount(), 2);
}

TEST_F(ArrList, DesymmetrizeWithoutANameChangesNothing) {
    CArr* p = AddPoint("P 000000000", {{{1, 1, 3}, kMirrorXY, 0, 0}});
    CArrsDlg& list = Hidden();
    ASSERT_TRUE(list.CanDesymmetrize(p));
    // The check above passes, so the refusal comes from within the split. Had it begun to change
    // things before failing, the checks below would show a new name, a lost symmetry or a second
    // arrangement.
    EXPECT_FALSE(list.Desymmetrize(p));
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{Expected(219)});
    EXPECT_EQ(p->GetName(), "P 000000000");
    EXPECT_EQ(p->GetSymmetry(), kMirrorXY);
    EXPECT_EQ(LumsOf(p)[0]->GetSymmetry(), kMirrorXY);
    EXPECT_EQ(Project().GetArrs().GetCount(), 1);
}

TEST_F(ArrList, TheDesymmetrizeButtonSplitsAfterTheQuestion) {
    // The list is built with a filter here, so Desymmetrize shows as enabled only if its command
    // is among these.
    m_offered = {38000, 38004, 6020};
    CArr* p = AddPoint("P 1", {{{1, 1, 3}, kMirrorX, 0, 0}});
    Run([&](CArrsDlg& list) {
        EXPECT_TRUE(Enabled(CArrsDlg::kDesymmetrizeId));
        list.OnDesymmetrize();
        EXPECT_EQ(Selected(), Entry("P 2", ArrKind::Point));
        // The selected entry is the former source, now without mirrors, so the button goes grey at
        // once.
        EXPECT_FALSE(Enabled(CArrsDlg::kDesymmetrizeId));
    });
    EXPECT_EQ(p->GetName(), "P 2");
    EXPECT_NE(Project().GetArrs().FindByName("P 3"), nullptr);
    EXPECT_EQ(m_confirmKinds, std::vector<int>{13});
    EXPECT_EQ(m_hints, std::vector<int>{kHintModel});
}

TEST_F(ArrList, PictureOfTheListWithItsAddMenu) {
    const std::string folder = ORV_EDIT_ROOM_LUM_TEST_OUTPUT;
    // The picture is written straight into this folder, which may not exist on a first run.
    std::filesystem::create_directories(folder);
    AddBlock("Office rows");
    AddPoint("Spots 1", {{{1, 1, 3}, kMirrorXY, 0, 0}});
    // Adds a grey entry, so that the picture shows both kinds of row.
    AddBlock("Corridor")->SetRoadGenerated(1);
    Run([&](CArrsDlg& list) {
        std::vector<std::string> texts;
        // Posted before the click because the open menu runs its own loop. The task reads and
        // pictures the menu there and must also close it, or the click would not return.
        PostTask([&] {
            texts = orv::testing::OpenPopupTexts();
            EXPECT_TRUE(orv::testing::SaveWindowWithPopupImage(&list, folder + "/arrs_add.png"));
            orv::testing::CloseOpenPopup();
        });
        orv::testing::Click(&list.AddButton());
        // Lets the posted task finish before its texts are counted.
        orv::testing::ProcessEvents();
        EXPECT_EQ(texts.size(), 7u);
    });
}

} // namespace
