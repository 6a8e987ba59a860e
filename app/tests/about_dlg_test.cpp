// The About box and the credits box: the layout for each combination of
// link texts, the caption and the painted bands, the links (URL handed to
// the opener, hand cursor), the way to the credits, and the credits'
// scrolling, entry changes, wrap, missing picture and closing.
#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/about_dlg.h"
#include "app/credits_dlg.h"
#include "app/product_support.h"
#include "app/shipped_database.h"
#include "controls/control_text.h"
#include "controls/string_table.h"
#include "orvalite_fixture.h"
#include "platform/command_ids.h"
#include "platform/shell_open.h"
#include "platform/testing/qt_test_main.h"
#include "platform/testing/reference_picture.h"
#include "platform/testing/ui_driver.h"

namespace {

using orv::testing::ModalWindow;
using orv::testing::PostTask;
using orv::testing::ProcessEvents;

const std::string kWeb = "www.orvalite.example";
const std::string kMail = "support@orvalite.example";
// 60 characters, a valid host name.
const std::string kLongWeb = "www." + std::string(48, 'a') + ".example";

struct LayoutCase {
    const char* name;
    std::string webLabel, web, mailLabel, mail;
    bool webShown, mailShown;
    int width, height, okTop;
};

const LayoutCase kLayoutCases[] = {
    {"no_links", "", "", "", "", false, false, 229, 161, 140},
    {"web_link", "Internet:", kWeb, "", "", true, false, 229, 181, 160},
    {"both_links", "Internet:", kWeb, "E-mail:", kMail, true, true, 229, 201, 180},
    {"mail_placeholder_hides_mail", "Internet:", kWeb, "E-mail:", kMailPlaceholder, true, false,
     229, 181, 160},
    {"mail_only", "", kWeb, "E-mail:", kMail, false, true, 229, 181, 160},
    {"web_address_of_60_characters", "Internet:", kLongWeb, "", "", true, false, 469, 181, 160},
    {"web_address_of_30_characters_fits", "Internet:", "www." + std::string(18, 'b') + ".example",
     "", "", true, false, 229, 181, 160},
    {"web_address_of_31_characters", "Internet:", "www." + std::string(19, 'b') + ".example", "",
     "", true, false, 237, 181, 160},
    {"only_80_characters_count",
     "Internet:", "www." + std::string(50, 'c') + "." + std::string(50, 'c') + ".example", "", "",
     true, false, 629, 181, 160},
    {"long_mail_address", "", "", "E-mail:", std::string(40, 'm') + "@orvalite.example", false,
     true, 8 * 57 - 11, 181, 160},
    // Addresses that make no web or mail URL show no link.
    {"web_address_with_blank", "Internet:", "www.orvalite.example/a b", "", "", false, false, 229,
     161, 140},
    {"script_instead_of_address", "Internet:", "javascript:alert(1)", "", "", false, false, 229,
     161, 140},
    {"mail_without_at", "", "", "E-mail:", "support.orvalite.example", false, false, 229, 161, 140},
    {"mail_with_attachment_query", "", "", "E-mail:", kMail + "?attach=/etc/passwd", false, false,
     229, 161, 140},
};

void PrintTo(const LayoutCase& c, std::ostream* out) {
    *out << c.name;
}

class AboutLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(AboutLayoutTest, SizesTheBoxAndPlacesOkAndLinks) {
    const LayoutCase& c = GetParam();
    const AboutLayout layout = LayOutAboutBox(c.webLabel, c.web, c.mailLabel, c.mail);
    EXPECT_EQ(layout.webShown, c.webShown);
    EXPECT_EQ(layout.mailShown, c.mailShown);
    EXPECT_EQ(layout.width, c.width);
    EXPECT_EQ(layout.height, c.height);
    const int half = c.width / 2;
    EXPECT_EQ(layout.ok, CRect(half - 25, c.okTop, half + 25, c.okTop + 14));
    if (c.webShown) {
        EXPECT_EQ(layout.webLabel, CRect(2, 140, half - 25, 152));
        EXPECT_EQ(layout.webLink, CRect(half - 23, 140, c.width - 2, 152));
    }
    if (c.mailShown) {
        const int top = c.webShown ? 160 : 140;
        EXPECT_EQ(layout.mailLabel, CRect(2, top, half - 25, top + 12));
        EXPECT_EQ(layout.mailLink, CRect(half - 23, top, c.width - 2, top + 12));
    }
}

INSTANTIATE_TEST_SUITE_P(About, AboutLayoutTest, ::testing::ValuesIn(kLayoutCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SupplierText, FirstLineTrimmedAndBounded) {
    TempFolder folder;
    EXPECT_EQ(ReadSupplierText(folder.Path()), "");
    folder.Write(kProductSupportFileName, "  Lumen Supplies Ltd \r\nsecond line\n");
    EXPECT_EQ(ReadSupplierText(folder.Path()), "Lumen Supplies Ltd");
    folder.Write(kProductSupportFileName, std::string(5000, 'x'));
    EXPECT_EQ(ReadSupplierText(folder.Path()), std::string(kMaxSupplierTextChars, 'x'));
    // Counted in characters: an accented letter at the limit is kept whole.
    std::string accented(kMaxSupplierTextChars - 1, 'x');
    folder.Write(kProductSupportFileName, accented + "\u00FC\u00FC\n");
    EXPECT_EQ(ReadSupplierText(folder.Path()), accented + "\u00FC");
    // A file in Windows-1252 reads as the same characters.
    folder.Write(kProductSupportFileName, "M\xFCller Licht\n");
    EXPECT_EQ(ReadSupplierText(folder.Path()), "M\u00FCller Licht");
}

// A colour's pixels in an image, by row.
struct Rows {
    int first = -1;
    int last = -1;
    int count = 0;
};

class AboutBox : public OrvaliteFixture {
protected:
    void SetUp() override {
        OrvaliteFixture::SetUp();
        ASSERT_TRUE(m_app->SetupEdition(kEditionIndoor));
        m_previousOpener = SetUrlOpener([this](const std::string& url) {
            m_opened.push_back(url);
            return true;
        });
    }
    void TearDown() override {
        SetUrlOpener(m_previousOpener);
        SetControlTextTable(m_app->TextTables().DlgTextTable());
        OrvaliteFixture::TearDown();
    }

    // The box's texts with the link texts 173 and 175.
    void UseLinkTexts(const std::string& web, const std::string& mail) {
        m_program.Write("about.DLG", "1 \"OK\"\n172 \"Internet:\"\n173 \"" + web +
                                         "\"\n174 \"E-mail:\"\n175 \"" + mail +
                                         "\"\n642 \"About\"\n643 \"Version\"\n688 \"Copyright\"\n"
                                         "644 \"Luminaire database:\"\n");
        ASSERT_TRUE(m_table.Load(m_program.Path(), "about.DLG"));
        SetControlTextTable(&m_table);
    }

    // Runs check inside the About box's modal loop, then closes it.
    void WithAboutBox(const std::function<void(CAboutDlg&)>& check) {
        CAboutDlg about(m_app->GetAboutServices());
        bool ran = false;
        PostTask([&] {
            ran = true;
            auto* box = dynamic_cast<CAboutDlg*>(ModalWindow());
            ASSERT_EQ(box, &about);
            check(about);
            about.EndDialog(IDOK);
        });
        EXPECT_EQ(about.DoModal(), IDOK);
        EXPECT_TRUE(ran);
    }

    // The centre of the layout's rectangle in pixels.
    static CPoint Centre(const CAboutDlg& about, CRect units) {
        about.MapDialogRect(&units);
        return CPoint((units.left + units.right) / 2, (units.top + units.bottom) / 2);
    }

    TempFolder m_program;
    CStringTable m_table;
    std::vector<std::string> m_opened;
    UrlOpener m_previousOpener;
};

TEST_F(AboutBox, CaptionSizeOkButtonAndPaintedBands) {
    UseLinkTexts(kWeb, kMail);
    m_program.Write(kProductSupportFileName, "Lumen Supplies Ltd\n");
    m_app->SetDataFolder(m_program.Path());
    WithAboutBox([&](CAboutDlg& about) {
        EXPECT_EQ(about.GetWindowText(), "About Orvalite Indoor");
        CRect size(0, 0, 229, 201);
        about.MapDialogRect(&size);
        CRect client;
        about.GetClientRect(&client);
        EXPECT_EQ(client.Width(), size.Width());
        EXPECT_EQ(client.Height(), size.Height());
        CWnd* ok = about.GetDlgItem(IDOK);
        ASSERT_NE(ok, nullptr);
        EXPECT_EQ(ok->GetWindowText(), "OK");
        CRect okRect;
        ok->GetWindowRect(&okRect);
        about.ScreenToClient(&okRect);
        CRect okUnits(89, 180, 139, 194);
        about.MapDialogRect(&okUnits);
        EXPECT_EQ(okRect, okUnits);
        ASSERT_NE(about.GetDlgItem(CAboutDlg::kWebLinkId), nullptr);
        ASSERT_NE(about.GetDlgItem(CAboutDlg::kMailLinkId), nullptr);

        const std::string path = ORV_APP_TEST_OUTPUT "/about_box.png";
        ASSERT_TRUE(orv::testing::SaveModalImage(path));
        EXPECT_MATCHES_REFERENCE(path);
        // Y: the top of the web link's label.
        CRect label = about.Layout().webLabel;
        about.MapDialogRect(&label);
        const double y = label.top;
        // The icon stands at (0.1 w, 0.25 Y); its colours are left out.
        const CRect icon(client.Width() / 10, static_cast<int>(0.25 * y), client.Width() / 10 + 32,
                         static_cast<int>(0.25 * y) + 32);
        int width = 0, height = 0;
        const std::vector<COLORREF> pixels = orv::testing::WindowPixels(&about, &width, &height);
        ASSERT_EQ(width, client.Width());
        const auto rowsOf = [&](COLORREF colour, int below) {
            Rows rows;
            for (int py = 0; py < below; ++py)
                for (int px = 0; px < width; ++px) {
                    if (icon.PtInRect(CPoint(px, py)))
                        continue;
                    if (pixels[static_cast<std::size_t>(py * width + px)] != colour)
                        continue;
                    rows.first = rows.first < 0 ? py : rows.first;
                    rows.last = py;
                    ++rows.count;
                }
            return rows;
        };
        const int above = static_cast<int>(y);
        // The supplier in blue, 30 pixels high, within 0.05 Y to 0.22 Y.
        const Rows blue = rowsOf(RGB(0, 0, 255), above);
        EXPECT_GT(blue.count, 50);
        EXPECT_GE(blue.first, static_cast<int>(0.05 * y));
        EXPECT_LE(blue.last, static_cast<int>(0.22 * y) + 1);
        EXPECT_GT(blue.last - blue.first, 15);
        // The edition title in yellow, 20 pixels high, within 0.42 Y to 0.60 Y.
        const Rows yellow = rowsOf(RGB(255, 255, 0), above);
        EXPECT_GT(yellow.count, 20);
        EXPECT_GE(yellow.first, static_cast<int>(0.42 * y));
        EXPECT_LE(yellow.last, static_cast<int>(0.60 * y) + 1);
        EXPECT_LT(yellow.last - yellow.first, blue.last - blue.first);
        // Yellow cannot be read on the light button face on its own: its
        // strokes have a dark outline, pixels next to the yellow ones that
        // stand out from the background (all channels below 128).
        int outline = 0;
        for (int py = std::max(yellow.first - 1, 1); py <= yellow.last + 1; ++py)
            for (int px = 1; px + 1 < width; ++px) {
                const COLORREF c = pixels[static_cast<std::size_t>(py * width + px)];
                if (GetRValue(c) >= 128 || GetGValue(c) >= 128 || GetBValue(c) >= 128)
                    continue;
                bool nextToYellow = false;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        nextToYellow =
                            nextToYellow ||
                            pixels[static_cast<std::size_t>((py + dy) * width + px + dx)] ==
                                RGB(255, 255, 0);
                outline += nextToYellow ? 1 : 0;
            }
        EXPECT_GT(outline, yellow.count / 2) << yellow.count;
    });
}

TEST_F(AboutBox, LinksOpenTheirUrlsAndShowTheHandCursor) {
    UseLinkTexts(kWeb, kMail);
    WithAboutBox([&](CAboutDlg& about) {
        const CPoint web = Centre(about, about.Layout().webLink);
        const CPoint mail = Centre(about, about.Layout().mailLink);
        orv::testing::MoveMouseTo(&about, web.x, web.y);
        EXPECT_TRUE(orv::testing::ShowsHandCursor(about.GetDlgItem(CAboutDlg::kWebLinkId)));
        EXPECT_FALSE(orv::testing::ShowsHandCursor(&about));
        orv::testing::ClickAt(&about, web.x, web.y);
        orv::testing::ClickAt(&about, mail.x, mail.y);
        // The label beside a link is no link.
        const CPoint label = Centre(about, about.Layout().webLabel);
        orv::testing::ClickAt(&about, label.x, label.y);
    });
    EXPECT_EQ(m_opened, (std::vector<std::string>{"http://" + kWeb, "mailto:" + kMail}));
}

TEST_F(AboutBox, PlaceholderMailAddressShowsNoMailLink) {
    UseLinkTexts(kWeb, kMailPlaceholder);
    WithAboutBox([&](CAboutDlg& about) {
        EXPECT_NE(about.GetDlgItem(CAboutDlg::kWebLinkId), nullptr);
        EXPECT_EQ(about.GetDlgItem(CAboutDlg::kMailLinkId), nullptr);
        EXPECT_EQ(about.Layout().ok.top, 160);
    });
}

TEST_F(AboutBox, RightDoubleClickWithShiftOrCtrlOpensTheCredits) {
    UseLinkTexts("", "");
    struct Case {
        bool shift, control, opens;
    };
    for (const Case c : {Case{false, false, false}, Case{true, false, true},
                         Case{false, true, true}, Case{true, true, true}}) {
        std::string opened;
        WithAboutBox([&](CAboutDlg& about) {
            // Runs inside the credits' loop if they open, else after the click.
            PostTask([&] {
                CWnd* modal = ModalWindow();
                if (auto* credits = dynamic_cast<CCreditsDlg*>(modal)) {
                    opened = "credits";
                    credits->SendMessage(WM_COMMAND, IDOK);
                } else if (modal == &about) {
                    opened = "about";
                }
            });
            orv::testing::MouseButtonAt(&about, 20, 20, true, true, c.shift, c.control);
            ProcessEvents();
        });
        EXPECT_EQ(opened, c.opens ? "credits" : "about") << c.shift << c.control;
    }
}

TEST_F(AboutBox, AboutCommandOfTheMainWindowOpensTheBox) {
    // A fresh application object, started as the program starts.
    m_app = std::make_unique<COrvaliteApp>();
    Answerer::Press(IDOK);
    ASSERT_TRUE(orv::testing::StartApplication(m_app.get(), {"orvalite"}));
    std::string caption;
    PostTask([&] {
        CWnd* box = ModalWindow();
        ASSERT_NE(dynamic_cast<CAboutDlg*>(box), nullptr);
        caption = box->GetWindowText();
        box->SendMessage(WM_COMMAND, IDOK);
    });
    orv::testing::SendCommand(ID_APP_ABOUT);
    EXPECT_EQ(caption, "About Orvalite Indoor");
    EXPECT_EQ(orv::testing::StopApplication(m_app.get()), 0);
}

class CreditsBox : public OrvaliteFixture {
protected:
    void SetUp() override {
        OrvaliteFixture::SetUp();
        ASSERT_TRUE(m_app->SetupEdition(kEditionIndoor));
        // Long runs of ticks: a second per few hundred.
        SetModalWatchdogMilliseconds(60000);
    }

    // Runs check inside the credits box's modal loop, then presses OK.
    // Runs check in the open box. With manual ticks the box's own timer is
    // stopped first (its period kept in StartPeriod()), so that only the
    // test's ticks move it, however slowly the machine runs.
    static void WithCredits(CCreditsDlg& credits, const std::function<void()>& check,
                            bool manualTicks = true) {
        bool ran = false;
        PostTask([&] {
            ran = true;
            ASSERT_EQ(ModalWindow(), &credits);
            if (manualTicks) {
                StartPeriod() = orv::testing::TimerPeriod(&credits, CCreditsDlg::kTimerId);
                credits.KillTimer(CCreditsDlg::kTimerId);
            }
            // The box paints each tick once it is on the screen.
            ASSERT_TRUE(orv::testing::ActivateWindow(&credits));
            check();
            credits.SendMessage(WM_COMMAND, IDOK);
        });
        EXPECT_EQ(credits.DoModal(), IDOK);
        EXPECT_TRUE(ran);
    }

    static int& StartPeriod() {
        static int period = 0;
        return period;
    }

    static void Tick(CCreditsDlg& credits, int count = 1) {
        for (int i = 0; i < count; ++i)
            credits.SendMessage(WM_TIMER, CCreditsDlg::kTimerId);
    }

    // The colours of the area's column x from row top to its bottom.
    static std::vector<COLORREF> Column(CCreditsDlg& credits, int x, int top) {
        std::vector<COLORREF> colours;
        for (int y = top; y < credits.ScrollArea().bottom; ++y)
            colours.push_back(orv::testing::WindowPixel(&credits, x, y));
        return colours;
    }
};

TEST_F(CreditsBox, EntriesChangeEveryFifteenTicksOrTheLineHeight) {
    // A red heading (21 pixels), then plain lines.
    std::vector<CString> entries(4);
    entries[1] = "Heading\n";
    CCreditsDlg credits(&m_app->Edition(), nullptr, entries);
    WithCredits(credits, [&] {
        EXPECT_EQ(StartPeriod(), 20);
        EXPECT_EQ(credits.NextEntry(), 0);
        std::vector<int> changes;
        for (int tick = 1; tick <= 80; ++tick) {
            const int before = credits.NextEntry();
            Tick(credits);
            if (credits.NextEntry() != before)
                changes.push_back(tick);
        }
        // The first entry after 15 ticks from the start value 1, the heading
        // 15 later, the next after its 21 rows, then 15 again.
        EXPECT_EQ(changes, (std::vector<int>{15, 30, 51, 66}));
    });
}

TEST_F(CreditsBox, AreaScrollsOnePixelPerTickAndTheListWraps) {
    CCreditsDlg credits(&m_app->Edition());
    ASSERT_EQ(CCreditsDlg::Entries().size(), 29u);
    WithCredits(credits, [&] {
        const CRect area = credits.ScrollArea();
        ASSERT_GT(area.Height(), 100);
        // Into the first picture, which then moves up one row per tick.
        Tick(credits, 14 + 40);
        ASSERT_TRUE(credits.IsPictureLoaded());
        const int x = (area.left + area.right) / 2;
        const std::vector<COLORREF> before = Column(credits, x, area.bottom - 45);
        Tick(credits);
        const std::vector<COLORREF> after = Column(credits, x, area.bottom - 45);
        ASSERT_EQ(before.size(), after.size());
        EXPECT_TRUE(std::equal(before.begin() + 1, before.end(), after.begin()));
        EXPECT_NE(std::count(before.begin(), before.end(), RGB(0, 0, 0)),
                  static_cast<std::ptrdiff_t>(before.size()));
        Tick(credits, 150);
        ASSERT_TRUE(orv::testing::SaveModalImage(ORV_APP_TEST_OUTPUT "/credits_box.png"));

        // Every entry in turn, from 28 back to 0.
        std::vector<int> order{credits.NextEntry()};
        for (int tick = 0; tick < 20000 && order.size() < 31; ++tick) {
            Tick(credits);
            if (credits.NextEntry() != order.back())
                order.push_back(credits.NextEntry());
        }
        std::vector<int> expected;
        for (int i = order.front(); expected.size() < order.size(); i = (i + 1) % 29)
            expected.push_back(i);
        EXPECT_EQ(order.size(), 31u);
        EXPECT_EQ(order, expected);
        EXPECT_NE(std::find(order.begin(), order.end(), 0), order.end());
        // Entries 15 to 28 are blank lines.
        EXPECT_EQ(CCreditsDlg::Entries()[28], "");
    });
}

TEST_F(CreditsBox, MissingPictureStopsTheTimerAndNamesIt) {
    CCreditsDlg credits(&m_app->Edition(), nullptr, {"no_such_picture\b"});
    Answerer::Press(IDOK);
    WithCredits(
        credits,
        [&] {
            Tick(credits, 15);
            ProcessEvents();
            EXPECT_EQ(orv::testing::TimerPeriod(&credits, CCreditsDlg::kTimerId), -1);
            EXPECT_FALSE(credits.IsPictureLoaded());
        },
        false);
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{
                              "Could not find bitmap resource \"no_such_picture\". Be sure to "
                              "assign the bitmap a QUOTED resource name"}));
}

TEST_F(CreditsBox, OkStopsTheTimerAndReleasesThePicture) {
    CCreditsDlg credits(&m_app->Edition());
    bool pictureWhileOpen = false;
    int periodAfterOk = 0;
    PostTask([&] {
        ASSERT_TRUE(orv::testing::ActivateWindow(&credits));
        Tick(credits, 30);
        pictureWhileOpen = credits.IsPictureLoaded();
        credits.SendMessage(WM_COMMAND, IDOK);
        periodAfterOk = orv::testing::TimerPeriod(&credits, CCreditsDlg::kTimerId);
    });
    EXPECT_EQ(credits.DoModal(), IDOK);
    EXPECT_TRUE(pictureWhileOpen);
    EXPECT_EQ(periodAfterOk, -1);
    EXPECT_FALSE(credits.IsPictureLoaded());
}

} // namespace

namespace {

// Where the program finds the database shipped with it, and what the About
// box names: the "Database" setting when set, else luminaires/orvalite.db in
// the program's data folder.
TEST_F(AboutBox, ShowsTheLuminaireDatabaseInUse) {
    UseLinkTexts("", "");
    const std::filesystem::path data = m_program.Path() / "share" / "orvalite";
    const std::filesystem::path shipped = data / "luminaires" / "orvalite.db";
    std::filesystem::create_directories(data);
    m_app->SetDataFolder(data);
    EXPECT_EQ(ConfiguredDatabasePath(m_app->Settings(), m_app->DataFolder()), "") << "none shipped";
    std::filesystem::create_directories(m_program.Path() / "luminaires");
    m_program.Write("luminaires/orvalite.db", "x");
    EXPECT_EQ(ConfiguredDatabasePath(m_app->Settings(), m_app->DataFolder()), "")
        << "one outside the data folder does not count";
    std::filesystem::create_directories(shipped.parent_path());
    m_program.Write("share/orvalite/luminaires/orvalite.db", "x");
    EXPECT_EQ(ConfiguredDatabasePath(m_app->Settings(), m_app->DataFolder()), shipped.string())
        << "the shipped one";
    m_app->Settings().SetString(RegRoot::PerMachine, "", "Database", "/data/own.mdb");
    EXPECT_EQ(ConfiguredDatabasePath(m_app->Settings(), m_app->DataFolder()), "/data/own.mdb")
        << "the user's choice wins";
    m_app->Settings().SetString(RegRoot::PerMachine, "", "Database", "");

    int dark = 0;
    WithAboutBox([&](CAboutDlg& about) {
        ASSERT_TRUE(orv::testing::SaveModalImage(ORV_APP_TEST_OUTPUT "/about_box_database.png"));
        CRect ok = about.Layout().ok;
        about.MapDialogRect(&ok);
        int width = 0, height = 0;
        const std::vector<COLORREF> pixels = orv::testing::WindowPixels(&about, &width, &height);
        // The database line, in the window text's colour, between the
        // version and the years.
        const COLORREF text = GetSysColor(COLOR_WINDOWTEXT);
        for (int py = static_cast<int>(0.66 * ok.top); py < static_cast<int>(0.80 * ok.top); ++py)
            for (int px = 0; px < width; ++px)
                dark += pixels[static_cast<std::size_t>(py * width + px)] == text ? 1 : 0;
    });
    EXPECT_GT(dark, 50) << "the database line is painted";
}

} // namespace
