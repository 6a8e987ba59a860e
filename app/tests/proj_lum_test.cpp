// The project luminaire types dialog through the Project Luminaires
// command: the states of an empty project, deleting a type in use and an
// unused one, the hints of changing a type's text or its light, adding from
// files through the real file dialog, replacing a type everywhere or not at
// all, and pictures of both dialogs.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/document_commands.h"
#include "app/proj_lum.h"
#include "app/replace_proj_lum.h"
#include "command_fixture.h"
#include "controls/control_ops.h"
#include "controls/tests/temp_folder.h"
#include "controls/update_hints.h"
#include "edit_room_lum/lum_details_sheet.h"
#include "model/arrangement.h"
#include "model/luminaire.h"
#include "photometry/lum_type.h"
#include "photometry/tests/lum_type_fixture.h"
#include "platform/answerer.h"
#include "platform/testing/ui_driver.h"
#include "road/road_scheme.h"

namespace {

namespace fs = std::filesystem;

// The description page's name and lamp flux edits of the details sheet.
constexpr int kSheetName = 7061;
constexpr int kSheetFlux = 7054;

class ProjLumCommand : public CommandFixture {
protected:
    // Presses left over from a step that ended early are dropped here, so they cannot answer a
    // message box of the next test.
    void TearDown() override {
        Answerer::Reset();
        CommandFixture::TearDown();
    }
    // The project takes ownership of the released type; the returned pointer is for comparing and
    // editing and must not be deleted. EXPECT is used because a function that returns a value
    // cannot contain ASSERT.
    CLumType* AddType(const std::string& name) {
        CLumType* type = TypeOf(IsotropicDataSet(1000.0f)).release();
        type->SetName(name);
        EXPECT_TRUE(Project().AddLumType(type));
        return type;
    }
    void Open(const std::function<void(CProjLum&)>& step) { Run<CProjLum>(kCmdProjectLums, step); }
    static int State(CProjLum& d, int id) { return GetControlWindowState(d.GetDlgItem(id)); }
    // The texts come back in list order, so comparing the vector checks the order of the entries
    // as well as their names.
    static std::vector<std::string> Entries(CProjLum& d) {
        std::vector<std::string> texts;
        for (int i = 0; i < d.List().GetCount(); ++i)
            texts.push_back(d.List().GetItemText(i));
        return texts;
    }
    // Changes the selected type in the details sheet: the edit set to the
    // text, then OK.
    static void ChangeInSheet(CProjLum& d, int edit, const char* text) {
        // Posted before OnChange, which does not return until the modal sheet closes; the task
        // then finds the sheet as the current modal window. The text is captured as a bare
        // pointer, so it must outlive the call, as the string literals passed here do.
        orv::testing::PostTask([edit, text] {
            auto* sheet = dynamic_cast<CLumDetailsSheet*>(orv::testing::ModalWindow());
            ASSERT_NE(sheet, nullptr);
            orv::testing::ActivateWindow(sheet);
            sheet->GetPage(0)->GetDlgItem(edit)->SetWindowText(text);
            orv::testing::Click(sheet->GetDlgItem(IDOK));
        });
        d.OnChange();
    }
};

TEST_F(ProjLumCommand, AnEmptyProjectOffersOnlyAdd) {
    EXPECT_TRUE(Enabled(kCmdProjectLums));
    Open([](CProjLum& d) {
        EXPECT_EQ(d.List().GetCount(), 0);
        for (int id :
             {CProjLum::kChangeId, CProjLum::kDeleteId, CProjLum::kDetailsId, CProjLum::kReplaceId})
            EXPECT_EQ(State(d, id), kStateDisabled) << id;
        EXPECT_EQ(State(d, CProjLum::kAddId), kStateEnabled);
        EXPECT_EQ(d.GetDefaultButton(), CProjLum::kAddId);
    });
    EXPECT_FALSE(m_doc->IsModified());
    EXPECT_TRUE(m_view.hints.empty());
}

TEST_F(ProjLumCommand, ATypeInUseStaysAnUnusedOneGoesAfterTheQuestion) {
    CLumType* road = AddType("Road lantern");
    AddType("Spare");
    // The road scheme is the type's one user: no luminaire or arrangement refers to it, so this
    // checks that use in a scheme alone prevents deletion.
    auto* scheme = new CRoadScheme;
    scheme->SetLumType(road);
    Project().GetRoadSchemes().Add(scheme);
    Open([this](CProjLum& d) {
        EXPECT_EQ(Entries(d), (std::vector<std::string>{"Road lantern", "Spare"}));
        EXPECT_EQ(d.GetDefaultButton(), CProjLum::kChangeId);
        EXPECT_EQ(State(d, CProjLum::kChangeId), kStateEnabled);
        // No entry has been selected by the test yet, so the deletion acts on the dialog's initial
        // selection, the first entry, which is the type in use.
        Answerer::Press(IDOK); // 28
        d.OnDelete();
        EXPECT_EQ(Answerer::PendingPresses(), 0u) << "message 28 shown";
        EXPECT_EQ(Project().GetLumTypes().GetCount(), 2);
        EXPECT_TRUE(m_view.hints.empty());

        d.List().SetCurSel(1);
        // After No the entry stays in the list and stays selected, which is why the second
        // OnDelete needs no new SetCurSel.
        Answerer::Press(IDNO);
        d.OnDelete();
        EXPECT_EQ(Project().GetLumTypes().GetCount(), 2) << "No keeps it";
        Answerer::Press(IDYES);
        d.OnDelete();
        EXPECT_EQ(Answerer::PendingPresses(), 0u);
        EXPECT_EQ(Entries(d), std::vector<std::string>{"Road lantern"});
        EXPECT_EQ(d.List().GetCurSel(), 0) << "the last entry selected";
    });
    EXPECT_EQ(Project().GetLumTypes().GetCount(), 1);
    EXPECT_TRUE(m_doc->IsModified());
    // Three deletions were tried, one refused, one declined and one carried out, and they leave a
    // single hint.
    EXPECT_EQ(m_view.hints, std::vector<LPARAM>{kHintRepaint});
}

TEST_F(ProjLumCommand, ChangingTheTextSendsHint4AndTheLightHint1First) {
    CLumType* type = AddType("Downlight");
    Open([](CProjLum& d) { ChangeInSheet(d, kSheetName, "Downlight 2"); });
    // Read through the pointer taken before the dialog opened: the change is made to the project's
    // own type object, which is not exchanged for another.
    EXPECT_EQ(type->GetName(), "Downlight 2");
    EXPECT_EQ(m_view.hints, std::vector<LPARAM>{kHintTypeChanged});
    EXPECT_TRUE(m_doc->IsModified());

    m_view.hints.clear();
    Open([](CProjLum& d) {
        ChangeInSheet(d, kSheetFlux, "2500");
        EXPECT_EQ(d.List().GetCurSel(), 0) << "the changed type selected again";
    });
    EXPECT_EQ(type->GetLumDat()->GetLampFlux(), 2500.0f);
    // Comparing the whole vector fixes the order too: the layout hint has to arrive before the
    // type hint, and neither may come twice.
    EXPECT_EQ(m_view.hints, (std::vector<LPARAM>{kHintLayout, kHintTypeChanged}));

    // Cancelling the sheet changes nothing.
    m_view.hints.clear();
    // The two changes above left the document modified, so the flag is cleared to make the check
    // after the cancelled sheet meaningful.
    m_doc->SetModifiedFlag(FALSE);
    Open([](CProjLum& d) {
        orv::testing::PostTask([] {
            auto* sheet = dynamic_cast<CLumDetailsSheet*>(orv::testing::ModalWindow());
            ASSERT_NE(sheet, nullptr);
            sheet->EndDialog(IDCANCEL);
        });
        d.OnChange();
    });
    EXPECT_FALSE(m_doc->IsModified());
    EXPECT_TRUE(m_view.hints.empty());
}

TEST_F(ProjLumCommand, AddingFromAFileMarksTheDocumentAndSelectsTheNewType) {
    // Declared outside the step so that the folder and the copied file exist for as long as the
    // dialog is open.
    const TempFolder temp;
    const fs::path& folder = temp.Path();
    fs::copy_file(fs::path(ORV_READER_FIXTURES) / "ldt_isym2_three_blocks.ldt", folder / "lamp.ldt",
                  fs::copy_options::overwrite_existing);
    // The file dialog starts from this folder, which lets the answer below name the file without a
    // path.
    m_app->Settings().SetString(RegRoot::PerMachine, "", "Zanphot", folder.string());
    Open([](CProjLum& d) {
        // The answers are queued in the order they are used: the file is chosen, OK takes it, and
        // Cancel then ends the file dialog, which stays open for further files after each one
        // taken.
        Answerer::Select({"lamp.ldt"});
        Answerer::Press(IDOK);
        Answerer::Press(IDCANCEL);
        d.OnAdd(CProjLum::kAddFromFile);
        Answerer::Reset();
        EXPECT_EQ(d.List().GetCount(), 1);
        EXPECT_EQ(d.List().GetCurSel(), 0);
        EXPECT_EQ(d.GetDefaultButton(), CProjLum::kChangeId);
        EXPECT_EQ(State(d, CProjLum::kChangeId), kStateEnabled);
        const std::string png = std::string(ORV_APP_TEST_OUTPUT) + "/proj_lum_dialog.png";
        // The check is that the picture could be written; its content is not compared with
        // anything.
        EXPECT_TRUE(orv::testing::SaveWindowImage(&d, png));
    });
    EXPECT_EQ(Project().GetLumTypes().GetCount(), 1);
    EXPECT_TRUE(m_doc->IsModified());
    EXPECT_EQ(m_view.hints, std::vector<LPARAM>{kHintRepaint});
}

// Opens the replace dialog from the list on the selected type; the step
// runs in it, which is cancelled after unless the step ended it.
void Replace(CProjLum& d, const std::function<void(CReplaceProjLum&)>& step) {
    // The step is copied into the task, which runs inside OnReplace while the replace dialog is up
    // on top of the list dialog.
    orv::testing::PostTask([step] {
        auto* dialog = dynamic_cast<CReplaceProjLum*>(orv::testing::ModalWindow());
        ASSERT_NE(dialog, nullptr);
        orv::testing::ActivateWindow(dialog);
        step(*dialog);
        // A step that called OnOK has already ended the dialog, and the current modal window is
        // then another one. Comparing the pointers avoids ending it twice and does not touch the
        // dialog object.
        if (orv::testing::ModalWindow() == dialog)
            dialog->EndDialog(IDCANCEL);
    });
    d.OnReplace();
}

TEST_F(ProjLumCommand, WithOneTypeThereIsNothingToReplaceWithAndCancelChangesNothing) {
    AddType("Only");
    Open([](CProjLum& d) {
        // The button depends on a type being selected, not on there being another to put in its
        // place; the replace dialog itself deals with that case by disabling OK.
        EXPECT_EQ(State(d, CProjLum::kReplaceId), kStateEnabled);
        Replace(d, [](CReplaceProjLum& r) {
            EXPECT_EQ(r.GetDlgItem(CReplaceProjLum::kOldNameId)->GetWindowText(), "Only");
            EXPECT_EQ(r.Candidates().GetCount(), 0);
            EXPECT_EQ(GetControlWindowState(r.GetDlgItem(IDOK)), kStateDisabled);
            EXPECT_EQ(GetControlWindowState(r.GetDlgItem(CReplaceProjLum::kDetailsId)),
                      kStateDisabled);
        });
    });
    // A cancelled replacement is no change.
    EXPECT_FALSE(m_doc->IsModified());
    EXPECT_TRUE(m_view.hints.empty());
}

TEST_F(ProjLumCommand, ReplacingPutsTheNewTypeEverywhere) {
    CLumType* old = AddType("Old");
    AddType("Unused");
    CLumType* fresh = AddType("New");
    // The old type gets three kinds of user, a luminaire, an arrangement and a road scheme, since
    // a replacement has to reach each of them.
    auto* lum = new CLum(CVector3D(10, 10, 3), old);
    Project().AddLum(lum, 0, 1.0f);
    auto* arr = new CArr;
    arr->SetLumType(old);
    Project().GetArrs().Add(arr);
    auto* scheme = new CRoadScheme;
    scheme->SetLumType(old);
    Project().GetRoadSchemes().Add(scheme);
    Open([this](CProjLum& d) {
        Replace(d, [this](CReplaceProjLum& r) {
            EXPECT_EQ(r.Candidates().GetCount(), 2) << "all but the old type";
            // One and a half row heights down is the middle of the second row: with rows 16 high,
            // y is 24, inside 16 to 31. The candidates are Unused and New, so this picks New. A
            // real click also makes the dialog enable its buttons, as checked next.
            orv::testing::ClickAt(&r.Candidates(), 20, r.Candidates().GetItemHeight(0) * 3 / 2);
            ASSERT_EQ(r.Candidates().GetCurSel(), 1);
            EXPECT_EQ(GetControlWindowState(r.GetDlgItem(IDOK)), kStateEnabled);
            EXPECT_EQ(GetControlWindowState(r.GetDlgItem(CReplaceProjLum::kDetailsId)),
                      kStateEnabled);
            const std::string png = std::string(ORV_APP_TEST_OUTPUT) + "/replace_proj_lum.png";
            EXPECT_TRUE(orv::testing::SaveWindowImage(&r, png));
            r.OnOK();
            EXPECT_EQ(m_view.hints, std::vector<LPARAM>{kHintLayout}) << "before the list's";
        });
        EXPECT_EQ(d.List().GetCurSel(), 0) << "the old type selected again";
    });
    EXPECT_EQ(lum->GetLumType(), fresh);
    EXPECT_EQ(arr->GetLumType(), fresh);
    EXPECT_EQ(scheme->GetLumType(), fresh);
    EXPECT_EQ(Project().GetLumTypes().GetCount(), 3) << "the old type stays";
    EXPECT_TRUE(m_doc->IsModified());
    // The first hint comes from the replace dialog's OK, as seen inside the step; the second is
    // added by the list dialog afterwards.
    EXPECT_EQ(m_view.hints, (std::vector<LPARAM>{kHintLayout, kHintRebuild}));
}

TEST_F(ProjLumCommand, AReplacementThatPutsALuminaireOutsideTheRoomChangesNothing) {
    CLumType* old = AddType("Old");
    CLumType* wide = AddType("Wide");
    CLumShape box;
    box.kind = kShapeBox;
    // A box 5 long reaches 2.5 to either side of its middle. Around X = 1 that is -1.5 to 3.5,
    // beyond the wall at 0; around X = 10 it is 7.5 to 12.5, which fits.
    box.length[0] = 5, box.length[1] = 0.5f, box.length[2] = 0.1f;
    wide->GetLumDat()->SetGeometry(box);
    // The luminaire that fits is added before the one that does not, so a replacement that changed
    // luminaires while still checking them would be caught with this one already altered.
    auto* inside = new CLum(CVector3D(10, 10, 3), old);
    auto* nearWall = new CLum(CVector3D(1, 10, 3), old);
    Project().AddLum(inside, 0, 1.0f);
    Project().AddLum(nearWall, 0, 1.0f);
    auto* arr = new CArr;
    arr->SetLumType(old);
    Project().GetArrs().Add(arr);
    Open([&](CProjLum& d) {
        Replace(d, [&](CReplaceProjLum& r) {
            Answerer::Press(IDOK); // 231
            // Called directly with both types, so no candidate has to be selected, and the return
            // value can be checked along with the message.
            EXPECT_FALSE(r.ReplaceLumType(old, wide));
            ASSERT_EQ(Answerer::Questions().size(), 1u);
            const std::string text = Answerer::Questions()[0].text;
            EXPECT_NE(text.find("outside the room"), std::string::npos) << text;
            EXPECT_NE(text.find("Wide"), std::string::npos) << text;
            EXPECT_NE(text.find("X = 1.00"), std::string::npos) << text;
            EXPECT_FALSE(r.ReplaceLumType(old, old)) << "the same type";
            // The count is still 1, so replacing a type with itself is turned down without a
            // message.
            EXPECT_EQ(Answerer::Questions().size(), 1u);
        });
    });
    EXPECT_EQ(inside->GetLumType(), old);
    EXPECT_EQ(nearWall->GetLumType(), old);
    // The arrangement keeps the old type as well, although it was a luminaire that did not fit:
    // the replacement is made everywhere or nowhere.
    EXPECT_EQ(arr->GetLumType(), old);
    EXPECT_FALSE(m_doc->IsModified());
}

} // namespace
