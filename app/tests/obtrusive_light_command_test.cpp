// The Obtrusive Light command of the document with a scripted sheet in
// place of the dialog: the sheet edits copies, and only a changed list
// marks the document modified; Cancel leaves the project as it was.
#include <gtest/gtest.h>

#include "app/document_commands.h"
#include "calc/room_results.h"
#include "calc/switching_mode.h"
#include "command_fixture.h"
#include "edit_field_grid_calc/illuminance_dlg.h"
#include "edit_field_grid_calc/obtrusive_light_mi_page.h"
#include "edit_field_grid_calc/obtrusive_light_sheet.h"
#include "platform/testing/sheet_driver.h"
#include "project/mi_calculation.h"
#include "project/ti_calculation.h"

namespace {

// Each test starts with one maximum intensity calculation and two threshold increment ones.
// Whether the command replaced a list is read from object identity: the same pointer at index 0
// means that the project's list was kept, another one that the edited copy took its place.
class ObtrusiveLightCommand : public CommandFixture {
protected:
    void SetUp() override {
        CommandFixture::SetUp();
        CObserver* observer = AddObserver("Window", {30, 0, 5});
        CField* field = MakeField("Pitch", FieldType::Football, {10, 10, 0});
        Project().GetFields().Add(field);
        CSwiMod* mode = Project().GetSwiMods().GetAt(0);
        Project().GetMICalcs().Add(new CMICalculation(observer, mode, 2500.0f));
        Project().GetTICalcs().Add(new CTICalculation(observer, mode, field, 1.0f));
        // The second entry lets a test change index 1 and then see at index 0 that the whole list
        // was exchanged, not just the changed item.
        Project().GetTICalcs().Add(new CTICalculation(observer, mode, field, 2.0f));
        m_mi = Project().GetMICalcs().GetAt(0);
        m_ti = Project().GetTICalcs().GetAt(0);
    }

    // Once a test has had a list replaced, its pointer here serves for comparison only and must
    // not be followed.
    CMICalculation* m_mi = nullptr;
    CTICalculation* m_ti = nullptr;
};

TEST_F(ObtrusiveLightCommand, OkWithoutChangesLeavesTheDocumentNotModified) {
    int runs = 0;
    // The callback takes the place of the sheet: it gets the copies of both lists and its return
    // value counts as the button that closed the sheet. The counter proves that it was called
    // once, since a command that did nothing would pass the other checks.
    m_doc->EditObtrusiveLight([&](CListMICalculation& mi, CListTICalculation& ti) {
        ++runs;
        EXPECT_EQ(mi.GetCount(), 1);
        EXPECT_EQ(ti.GetCount(), 2);
        return IDOK;
    });
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(m_doc->IsModified());
    EXPECT_EQ(Project().GetMICalcs().GetAt(0), m_mi);
    EXPECT_EQ(Project().GetTICalcs().GetAt(0), m_ti);
}

TEST_F(ObtrusiveLightCommand, AChangedThresholdIncrementReplacesOnlyThatList) {
    m_doc->EditObtrusiveLight([](CListMICalculation&, CListTICalculation& ti) {
        // Changes the second copy from 2 to 4. The first stays equal in value but still has to be
        // a new object afterwards, because the list is exchanged as a whole.
        ti.GetAt(1)->SetAdaptationLuminance(4.0f);
        return IDOK;
    });
    EXPECT_TRUE(m_doc->IsModified());
    EXPECT_EQ(Project().GetMICalcs().GetAt(0), m_mi);
    ASSERT_EQ(Project().GetTICalcs().GetCount(), 2);
    EXPECT_NE(Project().GetTICalcs().GetAt(0), m_ti);
    EXPECT_EQ(Project().GetTICalcs().GetAt(1)->GetAdaptationLuminance(), 4.0f);
}

TEST_F(ObtrusiveLightCommand, CancelDeletesBothCopiesAndChangesNothing) {
    m_doc->EditObtrusiveLight([](CListMICalculation& mi, CListTICalculation& ti) {
        // RemoveAt hands the object over to the caller, who has to delete it. The lists are
        // copies, so the project's own calculation is not touched.
        delete mi.RemoveAt(0);
        ti.GetAt(0)->SetAdaptationLuminance(9.0f);
        return IDCANCEL;
    });
    EXPECT_FALSE(m_doc->IsModified());
    EXPECT_EQ(Project().GetMICalcs().GetCount(), 1);
    EXPECT_EQ(Project().GetMICalcs().GetAt(0), m_mi);
    // The copy was set to 9; the project still has the 1 given in SetUp.
    EXPECT_EQ(Project().GetTICalcs().GetAt(0)->GetAdaptationLuminance(), 1.0f);
}

TEST_F(ObtrusiveLightCommand, TheSheetOkWithoutChangesLeavesTheProjectAlone) {
    EXPECT_TRUE(Enabled(kCmdObtrusiveLight));
    // Computed already: the pages find nothing to compute, so nothing differs.
    m_mi->Compute(Project());
    Run<CObtrusiveLightSheet>(kCmdObtrusiveLight, [](CObtrusiveLightSheet& sheet) {
        EXPECT_EQ(sheet.GetMIPage().Calcs().GetRowCount(), 1);
        sheet.EndWithOk();
    });
    EXPECT_FALSE(m_doc->IsModified());
    EXPECT_EQ(Project().GetMICalcs().GetAt(0), m_mi);
    EXPECT_EQ(Project().GetTICalcs().GetAt(0), m_ti);
}

TEST_F(ObtrusiveLightCommand, AMaximumIntensityDeletedInTheSheetGoesOnlyWithOk) {
    // Shared by both runs below, so that the same deletion is once cancelled and once confirmed.
    // The cell click makes row 1 the current one, which OnDelete then removes.
    const auto deleteFirst = [](CObtrusiveLightSheet& sheet) {
        CObtrusiveLightMIPage& page = sheet.GetMIPage();
        ASSERT_TRUE(orv::testing::ClickCell(&page.Calcs(), 0, 1));
        page.OnDelete();
        EXPECT_EQ(page.Calcs().GetRowCount(), 0);
    };
    // The cancelled run comes first: it has to leave the project complete, or the second run would
    // find no row to delete.
    Run<CObtrusiveLightSheet>(kCmdObtrusiveLight, [&](CObtrusiveLightSheet& sheet) {
        deleteFirst(sheet);
        sheet.EndWithCancel();
    });
    EXPECT_FALSE(m_doc->IsModified());
    ASSERT_EQ(Project().GetMICalcs().GetCount(), 1);
    EXPECT_EQ(Project().GetMICalcs().GetAt(0), m_mi);

    Run<CObtrusiveLightSheet>(kCmdObtrusiveLight, [&](CObtrusiveLightSheet& sheet) {
        deleteFirst(sheet);
        sheet.EndWithOk();
    });
    EXPECT_TRUE(m_doc->IsModified());
    EXPECT_EQ(Project().GetMICalcs().GetCount(), 0);
    ASSERT_EQ(Project().GetTICalcs().GetCount(), 2);
    EXPECT_EQ(Project().GetTICalcs().GetAt(0), m_ti) << "an unchanged list is kept";
}

TEST_F(ObtrusiveLightCommand, RoomIlluminancesComputeTheRoomThroughTheController) {
    EXPECT_TRUE(Enabled(kCmdRoomIlluminances));
    CSwiMod* mode = Project().GetSwiMods().GetAt(0);
    ASSERT_NE(mode->GetRoomResults(), nullptr);
    Run<CIlluminanceDlg>(kCmdRoomIlluminances, [mode](CIlluminanceDlg& dialog) {
        EXPECT_EQ(dialog.Illuminances().GetRowCount(), 1);
        EXPECT_TRUE(dialog.GetDlgItem(CIlluminanceDlg::kComputeAllId)->IsWindowEnabled());
        // OnComputeAll asks its question before it returns, so the answer has to be set before the
        // call.
        Answerer::Press(IDYES); // no luminaires: calculate anyway
        dialog.OnComputeAll();
        EXPECT_TRUE(mode->GetRoomResults()->AreSurfaceValuesValid());
        // Valid results alone are not enough: the open dialog's row has to show a value as well.
        EXPECT_NE(dialog.Illuminances().GetCellText(2, 1), "");
    });
}

} // namespace
