// The Individual Luminaires command of the document and the views' edit
// command on a luminaire: the individual luminaires sheet on the document's
// project with the coordinator's type codes, its enable rule, and on OK the
// document modified and every view told with hint 2.
#include <gtest/gtest.h>

#include <string>

#include "app/individual_lums.h"
#include "app/scene_builder.h"
#include "command_fixture.h"
#include "drawing/draw_lum.h"
#include "drawing/tests/project_fixture.h"
#include "edit_room_lum/arr_sheet.h"
#include "edit_room_lum/individual_lums_sheet.h"
#include "edit_room_lum/lum_page.h"
#include "model/arrangement.h"

using orv::testing::PostTask;

namespace {

constexpr UINT kIndividualLumsCommand = 33009;

class IndividualLumsCommand : public CommandFixture {
protected:
    // Naming the base class is required here: this overload hides the base's `Enabled`, so an
    // unqualified call with an argument would not compile.
    bool Enabled() { return CommandFixture::Enabled(kIndividualLumsCommand); }
    CLumType* AddType(const std::string& name) {
        // `release` gives up the smart pointer's hold, so the type outlives this function in the
        // project's list and the tests can go on using the returned pointer.
        CLumType* type =
            MakeLumType(Shape(kShapeBox, 0.6f, 0.6f, 0.1f), Shape(kShapeNone, 0)).release();
        type->SetName(name);
        Project().AddLumType(type);
        return type;
    }
    // The open sheet, active; null (with a failure) without one.
    static CIndividualLumsSheet* OpenSheet() {
        // The cast yields null both when no window is modal and when the modal window is of
        // another kind. The check is an EXPECT because ASSERT macros cannot be used in a function
        // that returns a value; callers therefore test the result themselves.
        auto* sheet = dynamic_cast<CIndividualLumsSheet*>(orv::testing::ModalWindow());
        EXPECT_NE(sheet, nullptr);
        if (sheet)
            orv::testing::ActivateWindow(sheet);
        return sheet;
    }
};

TEST_F(IndividualLumsCommand, EnabledWithALuminaireTypeAndInVariantZeroARoom) {
    // Each step changes one condition: no type, a type, a default-constructed room in place of the
    // fixture's, then the Area variant with that same room, which lifts the room condition.
    EXPECT_FALSE(Enabled());
    AddType("Box");
    EXPECT_TRUE(Enabled());
    Project().ChangeRoom(CRoom());
    EXPECT_FALSE(Enabled());
    ChangeFlags([&](EditionFlags& f) { f.commandVariant = CommandVariant::Area; });
    EXPECT_TRUE(Enabled());
}

TEST_F(IndividualLumsCommand, OkStoresTheNewLuminaireMarksTheDocumentAndSendsHintTwo) {
    AddType("Box");
    AddType("Ball");
    // The task has to be queued before the command is sent: the command runs the sheet modally and
    // returns only once it is closed, so the clicks must come from inside its message loop.
    PostTask([] {
        CIndividualLumsSheet* sheet = OpenSheet();
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(std::string(sheet->GetWindowText()), "Individual Luminaires");
        CLumPage& page = sheet->GetLumPage();
        // The coordinator's codes name the types.
        EXPECT_EQ(std::string(page.TypesList().GetItemText(1)), "  B\tBall");
        orv::testing::Click(page.GetDlgItem(CLumPage::kNewButton));
        // If OK does not close the sheet, ending it by hand lets the command return, and the test
        // then fails on its checks instead of hanging.
        orv::testing::Click(sheet->GetDlgItem(IDOK));
        if (orv::testing::ModalWindow() == sheet)
            sheet->EndDialog(IDCANCEL);
    });
    EXPECT_TRUE(m_doc->OnCmdMsg(kIndividualLumsCommand, CN_COMMAND, nullptr));
    ASSERT_EQ(Project().GetLums().GetCount(), 1);
    const CLum* added = Project().GetLums().GetAt(0);
    EXPECT_EQ(added->GetPosition(0).x, 10.0f);
    EXPECT_EQ(added->GetPosition(0).z, 4.0f);
    // `Find` gives an index, so zero or more means that the new luminaire was also put into the
    // first switching mode, not just into the project's list.
    EXPECT_GE(Project().GetSwiMods().GetAt(0)->GetLums().Find(added), 0);
    EXPECT_TRUE(m_doc->IsModified());
    // Comparing the whole vector also rules out a second update and any other hint.
    EXPECT_EQ(m_view.hints, std::vector<LPARAM>{2});
}

TEST_F(IndividualLumsCommand, CancelLeavesTheDocumentAlone) {
    AddType("Box");
    PostTask([] {
        CIndividualLumsSheet* sheet = OpenSheet();
        ASSERT_NE(sheet, nullptr);
        // A luminaire is created first so that Cancel has something to discard; a sheet that wrote
        // straight into the project would leave a count of 1.
        orv::testing::Click(sheet->GetLumPage().GetDlgItem(CLumPage::kNewButton));
        orv::testing::Click(sheet->GetDlgItem(IDCANCEL));
    });
    EXPECT_TRUE(m_doc->OnCmdMsg(kIndividualLumsCommand, CN_COMMAND, nullptr));
    EXPECT_EQ(Project().GetLums().GetCount(), 0);
    EXPECT_FALSE(m_doc->IsModified());
    EXPECT_TRUE(m_view.hints.empty());
}

TEST_F(IndividualLumsCommand, ViewEditOpensTheSheetOnThePickedLuminaire) {
    ChangeFlags([&](EditionFlags& f) { f.ViewObjectEditing = 1; });
    CLumType* type = AddType("Box");
    auto* first = new CLum(CVector3D(4, 4, 3), type);
    auto* picked = new CLum(CVector3D(8, 4, 3), type);
    Project().AddLum(first, 0, 1.0f);
    Project().AddLum(picked, 0, 1.0f); // now first in the list
    auto* arr = new CArr;
    arr->SetLumType(type);
    // The 2 × 1 block adds luminaires to the same project list that holds the two individual ones,
    // so the sheet's row count of 2 below shows that it leaves arrangement members out.
    arr->SetBlock(2, 2.0f, 1, 2.0f);
    arr->SetPlacement(CPlacement(CVector3D(12, 12, 3)));
    Project().AddArrToSwiMod(arr, 0, 1.0f);
    arr->GenerateLums(Project().GetLums());
    CLum* member = nullptr;
    // The loop runs on past the first match and keeps the last one; any member of the arrangement
    // serves.
    for (int16_t i = 0; i < Project().GetLums().GetCount(); ++i)
        if (Project().GetLums().GetAt(i)->GetArrangement() == arr)
            member = Project().GetLums().GetAt(i);
    ASSERT_NE(member, nullptr);

    CDrawLumObj pickedObject(picked, 1, 0, 1, RGB(255, 0, 0));
    CDrawLumObj memberObject(member, 1, 0, 1, RGB(255, 0, 0));
    CSceneBuilder builder(&Project(), m_doc->Services());
    // The flag starts false and is set only inside the task, so a sheet that never opens also
    // fails the check after `EditObject`.
    bool selected = false;
    PostTask([&selected] {
        CIndividualLumsSheet* sheet = OpenSheet();
        ASSERT_NE(sheet, nullptr);
        // Rows: the individual luminaires in project order, picked first.
        selected = sheet->GetLumPage().Grid().IsRowSelected(1) &&
                   !sheet->GetLumPage().Grid().IsRowSelected(2);
        EXPECT_EQ(sheet->GetLumPage().Grid().GetRowCount(), 2);
        sheet->EndDialog(IDCANCEL);
    });
    EXPECT_EQ(builder.EditObject(&pickedObject, &Co()), 0) << "cancelled";
    EXPECT_TRUE(selected);
    // A luminaire of an arrangement opens its arrangement's sheet instead.
    bool arrSheet = false;
    PostTask([&arrSheet] {
        auto* sheet = dynamic_cast<CArrSheet*>(orv::testing::ModalWindow());
        arrSheet = sheet != nullptr;
        if (sheet)
            sheet->EndDialog(IDCANCEL);
    });
    EXPECT_EQ(builder.EditObject(&memberObject, &Co()), 0);
    EXPECT_TRUE(arrSheet);
    // Both edits must have ended their sheets; a modal window left behind would be picked up by
    // whatever runs next.
    EXPECT_EQ(orv::testing::ModalWindow(), nullptr);
}

} // namespace
