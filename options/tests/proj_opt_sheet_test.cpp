// The project options sheets: the general page's factor, switching modes
// and edition controls; the pages and boxes per edition; the scaling
// pages' sizing states; the aiming plane; the symmetry picture; OK and
// Cancel of both sheets; pictures of every page.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "base/numbers.h"
#include "calc/switching_mode.h"
#include "controls/orv_combo_box.h"
#include "options/proj_opt_aiming_page.h"
#include "options/proj_opt_scaling_page.h"
#include "options/proj_opt_sheet.h"
#include "options/proj_opt_symmetry_page.h"
#include "options/tests/options_fixture.h"
#include "platform/combo_box.h"
#include "platform/testing/tab_driver.h"
#include "project/def_settings.h"
#include "project/proj_data.h"

using orv::testing::ProcessEvents;

namespace {

// General page.
constexpr int kLumSplitUp = 10000, kSaveResults = 10001, kLightRegulation = 10002,
              kModeNames = 10003, kGridStandard = 10004, kFactor = 10005, kMiscGroup = 10007,
              kModeGroup = 10008, kAllModes = 10009, kSelectedMode = 10010, kFactorLabel = 10011,
              kGridStandardLabel = 10012;
// 2-D scaling page.
constexpr int kScale = 10056, kFactor2D = 10057, kFull2D = 10068, kZoomed2D = 10069,
              kBound2D = 10067, kFactorLabel2D = 10071;
// The ids skip 10061, so they are listed and not counted up from the first.
constexpr int kCorners2D[6] = {10058, 10059, 10060, 10062, 10063, 10064};
constexpr int kCornerLabels2D[5] = {10072, 10073, 10074, 10075, 10076};
// Aiming page.
constexpr int kPlanePosition = 10046, kPlaneXY = 10049, kPlaneXZ = 10050, kPlaneYZ = 10051,
              kPlaneLabel = 10054, kByAngles = 10052, kAtPoint = 10053;
// Symmetry page.
constexpr int kPicture = 10037;
// Indexed by the stored symmetry type. The last two ids are not in rising order: type 2 is 10041
// and type 3 is 10040, so sorting them would exchange the two radios.
constexpr int kSymmetryRadios[4] = {10038, 10039, 10041, 10040};

// The page indexes with every page present.
enum Page { kGeneral, kView2D, kView3D, kSymmetry, kAiming, kScaling2D, kScaling3D };

// The flags are given by position and must follow the order of the struct's members. What they
// bring about is laid down by the tests per edition: Road, with a single flag set, has five pages
// and of the three view boxes shows the observers.
constexpr ProjOptEdition kIndoor = {true, true, true, true, true, false, false};
constexpr ProjOptEdition kArea = {true, true, false, true, false, true, true};
constexpr ProjOptEdition kRoad = {false, false, false, false, false, true, false};

// 34 denominators in rising order. The scale combo's test depends on the count, on the positions
// (12.5 at 1, 1250 at 19, 12500 at 28) and on 40000 being the largest.
std::vector<float> StandardScales() {
    return {10,   12.5f, 15,   20,    25,    30,    40,    50,    75,    100,  125,  150,
            200,  250,   300,  400,   500,   750,   1000,  1250,  1500,  2000, 2500, 3000,
            4000, 5000,  7500, 10000, 12500, 15000, 20000, 25000, 30000, 40000};
}

// Holds the project, the open sheet and the two things the sheet gets from outside: whether
// factors are reciprocal and what to do when the room grids need an update. Working and PageAt
// need a Run first, as m_sheet is null before it.
class ProjOptSheetTest : public OptionsFixture {
protected:
    OptionsServices Services() {
        OptionsServices services;
        // Reads the member at the time of the call, so a test can switch the mode between two
        // sheets. It holds this, so the sheets must not outlive the fixture.
        services.useReciprocalFactors = [this] { return m_reciprocal; };
        services.scaleSeries = [] { return StandardScales(); };
        return services;
    }
    // The open project's sheet, run with the step inside it.
    int Run(const std::function<void()>& step, const ProjOptEdition& edition = kIndoor) {
        // The last argument stands in for the recomputation of the room grids and merely counts
        // the calls. The count runs on over all sheets of one test.
        m_sheet = std::make_unique<CProjOptSheet>(557, &m_project, edition, Services(),
                                                  [this] { ++m_gridUpdates; });
        return RunSheet(*m_sheet, step);
    }
    // Gives back the page active afterwards, which is still the old one if that page refuses to be
    // left. Road has five pages, so the indexes 5 and 6 do not exist there.
    CPropertyPage* PageAt(int index) {
        m_sheet->SetActivePage(index);
        ProcessEvents();
        return m_sheet->GetActivePage();
    }
    // The copy the pages write to. The tests often call a page's OnKillActive themselves, which
    // checks the page and stores its controls here without leaving it.
    CProjOpt& Working() { return m_sheet->GetWorkingOptions(); }
    // The modes are handed to the project's list and no pointer is kept here; the tests fetch them
    // with GetAt, in the order of the names.
    void AddModes(const std::vector<std::string>& names) {
        for (const std::string& name : names) {
            auto* mode = new CSwiMod();
            mode->SetName(name);
            m_project.GetSwiMods().Add(mode);
        }
    }

    // Declared before the sheet and so destroyed after it, since the sheet holds a pointer to the
    // project.
    CProjData m_project;
    std::unique_ptr<CProjOptSheet> m_sheet;
    bool m_reciprocal = false;
    int m_gridUpdates = 0;
};

TEST_F(ProjOptSheetTest, FactorIsShownAndStoredAsFractionOrReciprocal) {
    struct Case {
        bool reciprocal;
        float stored;
        const char* shown;
        int label;
        const char* typed;
        float result;
    };
    // With reciprocals 0.8 is shown as 1 / 0.8 = 1.25, and a typed 2.00 is stored as 1 / 2 = 0.5;
    // otherwise the number is shown and stored as it is. The typed 100, 0.01 and 1.00 are limits
    // that still have to be accepted.
    const Case cases[] = {
        {true, 0.8f, "1.25", 962, "2.00", 0.5f},
        {true, 1.0f, "1.00", 962, "100", 0.01f},
        {false, 0.8f, "0.80", 961, "0.01", 0.01f},
        {false, 0.8f, "0.80", 961, "1.00", 1.0f},
    };
    for (const Case& c : cases) {
        m_reciprocal = c.reciprocal;
        m_project.GetProjOpt().maintenanceFactor = c.stored;
        const int result = Run([&] {
            CPropertyPage* page = PageAt(kGeneral);
            EXPECT_EQ(Text(page, kFactor), c.shown);
            EXPECT_EQ(Text(page, kFactorLabel), m_dialogTexts.GetText(c.label));
            Type(page, kFactor, c.typed);
            PressOK(*m_sheet);
        });
        EXPECT_EQ(result, IDOK) << c.typed;
        // Compared as floats with a small tolerance, because 1 / 100 is rounded when it is stored.
        EXPECT_FLOAT_EQ(m_project.GetProjOpt().maintenanceFactor, c.result) << c.typed;
        EXPECT_TRUE(m_capture.boxes.empty()) << c.typed;
        m_capture.boxes.clear();
    }
}

TEST_F(ProjOptSheetTest, FactorOutOfRangeOrEmptyKeepsThePageAndTheStoredFactor) {
    // An empty factor would store 0 (no light, and no reciprocal): it is
    // refused like a factor out of range.
    struct Case {
        bool reciprocal;
        const char* typed;
    };
    // The numbers lie just outside the limits. As a reciprocal, 0.99 would mean a factor of about
    // 1.01, and 100.01 one a little below 0.01.
    const Case cases[] = {{false, ""}, {false, "0.00"}, {false, "1.01"},
                          {true, ""},  {true, "0.99"},  {true, "100.01"}};
    for (const Case& c : cases) {
        m_reciprocal = c.reciprocal;
        m_project.GetProjOpt().maintenanceFactor = 0.8f;
        const int result = Run([&] {
            CPropertyPage* page = PageAt(kGeneral);
            Type(page, kFactor, c.typed);
            PressOK(*m_sheet);
            ProcessEvents();
            // Counted before the SetActivePage below, which has the page checked once more.
            EXPECT_EQ(m_capture.boxes.size(), 1u) << c.typed;
            EXPECT_EQ(FocusId(), kFactor) << c.typed;
            EXPECT_FALSE(m_sheet->SetActivePage(kView2D)) << "the page stays: " << c.typed;
            EXPECT_FLOAT_EQ(Working().maintenanceFactor, 0.8f) << c.typed;
        });
        // The refused OK leaves the sheet open, so it is RunSheet that ends it, with Cancel.
        EXPECT_EQ(result, IDCANCEL) << c.typed;
        EXPECT_FLOAT_EQ(m_project.GetProjOpt().maintenanceFactor, 0.8f) << c.typed;
        // One fixture serves all the cases, so the boxes of this refusal would otherwise count
        // towards the next case.
        m_capture.boxes.clear();
    }
}

// 1 / 0 has no value to show, so the edit stays empty. The page cannot be left in that state until
// a factor is typed: 1.25 then stores 1 / 1.25 = 0.8.
TEST_F(ProjOptSheetTest, AStoredFactorOfZeroShowsNoReciprocal) {
    m_reciprocal = true;
    m_project.GetProjOpt().maintenanceFactor = 0.0f;
    Run([&] {
        CPropertyPage* page = PageAt(kGeneral);
        EXPECT_EQ(Text(page, kFactor), "");
        EXPECT_FALSE(page->OnKillActive());
        EXPECT_EQ(m_capture.boxes.size(), 1u);
        Type(page, kFactor, "1.25");
        EXPECT_TRUE(page->OnKillActive());
        EXPECT_FLOAT_EQ(Working().maintenanceFactor, 0.8f);
    });
}

TEST_F(ProjOptSheetTest, OneSwitchingModeHidesTheModeControlsAndClearsTheMode) {
    AddModes({"Day"});
    // The project points to its single mode, so the null found after leaving the page shows that
    // the page cleared it.
    m_project.GetProjOpt().shownSwiMod = m_project.GetSwiMods().GetAt(0);
    Run([&] {
        CPropertyPage* page = PageAt(kGeneral);
        for (int id : {kAllModes, kSelectedMode, kModeNames, kModeGroup})
            EXPECT_FALSE(Shown(page, id)) << id;
        EXPECT_TRUE(page->OnKillActive());
        EXPECT_EQ(Working().shownSwiMod, nullptr);
    });
}

TEST_F(ProjOptSheetTest, TwoSwitchingModesAreChosenByName) {
    AddModes({"Day", "Night"});
    // Modes are compared by address: the option holds a pointer to one in the project's list, not
    // a name or an index.
    CSwiMod* night = m_project.GetSwiMods().GetAt(1);
    m_project.GetProjOpt().shownSwiMod = night;
    Run([&] {
        CPropertyPage* page = PageAt(kGeneral);
        auto* names = static_cast<COrvComboBox*>(page->GetDlgItem(kModeNames));
        ASSERT_EQ(names->GetCount(), 2);
        EXPECT_TRUE(Checked(page, kSelectedMode));
        EXPECT_TRUE(Enabled(page, kModeNames));
        EXPECT_EQ(std::string(names->GetSelText()), "Night");
        // Storing an untouched page must give back the same mode.
        EXPECT_TRUE(page->OnKillActive());
        EXPECT_EQ(Working().shownSwiMod, night);

        Click(page, kAllModes);
        EXPECT_FALSE(Enabled(page, kModeNames));
        EXPECT_TRUE(page->OnKillActive());
        // Null stands for all modes.
        EXPECT_EQ(Working().shownSwiMod, nullptr);

        Click(page, kSelectedMode);
        EXPECT_TRUE(Enabled(page, kModeNames));
        // The selection is changed without a click, and the next OnKillActive still finds it: the
        // page reads the combo when it stores.
        names->SetCurSel(0);
        EXPECT_TRUE(page->OnKillActive());
        EXPECT_EQ(Working().shownSwiMod, m_project.GetSwiMods().GetAt(0));
    });
}

TEST_F(ProjOptSheetTest, GeneralPageControlsFollowTheEdition) {
    struct Case {
        const char* name;
        ProjOptEdition edition;
        // The group is the frame around these controls. It stays as long as one of them is shown,
        // as in Area, which has light regulation but no grid standard, and goes when both are
        // hidden, as in Road.
        bool gridStandard, lightRegulation, group;
    };
    const Case cases[] = {{"Indoor", kIndoor, true, true, true},
                          {"Area", kArea, false, true, true},
                          {"Road", kRoad, false, false, false}};
    for (const Case& c : cases)
        Run(
            [&] {
                CPropertyPage* page = PageAt(kGeneral);
                EXPECT_EQ(Shown(page, kGridStandard), c.gridStandard) << c.name;
                EXPECT_EQ(Shown(page, kGridStandardLabel), c.gridStandard) << c.name;
                EXPECT_EQ(Shown(page, kLightRegulation), c.lightRegulation) << c.name;
                EXPECT_EQ(Shown(page, kMiscGroup), c.group) << c.name;
            },
            c.edition);
}

TEST_F(ProjOptSheetTest, OnlyAChangedGridStandardRecomputesTheRoomGrids) {
    // A known start, so that item 2 further down is surely a change.
    m_project.GetProjOpt().gridStandard = 0;
    // Another option changed: the grids stay.
    EXPECT_EQ(Run([&] {
                  CPropertyPage* page = PageAt(kGeneral);
                  Click(page, kSaveResults);
                  PressOK(*m_sheet);
              }),
              IDOK);
    // The other option did get stored, so the zero below means that the update was left out and
    // not that OK did nothing.
    EXPECT_EQ(m_project.GetProjOpt().saveResults, 1);
    EXPECT_EQ(m_gridUpdates, 0);
    // The grid standard changed.
    EXPECT_EQ(Run([&] {
                  CPropertyPage* page = PageAt(kGeneral);
                  static_cast<COrvComboBox*>(page->GetDlgItem(kGridStandard))->SetCurSel(2);
                  PressOK(*m_sheet);
              }),
              IDOK);
    // The number stored is the index of the selected item, so the order of the combo's items must
    // not change.
    EXPECT_EQ(m_project.GetProjOpt().gridStandard, 2);
    // The count includes the first sheet, so 1 means a single call, made by the second.
    EXPECT_EQ(m_gridUpdates, 1);
}

TEST_F(ProjOptSheetTest, PagesAndViewBoxesPerEdition) {
    // View boxes: observers, obstacles, working plane (2-D, then 3-D ids).
    struct Case {
        const char* name;
        ProjOptEdition edition;
        int pages;
        bool observers, obstacles, workingPlane;
    };
    const Case cases[] = {{"Indoor", kIndoor, 7, false, false, true},
                          {"Area", kArea, 7, true, true, false},
                          {"Road", kRoad, 5, true, false, false}};
    // One row per view, whose ids differ by 10. The columns follow the order of the case's fields,
    // which is why 10023, the obstacles, comes before 10021, the working plane.
    const int boxes[2][3] = {{10020, 10023, 10021}, {10030, 10033, 10031}};
    for (const Case& c : cases)
        Run(
            [&] {
                EXPECT_EQ(m_sheet->GetPageCount(), c.pages) << c.name;
                for (int view = 0; view < 2; ++view) {
                    // The two view pages are neighbours at 1 and 2, and as they come before any
                    // page Road lacks, these indexes hold for each edition.
                    CPropertyPage* page = PageAt(kView2D + view);
                    EXPECT_EQ(Shown(page, boxes[view][0]), c.observers) << c.name;
                    EXPECT_EQ(Shown(page, boxes[view][1]), c.obstacles) << c.name;
                    EXPECT_EQ(Shown(page, boxes[view][2]), c.workingPlane) << c.name;
                }
            },
            c.edition);
}

TEST_F(ProjOptSheetTest, ABoxOfTwoSwitchesShowsEitherAndSetsBoth) {
    // A reference into the project, so the four switches are set before Run hands the project to
    // the sheet.
    CCalcPresSettings& view = m_project.GetProjOpt().view2D;
    view.ownGrid = 0;
    view.otherGrids = 1; // grids: one of two set
    view.ownField = 0;
    view.otherFields = 0; // fields: none set
    Run(
        [&] {
            CPropertyPage* page = PageAt(kView2D);
            // One switch of the pair is enough to check the box: grids are 0 and 1, so it is
            // checked, while fields are 0 and 0.
            EXPECT_TRUE(Checked(page, 10016));
            EXPECT_FALSE(Checked(page, 10015));
            Click(page, 10015);
            EXPECT_TRUE(page->OnKillActive());
            // The grid box was not touched, yet storing it turns the mixed 0 and 1 into 1 and 1: a
            // checked box writes both switches, and the difference between them is lost.
            EXPECT_EQ(Working().view2D.ownGrid, 1);
            EXPECT_EQ(Working().view2D.otherGrids, 1);
            EXPECT_EQ(Working().view2D.ownField, 1);
            EXPECT_EQ(Working().view2D.otherFields, 1);
            // A click on the checked box clears both switches, also the one that was set in the
            // project.
            Click(page, 10016);
            EXPECT_TRUE(page->OnKillActive());
            EXPECT_EQ(Working().view2D.ownGrid, 0);
            EXPECT_EQ(Working().view2D.otherGrids, 0);
        },
        kArea);
}

TEST_F(ProjOptSheetTest, ScaleComboListsTheStandardDenominators) {
    m_project.GetProjOpt().view2D.minReportScale = 250.0f;
    Run([&] {
        CPropertyPage* page = PageAt(kScaling2D);
        auto* scale = static_cast<COrvComboBox*>(page->GetDlgItem(kScale));
        // Has to end the step on a wrong count, because the items are then read by index up to 33.
        ASSERT_EQ(scale->GetCount(), 34);
        const std::pair<int, const char*> items[] = {{0, "10"},    {1, "12.5"},   {2, "15"},
                                                     {19, "1250"}, {28, "12500"}, {33, "40000"}};
        for (const auto& [index, text] : items)
            EXPECT_EQ(std::string(scale->GetItemText(index)), text) << index;
        // The stored scale is shown with one decimal, while the list's own items carry no needless
        // zeros.
        EXPECT_EQ(std::string(scale->GetText()), "250.0");
        // The combo takes typed text besides its items, so the limit has to be checked on leaving
        // the page; this is half a unit above the largest denominator.
        scale->SetText("40000.5");
        EXPECT_FALSE(page->OnKillActive()) << "above 40000";
        EXPECT_EQ(m_capture.boxes.size(), 1u);
        scale->SetText("75");
        EXPECT_TRUE(page->OnKillActive());
        EXPECT_FLOAT_EQ(Working().view2D.minReportScale, 75.0f);
    });
}

TEST_F(ProjOptSheetTest, SizingRadiosDriveTheControlStates) {
    // At opening from the stored mode, then on clicks.
    struct Case {
        int16_t stored;
        int click; // 0: none
        int16_t sizing;
    };
    // The first three cases open the sheet in each stored mode; the other three click a radio
    // other than the stored one, so each mode is also reached by a click.
    const Case cases[] = {{2, 0, 2},        {1, 0, 1},         {0, 0, 0},
                          {0, kBound2D, 2}, {2, kZoomed2D, 1}, {1, kFull2D, 0}};
    for (const Case& c : cases) {
        m_project.GetProjOpt().view2D.sizing = c.stored;
        Run([&] {
            CPropertyPage* page = PageAt(kScaling2D);
            if (c.click)
                Click(page, c.click);
            // Read without OnKillActive before it: a click on a radio reaches the working options
            // at once.
            EXPECT_EQ(Working().view2D.sizing, c.sizing);
            const bool bound = c.sizing == 2, zoomed = c.sizing == 1;
            EXPECT_EQ(Checked(page, kBound2D), bound);
            EXPECT_EQ(Checked(page, kZoomed2D), zoomed);
            EXPECT_EQ(Checked(page, kFull2D), !bound && !zoomed);
            // Corner edits that do not apply become read-only but stay enabled; their labels are
            // disabled instead. The zoom factor and its label follow the same pattern for sizing
            // 1.
            for (int id : kCorners2D) {
                EXPECT_EQ(ReadOnly(page, id), !bound) << id << " sizing " << c.sizing;
                EXPECT_TRUE(Enabled(page, id));
            }
            for (int id : kCornerLabels2D)
                EXPECT_EQ(Enabled(page, id), bound) << id << " sizing " << c.sizing;
            EXPECT_EQ(ReadOnly(page, kFactor2D), !zoomed) << c.sizing;
            EXPECT_EQ(Enabled(page, kFactorLabel2D), zoomed) << c.sizing;
        });
    }
}

TEST_F(ProjOptSheetTest, EmptyZoomFactorIsRefusedButEmptyCornersReadAsZero) {
    m_project.GetProjOpt().view3D.scaleFactor = 2.0f;
    // Three different values, so that the result shows which coordinate was emptied: x becomes 0
    // and y keeps its 2.
    m_project.GetProjOpt().view3D.lowerLeft = CVector3D(1, 2, 3);
    Run([&] {
        // Both read-only in full sizing; their texts are checked all the same.
        CPropertyPage* page = PageAt(kScaling3D);
        // 10078 is the x of the lower left corner and 10077 the zoom factor. With both empty a
        // single box appears and the focus goes to the factor, so the corner raises no complaint.
        page->GetDlgItem(10078)->SetWindowText("");
        page->GetDlgItem(10077)->SetWindowText("");
        EXPECT_FALSE(page->OnKillActive());
        EXPECT_EQ(m_capture.boxes.size(), 1u);
        EXPECT_EQ(FocusId(), 10077);
        // A refused page must leave the earlier factor in place.
        EXPECT_FLOAT_EQ(Working().view3D.scaleFactor, 2.0f);
        page->GetDlgItem(10077)->SetWindowText("0.5");
        EXPECT_TRUE(page->OnKillActive());
        EXPECT_FLOAT_EQ(Working().view3D.scaleFactor, 0.5f);
        EXPECT_FLOAT_EQ(Working().view3D.lowerLeft.x, 0.0f);
        EXPECT_FLOAT_EQ(Working().view3D.lowerLeft.y, 2.0f);
    });
}

TEST_F(ProjOptSheetTest, AimingPlaneFollowsItsRadiosAndPosition) {
    // Plane parallel to XZ (normal along Y) at 3.5 m.
    m_project.GetProjOpt().aimingPlane.SetAngles(0, 0, -kHalfPi, 0);
    m_project.GetProjOpt().aimingType = 1;
    Run([&] {
        CPropertyPage* page = PageAt(kAiming);
        EXPECT_TRUE(Checked(page, kPlaneXZ));
        EXPECT_EQ(Text(page, kPlaneLabel), m_dialogTexts.GetText(989));
        EXPECT_TRUE(Checked(page, kAtPoint));
        Type(page, kPlanePosition, "3.5");
        EXPECT_TRUE(page->OnKillActive());
        // The page holds one number, the distance along the normal. For a plane parallel to XZ it
        // goes to y, and the other two coordinates become 0.
        const CVector3D& p = Working().aimingPlane.GetPosition();
        EXPECT_FLOAT_EQ(p.x, 0.0f);
        EXPECT_FLOAT_EQ(p.y, 3.5f);
        EXPECT_FLOAT_EQ(p.z, 0.0f);
        EXPECT_EQ(Working().aimingType, 1);

        // Each radio turns the plane: its normal and the label follow.
        struct Turn {
            int radio, axis, label;
            double rot, tilt0;
        };
        // The axes are 0 for X, 1 for Y and 2 for Z. The plane starts parallel to XZ and that
        // radio comes last, so each click turns it.
        const Turn turns[] = {{kPlaneXY, 2, 990, 0, 0},
                              {kPlaneYZ, 0, 988, -kHalfPi, -kHalfPi},
                              {kPlaneXZ, 1, 989, 0, -kHalfPi}};
        for (const Turn& t : turns) {
            Click(page, t.radio);
            EXPECT_EQ(AimingPlaneNormalAxis(Working().aimingPlane), t.axis) << t.radio;
            EXPECT_NEAR(Working().aimingPlane.GetRot(), t.rot, 1e-9) << t.radio;
            EXPECT_NEAR(Working().aimingPlane.GetTilt0(), t.tilt0, 1e-9) << t.radio;
            EXPECT_EQ(Text(page, kPlaneLabel), m_dialogTexts.GetText(t.label));
            EXPECT_EQ(Text(page, kPlanePosition), "3.5") << "the edit keeps its number";
        }
        // The 3.5 still in the edit now belongs to the normal along X. Storing the page has to set
        // x to it and take it away from y, where the first OnKillActive had put it.
        Click(page, kPlaneYZ);
        Click(page, kByAngles);
        EXPECT_TRUE(page->OnKillActive());
        EXPECT_FLOAT_EQ(Working().aimingPlane.GetPosition().x, 3.5f);
        EXPECT_FLOAT_EQ(Working().aimingPlane.GetPosition().y, 0.0f);
        EXPECT_EQ(Working().aimingType, 0);
    });
}

TEST(AimingPlaneNormal, CountsComponentsBelowTheThresholdAsZero) {
    struct Case {
        double rot, tilt90, tilt0;
        int axis;
    };
    // One value on each side of the threshold, which therefore lies between 0.9e-5 and 1.1e-5.
    const double tiny = 0.9e-5, small = 1.1e-5;
    // A tilt this small gives the normal a sideways component of about the same size. At 0.9e-5 it
    // counts as zero and the axis is Z; at 1.1e-5 two components remain and the result is -1, no
    // axis. Quarter turns need the threshold as well, since the cosine of a rounded kPi / 2 is not
    // exactly 0.
    const Case cases[] = {{0, 0, 0, 2},
                          {0, 0, tiny, 2},
                          {0, 0, small, -1},
                          {0, 0, -kPi / 2, 1},
                          {-kPi / 2, 0, -kPi / 2, 0},
                          {0.3, 0.2, 0.1, -1}};
    for (const Case& c : cases) {
        CPlacement plane;
        plane.SetAngles(c.rot, c.tilt90, c.tilt0, 0);
        EXPECT_EQ(AimingPlaneNormalAxis(plane), c.axis) << c.rot << " " << c.tilt0;
    }
}

TEST_F(ProjOptSheetTest, SymmetryPictureShowsASquarePerLuminaire) {
    // Centres of the squares: upper right, upper left, lower left, lower right.
    struct Case {
        int16_t type;
        bool squares[4];
        const char* file;
    };
    // Type 0 has the upper right square alone, type 1 adds the one to its left, type 2 the one
    // below it, and type 3 fills all four quarters.
    const Case cases[] = {{0, {true, false, false, false}, "symmetry_none.png"},
                          {1, {true, true, false, false}, "symmetry_x.png"},
                          {2, {true, false, false, true}, "symmetry_y.png"},
                          {3, {true, true, true, true}, "symmetry_xy.png"}};
    Run([&] {
        CPropertyPage* page = PageAt(kSymmetry);
        CWnd* picture = page->GetDlgItem(kPicture);
        CRect rect;
        picture->GetClientRect(&rect);
        // W and H are half the picture, Q and R a quarter. At 200 by 100 that is 100, 50, 50 and
        // 25, so the upper right centre is (150, 25) and the lower left (50, 75); y grows
        // downwards.
        const int W = rect.Width() / 2, H = rect.Height() / 2, Q = W / 2, R = H / 2;
        const CPoint centres[4] = {{W + Q, H - R}, {W - Q, H - R}, {W - Q, H + R}, {W + Q, H + R}};
        for (const Case& c : cases) {
            Click(page, kSymmetryRadios[c.type]);
            // Lets the picture repaint; without it the pixels could still show the type before.
            ProcessEvents();
            EXPECT_EQ(Working().symmetryType, c.type);
            for (int s = 0; s < 4; ++s) {
                const COLORREF pixel =
                    orv::testing::WindowPixel(picture, centres[s].x, centres[s].y);
                // Compares in both directions, so a square too many fails as well as a missing
                // one.
                EXPECT_EQ(pixel == kSymmetrySquareColor, c.squares[s])
                    << "type " << c.type << " square " << s;
            }
            EXPECT_TRUE(orv::testing::SaveWindowImage(m_sheet.get(), PicturePath(c.file)));
        }
        EXPECT_TRUE(page->OnKillActive());
        // What the last case of the loop chose.
        EXPECT_EQ(Working().symmetryType, 3);
    });
}

TEST_F(ProjOptSheetTest, CancelWritesNothingAndPicturesOfEveryPage) {
    AddModes({"Day", "Night"});
    m_project.GetProjOpt().view2D.sizing = 2;
    // A copy and not a reference, so that it cannot change along with the project's options.
    const CProjOpt before = m_project.GetProjOpt();
    const char* files[] = {"proj_opt_general.png",   "proj_opt_2d_view.png",
                           "proj_opt_3d_view.png",   "proj_opt_symmetry.png",
                           "proj_opt_aiming.png",    "proj_opt_2d_scaling.png",
                           "proj_opt_3d_scaling.png"};
    const int result = Run([&] {
        // The pictures are taken before anything is edited and so show the project's values.
        for (int p = 0; p < 7; ++p) {
            CPropertyPage* page = PageAt(p);
            ASSERT_NE(page, nullptr);
            EXPECT_TRUE(orv::testing::SaveWindowImage(m_sheet.get(), PicturePath(files[p])));
        }
        CPropertyPage* page = PageAt(kGeneral);
        Click(page, kLumSplitUp);
        Type(page, kFactor, "0.5");
        // Leaving the general page stores its edits in the working copy, so Cancel really has
        // changes to drop. It succeeds because 0.5 is a valid factor while m_reciprocal is false.
        EXPECT_TRUE(m_sheet->SetActivePage(kSymmetry));
        Click(m_sheet->GetActivePage(), kSymmetryRadios[3]);
    });
    EXPECT_EQ(result, IDCANCEL);
    const CProjOpt& after = m_project.GetProjOpt();
    EXPECT_EQ(after.lumSplitUp, before.lumSplitUp);
    EXPECT_EQ(after.maintenanceFactor, before.maintenanceFactor);
    EXPECT_EQ(after.symmetryType, before.symmetryType);
    EXPECT_TRUE(after.view2D.IsEqual(before.view2D));
}

TEST_F(ProjOptSheetTest, DefaultsSheetWritesTheDefaultsOnOK) {
    CDefSettings defaults;
    // The options are copied out, changed and set back as a whole.
    CProjOpt options = defaults.GetProjOpt();
    options.maintenanceFactor = 0.7f;
    options.symmetryType = 0;
    defaults.SetProjOpt(options);
    m_reciprocal = true;
    struct Case {
        bool ok;
        float factor;
        int16_t symmetry;
    };
    // Cancel comes first: it must leave the defaults as they were, so the OK case starts from 0.7
    // again and both can expect the same text.
    for (const Case& c : {Case{false, 0.7f, 0}, Case{true, 0.25f, 2}}) {
        CProjOptDefSheet sheet(1185, &defaults, kArea, Services());
        const int result = RunSheet(sheet, [&] {
            EXPECT_EQ(std::string(sheet.GetWindowText()), m_dialogTexts.GetText(1185));
            CPropertyPage* page = sheet.GetActivePage();
            // The defaults belong to no project and so have no switching modes to choose from.
            for (int id : {kAllModes, kSelectedMode, kModeNames, kModeGroup})
                EXPECT_FALSE(Shown(page, id)) << id;
            // 1 / 0.7 is about 1.4286, shown with two decimals. The 4 typed next is stored as 1 /
            // 4 = 0.25.
            EXPECT_EQ(Text(page, kFactor), "1.43");
            Type(page, kFactor, "4");
            sheet.SetActivePage(kSymmetry);
            Click(sheet.GetActivePage(), kSymmetryRadios[2]);
            if (c.ok)
                PressOK(sheet);
        });
        EXPECT_EQ(result, c.ok ? IDOK : IDCANCEL);
        // With Cancel this is still 0.7, although the general page was already left with a valid 4
        // in its edit.
        EXPECT_FLOAT_EQ(defaults.GetProjOpt().maintenanceFactor, c.factor);
        EXPECT_EQ(defaults.GetProjOpt().symmetryType, c.symmetry);
    }
}

} // namespace

namespace {

// The sheet with every page opens wide enough for all its tabs: each lies
// inside the tab bar with its title in full, no scroll arrows.
TEST_F(ProjOptSheetTest, EveryTabIsShownInFullAtTheDefaultSize) {
    Run([&] {
        ProcessEvents();
        orv::testing::TabBarLayout layout;
        // Has to end the step if it fails, since the checks below read the layout it fills.
        ASSERT_TRUE(
            orv::testing::GetTabBarLayout(m_sheet->GetDlgItem(AFX_IDC_TAB_CONTROL), &layout));
        EXPECT_EQ(layout.tabs.size(), 7u);
        EXPECT_FALSE(layout.scrollArrows);
        // fullWidth is the room the tabs need with unshortened titles. The loop below alone would
        // not notice titles cut short to make the tabs fit.
        EXPECT_LE(layout.fullWidth, layout.bar.Width()) << "no title shortened";
        for (const CRect& tab : layout.tabs) {
            EXPECT_GE(tab.left, layout.bar.left);
            EXPECT_LE(tab.right, layout.bar.right);
        }
        const std::string folder = ORV_OPTIONS_TEST_OUTPUT;
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(orv::testing::SaveWindowImage(m_sheet.get(), folder + "/proj_opt_tabs.png"));
    });
}

} // namespace
