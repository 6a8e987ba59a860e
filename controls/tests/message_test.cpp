// The message function: kinds, buttons and results, text choice by number,
// typed formatting of the table's text, the caption, and the fatal kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "base/process_hooks.h"
#include "controls/control_text.h"
#include "controls/message.h"
#include "controls/string_table.h"
#include "controls/tests/message_capture.h"
#include "controls/tests/message_state_guard.h"
#include "controls/tests/temp_folder.h"

namespace {

// A message table with a few texts, loaded from a temporary file.
class ShowMessageTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_folder.Write("T_UK.ERR", "10 \"Plain text\"\n"
                                   "11 \"File %s has %d lines\"\n"
                                   "12 \"%d files in %s\"\n"
                                   "13 \"" +
                                       std::string(300, 'x') + "\"\n");
        ASSERT_TRUE(m_table.Load(m_folder.Path(), "T_UK.ERR"));
        SetMessageTextTable(&m_table);
        SetApplicationName("Orvalite Test");
    }

    MessageCapture m_capture;
    CStringTable m_table;
    TempFolder m_folder;
};

struct KindCase {
    const char* name;
    int kind;
    unsigned style;
    int pressed;  // what the user presses
    int expected; // what ShowMessage returns
};

// Cases print as their name in test listings.
void PrintTo(const KindCase& c, std::ostream* os) {
    *os << c.name;
}

class ShowMessageKinds : public ShowMessageTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(ShowMessageKinds, ShowsIconAndButtonsAndReturnsButton) {
    const KindCase& c = GetParam();
    m_capture.presses.push_back(c.pressed);
    EXPECT_EQ(ShowMessage(c.kind, 10), c.expected);
    ASSERT_EQ(m_capture.boxes.size(), 1u);
    EXPECT_EQ(m_capture.boxes[0].style, c.style);
    EXPECT_EQ(m_capture.boxes[0].text, "Plain text");
    EXPECT_EQ(m_capture.boxes[0].caption, "Orvalite Test");
}

const KindCase kKindCases[] = {
    {"information", 1, MB_ICONINFORMATION | MB_OK, IDOK, 0},
    {"warning", 2, MB_ICONEXCLAMATION | MB_OK, IDOK, 0},
    {"error", 3, MB_ICONEXCLAMATION | MB_OK, IDOK, 0},
    {"yes_no_yes", 5, MB_ICONEXCLAMATION | MB_YESNO, IDYES, IDYES},
    {"yes_no_no", 5, MB_ICONEXCLAMATION | MB_YESNO, IDNO, IDNO},
    {"ok_cancel_ok", 6, MB_ICONEXCLAMATION | MB_OKCANCEL, IDOK, IDOK},
    {"ok_cancel_cancel", 6, MB_ICONEXCLAMATION | MB_OKCANCEL, IDCANCEL, IDCANCEL},
    {"retry_cancel_retry", 7, MB_ICONEXCLAMATION | MB_RETRYCANCEL, IDRETRY, IDRETRY},
    {"retry_cancel_cancel", 7, MB_ICONEXCLAMATION | MB_RETRYCANCEL, IDCANCEL, IDCANCEL},
    {"yes_no_cancel_no", 8, MB_ICONEXCLAMATION | MB_YESNOCANCEL, IDNO, IDNO},
    {"yes_no_cancel_cancel", 8, MB_ICONEXCLAMATION | MB_YESNOCANCEL, IDCANCEL, IDCANCEL},
};

INSTANTIATE_TEST_SUITE_P(Controls, ShowMessageKinds, ::testing::ValuesIn(kKindCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShowMessageTest, UnknownKindsShowNothing) {
    for (int kind : {0, 9, -1, 100})
        EXPECT_EQ(ShowMessage(kind, 10, "x"), 0) << kind;
    EXPECT_TRUE(m_capture.boxes.empty());
}

TEST_F(ShowMessageTest, NumbersOutsideTheRangeShowTheBuiltInText) {
    EXPECT_EQ(ShowMessage(3, kMaxMessageNumber + 1), 0);
    EXPECT_EQ(ShowMessage(3, -1, "ignored", 5), 0);
    ASSERT_EQ(m_capture.boxes.size(), 2u);
    for (const CapturedBox& box : m_capture.boxes) {
        EXPECT_EQ(box.text, "Cannot find error text.\n\nPlease check your *.ERR files.");
        EXPECT_EQ(box.style, MB_ICONEXCLAMATION | MB_OK);
    }
}

TEST_F(ShowMessageTest, NumberWithoutTextShowsAnEmptyBox) {
    ShowMessage(3, 328);
    SetMessageTextTable(nullptr); // before the message table exists every text is empty
    ShowMessage(3, 10);
    ASSERT_EQ(m_capture.boxes.size(), 2u);
    EXPECT_EQ(m_capture.boxes[0].text, "");
    EXPECT_EQ(m_capture.boxes[1].text, "");
}

TEST_F(ShowMessageTest, ArgumentsFillTheConversionsOrPrintLiterally) {
    ShowMessage(3, 11, "plan.OVI", 12);
    ShowMessage(3, 11, 12, "plan.OVI");   // swapped: both mismatch
    ShowMessage(3, 12, std::string("a")); // a text for %d, nothing for %s
    ShowMessage(3, 13);                   // 300 characters are cut to 255
    ASSERT_EQ(m_capture.boxes.size(), 4u);
    EXPECT_EQ(m_capture.boxes[0].text, "File plan.OVI has 12 lines");
    EXPECT_EQ(m_capture.boxes[1].text, "File %s has %d lines");
    EXPECT_EQ(m_capture.boxes[2].text, "%d files in %s");
    EXPECT_EQ(m_capture.boxes[3].text, std::string(255, 'x'));
}

TEST_F(ShowMessageTest, PlainMessageHasOkButtonAndNoIcon) {
    ShowPlainMessage("Please check required files");
    ASSERT_EQ(m_capture.boxes.size(), 1u);
    EXPECT_EQ(m_capture.boxes[0].style, MB_OK);
    EXPECT_EQ(m_capture.boxes[0].caption, "Orvalite Test");
}

// Nobody can answer: a question takes its first button, except Retry, which
// would only repeat what failed; it takes Cancel.
TEST(ShowMessageWithoutHandler, WritesToStandardErrorAndTakesTheButtonThatEnds) {
    const MessageStateGuard guard;
    SetMessageBoxHandler(nullptr);
    ::testing::internal::CaptureStderr();
    const int yesNo = ShowMessage(5, 400);
    const int retry = ShowMessage(7, 400);
    const int okCancel = ShowMessage(6, 400);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(yesNo, IDYES);
    EXPECT_EQ(retry, IDCANCEL);
    EXPECT_EQ(okCancel, IDOK);
    EXPECT_NE(err.find("Cannot find error text."), std::string::npos);
}

// The box handler and the two text tables are hooks of the process: while
// one is set the tests' check against what a test leaves behind sees it by
// name, and once it is cleared it does not.
TEST(MessageHooks, EachIsListedByNameWhileSet) {
    CStringTable table;
    const struct {
        const char* name;
        std::function<void()> set;
        std::function<void()> clear;
    } cases[] = {
        {"message box handler",
         [] {
             SetMessageBoxHandler(
                 [](const std::string&, const std::string&, unsigned) { return IDOK; });
         },
         [] { SetMessageBoxHandler(nullptr); }},
        {"message text table", [&table] { SetMessageTextTable(&table); },
         [] { SetMessageTextTable(nullptr); }},
        {"dialog text table", [&table] { SetControlTextTable(&table); },
         [] { SetControlTextTable(nullptr); }},
    };
    const auto listed = [](const char* name) {
        const std::vector<std::string> set = ProcessHooksSet();
        return std::find(set.begin(), set.end(), name) != set.end();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const MessageStateGuard guard;
        c.clear();
        EXPECT_FALSE(listed(c.name));
        c.set();
        EXPECT_TRUE(listed(c.name));
        c.clear();
        EXPECT_FALSE(listed(c.name));
    }
}

// Kind 4 ends the program with exit code 3 once the box is closed.
void ShowFatal() {
    SetMessageBoxHandler([](const std::string& text, const std::string&, unsigned style) {
        std::fprintf(stderr, "box shown: %s (style %u)\n", text.c_str(), style);
        return IDOK;
    });
    ShowMessage(4, 400);
    std::fprintf(stderr, "still running\n");
}

TEST(ShowMessageDeathTest, FatalKindEndsTheProgramAfterTheBox) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        ShowFatal(), ::testing::ExitedWithCode(3),
        "box shown: Cannot find error text(.|\n)*style 16(.|\n)*abnormal program termination");
}

} // namespace
