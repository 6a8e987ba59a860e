// The miscellaneous defaults sheet: the burning hours' range, OK on either
// page with the other never opened, the currency label, Cancel after a
// loaded company record; company records saved and loaded again, and a
// failed save that keeps the old file; pictures of both pages.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "controls/tests/temp_folder.h"
#include "options/misc_def_pages.h"
#include "options/misc_def_sheet.h"
#include "options/tests/options_fixture.h"
#include "platform/answerer.h"
#include "platform/safe_file_write.h"
#include "project/def_settings.h"

using orv::testing::ProcessEvents;

namespace {

// The values are the positions of the pages in the sheet.
enum Page { kDesigner, kFinance };

// Designer page company edits, in file order: name, lines 1 to 5,
// telephone, fax, telex, e-mail.
constexpr int kCompanyIds[10] = {8099, 8092, 8093, 8094, 8095, 8096, 8100, 8098, 8101, 8097};

// Reads in binary mode so that the line ends arrive as they stand in the file; a file that cannot
// be opened gives an empty string.
std::string FileBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

class MiscDefSheetTest : public OptionsFixture {
protected:
    void SetUp() override {
        OptionsFixture::SetUp();
        // None of the tests types these values, so a default that was overwritten by mistake
        // shows.
        m_defaults.SetDesignerName("Before");
        m_defaults.designerAddress.SetName("Old company");
        m_defaults.costParams.SetCurrency("EUR");
        m_defaults.costParams.energyPrice = 0.25f;
        m_defaults.costParams.amortizationPeriodYears = 10.0f;
        m_defaults.costParams.interestRatePercent = 4.5f;
        m_defaults.burningHoursPerYear = 4000.0f;
    }
    // Replaces the sheet of an earlier run, while m_defaults carries over: a test with several
    // runs has to reset what it depends on.
    int Run(const std::function<void()>& step) {
        m_sheet = std::make_unique<CMiscDefSheet>(904, &m_defaults, m_folder.Path().string());
        return RunSheet(*m_sheet, step);
    }
    CPropertyPage* PageAt(int index) {
        m_sheet->SetActivePage(index);
        ProcessEvents();
        return m_sheet->GetActivePage();
    }
    std::string InFolder(const char* name) const { return (m_folder.Path() / name).string(); }

    // Declared before the sheet, which holds a pointer to it, and so destroyed after it.
    CDefSettings m_defaults;
    TempFolder m_folder;
    std::unique_ptr<CMiscDefSheet> m_sheet;
};

TEST_F(MiscDefSheetTest, BurningHoursUpTo8784) {
    struct Case {
        const char* typed;
        bool accepted;
    };
    for (const Case c : {Case{"8784", true}, Case{"8785", false}}) {
        // The first case stores 8784; without this line the refused 8785 would leave that value
        // and not the 4000 compared below.
        m_defaults.burningHoursPerYear = 4000.0f;
        const int result = Run([&] {
            CPropertyPage* page = PageAt(kFinance);
            Type(page, CMiscFinanceDefPage::kBurningHours, c.typed);
            PressOK(*m_sheet);
            ProcessEvents();
            // The checks below are for the refused value; after an accepted one the sheet has
            // closed.
            if (c.accepted)
                return;
            EXPECT_EQ(m_capture.TakeTexts().size(), 1u) << "the range message";
            EXPECT_EQ(m_sheet->GetActivePage(), page) << "the finance page stays";
            EXPECT_TRUE(m_sheet->IsWindowVisible());
        });
        EXPECT_EQ(result, c.accepted ? IDOK : IDCANCEL) << c.typed;
        EXPECT_EQ(m_defaults.burningHoursPerYear, c.accepted ? 8784.0f : 4000.0f) << c.typed;
    }
}

// OK is pressed with the finance page never shown. Its values must come out as they went in, not
// as the zeros or empty texts of a page that was never filled.
TEST_F(MiscDefSheetTest, OkOnTheDesignerPageKeepsTheUnopenedFinanceValues) {
    EXPECT_EQ(Run([&] {
                  Type(PageAt(kDesigner), CMiscDesignerDefPage::kDesignerName, "A. Designer");
                  PressOK(*m_sheet);
              }),
              IDOK);
    EXPECT_EQ(m_defaults.GetDesignerName(), "A. Designer");
    EXPECT_EQ(m_defaults.designerAddress.GetName(), "Old company");
    EXPECT_EQ(m_defaults.costParams.GetCurrency(), "EUR");
    EXPECT_FLOAT_EQ(m_defaults.costParams.energyPrice, 0.25f);
    EXPECT_FLOAT_EQ(m_defaults.costParams.amortizationPeriodYears, 10.0f);
    EXPECT_FLOAT_EQ(m_defaults.costParams.interestRatePercent, 4.5f);
    EXPECT_FLOAT_EQ(m_defaults.burningHoursPerYear, 4000.0f);
}

TEST_F(MiscDefSheetTest, CurrencyLabelShowsAnAmpersandAndOkStoresTheFinance) {
    EXPECT_EQ(Run([&] {
                  CPropertyPage* page = PageAt(kFinance);
                  EXPECT_EQ(Text(page, CMiscFinanceDefPage::kCurrencyLabel), "EUR");
                  // In a label a single ampersand marks the next letter as a mnemonic and is not
                  // drawn, so the label doubles it. The currency itself is stored as typed.
                  Type(page, CMiscFinanceDefPage::kCurrency, "R&D");
                  EXPECT_EQ(Text(page, CMiscFinanceDefPage::kCurrencyLabel), "R&&D")
                      << "the ampersand is shown, not taken as a mnemonic";
                  EXPECT_TRUE(orv::testing::SaveWindowImage(m_sheet.get(),
                                                            PicturePath("misc_def_finance.png")));
                  Type(page, CMiscFinanceDefPage::kPrice, "0.31");
                  PressOK(*m_sheet);
              }),
              IDOK);
    EXPECT_EQ(m_defaults.costParams.GetCurrency(), "R&D");
    EXPECT_FLOAT_EQ(m_defaults.costParams.energyPrice, 0.31f);
    EXPECT_EQ(m_defaults.GetDesignerName(), "Before") << "the unopened designer page's copy";
}

TEST_F(MiscDefSheetTest, SavedRecordLoadsBackAndCancelKeepsTheDefaults) {
    const char* texts[10] = {"Lumen & Co", "Street 1", "1234 AB", "City",    "Country",
                             "Region",     "+31 1",    "+31 2",   "telex 3", "info@lumen.example"};
    const std::string path = InFolder("lumen.vig");
    EXPECT_EQ(Run([&] {
                  CPropertyPage* page = PageAt(kDesigner);
                  for (int i = 0; i < 10; ++i)
                      Type(page, kCompanyIds[i], texts[i]);
                  // The answer is queued before the click because the file dialog opens while the
                  // click is handled.
                  Answerer::Choose(path);
                  Click(page, CMiscDesignerDefPage::kSave);
                  ProcessEvents();
                  // Emptied so that the texts found after loading can only come from the file.
                  for (int id : kCompanyIds)
                      Type(page, id, "");
                  Answerer::Choose(path);
                  Click(page, CMiscDesignerDefPage::kBrowse);
                  ProcessEvents();
                  for (int i = 0; i < 10; ++i)
                      EXPECT_EQ(Text(page, kCompanyIds[i]), texts[i]) << i;
                  EXPECT_TRUE(orv::testing::SaveWindowImage(m_sheet.get(),
                                                            PicturePath("misc_def_designer.png")));
              }),
              IDCANCEL);
    // One line for each field in the order of kCompanyIds, each closed by CR LF, the last one too.
    // The ampersand in the name is written as it is.
    std::string expected;
    for (const char* text : texts)
        expected += std::string(text) + "\r\n";
    EXPECT_EQ(FileBytes(path), expected);
    EXPECT_EQ(m_defaults.designerAddress.GetName(), "Old company") << "Cancel after loading";
    EXPECT_EQ(m_defaults.GetDesignerName(), "Before");
    EXPECT_TRUE(m_capture.TakeTexts().empty());
}

TEST_F(MiscDefSheetTest, FailedSaveKeepsTheOldFileRetryAsksAgain) {
    const std::string path = InFolder("kept.vig");
    const std::string old = "Old Ltd\r\nOld street\r\n";
    m_folder.Write("kept.vig", old);
    // Message 92 holds a %s for the file's path. Both calls give the same text, so the position
    // found in one copy fits the other.
    const std::string failure = Message(92).replace(Message(92).find("%s"), 2, path);
    struct Case {
        int secondDialog; // IDCANCEL, or IDOK to save again
        bool savedAtLast;
    };
    // Both cases fail the first write and press Retry, which brings the file dialog back; they
    // differ in the answer to that second dialog.
    for (const Case c : {Case{IDCANCEL, false}, Case{IDOK, true}}) {
        m_folder.Write("kept.vig", old);
        Run([&] {
            CPropertyPage* page = PageAt(kDesigner);
            Type(page, kCompanyIds[0], "New Ltd");
            Answerer::Choose(path);
            Answerer::Press(IDYES); // replace the existing file
            // Only the next write fails, so the save after Retry goes through. The message box is
            // answered from m_capture.presses, the file dialog and its replace question from the
            // Answerer, in the order queued.
            FailNextSafeWriteAfter(3);
            m_capture.presses.push_back(IDRETRY);
            if (c.secondDialog == IDOK) {
                Answerer::Choose(path);
                Answerer::Press(IDYES);
            } else {
                Answerer::Press(IDCANCEL);
            }
            Click(page, CMiscDesignerDefPage::kSave);
            ProcessEvents();
            EXPECT_EQ(m_capture.TakeTexts(), std::vector<std::string>{failure});
        });
        // An answer left over would mean that a dialog did not open: each case queues one press
        // for the second round, Cancel for the dialog or Yes for replacing the file.
        EXPECT_EQ(Answerer::PendingPresses(), 0u) << "Retry opened the file dialog again";
        const std::string bytes = FileBytes(path);
        // The test typed only the name, so only the first line of the new record is compared.
        if (c.savedAtLast)
            EXPECT_EQ(bytes.rfind("New Ltd\r\n", 0), 0u);
        else
            EXPECT_EQ(bytes, old) << "the old file is byte-identical";
    }
    // Cancel of the message ends without another dialog.
    m_folder.Write("kept.vig", old);
    Run([&] {
        CPropertyPage* page = PageAt(kDesigner);
        Answerer::Choose(path);
        Answerer::Press(IDYES);
        // The failure comes at 0 here instead of 3, and no answer is queued beyond the first
        // dialog, so a second one would find none.
        FailNextSafeWriteAfter(0);
        m_capture.presses.push_back(IDCANCEL);
        Click(page, CMiscDesignerDefPage::kSave);
        ProcessEvents();
        EXPECT_EQ(m_capture.TakeTexts(), std::vector<std::string>{failure});
    });
    EXPECT_EQ(Answerer::PendingPresses(), 0u);
    EXPECT_EQ(FileBytes(path), old);
}

} // namespace
