// The room illuminances: the surfaces in their column order with one
// decimal, UGR-CEN without decimals and empty where the table method gave
// none, the layouts for one and for several switching modes, the shorter
// dialog without UGR, Compute All through the run it is given, and
// pictures of both layouts.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "calc/room_results.h"
#include "calc/switching_mode.h"
#include "edit_field_grid_calc/illuminance_dlg.h"
#include "edit_field_grid_calc/tests/calc_fixture.h"
#include "platform/testing/reference_picture.h"
#include "platform/testing/ui_driver.h"

using orv::testing::PostTask;

namespace {

// The arguments of one call of the compute function; parent is kept for comparison and not owned.
struct ComputeCall {
    bool ugr;
    CWnd* parent;
};

// Run builds the dialog on a list of switching modes and gives it a compute function that records
// the call and then runs m_compute, if one is set. A test decides through m_compute what a
// computation delivers; left empty, it acts as a run that produced nothing.
class RoomIlluminances : public CalcFixture {
protected:
    void TearDown() override {
        // The dialog works on the project's mode list, so it goes before the base fixture is torn
        // down.
        m_dialog.reset();
        CalcFixture::TearDown();
    }

    // Surface s gets illuminance 100 * (s + 1) + 0.3 * mode and luminance
    // 10 * (s + 1) + 0.3 * mode.
    static void GiveSurfaceValues(CSwiMod& mode, int index) {
        float e[kRoomSurfaces];
        float l[kRoomSurfaces];
        for (int s = 0; s < kRoomSurfaces; ++s) {
            // Index 1 gives surface 0 the value 100.3 and surface 1 the value 200.3, so a value in
            // a cell tells both its surface and its mode.
            e[s] = 100.0f * static_cast<float>(s + 1) + 0.3f * static_cast<float>(index);
            l[s] = 10.0f * static_cast<float>(s + 1) + 0.3f * static_cast<float>(index);
        }
        mode.GetRoomResults()->SetSurfaceValues(e, l);
    }

    int Run(CListSwiMod* modes, short ugrFlag, const std::function<void(CIlluminanceDlg&)>& step) {
        m_dialog = std::make_unique<CIlluminanceDlg>(
            modes,
            [this](bool ugr, CWnd* parent) {
                m_calls.push_back({ugr, parent});
                if (m_compute)
                    m_compute();
            },
            ugrFlag, nullptr);
        // The step is copied into the task, which runs once DoModal has started its loop.
        // EndDialog afterwards makes DoModal return IDCANCEL.
        PostTask([this, step] {
            ASSERT_TRUE(orv::testing::ActivateWindow(m_dialog.get()));
            step(*m_dialog);
            m_dialog->EndDialog(IDCANCEL);
        });
        return static_cast<int>(m_dialog->DoModal());
    }
    bool Enabled(int id) { return m_dialog->GetDlgItem(id)->IsWindowEnabled(); }
    bool Visible(int id) { return m_dialog->GetDlgItem(id)->IsWindowVisible(); }
    static int FocusId() {
        CWnd* focus = CWnd::GetFocus();
        return focus ? focus->GetDlgCtrlID() : -1;
    }
    CSwiMod& Mode(int16_t i) { return *Project().GetSwiMods().GetAt(i); }
    // Leaves the project with its first switching mode only.
    void KeepOneMode() {
        // Modes are removed from the end, so the first one keeps its index 0 throughout.
        while (Project().GetSwiMods().GetCount() > 1)
            Project().DeleteSwiMod(static_cast<int16_t>(Project().GetSwiMods().GetCount() - 1));
    }

    std::unique_ptr<CIlluminanceDlg> m_dialog;
    std::vector<ComputeCall> m_calls;
    std::function<void()> m_compute;
};

TEST_F(RoomIlluminances, ComputeAllFillsTheSurfacesInTheirOrderAndTheUgr) {
    ASSERT_EQ(Project().GetSwiMods().GetCount(), 2);
    // This only stores what a computation will deliver; it runs when OnComputeAll calls the
    // function given to the dialog.
    m_compute = [this] {
        for (int16_t i = 0; i < 2; ++i)
            GiveSurfaceValues(Mode(i), i);
        Mode(0).GetRoomResults()->SetUGR(18.6f);
        // The table method gave nothing for the second mode.
        Mode(1).GetRoomResults()->SetUGR(-1.0f);
    };
    Run(&Project().GetSwiMods(), 1, [this](CIlluminanceDlg& dialog) {
        EXPECT_EQ(dialog.GetWindowText(), Dlg(491));
        // The caption begins with the words of the menu command that opens
        // the dialog ("&Room Luminances..." without its mark and dots).
        std::string command = Dlg(52);
        command.erase(std::remove(command.begin(), command.end(), '&'), command.end());
        command = command.substr(0, command.find("..."));
        // With 0 as its start position rfind can match at the very beginning alone, so a result of
        // 0 means that the caption starts with the command.
        EXPECT_EQ(dialog.GetWindowText().rfind(command, 0), 0u) << command;
        COrvSpreadSheet& e = dialog.Illuminances();
        COrvSpreadSheet& l = dialog.Luminances();
        EXPECT_EQ(e.GetCellText(1, 0), Dlg(1973));
        EXPECT_FALSE(e.IsColHidden(1));
        // The column comes first, then the row: row 0 holds the headings, column 1 the mode names,
        // and row 2 is the second mode.
        EXPECT_EQ(e.GetCellText(1, 2), "Evening");
        EXPECT_EQ(e.GetCellText(2, 1), "");
        EXPECT_TRUE(Enabled(CIlluminanceDlg::kComputeAllId));
        EXPECT_EQ(FocusId(), CIlluminanceDlg::kComputeAllId);

        dialog.OnComputeAll();
        ASSERT_EQ(m_calls.size(), 1u);
        EXPECT_TRUE(m_calls[0].ugr);
        EXPECT_EQ(m_calls[0].parent, &dialog);
        // Ceiling, the four walls, then the floor (surface 0).
        const std::vector<std::string> row2 = {"200.3", "300.3", "400.3",
                                               "500.3", "600.3", "100.3"};
        // Columns 2 to 7 take surfaces 1, 2, 3, 4, 5 and 0, with headings from texts 494 to 499.
        // In the second mode the ceiling is surface 1: 100 * 2 + 0.3 = 200.3.
        for (int c = 0; c < 6; ++c) {
            EXPECT_EQ(e.GetCellText(2 + c, 0), Dlg(494 + c));
            EXPECT_EQ(e.GetCellText(2 + c, 2), row2[static_cast<std::size_t>(c)]) << c;
        }
        // Row 1 is the first mode, which has no 0.3 added: 10 * 2 for the ceiling, 10 * 1 for the
        // floor in the last column.
        EXPECT_EQ(l.GetCellText(2, 1), "20.0");
        EXPECT_EQ(l.GetCellText(7, 1), "10.0");
        EXPECT_EQ(dialog.Ugr().GetCellText(2, 0), Dlg(2139));
        // 18.6 is rounded to the nearest whole number, not cut off.
        EXPECT_EQ(dialog.Ugr().GetCellText(2, 1), "19");
        EXPECT_EQ(dialog.Ugr().GetCellText(2, 2), "") << "a UGR of -1 is not shown";
        EXPECT_EQ(e.GetCellLock(2, 1), kSheetLocked);
        // A UGR of -1 counts as computed although its cell is empty, so nothing is left to do. The
        // button goes grey and the focus moves on to Close.
        EXPECT_FALSE(Enabled(CIlluminanceDlg::kComputeAllId));
        EXPECT_EQ(FocusId(), IDCANCEL);
    });
}

TEST_F(RoomIlluminances, WithoutUgrTheDialogIsShorterAndItsValuesAreNotAwaited) {
    KeepOneMode();
    // Surface values without a UGR: the same project is incomplete for the dialog with UGR and
    // complete for the one without.
    GiveSurfaceValues(Mode(0), 0);
    int fullHeight = 0;
    int distance = 0;
    Run(&Project().GetSwiMods(), 1, [&](CIlluminanceDlg& dialog) {
        CRect window;
        dialog.GetWindowRect(&window);
        fullHeight = window.Height();
        CRect close;
        CRect group;
        dialog.GetDlgItem(IDCANCEL)->GetWindowRect(&close);
        dialog.GetDlgItem(CIlluminanceDlg::kUgrGroupId)->GetWindowRect(&group);
        // The part below the Close button that exists for the UGR group; the dialog without UGR is
        // expected to lose exactly this height.
        distance = group.bottom - close.bottom;
        EXPECT_TRUE(Visible(CIlluminanceDlg::kUgrGroupId));
        // The UGR is not computed yet.
        EXPECT_TRUE(Enabled(CIlluminanceDlg::kComputeAllId));
        EXPECT_TRUE(orv::testing::SaveWindowImage(
            &dialog, PictureFolder() + "/room_illuminances_6008_one_mode.png"));
    });
    // With a distance of 0 the height check below would pass even if the dialog had not been
    // shortened.
    ASSERT_GT(distance, 0);
    Run(&Project().GetSwiMods(), 0, [&](CIlluminanceDlg& dialog) {
        CRect window;
        dialog.GetWindowRect(&window);
        EXPECT_EQ(window.Height(), fullHeight - distance);
        EXPECT_FALSE(Visible(CIlluminanceDlg::kUgrGroupId));
        EXPECT_FALSE(Visible(CIlluminanceDlg::kUgrTableId));
        // The UGR is still missing here, but with the flag at 0 it is not asked for, so the
        // surface values alone complete the results.
        EXPECT_FALSE(Enabled(CIlluminanceDlg::kComputeAllId));
        EXPECT_EQ(FocusId(), IDCANCEL);
        // One mode: no name column, wider values.
        EXPECT_TRUE(dialog.Illuminances().IsColHidden(1));
        EXPECT_EQ(dialog.Illuminances().GetCellText(1, 0), "");
        EXPECT_EQ(dialog.Illuminances().GetCellText(2, 1), "200.0");
        EXPECT_TRUE(orv::testing::SaveWindowImage(
            &dialog, PictureFolder() + "/room_illuminances_6008_no_ugr.png"));
    });
    // Opening the dialog never starts a computation by itself, even with a value missing.
    EXPECT_TRUE(m_calls.empty());
}

TEST_F(RoomIlluminances, WithoutSwitchingModesTheTablesAreEmptyAndNothingIsToCompute) {
    CListSwiMod none;
    Run(&none, 1, [this](CIlluminanceDlg& dialog) {
        for (COrvSpreadSheet* table :
             {&dialog.Luminances(), &dialog.Illuminances(), &dialog.Ugr()}) {
            EXPECT_EQ(table->GetRowCount(), 0);
            EXPECT_TRUE(table->IsColHidden(1));
        }
        EXPECT_FALSE(Enabled(CIlluminanceDlg::kComputeAllId));
    });
}

TEST_F(RoomIlluminances, AFailedRunLeavesTheCellsEmptyAndComputeAllOn) {
    // m_compute is left empty, so the call is recorded and the results stay as they were.
    Run(&Project().GetSwiMods(), 0, [this](CIlluminanceDlg& dialog) {
        dialog.OnComputeAll();
        ASSERT_EQ(m_calls.size(), 1u);
        EXPECT_FALSE(m_calls[0].ugr);
        EXPECT_EQ(dialog.Illuminances().GetCellText(2, 1), "");
        EXPECT_TRUE(Enabled(CIlluminanceDlg::kComputeAllId));
        // Every mode computed, with UGR, for a picture of both modes.
        for (int16_t i = 0; i < 2; ++i) {
            // These values come after the checks and are meant for the second Run, which builds a
            // new dialog on the same project.
            GiveSurfaceValues(Mode(i), i);
            Mode(i).GetRoomResults()->SetUGR(17.0f + static_cast<float>(i));
        }
    });
    Run(&Project().GetSwiMods(), 1, [this](CIlluminanceDlg& dialog) {
        EXPECT_FALSE(Enabled(CIlluminanceDlg::kComputeAllId));
        // Second mode: 17 + 1 = 18, shown without decimals.
        EXPECT_EQ(dialog.Ugr().GetCellText(2, 2), "18");
        EXPECT_TRUE(orv::testing::SaveWindowImage(
            &dialog, PictureFolder() + "/room_illuminances_6008_two_modes.png"));
        EXPECT_MATCHES_REFERENCE(PictureFolder() + "/room_illuminances_6008_two_modes.png");
    });
}

} // namespace
