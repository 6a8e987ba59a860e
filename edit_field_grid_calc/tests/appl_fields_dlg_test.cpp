// The application field list: the Add menu of each edition with the
// dialog and caption of each type, the names of new and duplicated fields
// (and one message when no numbered name can be made), road-design fields
// that can only be duplicated, Delete with what goes with a field and what
// is selected after it, the buttons after the first field, the result
// views closed after a change, and a picture of the list.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "calc/calculation.h"
#include "controls/control_ops.h"
#include "controls/tests/message_capture.h"
#include "edit_field_grid_calc/appl_fields_dlg.h"
#include "edit_field_grid_calc/field_type_table.h"
#include "edit_field_grid_calc/tests/field_fixture.h"
#include "edit_field_grid_calc/tests/modal_steps.h"
#include "model/grid.h"
#include "project/def_settings.h"
#include "project/ti_calculation.h"

using orv::testing::PostTask;

namespace {

// The field types of each edition.
std::array<bool, kFieldTypeCount> Offered(Edition edition) {
    std::array<bool, kFieldTypeCount> offered{};
    const std::set<int> indoor = {0, 2, 3, 4, 8, 9, 10, 11, 12, 13, 14, 15};
    const std::set<int> road = {0, 6, 7};
    // Area offers every type. Types 1, 5, 16, 17 and 18 are in neither set, so no other edition
    // has them, and type 0 is in both.
    for (int type = 0; type < kFieldTypeCount; ++type)
        offered[static_cast<std::size_t>(type)] =
            edition == Edition::Area || (edition == Edition::Indoor && indoor.count(type)) ||
            (edition == Edition::Road && road.count(type));
    return offered;
}

// Run hands the list a set of callbacks that only record: questions asked, views closed and change
// hints. The tests read those records after Run has returned, when the dialog has ended but still
// exists.
class FieldList : public FieldFixture {
protected:
    void SetUp() override {
        FieldFixture::SetUp();
        // Lets an accepted new field really enter the project, which the tests below count on when
        // they look at the field count and the new entry.
        m_commitAdds = true;
    }
    void TearDown() override {
        // The dialog holds pointers to the project and the defaults, so it goes before the base
        // fixture is torn down.
        m_dialog.reset();
        FieldFixture::TearDown();
    }

    // Runs the list; the step runs inside it, then Close.
    void Run(const std::function<void(CApplFieldsDlg&)>& step) {
        FieldListServices services;
        // The edition is read here, so a test must set m_edition before it calls Run.
        services.offered = Offered(m_edition);
        services.coordinator = Coordinator();
        // Counts the question and answers with m_yes, which a test may change while the list is
        // running.
        services.askDelete = [this] {
            ++m_questions;
            return m_yes;
        };
        services.closeViews = [this](CCalc* calc) { m_closed.push_back(calc->GetName()); };
        services.changed = [this](int hint) { m_hints.push_back(hint); };
        // Kept as a member because the helpers below reach the list through it. They work only
        // from the first Run on, and another Run replaces the dialog.
        m_dialog = std::make_unique<CApplFieldsDlg>(&Project(), &m_defaults, services, nullptr);
        // DoModal blocks, so the step is queued first and runs inside the modal loop. Ending the
        // dialog after the step is what lets Run return.
        PostTask([this, step] {
            ASSERT_TRUE(orv::testing::ActivateWindow(m_dialog.get()));
            step(*m_dialog);
            m_dialog->EndDialog(IDOK);
        });
        m_dialog->DoModal();
    }

    // The field dialog that the next action opens: the step runs in it,
    // then OK (when ok) or Cancel.
    void InFieldDlg(const std::function<void(CFieldEditDlg&)>& step, bool ok = true) {
        // Must be called before the action that opens the dialog, since the action does not return
        // while the dialog is up. The step is captured by value because it runs after this
        // function has returned.
        InNextModal<CFieldEditDlg>(
            m_fieldDialogs,
            [this, step](CFieldEditDlg& dialog) {
                // The name is noted before the step can change it, so m_names holds the names the
                // list proposed.
                m_names.push_back(Text(dialog, dialog.Layout().nameEdit));
                step(dialog);
            },
            ok);
    }
    // Counts a field dialog that the action opens, without one expected.
    void ProbeNoFieldDlg(const std::function<void()>& action) {
        ProbeNoModal<CFieldEditDlg>(m_fieldDialogs, action);
    }

    // Puts a field straight into the project, past the list and the coordinator, so it leaves no
    // check and no hint. The project owns the field after Add, hence the release; the pointer
    // returned is only for looking at it.
    CField* AddField(const std::string& name, FieldType type = FieldType::General) {
        auto field = std::make_unique<CField>(
            *m_defaults.GetFieldDefault(static_cast<int16_t>(type))->GetField());
        field->SetName(name);
        CPlacement placement;
        placement.SetPosition(CVector3D(5.0f, 5.0f, 0.0f), kAimTilt90);
        field->SetPlacement(placement);
        EXPECT_TRUE(Project().GetFields().Add(field.get()));
        return field.release();
    }
    std::vector<std::string> Entries() const {
        std::vector<std::string> texts;
        for (int i = 0; i < m_dialog->List().GetCount(); ++i)
            texts.push_back(m_dialog->List().GetItemText(i));
        return texts;
    }
    bool Enabled(int id) const { return m_dialog->GetDlgItem(id)->IsWindowEnabled(); }
    std::string Selected() const {
        const int entry = m_dialog->List().GetCurSel();
        // A negative index means that nothing is selected and gives an empty text.
        return entry >= 0 ? m_dialog->List().GetItemText(entry) : "";
    }
    // Selecting from code is followed by the handler call, so that the buttons adapt to the entry.
    // The road-design test selects without it on purpose, to leave the buttons out of date.
    void Select(const std::string& name) {
        m_dialog->List().SelectItemByText(name, TRUE, TRUE);
        m_dialog->OnListSelChange();
    }
    int FieldCount() { return Project().GetFields().GetCount(); }

    CDefSettings m_defaults;
    // Area offers every type, so tests that do not care about the edition can add any of them.
    Edition m_edition = Edition::Area;
    std::unique_ptr<CApplFieldsDlg> m_dialog;
    std::vector<std::string> m_closed;
    std::vector<std::string> m_names;
    std::vector<int> m_hints;
    int m_questions = 0;
    int m_fieldDialogs = 0;
    bool m_yes = true;
};

TEST_F(FieldList, TheAddMenuOffersTheEditionsTypesInMenuOrder) {
    struct Case {
        Edition edition;
        std::vector<UINT> items;
    };
    // The items are compared in sequence. They follow neither the type numbers nor the command
    // numbers: Road lists 36011, 36002, 36005.
    const Case cases[] = {
        {Edition::Indoor,
         {36014, 36001, 36015, 36009, 36008, 36003, 36006, 36010, 36000, 36012, 36013, 36005}},
        {Edition::Area,
         {36004, 36014, 36001, 36015, 36007, 36009, 36008, 36003, 36006, 36010, 36000, 36012, 36013,
          36018, 36016, 36017, 36011, 36002, 36005}},
        {Edition::Road, {36011, 36002, 36005}},
    };
    for (const Case& c : cases) {
        m_edition = c.edition;
        Run([&](CApplFieldsDlg& list) {
            std::vector<UINT> items;
            for (int i = 0; i < list.AddMenu().GetItemCount(); ++i)
                items.push_back(list.AddMenu().GetItemID(i));
            EXPECT_EQ(items, c.items) << static_cast<int>(c.edition);
        });
    }
}

TEST_F(FieldList, EachAddCommandOpensItsTypesDialogWithTheAddCaption) {
    Run([&](CApplFieldsDlg& list) {
        for (int16_t type = 0; type < kFieldTypeCount; ++type) {
            const FieldTypeEntry& entry = *FieldTypeEntryOf(type);
            // Queued before the command, whose dialog blocks until the task ends it. The entry may
            // be captured by reference because the command returns only after that, still within
            // this turn of the loop.
            PostTask([&, type] {
                auto* dialog = dynamic_cast<CFieldEditDlg*>(orv::testing::ModalWindow());
                ASSERT_NE(dialog, nullptr) << type;
                ++m_fieldDialogs;
                EXPECT_EQ(dialog->GetWindowText(), Dlg(entry.addCaption)) << type;
                // Types 16 to 18 each have a template of their own; the others share the general
                // one, which is also the only one checked for a help context.
                const UINT templateId = type == 16   ? CApplFieldSoftballDlg::kTemplateId
                                        : type == 17 ? CApplFieldBaseballDlg::kTemplateId
                                        : type == 18 ? CApplFieldAthleticDlg::kTemplateId
                                                     : CApplFieldDlg::kTemplateId;
                EXPECT_EQ(dialog->Layout().templateId, templateId) << type;
                if (type <= 15) {
                    EXPECT_EQ(dialog->m_nIDHelp, 25600 + entry.addCommand - 36000);
                }
                dialog->EndDialog(IDCANCEL);
            });
            // Goes through command routing, as a pick from the menu does, so the link from command
            // number to type is tested too.
            EXPECT_TRUE(list.OnCmdMsg(entry.addCommand, CN_COMMAND, nullptr));
        }
    });
    EXPECT_EQ(m_fieldDialogs, kFieldTypeCount);
    // The two are the fixture's Court and Road.
    EXPECT_EQ(FieldCount(), 2) << "cancelled adds leave the project alone";
    EXPECT_TRUE(m_hints.empty());
}

TEST_F(FieldList, NewFieldsAreNumberedPastTheNamesInUse) {
    // The general type proposes Pitch. With Pitch and Pitch1 both taken, the first free name is
    // Pitch2.
    m_defaults.GetFieldDefault(0)->GetField()->SetName("Pitch");
    AddField("Pitch");
    AddField("Pitch1");
    MessageCapture messages;
    Run([&](CApplFieldsDlg& list) {
        InFieldDlg([](CFieldEditDlg&) {});
        list.AddField(0);
        EXPECT_EQ(Selected(), "Pitch2") << "the new entry is selected";

        // Tennis courts have no default name: OK asks for one.
        InFieldDlg(
            [&](CFieldEditDlg& dialog) {
                // The blank name is refused and the dialog stays open; the false below then
                // cancels it, so no tennis court is added.
                dialog.OnOK();
                EXPECT_EQ(orv::testing::ModalWindow(), &dialog);
            },
            false);
        list.AddField(2);
    });
    // The second dialog proposed an empty name, which is noted like any other.
    EXPECT_EQ(m_names, (std::vector<std::string>{"Pitch2", ""}));
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, Err(126));
    // Court, Road, Pitch, Pitch1 and the new Pitch2.
    EXPECT_EQ(FieldCount(), 5);
    const CField* added = Project().GetFields().FindByName("Pitch2");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->GetType(), 0);
    // The blank name was stopped before the coordinator was asked, so the one check belongs to
    // Pitch2. Mode 0 stands for a new field.
    EXPECT_EQ(m_checks.size(), 1u);
    EXPECT_EQ(m_checks[0].mode, 0);
    EXPECT_EQ(m_hints, std::vector<int>{2});
}

TEST_F(FieldList, ADefaultNameThatCannotBeNumberedEndsWithOneMessage) {
    // The default name ends in digits and is already taken, and no numbered name can be made from
    // it. The list must give up before it opens a dialog.
    m_defaults.GetFieldDefault(0)->GetField()->SetName("Pitch 000000000");
    AddField("Pitch 000000000");
    MessageCapture messages;
    Run([&](CApplFieldsDlg& list) { ProbeNoFieldDlg([&] { list.AddField(0); }); });
    EXPECT_EQ(m_fieldDialogs, 0);
    // Exactly one message: the failure must not be reported a second time on the way out.
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, Err(125));
    EXPECT_EQ(FieldCount(), 3);
}

// The number at the end of the source's name is continued, not appended to: Lane 9 gives Lane 10.
// Duplicating Lane 9 again finds 10 in use and goes on to 11.
TEST_F(FieldList, DuplicatesContinueTheNumberPastNamesInUse) {
    AddField("Lane 9");
    AddField("Lane 000000000");
    MessageCapture messages;
    Run([&](CApplFieldsDlg& list) {
        Select("Lane 9");
        InFieldDlg([](CFieldEditDlg&) {});
        list.OnDuplicate();
        EXPECT_EQ(Selected(), "Lane 10");
        // Selected again because the list had moved on to the new Lane 10, which would otherwise
        // be the source.
        Select("Lane 9");
        InFieldDlg([](CFieldEditDlg&) {});
        list.OnDuplicate();
        EXPECT_EQ(Selected(), "Lane 11");

        // This name cannot be numbered on, so the duplicate ends with message 125 and no dialog.
        Select("Lane 000000000");
        ProbeNoFieldDlg([&] { list.OnDuplicate(); });
    });
    EXPECT_EQ(m_names, (std::vector<std::string>{"Lane 10", "Lane 11"}));
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, Err(125));
    ASSERT_EQ(m_checks.size(), 2u);
    // Mode 2 marks a duplicate, and the stored field is then the source and not null as for a new
    // field.
    EXPECT_EQ(m_checks[0].mode, 2);
    EXPECT_EQ(m_checks[0].stored, Project().GetFields().FindByName("Lane 9")) << "the source";
    // Court, Road, the two lanes added at the start and the two duplicates.
    EXPECT_EQ(FieldCount(), 6);
}

TEST_F(FieldList, RoadDesignFieldsCanOnlyBeDuplicated) {
    Project().GetFields().FindByName("Road")->SetRoadGenerated(1);
    Run([&](CApplFieldsDlg& list) {
        EXPECT_EQ(Entries(), (std::vector<std::string>{"Court", "Road"}));
        // The grey mark follows the flag set on the road; the court beside it shows that it is set
        // per entry.
        EXPECT_EQ(list.List().GetItemRecord(1)->grey, 1);
        EXPECT_EQ(list.List().GetItemRecord(0)->grey, 0);
        Select("Road");
        EXPECT_FALSE(Enabled(CApplFieldsDlg::kChangeId));
        EXPECT_FALSE(Enabled(CApplFieldsDlg::kDeleteId));
        EXPECT_TRUE(Enabled(CApplFieldsDlg::kDuplicateId));
        // Change cannot be the default while it is disabled, so the role passes to Duplicate.
        EXPECT_EQ(list.GetDefaultButton(), CApplFieldsDlg::kDuplicateId);
        // Double click, the Delete key and a direct call of the handler get round the disabled
        // buttons, so each of them has to refuse by itself. The counts after Run show that no
        // dialog opened and no question was asked.
        ProbeNoFieldDlg([&] { list.OnListDblClk(); });
        list.List().SetFocus();
        orv::testing::PressKey(VK_DELETE);
        orv::testing::ProcessEvents();
        list.OnDelete();
        Select("Court");
        EXPECT_EQ(list.GetDefaultButton(), CApplFieldsDlg::kChangeId);

        // The list getting the focus chooses the default button again.
        list.List().SelectItemByText("Road", TRUE, TRUE);
        // The focus goes to Close first, so that the list really gains it afterwards. Until then
        // the buttons are still those of Court, as the selection was changed without its handler.
        list.FocusControl(CApplFieldsDlg::kCloseId);
        orv::testing::ProcessEvents();
        list.List().SetFocus();
        orv::testing::ProcessEvents();
        EXPECT_EQ(list.GetDefaultButton(), CApplFieldsDlg::kDuplicateId);
        EXPECT_FALSE(Enabled(CApplFieldsDlg::kChangeId));
    });
    EXPECT_EQ(m_fieldDialogs, 0);
    EXPECT_EQ(m_questions, 0);
    EXPECT_EQ(FieldCount(), 2);
}

TEST_F(FieldList, DeleteTakesTheFieldsGridsAndCalculationsWithIt) {
    AddField("Track");
    Run([&](CApplFieldsDlg& list) {
        Select("Court");
        // A refusal comes first: the question is counted but all three entries stay.
        m_yes = false;
        list.OnDelete();
        EXPECT_EQ(list.List().GetCount(), 3);
        m_yes = true;

        // Track is the last entry, so nothing moves up into its place and the selection falls back
        // to the one before it.
        Select("Track");
        list.OnDelete();
        EXPECT_EQ(Selected(), "Road") << "the new last entry";
        Select("Court");
        list.List().SetFocus();
        // The key needs the focus on the list and an event pass to arrive; it must do the same as
        // the Delete button.
        orv::testing::PressKey(VK_DELETE);
        orv::testing::ProcessEvents();
        EXPECT_EQ(Selected(), "Road") << "the entry now at the deleted place";
        // Removes the last field. With the list empty, Add is the one useful button left and takes
        // both the default role and the focus.
        list.OnDelete();
        EXPECT_EQ(list.List().GetCount(), 0);
        EXPECT_EQ(list.GetDefaultButton(), CApplFieldsDlg::kAddId);
        EXPECT_EQ(list.GetFocusControlId(), CApplFieldsDlg::kAddId);
        EXPECT_FALSE(Enabled(CApplFieldsDlg::kDeleteId));
    });
    // One question was refused and three were answered with yes.
    EXPECT_EQ(m_questions, 4);
    EXPECT_EQ(FieldCount(), 0);
    // Names stand in the order in which the views were closed. Floor E is missing because it stays
    // in the project, as does its grid Floor.
    EXPECT_EQ(m_closed, (std::vector<std::string>{"Glare", "Road L"}));
    ASSERT_EQ(Project().GetGrids().GetCount(), 1);
    EXPECT_EQ(Project().GetGrids().GetAt(0)->GetName(), "Floor");
    ASSERT_EQ(Project().GetCalcs().GetCount(), 1);
    EXPECT_EQ(Project().GetCalcs().GetAt(0)->GetName(), "Floor E");
    EXPECT_EQ(Project().GetTICalcs().GetCount(), 0) << "it looked along the road";
    // One hint for each field deleted and none for the refusal.
    EXPECT_EQ(m_hints, (std::vector<int>{2, 2, 2}));
}

TEST_F(FieldList, AfterTheFirstFieldChangeIsTheDefaultAndAddKeepsTheFocus) {
    // Each deletion moves the rest up, so index 0 is right until none are left.
    while (FieldCount() > 0)
        Project().DeleteField(0);
    m_defaults.GetFieldDefault(0)->GetField()->SetName("Pitch");
    Run([&](CApplFieldsDlg& list) {
        EXPECT_EQ(list.GetDefaultButton(), CApplFieldsDlg::kAddId);
        EXPECT_EQ(list.GetFocusControlId(), CApplFieldsDlg::kAddId);
        EXPECT_FALSE(Enabled(CApplFieldsDlg::kChangeId));
        EXPECT_FALSE(Enabled(CApplFieldsDlg::kDuplicateId));
        InFieldDlg([](CFieldEditDlg&) {});
        list.AddField(0);
        // The first field enables Change and makes it the default, though the focus stays on Add
        // so that more fields can be added at once.
        EXPECT_EQ(list.GetDefaultButton(), CApplFieldsDlg::kChangeId);
        orv::testing::ProcessEvents();
        EXPECT_EQ(list.GetFocusControlId(), CApplFieldsDlg::kAddId);
        // The focused Add button holds the default role while it has the
        // focus, and gives it back to Change.
        list.List().SetFocus();
        orv::testing::ProcessEvents();
        EXPECT_EQ(list.GetDefaultButton(), CApplFieldsDlg::kChangeId);
        EXPECT_TRUE(Enabled(CApplFieldsDlg::kChangeId));
    });
    EXPECT_EQ(FieldCount(), 1);
}

TEST_F(FieldList, AChangeClosesTheViewsOfCalculationsItMadeInvalid) {
    const CListCalc& calcs = Project().GetCalcs();
    // All results are made valid first, so a calculation that is invalid after the change was made
    // so by the change.
    for (int16_t i = 0; i < calcs.GetCount(); ++i)
        calcs.GetAt(i)->MarkResultsValid();
    Run([&](CApplFieldsDlg& list) {
        Select("Road");
        // The step only types the new width; OK follows from the helper, and the list then has to
        // notice which results no longer hold.
        InFieldDlg([](CFieldEditDlg& dialog) {
            dialog.GetDlgItem(CApplFieldDlg::kWidthId)->SetWindowText("9");
        });
        list.OnChange();
        EXPECT_EQ(Selected(), "Road");
        // A double click opens the same dialog as Change. Cancelled, it adds no check, no hint and
        // no closed view, which the counts below rely on.
        InFieldDlg([](CFieldEditDlg&) {}, false);
        list.OnListDblClk();
    });
    EXPECT_EQ(m_fieldDialogs, 2);
    EXPECT_FLOAT_EQ(Project().GetFields().FindByName("Road")->GetWidth(), 9.0f);
    // Only the calculation on the road lost its results; the others do not depend on its width and
    // keep their views.
    EXPECT_EQ(m_closed, std::vector<std::string>{"Road L"});
    ASSERT_EQ(m_checks.size(), 1u);
    EXPECT_EQ(m_checks[0].mode, 1);
    EXPECT_EQ(m_checks[0].stored, Project().GetFields().FindByName("Road"));
    // A change gives hint 1, where adding and deleting give 2.
    EXPECT_EQ(m_hints, std::vector<int>{1});
    EXPECT_EQ(FieldCount(), 2);
}

TEST_F(FieldList, PictureOfTheList) {
    AddField("Training pitch", FieldType::Football);
    // Makes the road a grey entry, so that the picture shows both kinds of entry.
    Project().GetFields().FindByName("Road")->SetRoadGenerated(1);
    Run([&](CApplFieldsDlg& list) {
        EXPECT_EQ(list.GetWindowText(), Dlg(1050));
        EXPECT_TRUE(
            orv::testing::SaveWindowImage(&list, PictureFolder() + "/appl_fields_4000.png"));
    });
}

} // namespace
