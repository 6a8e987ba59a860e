// The stand-in's list and combo boxes and the window services the controls
// built on them rely on: owner-drawn lists without texts that ask their
// owner to order and to forget items, searches round the list, a combo
// box's edit field in the tab order, a disabled window that keeps the
// focus, creation by class name, and the destruction messages.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/button.h"
#include "platform/combo_box.h"
#include "platform/edit.h"
#include "platform/list_box.h"
#include "platform/tests/stand_in_fixture.h"

using orv::testing::PressKey;

namespace {

// The list tests share one dialog, made anew for each test from template 750, with its controls
// 751 to 754 attached to members. Numbers travel through the list's string-pointer parameter, so
// such a pointer must never be read as text; the owner's CompareItem settles both order and
// equality. Overridden handlers record what reaches them in counters and vectors, which the tests
// read afterwards, in places after the window itself is gone. Class creation by name needs no
// dialog and so stands outside the fixture.
const char* Data(uintptr_t value) {
    return reinterpret_cast<const char*>(value);
}

// Items whose data are numbers, ordered by number; deletions recorded.
class NumberList : public CListBox {
public:
    // Gives a sign and not a difference: the data are unsigned, so 10 - 20 would wrap to a huge
    // positive number. The 0 for equal data is what lets FindString meet an item.
    int CompareItem(COMPAREITEMSTRUCT* compare) override {
        ++compares;
        return compare->itemData1 < compare->itemData2   ? -1
               : compare->itemData1 > compare->itemData2 ? 1
                                                         : 0;
    }
    void DeleteItem(DELETEITEMSTRUCT* item) override { deleted.push_back(item->itemData); }
    int compares = 0;
    std::vector<DWORD_PTR> deleted;
};

// A button that counts its focus messages.
class FocusButton : public CButton {
public:
    // Gains and losses share one counter, so focus that left and came back would add two; an
    // unchanged value proves that neither happened.
    int focusMessages = 0;

protected:
    void OnSetFocus(CWnd* old) override {
        ++focusMessages;
        CButton::OnSetFocus(old);
    }
    void OnKillFocus(CWnd* next) override {
        ++focusMessages;
        CButton::OnKillFocus(next);
    }
};

class ListsDialog : public CDialog {
public:
    ListsDialog() : CDialog(750) {}
    NumberList numbers;
    CListBox names;
    CComboBox combo;
    FocusButton apply;

protected:
    // The members have windows only once this has run, so the dialog must be shown before a test
    // touches a control.
    void DoDataExchange(CDataExchange* dx) override {
        DDX_Control(dx, 751, numbers);
        DDX_Control(dx, 752, names);
        DDX_Control(dx, 753, combo);
        DDX_Control(dx, 754, apply);
    }
};

class StandInLists : public ::testing::Test {
protected:
    void SetUp() override { ShowModeless(m_dialog, 750); }
    ListsDialog m_dialog;
};

TEST_F(StandInLists, SortedListWithoutTextsAsksItsOwner) {
    NumberList& list = m_dialog.numbers;
    // Added out of order, so 10, 20, 30 at indices 0 to 2 can only come from sorting.
    for (uintptr_t value : {30u, 10u, 20u})
        list.AddString(Data(value));
    ASSERT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.GetItemData(0), 10u);
    EXPECT_EQ(list.GetItemData(1), 20u);
    EXPECT_EQ(list.GetItemData(2), 30u);
    EXPECT_GT(list.compares, 0);
    EXPECT_EQ(list.FindString(-1, Data(20)), 1) << "found by the owner's order";
    // 25 falls between 20 and 30: a search that settled for the nearest place in the order would
    // wrongly return an index.
    EXPECT_EQ(list.FindString(-1, Data(25)), LB_ERR);
    // Deleting index 1 takes 20 and leaves 10, 30. Inserting at -1 appends 40, and the reset then
    // forgets 40, 30, 10.
    list.DeleteString(1);
    list.InsertString(-1, Data(40));
    list.ResetContent();
    EXPECT_EQ(list.deleted, (std::vector<DWORD_PTR>{20, 40, 30, 10})) << "reset from the last";
    list.AddString(Data(5));
    m_dialog.DestroyWindow();
    EXPECT_EQ(list.deleted.back(), 5u) << "a list that goes forgets its items";
}

TEST_F(StandInLists, SearchesGoRoundTheListWithoutRegardToCase) {
    CListBox& list = m_dialog.names;
    // The indices below rely on this list keeping the order of adding; sorted, Bravo would come
    // last and not at 0.
    for (const char* name : {"Bravo", "alpha", "Alpine"})
        list.AddString(name);
    EXPECT_EQ(list.FindString(-1, "AL"), 1);
    // The search begins after the given index: from 1 it meets Alpine at 2, while from 2 it wraps
    // past Bravo at 0 to alpha at 1.
    EXPECT_EQ(list.FindString(1, "al"), 2);
    EXPECT_EQ(list.FindString(2, "al"), 1) << "round past the end";
    EXPECT_EQ(list.FindStringExact(-1, "ALPHA"), 1);
    EXPECT_EQ(list.FindStringExact(-1, "alp"), LB_ERR);
    EXPECT_EQ(list.SelectString(-1, "b"), 0);
    EXPECT_EQ(list.GetCurSel(), 0);
    // An index out of range fails and also clears the selection made just above.
    EXPECT_EQ(list.SetCurSel(7), LB_ERR);
    EXPECT_EQ(list.GetCurSel(), -1);
    EXPECT_EQ(list.SetSel(0), LB_ERR) << "single selection has no SetSel";
    // Filled beforehand, so the empty result shows that GetText overwrites the text even for an
    // index that doesn't exist.
    CString text = "x";
    list.GetText(9, text);
    EXPECT_EQ(text, "");
    for (int i = 0; i < 30; ++i)
        list.AddString("item");
    // Asks for the last of 33 items as the top one; the list must stop earlier, yet still scroll.
    list.SetTopIndex(list.GetCount() - 1);
    CRect client;
    list.GetItemRect(0, &client);
    EXPECT_LT(list.GetTopIndex(), list.GetCount() - 1) << "the last page stays full";
    EXPECT_GT(list.GetTopIndex(), 0);
}

// A list with a vertical scroll bar shows it once its items overflow,
// also when they are added after the list is shown, and hides it when
// they fit again.
TEST_F(StandInLists, AListShowsItsScrollBarWhileItsItemsOverflow) {
    CListBox& list = m_dialog.names;
    orv::testing::ProcessEvents();
    list.AddString("One");
    EXPECT_FALSE(orv::testing::ShowsVerticalScrollBar(&list));
    CRect client;
    list.GetClientRect(&client);
    // Whole rows only. If 6 fit, the loop adds 9 entries to the first one, and 10 items are 4 more
    // than the list can show.
    const int visible = client.Height() / list.GetItemHeight(0);
    ASSERT_GE(visible, 2);
    for (int i = 1; i < visible + 4; ++i)
        list.AddString(("Entry " + std::to_string(i)).c_str());
    EXPECT_TRUE(orv::testing::ShowsVerticalScrollBar(&list));
    std::filesystem::create_directories(ORV_PLATFORM_TEST_OUTPUT);
    EXPECT_TRUE(
        orv::testing::SaveWindowImage(&m_dialog, ORV_PLATFORM_TEST_OUTPUT "/list_overflowing.png"));
    while (list.GetCount() > 1)
        list.DeleteString(0);
    EXPECT_FALSE(orv::testing::ShowsVerticalScrollBar(&list));
}

TEST_F(StandInLists, ComboEditFieldStandsInTheComboPlaceInTheTabOrder) {
    // With TRUE as the last parameter the first one is the window to focus; with FALSE it would
    // mean a step forward or back.
    m_dialog.SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(m_dialog.combo.GetSafeHwnd()),
                         TRUE);
    CWnd* focus = CWnd::GetFocus();
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(focus->GetParent(), &m_dialog.combo) << "the edit field has the focus";
    EXPECT_EQ(focus->GetDlgCtrlID(), 1001);
    PressKey(VK_TAB);
    EXPECT_EQ(FocusId(), 754);
    m_dialog.combo.SetWindowText("abc");
    // Shift+Tab goes back from 754 to the edit field, which must select the text set while the
    // focus was elsewhere.
    PressKey(VK_TAB, true);
    ASSERT_EQ(FocusId(), 1001);
    // Neither start value is a valid result, so a message that wrote nothing would fail the
    // checks.
    int start = -1, end = -1;
    CWnd::GetFocus()->SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                                  reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 3) << "its text selected";
}

TEST_F(StandInLists, DisabledDialogKeepsItsFocusQuietly) {
    m_dialog.apply.SetFocus();
    orv::testing::ProcessEvents();
    ASSERT_EQ(FocusId(), 754);
    // Taken after the events are worked off, because the arrival of the focus itself is counted.
    const int before = m_dialog.apply.focusMessages;
    m_dialog.EnableWindow(FALSE);
    EXPECT_FALSE(m_dialog.IsWindowEnabled());
    EXPECT_TRUE(m_dialog.apply.IsWindowEnabled()) << "a child keeps its own state";
    m_dialog.EnableWindow(TRUE);
    orv::testing::ProcessEvents();
    EXPECT_EQ(FocusId(), 754);
    EXPECT_EQ(m_dialog.apply.focusMessages, before);
}

class Creatable : public CWnd {
    DECLARE_DYNCREATE(Creatable)
};
IMPLEMENT_DYNCREATE(Creatable, CWnd)

TEST(StandInClasses, CreatableByTheirName) {
    const CRuntimeClass* rc = CRuntimeClass::FromName("Creatable");
    ASSERT_NE(rc, nullptr);
    std::unique_ptr<CObject> object(rc->CreateObject());
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(object->IsKindOf(RUNTIME_CLASS(Creatable)));
    EXPECT_TRUE(object->IsKindOf(RUNTIME_CLASS(CWnd)));
    // CWnd has a runtime class, as IsKindOf above uses it, but no way to make an object from it,
    // so the lookup by name leaves it out.
    EXPECT_EQ(CRuntimeClass::FromName("CWnd"), nullptr) << "not creatable";
    EXPECT_EQ(RUNTIME_CLASS(CWnd)->CreateObject(), nullptr);
}

// A window whose object records its destruction.
class Watched : public CWnd {
public:
    // Stays -1 if OnDestroy never runs, which differs from 0, a window whose children went first.
    int childrenAtDestroy = -1;
    bool detachedAfter = false;
    // Must be set before the window is destroyed: PostNcDestroy writes through it without a check.
    int* ncDestroys = nullptr;

protected:
    // Counts before calling the base class, walking from the first child through its siblings.
    void OnDestroy() override {
        int n = 0;
        for (CWnd* c = GetWindow(GW_CHILD); c; c = c->GetWindow(GW_HWNDNEXT))
            ++n;
        childrenAtDestroy = n;
        CWnd::OnDestroy();
    }
    void PostNcDestroy() override {
        detachedAfter = m_hWnd == nullptr;
        ++*ncDestroys;
    }
};

TEST_F(StandInLists, DestroyTellsTheObjectFirstAndLetsGoLast) {
    int ncDestroys = 0;
    Watched window;
    window.ncDestroys = &ncDestroys;
    ASSERT_TRUE(window.CreateEx(0, "Generic", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50),
                                &m_dialog, 760));
    CEdit inner;
    ASSERT_TRUE(inner.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 20, 10), &window, 761));
    // Only the outermost window is destroyed here; both objects live on the stack, so their
    // members can still be read afterwards.
    m_dialog.DestroyWindow();
    EXPECT_EQ(window.childrenAtDestroy, 1) << "WM_DESTROY comes while the children exist";
    EXPECT_TRUE(window.detachedAfter);
    EXPECT_EQ(ncDestroys, 1);
}

} // namespace
