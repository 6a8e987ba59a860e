// The list boxes of the list dialogs: where the columns of an entry are
// drawn, entry values that keep whole pointers, deleting a multiple
// selection from the last entry to the first, selection without
// scrolling, sorted entries and searches, and keys mapped to commands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/numbers.h"
#include "controls/control_kind.h"
#include "controls/tests/lists_dialog.h"
#include "platform/dc.h"

namespace {

using orv::testing::PressKey;

// One split to check: the text and the column positions as fractions of the width of rect, with
// the pieces expected from left to right in the coordinates of rect.
struct ColumnCase {
    const char* name;
    const char* text;
    std::vector<float> columns;
    CRect rect;
    std::vector<ListColumnPiece> expected;
};

// GoogleTest finds this overload by argument type and prints the case name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const ColumnCase& c, std::ostream* os) {
    *os << c.name;
}

class ColumnPieces : public ::testing::TestWithParam<ColumnCase> {};

// Column i runs from left + width × position(i - 1) to left + width ×
// position(i), both products cut to whole pixels; pieces past the last
// position go together into the rest.
TEST_P(ColumnPieces, SplitTheTextAtTheColumnEdges) {
    const ColumnCase& c = GetParam();
    const std::vector<ListColumnPiece> pieces = ListColumnPieces(c.text, c.columns, c.rect);
    // Ends the test on a different count, because the loop below indexes the expected pieces by
    // the number of actual ones.
    ASSERT_EQ(pieces.size(), c.expected.size());
    for (size_t i = 0; i < pieces.size(); ++i) {
        EXPECT_EQ(pieces[i].text, c.expected[i].text) << "piece " << i;
        EXPECT_EQ(pieces[i].left, c.expected[i].left) << "piece " << i;
        EXPECT_EQ(pieces[i].right, c.expected[i].right) << "piece " << i;
    }
}

const std::vector<float> kFortySeventy = {0.4f, 0.7f};

// In empty_last_piece the width is 100, so the edges lie at 40 and 70. The trailing tab still
// yields a second, empty piece, and that piece ends at its own column edge 70, not at the right
// side 100. Only text beyond the last position runs to the right side.
const ColumnCase kColumnCases[] = {
    // 250 × 0.4 = 100, 250 × 0.7 = 175.
    {"three_pieces",
     "Spot\t2\t3.5 m",
     kFortySeventy,
     CRect(10, 0, 260, 16),
     {{"Spot", 10, 110}, {"2", 110, 185}, {"3.5 m", 185, 260}}},
    {"rest_keeps_its_tabs",
     "a\tb\tc\td",
     kFortySeventy,
     CRect(10, 0, 260, 16),
     {{"a", 10, 110}, {"b", 110, 185}, {"c\td", 185, 260}}},
    {"fewer_pieces_than_columns",
     "alone",
     kFortySeventy,
     CRect(10, 0, 260, 16),
     {{"alone", 10, 110}}},
    {"empty_last_piece", "a\t", kFortySeventy, CRect(0, 0, 100, 16), {{"a", 0, 40}, {"", 40, 70}}},
    // 333 × 0.4 = 133.2 and 333 × 0.7 = 233.1, cut to 133 and 233.
    {"products_cut",
     "a\tb\tc",
     kFortySeventy,
     CRect(0, 0, 333, 16),
     {{"a", 0, 133}, {"b", 133, 233}, {"c", 233, 333}}},
    {"no_columns_one_line", "a\tb", {}, CRect(4, 0, 200, 16), {{"a\tb", 4, 200}}},
};

// The case names become part of the test names, where GoogleTest accepts only letters, digits and
// underscores and wants each name once.
INSTANTIATE_TEST_SUITE_P(Controls, ColumnPieces, ::testing::ValuesIn(kColumnCases),
                         [](const auto& info) { return std::string(info.param.name); });

using ListBoxes = ListsFixture;

TEST_F(ListBoxes, ControlKindsOfListsCombosAndTheColourButton) {
    EXPECT_EQ(GetControlKind(&m_dialog.luminaires), kOrvListBox);
    EXPECT_EQ(GetControlKind(&m_dialog.obstacles), kOrvCheckListBox);
    EXPECT_EQ(GetControlKind(&m_dialog.surface), kOrvComboBox);
    EXPECT_EQ(GetControlKind(m_dialog.colour), kOrvColorButton);
    CListBox list;
    ASSERT_TRUE(list.Create(WS_CHILD, CRect(0, 0, 50, 50), &m_dialog, 1398));
    CComboBox combo;
    ASSERT_TRUE(combo.Create(CBS_DROPDOWNLIST | WS_CHILD, CRect(0, 0, 50, 50), &m_dialog, 1399));
    EXPECT_EQ(GetControlKind(&list), kFrameworkListBox);
    EXPECT_EQ(GetControlKind(&combo), kFrameworkComboBox);
    // Windows without an object are known by their class names.
    CWnd* bareList = CWnd::FromHandle(list.Detach());
    CWnd* bareCombo = CWnd::FromHandle(combo.Detach());
    EXPECT_EQ(GetControlKind(bareList), kListBoxWindow);
    EXPECT_EQ(GetControlKind(bareCombo), kComboBoxWindow);
    // Detach took the windows away from the list and combo objects, whose destructors therefore no
    // longer destroy them.
    bareList->DestroyWindow();
    bareCombo->DestroyWindow();
}

// Zero and a value equal to kFloatEpsilon are dropped, while 1.2e-7, just above it, stays. The
// positions kept are not sorted: the tiny one remains last, as it was given.
TEST_F(ListBoxes, ColumnPositionsLeaveOutValuesAtTheFloatEpsilon) {
    const float positions[] = {0.4f, 0.0f, kFloatEpsilon, 0.7f, 1.2e-7f};
    m_dialog.luminaires.SetColumnPositions(5, positions);
    EXPECT_EQ(m_dialog.luminaires.GetColumnPositions(), (std::vector<float>{0.4f, 0.7f, 1.2e-7f}));
    // The singular form replaces the whole set of positions and does not append to it.
    m_dialog.luminaires.SetColumnPosition(0.5f);
    EXPECT_EQ(m_dialog.luminaires.GetColumnPositions(), std::vector<float>{0.5f});
}

// Dark pixels of the first entry between x0 and x1 (client coordinates of
// a list without frame and scroll bars, where they are the window's).
int InkBetween(CWnd* list, int x0, int x1, int height) {
    int ink = 0;
    for (int x = std::max(0, x0); x < x1; ++x)
        for (int y = 1; y + 1 < height; ++y) {
            const COLORREF c = orv::testing::WindowPixel(list, x, y);
            // A pixel counts as ink when its three channels add up to less than 384, that is, when
            // they average below 128. The loop leaves out the top and bottom pixel rows of the
            // entry.
            ink += GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 128;
        }
    return ink;
}

TEST_F(ListBoxes, DrawsEachPieceAtItsColumn) {
    COrvListBox list;
    ASSERT_TRUE(list.Create(LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | WS_CHILD | WS_VISIBLE,
                            CRect(10, 10, 260, 60), &m_dialog, 1399));
    list.SetColumnPositions(2, kFortySeventy.data());
    list.AddTextItem("W\tW\tW");
    m_dialog.UpdateWindow();
    CRect item;
    list.GetItemRect(0, &item);
    // The edges 100 and 175 used below are 0.4 and 0.7 of exactly this width, so another width
    // would make them meaningless.
    ASSERT_EQ(item.Width(), 250);
    const int h = item.Height();
    // Each W must leave ink within six pixels right of its column edge, and the ten pixels left of
    // the edge must be empty. The first column has nothing to its left to look at.
    for (const int left : {0, 100, 175}) {
        EXPECT_GT(InkBetween(&list, left, left + 6, h), 0) << "text starts at " << left;
        if (left > 0) {
            EXPECT_EQ(InkBetween(&list, left - 10, left, h), 0) << "nothing just left of " << left;
        }
    }
}

TEST_F(ListBoxes, GreyedEntriesDrawTheirTextInGrey) {
    COrvListBox list;
    ASSERT_TRUE(list.Create(LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | WS_CHILD | WS_VISIBLE,
                            CRect(10, 10, 260, 60), &m_dialog, 1399));
    // Both entries have the same text and object, so a difference in brightness can come only from
    // the greyed flag.
    int object = 0;
    list.AddObjectItem("WWWW", &object);
    list.AddObjectItemGrayed("WWWW", &object, TRUE);
    m_dialog.UpdateWindow();
    CRect item;
    list.GetItemRect(0, &item);
    // The darkest pixel of each entry's text.
    auto darkest = [&](int entry) {
        // Starts at the sum of a white pixel, 765, so an entry without any text would return the
        // brightest value and fail the check for the normal entry.
        int least = 3 * 255;
        for (int x = 0; x < 40; ++x)
            for (int y = 1; y + 1 < item.Height(); ++y) {
                // The row of a later entry is found by multiplying with the height of entry 0,
                // which relies on the fixed item height of LBS_OWNERDRAWFIXED.
                const COLORREF c = orv::testing::WindowPixel(&list, x, entry * item.Height() + y);
                least = std::min(least, GetRValue(c) + GetGValue(c) + GetBValue(c));
            }
        return least;
    };
    const COLORREF grey = GetSysColor(COLOR_GRAYTEXT);
    // Text smoothing keeps thin strokes from reaching their full colour, so both checks leave
    // room: normal text must fall below an average of 60 a channel, and grey text may be at most
    // 20 a channel darker than the system's grey.
    EXPECT_LT(darkest(0), 3 * 60);
    EXPECT_GE(darkest(1), GetRValue(grey) + GetGValue(grey) + GetBValue(grey) - 3 * 20);
}

TEST_F(ListBoxes, EntryValuesKeepWholePointers) {
    RecordingListBox& list = m_dialog.luminaires;
    int local = 0;
    // An address above 4 GiB, as model objects have on 64-bit systems;
    // only stored and compared, never followed.
    void* const far = reinterpret_cast<void*>(uintptr_t{0x7F12345678ABu});
    EXPECT_EQ(list.AddObjectItem("local", &local), 0);
    EXPECT_EQ(list.AddObjectItem("far", far), 1);
    EXPECT_EQ(list.AddIntItem("minus five", -5), 2);
    // Index -1 inserts at the end, so the new entry gets index 3.
    EXPECT_EQ(list.InsertFloatItem(-1, "two and a half", 2.5f), 3);
    EXPECT_EQ(list.AddTextItem("text"), 4);
    EXPECT_EQ(reinterpret_cast<void*>(list.GetItemData(0)), &local);
    EXPECT_EQ(reinterpret_cast<void*>(list.GetItemData(1)), far);
    // The value is pointer-sized, so it is narrowed in two steps to get the negative number back.
    EXPECT_EQ(static_cast<int>(static_cast<intptr_t>(list.GetItemData(2))), -5);
    EXPECT_FLOAT_EQ(list.GetItemFloat(3), 2.5f);
    // Reading an integer entry as a float converts the number, -5 to -5.0. The text entry below
    // has no value and reads as 0.
    EXPECT_FLOAT_EQ(list.GetItemFloat(2), -5.0f);
    EXPECT_FLOAT_EQ(list.GetItemFloat(4), 0.0f);
    EXPECT_EQ(list.GetItemRecord(4)->kind, ListValueKind::kNone);
    EXPECT_EQ(list.GetItemData(99), 0u) << "no entry, no value";
    EXPECT_EQ(list.SelectItemByData(reinterpret_cast<DWORD_PTR>(far), TRUE, TRUE), 5)
        << "returns the number of entries";
    // The result 5 above is the entry count and says nothing about a match, so the selection
    // itself is read to see that entry 1 was found by its full pointer.
    int first = -1;
    ASSERT_TRUE(list.GetFirstSel(first));
    EXPECT_EQ(first, 1);
    list.SelectItemByData(12345, TRUE, TRUE);
    EXPECT_EQ(list.GetSelCount(), 1) << "no such value: a multiple selection stays";

    COrvListBox& single = m_dialog.grids;
    single.AddIntItem("one", 1);
    single.AddIntItem("two", 2);
    // The same call treats a missing value differently in a single-selection list: value 2 makes
    // entry 1 current, then value 3 leaves no entry current, whereas the multiple selection above
    // was kept.
    single.SelectItemByData(2, TRUE, FALSE);
    EXPECT_EQ(single.GetCurSel(), 1);
    single.SelectItemByData(3, TRUE, FALSE);
    EXPECT_EQ(single.GetCurSel(), -1) << "no such value: no current entry";
}

TEST_F(ListBoxes, DeletesAMultipleSelectionFromTheLastToTheFirst) {
    RecordingListBox& list = m_dialog.luminaires;
    for (const char* name : {"A", "B", "C", "D", "E", "F"})
        list.AddTextItem(name);
    for (int i : {1, 3, 4})
        list.SelectItem(i, TRUE, FALSE);
    // GetFirstSel gives the lowest selected index, and GetNextSel continues after the index passed
    // to it, so 1 is followed by 3.
    int first = -1, next = -1;
    ASSERT_TRUE(list.GetFirstSel(first));
    ASSERT_TRUE(list.GetNextSel(first, next));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(next, 3);
    list.DeleteSelected();
    // The record is filled by the list's DeleteItem override, in the order of the deletions. Going
    // from the last entry down keeps the remaining indices valid: removing 1 first would turn
    // entries 3 and 4 into 2 and 3, and the wrong ones would go.
    EXPECT_EQ(list.deleted, (std::vector<UINT>{4, 3, 1}));
    ASSERT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.GetItemText(0), "A");
    EXPECT_EQ(list.GetItemText(1), "C");
    EXPECT_EQ(list.GetItemText(2), "F");
    list.deleted.clear();
    list.DeleteAll();
    // The indices recorded are those at the time of each deletion; 2, 1, 0 shows that emptying the
    // list also runs from the end and reports each entry.
    EXPECT_EQ(list.deleted, (std::vector<UINT>{2, 1, 0}));
    EXPECT_EQ(list.GetCount(), 0);
}

TEST_F(ListBoxes, DeletesTheSelectedEntryOfASingleSelectionList) {
    COrvListBox& list = m_dialog.grids;
    for (const char* name : {"A", "B", "C"})
        list.AddTextItem(name);
    list.SelectItem(1, TRUE, FALSE);
    list.DeleteSelected();
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetItemText(0), "A");
    EXPECT_EQ(list.GetItemText(1), "C");
    // Deleting the current entry does not make its neighbour current, so there is no first
    // selected entry afterwards.
    int index = -1;
    EXPECT_FALSE(list.GetFirstSel(index));
    EXPECT_FALSE(list.GetNextSel(-1, index)) << "single selection has no next";
}

TEST_F(ListBoxes, SelectingWithoutScrollKeepsTheTopEntry) {
    RecordingListBox& list = m_dialog.luminaires;
    // With forty entries, entry 35 lies far below the visible part when the list is at the top, so
    // any scrolling shows up as a changed top index.
    for (int i = 0; i < 40; ++i)
        list.AddIntItem("Luminaire " + std::to_string(i), i);
    list.SetTopIndex(0);
    list.SelectItem(35, TRUE, FALSE);
    EXPECT_EQ(list.GetTopIndex(), 0);
    EXPECT_GT(list.GetSel(35), 0);
    list.SelectItem(35, FALSE, FALSE);
    EXPECT_EQ(list.GetSel(35), 0) << "a multiple-selection list deselects";
    list.SelectItem(36, TRUE, TRUE);
    EXPECT_GT(list.GetTopIndex(), 0) << "scrolled to the entry";

    list.ClearSelection();
    // Both ends of a range belong to it: 2 to 5 selects four entries, and clearing 3 to 3 removes
    // one of them, which leaves three.
    list.SelectRange(2, 5, TRUE);
    EXPECT_EQ(list.GetSelCount(), 4);
    list.SelectRange(3, 3, FALSE);
    EXPECT_EQ(list.GetSel(3), 0);
    EXPECT_EQ(list.GetSelCount(), 3);
    // No entry of that text: index -1 selects every entry of a multiple-selection list.
    list.SelectItemByText("none", TRUE, FALSE);
    EXPECT_EQ(list.GetSelCount(), 40);
    list.ClearSelection();
    EXPECT_EQ(list.GetSelCount(), 0);
}

TEST_F(ListBoxes, SortedListsOrderTextsWithoutRegardToCase) {
    COrvListBox& list = m_dialog.grids;
    // The entries are added out of order, each with its alphabetical rank as value, so index i
    // must hold value i + 1. A comparison that put capitals first would place Bravo and Alpha
    // before charlie too, but the searches below also ignore case.
    list.AddIntItem("delta", 4);
    list.AddIntItem("Alpha", 1);
    list.AddIntItem("charlie", 3);
    list.AddIntItem("Bravo", 2);
    ASSERT_EQ(list.GetCount(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(static_cast<int>(list.GetItemData(i)), i + 1) << list.GetItemText(i);
    int index = -1;
    EXPECT_TRUE(list.FindItem("BR", index)) << "a sorted list finds a beginning";
    EXPECT_EQ(index, 1);
    list.SelectItemByText("CHARLIE", TRUE, FALSE);
    EXPECT_EQ(list.GetCurSel(), 2);
    list.SelectItemByText("echo", TRUE, FALSE);
    EXPECT_EQ(list.GetCurSel(), -1) << "none clears the current entry";
    // The range is given backwards, and entry 3 becomes current: a single-selection list takes the
    // first argument, not the lower index.
    list.SelectRange(3, 1, TRUE);
    EXPECT_EQ(list.GetCurSel(), 3) << "single selection makes the first current";

    RecordingListBox& unsorted = m_dialog.luminaires;
    unsorted.AddTextItem("Bravo");
    // The same beginning that found Bravo in the sorted list must fail here, while the whole text
    // matches in any case.
    EXPECT_FALSE(unsorted.FindItem("BR", index)) << "an unsorted list wants the whole text";
    EXPECT_TRUE(unsorted.FindItem("bravo", index));
    EXPECT_EQ(index, 0);
}

TEST_F(ListBoxes, CompareItemComparesTextsNotRecords) {
    COrvListBox& list = m_dialog.grids;
    list.AddTextItem("Bravo");
    list.AddTextItem("delta");
    // Only the fields set here have a defined value; the rest of the structure is uninitialised,
    // so the comparison must not depend on them.
    COMPAREITEMSTRUCT compare;
    compare.CtlType = ODT_LISTBOX;
    compare.itemID1 = 1;
    compare.itemData1 = reinterpret_cast<DWORD_PTR>(list.GetItemRecord(1));
    compare.itemID2 = 0;
    compare.itemData2 = reinterpret_cast<DWORD_PTR>(list.GetItemRecord(0));
    EXPECT_EQ(list.CompareItem(&compare), 1) << "delta after Bravo";
    // The entry being added carries its text.
    const char* added = "ALPHA";
    // An itemID2 of -1 marks an entry that is not in the list yet. Its data then points to plain
    // text, not to a record as for the entries compared above.
    compare.itemID2 = static_cast<UINT>(-1);
    compare.itemData2 = reinterpret_cast<DWORD_PTR>(added);
    EXPECT_EQ(list.CompareItem(&compare), 1);
    // itemData1 still holds the record of entry 1, delta. The expected 0 against bravo therefore
    // shows that the first text is looked up by itemID1, which now names Bravo, and that case does
    // not count.
    compare.itemID1 = 0;
    compare.itemData2 = reinterpret_cast<DWORD_PTR>("bravo");
    EXPECT_EQ(list.CompareItem(&compare), 0);
}

TEST_F(ListBoxes, TextExtentUsesTheListFont) {
    RecordingListBox& list = m_dialog.luminaires;
    const CSize one = list.GetTextExtent("W");
    const CSize four = list.GetTextExtent("WWWW");
    EXPECT_GT(one.cx, 0);
    // Advances are fractional: four letters are within a pixel a letter of four times one.
    EXPECT_NEAR(four.cx, 4 * one.cx, 4);
    // The height belongs to the font and not to the text, so longer text leaves it unchanged.
    EXPECT_EQ(four.cy, one.cy);
    list.SetHorizontalExtent(600);
    EXPECT_EQ(list.GetHorizontalExtent(), 600);
}

// A mapped key becomes the dialog's command when the dialog has that
// control enabled; the list never sees the key, whatever became of it.
TEST_F(ListBoxes, MappedKeysNeverReachTheList) {
    RecordingListBox& list = m_dialog.luminaires;
    list.AddTextItem("A");
    list.AddTextItem("B");
    // Delete is mapped to a control of the dialog, and Insert to an id for which no command may
    // arrive.
    list.SetKeyCommand(VK_DELETE, 1330);
    list.SetKeyCommand(VK_INSERT, 4444);
    m_dialog.FocusControl(1300);
    ASSERT_EQ(FocusId(), 1300);

    PressKey(VK_DELETE);
    EXPECT_EQ(m_dialog.commands, (std::vector<ListsDialog::Command>{{1330, 0}}));
    EXPECT_EQ(list.keys, 0);

    // The command target is tested at each key press, so disabling the control after the mapping
    // was set still stops the command.
    m_dialog.SetControlState(1330, kStateDisabled);
    PressKey(VK_DELETE);
    PressKey(VK_INSERT);
    EXPECT_EQ(m_dialog.commands.size(), 1u) << "disabled or missing: no command";
    EXPECT_EQ(list.keys, 0);

    // The last argument holds Alt. The mapping applies to the bare key, so this press reaches the
    // list's own handler and raises its key count.
    PressKey(VK_DELETE, false, false, true);
    EXPECT_EQ(list.keys, 1) << "with Alt the key goes to the list";
    PressKey(VK_DOWN);
    EXPECT_EQ(list.keys, 2) << "unmapped keys go to the list";
    EXPECT_EQ(m_dialog.commands.size(), 1u);

    // A later mapping of a key replaces the earlier one.
    list.SetKeyCommand(VK_INSERT, 1331);
    PressKey(VK_INSERT);
    EXPECT_EQ(m_dialog.commands.back(), (ListsDialog::Command{1331, 0}));
    EXPECT_EQ(list.keys, 2);
}

TEST_F(ListBoxes, CheckListSendsItsDeleteCommand) {
    RecordingCheckListBox& list = m_dialog.obstacles;
    list.AddTextItem("Pillar");
    list.AddTextItem("Wall");
    m_dialog.FocusControl(1302);
    PressKey(VK_DELETE);
    // Without a delete command the key arrives at the list as usual, which sets the count that
    // must stay at 1 from here on.
    EXPECT_EQ(list.keys, 1) << "no delete command set";
    list.SetDeleteCommand(1330);
    PressKey(VK_DELETE);
    EXPECT_EQ(m_dialog.commands, (std::vector<ListsDialog::Command>{{1330, 0}}));
    EXPECT_EQ(list.keys, 1);
    // A hidden target gives no command, just like a disabled one, and the list still does not see
    // the key.
    m_dialog.SetControlState(1330, kStateHidden);
    PressKey(VK_DELETE);
    EXPECT_EQ(list.keys, 1);
    EXPECT_EQ(m_dialog.commands.size(), 1u);
}

TEST_F(ListBoxes, CheckListTogglesItsBoxesByClickAndSpace) {
    RecordingCheckListBox& list = m_dialog.obstacles;
    list.AddTextItem("Pillar");
    list.AddTextItem("Wall");
    list.SetCheck(1, 1);
    EXPECT_EQ(list.GetCheck(0), 0);
    EXPECT_EQ(list.GetCheck(1), 1);
    CRect item;
    list.GetItemRect(0, &item);
    m_dialog.FocusControl(1302);
    // The frame of the list lies before its client area.
    orv::testing::ClickAt(&list, item.Height() / 2 + 2, item.Height() / 2 + 2);
    // The click landed in the box at the left of the first entry, so it does two things at once:
    // it ticks the box and selects the entry.
    EXPECT_EQ(list.GetCheck(0), 1);
    int selected = -1;
    EXPECT_TRUE(list.GetFirstSel(selected));
    EXPECT_EQ(selected, 0);
    PressKey(VK_SPACE);
    EXPECT_EQ(list.GetCheck(0), 0);
    // The click sends the selection change before the check change, and Space adds only a check
    // change because the selection stays. SetCheck at the start of the test adds nothing: setting
    // a box from code sends no notification.
    const std::vector<ListsDialog::Command> expected = {
        {1302, LBN_SELCHANGE}, {1302, CLBN_CHKCHANGE}, {1302, CLBN_CHKCHANGE}};
    EXPECT_EQ(m_dialog.notifications, expected);
}

TEST_F(ListBoxes, ArrowKeysMoveTheSelection) {
    COrvListBox& list = m_dialog.grids;
    for (const char* name : {"A", "B", "C"})
        list.AddTextItem(name);
    list.SelectItem(0, TRUE, FALSE);
    m_dialog.FocusControl(1301);
    PressKey(VK_DOWN);
    EXPECT_EQ(list.GetCurSel(), 1);
    PressKey(VK_END);
    EXPECT_EQ(list.GetCurSel(), 2);
    // One for each key press. The SelectItem call before them sent none.
    EXPECT_EQ(m_dialog.notifications.size(), 2u);

    RecordingListBox& extended = m_dialog.luminaires;
    for (const char* name : {"A", "B", "C", "D"})
        extended.AddTextItem(name);
    // Sets the starting entry for the Shift presses: two steps down from 0 select entries 0 to 2.
    // Down without Shift then drops that range and leaves only entry 3 selected.
    extended.SelectItem(0, TRUE, FALSE);
    m_dialog.FocusControl(1300);
    PressKey(VK_DOWN, true);
    PressKey(VK_DOWN, true);
    EXPECT_EQ(extended.GetSelCount(), 3) << "Shift extends from the anchor";
    PressKey(VK_DOWN);
    EXPECT_EQ(extended.GetSelCount(), 1);
    EXPECT_GT(extended.GetSel(3), 0);
}

} // namespace
