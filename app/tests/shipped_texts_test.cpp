// The text files shipped with the program (copied next to this test by the
// build): they load without a single report, hold every message the
// control library, the calculation and the text services show, and each
// message text's conversions fit the arguments its callers pass.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/text_tables.h"
#include "controls/message.h"
#include "controls/tests/message_capture.h"

namespace {

class ShippedTexts : public ::testing::Test {
protected:
    void SetUp() override {
        m_tables.Create();
        ASSERT_TRUE(m_tables.LoadTextTables(DataRoot(), "OVI", nullptr));
    }

    MessageCapture m_capture;
    CAppTextTables m_tables;
};

TEST_F(ShippedTexts, LoadWithoutReports) {
    EXPECT_EQ(m_tables.GetLanguage(), "UK");
    EXPECT_TRUE(m_tables.LoadReportTexts(DataRoot(), "OVI", "UK"));
    EXPECT_EQ(m_tables.RptTextTable()->GetCharSet(), 0); // the default character set
    for (const CapturedBox& box : m_capture.boxes)
        ADD_FAILURE() << "unexpected box: " << box.text;
}

TEST_F(ShippedTexts, MessageNumbersStayInRange) {
    const CStringTable& err = *m_tables.ErrTextTable();
    for (int n = kMaxMessageNumber + 1; n < err.GetSize(); ++n)
        EXPECT_EQ(err.GetText(n), "") << "message " << n << " is beyond the highest number";
}

// A message number and the kinds of argument its callers pass.
struct MessageUse {
    int number;
    std::vector<MessageArg> args;
};

TEST_F(ShippedTexts, EveryMessageExistsAndFitsItsArguments) {
    const std::vector<MessageUse> uses = {
        // Text-table loading and the report texts.
        {79, {"OVI_UK.DLG"}},
        {80, {"OVI_UK.DLG", 3000, 3000}},
        {81, {"OVI_UK.DLG", 12}},
        {82, {"OVI_UK.DLG", 12}},
        {83, {"OVI_UK.DLG", 5}},
        {84, {"/opt/OVI_*.RPT"}},
        {86, {"/opt/OVI_UK.DLG"}},
        // Calculation errors, with the longest names of a switching mode
        // and a calculation: their texts are shown whole.
        {74, {std::string(24, 'M')}},
        {75, {std::string(24, 'M')}},
        {76, {std::string(24, 'M')}},
        {77, {}},
        {99, {}},
        {100, {std::string(25, 'C')}},
        {101, {}},
        {132, {}},
        {133, {}},
        {137, {}},
        {141, {}},
        {145, {}},
        {236, {}},
        {277, {std::string(25, 'C')}},
        {334, {std::string(25, 'C'), std::string(40, 'T')}},
        // Text and numeric edits.
        {250, {2}},
        {251, {}},
        {252, {"0.00", "0.95"}},
        {253, {"0.00", "0.95"}},
        {254, {"0.00", "0.95"}},
        {255, {"0.00", "0.95"}},
        {256, {"0.00"}},
        {257, {"0.00"}},
        {258, {"0.95"}},
        {259, {"0.95"}},
        {261, {}},
        {262, {20}},
        {292, {"\"\u2192\" (U+2192)"}},
        // A paste a text edit cannot take.
        {300, {620}},
        {303, {60}},
        {312, {10}},
        {315, {}},
        // Photometric file readers: the file name and the field's label.
        {307, {"lamp.ldt", "CPlane"}},
        {308, {"lamp.ies", "Tilt"}},
        // The R-tables of a project's folder: the file, and the line at fault.
        {130, {"/home/a/rtables/R1.rtb"}},
        {131, {"/home/a/rtables/R1.rtb", 12}},
        // Pasting into a grid.
        {323, {}},
        {324, {}},
        {325, {}},
        {326, {}},
        {327, {}},
        // The document's road commands and the report's preparation.
        {184, {}},
        {185, {}},
        {192, {}},
        // Printing and the print preview.
        {244, {}},
        {264, {}},
        {286, {"/home/a/plan.pdf"}},
        {287, {"extra"}},
        // Adding luminaire types: the product selector and the file dialog.
        {301, {}},
        {302, {"Downlight 150"}},
        {311, {}},
        {313, {}},
        {321, {}},
        {322, {}},
        {328, {}},
        // The presentation options: a full iso value list.
        {63, {}},
        // Saving: a value that would not read back, named or not; a file
        // above the largest project file.
        {333, {"Intensities", "Downlight 1 x LED", "/home/a/hall.OVI"}},
        {88, {"/home/a/hall.OVI"}},
        {94, {"256 MiB", "/home/a/hall.OVI"}},
        // An arrangement of more luminaires than a project file holds.
        {89, {10000, 16000}},
        // A database product whose table gives far more light than its lamps.
        {49, {"LUMA/2 1 x T5 830"}},
    };
    const CStringTable& err = *m_tables.ErrTextTable();
    for (const MessageUse& use : uses) {
        const std::string& text = err.GetText(use.number);
        EXPECT_FALSE(text.empty()) << "message " << use.number << " has no text";
        bool matched = false;
        const std::string shown = FormatMessageText(text, use.args, kMaxMessageLength, &matched);
        EXPECT_TRUE(matched) << "message " << use.number << ": \"" << text << "\"";
        EXPECT_EQ(shown.find('%'), std::string::npos) << "message " << use.number;
        EXPECT_LT(shown.size(), kMaxMessageLength) << "message " << use.number << " is cut";
    }
}

// The dialog texts the printing formats with one value each.
TEST_F(ShippedTexts, PrintingFormatsFitTheirValues) {
    const std::vector<MessageUse> uses = {{2101, {7}}, {2107, {"lp0"}}, {2108, {"out.pdf"}}};
    const CStringTable& dlg = *m_tables.DlgTextTable();
    for (const MessageUse& use : uses) {
        bool matched = false;
        const std::string shown =
            FormatMessageText(dlg.GetText(use.number), use.args, kMaxMessageLength, &matched);
        EXPECT_TRUE(matched) << "dialog text " << use.number;
        EXPECT_EQ(shown.find('%'), std::string::npos) << "dialog text " << use.number;
    }
}

} // namespace
