// Every dialog field that enters a bounded number of the project file,
// walked against its row of the table of bounded fields: the field takes
// the row's entry bounds (or, where it leaves a bound out, the next value
// inside it) and refuses the next value beyond each. A dialog that took
// more than the read keeps would save a project that no longer opens; one
// that took less would refuse what the table says enters.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/document_commands.h"
#include "app/swi_mod_dlg.h"
#include "app/swi_mod_rows.h"
#include "base/numbers.h"
#include "controls/orv_num_edit.h"
#include "controls/orv_spread_sheet.h"
#include "edit_field_grid_calc/calc_pres_opt_sheet.h"
#include "edit_field_grid_calc/calc_pres_services.h"
#include "edit_field_grid_calc/obtrusive_light_mi_page.h"
#include "edit_field_grid_calc/obtrusive_light_sheet.h"
#include "edit_field_grid_calc/obtrusive_light_ti_page.h"
#include "edit_room_lum/arr_sheet.h"
#include "edit_room_lum/lum_definition_page.h"
#include "edit_room_lum/lum_details_mode.h"
#include "edit_room_lum/lum_details_sheet.h"
#include "edit_room_lum/lum_page.h"
#include "edit_room_lum/lum_sheet.h"
#include "edit_room_lum/obstacle_dlg.h"
#include "edit_room_lum/room_sheet.h"
#include "full_project_fixture.h"
#include "model/arrangement.h"
#include "model/obstacle.h"
#include "options/calc_pres_def_sheet.h"
#include "options/cost_calc.h"
#include "options/cost_calc_dlg.h"
#include "options/proj_opt_sheet.h"
#include "options/room_default_dlg.h"
#include "photometry/lum_dat_check.h"
#include "photometry/lum_type.h"
#include "platform/property_sheet.h"
#include "platform/testing/ui_driver.h"
#include "project/bounded_fields.h"
#include "project/proj_data.h"
#include "project/sample_lum_dat.h"
#include "road/road_profile.h"
#include "road_design/schemes_editor_dlg.h"
#include "road_design/schemes_spread_sheet.h"

namespace {

// A field as its dialog shows it: the row of the value it enters, shown
// units per stored unit, the decimals shown, and whether the field takes
// each of the row's entry bounds itself or only the next value inside.
struct Field {
    const char* row;
    int decimals;
    bool lowTaken = true;
    bool highTaken = true;
    double scale = 1.0;
    // Where the field takes less than the row's entry bounds, the files
    // giving the rest: the range the field holds what is typed to.
    std::optional<ValueBounds> typed = std::nullopt;
};

const BoundedField* RowNamed(const std::string& name) {
    for (const BoundedField& f : kBoundedFields)
        if (name == f.name)
            return &f;
    return nullptr;
}

// Walks the field's range: takes tells whether the field accepts a value,
// in the units it shows.
void Walk(const Field& f, const std::function<bool(double)>& takes) {
    SCOPED_TRACE(f.row);
    const BoundedField* row = RowNamed(f.row);
    ASSERT_NE(row, nullptr) << "no row of the table";
    const double step = std::pow(10.0, -f.decimals);
    const auto shown = [&](double stored) { return std::round(stored * f.scale / step) * step; };
    const ValueBounds bounds = f.typed ? *f.typed : row->entry;
    const double low = shown(bounds.low), high = shown(bounds.high);
    EXPECT_EQ(takes(low), f.lowTaken) << "at " << low;
    EXPECT_EQ(takes(high), f.highTaken) << "at " << high;
    EXPECT_TRUE(takes(f.lowTaken ? low : low + step)) << "just inside " << low;
    EXPECT_TRUE(takes(f.highTaken ? high : high - step)) << "just inside " << high;
    EXPECT_FALSE(takes(low - step)) << "below " << low;
    EXPECT_FALSE(takes(high + step)) << "above " << high;
}

void WalkEdit(CWnd* page, int id, const Field& f) {
    SCOPED_TRACE(id);
    ASSERT_NE(page, nullptr);
    auto* edit = dynamic_cast<COrvNumEdit*>(page->GetDlgItem(id));
    ASSERT_NE(edit, nullptr) << "no numeric edit";
    Walk(f, [&](double v) {
        char text[64];
        std::snprintf(text, sizeof text, "%.*f", f.decimals, v);
        return edit->InRange(text) != 0;
    });
}

void WalkFloatCell(COrvSpreadSheet& grid, int col, int row, const Field& f) {
    SCOPED_TRACE(testing::Message() << "cell " << col << ", " << row);
    const float low = grid.GetCellFloatMin(col, row), high = grid.GetCellFloatMax(col, row);
    Walk(f, [&](double v) {
        const auto x = static_cast<float>(v);
        return x >= low && x <= high;
    });
}

// A cell whose range is too wide for a step beyond it to show in a float
// (10 000 000.01): its bounds are the row's entry bounds themselves.
void ExpectCellRange(COrvSpreadSheet& grid, int col, int row, const char* name) {
    SCOPED_TRACE(testing::Message() << name << ", cell " << col << ", " << row);
    const BoundedField* bounded = RowNamed(name);
    ASSERT_NE(bounded, nullptr) << "no row of the table";
    EXPECT_EQ(grid.GetCellFloatMin(col, row), static_cast<float>(bounded->entry.low));
    EXPECT_EQ(grid.GetCellFloatMax(col, row), static_cast<float>(bounded->entry.high));
}

void WalkIntegerCell(COrvSpreadSheet& grid, int col, int row, const Field& f) {
    SCOPED_TRACE(testing::Message() << "cell " << col << ", " << row);
    const int low = grid.GetCellMin(col, row), high = grid.GetCellMax(col, row);
    Walk(f, [&](double v) {
        const auto x = static_cast<int>(std::lround(v));
        return x >= low && x <= high;
    });
}

// The page of the sheet that holds the control, made active.
CWnd* PageWith(CPropertySheet& sheet, int id) {
    for (int i = 0; i < sheet.GetPageCount(); ++i) {
        sheet.SetActivePage(i);
        if (sheet.GetPage(i)->GetDlgItem(id))
            return sheet.GetPage(i);
    }
    return nullptr;
}

// Runs the command; once the modal window it opens is up, the step walks
// it, and the window is cancelled.
template <class Window>
void InModal(const std::function<void()>& run, const std::function<void(Window&)>& step) {
    bool walked = false;
    orv::testing::AtEveryPump([&] {
        auto* window = dynamic_cast<Window*>(orv::testing::ModalWindow());
        if (!window || !window->IsWindowVisible())
            return false;
        walked = true;
        step(*window);
        window->SendMessage(WM_COMMAND, IDCANCEL, 0);
        return true;
    });
    run();
    EXPECT_TRUE(walked) << "the window did not open";
}

class DialogRanges : public FullProjectFixture {
protected:
    void Command(UINT id) { EXPECT_TRUE(m_doc->OnCmdMsg(id, CN_COMMAND, nullptr)); }
};

constexpr Field kReflectance = {"room.reflectance", 2};

TEST_F(DialogRanges, RoomPage) {
    InModal<CRoomSheet>([&] { Command(kCmdRoom); },
                        [](CRoomSheet& sheet) {
                            // Ceiling, floor, the four walls, the level.
                            for (int id : {4407, 4408, 4406, 4409, 4411, 4414})
                                WalkEdit(PageWith(sheet, id), id, kReflectance);
                            WalkEdit(PageWith(sheet, 4413), 4413, {"room.required_illuminance", 1});
                        });
}

TEST_F(DialogRanges, RoomDefaults) {
    InModal<CRoomDefaultDialog>([] { orv::testing::SendCommand(33029); },
                                [](CRoomDefaultDialog& d) {
                                    for (int id : {CRoomDefaultDialog::kCeilingId,
                                                   CRoomDefaultDialog::kWallsId,
                                                   CRoomDefaultDialog::kFloorId})
                                        WalkEdit(&d, id, kReflectance);
                                });
}

TEST_F(DialogRanges, CostCalculation) {
    InModal<CCostCalcDlg>(
        [&] { Command(kCmdCostCalcs); },
        [](CCostCalcDlg& d) {
            ASSERT_GE(d.LumTypeGrid().GetRowCount(), 1);
            for (int kind = kCostInvestment1; kind < kCostReplacementYears; ++kind)
                WalkFloatCell(d.LumTypeGrid(), kind, 1, {"lum_type.cost_value", 2});
            WalkFloatCell(d.LumTypeGrid(), kCostReplacementYears, 1,
                          {"lum_type.replacement_years", 2});
            ASSERT_GE(d.SwiModGrid().GetRowCount(), 1);
            // The modes' burning hours.
            WalkFloatCell(d.SwiModGrid(), 2, 1, {"switching_mode.hours", 0});
            WalkEdit(&d, CCostCalcDlg::kPriceId, {"cost_params.energy_price", 2, true, false});
            WalkEdit(&d, CCostCalcDlg::kPeriodId, {"cost_params.amortization_years", 1});
            WalkEdit(&d, CCostCalcDlg::kRateId, {"cost_params.interest_rate", 1});
        });
}

TEST_F(DialogRanges, ProjectOptions) {
    InModal<CProjOptSheet>(
        [&] { Command(kCmdProjectOptions); },
        [](CProjOptSheet& sheet) {
            WalkEdit(PageWith(sheet, 10005), 10005, {"proj_opt.maintenance_factor", 2});
            for (int id : {10057, 10077})
                WalkEdit(PageWith(sheet, id), id, {"calc_pres_settings.scale_factor", 3});
        });
}

TEST_F(DialogRanges, CalculationPresentationDefaults) {
    InModal<CCalcPresDefSheet>(
        [] { orv::testing::SendCommand(33028); },
        [](CCalcPresDefSheet& sheet) {
            WalkEdit(PageWith(sheet, 8021), 8021, {"calc_pres_opt.iso_value", 2});
        });
}

TEST_F(DialogRanges, SwitchingModes) {
    InModal<CSwiModDlg>([&] { Command(kCmdSwitchingModes); },
                        [](CSwiModDlg& d) {
                            WalkEdit(&d, CSwiModDlg::kLrfEditId,
                                     {"switching_mode.dimming_level", 0, true, true, 100.0});
                        });
}

TEST_F(DialogRanges, LuminaireGridQuantity) {
    InModal<CLumSheet>(
        [&] { Command(kCmdIndividualLums); },
        [](CLumSheet& sheet) {
            COrvSpreadSheet& grid = sheet.GetLumPage().Grid();
            ASSERT_GE(grid.GetRowCount(), 1);
            WalkIntegerCell(grid, CLumPage::kColQuantity, 1, {"luminaire.quantity", 0});
        });
}

TEST_F(DialogRanges, ArrangementQuantity) {
    ASSERT_GE(Project().GetArrs().GetCount(), 1);
    CLumSheetLinks links;
    links.project = &Project();
    links.lumTypeCode = [](const CLumType*) { return 'A'; };
    links.updateRoomGrids = [] {};
    links.documentChanged = [](int) {};
    links.lumsOverlap = [](const CArr&) { return false; };
    CArrSheet sheet(1405, links, 0, Project().GetArrs().GetAt(0), nullptr);
    RunDialog<CArrSheet>(sheet, [](CArrSheet& s) {
        CLumDefinitionPage* page = s.GetDefinitionPage();
        ASSERT_NE(page, nullptr);
        s.SetActivePage(page);
        WalkEdit(page, CLumDefinitionPage::kQuantityEdit, {"luminaire.quantity", 0});
    });
}

TEST_F(DialogRanges, LuminaireDescription) {
    CLumType type(RotationalLumDat([](double) { return 1.0; }, 0.8, 1000.0f, 10.0f, "Box", "Lamp"));
    type.SetName("Described");
    CLumDetailsSheet sheet(285, type, kLumDetailsEdit, &Project().GetLumTypes(), false);
    RunDialog<CLumDetailsSheet>(sheet, [](CLumDetailsSheet& s) {
        s.SetActivePage(0);
        CWnd* page = s.GetPage(0);
        // Wattage: neither 0 nor 10 000 W itself, typed; a file's power
        // may be more.
        WalkEdit(page, 7063,
                 {"lum_dat.power_consumption", 2, false, false, 1.0,
                  ValueBounds{0, kMaxPowerConsumptionW}});
        // Lamp flux: neither 0 nor 1 000 000 lm itself.
        WalkEdit(page, 7054, {"lum_dat.lamp_flux", 2, false, false});
        for (int id : {7058, 7057})
            WalkEdit(page, id, {"lum_type.flux_factor", 2});
    });
}

TEST_F(DialogRanges, Pillar) {
    CObstacle pillar;
    pillar.SetName("Column");
    pillar.SetKind(ObstacleKind::Pillar);
    pillar.SetRadius(0.3f);
    pillar.SetHeight(3.0f);
    CObstaclePillarDlg dialog(
        &pillar, -1, &Project().GetObstacles(),
        [](const CObstacle&, int& code) {
            code = 0;
            return true;
        },
        &Project(), 0, nullptr);
    RunDialog<CObstaclePillarDlg>(dialog, [](CObstaclePillarDlg& d) {
        WalkEdit(&d, 4558, {"obstacle.transparency", 2});
        WalkEdit(&d, 4584, {"obstacle.radius", 2});
    });
}

TEST_F(DialogRanges, Block) {
    CObstacle block;
    block.SetName("Wall");
    block.SetLength(4.0f);
    block.SetWidth(0.3f);
    block.SetHeight(2.0f);
    CObstacleBlockDlg dialog(
        &block, -1, &Project().GetObstacles(),
        [](const CObstacle&, int& code) {
            code = 0;
            return true;
        },
        &Project(), 0, nullptr);
    RunDialog<CObstacleBlockDlg>(dialog, [](CObstacleBlockDlg& d) {
        // Length and height; the width below the bound only.
        for (int id : {4522, 4526})
            WalkEdit(&d, id, {"obstacle.side", 2});
        WalkEdit(&d, 4524, {"obstacle.side", 2, true, false});
    });
}

// The obtrusive-light pages' settings: the limit of the neighbour's
// maximum intensity and the driver's adaptation luminance.
TEST_F(DialogRanges, ObtrusiveLight) {
    InModal<CObtrusiveLightSheet>([&] { Command(kCmdObtrusiveLight); },
                                  [](CObtrusiveLightSheet& sheet) {
                                      ASSERT_TRUE(sheet.SetActivePage(&sheet.GetMIPage()));
                                      COrvSpreadSheet& calcs = sheet.GetMIPage().Calcs();
                                      ASSERT_GE(calcs.GetRowCount(), 1);
                                      WalkFloatCell(calcs, 3, 1, {"mi_calculation.limit", 0});
                                      ASSERT_TRUE(sheet.SetActivePage(&sheet.GetTIPage()));
                                      COrvSpreadSheet& table = sheet.GetTIPage().Table();
                                      ASSERT_GE(table.GetRowCount(), 1);
                                      ExpectCellRange(table, 4, 1,
                                                      "ti_calculation.adaptation_luminance");
                                  });
}

TEST_F(DialogRanges, CalculationPresentation) {
    CCalc* calc = Calc("Floor E");
    ASSERT_NE(calc, nullptr);
    CalcPresServices services;
    services.scaleSeries = {10.0f, 100.0f, 40000.0f};
    services.askDeleteAll = [] { return true; };
    CCalcPresOptSheet sheet(1208, calc, services);
    RunDialog<CCalcPresOptSheet>(sheet, [](CCalcPresOptSheet& s) {
        WalkEdit(PageWith(s, 2084), 2084, {"calc_pres_opt.iso_value", 2});
        WalkEdit(PageWith(s, 2106), 2106, {"calc_pres_settings.scale_factor", 3});
    });
}

// The Road program's schemes editor on the shipped road: the finance rows,
// the tilt in degrees and Q0 of the first scheme.
class RoadDialogRanges : public DocumentFixture {
protected:
    int32_t Edition() const override { return kEditionRoad; }
    std::vector<std::string> CommandLine() const override {
        return {ORV_ROAD_EXE, ORV_SAMPLES_DIR "/road.OVR"};
    }
};

TEST_F(RoadDialogRanges, SchemesSheet) {
    // The sheet shows the finance rows with the profile's costs.
    POSITION pos = Template()->GetFirstDocPosition();
    auto* doc = dynamic_cast<COrvaliteDocument*>(Template()->GetNextDoc(pos));
    ASSERT_NE(doc, nullptr);
    doc->GetProject()->GetRoadProfile().SetCosts(1);
    ASSERT_FALSE(doc->GetProject()->HasUserLums());
    InModal<CSchemesEditorDlg>(
        [] { orv::testing::SendCommand(kCmdSchemes); },
        [](CSchemesEditorDlg& d) {
            CSchemesSpreadSheet& grid = d.GetGrid();
            ASSERT_GE(grid.GetRowCount(), kSchemeRowLastFinance);
            const int col = kSchemeFirstCol;
            const struct {
                int row;
                Field field;
            } rows[] = {
                // The sheet keeps the energy price below 100 000.
                {58, {"road_scheme.energy_price", 2, true, false}},
                {59, {"road_scheme.depreciation_years", 1}},
                {60, {"road_scheme.interest_rate", 1}},
                {61, {"road_scheme.burning_hours", 0}},
                {62, {"road_scheme.price", 2}},
                {63, {"road_scheme.price", 2}},
                {64, {"road_scheme.lamp_life", 2}},
                {65, {"road_scheme.price", 2}},
                {66, {"road_scheme.price", 2}},
                {67, {"road_scheme.price", 2}},
                {68, {"road_scheme.price", 2}},
                {kSchemeRowTilt, {"road_scheme.tilt", 1, true, true, kDegPerRad}},
                {kSchemeRowQ0, {"road_scheme.q0", 3}},
            };
            for (const auto& r : rows)
                WalkFloatCell(grid, col, r.row, r.field);
        });
}

} // namespace
