// Finding and loading the text tables: the one message file, its dialog
// file, the report-text fallback chain with its language check, and the
// text files shipped with the program.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/text_tables.h"
#include "controls/message.h"
#include "controls/tests/message_capture.h"
#include "controls/tests/temp_folder.h"

namespace {

// Each text begins with its own number, so the text of a box tells which message was used and with
// what values. A missing dialog file OVI_NL.DLG fills "86:%s" and shows as "86:" followed by its
// full path.
constexpr const char* kErrTexts = "84 \"84:%s\"\n"
                                  "83 \"83:%s %d\"\n"
                                  "86 \"86:%s\"\n";

struct File {
    std::string name;
    std::string content;
};

// One folder's files together with the state expected after loading from it. loaded and errLoaded
// are separate because the message file can load while the dialog file is missing.
struct StartCase {
    const char* name;
    std::vector<File> files;
    bool loaded;
    std::string box;   // expected box text; "" for none ({} stands for the folder)
    unsigned boxStyle; // MB_OK for the built-in plain boxes
    bool errLoaded;    // ErrTextTableLoaded afterwards
    std::string language;
};

// Cases print as their name in test listings.
void PrintTo(const StartCase& c, std::ostream* os) {
    *os << c.name;
}

std::string WithFolder(std::string text, const std::string& folder) {
    // The search starts again at the front after each replacement, so the folder's name must not
    // contain "{}" itself or the loop would not end.
    for (std::size_t at; (at = text.find("{}")) != std::string::npos;)
        text.replace(at, 2, folder);
    return text;
}

class LoadTextTables : public ::testing::TestWithParam<StartCase> {};

// Writes the case's files, loads once and then compares the result, the global message state, the
// callback's table and the boxes shown. The capture is in place before the load, since a load can
// show a box whether it succeeds or fails.
TEST_P(LoadTextTables, FindsTheOneMessageFileAndItsDialogFile) {
    const StartCase& c = GetParam();
    TempFolder folder;
    MessageCapture capture;
    for (const File& f : c.files)
        folder.Write(f.name, f.content);
    CAppTextTables tables;
    tables.Create();
    const CStringTable* registered = nullptr;
    EXPECT_EQ(
        tables.LoadTextTables(folder.Path(), "OVI", [&](const CStringTable* t) { registered = t; }),
        c.loaded);

    // This is global state, not a member of tables. With only OVI_NL.ERR present the load fails,
    // yet the flag is 1 and the message table stays registered, because message 86 is taken from
    // it.
    EXPECT_EQ(ErrTextTableLoaded, c.errLoaded ? 1 : 0);
    EXPECT_EQ(GetMessageTextTable(), c.errLoaded ? tables.ErrTextTable() : nullptr);
    // registered starts as null, so a failed load must not hand a table to the callback.
    EXPECT_EQ(registered, c.loaded ? tables.DlgTextTable() : nullptr);
    EXPECT_EQ(tables.GetLanguage(), c.language);
    if (c.box.empty()) {
        EXPECT_TRUE(capture.boxes.empty());
    } else {
        ASSERT_EQ(capture.boxes.size(), 1u);
        EXPECT_EQ(capture.boxes[0].text, WithFolder(c.box, folder.Path().string()));
        EXPECT_EQ(capture.boxes[0].style, c.boxStyle);
    }
    // In the case where text 1 is defined twice, as "dialog" and then "again", this also proves
    // that the first definition is kept.
    if (c.loaded) {
        EXPECT_EQ(tables.DlgTextTable()->GetText(1), "dialog");
    }
}

// Until the message file is read, problems are told in built-in words with plain MB_OK. Afterwards
// they come as numbered messages with an exclamation icon. A text defined twice shows both sides:
// 86 twice in the .ERR file gives the built-in "Texttable ..." box, while 1 twice in the .DLG file
// gives "83:OVI_UK.DLG 1". Neither stops the load.
const StartCase kStartCases[] = {
    {"no_message_file",
     {{"OVI_UK.DLG", "1 \"dialog\"\n"}},
     false,
     "Please check required files \n({}/OVI*.ERR doesn't exist)",
     MB_OK,
     false,
     ""},
    {"two_message_files",
     {{"OVI_UK.ERR", kErrTexts}, {"OVI_DE.err", kErrTexts}, {"OVI_UK.DLG", "1 \"dialog\"\n"}},
     false,
     "Only one OVI*.ERR file allowed",
     MB_OK,
     false,
     ""},
    {"other_editions_not_counted",
     {{"OVA_UK.ERR", kErrTexts}, {"OVA_UK.DLG", "1 \"dialog\"\n"}},
     false,
     "Please check required files \n({}/OVI*.ERR doesn't exist)",
     MB_OK,
     false,
     ""},
    {"dialog_file_missing",
     {{"OVI_NL.ERR", kErrTexts}},
     false,
     "86:{}/OVI_NL.DLG",
     MB_ICONEXCLAMATION | MB_OK,
     true,
     "NL"},
    {"both_found",
     {{"OVI_UK.ERR", kErrTexts}, {"OVI_UK.DLG", "1 \"dialog\"\n"}},
     true,
     "",
     0,
     true,
     "UK"},
    {"extensions_in_any_case",
     {{"OVI_UK.err", kErrTexts}, {"OVI_UK.Dlg", "1 \"dialog\"\n"}},
     true,
     "",
     0,
     true,
     "UK"},
    {"message_file_problem_in_built_in_words",
     {{"OVI_UK.ERR", std::string(kErrTexts) + "86 \"again\"\n"}, {"OVI_UK.DLG", "1 \"dialog\"\n"}},
     true,
     "Texttable OVI_UK.ERR linenumber 86 multiple defined",
     MB_OK,
     true,
     "UK"},
    {"dialog_file_problem_as_numbered_message",
     {{"OVI_UK.ERR", kErrTexts}, {"OVI_UK.DLG", "1 \"dialog\"\n1 \"again\"\n"}},
     true,
     "83:OVI_UK.DLG 1",
     MB_ICONEXCLAMATION | MB_OK,
     true,
     "UK"},
};

// GoogleTest accepts only letters, digits and underscores in these names and wants each one
// unique, so the case names keep to that.
INSTANTIATE_TEST_SUITE_P(App, LoadTextTables, ::testing::ValuesIn(kStartCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The message code keeps a plain pointer to the message table, so replacing or destroying the
// tables has to clear it. Both ways are tried here.
TEST(AppTextTables, CreateReplacesTablesAndUnregistersMessages) {
    MessageCapture capture;
    TempFolder folder;
    folder.Write("OVI_UK.ERR", kErrTexts);
    folder.Write("OVI_UK.DLG", "1 \"dialog\"\n");
    CAppTextTables tables;
    EXPECT_EQ(tables.ErrTextTable(), nullptr);
    ASSERT_TRUE(tables.LoadTextTables(folder.Path(), "OVI", nullptr)); // creates the tables itself
    EXPECT_EQ(GetMessageTextTable(), tables.ErrTextTable());
    // The second call throws the loaded texts away: the new tables exist but are empty, and the
    // message table is not registered again until the next load.
    tables.Create();
    EXPECT_EQ(GetMessageTextTable(), nullptr);
    EXPECT_EQ(tables.ErrTextTable()->GetText(84), "");
    EXPECT_EQ(tables.DlgTextTable()->GetText(1), "");
    {
        // The outer tables are still alive at this point but not registered, so the null seen
        // after the block can only come from the end of scoped.
        CAppTextTables scoped;
        ASSERT_TRUE(scoped.LoadTextTables(folder.Path(), "OVI", nullptr));
        EXPECT_EQ(GetMessageTextTable(), scoped.ErrTextTable());
    }
    EXPECT_EQ(GetMessageTextTable(), nullptr); // no dangling table after destruction
}

struct ReportCase {
    const char* name;
    std::vector<std::string> rptFiles; // each holds its own name as text 1
    std::string appLanguage;           // from the message file name
    std::string reportLanguage;        // from the project
    std::string chosen;                // "" when message 84 is expected
};

// Cases print as their name in test listings.
void PrintTo(const ReportCase& c, std::ostream* os) {
    *os << c.name;
}

class LoadReportTexts : public ::testing::TestWithParam<ReportCase> {};

// The report file is looked for by the project's language, then the application's, then UK, then
// any file of the edition. Only when all four fail does message 84 appear.
TEST_P(LoadReportTexts, FollowsTheFallbackChain) {
    const ReportCase& c = GetParam();
    TempFolder folder;
    MessageCapture capture;
    folder.Write("OVI_" + c.appLanguage + ".ERR", kErrTexts);
    folder.Write("OVI_" + c.appLanguage + ".DLG", "1 \"dialog\"\n");
    // Text 1 is the file's own name, so reading it back tells which file was chosen. Text 0 holds
    // the 161 that GetCharSet must return.
    for (const std::string& name : c.rptFiles)
        folder.Write(name, "0 \"161\"\n1 \"" + name + "\"\n");
    // A report file outside the folder that "../" in a project's language would reach.
    std::filesystem::create_directory(folder.Path() / "OVI_..");
    // The language "../x" put between "OVI_" and ".RPT" gives exactly this path. Were it used
    // unchecked, text 1 would read "outside" and the parent_folder_refused case would fail.
    folder.Write("OVI_../x.RPT", "1 \"outside\"\n");

    CAppTextTables tables;
    tables.Create();
    ASSERT_TRUE(tables.LoadTextTables(folder.Path(), "OVI", nullptr));
    // Kept to show that a failed load leaves the same table object in place.
    CStringTable* before = tables.RptTextTable();
    const bool loaded = tables.LoadReportTexts(folder.Path(), "OVI", c.reportLanguage);
    if (c.chosen.empty()) {
        EXPECT_FALSE(loaded);
        EXPECT_EQ(tables.RptTextTable(), before);
        ASSERT_EQ(capture.boxes.size(), 1u);
        EXPECT_EQ(capture.boxes[0].text, "84:" + (folder.Path() / "OVI_*.RPT").string());
    } else {
        EXPECT_TRUE(loaded);
        EXPECT_TRUE(capture.boxes.empty());
        EXPECT_EQ(tables.RptTextTable()->GetText(1), c.chosen);
        EXPECT_EQ(tables.RptTextTable()->GetCharSet(), 161);
    }
}

// The refused languages have a file that a laxer check could find, such as OVI_ENGL.RPT for "ENGL"
// or OVI_A.RPT for "A/B", so getting OVI_UK.RPT proves the refusal. In any_last the choice is
// OVI_DE.RPT although OVI_ES.RPT is written first, and OVA_UK.RPT does not count as the UK file.
const ReportCase kReportCases[] = {
    {"project_language", {"OVI_UK.RPT", "OVI_DE.RPT"}, "UK", "DE", "OVI_DE.RPT"},
    {"project_language_any_case", {"OVI_UK.RPT", "OVI_DE.rpt"}, "UK", "de", "OVI_DE.rpt"},
    {"application_language_next", {"OVI_UK.RPT", "OVI_NL.RPT"}, "NL", "FR", "OVI_NL.RPT"},
    {"empty_project_language", {"OVI_UK.RPT", "OVI_NL.RPT"}, "NL", "", "OVI_NL.RPT"},
    {"uk_next", {"OVI_DE.RPT", "OVI_UK.RPT"}, "NL", "FR", "OVI_UK.RPT"},
    {"any_last", {"OVI_ES.RPT", "OVI_DE.RPT", "OVA_UK.RPT"}, "NL", "FR", "OVI_DE.RPT"},
    {"none_gives_message_84", {"OVA_UK.RPT", "OVI_UK.TXT"}, "NL", "UK", ""},
    {"parent_folder_refused", {"OVI_UK.RPT"}, "NL", "../x", "OVI_UK.RPT"},
    {"separator_refused", {"OVI_UK.RPT", "OVI_A.RPT"}, "NL", "A/B", "OVI_UK.RPT"},
    {"four_letters_refused", {"OVI_UK.RPT", "OVI_ENGL.RPT"}, "NL", "ENGL", "OVI_UK.RPT"},
    {"non_ascii_refused", {"OVI_UK.RPT", "OVI_\xC4.RPT"}, "NL", "\xC4", "OVI_UK.RPT"},
};

INSTANTIATE_TEST_SUITE_P(App, LoadReportTexts, ::testing::ValuesIn(kReportCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LanguageCode, OnlyOneToThreeAsciiLetters) {
    for (const char* ok : {"UK", "d", "ENG", "nl"})
        EXPECT_TRUE(IsValidLanguageCode(ok)) << ok;
    // "" and "ENGL" fail by length alone; the others are short enough but hold a byte that is no
    // ASCII letter. "\xC4" is a letter in some 8-bit character sets, so the check must not depend
    // on the locale.
    for (const char* bad : {"", "ENGL", "..", "a/", "U K", "1", "\\x", "\xC4"})
        EXPECT_FALSE(IsValidLanguageCode(bad)) << bad;
}

} // namespace
