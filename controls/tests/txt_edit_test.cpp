// The text edit: its checks with their messages, leading and trailing
// blanks, the program-set text, multi-line limits, and paste through the
// typing filter.
#include <gtest/gtest.h>

#include "controls/tests/controls_dialog.h"
#include "platform/clipboard.h"
#include "platform/testing/input_driver.h"

using orv::testing::BeepCount;
using orv::testing::PressKey;
using orv::testing::TypeText;

namespace {

// The tests work on two edits of the dialog: the single-line name, whose control ID is 1001, and
// the multi-line remarks, whose ID is 1021. FocusId() is compared with these numbers.
class TxtEdits : public DialogFixture {
protected:
    COrvTxtEdit& Name() { return m_dialog.name; }
    COrvTxtEdit& Remarks() { return m_dialog.remarks; }
    // The user types the text into an empty edit.
    void UserTypes(COrvTxtEdit& edit, const char* text) {
        // Focus comes first because typed keys go to the window that has it. Emptying the edit
        // then keeps text from an earlier step out of the result.
        edit.SetFocus();
        edit.SetWindowText("");
        TypeText(text);
    }
};

TEST_F(TxtEdits, NameOfAtMost20Characters) {
    // The second argument says whether an empty text is allowed; here it is not, so the limits ask
    // for 1 to 20 characters.
    Name().SetLimits(20, FALSE);
    Name().SetWindowText(CString(21, 'x'));
    EXPECT_FALSE(Name().Validate(TRUE));
    // The captured text is the message number and its argument, here the maximum. TakeMessages()
    // also clears the list, so the next expectation sees just what was shown after this point.
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{"262 20"});
    EXPECT_EQ(FocusId(), 1001);
    Name().SetWindowText("");
    EXPECT_FALSE(Name().Validate(TRUE));
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{"262 20"}) << "a maximum is set";
    // Blanks alone count as empty, so three of them fail although they are well within the 20
    // characters.
    Name().SetWindowText("   ");
    EXPECT_FALSE(Name().Validate(FALSE));
    EXPECT_TRUE(TakeMessages().empty()) << "no message without report";
    Name().SetWindowText(CString(20, 'x'));
    EXPECT_TRUE(Name().Validate(TRUE));
}

TEST_F(TxtEdits, EmptyTextWrittenByTheProgramPassesUntilTheUserTypes) {
    Name().SetLimits(20, FALSE);
    // SetText marks the text as the program's own, which is why an empty one passes here. The same
    // empty text put in with SetWindowText fails in the test above.
    Name().SetText("");
    EXPECT_TRUE(Name().Validate(TRUE));
    // Typing one letter and removing it leaves the edit as empty as before, but now the user has
    // changed it, so the ordinary check applies again.
    UserTypes(Name(), "a");
    PressKey(VK_BACK);
    EXPECT_FALSE(Name().Validate(TRUE));
    EXPECT_EQ(TakeMessages().size(), 1u);
}

TEST_F(TxtEdits, EmptyTextWithoutAMaximumGivesMessage261) {
    // A maximum of 0 means no limit. There is then no number to name, so the message is 261 and
    // not 262.
    Name().SetLimits(0, FALSE);
    Name().SetWindowText("");
    EXPECT_FALSE(Name().Validate(TRUE));
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{"261"});
    EXPECT_FALSE(Name().IsFilled(TRUE));
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{"261"});
    Name().SetLimits(0, TRUE);
    EXPECT_TRUE(Name().Validate(TRUE));
}

TEST_F(TxtEdits, NoLeadingBlanksByTypingTrailingBlanksDropped) {
    Name().SetLimits(20, FALSE);
    // The beep counter runs on across tests and steps, so its value is noted first and the checks
    // compare the difference.
    const int beeps = BeepCount();
    UserTypes(Name(), " ");
    EXPECT_EQ(Name().GetWindowText(), "");
    EXPECT_EQ(BeepCount(), beeps + 1);
    // Typing goes on in the same edit, still empty after the refused blank. The trailing blanks
    // stay in the window; GetText drops them when the user has edited the text and keeps them when
    // SetText wrote it.
    TypeText("Lamp  ");
    EXPECT_EQ(Name().GetWindowText(), "Lamp  ");
    EXPECT_EQ(Name().GetText(), "Lamp") << "the user edited it";
    Name().SetText("Lamp  ");
    EXPECT_EQ(Name().GetText(), "Lamp  ") << "set by the program";
}

TEST_F(TxtEdits, TypingStopsAtTheMaximumLength) {
    Name().SetLimits(3, FALSE);
    const int beeps = BeepCount();
    UserTypes(Name(), "abcd");
    EXPECT_EQ(Name().GetWindowText(), "abc");
    EXPECT_EQ(BeepCount(), beeps + 1);
}

TEST_F(TxtEdits, PasteGoesThroughTheFilter) {
    Name().SetLimits(5, FALSE);
    SetClipboardText(" ab\tcdef\nxyz");
    const int beeps = BeepCount();
    Name().SetFocus();
    Name().SetWindowText("");
    // The two flags are Shift and Ctrl, in that order, so this is Ctrl+V.
    PressKey('V', false, true);
    // No leading blank, no tab, the first line only, up to the five
    // characters the field holds; a beep for what was left out.
    EXPECT_EQ(Name().GetWindowText(), "abcde");
    EXPECT_EQ(BeepCount(), beeps + 1);
    EXPECT_TRUE(TakeMessages().empty());
    // SetWindowText is not held to the limit of 5, so the field starts with 7 characters. The room
    // for a paste is 5 - 7 = -2, which takes nothing and gives message 300 with the limit.
    Name().SetWindowText("abcdefg");
    Name().SetSel(7, 7);
    Name().Paste();
    EXPECT_EQ(Name().GetWindowText(), "abcdefg") << "a text over the limit takes nothing";
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{"300 5"});
    EXPECT_EQ(FocusId(), 1001) << "the user goes on in the field";
}

// Ctrl+V and Shift+Insert paste on any line of a multi-line edit, line
// breaks and all, up to its limits; a paste that can take nothing says
// why. The texts are the window's, with "\r\n" between lines.
TEST_F(TxtEdits, MultiLinePasteOnAnyLine) {
    // The caret is a byte offset into the window text, where a line break takes two bytes. An
    // empty message list means the paste took at least part of the clipboard.
    struct Case {
        const char* what;
        const char* text;
        int caret;
        const char* clip;
        bool shiftInsert;
        const char* after;
        std::vector<std::string> messages;
    };
    // In "first\r\nsecond" the second line starts at byte 7, so caret 9 is after "se" and 13 is
    // the end. With 12 characters a line, "second" leaves room for 6 digits. "the last one" has
    // exactly 12, so nothing fits even in its middle. Four lines use up the limit of 4, so a
    // further break is refused.
    const Case cases[] = {
        {"Ctrl+V on the second line",
         "first\r\nsecond",
         9,
         "PASTE",
         false,
         "first\r\nsePASTEcond",
         {}},
        {"Shift+Insert on the second line",
         "first\r\nsecond",
         13,
         "PASTE",
         true,
         "first\r\nsecondPASTE",
         {}},
        {"lines pasted as lines",
         "first\r\nsecond",
         13,
         "\none\ntwo",
         false,
         "first\r\nsecond\r\none\r\ntwo",
         {}},
        {"cut where the line is full",
         "first\r\nsecond",
         13,
         "0123456789",
         true,
         "first\r\nsecond012345",
         {}},
        {"a full line",
         "first\r\nthe last one",
         12,
         "more",
         false,
         "first\r\nthe last one",
         {"303 12"}},
        {"the lines all used", "a\r\nb\r\nc\r\nd", 7, "\ne", true, "a\r\nb\r\nc\r\nd", {"312 4"}},
        {"no text", "first\r\nsecond", 13, "", false, "first\r\nsecond", {"327"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The limits are 60 characters in total, 12 a line and 4 lines, with an empty text
        // allowed. They and the text are set anew for each case, so no case depends on the one
        // before.
        Remarks().SetMultiLine(60, 12, 4, TRUE);
        Remarks().SetText(c.text);
        Remarks().SetFocus();
        Remarks().SetSel(c.caret, c.caret);
        SetClipboardText(c.clip);
        PressKey(c.shiftInsert ? VK_INSERT : 'V', c.shiftInsert, !c.shiftInsert);
        EXPECT_EQ(Remarks().GetWindowText(), c.after);
        EXPECT_EQ(TakeMessages(), c.messages);
        EXPECT_EQ(FocusId(), 1021);
    }
    // Shift+Insert on a single-line edit too; Insert alone pastes nothing.
    Name().SetLimits(20, FALSE);
    UserTypes(Name(), "ab");
    SetClipboardText("cd");
    PressKey(VK_INSERT);
    EXPECT_EQ(Name().GetWindowText(), "ab");
    PressKey(VK_INSERT, true);
    EXPECT_EQ(Name().GetWindowText(), "abcd");
}

TEST_F(TxtEdits, MultiLineTextsAndLimits) {
    Remarks().SetMultiLine(100, 5, 2, TRUE);
    // The program passes and gets "\n" between lines while the window holds "\r\n". Selections
    // therefore count one byte more for each break than GetText shows.
    Remarks().SetText("ab\ncd");
    EXPECT_EQ(Remarks().GetWindowText(), "ab\r\ncd");
    EXPECT_EQ(Remarks().GetText(), "ab\ncd");
    Remarks().SetFocus();
    // The window text has 6 bytes, so 7 puts the caret at its end, where the typing below
    // continues after "cd".
    Remarks().SetSel(7, 7);
    const int beeps = BeepCount();
    PressKey(VK_RETURN);
    EXPECT_EQ(Remarks().GetWindowText(), "ab\r\ncd") << "two lines at most";
    TypeText("efg");
    EXPECT_EQ(Remarks().GetWindowText(), "ab\r\ncdefg");
    TypeText("h");
    EXPECT_EQ(Remarks().GetWindowText(), "ab\r\ncdefg") << "five characters a line";
    // Byte 4 is the start of the second line, so Backspace would remove the break: 2 + 5 = 7
    // characters on a line that takes 5. Delete at byte 2, before the break, is refused for the
    // same reason.
    Remarks().SetSel(4, 4);
    PressKey(VK_BACK);
    EXPECT_EQ(Remarks().GetWindowText(), "ab\r\ncdefg") << "joining would make 7";
    Remarks().SetSel(2, 2);
    PressKey(VK_DELETE);
    EXPECT_EQ(Remarks().GetWindowText(), "ab\r\ncdefg");
    // The four beeps are for Return, the "h", Backspace and Delete; the accepted "efg" gives none.
    EXPECT_EQ(BeepCount(), beeps + 4);
    Remarks().SetSel(0, 2);
    EXPECT_EQ(Remarks().GetSelText(), "ab");
    Remarks().SetSel(3, 3);
    EXPECT_EQ(Remarks().GetSelText(), "ab\ncdefg") << "the whole text without a selection";
    // Bytes 6 to 9 are "efg". With them gone the lines have 2 characters each, and the joined line
    // of 4 fits within 5.
    Remarks().SetSel(6, 9);
    PressKey(VK_BACK);
    EXPECT_EQ(Remarks().GetText(), "ab\ncd");
    Remarks().SetSel(4, 4);
    PressKey(VK_BACK);
    EXPECT_EQ(Remarks().GetText(), "abcd") << "short enough to join";
}

TEST_F(TxtEdits, ALineLengthOfZeroIsNoLimit) {
    // Zero lifts the limits on the whole text and on a line, but for the number of lines it takes
    // a negative value.
    Remarks().SetMultiLine(0, 0, -1, TRUE);
    Remarks().SetFocus();
    Remarks().SetWindowText("");
    TypeText("abc");
    PressKey(VK_RETURN);
    TypeText("d");
    EXPECT_EQ(Remarks().GetText(), "abc\nd");
}

TEST_F(TxtEdits, BlanksFillAMultiLineEditOnlyWhenEmptyIsAllowed) {
    Remarks().SetMultiLine(100, 50, 5, TRUE);
    // Two blanks are text where empty is allowed, but count as nothing where something must be
    // entered.
    Remarks().SetWindowText("  ");
    EXPECT_TRUE(Remarks().IsFilled(FALSE));
    Remarks().SetMultiLine(100, 50, 5, FALSE);
    EXPECT_FALSE(Remarks().IsFilled(FALSE));
    Remarks().ClearText();
    EXPECT_EQ(Remarks().GetWindowText(), "");
}

// A text longer than its edit allows (from a file written elsewhere, say):
// the keys that shorten it work, as everywhere else; what would make it
// longer, or a line longer than it was, is refused with a beep.
TEST_F(TxtEdits, KeysThatShortenAnOverLongTextWork) {
    // 120 characters in a field of 60 a line, then a line of 5.
    const std::string longLine = [] {
        std::string line;
        for (int i = 0; i < 12; ++i)
            line += "0123456789";
        return line;
    }();
    const std::string text = longLine + "\r\nshort";
    // Offset of the "\r". The short line starts at breakAt + 2 = 122 and the text ends at breakAt
    // + 7 = 127.
    const int breakAt = 120;
    struct Case {
        const char* what;
        bool multiLine;
        int start, end; // the selection (bytes of the window text)
        UINT key;       // VK_BACK, VK_DELETE, or a character typed
        std::string after;
    };
    const std::string name(30, 'n');
    // A case expecting the text unchanged expects a refusal. Deleting bytes 100 to 124 leaves a
    // line of 100 + 3 = 103, still over 60 but shorter than 120, so it is accepted. Joining
    // "short" would make 125, longer than before, so it is refused. The short line itself may
    // grow, from 5 to 6.
    const Case cases[] = {
        {"backspace at the end of the long line", true, breakAt, breakAt, VK_BACK,
         longLine.substr(0, 119) + "\r\nshort"},
        {"delete at its start", true, 0, 0, VK_DELETE, longLine.substr(1) + "\r\nshort"},
        {"a selection in it deleted", true, 10, 70, VK_BACK,
         longLine.substr(0, 10) + longLine.substr(70) + "\r\nshort"},
        {"a selection over the break, the line joined shorter", true, 100, breakAt + 4, VK_DELETE,
         longLine.substr(0, 100) + "ort"},
        {"backspace joining the short line to it", true, breakAt + 2, breakAt + 2, VK_BACK, text},
        {"delete joining the short line to it", true, breakAt, breakAt, VK_DELETE, text},
        {"a character typed into it", true, 50, 50, 'x', text},
        {"a character typed into the short line", true, breakAt + 7, breakAt + 7, 'x', text + "x"},
        {"backspace in a name over its maximum", false, 30, 30, VK_BACK, name.substr(1)},
        {"delete in it", false, 0, 0, VK_DELETE, name.substr(1)},
        {"a character typed into it", false, 30, 30, 'x', name},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        COrvTxtEdit& edit = c.multiLine ? Remarks() : Name();
        if (c.multiLine)
            edit.SetMultiLine(620, 60, 10, TRUE);
        else
            edit.SetLimits(20, FALSE);
        edit.SetText(c.multiLine ? CString(text) : CString(name));
        edit.SetFocus();
        edit.SetSel(c.start, c.end);
        const int beeps = BeepCount();
        // Key codes and characters share one field. A new case cannot type a full stop here,
        // because its code 0x2E is also VK_DELETE.
        if (c.key == VK_BACK || c.key == VK_DELETE)
            PressKey(c.key);
        else
            TypeText(std::string(1, static_cast<char>(c.key)));
        const bool refused = c.after == std::string(c.multiLine ? text : name);
        EXPECT_EQ(edit.GetWindowText(), c.after);
        EXPECT_EQ(BeepCount() - beeps, refused ? 1 : 0);
    }
}

// Capacities of the program's text fields, counted in characters: an
// accented letter (two or three bytes of UTF-8) typed as the last character
// a field takes is kept whole and passes; the next character is refused.
class TxtEditCapacities : public TxtEdits, public ::testing::WithParamInterface<int> {};

TEST_P(TxtEditCapacities, AccentedLetterAtTheCapacityIsKeptWhole) {
    const int capacity = GetParam();
    for (const std::string letter : {"\u00FC", "\u00C9", "\u20AC", "\u0160"}) {
        SCOPED_TRACE(letter);
        Name().SetLimits(capacity, FALSE);
        // At capacity 20 with the euro sign this is 19 + 3 = 22 bytes but 20 characters, so a
        // limit counted in bytes would fail here. At capacity 1 the letter stands alone.
        const std::string kept = std::string(static_cast<size_t>(capacity - 1), 'x') + letter;
        const int beeps = BeepCount();
        UserTypes(Name(), (kept + "y").c_str());
        EXPECT_EQ(Name().GetText(), kept);
        EXPECT_EQ(BeepCount(), beeps + 1) << "the character after the capacity";
        EXPECT_TRUE(Name().Validate(TRUE));
        EXPECT_TRUE(TakeMessages().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(TxtEdit, TxtEditCapacities, ::testing::Values(1, 8, 20, 45, 60, 80));

TEST_F(TxtEdits, CharacterTheFilesCannotKeepIsRefusedNamingIt) {
    struct Case {
        const char* typed;
        const char* message;
    };
    // The message names the first character that cannot be kept, though the first text has four.
    // In the last text the accented letters pass and the emoji is named, with five hex digits.
    const Case cases[] = {
        {"M3 \u041A\u0438\u0457\u0432", "292 \"\u041A\" (U+041A)"},
        {"Lamp \u2192 left", "292 \"\u2192\" (U+2192)"},
        {"\u00C5ngstr\u00F6m \U0001F600", "292 \"\U0001F600\" (U+1F600)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Name().SetLimits(60, FALSE);
        UserTypes(Name(), c.typed);
        EXPECT_EQ(Name().GetText(), c.typed) << "typing takes any character";
        // Moving the focus away sets off the check, which brings the focus back to the name.
        // Validate then reports the same message on its own.
        m_dialog.height.SetFocus();
        EXPECT_EQ(TakeMessages(), std::vector<std::string>{c.message}) << "refused on leaving";
        EXPECT_EQ(FocusId(), 1001);
        EXPECT_FALSE(Name().Validate(TRUE));
        EXPECT_EQ(TakeMessages(), std::vector<std::string>{c.message});
        EXPECT_FALSE(Name().Validate(FALSE));
        EXPECT_TRUE(TakeMessages().empty());
    }
    // Leaving for Cancel says nothing; the Windows-1252 letters all pass.
    m_dialog.cancel.SetFocus();
    EXPECT_TRUE(TakeMessages().empty());
    UserTypes(Name(), "B\u00FCro \u20AC \u0160");
    m_dialog.height.SetFocus();
    EXPECT_TRUE(TakeMessages().empty());
    EXPECT_TRUE(Name().Validate(TRUE));
}

TEST_F(TxtEdits, MultiLineLengthsCountCharacters) {
    Remarks().SetMultiLine(100, 5, 2, TRUE);
    Remarks().SetText("\u00E9\u00E9\u00E9\u00E9");
    Remarks().SetFocus();
    // Four letters of two bytes put the end at byte 8, yet they count as 4 characters, leaving
    // room for one more. Backspace later removes the three bytes of the euro sign together.
    Remarks().SetSel(8, 8);
    const int beeps = BeepCount();
    TypeText("\u20ACx");
    EXPECT_EQ(Remarks().GetText(), "\u00E9\u00E9\u00E9\u00E9\u20AC") << "five characters a line";
    EXPECT_EQ(BeepCount(), beeps + 1);
    PressKey(VK_BACK);
    EXPECT_EQ(Remarks().GetText(), "\u00E9\u00E9\u00E9\u00E9");
}

// A dialog whose OK reads the name without checking it: the OK of every
// dialog refuses a character the files cannot keep before the dialog's own.
class UncheckedNameDialog : public ControlsDialog {
public:
    // Closes the dialog without any check of its own, so a refusal seen in the test must come
    // before this is called.
    void OnOK() override {
        chosenName = name.GetText();
        EndDialog(IDOK);
    }
    CString chosenName;
};

TEST_F(ControlsFixture, DialogOkRefusesACharacterTheFilesCannotKeep) {
    UncheckedNameDialog dialog;
    std::vector<std::string> byKey, byClick;
    int focusAfter = 0;
    // DoModal blocks until the dialog closes, so the steps are posted beforehand and run in its
    // message loop. They store their results in locals that are checked after it returns.
    orv::testing::PostTask([&] {
        orv::testing::ActivateWindow(&dialog);
        dialog.name.SetFocus();
        orv::testing::TypeText("M3 \u041A\u0438\u0457\u0432");
        orv::testing::PressKey(VK_RETURN);
        byKey = TakeMessages();
        // The click can also take the focus from the name, which has its own check on leaving;
        // still just one message may appear.
        orv::testing::ClickDialogControl(&dialog, IDOK);
        byClick = TakeMessages();
        focusAfter = FocusId();
        // Selecting the whole text makes the typing replace it. The Return that follows is the one
        // that gets through and ends DoModal.
        dialog.name.SetSel(0, -1);
        orv::testing::TypeText("M3 Kyiv");
        orv::testing::PressKey(VK_RETURN);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(byKey, std::vector<std::string>{"292 \"\u041A\" (U+041A)"});
    EXPECT_EQ(byClick, std::vector<std::string>{"292 \"\u041A\" (U+041A)"}) << "once, not twice";
    EXPECT_EQ(focusAfter, 1001);
    EXPECT_EQ(dialog.chosenName, "M3 Kyiv");
}

} // namespace
