// Text and selection operations on an edit: the room left for typing,
// inserting and deleting characters with the selection kept on the same
// characters.
#include <gtest/gtest.h>

#include "controls/edit_text_ops.h"
#include "controls/tests/controls_dialog.h"

namespace {

// Checks the edit helpers against a live edit control of the fixture's dialog. Each test puts text
// and selection in with Set, calls the helpers, and compares text and both selection ends at once
// through State. Steps within a test build on each other, so their order matters.
class EditTextOps : public DialogFixture {
protected:
    CWnd* Edit() { return Item(1008); }
    void Set(const char* text, int start, int end) {
        // Text goes in first, since replacing it resets the edit's selection.
        Edit()->SetWindowText(text);
        Edit()->SendMessage(EM_SETSEL, static_cast<WPARAM>(start), end);
    }
    std::tuple<CString, int, int> State() {
        CString text;
        int start = 0, end = 0;
        GetEditTextAndSelection(Edit(), text, start, end);
        return {text, start, end};
    }
};

TEST_F(EditTextOps, RoomCountsTheCharactersOutsideTheSelection) {
    Set("abcdefgh", 2, 4);
    // Typing replaces the selection, so 8 characters less 2 selected leave 6, and 10 - 6 = 4.
    EXPECT_EQ(GetEditRoom(Edit(), 10), 4);
    EXPECT_TRUE(HasEditRoom(Edit(), 10));
    EXPECT_EQ(GetEditRoom(Edit(), 5), -1) << "already too long";
    EXPECT_FALSE(HasEditRoom(Edit(), 5));
    EXPECT_TRUE(HasEditRoom(Edit(), 0)) << "no maximum";
    // A maximum of 0 falls back to 65535.
    EXPECT_EQ(GetEditRoom(Edit(), 0), 65535 - 6);
}

TEST_F(EditTextOps, InsertMovesTheSelectionEndsAfterThePosition) {
    Set("abc", 1, 2);
    InsertEditChar(Edit(), 0, 'x');
    EXPECT_EQ(State(), std::make_tuple(CString("xabc"), 2, 3));
    // The start equals the position 2 and stays; the end moves from 3 to 4.
    InsertEditChar(Edit(), 2, 'y');
    EXPECT_EQ(State(), std::make_tuple(CString("xaybc"), 2, 4)) << "an end at the position stays";
    // A negative position inserts at the front, 99 at the end.
    InsertEditChar(Edit(), -1, '-');
    EXPECT_EQ(State(), std::make_tuple(CString("-xaybc"), 3, 5));
    InsertEditChar(Edit(), 99, 'z');
    EXPECT_EQ(State(), std::make_tuple(CString("-xaybcz"), 3, 5));
}

TEST_F(EditTextOps, DeleteMovesTheSelectionEndsBack) {
    Set("12.50", 3, 5);
    DeleteEditChar(Edit(), 2);
    EXPECT_EQ(State(), std::make_tuple(CString("1250"), 2, 4));
    DeleteEditChar(Edit(), 9);
    EXPECT_EQ(State(), std::make_tuple(CString("1250"), 2, 4)) << "past the end: nothing";
    // The selection 2 to 4 is half-open: its end is outside.
    EXPECT_TRUE(IsInEditSelection(Edit(), 2));
    EXPECT_TRUE(IsInEditSelection(Edit(), 3));
    EXPECT_FALSE(IsInEditSelection(Edit(), 4));
    EXPECT_FALSE(IsInEditSelection(Edit(), 1));
}

} // namespace
