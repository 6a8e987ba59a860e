// The combo box of the dialogs: the overlay of a drop-down list in the four
// control states and after CBN_EDITCHANGE and CBN_SELENDOK, the widened
// edit field of a drop-down combo, entry values, the numeric edit field,
// and the notifications of the user's choices.
#include <gtest/gtest.h>

#include <vector>

#include "controls/control_kind.h"
#include "controls/tests/lists_dialog.h"

namespace {

using orv::testing::PressKey;
using Command = ListsDialog::Command;

class ComboBoxes : public ListsFixture {
protected:
    // The dialog comes from the base SetUp, so the entries are added after it. They keep the order
    // given here, and the tests count on Ceiling being 0, Wall 1 and Floor 2.
    void SetUp() override {
        ListsFixture::SetUp();
        for (const char* surface : {"Ceiling", "Wall", "Floor"})
            m_dialog.surface.AddString(surface);
    }
    // The overlay belongs to the drop-down list 1310. The other combo box, 1311, has a null
    // overlay, so this shortcut must not be copied for it.
    COrvTxtEdit& Overlay() { return *m_dialog.surface.GetOverlay(); }
};

TEST_F(ComboBoxes, DropDownListGetsAnOverlayRightAfterIt) {
    ASSERT_NE(m_dialog.surface.GetOverlay(), nullptr);
    EXPECT_EQ(m_dialog.height.GetOverlay(), nullptr) << "a drop-down combo has none";
    // (1310 + 10000) mod 57000 + 1 = 11311 is taken by the template.
    EXPECT_EQ(Overlay().GetDlgCtrlID(), 11312);
    // The overlay is the next sibling of its combo box, so it takes the same place in the dialog's
    // order of controls.
    EXPECT_EQ(m_dialog.surface.GetWindow(GW_HWNDNEXT), &Overlay());
    EXPECT_TRUE(HasWindowClass(&Overlay(), "Edit"));
    EXPECT_TRUE(Overlay().GetStyle() & ES_READONLY);
    EXPECT_TRUE(Overlay().GetExStyle() & WS_EX_CLIENTEDGE);
    EXPECT_FALSE(Overlay().IsWindowVisible());
    CRect combo = GetControlRectIn(&m_dialog, &m_dialog.surface);
    // The overlay starts one pixel lower than the combo box but ends at the same bottom edge, so
    // it is one pixel less high.
    combo.top += 1;
    EXPECT_EQ(GetControlRectIn(&m_dialog, &Overlay()), combo);
}

// A control state and what it does to the two windows that share one place: the overlay and the
// combo box it covers for.
struct StateCase {
    const char* name;
    int state;
    bool overlayVisible;
    bool overlayEnabled;
    bool comboVisible;
    bool comboEnabled;
};

void PrintTo(const StateCase& c, std::ostream* os) {
    *os << c.name;
}

class OverlayStates : public ComboBoxes, public ::testing::WithParamInterface<StateCase> {};

TEST_P(OverlayStates, ShowTheOverlayInPlaceOfTheComboBox) {
    const StateCase& c = GetParam();
    // The selection is made before the state changes, and the text is checked in each state. The
    // overlay therefore has to hold the current entry even while it is hidden.
    m_dialog.surface.SetCurSel(1);
    m_dialog.SetControlState(1310, c.state);
    EXPECT_EQ(GetControlWindowState(&m_dialog.surface), c.state);
    EXPECT_EQ(static_cast<bool>(Overlay().IsWindowVisible()), c.overlayVisible);
    EXPECT_EQ(static_cast<bool>(Overlay().IsWindowEnabled()), c.overlayEnabled);
    EXPECT_EQ(static_cast<bool>(m_dialog.surface.IsWindowVisible()), c.comboVisible);
    EXPECT_EQ(static_cast<bool>(m_dialog.surface.IsWindowEnabled()), c.comboEnabled);
    EXPECT_TRUE(Overlay().GetStyle() & ES_READONLY) << "the overlay is never editable";
    EXPECT_EQ(Overlay().GetWindowText(), "Wall");
}

// The read-only and disabled states both hide the combo box and show the overlay, and differ in
// whether the overlay is enabled. The enabled state shows the combo box alone, and the hidden one
// shows neither.
const StateCase kStateCases[] = {
    {"enabled", kStateEnabled, false, false, true, true},
    {"read_only", kStateReadOnly, true, true, false, false},
    {"disabled", kStateDisabled, true, false, false, false},
    {"hidden", kStateHidden, false, false, false, false},
};

INSTANTIATE_TEST_SUITE_P(Controls, OverlayStates, ::testing::ValuesIn(kStateCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ComboBoxes, ReadOnlyAndBackAgain) {
    m_dialog.surface.SetCurSel(2);
    m_dialog.SetControlState(1310, kStateReadOnly);
    EXPECT_EQ(Overlay().GetWindowText(), "Floor");
    m_dialog.SetControlState(1310, kStateEnabled);
    EXPECT_TRUE(m_dialog.surface.IsWindowVisible());
    EXPECT_FALSE(Overlay().IsWindowVisible());
    // Another state value is only recorded.
    m_dialog.SetControlState(1310, 7);
    // The value 7 is none of the four states handled above. GetControlWindowState gives it back,
    // while the combo box stays visible as the enabled state left it.
    EXPECT_EQ(GetControlWindowState(&m_dialog.surface), 7);
    EXPECT_TRUE(m_dialog.surface.IsWindowVisible());
}

TEST_F(ComboBoxes, OverlayFollowsTheSelectionEndedByTheUser) {
    m_dialog.surface.SetCurSel(0);
    EXPECT_EQ(Overlay().GetWindowText(), "Ceiling");
    m_dialog.FocusControl(1310);
    // The list is closed, so one Down ends a selection at once. CBN_SELENDOK comes before
    // CBN_SELCHANGE. The expected list has nothing for the SetCurSel above, because a choice made
    // by the program sends no notification.
    PressKey(VK_DOWN);
    EXPECT_EQ(m_dialog.surface.GetCurSel(), 1);
    EXPECT_EQ(Overlay().GetWindowText(), "Wall") << "refreshed by CBN_SELENDOK";
    const std::vector<Command> expected = {{1310, CBN_SELENDOK}, {1310, CBN_SELCHANGE}};
    EXPECT_EQ(m_dialog.notifications, expected) << "the dialog hears of it too";
}

TEST_F(ComboBoxes, OverlayFollowsAnEditChange) {
    m_dialog.surface.SetCurSel(0);
    // The framework's selection leaves the overlay alone ...
    m_dialog.surface.CComboBox::SetCurSel(2);
    EXPECT_EQ(Overlay().GetWindowText(), "Ceiling");
    // ... until the combo box reports a change.
    m_dialog.SendMessage(WM_COMMAND, MAKEWPARAM(1310, CBN_EDITCHANGE),
                         reinterpret_cast<LPARAM>(m_dialog.surface.GetSafeHwnd()));
    EXPECT_EQ(Overlay().GetWindowText(), "Floor");
    // Emptying the list through COrvComboBox clears the overlay in the same step, with no
    // notification needed.
    m_dialog.surface.ResetContent();
    EXPECT_EQ(Overlay().GetWindowText(), "");
    EXPECT_EQ(m_dialog.surface.GetCount(), 0);
}

TEST_F(ComboBoxes, SelectionByTextAndValue) {
    COrvComboBox& combo = m_dialog.surface;
    // The start value only has to differ from the index expected later. With nothing selected
    // GetSelIndex returns false, the item data is 0 and the text is empty.
    int index = 5;
    EXPECT_FALSE(combo.GetSelIndex(index));
    EXPECT_EQ(combo.GetSelItemData(), 0u);
    EXPECT_EQ(combo.GetSelText(), "");
    int wall = 0;
    // This address needs more than 32 bits: cut to 32 it would be 0x1234 and the comparisons below
    // would fail. It is only stored and compared, and must not be dereferenced.
    void* const far = reinterpret_cast<void*>(uintptr_t{0x7F0000001234u});
    combo.SetItemData(1, reinterpret_cast<DWORD_PTR>(&wall));
    combo.AddObjectItem("Roof", far);
    // Inserting at 0 moves the others up by one, so the order is Sky 0, Ceiling 1, Wall 2, Floor
    // 3, Roof 4. That is why Roof is found at 4 and "wa" at 2, and why Wall keeps the data set
    // while it was at 1.
    combo.InsertItem(0, "Sky", 7);
    EXPECT_EQ(combo.GetItemText(0), "Sky");
    EXPECT_EQ(combo.SelectItemData(reinterpret_cast<DWORD_PTR>(far)), 4);
    EXPECT_EQ(reinterpret_cast<void*>(combo.GetSelItemData()), far);
    EXPECT_EQ(Overlay().GetWindowText(), "Roof");
    EXPECT_EQ(combo.SelectItemData(99), -1);
    EXPECT_EQ(combo.GetCurSel(), 4) << "a missing value leaves the selection";
    EXPECT_EQ(combo.SelectString("wa"), 2) << "the first entry beginning with the text";
    EXPECT_TRUE(combo.GetSelIndex(index));
    EXPECT_EQ(index, 2);
    EXPECT_EQ(reinterpret_cast<int*>(combo.GetSelItemData()), &wall);
    EXPECT_EQ(combo.GetSelText(), "Wall");
    EXPECT_EQ(combo.GetText(), "Wall");
    EXPECT_EQ(Overlay().GetWindowText(), "Wall");
}

TEST_F(ComboBoxes, DropDownEditIsWidenedWhenReadOnlyOrDisabled) {
    COrvComboBox& combo = m_dialog.height;
    CWnd* edit = combo.GetWindow(GW_CHILD);
    ASSERT_TRUE(IsEditWindow(edit));
    CRect saved;
    edit->GetWindowRect(&saved);
    // GetWindowRect gives screen coordinates. They are turned into the combo box's own, so that
    // the later comparisons do not depend on where the dialog stands.
    combo.ScreenToClient(&saved);
    CRect whole;
    combo.GetWindowRect(&whole);
    // The edit field grows by one pixel at the left, top and bottom, and to the right until its
    // margins on both sides are equal. With a box 120 wide and a field at 3, 3 that is 15 high,
    // the result runs from 2 to 118 across and from 2 to 19 down.
    const CRect widened(saved.left - 1, saved.top - 1,
                        saved.left - 1 + whole.Width() - 2 * saved.left + 2,
                        saved.top - 1 + saved.Height() + 2);
    auto editRect = [&] {
        CRect r;
        edit->GetWindowRect(&r);
        combo.ScreenToClient(&r);
        return r;
    };
    m_dialog.SetControlState(1311, kStateReadOnly);
    EXPECT_TRUE(combo.IsWindowVisible());
    // A drop-down combo has no overlay to show instead, so in the read-only state it stays visible
    // and enabled itself, and its edit field is made read-only.
    EXPECT_TRUE(combo.IsWindowEnabled());
    EXPECT_TRUE(edit->GetStyle() & ES_READONLY);
    EXPECT_EQ(editRect(), widened);
    m_dialog.SetControlState(1311, kStateEnabled);
    EXPECT_FALSE(edit->GetStyle() & ES_READONLY);
    // Back in the enabled state the field must have exactly its first rectangle. If a pixel were
    // left over, it would grow with each change of state, and the second widening below would miss
    // the expected size.
    EXPECT_EQ(editRect(), saved);
    m_dialog.SetControlState(1311, kStateDisabled);
    EXPECT_FALSE(combo.IsWindowEnabled());
    EXPECT_TRUE(combo.IsWindowVisible());
    EXPECT_EQ(editRect(), widened);
    m_dialog.SetControlState(1311, kStateHidden);
    EXPECT_FALSE(combo.IsWindowVisible());
}

TEST_F(ComboBoxes, NumericEditFieldOnlyWhenAskedBeforeAttaching) {
    COrvComboBox& height = m_dialog.height;
    // The kind of the child window shows that this combo box got its numeric edit field when the
    // dialog attached it.
    EXPECT_EQ(GetControlKind(height.GetWindow(GW_CHILD)), kOrvNumEdit);
    height.SetRange("0", "10", TRUE, TRUE, 3, 2, FALSE);
    height.SetFloat(2.5f);
    EXPECT_EQ(height.GetText(), "2.50");
    EXPECT_FLOAT_EQ(height.GetFloat(), 2.5f);
    EXPECT_TRUE(height.Validate(TRUE));
    // The text is put into the child window directly, past SetFloat, as an entry outside the range
    // 0 to 10. Validate refuses it with message 252, which gives both limits with the field's two
    // decimals.
    height.GetWindow(GW_CHILD)->SetWindowText("12");
    EXPECT_FALSE(height.Validate(TRUE));
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{"252 0.00 10.00"});
    height.ResetContent();
    EXPECT_EQ(height.GetText(), "");

    // Asked after attaching: nothing changes.
    COrvComboBox late;
    ASSERT_TRUE(
        late.Create(CBS_DROPDOWN | WS_CHILD | WS_VISIBLE, CRect(10, 10, 120, 90), &m_dialog, 1399));
    // The window exists already, so the request comes too late and the child stays a plain edit
    // field. SetRange and SetFloat then have no effect on the text, and GetFloat gives 0 even for
    // "abc".
    late.UseNumericEdit();
    late.SetRange("0", "10", TRUE, TRUE, 3, 2, FALSE);
    late.SetFloat(2.5f);
    EXPECT_EQ(late.GetText(), "");
    EXPECT_EQ(GetControlKind(late.GetWindow(GW_CHILD)), kEditWindow);
    late.GetWindow(GW_CHILD)->SetWindowText("abc");
    EXPECT_TRUE(late.Validate(TRUE)) << "without the numeric edit every text passes";
    EXPECT_FLOAT_EQ(late.GetFloat(), 0.0f);
    EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(ComboBoxes, TypingInTheEditFieldNotifiesTheDialog) {
    COrvComboBox& height = m_dialog.height;
    height.SetRange("0", "100", TRUE, TRUE, 3, 1, FALSE);
    height.AddString("2.5");
    height.SetCurSel(0);
    EXPECT_TRUE(m_dialog.notifications.empty()) << "the program's changes are quiet";
    m_dialog.FocusControl(1311);
    // The typed character replaces the whole entry: the text becomes "7", not "2.57" or "72.5".
    // CBN_EDITUPDATE comes before CBN_EDITCHANGE.
    orv::testing::TypeText("7");
    const std::vector<Command> expected = {{1311, CBN_EDITUPDATE}, {1311, CBN_EDITCHANGE}};
    EXPECT_EQ(m_dialog.notifications, expected);
    EXPECT_EQ(height.GetText(), "7");
}

TEST_F(ComboBoxes, DroppedListChoiceAndCancel) {
    m_dialog.surface.SetCurSel(0);
    m_dialog.FocusControl(1310);
    PressKey(VK_F4);
    ASSERT_TRUE(m_dialog.surface.GetDroppedState());
    // In the open list the two Downs move from 0 to 2 without a notification. Enter then sends
    // CBN_SELENDOK, CBN_CLOSEUP and CBN_SELCHANGE in this order.
    PressKey(VK_DOWN);
    PressKey(VK_DOWN);
    PressKey(VK_RETURN);
    EXPECT_FALSE(m_dialog.surface.GetDroppedState());
    EXPECT_EQ(m_dialog.surface.GetCurSel(), 2);
    EXPECT_EQ(Overlay().GetWindowText(), "Floor");
    std::vector<Command> expected = {
        {1310, CBN_DROPDOWN}, {1310, CBN_SELENDOK}, {1310, CBN_CLOSEUP}, {1310, CBN_SELCHANGE}};
    EXPECT_EQ(m_dialog.notifications, expected);

    // The dialog goes on adding to the list, so it is emptied before the second part. Escape puts
    // entry 2 back after the Up, and no CBN_SELCHANGE follows a cancelled choice.
    m_dialog.notifications.clear();
    m_dialog.surface.ShowDropDown(TRUE);
    PressKey(VK_UP);
    PressKey(VK_ESCAPE);
    EXPECT_EQ(m_dialog.surface.GetCurSel(), 2) << "cancelled";
    expected = {{1310, CBN_DROPDOWN}, {1310, CBN_SELENDCANCEL}, {1310, CBN_CLOSEUP}};
    EXPECT_EQ(m_dialog.notifications, expected);
}

TEST_F(ComboBoxes, TheDroppedListIsAsWideAsItsLongestItem) {
    const std::string longest = "Semi-cylindrical illuminance on a plane through the observer";
    m_dialog.surface.AddString(longest.c_str());
    CRect box;
    m_dialog.surface.GetWindowRect(&box);
    m_dialog.FocusControl(1310);
    PressKey(VK_F4);
    ASSERT_TRUE(m_dialog.surface.GetDroppedState());
    CRect drop;
    int widest = 0;
    // The list can be measured only while it is open, so Escape comes after this call. It fills in
    // the list's rectangle and the width that the longest item needs.
    ASSERT_TRUE(orv::testing::OpenDropListRect(&drop, &widest));
    PressKey(VK_ESCAPE);
    // If the item fitted into the box, the width check below would pass without any widening, so
    // the test stops here in that case.
    ASSERT_GT(widest, box.Width()) << "the item is wider than the box";
    EXPECT_GE(drop.Width(), widest) << "the longest item shows whole";
    EXPECT_EQ(drop.left, box.left);
    EXPECT_EQ(drop.top, box.bottom);

    // Short items: the list keeps the box's width.
    m_dialog.surface.DeleteString(
        static_cast<UINT>(m_dialog.surface.FindStringExact(-1, longest.c_str())));
    PressKey(VK_F4);
    ASSERT_TRUE(orv::testing::OpenDropListRect(&drop, &widest));
    PressKey(VK_ESCAPE);
    EXPECT_EQ(drop.Width(), box.Width());
}

TEST_F(ComboBoxes, SortedSearchesIgnoreCase) {
    // This is the plain framework class, without an overlay or notifications to follow. CBS_SORT
    // puts the entries in the order Ceiling 0, floor 1, wall 2, whatever the order of adding.
    CComboBox sorted;
    ASSERT_TRUE(sorted.Create(CBS_DROPDOWNLIST | CBS_SORT | WS_CHILD | WS_VISIBLE,
                              CRect(10, 10, 120, 90), &m_dialog, 1399));
    for (const char* name : {"wall", "Ceiling", "floor"})
        sorted.AddString(name);
    CString text;
    sorted.GetLBText(1, text);
    EXPECT_EQ(text, "floor");
    EXPECT_EQ(sorted.FindStringExact(-1, "WALL"), 2);
    // The search begins after entry 0, passes floor and wall, and comes round to Ceiling last.
    EXPECT_EQ(sorted.FindString(0, "c"), 0) << "round the list from after the start";
    EXPECT_EQ(sorted.SelectString(-1, "x"), CB_ERR);
    EXPECT_EQ(sorted.GetCurSel(), -1);
    sorted.SetWindowText("FLOOR");
    EXPECT_EQ(sorted.GetCurSel(), 1) << "a drop-down list's text selects its entry";
    // The text set was "FLOOR", but the box shows the entry as it is spelled in the list.
    EXPECT_EQ(sorted.GetWindowText(), "floor");
}

} // namespace
