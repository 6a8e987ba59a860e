// The project information sheet: the date and its update button, the date
// formats, OK on any page, Cancel, long remarks, dates past 2038, the
// company page's company record browse; pictures of the pages and of the
// browse dialog with its preview.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <ctime>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "base/obj_archive.h"
#include "base/text_encoding.h"
#include "controls/message_format.h"
#include "controls/tests/temp_folder.h"
#include "model/rep_layout.h"
#include "options/company_record.h"
#include "options/proj_info_pages.h"
#include "options/proj_info_sheet.h"
#include "options/tests/options_fixture.h"
#include "platform/answerer.h"
#include "platform/clipboard.h"
#include "platform/testing/reference_picture.h"
#include "project/proj_data.h"
#include "project/project_file.h"

using orv::testing::PressKey;
using orv::testing::ProcessEvents;
using orv::testing::TypeText;

namespace {

// Project page.
constexpr int kName = 11003, kDate = 11001, kUpdateDate = 11006, kRemarks = 11004;
// Customer page.
constexpr int kCustomerName = 11044, kCustomerCode = 11043, kRepresentative = 11045;
// Company page.
constexpr int kCompanyName = 11018, kCompanyEmail = 11016, kBrowse = 11023;
// Browse dialog previews: name, line 1, line 2, line 3, e-mail.
constexpr int kPreviewName = 11031, kPreviewLine1 = 11033, kPreviewLine2 = 11034,
              kPreviewLine3 = 11035, kPreviewEmail = 11038;

// The values are the indexes handed to SetActivePage and into the picture names, and the loops run
// from kProject to kCompany, so the order must stay that of the sheet's pages.
enum Page { kProject, kCustomer, kCompany };

// In seconds, the unit of std::time, whose values the tests store as project dates.
constexpr int64_t kDay = 24 * 3600;

// Noon local time of the day.
int64_t LocalNoon(int year, int month, int day) {
    // tm counts years from 1900 and months from 0, so 1 June 2040 becomes 140, 5, 1. The -1 leaves
    // it to mktime to find out about daylight saving; a wrong flag would move the time by an hour,
    // which from noon still cannot reach another day.
    std::tm parts{};
    parts.tm_year = year - 1900;
    parts.tm_mon = month - 1;
    parts.tm_mday = day;
    parts.tm_hour = 12;
    parts.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&parts));
}

// Ten lines in file order with the given e-mail.
std::string Record(const std::string& email, const char* end = "\r\n") {
    // Fields are told apart by their position alone, so the empty sixth line has to stay: without
    // it the numbers and the e-mail would each move up one line.
    std::string text;
    for (const char* line :
         {"Lumen & Co", "Street 1", "1234 AB", "City", "Country", "", "+31 1", "+31 2", "telex 3"})
        text += std::string(line) + end;
    return text + email + end;
}

// Keeps the sheet as a member, so that a test can still read the working copy after the sheet has
// closed. Working and PageAt need a Run first, since m_sheet is null until then.
class ProjInfoSheetTest : public OptionsFixture {
protected:
    // Each call builds a new sheet from the project as it stands, so stored values have to be set
    // before it. The result is IDOK when the step ends the sheet with OK, and IDCANCEL when the
    // step just returns, because RunSheet then cancels.
    int Run(const std::function<void()>& step) {
        m_sheet = std::make_unique<CProjInfoSheet>(854, &m_project, m_folder.Path().string());
        return RunSheet(*m_sheet, step);
    }
    // Returns the page that is active afterwards, not necessarily the one asked for: the result of
    // SetActivePage is not looked at, so a page that refuses to be left comes back itself.
    CPropertyPage* PageAt(int index) {
        m_sheet->SetActivePage(index);
        ProcessEvents();
        return m_sheet->GetActivePage();
    }
    // The sheet's own copy, which OK fills. The reference dies with the sheet, at the latest when
    // the next Run replaces it.
    CProjInfo& Working() { return *m_sheet->GetProjInfo(); }
    CProjInfo& Stored() { return m_project.GetProjInfo(); }

    // Members are destroyed in reverse order, so the sheet goes before the project it points to.
    CProjData m_project;
    TempFolder m_folder;
    std::unique_ptr<CProjInfoSheet> m_sheet;
};

// The three dates are today, yesterday and 0, each in a sheet of its own. Today leaves the button
// nothing to do, so it starts disabled; the other two enable it.
TEST_F(ProjInfoSheetTest, UpdateButtonFollowsTheDateAndCancelKeepsIt) {
    struct Case {
        int64_t date;
        bool enabled;
    };
    // Taken once before any sheet opens, so a date set by the button can be the same second or
    // later but never earlier.
    const int64_t now = std::time(nullptr);
    for (const Case c : {Case{now, false}, Case{now - kDay, true}, Case{0, true}}) {
        Stored().SetDate(c.date);
        const int result = Run([&] {
            CPropertyPage* page = PageAt(kProject);
            EXPECT_EQ(Enabled(page, kUpdateDate), c.enabled) << c.date;
            EXPECT_TRUE(ReadOnly(page, kDate));
            // Leaves the step, not the test: RunSheet cancels the sheet and the checks after Run
            // still apply to this case.
            if (!c.enabled)
                return;
            Click(page, kUpdateDate);
            ProcessEvents();
            EXPECT_FALSE(Enabled(page, kUpdateDate)) << "pressed once";
            EXPECT_GE(Working().GetDate(), now);
            // The expected text is made from the date just set, so it does not depend on the
            // moment of the click.
            EXPECT_EQ(Text(page, kDate), FormatProjectDate(Working().GetDate(), 0));
        });
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_EQ(Stored().GetDate(), c.date) << "Cancel leaves the project's date";
    }
}

// Day 31 cannot be a month, so the two orders of 31 March 2001 cannot be mistaken for each other.
// The date in 2040 needs more than a signed 32-bit count of seconds, which ends in January 2038.
TEST_F(ProjInfoSheetTest, DateFormatsAndDatesPast2038) {
    struct Case {
        int64_t date;
        uint8_t format;
        const char* shown;
    };
    const Case cases[] = {{LocalNoon(2001, 3, 31), 0, "31-03-2001"},
                          {LocalNoon(2001, 3, 31), 1, "03-31-2001"},
                          {LocalNoon(2040, 6, 1), 0, "01-06-2040"}};
    for (const Case& c : cases) {
        Stored().SetDate(c.date);
        // The format belongs to the project's report layout, not to its information, and is set
        // before Run so that the new sheet shows the date with it.
        m_project.GetRepLayout().SetDateFormat(c.format);
        EXPECT_EQ(Run([&] {
                      EXPECT_EQ(Text(PageAt(kProject), kDate), c.shown);
                      PressOK(*m_sheet);
                  }),
                  IDOK);
        // Equal to the second: the page must not rebuild the date from its text, since
        // "31-03-2001" has lost the noon.
        EXPECT_EQ(Working().GetDate(), c.date) << c.shown;
    }
}

// OK is pressed with the customer page in front, so its edits have to reach the working copy
// without another page being opened first. The 24 equal characters show that a code of that length
// is not cut.
TEST_F(ProjInfoSheetTest, OkOnTheCustomerPageStoresItsFields) {
    EXPECT_EQ(Run([&] {
                  CPropertyPage* page = PageAt(kCustomer);
                  Type(page, kCustomerName, "Town of Example");
                  Type(page, kCustomerCode, std::string(24, 'K'));
                  Type(page, kRepresentative, "B. Client");
                  PressOK(*m_sheet);
              }),
              IDOK);
    EXPECT_EQ(Working().GetCustomerName(), "Town of Example");
    EXPECT_EQ(Working().GetCustomerCode(), std::string(24, 'K'));
    EXPECT_EQ(Working().GetCustomerRepresentative(), "B. Client");
    EXPECT_EQ(Stored().GetCustomerName(), "") << "the caller assigns the copy";
}

TEST_F(ProjInfoSheetTest, TenRemarkLinesOfSixtyAreStoredWhole) {
    std::string remarks;
    // Each line repeats its own letter, a to j, so a lost or swapped line shows in the comparison.
    // The last line gets no break, which would begin an eleventh; the whole is 10 * 60 + 9 * 2 =
    // 618 characters.
    for (int i = 0; i < 10; ++i)
        remarks += std::string(60, static_cast<char>('a' + i)) + (i < 9 ? "\r\n" : "");
    Stored().SetRemarks(remarks);
    EXPECT_EQ(Run([&] {
                  CPropertyPage* page = PageAt(kProject);
                  EXPECT_EQ(Text(page, kRemarks), remarks);
                  // Changes one field beside the untouched remarks, so that a single OK has to
                  // store both an edited and a merely shown text.
                  Type(page, kName, "Sports hall");
                  PressOK(*m_sheet);
              }),
              IDOK);
    EXPECT_EQ(Working().GetRemarks(), remarks);
    EXPECT_EQ(Working().GetName(), "Sports hall");
}

// The shipped samples' information fits the sheet's fields, so that a
// user can edit it there: each page is left with OK without a message, and
// a key typed at the end of each remarks line is taken (a line of the
// field's 60 characters or more would refuse it) and Backspace takes it
// off again.
TEST_F(ProjInfoSheetTest, TheShippedSamplesFitTheirFields) {
    const struct {
        const char* file;
        int32_t edition;
    } samples[] = {
        {"office.OVI", kFileKindIndoor}, {"pitch.OVA", kFileKindArea}, {"road.OVR", kFileKindRoad}};
    for (const auto& sample : samples) {
        SCOPED_TRACE(sample.file);
        // Binary mode hands over the bytes as they are in the file, with no line end translated.
        std::ifstream in(std::string(ORV_SAMPLES_DIR) + "/" + sample.file, std::ios::binary);
        const std::vector<uint8_t> image{std::istreambuf_iterator<char>(in),
                                         std::istreambuf_iterator<char>()};
        std::unique_ptr<CProjData> read;
        int32_t kind = -1;
        // A failed read has to end the test here, as read is dereferenced next.
        ASSERT_EQ(ReadProjectImage(image.data(), static_cast<int32_t>(image.size()), sample.edition,
                                   read, kind),
                  kProjectLoaded);
        Stored() = read->GetProjInfo();
        const std::string remarks = Stored().GetRemarks();
        // With empty remarks the loop over the line ends would try hardly anything, so a sample
        // without them counts as a failure.
        ASSERT_FALSE(remarks.empty());
        // The ends of the lines, where the edit shows them.
        std::vector<size_t> lineEnds;
        // Steps over the two characters of each break. For "ab\r\ncd" this finds 2, and the size
        // added after the loop gives 6, the end of the last line, which has no break.
        for (size_t at = remarks.find("\r\n"); at != std::string::npos;
             at = remarks.find("\r\n", at + 2))
            lineEnds.push_back(at);
        lineEnds.push_back(remarks.size());
        EXPECT_LE(lineEnds.size(), 10u);
        // A fresh sheet for each page, so that each page in turn is the one OK has to check.
        for (int p = kProject; p <= kCompany; ++p)
            EXPECT_EQ(
                Run([&] {
                    CPropertyPage* page = PageAt(p);
                    if (p == kProject) {
                        auto* edit = page->GetDlgItem(kRemarks);
                        const std::string shown = Text(page, kRemarks);
                        EXPECT_EQ(shown, remarks);
                        edit->SetFocus();
                        // The offsets come from the unchanged text. They stay right for later
                        // lines because each x is taken off again before the next end is tried.
                        for (size_t end : lineEnds) {
                            // Equal start and end place the caret without selecting, so the key
                            // inserts instead of replacing.
                            edit->SendMessage(EM_SETSEL, end, static_cast<LPARAM>(end));
                            TypeText("x");
                            EXPECT_EQ(Text(page, kRemarks), std::string(shown).insert(end, "x"))
                                << "a key at the end of a line is taken";
                            PressKey(VK_BACK);
                            EXPECT_EQ(Text(page, kRemarks), shown);
                        }
                    }
                    PressOK(*m_sheet);
                }),
                IDOK)
                << "page " << p;
        EXPECT_TRUE(m_capture.TakeTexts().empty());
        // This is the working copy of the last of the three sheets, the one closed from the
        // company page: its remarks are whole although that step never opened the project page.
        EXPECT_EQ(Working().GetRemarks(), remarks);
        EXPECT_EQ(Working().GetName(), Stored().GetName());
    }
}

// The remarks take a paste with Ctrl+V and Shift+Insert on every line, its
// line breaks too, up to 60 characters a line and 10 lines; a paste that
// can take nothing says why, and the user goes on in the remarks.
TEST_F(ProjInfoSheetTest, RemarksTakeAPasteOnAnyLine) {
    // The first line has 15 characters and its break 2, so the second starts at 17; with its 23
    // characters the text ends at 40. The first two pastes below use these offsets.
    Stored().SetRemarks("Six downlights.\r\nWorking plane at 0.8 m.");
    const std::string full = std::string(60, 'f');
    std::string tenLines = "1";
    // The loop variable is a single character and so reaches no further than 9; the tenth line is
    // added by hand.
    for (char line = '2'; line <= '9'; ++line)
        tenLines += std::string("\r\n") + line;
    tenLines += "\r\n10";
    EXPECT_EQ(Run([&] {
                  CPropertyPage* page = PageAt(kProject);
                  CWnd* edit = page->GetDlgItem(kRemarks);
                  edit->SetFocus();
                  // Places the caret, fills the clipboard, presses Shift+Insert or Ctrl+V, and
                  // returns the whole text of the remarks. The offset counts both characters of a
                  // line break.
                  const auto pasteAt = [&](int at, const std::string& clip, bool shiftInsert) {
                      edit->SendMessage(EM_SETSEL, at, at);
                      SetClipboardText(clip);
                      PressKey(shiftInsert ? VK_INSERT : 'V', shiftInsert, !shiftInsert);
                      return Text(page, kRemarks);
                  };
                  // The end of the second line, then its start.
                  EXPECT_EQ(pasteAt(40, " Class II.", false),
                            "Six downlights.\r\nWorking plane at 0.8 m. Class II.");
                  // The bare \n of the clipboard arrives as \r\n, the break the edit uses.
                  EXPECT_EQ(pasteAt(17, "Open office.\n", true),
                            "Six downlights.\r\nOpen office.\r\nWorking plane at 0.8 m. "
                            "Class II.");
                  EXPECT_TRUE(m_capture.TakeTexts().empty());
                  // A full line and ten lines refuse with their reasons.
                  edit->SetWindowText(full);
                  // The line already holds 60 characters, so not even the first letter fits and
                  // the text stays as it was. The message names the limit, 60.
                  EXPECT_EQ(pasteAt(30, "more", false), full);
                  EXPECT_EQ(m_capture.TakeTexts(),
                            std::vector<std::string>{FormatMessageText(Message(303), {60})});
                  EXPECT_EQ(FocusId(), kRemarks);
                  edit->SetWindowText(tenLines);
                  // Offset 3 is the start of the second line, after "1" and its break. The paste
                  // begins with a break and would make eleven lines, so none of it is taken, not
                  // even the letters.
                  EXPECT_EQ(pasteAt(3, "\nmore", true), tenLines);
                  EXPECT_EQ(m_capture.TakeTexts(),
                            std::vector<std::string>{FormatMessageText(Message(312), {10})});
                  EXPECT_EQ(FocusId(), kRemarks);
                  // Ten lines take a paste without a line break; of several
                  // lines, those that fit.
                  EXPECT_EQ(pasteAt(4, "more", false), "1\r\n2more" + tenLines.substr(4));
                  edit->SetWindowText("");
                  // The first line fits exactly. The ! would be character 61 of the second, and
                  // the paste ends there: "rest" is dropped too, although eight lines are still
                  // free. As something was taken, no message appears.
                  EXPECT_EQ(pasteAt(0, full + "\r\n" + full + "!\r\nrest", false),
                            full + "\r\n" + full);
                  EXPECT_TRUE(m_capture.TakeTexts().empty()) << "a beep for the rest";
                  PressOK(*m_sheet);
              }),
              IDOK);
    EXPECT_EQ(Working().GetRemarks(), full + "\r\n" + full);
}

TEST_F(ProjInfoSheetTest, BrowseLoadsACompanyRecordIntoTheEdits) {
    const std::string email(100, 'e');
    // This record ends its lines with \n, the next one with \r\n; both have to load alike.
    m_folder.Write("full.vig", Record(email, "\n"));
    m_folder.Write("three.vig", "Three Ltd\r\nLine one\r\nLine two\r\n");
    // A named pipe exists in the folder but is no regular file. Opening one for reading normally
    // waits for a writer, so a browse that simply opened it would hang the test.
    const std::string fifo = (m_folder.Path() / "pipe.vig").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    CAddress before;
    before.SetName("Old name");
    // Set so that the last check can tell a field emptied by the short record from one that was
    // never filled.
    before.SetTelex("old telex");
    Stored().SetCompany(before);
    EXPECT_EQ(Run([&] {
                  CPropertyPage* page = PageAt(kCompany);
                  // The answer has to be waiting before the click, because the click opens the
                  // browse dialog.
                  Answerer::Choose((m_folder.Path() / "full.vig").string());
                  Click(page, kBrowse);
                  ProcessEvents();
                  EXPECT_EQ(Text(page, kCompanyName), "Lumen & Co");
                  EXPECT_EQ(Text(page, kCompanyEmail), email) << "the edit holds all 100";
                  EXPECT_EQ(Working().GetCompany().GetName(), "Old name")
                      << "nothing stored before the page is left";
                  // A file that cannot be read: message 98, the edits kept.
                  Answerer::Choose(fifo);
                  Click(page, kBrowse);
                  ProcessEvents();
                  // Message returns a new string each time, so replace works on one copy while
                  // find searches another with the same text. The 2 is the length of "%s".
                  EXPECT_EQ(m_capture.TakeTexts(), std::vector<std::string>{Message(98).replace(
                                                       Message(98).find("%s"), 2, fifo)});
                  EXPECT_EQ(Text(page, kCompanyName), "Lumen & Co");
                  // Three lines of a possible ten: the name and two address lines are filled, and
                  // the other seven fields have to lose what full.vig put there.
                  Answerer::Choose((m_folder.Path() / "three.vig").string());
                  Click(page, kBrowse);
                  ProcessEvents();
                  PressOK(*m_sheet);
              }),
              IDOK);
    const CAddress& company = Working().GetCompany();
    EXPECT_EQ(company.GetName(), "Three Ltd");
    EXPECT_EQ(company.GetAddressLine(1), "Line one");
    EXPECT_EQ(company.GetAddressLine(2), "Line two");
    EXPECT_EQ(company.GetAddressLine(3), "");
    EXPECT_EQ(company.GetTelex(), "") << "fields the file lacks are empty";
    EXPECT_EQ(company.GetEmail(), "");
}

// The selections and checks are queued first and carried out in order once DoModal runs at the
// end. Each Act therefore sees the preview of the Select before it, and the Press has to come last
// to close the dialog.
TEST_F(ProjInfoSheetTest, BrowsePreviewFollowsTheSelection) {
    m_folder.Write("full.vig", Record(std::string(100, 'e')));
    m_folder.Write("three.vig", "Three Ltd\nLine one\nLine two\n");
    ASSERT_EQ(::mkfifo((m_folder.Path() / "pipe.vig").c_str(), 0600), 0);
    CVignetteBrowseDlg dialog(nullptr, m_folder.Path().string());
    const auto preview = [&dialog](int id) {
        return std::string(dialog.GetControl(id)->GetWindowText());
    };
    Answerer::Select({"full.vig"});
    Answerer::Act([&] {
        EXPECT_EQ(preview(kPreviewName), "Lumen & Co");
        // The preview control shows a shortened e-mail while GetPreview keeps all 100 characters,
        // so the cut concerns the display and not the record.
        EXPECT_EQ(preview(kPreviewEmail), std::string(40, 'e')) << "the first 40 of 100";
        EXPECT_EQ(dialog.GetPreview().GetEmail(), std::string(100, 'e'));
        EXPECT_TRUE(
            orv::testing::SaveWindowImage(dialog.GetParent(), PicturePath("vignette_browse.png")));
    });
    Answerer::Select({"three.vig"});
    Answerer::Act([&] {
        EXPECT_EQ(preview(kPreviewName), "Three Ltd");
        EXPECT_EQ(preview(kPreviewLine1), "Line one");
        EXPECT_EQ(preview(kPreviewLine2), "Line two");
        // full.vig had "City" here, so the empty text shows that a shorter record clears the
        // fields it lacks.
        EXPECT_EQ(preview(kPreviewLine3), "");
        EXPECT_EQ(preview(kPreviewEmail), "");
    });
    // Selected after a readable file, so that empty previews mean cleared ones and not ones never
    // filled.
    Answerer::Select({"pipe.vig"});
    Answerer::Act([&] {
        EXPECT_EQ(preview(kPreviewName), "") << "an unreadable file shows nothing";
        EXPECT_EQ(preview(kPreviewLine1), "");
    });
    Answerer::Press(IDCANCEL);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(m_capture.TakeTexts().empty()) << "the preview shows no message";
}

TEST_F(ProjInfoSheetTest, PicturesOfThePages) {
    Stored().SetName("Sports hall");
    Stored().SetCode("SH-01");
    // A fixed date keeps the picture the same from day to day, as the comparison with the
    // reference needs.
    Stored().SetDate(LocalNoon(2040, 6, 1));
    Stored().SetRemarks("Main court and two practice courts.\r\nLighting to class II.");
    Stored().SetCustomerName("Town of Example");
    CAddress company;
    company.SetName("Lumen & Co");
    company.SetAddressLine1("Street 1");
    company.SetEmail("info@lumen.example");
    Stored().SetCompany(company);
    const char* files[] = {"proj_info_project.png", "proj_info_customer.png",
                           "proj_info_company.png"};
    Run([&] {
        for (int p = kProject; p <= kCompany; ++p) {
            PageAt(p);
            // Saved first, because the comparison on the next line reads the file by its path.
            EXPECT_TRUE(orv::testing::SaveWindowImage(m_sheet.get(), PicturePath(files[p])));
            EXPECT_MATCHES_REFERENCE(PicturePath(files[p]));
        }
    });
}

} // namespace
