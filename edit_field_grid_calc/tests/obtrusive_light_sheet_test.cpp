// The obtrusive light sheet on working copies of a full project's lists:
// the maximum intensity page (the highest intensity against the limit, the
// conflicting luminaires, a new limit without recomputing, another
// observer recomputed, a mode without luminaires, the conflict table kept
// within a row, Add's refusals, Delete), the working copies recomputed
// after a luminaire editor replaced luminaires, the threshold increment
// page (the aim of a new calculation, the refusals, the adaptation
// luminance, a new view target), the upward light ratios, and pictures.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "calc/switching_mode.h"
#include "controls/message_format.h"
#include "controls/string_printf.h"
#include "controls/tests/message_capture.h"
#include "edit_field_grid_calc/obtrusive_light_mi_page.h"
#include "edit_field_grid_calc/obtrusive_light_sheet.h"
#include "edit_field_grid_calc/obtrusive_light_ti_page.h"
#include "edit_field_grid_calc/obtrusive_light_ulr_page.h"
#include "edit_field_grid_calc/tests/calc_fixture.h"
#include "model/arrangement.h"
#include "model/field.h"
#include "model/luminaire.h"
#include "model/observer.h"
#include "photometry/tests/lum_type_fixture.h"
#include "platform/dc.h"
#include "platform/spread_sheet.h"
#include "platform/testing/reference_picture.h"
#include "platform/testing/sheet_driver.h"
#include "platform/testing/ui_driver.h"
#include "project/area_sample.h"
#include "project/mi_calculation.h"
#include "project/obtrusive_light_copies.h"
#include "project/ti_calculation.h"

using orv::testing::PostTask;

namespace {

using MIPage = CObtrusiveLightMIPage;
using TIPage = CObtrusiveLightTIPage;

constexpr COLORREF kRed = RGB(255, 0, 0);

// Run copies the calculation lists of the project into m_copies and opens the sheet on these
// copies, so changes to the project's calculations must be made before Run, OnMI or OnTI. Inside a
// step MI() and TI() give the copies the sheet works on, while observers, modes, fields and
// luminaires are still those of the project. Expected values come from fresh clones computed on
// the same project.
class ObtrusiveLightSheet : public CalcFixture {
protected:
    void SetUp() override {
        CalcFixture::SetUp();
        SetMessageTextTable(&m_messageTexts);
        // This needs the project that the base SetUp provides, so it comes after it.
        GiveLightToTheLums();
    }

    // Luminaire i gets an isotropic type of (i + 1) * 1000 lm of its own, so
    // that every luminaire sends its own intensity.
    void GiveLightToTheLums() {
        CListLum& lums = Project().GetLums();
        for (int16_t i = 0; i < lums.GetCount(); ++i) {
            // The raw pointer goes to the project through AddLumType and is then shared with the
            // luminaire. Luminaire 0 gets 1000 lm, luminaire 1 gets 2000 lm, and so on.
            CLumType* type =
                TypeOf(IsotropicDataSet(1000.0f * static_cast<float>(i + 1))).release();
            type->SetName("Iso " + std::to_string(i + 1));
            ASSERT_EQ(Project().AddLumType(type), 1);
            lums.GetAt(i)->SetLumType(type);
        }
        // Results obtained with the former luminaire types no longer fit, so all calculations are
        // marked as not computed.
        Project().GetMICalcs().InvalidateAll();
        Project().GetTICalcs().InvalidateAll();
    }
    void TearDown() override {
        // The sheet holds pointers to the lists inside m_copies, so it goes first, then the
        // copies, and the project last.
        m_sheet.reset();
        m_copies.reset();
        CalcFixture::TearDown();
    }

    // Runs the sheet on fresh copies of the project's lists; the step runs
    // inside it, then Cancel.
    void Run(const std::function<void(CObtrusiveLightSheet&)>& step) {
        // A sheet from an earlier Run still points into the old copies and must be gone before
        // they are replaced.
        m_sheet.reset();
        m_copies = std::make_unique<CObtrusiveLightCopies>(Project());
        m_sheet = std::make_unique<CObtrusiveLightSheet>(
            CObtrusiveLightSheet::kCaptionText, &Project(), &MI(), &TI(), [this](CLum* lum, CWnd*) {
                // Stands in for the luminaire editor. Without an m_editLum it behaves as if the
                // user had cancelled, so nothing is reported as changed.
                ++m_edits;
                return m_editLum ? m_editLum(lum) : IDCANCEL;
            });
        PostTask([this, step] {
            ASSERT_TRUE(orv::testing::ActivateWindow(m_sheet.get()));
            step(*m_sheet);
            // A step may have ended the sheet itself; Cancel is sent only while the sheet is still
            // the modal window.
            if (orv::testing::ModalWindow() == m_sheet.get())
                m_sheet->EndWithCancel();
        });
        m_sheet->DoModal();
    }
    // The step on the page, made active.
    template <class Page>
    void OnPage(Page& (CObtrusiveLightSheet::*get)(), const std::function<void(Page&)>& step) {
        // The member function pointer selects the page, which is made active before the step works
        // on its controls.
        Run([get, step](CObtrusiveLightSheet& sheet) {
            Page& page = (sheet.*get)();
            ASSERT_TRUE(sheet.SetActivePage(&page));
            step(page);
        });
    }
    void OnMI(const std::function<void(MIPage&)>& step) {
        OnPage(&CObtrusiveLightSheet::GetMIPage, step);
    }
    void OnTI(const std::function<void(TIPage&)>& step) {
        OnPage(&CObtrusiveLightSheet::GetTIPage, step);
    }

    // The working copies, not the project's own lists; valid only after Run or the test has
    // created m_copies.
    CListMICalculation& MI() { return m_copies->GetMICalcs(); }
    CListTICalculation& TI() { return m_copies->GetTICalcs(); }
    CObserver* Observer(const std::string& name) {
        CListObs& observers = Project().GetObservers();
        for (int16_t i = 0; i < observers.GetCount(); ++i)
            if (observers.GetAt(i)->GetName() == name)
                return observers.GetAt(i);
        // Null when no observer has the name.
        return nullptr;
    }
    CSwiMod* AddEmptyMode() {
        auto* mode = new CSwiMod(Project().GetRoom(), "Empty", 0.0f, 0);
        // The project's list takes the new mode; no luminaire is assigned to it.
        Project().GetSwiMods().Add(mode);
        return mode;
    }
    CField* AddField(const std::string& name, FieldType type) {
        auto* field = new CField;
        field->SetName(name);
        field->SetType(type);
        Project().GetFields().Add(field);
        return field;
    }
    // A fresh result of the calculation's settings on the project.
    std::vector<float> FreshIntensities(const CMICalculation& calc) {
        // The clone is invalidated before it is computed, so a result carried over from the
        // original cannot be returned. The original itself stays untouched, whether or not the
        // sheet has brought it up to date.
        std::unique_ptr<CMICalculation> fresh(calc.Clone());
        fresh->Invalidate();
        fresh->Compute(Project());
        return Floats(fresh->GetIntensities());
    }
    float FreshTI(const CTICalculation& calc) {
        std::unique_ptr<CTICalculation> fresh(calc.Clone());
        fresh->Invalidate();
        fresh->Compute(Project());
        return fresh->GetResult();
    }
    static std::vector<float> Floats(const CListFloat& list) {
        std::vector<float> values;
        for (int16_t i = 0; i < list.GetCount(); ++i)
            values.push_back(list.GetAt(i));
        return values;
    }
    // Sets the cell as the user would and reports the change to the page.
    static void ChangeLimit(MIPage& page, int row, float limit) {
        // Writing the cell from code does not tell the page, so the change notification is sent by
        // hand afterwards.
        page.Calcs().SetCellFloat(3, row, limit);
        page.Notify(MIPage::kCalcTableId, kSheetNotifyChange, 3, row);
    }
    template <class Page, class T>
    static void ChooseItem(Page& page, COrvSpreadSheet& table, int tableId, int col, int row,
                           T* object) {
        // The combo box entries carry the object's address as their data, so the entry is found by
        // pointer and not by its text.
        table.SetCellComboByData(col, row, reinterpret_cast<SheetItemValue>(object));
        page.Notify(tableId, kSheetNotifyChange, col, row);
    }
    static COLORREF TypeColor(MIPage& page, int row) {
        // GetLong reads from the active cell, so the button cell is activated first. As a side
        // effect the active cell of the table moves to column 5 of the row.
        page.Calcs().SetActiveCell(5, row);
        return static_cast<COLORREF>(page.Calcs().GetLong(sheet::kButtonColor));
    }
    // The button cell of the row is locked with grey text.
    static bool LockedGrey(MIPage& page, int row) {
        page.Calcs().SetActiveCell(5, row);
        return page.Calcs().GetBool(sheet::kLock) &&
               static_cast<COLORREF>(page.Calcs().GetLong(sheet::kForeColor)) ==
                   GetSysColor(COLOR_GRAYTEXT);
    }
    std::string ConflictTitle(int row) { return FormatMessageText(Dlg(2716), {row}); }

    MessageCapture m_capture;
    std::unique_ptr<CObtrusiveLightCopies> m_copies;
    std::unique_ptr<CObtrusiveLightSheet> m_sheet;
    std::function<int(CLum*)> m_editLum;
    int m_edits = 0;
};

TEST_F(ObtrusiveLightSheet, AHighestIntensityAboveTheLimitIsRedAndItsConflictsListed) {
    CMICalculation& project = *Project().GetMICalcs().GetAt(0);
    const std::vector<float> fresh = FreshIntensities(project);
    ASSERT_GE(fresh.size(), 2u);
    ASSERT_GT(fresh[0], fresh[1]) << "the fixture needs one entry above the others";
    const float highest = fresh[0];
    // Whole candela: the limit cell has no decimals.
    const float below = std::floor(highest) - 1.0f;
    const float above = std::ceil(highest) + 1.0f;
    // Set on the project before OnMI, because the copies are made when the sheet is opened.
    project.SetLimit(below);
    CObserver* window = Observer("Window");
    CObserver* driver = Observer("Driver");
    OnMI([&](MIPage& page) {
        EXPECT_EQ(page.GetDlgItem(MIPage::kConflictGroupId)->GetWindowText(), ConflictTitle(1));
        EXPECT_EQ(page.Calcs().GetCellText(1, 1), "Window");
        EXPECT_EQ(page.Calcs().GetCellText(4, 1), FormatMessageText("%.0f", {highest}));
        EXPECT_EQ(TypeColor(page, 1), kRed);
        // Only the entries above the limit (and the undetermined ones).
        std::size_t expected = 0;
        // A negative intensity marks an undetermined entry; it is listed as a conflict whatever
        // the limit is.
        for (float value : fresh)
            expected += value > below || value < 0.0f ? 1 : 0;
        ASSERT_EQ(page.Conflicts().GetRowCount(), static_cast<int>(expected));
        // The conflict table begins with the highest intensity, the same number that the
        // calculation's row shows as its result.
        EXPECT_EQ(page.Conflicts().GetCellText(1, 1), FormatMessageText("%.0f", {highest}));
        EXPECT_NE(page.Conflicts().GetCellText(2, 1), "");

        // A recompute would now see the observer elsewhere.
        const std::vector<float> before = Floats(MI().GetAt(0)->GetIntensities());
        // The calculation refers to the project's observer itself, so raising it by 40 would alter
        // a new result. Unchanged intensities after the new limit therefore prove that nothing was
        // computed again.
        window->SetPosition(window->GetPosition() + CVector3D(0, 0, 40));
        ChangeLimit(page, 1, above);
        EXPECT_EQ(Floats(MI().GetAt(0)->GetIntensities()), before) << "recomputed";
        EXPECT_NE(TypeColor(page, 1), kRed);
        int undetermined = 0;
        for (float value : before)
            undetermined += value < 0.0f ? 1 : 0;
        // The limit now lies above the highest value, so of the conflicts just the undetermined
        // entries can remain.
        EXPECT_EQ(page.Conflicts().GetRowCount(), undetermined);
        EXPECT_FLOAT_EQ(MI().GetAt(0)->GetLimit(), above);

        // Another observer: computed anew.
        ChooseItem(page, page.Calcs(), MIPage::kCalcTableId, 1, 1, driver);
        EXPECT_EQ(MI().GetAt(0)->GetObserver(), driver);
        // The moved "Window" no longer matters here: the result has to match a fresh computation
        // for "Driver".
        EXPECT_EQ(Floats(MI().GetAt(0)->GetIntensities()), FreshIntensities(*MI().GetAt(0)));
    });
}

TEST_F(ObtrusiveLightSheet, AModeWithoutLuminairesLeavesTheResultCellsEmptyAndGrey) {
    CSwiMod* empty = AddEmptyMode();
    // Added behind the existing calculation, so it appears as row 2.
    Project().GetMICalcs().Add(new CMICalculation(Observer("Window"), empty, 100.0f));
    OnMI([](MIPage& page) {
        ASSERT_EQ(page.Calcs().GetRowCount(), 2);
        EXPECT_EQ(page.Calcs().GetCellText(2, 2), "Empty");
        EXPECT_EQ(page.Calcs().GetCellText(4, 2), "");
        EXPECT_EQ(page.Calcs().GetCellText(5, 2), "");
        EXPECT_TRUE(LockedGrey(page, 2));
        // The first row has luminaires and serves as the counterpart: its button cell must not be
        // locked and grey as well.
        EXPECT_FALSE(LockedGrey(page, 1));
    });
}

TEST_F(ObtrusiveLightSheet, TheConflictTableFollowsTheActiveRowOnly) {
    // With a limit of 0 each positive intensity is a conflict, so there are rows in the conflict
    // table to watch.
    Project().GetMICalcs().GetAt(0)->SetLimit(0.0f);
    Project().GetMICalcs().Add(
        new CMICalculation(Observer("Driver"), Project().GetSwiMods().GetAt(0), 0.0f));
    OnMI([this](MIPage& page) {
        ASSERT_GT(page.Conflicts().GetRowCount(), 0);
        // A marker that a rebuild of the table would overwrite: it survives a click within row 1
        // and must be gone after the change to row 2.
        page.Conflicts().SetCellText(2, 1, "kept");
        ASSERT_TRUE(orv::testing::ClickCell(&page.Calcs(), 3, 1));
        EXPECT_EQ(page.Conflicts().GetCellText(2, 1), "kept") << "rebuilt within the row";
        ASSERT_TRUE(orv::testing::ClickCell(&page.Calcs(), 3, 2));
        EXPECT_EQ(page.GetDlgItem(MIPage::kConflictGroupId)->GetWindowText(), ConflictTitle(2));
        EXPECT_NE(page.Conflicts().GetCellText(2, 1), "kept");
    });
}

TEST_F(ObtrusiveLightSheet, AddAsksOrRefusesAndDeleteRemovesTheSelectedRows) {
    OnMI([this](MIPage& page) {
        page.OnAdd();
        page.OnAdd();
        // One calculation from the project and two added ones.
        ASSERT_EQ(MI().GetCount(), 3);
        EXPECT_EQ(MI().GetAt(2)->GetObserver(), Project().GetObservers().GetAt(0));
        EXPECT_EQ(MI().GetAt(2)->GetSwiMod(), Project().GetSwiMods().GetAt(0));
        // A new calculation starts with the first observer, the first switching mode and a limit
        // of 0, and is computed at once.
        EXPECT_EQ(MI().GetAt(2)->GetLimit(), 0.0f);
        EXPECT_TRUE(MI().GetAt(2)->IsComputed());
        EXPECT_EQ(page.Calcs().GetRowCount(), 3);
        CMICalculation* first = MI().GetAt(0);
        ASSERT_TRUE(orv::testing::ClickCell(&page.Calcs(), 0, 2));
        // Clicks in column 0 select whole rows, and the last argument adds row 3 to the selected
        // row 2. Both go in one deletion, so the first calculation is left, which is checked by
        // its pointer.
        ASSERT_TRUE(orv::testing::ClickCell(&page.Calcs(), 0, 3, true));
        EXPECT_TRUE(page.GetDlgItem(MIPage::kDeleteId)->IsWindowEnabled());
        page.OnDelete();
        ASSERT_EQ(MI().GetCount(), 1);
        EXPECT_EQ(MI().GetAt(0), first);
        EXPECT_EQ(page.Calcs().GetRowCount(), 1);
        // Nothing is selected after the deletion, so the button is disabled again.
        EXPECT_FALSE(page.GetDlgItem(MIPage::kDeleteId)->IsWindowEnabled());
        EXPECT_TRUE(m_capture.boxes.empty());
    });
    // Without luminaires the question; No adds nothing, Yes adds.
    while (Project().GetLums().GetCount() > 0)
        delete Project().RemoveLum(Project().GetLums().GetAt(0));
    OnMI([this](MIPage& page) {
        // The answers are used in this order, No for the first question and Yes for the second.
        // The count starts at 1 again, since the additions of the previous sheet went to copies
        // that are gone.
        m_capture.presses = {IDNO, IDYES};
        page.OnAdd();
        EXPECT_EQ(MI().GetCount(), 1);
        page.OnAdd();
        EXPECT_EQ(MI().GetCount(), 2);
        EXPECT_EQ(m_capture.TakeTexts(), (std::vector<std::string>{Err(317), Err(317)}));
    });
    // Without observers the warning; the project's MI calculations went
    // with them.
    while (Project().GetObservers().GetCount() > 0)
        Project().DeleteObserver(0);
    OnMI([this](MIPage& page) {
        // Compared with the count at the start, because deleting the observers has changed how
        // many calculations the project has.
        const int count = MI().GetCount();
        page.OnAdd();
        EXPECT_EQ(MI().GetCount(), count);
        EXPECT_EQ(m_capture.TakeTexts(), std::vector<std::string>{Err(316)});
        // With no row to refer to, the group has a title of its own without a number.
        EXPECT_EQ(page.GetDlgItem(MIPage::kConflictGroupId)->GetWindowText(), Dlg(2705));
    });
}

TEST_F(ObtrusiveLightSheet, AfterALuminaireEditorReplacedLuminairesEveryCopyIsComputedAnew) {
    Project().GetMICalcs().Add(
        new CMICalculation(Observer("Driver"), Project().GetSwiMods().GetAt(0), 0.0f));
    // GiveLightToTheLums left the calculations invalid; they are computed here, before OnMI makes
    // the copies.
    for (int16_t i = 0; i < Project().GetMICalcs().GetCount(); ++i)
        Project().GetMICalcs().GetAt(i)->Compute(Project());
    Project().GetTICalcs().GetAt(0)->Compute(Project());
    // The editor regenerates the arrangement of the luminaire (or replaces
    // the single one): every member is deleted and a moved one put in its
    // place, in the first switching mode.
    m_editLum = [this](CLum* lum) {
        // Null for a luminaire that stands alone; then the loop below picks just the luminaire
        // itself.
        CArr* arr = lum->GetArrangement();
        // The members are collected first, because removing them during the search would shift the
        // indices of the list being walked.
        std::vector<CLum*> old;
        for (int16_t i = 0; i < Project().GetLums().GetCount(); ++i) {
            CLum* each = Project().GetLums().GetAt(i);
            if (each == lum || (arr && each->GetArrangement() == arr))
                old.push_back(each);
        }
        for (CLum* each : old) {
            // The new luminaire takes position and type from the old one and must therefore be
            // built before that one is deleted.
            auto* moved =
                new CLum(each->GetPosition(0) + CVector3D(1.5, -2.0, 0.5), each->GetLumType());
            moved->SetArrangement(arr);
            delete Project().RemoveLum(each);
            EXPECT_EQ(Project().AddLum(moved, 0, 1.0f), 0);
        }
        // IDOK tells the sheet that the luminaires have changed.
        return IDOK;
    };
    OnMI([this](MIPage& page) {
        ASSERT_GE(page.Calcs().GetRowCount(), 2);
        ASSERT_FALSE(LockedGrey(page, 1));
        // The button in column 5 of row 1 opens the luminaire editor, here the function above.
        page.Notify(MIPage::kCalcTableId, kSheetNotifyButton, 5, 1);
        EXPECT_EQ(m_edits, 1);
        EXPECT_EQ(page.Calcs().GetActiveRow(), 1);
        EXPECT_EQ(page.Calcs().GetActiveCol(), 5);
        for (int16_t i = 0; i < MI().GetCount(); ++i) {
            const CMICalculation& calc = *MI().GetAt(i);
            EXPECT_TRUE(calc.IsComputed());
            // Both calculations are checked, not just the one whose button was pressed, since the
            // replaced luminaires may belong to the other as well.
            EXPECT_EQ(Floats(calc.GetIntensities()), FreshIntensities(calc)) << i;
            // The replaced luminaires have been deleted, so a pointer that the project's list does
            // not contain would lead to freed memory.
            for (int16_t k = 0; k < calc.GetLums().GetCount(); ++k)
                EXPECT_TRUE(Project().GetLums().Contains(calc.GetLums().GetAt(k)))
                    << "calculation " << i << " holds a luminaire the project lost";
        }
        EXPECT_TRUE(TI().GetAt(0)->IsComputed());
        EXPECT_FLOAT_EQ(TI().GetAt(0)->GetResult(), FreshTI(*TI().GetAt(0)));
    });
}

TEST_F(ObtrusiveLightSheet, NewThresholdIncrementsLookAlongTheLastSingleCarriageway) {
    // Added after "Road" and so later in the list. That a new calculation still aims at "Road"
    // shows that a dual carriageway is passed over as the default target.
    CField* dual = AddField("Motorway", FieldType::DualCarriageway);
    CField* road = Project().GetFields().FindByName("Road");
    ASSERT_NE(road, nullptr);
    OnTI([&](TIPage& page) {
        EXPECT_EQ(page.Table().GetCellText(3, 1), "Road");
        EXPECT_EQ(page.Table().GetCellText(4, 1), "1.00");
        page.OnAdd();
        ASSERT_EQ(TI().GetCount(), 2);
        const CTICalculation& added = *TI().GetAt(1);
        EXPECT_EQ(added.GetViewTarget(), road);
        EXPECT_EQ(added.GetObserver(), Project().GetObservers().GetAt(0));
        EXPECT_EQ(added.GetAdaptationLuminance(), 1.0f);
        EXPECT_TRUE(added.IsComputed());

        // Another view target: computed at once.
        ChooseItem(page, page.Table(), TIPage::kTableId, 3, 2, dual);
        EXPECT_EQ(TI().GetAt(1)->GetViewTarget(), dual);
        EXPECT_TRUE(TI().GetAt(1)->IsComputed());
        EXPECT_FLOAT_EQ(TI().GetAt(1)->GetResult(), FreshTI(*TI().GetAt(1)));

        // 0 is not a luminance: the previous one stays.
        page.Table().SetCellFloat(4, 1, 0.0f);
        page.Notify(TIPage::kTableId, kSheetNotifyChange, 4, 1);
        EXPECT_EQ(TI().GetAt(0)->GetAdaptationLuminance(), 1.0f);

        // A released key in the luminance column takes the value at once.
        page.Table().SetActiveCell(4, 1);
        page.Table().SetCellFloat(4, 1, 2.5f);
        // No change notification is sent this time: releasing the key alone has to carry the 2.5
        // from the cell into the calculation.
        page.Notify(TIPage::kTableId, kSheetNotifyKeyUp, '5', 0);
        EXPECT_EQ(TI().GetAt(0)->GetAdaptationLuminance(), 2.5f);
        const float ti = FreshTI(*TI().GetAt(0));
        EXPECT_FLOAT_EQ(TI().GetAt(0)->GetResult(), ti);
        // A negative result means undetermined and leaves the cell empty; otherwise one decimal is
        // shown.
        EXPECT_EQ(page.Table().GetCellText(5, 1),
                  ti >= 0.0f ? FormatMessageText("%.1f", {ti}) : "");
    });
}

TEST_F(ObtrusiveLightSheet, AnUndeterminedThresholdIncrementShowsAnEmptyCell) {
    // Without a view target there is no direction to look in, so the result stays
    // kNoThresholdIncrement.
    Project().GetTICalcs().Add(
        new CTICalculation(Observer("Driver"), Project().GetSwiMods().GetAt(0), nullptr, 1.0f));
    OnTI([this](TIPage& page) {
        ASSERT_EQ(page.Table().GetRowCount(), 2);
        EXPECT_EQ(TI().GetAt(1)->GetResult(), kNoThresholdIncrement);
        EXPECT_EQ(page.Table().GetCellText(5, 2), "");
    });
}

TEST_F(ObtrusiveLightSheet, AddOfAThresholdIncrementNeedsObserversThenACarriageway) {
    // The refusals come in a fixed order. Without observers message 318 appears whether or not
    // there is a carriageway; with observers but no carriageway it is 320. With both present but
    // no luminaires, question 319 is asked, and Yes adds one calculation.
    struct Case {
        bool observers;
        bool carriageway;
        bool lums;
        std::vector<int> messages;
        int added;
    };
    const Case cases[] = {
        {false, false, true, {318}, 0},
        {false, true, true, {318}, 0},
        {true, false, true, {320}, 0},
        {true, true, false, {319}, 1}, // Yes pressed
    };
    for (const Case& c : cases) {
        m_project = BuildFullProject();
        // Each case starts from a newly built project, whose luminaires need their light types
        // again.
        GiveLightToTheLums();
        // The flag is part of the loop condition, so the loop does nothing in the cases that keep
        // their luminaires.
        while (!c.lums && Project().GetLums().GetCount() > 0)
            delete Project().RemoveLum(Project().GetLums().GetAt(0));
        while (!c.observers && Project().GetObservers().GetCount() > 0)
            Project().DeleteObserver(0);
        if (!c.carriageway)
            Project().DeleteField(
                Project().GetFields().Find(Project().GetFields().FindByName("Road")));
        OnTI([&](TIPage& page) {
            const int count = TI().GetCount();
            m_capture.presses = {IDYES};
            page.OnAdd();
            // Measured against the count at opening, as deleting observers or the field beforehand
            // may already have changed it.
            EXPECT_EQ(TI().GetCount(), count + c.added);
            std::vector<std::string> texts;
            for (int number : c.messages)
                texts.push_back(Err(number));
            EXPECT_EQ(m_capture.TakeTexts(), texts);
        });
        // The sheet and the copies are dropped before the next case replaces the project they were
        // made from.
        m_sheet.reset();
        m_copies.reset();
    }
}

// The shipped pitch sample's threshold increment looks along its access
// road, a carriageway: the page shows it as its view target, with the
// sample's result; its picture is written to be looked at.
TEST_F(ObtrusiveLightSheet, ThePitchSamplesThresholdIncrementShowsItsViewTarget) {
    m_project = BuildPitchSample();
    ASSERT_NE(m_project, nullptr);
    ASSERT_EQ(Project().GetTICalcs().GetCount(), 1);
    const float ti = Project().GetTICalcs().GetAt(0)->GetResult();
    // A negative value would be undetermined and give an empty cell, and the comparison of the
    // texts below would then say nothing.
    ASSERT_GE(ti, 0.0f);
    Run([ti](CObtrusiveLightSheet& sheet) {
        TIPage& page = sheet.GetTIPage();
        ASSERT_TRUE(sheet.SetActivePage(&page));
        ASSERT_EQ(page.Table().GetRowCount(), 1);
        EXPECT_EQ(page.Table().GetCellText(1, 1), "Driver");
        EXPECT_EQ(page.Table().GetCellText(3, 1), "Access road");
        EXPECT_EQ(page.Table().GetCellText(5, 1), StringPrintf("%.1f", static_cast<double>(ti)));
        EXPECT_TRUE(orv::testing::SaveWindowImage(
            &sheet, PictureFolder() + "/obtrusive_light_ti_pitch_sample.png"));
    });
}

TEST_F(ObtrusiveLightSheet, UpwardLightRatioOfAModeWithoutLuminairesIsZero) {
    AddEmptyMode();
    Run([](CObtrusiveLightSheet& sheet) {
        CObtrusiveLightULRPage& page = sheet.GetULRPage();
        ASSERT_TRUE(sheet.SetActivePage(&page));
        // The project's two switching modes and the added empty one.
        ASSERT_EQ(page.Table().GetRowCount(), 3);
        EXPECT_EQ(page.Table().GetCellText(1, 3), "Empty");
        // Unlike the intensity page, which leaves its result cell empty for such a mode, the ratio
        // is shown as zero.
        EXPECT_EQ(page.Table().GetCellText(2, 3), "0.00");
        EXPECT_EQ(page.Table().GetCellLock(2, 1), kSheetLocked);
    });
}

TEST_F(ObtrusiveLightSheet, OkAndCancelEndTheSheetAtOnce) {
    int result = 0;
    // Both sheets of the loop work on the same copies, which exist before the first sheet is
    // built.
    m_copies = std::make_unique<CObtrusiveLightCopies>(Project());
    for (const bool ok : {true, false}) {
        // The editor function is left empty because no luminaire is edited here. The sheet is
        // local, so each round starts with a new one.
        CObtrusiveLightSheet sheet(CObtrusiveLightSheet::kCaptionText, &Project(), &MI(), &TI(),
                                   {});
        PostTask([&] {
            EXPECT_EQ(sheet.GetWindowText(), Dlg(2695));
            EXPECT_EQ(sheet.GetActivePage(), &sheet.GetMIPage());
            // Sent as the button's command, so the sheet's own handling decides on the result that
            // DoModal returns.
            sheet.SendMessage(WM_COMMAND, MAKEWPARAM(ok ? IDOK : IDCANCEL, BN_CLICKED), 0);
        });
        result = static_cast<int>(sheet.DoModal());
        EXPECT_EQ(result, ok ? IDOK : IDCANCEL);
    }
}

TEST_F(ObtrusiveLightSheet, AConflictTitleWithForeignPlaceholdersIsShownAsItStands) {
    // A translated text whose conversions do not fit the row number.
    const std::filesystem::path folder = ::testing::TempDir();
    {
        std::ofstream file(folder / "OVI_BAD.DLG");
        // One entry in the form of a text file: the number, then the text in quotes. The row
        // number is an integer and does not fit the leading %s, so the text must appear
        // unformatted, with its placeholders visible.
        file << "2716 \"%s in %n row %d of %s\"\n";
    }
    CStringTable texts;
    ASSERT_TRUE(texts.Load(folder, "OVI_BAD.DLG"));
    // The table is global and keeps a pointer to the local texts, so it must be set back before
    // this test ends.
    SetControlTextTable(&texts);
    OnMI([](MIPage& page) {
        EXPECT_EQ(page.GetDlgItem(MIPage::kConflictGroupId)->GetWindowText(),
                  "%s in %n row %d of %s")
            << "the first conversion takes the row number and does not fit it";
    });
    // The sheet goes first while its texts still exist, then the fixture's table takes over again.
    m_sheet.reset();
    SetControlTextTable(&m_dialogTexts);
}

TEST_F(ObtrusiveLightSheet, PicturesOfThePages) {
    // A limit of 0 fills the conflict table, and the empty mode adds a row without luminaires, so
    // that the pictures show both.
    Project().GetMICalcs().GetAt(0)->SetLimit(0.0f);
    AddEmptyMode();
    Run([](CObtrusiveLightSheet& sheet) {
        // One file name for each page in the order of the sheet; a further page would need a
        // further name here, since the loop runs to the page count.
        const char* names[] = {"mi_15001", "ti_15002", "ulr_15003"};
        for (int i = 0; i < sheet.GetPageCount(); ++i) {
            ASSERT_TRUE(sheet.SetActivePage(i));
            EXPECT_TRUE(orv::testing::SaveWindowImage(
                &sheet, PictureFolder() + "/obtrusive_light_" + names[i] + ".png"));
            EXPECT_MATCHES_REFERENCE(PictureFolder() + "/obtrusive_light_" + names[i] + ".png");
        }
    });
}

} // namespace
