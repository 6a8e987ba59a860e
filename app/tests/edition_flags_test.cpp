// What each edition offers in its main menu, as a user reads it: the
// pop-up titles and the items of the Data, Calculation and Finance pop-ups
// by their labels in the edition's own shipped texts. An edition's menu
// shows only labelled items; the edition without user interface offers
// what Indoor offers; an unknown edition offers nothing; a pop-up is shown
// as long as it has an item to show.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/edition.h"
#include "app/main_frame_texts.h"
#include "app/text_tables.h"
#include "controls/string_table.h"
#include "controls/tests/message_capture.h"
#include "platform/data_folder.h"

namespace {

// The menu as the edition shows it, labels from its dialog texts.
struct ShownMenu {
    std::vector<std::string> titles;
    // Per pop-up (all nine, empty when not shown), the item labels.
    std::vector<std::vector<std::string>> items;
};

ShownMenu MenuOf(const EditionFlags& flags, const CStringTable& texts) {
    ShownMenu menu;
    menu.items.resize(kMainPopupCount);
    for (int p = 0; p < kMainPopupCount; ++p) {
        const MainMenuPopupTexts& popup = MainMenuTexts()[static_cast<size_t>(p)];
        if (!flags.OffersPopup(static_cast<MainPopup>(p)))
            continue;
        menu.titles.push_back(texts.GetText(popup.title));
        for (const auto& [id, text] : popup.items)
            if (flags.OffersMenuItem(id))
                menu.items[static_cast<size_t>(p)].push_back(texts.GetText(text));
    }
    return menu;
}

struct EditionCase {
    const char* name;
    int32_t edition;
    std::vector<std::string> data;
    std::vector<std::string> calculation;
    std::vector<std::string> finance;
};

void PrintTo(const EditionCase& c, std::ostream* os) {
    *os << c.name;
}

const std::vector<std::string> kAllTitles = {"&File",    "&Data",    "&Calculation",
                                             "&Report",  "Fi&nance", "&View",
                                             "&Options", "&Window",  "&Help"};

// Indoor lights a room: its room and switching modes, no road and no
// outdoor observers; Area lights grounds from outside, with observers,
// obstacles and obtrusive light and no room; Road has the road profile and
// schemes and no single luminaires or switching modes.
const EditionCase kEditions[] = {
    {"indoor",
     kEditionIndoor,
     {"Project &Information...", "Project &Options...", "&Room...", "Application &Fields...",
      "Luminaire &Types...", "Indi&vidual Luminaires...", "&Arrangements...", "&Grids...",
      "S&witching Modes...", "&Drawings..."},
     {"&Calculations...", "&Presentation...", "&Show Results", "&Quality Figures...",
      "&Room Luminances..."},
     {"&Cost Calculation..."}},
    {"area",
     kEditionArea,
     {"Project &Information...", "Project &Options...", "Application &Fields...",
      "Luminaire &Types...", "Indi&vidual Luminaires...", "&Arrangements...", "&Grids...",
      "S&witching Modes...", "O&bservers...", "Obstac&les...", "&Drawings..."},
     {"&Calculations...", "&Presentation...", "&Show Results", "&Quality Figures...",
      "&Obtrusive Light..."},
     {"&Cost Calculation..."}},
    {"road",
     kEditionRoad,
     {"Project &Information...", "Project &Options...", "&Profile...", "&Schemes...",
      "Application &Fields...", "Luminaire &Types...", "&Arrangements...", "&Grids...",
      "O&bservers...", "&Drawings..."},
     {"&Calculations...", "&Presentation...", "&Show Results", "&Quality Figures..."},
     {"&Financial Parameters..."}},
};

class EditionMenu : public ::testing::TestWithParam<EditionCase> {
protected:
    void SetUp() override {
        const CEdition edition(GetParam().edition, "");
        m_tables.Create();
        ASSERT_TRUE(m_tables.LoadTextTables(DataRoot(), edition.Code(), nullptr));
        m_flags = edition.Flags();
    }

    const CStringTable& Texts() const { return *m_tables.DlgTextTable(); }

    MessageCapture m_capture;
    CAppTextTables m_tables;
    EditionFlags m_flags;
};

TEST_P(EditionMenu, ShowsItsOwnItemsByTheirLabels) {
    const EditionCase& c = GetParam();
    const ShownMenu menu = MenuOf(m_flags, Texts());
    EXPECT_EQ(menu.titles, kAllTitles);
    EXPECT_EQ(menu.items[static_cast<size_t>(MainPopup::Data)], c.data);
    EXPECT_EQ(menu.items[static_cast<size_t>(MainPopup::Calculation)], c.calculation);
    EXPECT_EQ(menu.items[static_cast<size_t>(MainPopup::Finance)], c.finance);
    // Every item shown has a label in the edition's texts.
    for (const auto& items : menu.items)
        for (const std::string& label : items)
            EXPECT_FALSE(label.empty());
}

INSTANTIATE_TEST_SUITE_P(App, EditionMenu, ::testing::ValuesIn(kEditions),
                         [](const auto& info) { return std::string(info.param.name); });

// The program without a user interface prints the Indoor edition's
// projects and offers the Indoor edition's commands.
TEST(EditionMenus, TheEditionWithoutUserInterfaceOffersWhatIndoorOffers) {
    const EditionFlags indoor = CEdition(kEditionIndoor, "").Flags();
    const EditionFlags noUi = CEdition(kEditionIndoorNoUi, "").Flags();
    for (const auto& popup : MainMenuTexts())
        for (const auto& item : popup.items)
            EXPECT_EQ(noUi.OffersMenuItem(item.first), indoor.OffersMenuItem(item.first))
                << item.first;
    EXPECT_EQ(noUi.archiveEditionCode, indoor.archiveEditionCode);
    EXPECT_EQ(noUi.UserInterface, 0);
    EXPECT_EQ(noUi.UseRegistry, 0);
}

// No pop-up at all, and none of the items an edition decides on.
TEST(EditionMenus, AnUnknownEditionOffersNothing) {
    const EditionFlags unknown = CEdition(7, "").Flags();
    for (int p = 0; p < kMainPopupCount; ++p) {
        EXPECT_FALSE(unknown.OffersPopup(static_cast<MainPopup>(p))) << p;
        for (UINT id : FlaggedMenuItems()[static_cast<size_t>(p)])
            EXPECT_FALSE(unknown.OffersMenuItem(id)) << id;
    }
}

// The Data pop-up needs an item other than Obstacles; Report goes with its
// Setup item although Print stays, and Help with Contents although Search stays.
TEST(EditionFlags, PopupFlagsFollowTheirItems) {
    EditionFlags f = MakeEditionFlags(kEditionRoad);
    for (UINT id : FlaggedMenuItems()[static_cast<size_t>(MainPopup::Data)])
        f.menuItems[id] = id == 33063 ? 1 : 0;
    f.menuItems[33031] = 0;
    f.menuItems[33043] = 0;
    f.menuItems[33020] = 0;
    f.ComputePopups();
    EXPECT_FALSE(f.OffersPopup(MainPopup::Data));
    EXPECT_FALSE(f.OffersPopup(MainPopup::Report));
    EXPECT_FALSE(f.OffersPopup(MainPopup::Help));
    EXPECT_TRUE(f.OffersPopup(MainPopup::Finance)); // 33021 is on in Road
    EXPECT_TRUE(f.OffersPopup(MainPopup::File));
    f.menuItems[33006] = 1;
    f.ComputePopups();
    EXPECT_TRUE(f.OffersPopup(MainPopup::Data));
}

} // namespace
