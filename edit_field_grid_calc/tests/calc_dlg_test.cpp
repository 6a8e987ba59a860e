// The calculation definition dialog: every type and direction of every
// edition through the dialog's lists, view mode, the hidden lists, the
// result type of each edition, the R-table at start, and the checks of OK
// in their order with the control each failure focuses.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "calc/calc_def.h"
#include "calc/calculation.h"
#include "calc/switching_mode.h"
#include "controls/control_ops.h"
#include "controls/tests/message_capture.h"
#include "edit_field_grid_calc/calc_dlg.h"
#include "edit_field_grid_calc/tests/calc_fixture.h"
#include "model/grid.h"
#include "model/observer.h"
#include "photometry/r_table.h"
#include "platform/testing/input_driver.h"
#include "platform/testing/reference_picture.h"
#include "platform/testing/ui_driver.h"
#include "road/list_r_table.h"

using orv::testing::PostTask;

namespace {

// The order here is the order of the letters in RowExpectation::inputs: entry i is compared with
// character i. An input that is added or moved must change place in both, or the rows are checked
// against the wrong controls.
constexpr int kInputIds[kCalcInputCount] = {CCalcDlg::kHeightId,   CCalcDlg::kDirectionId,
                                            CCalcDlg::kObserverId, CCalcDlg::kReflectanceId,
                                            CCalcDlg::kRTableId,   CCalcDlg::kQ0Id,
                                            CCalcDlg::kLanesId,    CCalcDlg::kObserverMethodId};

// The four lists a dialog is opened on, as plain pointers that own nothing. The struct is cheap to
// copy, so a test can take the project's lists and exchange a single one for an empty list or for
// null.
struct Lists {
    CListGrid* grids;
    CListSwiMod* swiMods;
    CListObs* observers;
    CListRTable* rTables;
};

// One call of the model check that the dialog made. The stored definition is kept as a pointer and
// compared by identity; the name is copied, because the edited definition is only lent to the
// callback.
struct CheckCall {
    const CCalcDef* stored;
    std::string name;
};

// Opens the real modal dialog for each test and replaces the model's check with a callback that
// records its calls. A test sets m_checkCode, calls Run with a step, and afterwards looks at the
// result, the definition and m_checks.
class CalcDialog : public CalcFixture {
protected:
    Lists ProjectLists() {
        return {&Project().GetGrids(), &Project().GetSwiMods(), &Project().GetObservers(),
                &Project().GetRTables()};
    }
    // A definition on the project's first grid and switching mode.
    CCalcDef NewDef(const std::string& name = "Test") {
        // Tests build on what this leaves at its default: a plane illuminance (kind 2) in
        // direction 0 with result type 2. A test that needs another starting point sets it before
        // Run.
        CCalcDef def(Project().GetGrids().GetAt(0), Project().GetSwiMods().GetAt(0));
        def.SetName(name);
        return def;
    }

    // Runs the dialog on the definition; the step runs inside it, and the
    // dialog is cancelled afterwards unless it ended. The dialog's result.
    int Run(CCalcDef& def, int mode, const CalcEdition& edition,
            const std::function<void(CCalcDlg&)>& step, std::optional<Lists> lists = {},
            bool hasRoom = true, const CCalcDef* changed = nullptr) {
        // Without lists from the caller the dialog works on the project's own, so the pointers in
        // a definition from NewDef are found in them.
        const Lists l = lists ? *lists : ProjectLists();
        // The dialog edits def itself through the pointer passed near the end, so a caller sees
        // changes after Run even when the dialog was cancelled. The changed argument is the stored
        // definition being changed, and null stands for none.
        CCalcDlg dialog(
            nullptr, changed, l.grids, l.swiMods, l.observers, l.rTables, mode,
            [this](const CCalcDef* stored, const CCalcDef& edited, int& code) {
                m_checks.push_back({stored, edited.GetName()});
                // A code of 0 accepts the definition and returns 1. Any other code is handed to
                // the dialog through the reference and the return value 0 refuses, so one member
                // steers both answers.
                code = m_checkCode;
                return m_checkCode == 0 ? 1 : 0;
            },
            hasRoom, &def, edition);
        // The task is posted before DoModal, because DoModal does not return until the dialog has
        // ended; the step then runs inside the modal loop. Capturing the dialog by reference works
        // since it outlives that loop, while the step is copied.
        PostTask([&dialog, step] {
            ASSERT_TRUE(orv::testing::ActivateWindow(&dialog));
            step(dialog);
            // A step that ended the dialog by a successful OK must keep its result. Only a dialog
            // that is still the modal window is cancelled, so IDCANCEL from Run also tells that OK
            // was refused or not pressed.
            if (orv::testing::ModalWindow() == &dialog)
                dialog.EndDialog(IDCANCEL);
        });
        return static_cast<int>(dialog.DoModal());
    }

    static int State(CCalcDlg& dialog, int id) {
        return GetControlWindowState(dialog.GetDlgItem(id));
    }
    // Shown means anything but hidden: disabled and read-only controls count as well. The height
    // of a unified glare rating is greyed and still has its H in kRows.
    static bool Shown(CCalcDlg& dialog, int id) { return State(dialog, id) != kStateHidden; }
    // Puts the text in directly, without mouse or keyboard. It therefore says nothing about
    // whether a user could type there; tests of that use the input driver.
    static void SetText(CCalcDlg& dialog, int id, const std::string& text) {
        dialog.GetDlgItem(id)->SetWindowText(text);
    }
    static std::string Text(CCalcDlg& dialog, int id) {
        return dialog.GetDlgItem(id)->GetWindowText();
    }
    // Selects by the entry's data, not by its position, and fails the test when no entry has the
    // value. The tests call the dialog's change handler themselves afterwards to make the choice
    // take effect.
    static void Choose(COrvComboBox& list, int value) {
        ASSERT_GE(list.SelectItemData(static_cast<DWORD_PTR>(value)), 0) << "no entry " << value;
    }

    // Grows by one for each call of the check. It is not cleared by Run, so a test that runs
    // several dialogs and counts the calls clears it in between.
    std::vector<CheckCall> m_checks;
    // The model's answer for the next runs: 0 accepts, anything else refuses with that code. It
    // stays set until the test changes it.
    int m_checkCode = 0;
};

// What each row must do in the dialog, written from the type table's
// description: kind, fixed direction (-1 for a derived one) and the inputs
// shown (height, direction, observer, reflectance, R-table, Q0, lanes,
// observer method).
struct RowExpectation {
    int kind;
    // Index for FixedDirection. With -1 the test leaves the definition's vector unchecked, since
    // it does not come from the fixed set.
    int fixedDirection;
    // One character for each entry of kInputIds, where a dot means hidden. The letters serve the
    // reader only: "..O.TQLM" expects the observer, R-table, Q0, lanes and observer method, and
    // the other three hidden.
    const char* inputs;
};
// The key is the row number that CurrentRow returns. Row 9, for example, is kind 3 with fixed
// direction 2 and shows height and direction. The numbers are written out here rather than read
// from the dialog's table, so a slip in that table cannot confirm itself.
const std::map<int, RowExpectation> kRows = {
    {0, {2, 0, "HD......"}},    {1, {2, 1, "HD......"}},   {2, {2, 2, "HD......"}},
    {3, {2, 3, "HD......"}},    {4, {2, 4, "HD......"}},   {5, {2, 5, "HD......"}},
    {6, {0, -1, ".D......"}},   {7, {1, -1, ".D......"}},  {8, {5, -1, "HDO....."}},
    {9, {3, 2, "HD......"}},    {10, {3, 3, "HD......"}},  {11, {3, 4, "HD......"}},
    {12, {3, 5, "HD......"}},   {13, {6, -1, "HDO....."}}, {14, {4, 0, "HD......"}},
    {15, {4, 1, "HD......"}},   {16, {4, 2, "HD......"}},  {17, {4, 3, "HD......"}},
    {18, {4, 4, "HD......"}},   {19, {4, 5, "HD......"}},  {20, {7, -1, "HDO....."}},
    {21, {12, -1, "...R...."}}, {22, {9, -1, "..O....."}}, {23, {10, -1, "..OR...."}},
    {24, {8, -1, "..O.TQLM"}},  {25, {11, 2, "HD......"}}, {26, {11, 3, "HD......"}},
    {27, {11, 4, "HD......"}},  {28, {11, 5, "HD......"}},
};

// Walks the type list and, below each type, the direction list, just as a user could, and compares
// the state after each step with kRows. The rows met on the way are collected and compared as a
// whole at the end.
TEST_F(CalcDialog, EveryTypeAndDirectionOfEveryEditionSetsItsRow) {
    struct EditionCase {
        Edition edition;
        std::vector<int> rows; // the rows the edition reaches, in list order
    };
    // Indoor is the one edition with rows 25 to 28 and lacks 8 to 24; Road has the rows of Area
    // except 21 and 23. A row added to an edition belongs here at its place in the lists, since
    // the order is compared too.
    const EditionCase editions[] = {
        {Edition::Indoor, {0, 1, 2, 3, 4, 5, 6, 7, 25, 26, 27, 28}},
        {Edition::Area, {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                         13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24}},
        {Edition::Road,
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 22, 24}},
    };
    for (const EditionCase& e : editions) {
        for (const bool hasRoom : {true, false}) {
            SCOPED_TRACE(testing::Message() << "edition " << static_cast<int>(e.edition)
                                            << (hasRoom ? " with" : " without") << " a room");
            const CalcEdition offer = EditionOffer(e.edition);
            CCalcDef def = NewDef();
            // Starts from 1, a value that no imposed result type has. The 0 or 2 found later must
            // then have been set by the dialog and cannot be left over from the definition.
            def.SetResultType(static_cast<int16_t>(ResultType::Indirect));
            Run(
                def, kCalcAdd, offer,
                [&](CCalcDlg& dialog) {
                    std::vector<int> reached;
                    COrvComboBox& types = dialog.TypeList();
                    for (int t = 0; t < types.GetCount(); ++t) {
                        types.SetCurSel(t);
                        dialog.OnTypeChange();
                        const int category = static_cast<int>(types.GetItemData(t));
                        const std::vector<int> directions = dialog.Table().Directions(category);
                        // Categories without directions keep the old entries.
                        const int entries =
                            directions.empty() ? 1 : dialog.DirectionList().GetCount();
                        // A type without directions gets a single pass. The direction list still
                        // holds the entries of the type before, and walking through them would
                        // record the same row several times.
                        for (int d = 0; d < entries; ++d) {
                            if (!directions.empty()) {
                                dialog.DirectionList().SetCurSel(d);
                                dialog.OnDirectionChange();
                            }
                            const int row = dialog.CurrentRow();
                            reached.push_back(row);
                            // Must come before the lookup, because at() throws for a key that is
                            // missing. A row unknown to kRows ends the step with a message
                            // instead.
                            ASSERT_EQ(kRows.count(row), 1u) << "category " << category;
                            const RowExpectation& want = kRows.at(row);
                            SCOPED_TRACE(testing::Message() << "row " << row);
                            EXPECT_EQ(def.GetKind(), want.kind);
                            if (want.fixedDirection >= 0) {
                                // The components are compared exactly, not within a tolerance: the
                                // dialog is expected to store the fixed vector itself.
                                const CVector3D v = FixedDirection(want.fixedDirection);
                                EXPECT_EQ(def.GetDirection().x, v.x);
                                EXPECT_EQ(def.GetDirection().y, v.y);
                                EXPECT_EQ(def.GetDirection().z, v.z);
                            }
                            for (int i = 0; i < kCalcInputCount; ++i)
                                EXPECT_EQ(Shown(dialog, kInputIds[i]), want.inputs[i] != '.')
                                    << "input " << i;
                            // Result type: Indoor's plane illuminance leaves the
                            // user's choice; the unified glare rating imposes
                            // both lights with a room; the rest direct light.
                            const bool choosable = e.edition == Edition::Indoor && row <= 7;
                            const bool ugr = row >= 25;
                            const int selected =
                                static_cast<int>(dialog.ResultTypeList().GetSelItemData());
                            // The selection began at 1, so with a room it has to move to 2 and
                            // without one to 0. Row 25 and up are reached in the Indoor edition
                            // only.
                            if (ugr) {
                                EXPECT_EQ(selected, hasRoom ? 2 : 0);
                            } else if (!choosable) {
                                EXPECT_EQ(selected, 0);
                            }
                            // Area and Road hide the list, yet its selection is still checked
                            // above, because a hidden list has to hold direct light as well.
                            EXPECT_EQ(Shown(dialog, CCalcDlg::kResultTypeId),
                                      e.edition == Edition::Indoor);
                            if (e.edition == Edition::Indoor) {
                                EXPECT_EQ(State(dialog, CCalcDlg::kResultTypeId),
                                          choosable ? kStateEnabled : kStateReadOnly);
                            }
                        }
                    }
                    // Comparing the whole sequence finds a missing row, a row reached twice and a
                    // changed order, none of which the checks of single rows would notice.
                    EXPECT_EQ(reached, e.rows);
                },
                {}, hasRoom);
        }
    }
}

// Covers two ways in which the lists fall back to a first entry: a direction the new type does not
// offer, and a kind the edition does not offer.
TEST_F(CalcDialog, TypeChangesTakeTheFirstRowAndForeignKindsTheFirstType) {
    // Category 1 with direction 0, then category 2, which has no direction
    // 0: row 9, kind 3 along +x.
    CCalcDef def = NewDef();
    Run(def, kCalcAdd, EditionOffer(Edition::Area), [](CCalcDlg& dialog) {
        EXPECT_EQ(dialog.TypeList().GetSelItemData(), 1u);
        EXPECT_EQ(dialog.DirectionList().GetSelItemData(), 0u);
        SetText(dialog, CCalcDlg::kHeightId, "2.5");
        Choose(dialog.TypeList(), 2);
        dialog.OnTypeChange();
        EXPECT_EQ(dialog.CurrentRow(), 9);
        EXPECT_EQ(dialog.DirectionList().GetSelItemData(), 2u);
        EXPECT_EQ(Text(dialog, CCalcDlg::kHeightId), "2.5") << "typed values stay";
    });
    // Run cancelled this dialog, so the kind and the direction must have been written when the
    // type changed and not by OK.
    EXPECT_EQ(def.GetKind(), 3);
    EXPECT_EQ(def.GetDirection().x, 1.0);

    // A diffuse luminance made by the Area edition, opened in Road.
    CCalcDef foreign = NewDef();
    // Road offers no entry for this kind, so the lists open on their first type, which is row 0
    // and kind 2. OK then replaces the foreign kind in the definition.
    foreign.SetKind(CalcKind::DiffuseLuminance);
    Run(foreign, kCalcAdd, EditionOffer(Edition::Road), [](CCalcDlg& dialog) {
        EXPECT_EQ(dialog.TypeList().GetCurSel(), 0);
        EXPECT_EQ(dialog.TypeList().GetSelItemData(), 1u);
        EXPECT_EQ(dialog.CurrentRow(), 0);
        dialog.OnOK();
    });
    EXPECT_EQ(foreign.GetKind(), 2) << "OK stores the kind the lists show";

    // A definition facing down opens on that direction.
    CCalcDef down = NewDef();
    down.SetDirection({0, 0, -1});
    Run(down, kCalcAdd, EditionOffer(Edition::Indoor), [](CCalcDlg& dialog) {
        EXPECT_EQ(dialog.DirectionList().GetSelItemData(), 1u);
        // The eight entries are rows 0 to 7: six fixed directions of kind 2 and the two derived
        // ones of kinds 0 and 1, all under one type.
        EXPECT_EQ(dialog.DirectionList().GetCount(), 8);
    });
}

TEST_F(CalcDialog, ViewModeShowsEverythingReadOnly) {
    // Works on a copy, because the dialog writes into the definition it is given and the project's
    // calculation should stay as it is.
    CCalcDef def(Project().GetCalcs().FindByName("Road L")->GetDefinition());
    const int result = Run(def, kCalcView, EditionOffer(Edition::Area), [this](CCalcDlg& dialog) {
        EXPECT_EQ(dialog.GetWindowText(), Dlg(1281));
        // With OK hidden, the Cancel button takes over: it carries another text and is the default
        // button, so that Enter has a button to press.
        EXPECT_EQ(State(dialog, IDOK), kStateHidden);
        EXPECT_EQ(Text(dialog, IDCANCEL), Dlg(3));
        EXPECT_EQ(dialog.GetDefaultButton(), IDCANCEL);
        // These are the name, the lists above the inputs and the five inputs of a road luminance.
        // Read-only is expected here instead of hidden or disabled, so the values can still be
        // read.
        for (const int id : {CCalcDlg::kNameId, CCalcDlg::kGridId, CCalcDlg::kSwiModId,
                             CCalcDlg::kTypeId, CCalcDlg::kObserverId, CCalcDlg::kRTableId,
                             CCalcDlg::kQ0Id, CCalcDlg::kLanesId, CCalcDlg::kObserverMethodId})
            EXPECT_EQ(State(dialog, id), kStateReadOnly) << "control " << id;
        // View mode does not bring back inputs that the type has no use for: the first three are
        // dots in row 24, and the result type is hidden because the edition is Area.
        for (const int id : {CCalcDlg::kHeightId, CCalcDlg::kDirectionId, CCalcDlg::kReflectanceId,
                             CCalcDlg::kResultTypeId})
            EXPECT_EQ(State(dialog, id), kStateHidden) << "control " << id;
        EXPECT_EQ(Text(dialog, CCalcDlg::kNameId), "Road L");
        EXPECT_TRUE(orv::testing::SaveWindowImage(&dialog, PictureFolder() + "/calc_2000.png"));
        EXPECT_MATCHES_REFERENCE(PictureFolder() + "/calc_2000.png");
    });
    EXPECT_EQ(result, IDCANCEL);
    // Nothing can be stored from view mode, so the model's check must not have been asked at all.
    EXPECT_TRUE(m_checks.empty());
}

TEST_F(CalcDialog, OneSwitchingModeHidesItsList) {
    // Removes the second mode so that one is left. The assertion after it guards the premise,
    // since the list is hidden only when there is no choice to make.
    Project().DeleteSwiMod(1);
    ASSERT_EQ(Project().GetSwiMods().GetCount(), 1);
    CCalcDef def = NewDef();
    // Remembered before the run: although the list is hidden and cannot be used, OK has to leave
    // the definition on this very mode.
    CSwiMod* mode = def.GetSwiMod();
    EXPECT_EQ(Run(def, kCalcChange, EditionOffer(Edition::Indoor),
                  [this](CCalcDlg& dialog) {
                      EXPECT_EQ(dialog.GetWindowText(), Dlg(838));
                      EXPECT_EQ(State(dialog, CCalcDlg::kSwiModId), kStateHidden);
                      EXPECT_EQ(State(dialog, 2026), kStateHidden);
                      dialog.OnOK();
                  }),
              IDOK);
    EXPECT_EQ(def.GetSwiMod(), mode);
}

TEST_F(CalcDialog, AreaAndRoadStoreDirectLight) {
    for (const Edition edition : {Edition::Area, Edition::Road}) {
        CCalcDef def = NewDef();
        // A new definition starts at 2. Without this premise the 0 expected after OK could simply
        // have been there from the beginning.
        ASSERT_EQ(def.GetResultType(), 2);
        EXPECT_EQ(Run(def, kCalcAdd, EditionOffer(edition),
                      [](CCalcDlg& dialog) {
                          EXPECT_EQ(State(dialog, CCalcDlg::kResultTypeId), kStateHidden);
                          dialog.OnOK();
                      }),
                  IDOK);
        EXPECT_EQ(def.GetResultType(), 0);
    }
}

TEST_F(CalcDialog, UnifiedGlareRatingTakesIndirectLightOnlyWithARoom) {
    for (const bool hasRoom : {true, false}) {
        CCalcDef def = NewDef();
        // The user's own choice is 1, which differs from both imposed values. The room decides
        // between 2 and 0, and the earlier 1 must survive in neither case.
        def.SetResultType(static_cast<int16_t>(ResultType::Indirect));
        Run(
            def, kCalcAdd, EditionOffer(Edition::Indoor),
            [](CCalcDlg& dialog) {
                EXPECT_EQ(State(dialog, CCalcDlg::kResultTypeId), kStateEnabled);
                EXPECT_EQ(dialog.ResultTypeList().GetSelItemData(), 1u) << "the definition's";
                Choose(dialog.TypeList(), kCategoryUnifiedGlare);
                dialog.OnTypeChange();
                EXPECT_EQ(State(dialog, CCalcDlg::kResultTypeId), kStateReadOnly);
                dialog.OnOK();
            },
            {}, hasRoom);
        EXPECT_EQ(def.GetKind(), 11);
        EXPECT_EQ(def.GetResultType(), hasRoom ? 2 : 0);
    }
}

// A unified glare rating is calculated at the grid's points, and its
// definition keeps no height: the field shows 0 greyed, takes no typing,
// and OK stores 0. Back on a plane illuminance the field takes a height
// again.
TEST_F(CalcDialog, UnifiedGlareRatingShowsTheHeightItUsesAndTakesNoOther) {
    CCalcDef def = NewDef();
    // The field shows two decimals, so this reads "0.85" at first and the height of a unified
    // glare rating reads "0.00". A value other than 0 is needed to see the change.
    def.SetHeight(0.85f);
    EXPECT_EQ(Run(def, kCalcAdd, EditionOffer(Edition::Indoor),
                  [](CCalcDlg& dialog) {
                      CWnd* height = dialog.GetDlgItem(CCalcDlg::kHeightId);
                      EXPECT_EQ(Text(dialog, CCalcDlg::kHeightId), "0.85");
                      Choose(dialog.TypeList(), kCategoryUnifiedGlare);
                      dialog.OnTypeChange();
                      EXPECT_EQ(State(dialog, CCalcDlg::kHeightId), kStateDisabled);
                      EXPECT_EQ(Text(dialog, CCalcDlg::kHeightId), "0.00");
                      EXPECT_TRUE(orv::testing::SaveWindowImage(&dialog, PictureFolder() +
                                                                             "/calc_2000_ugr.png"));
                      EXPECT_MATCHES_REFERENCE(PictureFolder() + "/calc_2000_ugr.png");
                      // Uses real mouse and key input, because SetWindowText would change the text
                      // whatever the state of the edit. Only typed input can show that the greyed
                      // field refuses it.
                      orv::testing::MouseClick(height);
                      orv::testing::KeyClick(VK_END);
                      orv::testing::KeyClicks("5");
                      EXPECT_EQ(Text(dialog, CCalcDlg::kHeightId), "0.00") << "typing is refused";
                      dialog.OnOK();
                  }),
              IDOK);
    EXPECT_EQ(def.GetKind(), 11);
    EXPECT_EQ(def.GetHeight(), 0.0f);

    // Opens the definition the first run has stored, now kind 11 with height 0. The field must be
    // greyed from the start, before any change of type.
    EXPECT_EQ(Run(def, kCalcChange, EditionOffer(Edition::Indoor),
                  [](CCalcDlg& dialog) {
                      EXPECT_EQ(State(dialog, CCalcDlg::kHeightId), kStateDisabled);
                      Choose(dialog.TypeList(), kCategoryPlane);
                      dialog.OnTypeChange();
                      EXPECT_EQ(State(dialog, CCalcDlg::kHeightId), kStateEnabled);
                      CWnd* height = dialog.GetDlgItem(CCalcDlg::kHeightId);
                      orv::testing::MouseClick(height);
                      // Selects the old text first, so that the typed digits replace the 0.00 and
                      // are not added to it.
                      orv::testing::KeyClick('A', false, true);
                      orv::testing::KeyClicks("1.2");
                      dialog.OnOK();
                  }),
              IDOK);
    EXPECT_EQ(def.GetKind(), 2);
    EXPECT_FLOAT_EQ(def.GetHeight(), 1.2f);
}

// The lanes of a road luminance calculation are 1 to 6: typed 0 or 7, OK
// says so and keeps the dialog open on the field, the definition as it
// was; a typed 6 is stored.
TEST_F(CalcDialog, LanesTakeOneToSixAtEntry) {
    CCalcDef def(Project().GetCalcs().FindByName("Road L")->GetDefinition());
    const int16_t before = def.GetLanes();
    // If the calculation already had 6 lanes, the last check would pass even if nothing had been
    // stored.
    ASSERT_NE(before, 6);
    MessageCapture messages;
    SetMessageTextTable(&m_messageTexts);
    EXPECT_EQ(Run(def, kCalcChange, EditionOffer(Edition::Road),
                  [&](CCalcDlg& dialog) {
                      CWnd* lanes = dialog.GetDlgItem(CCalcDlg::kLanesId);
                      // The two numbers just outside the range. Both passes run in the same open
                      // dialog, so the second also shows that it can still be used after a
                      // refusal.
                      for (const char* typed : {"0", "7"}) {
                          SCOPED_TRACE(typed);
                          orv::testing::MouseClick(lanes);
                          orv::testing::KeyClick('A', false, true);
                          orv::testing::KeyClicks(typed);
                          orv::testing::ClickDialogControl(&dialog, IDOK);
                          EXPECT_EQ(orv::testing::ModalWindow(), &dialog);
                          EXPECT_EQ(dialog.GetFocusControlId(), CCalcDlg::kLanesId);
                          // Exactly one box for each refused OK. The list is emptied below, so the
                          // next pass counts from zero and the end of the test can show that 6
                          // raised none.
                          ASSERT_EQ(messages.boxes.size(), 1u);
                          EXPECT_EQ(messages.boxes[0].text, "Please enter a number from 1 to 6.");
                          messages.boxes.clear();
                          EXPECT_EQ(def.GetLanes(), before);
                      }
                      orv::testing::MouseClick(lanes);
                      orv::testing::KeyClick('A', false, true);
                      orv::testing::KeyClicks("6");
                      orv::testing::ClickDialogControl(&dialog, IDOK);
                  }),
              IDOK);
    EXPECT_EQ(def.GetLanes(), 6);
    EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(CalcDialog, AnRTableNotInTheListGivesWayToTheFirstWithItsQ0) {
    CCalcDef def(Project().GetCalcs().FindByName("Road L")->GetDefinition());
    // A local table can be in no list of the project, so the definition points to something the
    // dialog cannot select.
    CRTable stray;
    stray.SetQ0(0.3f);
    def.SetRTable(&stray);
    def.SetQ0(0.3f);
    CRTable* first = Project().GetRTables().GetAt(0);
    // The table's Q0 has to differ from the 0.3 set above. Otherwise nobody could tell whether the
    // dialog took over the new table's value or kept the old one.
    ASSERT_NE(first->GetQ0(), 0.3f);
    Run(def, kCalcChange, EditionOffer(Edition::Road), [&](CCalcDlg& dialog) {
        EXPECT_EQ(Text(dialog, CCalcDlg::kRTableId), first->GetName());
        EXPECT_EQ(Text(dialog, CCalcDlg::kQ0Id), "0.070");
        dialog.OnOK();
    });
    // The name in the list alone would not be enough: the pointer itself has to change, or the
    // definition would go on referring to the stray table.
    EXPECT_EQ(def.GetRTable(), first);
    EXPECT_FLOAT_EQ(def.GetQ0(), first->GetQ0());
}

// The checks of OK in their order: each case spoils one input of a
// definition that otherwise passes, and names the message and the control
// that gets the focus.
TEST_F(CalcDialog, OkChecksInOrderAndFocusesTheOffendingInput) {
    CListRTable noTables;
    CListObs noObservers;
    CListGrid noGrids;
    // The lists are held by value, so each case carries its own set with at most one pointer
    // exchanged. The spoil step runs inside the open dialog, just before OK.
    struct Case {
        const char* what;
        CalcKind kind;
        std::function<void(CCalcDlg&)> spoil;
        Lists lists;
        int message; // 0: a numeric edit's own message
        // The control expected to have the focus after the refusal; 0 leaves the focus unchecked,
        // as in the case without switching modes.
        int focus;
    };
    const Lists all = ProjectLists();
    Lists withoutTables = all;
    withoutTables.rTables = &noTables;
    Lists withoutObservers = all;
    withoutObservers.observers = &noObservers;
    Lists withoutGrids = all;
    withoutGrids.grids = &noGrids;
    Lists withoutModes = all;
    // Here the pointer is null, where the other three cases pass an empty list. OK has to answer
    // with its message in this case too.
    withoutModes.swiMods = nullptr;
    // Builds a spoil step that writes one text into one control. Only the pointer to the text is
    // captured, which holds because the cases pass string literals.
    const auto text = [](int id, const char* t) {
        return [id, t](CCalcDlg& dialog) { dialog.GetDlgItem(id)->SetWindowText(t); };
    };
    const auto nothing = [](CCalcDlg&) {};
    const Case cases[] = {
        {"empty name", CalcKind::Illuminance, text(CCalcDlg::kNameId, ""), all, 17,
         CCalcDlg::kNameId},
        {"no grid", CalcKind::Illuminance, nothing, withoutGrids, 108, CCalcDlg::kGridId},
        {"no switching mode", CalcKind::Illuminance, nothing, withoutModes, 232, 0},
        {"height 1000", CalcKind::Illuminance, text(CCalcDlg::kHeightId, "1000"), all, 0,
         CCalcDlg::kHeightId},
        {"no observer", CalcKind::RoadLuminance, nothing, withoutObservers, 233,
         CCalcDlg::kObserverId},
        {"reflectance 0.96", CalcKind::GlareRating, text(CCalcDlg::kReflectanceId, "0.96"), all, 0,
         CCalcDlg::kReflectanceId},
        {"no R-table", CalcKind::RoadLuminance, nothing, withoutTables, 234, CCalcDlg::kRTableId},
        {"Q0 empty", CalcKind::RoadLuminance, text(CCalcDlg::kQ0Id, ""), all, 0, CCalcDlg::kQ0Id},
        {"lanes 7", CalcKind::RoadLuminance, text(CCalcDlg::kLanesId, "7"), all, 0,
         CCalcDlg::kLanesId},
        {"lanes 0", CalcKind::RoadLuminance, text(CCalcDlg::kLanesId, "0"), all, 0,
         CCalcDlg::kLanesId},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Declared inside the loop, so each case begins with no boxes and the count of one below
        // belongs to that case alone.
        MessageCapture messages;
        // The capture before gave up the message texts.
        SetMessageTextTable(&m_messageTexts);
        CCalcDef def = NewDef();
        def.SetKind(c.kind);
        if (c.kind == CalcKind::RoadLuminance || c.kind == CalcKind::GlareRating)
            def.SetGrid(Project().GetGrids().GetAt(2));
        m_checks.clear();
        const int result = Run(
            def, kCalcAdd, EditionOffer(Edition::Area),
            [&](CCalcDlg& dialog) {
                c.spoil(dialog);
                dialog.OnOK();
                EXPECT_EQ(orv::testing::ModalWindow(), &dialog) << "the dialog stays open";
                if (c.focus) {
                    EXPECT_EQ(dialog.GetFocusControlId(), c.focus);
                }
            },
            c.lists);
        // OK did not end the dialog, so Run cancelled it. IDOK here would mean that the spoiled
        // input was accepted.
        EXPECT_EQ(result, IDCANCEL);
        ASSERT_EQ(messages.boxes.size(), 1u);
        // For a numeric edit's own message the text is not compared, but the check above still
        // demands that exactly one box appeared.
        if (c.message) {
            EXPECT_EQ(messages.boxes[0].text, Err(c.message));
        }
        EXPECT_TRUE(m_checks.empty()) << "the model is asked only after every input";
    }
}

TEST_F(CalcDialog, TheModelsRefusalFocusesTheInputItNames) {
    // Plane illuminance towards an observer shows the height, the grid and
    // the observer; road luminance the R-table.
    const CCalc* road = Project().GetCalcs().FindByName("Road L");
    CCalcDef towardsObserver = NewDef();
    towardsObserver.SetKind(CalcKind::IlluminanceToObserver);
    towardsObserver.SetObserver(Project().GetObservers().GetAt(0));
    // The def pointer has two uses: its copy is edited in the dialog, and the pointer itself is
    // passed as the stored definition, whose identity the check must receive.
    const struct {
        int code;
        int focus;
        const CCalcDef* def;
    } cases[] = {
        {18, CCalcDlg::kNameId, &towardsObserver},
        {134, CCalcDlg::kObserverId, &towardsObserver},
        {138, CCalcDlg::kObserverId, &towardsObserver},
        {142, CCalcDlg::kRTableId, &road->GetDefinition()},
        {146, CCalcDlg::kHeightId, &towardsObserver},
        {173, CCalcDlg::kHeightId, &towardsObserver},
        {235, CCalcDlg::kGridId, &towardsObserver},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        CCalcDef def(*c.def);
        // From here the recorded check refuses with this code. All inputs are valid, so OK gets
        // past its own checks and the focus depends on the code alone.
        m_checkCode = c.code;
        m_checks.clear();
        const int focus = c.focus;
        EXPECT_EQ(Run(
                      def, kCalcChange, EditionOffer(Edition::Area),
                      [focus](CCalcDlg& dialog) {
                          // Parks the focus on a control that none of the cases expects. The focus
                          // found after OK must therefore have been moved there by the refusal.
                          dialog.GetDlgItem(CCalcDlg::kTypeId)->SetFocus();
                          dialog.OnOK();
                          EXPECT_EQ(orv::testing::ModalWindow(), &dialog);
                          EXPECT_EQ(dialog.GetFocusControlId(), focus);
                      },
                      {}, true, c.def),
                  IDCANCEL);
        ASSERT_EQ(m_checks.size(), 1u);
        EXPECT_EQ(m_checks[0].stored, c.def) << "the calculation's own name does not count";
    }
    // Any other code leaves the focus where it was.
    CCalcDef def(towardsObserver);
    // A code that is not among the cases above. With the focus parked on the type list again,
    // finding it there shows that the dialog did not move it.
    m_checkCode = 999;
    Run(def, kCalcChange, EditionOffer(Edition::Area), [](CCalcDlg& dialog) {
        dialog.GetDlgItem(CCalcDlg::kTypeId)->SetFocus();
        dialog.OnOK();
        EXPECT_EQ(dialog.GetFocusControlId(), CCalcDlg::kTypeId);
    });
}

TEST_F(CalcDialog, EdgeValuesAreAcceptedAndHiddenEditsAreNotRead) {
    // Height 0 on plane illuminance; lanes 1 and 6 on road luminance; a
    // glare rating's hidden height edit holding rubbish.
    CCalcDef plane = NewDef();
    EXPECT_EQ(Run(plane, kCalcAdd, EditionOffer(Edition::Area),
                  [](CCalcDlg& dialog) {
                      dialog.GetDlgItem(CCalcDlg::kHeightId)->SetWindowText("0");
                      dialog.OnOK();
                  }),
              IDOK);
    EXPECT_EQ(plane.GetHeight(), 0.0f);

    // Both ends of the range 1 to 6 must be accepted, the counterpart to the refused 0 and 7 in
    // the other tests.
    for (const char* lanes : {"1", "6"}) {
        CCalcDef road(Project().GetCalcs().FindByName("Road L")->GetDefinition());
        EXPECT_EQ(Run(road, kCalcChange, EditionOffer(Edition::Road),
                      [lanes](CCalcDlg& dialog) {
                          dialog.GetDlgItem(CCalcDlg::kLanesId)->SetWindowText(lanes);
                          dialog.OnOK();
                      }),
                  IDOK);
        EXPECT_EQ(road.GetLanes(), std::atoi(lanes));
    }

    // A glare rating shows only the observer and the reflectance, so height and Q0 are hidden. An
    // empty Q0 is refused on a road luminance; here both edits are emptied, and OK must pass
    // without a message.
    CCalcDef glare(Project().GetCalcs().FindByName("Glare")->GetDefinition());
    MessageCapture messages;
    EXPECT_EQ(Run(glare, kCalcChange, EditionOffer(Edition::Area),
                  [](CCalcDlg& dialog) {
                      dialog.GetDlgItem(CCalcDlg::kHeightId)->SetWindowText("");
                      dialog.GetDlgItem(CCalcDlg::kQ0Id)->SetWindowText("");
                      dialog.OnOK();
                  }),
              IDOK);
    EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(CalcDialog, ListChangesGoIntoTheDefinitionAtOnce) {
    CCalcDef def(Project().GetCalcs().FindByName("Road L")->GetDefinition());
    CRTable* second = Project().GetRTables().GetAt(1);
    // Gives the second table a Q0 of its own, so the "0.090" in the field can only come from the
    // table chosen in the step.
    second->SetQ0(0.09f);
    Run(def, kCalcChange, EditionOffer(Edition::Road), [&](CCalcDlg& dialog) {
        auto* tables = static_cast<COrvComboBox*>(dialog.GetDlgItem(CCalcDlg::kRTableId));
        tables->SetCurSel(1);
        dialog.OnRTableChange();
        EXPECT_EQ(Text(dialog, CCalcDlg::kQ0Id), "0.090");
        SetText(dialog, CCalcDlg::kNameId, "Renamed");
        dialog.OnNameChange();
    });
    // The step never presses OK, so Run cancels the dialog and the changes are there all the same.
    // A caller that wants to drop them on Cancel has to pass a copy, as this test does with the
    // project's calculation.
    EXPECT_EQ(def.GetRTable(), second);
    EXPECT_FLOAT_EQ(def.GetQ0(), 0.09f);
    EXPECT_EQ(def.GetName(), "Renamed");
}

} // namespace
