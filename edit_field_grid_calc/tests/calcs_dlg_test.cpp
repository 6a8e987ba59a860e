// The calculation list: default names of added calculations, duplicates
// numbered past the names in use, road-design calculations that can only
// be duplicated, results and views after a change, Delete asking first and
// what is selected after it, Cancel leaving the project alone, and a
// picture of the list.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "calc/calc_def.h"
#include "calc/calculation.h"
#include "controls/control_ops.h"
#include "controls/tests/message_capture.h"
#include "edit_field_grid_calc/calc_dlg.h"
#include "edit_field_grid_calc/calcs_dlg.h"
#include "edit_field_grid_calc/tests/calc_fixture.h"
#include "edit_field_grid_calc/tests/modal_steps.h"
#include "model/calc_pres_opt.h"
#include "platform/testing/reference_picture.h"
#include "platform/testing/ui_driver.h"
#include "project/def_settings.h"

using orv::testing::PostTask;

namespace {

// Runs the list dialog modally on the fixture's project, with services that answer from members
// and record what the dialog asks of them. A test sets m_edition first, passes its actions to Run
// as a step, and reads the records and the project once Run returns. The dialog stays in m_dialog
// after Run, so IsModified can still be asked.
class CalcList : public CalcFixture {
protected:
    void SetUp() override {
        CalcFixture::SetUp();
        // New calculations show minima: unlike the built-in options.
        CCalcPresQualityFig figures = m_defaults.calcPresOpt.GetQualityFig();
        // An added calculation that shows 1 here must have taken its presentation from m_defaults,
        // which is what the first test looks for.
        figures.minimum = 1;
        m_defaults.calcPresOpt.SetQualityFig(figures);
    }
    void TearDown() override {
        // The dialog was given pointers to the project and to m_defaults, so it goes before the
        // base fixture tears down.
        m_dialog.reset();
        CalcFixture::TearDown();
    }

    // Runs the list; the step runs inside it, then Close.
    int Run(const std::function<void(CCalcsDlg&)>& step) {
        CalcEditServices services;
        services.edition = EditionOffer(m_edition);
        // Accepts each edit, returning 1 with code 0. The name is copied out because the edited
        // definition is only a reference for the length of the call.
        services.check = [this](const CCalcDef* stored, const CCalcDef& edited, int& code) {
            m_checked.push_back({stored, edited.GetName()});
            code = 0;
            return 1;
        };
        // m_yes is read when the question comes, so a step can change the answer between two
        // deletions.
        services.askDelete = [this] {
            ++m_questions;
            return m_yes;
        };
        // After a deletion such a pointer may lead nowhere. The tests count these entries or
        // compare their addresses and do not follow them.
        services.closeViews = [this](CCalc* calc) { m_closed.push_back(calc); };
        m_dialog = std::make_unique<CCalcsDlg>(&Project(), &m_defaults, services, nullptr);
        // Posted before DoModal, which blocks until EndDialog: the task then runs inside the modal
        // loop, on a window that exists.
        PostTask([this, step] {
            ASSERT_TRUE(orv::testing::ActivateWindow(m_dialog.get()));
            step(*m_dialog);
            m_dialog->EndDialog(IDOK);
        });
        return static_cast<int>(m_dialog->DoModal());
    }

    // The calculation dialog that the next action opens: the step runs in
    // it, then OK (when ok) or Cancel.
    void InCalcDlg(const std::function<void(CCalcDlg&)>& step, bool ok = true) {
        // Has to be called before the action that opens the dialog, since that action returns only
        // after the dialog has closed. One call serves one dialog.
        InNextModal<CCalcDlg>(
            m_calcDialogs,
            [this, step](CCalcDlg& dialog) {
                m_captions.push_back(dialog.GetWindowText());
                step(dialog);
            },
            ok);
    }
    // Counts a calculation dialog that the action opens, without one
    // expected.
    void ProbeNoCalcDlg(const std::function<void()>& action) {
        // Shares the counter with InCalcDlg, so a single check of m_calcDialogs after Run also
        // catches a dialog that should not have opened.
        ProbeNoModal<CCalcDlg>(m_calcDialogs, action);
    }

    // Reads the texts from the list control, while ProjectNames reads the project, so the two can
    // differ until FillList has run.
    std::vector<std::string> Entries() const {
        std::vector<std::string> texts;
        for (int i = 0; i < m_dialog->List().GetCount(); ++i)
            texts.push_back(m_dialog->List().GetItemText(i));
        return texts;
    }
    std::vector<std::string> ProjectNames() {
        std::vector<std::string> names;
        for (int16_t i = 0; i < Project().GetCalcs().GetCount(); ++i)
            names.push_back(Project().GetCalcs().GetAt(i)->GetName());
        return names;
    }
    bool Enabled(int id) const { return m_dialog->GetDlgItem(id)->IsWindowEnabled(); }
    // Gives an empty text when nothing is selected, where GetCurSel is negative.
    std::string Selected() const {
        const int entry = m_dialog->List().GetCurSel();
        return entry >= 0 ? m_dialog->List().GetItemText(entry) : "";
    }
    // The handler is called directly, so the buttons follow the new selection whether or not the
    // list reports a selection made by code.
    void Select(const std::string& name) {
        m_dialog->List().SelectItemByText(name, TRUE, TRUE);
        m_dialog->OnListSelChange();
    }
    // Edits a copy of the definition and sets it back, bypassing the dialog and its name checks. A
    // list already open does not learn of it.
    void Rename(CCalc& calc, const std::string& name) {
        CCalcDef def(calc.GetDefinition());
        def.SetName(name);
        calc.SetDefinition(def);
    }

    // One call of the check service. stored is null for an added calculation, otherwise the
    // address of the definition being changed.
    struct Checked {
        const CCalcDef* stored;
        std::string name;
    };
    CDefSettings m_defaults;
    // Read when Run builds the services; setting it later has no effect on that run.
    Edition m_edition = Edition::Area;
    std::unique_ptr<CCalcsDlg> m_dialog;
    std::vector<Checked> m_checked;
    std::vector<CCalc*> m_closed;
    std::vector<std::string> m_captions;
    int m_questions = 0;
    int m_calcDialogs = 0;
    bool m_yes = true;
};

// The first addition takes the bare default text because no calculation has it yet. The next two
// find it in use and get 1 and 2 appended.
TEST_F(CalcList, AddedCalculationsAreNamedFromTheDefaultText) {
    const std::string base = Dlg(2025);
    ASSERT_FALSE(base.empty());
    Run([&](CCalcsDlg& list) {
        EXPECT_EQ(Entries(), (std::vector<std::string>{"Floor E", "Road L", "Glare"}));
        EXPECT_EQ(Selected(), "Floor E");
        EXPECT_EQ(list.GetDefaultButton(), CCalcsDlg::kChangeId);
        for (int i = 0; i < 3; ++i) {
            InCalcDlg([](CCalcDlg&) {});
            list.OnAdd();
        }
        EXPECT_EQ(Selected(), base + "2") << "the new entry is selected";
    });
    EXPECT_EQ(ProjectNames(), (std::vector<std::string>{"Floor E", "Road L", "Glare", base,
                                                        base + "1", base + "2"}));
    EXPECT_TRUE(m_dialog->IsModified());
    // One check for each addition, none of them with a stored definition to compare against.
    ASSERT_EQ(m_checked.size(), 3u);
    EXPECT_EQ(m_checked[0].stored, nullptr);
    EXPECT_EQ(m_captions[0], Dlg(837));
    const CCalc& added = *Project().GetCalcs().GetAt(3);
    EXPECT_EQ(added.GetPresOpt().GetQualityFig().minimum, 1) << "the defaults' presentation";
    // Without any input in the dialog, the new definition refers to the first grid and the first
    // SwiMod of the project.
    EXPECT_EQ(added.GetDefinition().GetGrid(), Project().GetGrids().GetAt(0));
    EXPECT_EQ(added.GetDefinition().GetSwiMod(), Project().GetSwiMods().GetAt(0));
    EXPECT_FALSE(added.GetResultsValid());
}

// The number at the end of the selected name is counted up until the name is free: from "Hall 1",
// 2 is taken by the third calculation, so the copy becomes "Hall 3".
TEST_F(CalcList, DuplicatesContinueTheNumberPastNamesInUse) {
    Rename(*Project().GetCalcs().GetAt(0), "Hall 1");
    Rename(*Project().GetCalcs().GetAt(2), "Hall 2");
    MessageCapture messages;
    Run([&](CCalcsDlg& list) {
        Select("Hall 1");
        // The free name is already in the edit when the dialog opens, not assigned on OK.
        InCalcDlg([&](CCalcDlg& dialog) {
            EXPECT_EQ(dialog.GetDlgItem(CCalcDlg::kNameId)->GetWindowText(), "Hall 3");
        });
        list.OnDuplicate();
        EXPECT_EQ(Selected(), "Hall 3");

        // Nine zeros leave no number to count on.
        Rename(*Project().GetCalcs().GetAt(1), "Run 000000000");
        // The rename went straight to the project, so the list must be refilled before the entry
        // can be found by its new text.
        list.FillList();
        Select("Run 000000000");
        // The refusal comes as a message box before any calculation dialog opens, and the project
        // gets no fourth name from it beyond "Hall 3".
        ProbeNoCalcDlg([&] { list.OnDuplicate(); });
    });
    EXPECT_EQ(ProjectNames(),
              (std::vector<std::string>{"Hall 1", "Run 000000000", "Hall 2", "Hall 3"}));
    EXPECT_EQ(m_calcDialogs, 1);
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, Err(129));
    const CCalc& copy = *Project().GetCalcs().GetAt(3);
    EXPECT_EQ(copy.GetDefinition().GetKind(),
              Project().GetCalcs().GetAt(0)->GetDefinition().GetKind());
}

TEST_F(CalcList, RoadDesignCalculationsCanOnlyBeDuplicated) {
    CCalc* road = Project().GetCalcs().FindByName("Road L");
    road->SetRoadGenerated(1);
    Run([&](CCalcsDlg& list) {
        ASSERT_EQ(list.List().GetItemRecord(1)->grey, 1);
        EXPECT_EQ(list.List().GetItemRecord(0)->grey, 0);
        Select("Road L");
        EXPECT_FALSE(Enabled(CCalcsDlg::kChangeId));
        EXPECT_FALSE(Enabled(CCalcsDlg::kDeleteId));
        EXPECT_TRUE(Enabled(CCalcsDlg::kDuplicateId));
        // The handlers are called past the disabled buttons, so each has to refuse a grey entry by
        // itself; a double click never goes through a button at all.
        ProbeNoCalcDlg([&] { list.OnListDblClk(); });
        ProbeNoCalcDlg([&] { list.OnChange(); });
        list.OnDelete();
        // The refusal comes before the question, not after a Yes.
        EXPECT_EQ(m_questions, 0);
        InCalcDlg([](CCalcDlg&) {});
        list.OnDuplicate();
        Select("Floor E");
        EXPECT_TRUE(Enabled(CCalcsDlg::kChangeId));
        EXPECT_TRUE(Enabled(CCalcsDlg::kDeleteId));
    });
    EXPECT_EQ(m_calcDialogs, 1);
    ASSERT_EQ(Project().GetCalcs().GetCount(), 4);
    // "Road L" has no number at its end, so counting starts with 1. The copy drops the road mark,
    // which makes it an ordinary calculation that can be changed and deleted.
    const CCalc& copy = *Project().GetCalcs().GetAt(3);
    EXPECT_EQ(copy.GetName(), "Road L1");
    EXPECT_EQ(copy.GetRoadGenerated(), 0);
    EXPECT_EQ(road->GetRoadGenerated(), 1);
}

// Two changes in sequence on one object: the rename must leave results and views alone, so that
// the later invalid results and the closed view can only come from the new kind.
TEST_F(CalcList, ARenameKeepsResultsAndAKindChangeClosesTheViews) {
    // Indoor keeps the calculation's result type on plane illuminance.
    m_edition = Edition::Indoor;
    CCalc* floor = Project().GetCalcs().FindByName("Floor E");
    floor->MarkResultsValid();
    Run([&](CCalcsDlg& list) {
        Select("Floor E");
        InCalcDlg([this](CCalcDlg& dialog) {
            EXPECT_EQ(dialog.GetWindowText(), Dlg(838));
            dialog.GetDlgItem(CCalcDlg::kNameId)->SetWindowText("Floor lux");
            dialog.OnNameChange();
        });
        list.OnChange();
        EXPECT_EQ(Selected(), "Floor lux");
        EXPECT_TRUE(floor->GetResultsValid());
        EXPECT_TRUE(m_closed.empty());

        InCalcDlg([](CCalcDlg& dialog) {
            dialog.TypeList().SelectItemData(kCategoryUnifiedGlare);
            dialog.OnTypeChange();
        });
        list.OnChange();
    });
    ASSERT_EQ(m_checked.size(), 2u);
    // Comparing addresses shows that the check was given the project's own definition, not a copy.
    EXPECT_EQ(m_checked[0].stored, &floor->GetDefinition()) << "the changed calculation";
    EXPECT_EQ(Project().GetCalcs().GetAt(0), floor) << "the project keeps its object";
    EXPECT_EQ(floor->GetName(), "Floor lux");
    EXPECT_EQ(floor->GetDefinition().GetKind(), 11);
    EXPECT_FALSE(floor->GetResultsValid());
    EXPECT_EQ(m_closed, std::vector<CCalc*>{floor});
}

// Starts at index 1 of three. Deleting "Road L" moves "Glare" to index 1; deleting that leaves
// index 1 past the end, so the selection falls back to "Floor E" at index 0.
TEST_F(CalcList, DeleteAsksAndSelectsTheNextOrTheLastEntry) {
    Run([&](CCalcsDlg& list) {
        Select("Road L");
        m_yes = false;
        list.OnDelete();
        EXPECT_EQ(Entries().size(), 3u) << "No keeps it";
        m_yes = true;
        list.OnDelete();
        EXPECT_EQ(Selected(), "Glare") << "the entry at the same index";
        list.OnDelete();
        EXPECT_EQ(Selected(), "Floor E") << "the new last entry";
        list.OnDelete();
        EXPECT_TRUE(Entries().empty());
        EXPECT_EQ(list.GetDefaultButton(), CCalcsDlg::kAddId);
        EXPECT_EQ(list.GetFocusControlId(), CCalcsDlg::kAddId);
        for (const int id : {CCalcsDlg::kChangeId, CCalcsDlg::kDuplicateId, CCalcsDlg::kDeleteId})
            EXPECT_FALSE(Enabled(id)) << id;
        // Even an explicit request for Change ends at Add while there is nothing to change.
        list.ChooseDefaultButton(CCalcsDlg::kChangeId, false);
        EXPECT_EQ(list.GetDefaultButton(), CCalcsDlg::kAddId) << "no Change on an empty list";
    });
    // Four questions, one answered No, hence three deletions and three calls to close views.
    EXPECT_EQ(m_questions, 4);
    EXPECT_EQ(Project().GetCalcs().GetCount(), 0);
    EXPECT_EQ(m_closed.size(), 3u);
    EXPECT_TRUE(m_dialog->IsModified());
}

TEST_F(CalcList, CancelInTheCalculationDialogChangesNothing) {
    const CCalc* floor = Project().GetCalcs().FindByName("Floor E");
    const int16_t kind = floor->GetDefinition().GetKind();
    Run([&](CCalcsDlg& list) {
        InCalcDlg([](CCalcDlg&) {}, false);
        list.OnAdd();
        Select("Floor E");
        // Both the name and the type are altered, so Cancel has something to drop.
        InCalcDlg(
            [](CCalcDlg& dialog) {
                dialog.GetDlgItem(CCalcDlg::kNameId)->SetWindowText("Other");
                dialog.OnNameChange();
                dialog.TypeList().SelectItemData(2);
                dialog.OnTypeChange();
            },
            false);
        list.OnChange();
        InCalcDlg([](CCalcDlg&) {}, false);
        list.OnDuplicate();
    });
    // Proves that the three dialogs did open; otherwise an unchanged project would say nothing
    // about Cancel.
    EXPECT_EQ(m_calcDialogs, 3);
    EXPECT_EQ(ProjectNames(), (std::vector<std::string>{"Floor E", "Road L", "Glare"}));
    EXPECT_EQ(floor->GetDefinition().GetKind(), kind);
    EXPECT_FALSE(m_dialog->IsModified());
}

TEST_F(CalcList, PicturesOfTheListAndTheRoadLuminanceDefinition) {
    // Gives the picture a grey entry next to the normal ones, while "Road L" stays changeable for
    // the second picture.
    Project().GetCalcs().FindByName("Glare")->SetRoadGenerated(1);
    const std::string folder = PictureFolder();
    Run([&](CCalcsDlg& list) {
        Select("Road L");
        EXPECT_TRUE(orv::testing::SaveWindowImage(&list, folder + "/calcs_2007.png"));
        EXPECT_MATCHES_REFERENCE(folder + "/calcs_2007.png");
        InCalcDlg(
            [&](CCalcDlg& dialog) {
                EXPECT_TRUE(orv::testing::SaveWindowImage(&dialog, folder + "/calc_2000_road.png"));
                EXPECT_MATCHES_REFERENCE(folder + "/calc_2000_road.png");
            },
            false);
        list.OnChange();
    });
}

} // namespace
