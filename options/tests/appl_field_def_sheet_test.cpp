// The application-field defaults sheet, headless: the ranges of the name,
// sizes, point counts, lanes and central reserve; the pages per edition and
// their order; a softball radius recomputing the field; a stored method out
// of range; what OK and Cancel write; a picture of the general page.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "model/field.h"
#include "model/grid_point_rule.h"
#include "options/appl_field_def_page.h"
#include "options/appl_field_def_sheet.h"
#include "options/tests/options_fixture.h"
#include "platform/testing/reference_picture.h"
#include "project/def_settings.h"

using orv::testing::ProcessEvents;

namespace {

using Page = CApplFieldDefPage;

// Turns a list of type numbers into one flag per type. The order of the list is lost here, so the
// page order that PagesPerEdition checks can only come from the sheet.
ApplFieldTypesOffered Offered(const std::vector<int16_t>& types) {
    ApplFieldTypesOffered offered{};
    for (const int16_t type : types)
        offered[static_cast<std::size_t>(type)] = true;
    return offered;
}
// The position is the page index and the value is the field type: type 13 stands at index 6,
// directly after type 5. Indexing by type number would therefore pick the wrong page.
const std::vector<int16_t> kAreaOrder = {0,  1,  2,  3, 4,  5,  13, 14, 15, 9,
                                         10, 12, 11, 8, 16, 17, 18, 6,  7};
// A subset of kAreaOrder in the same relative order: types 1, 5, 16, 17, 18, 6 and 7 drop out and
// the rest keep their sequence.
const std::vector<int16_t> kIndoorOrder = {0, 2, 3, 4, 13, 14, 15, 9, 10, 12, 11, 8};
const std::vector<int16_t> kRoadOrder = {0, 6, 7};

class ApplFieldDefSheetTest : public OptionsFixture {
protected:
    // Builds a new sheet on m_defaults for each call, so what an earlier run stored with OK is
    // what the next run opens with. A step that leaves the sheet open yields IDCANCEL, which is
    // how the refused cases below are recognised.
    int Run(const std::function<void()>& step, const std::vector<int16_t>& types = kAreaOrder) {
        m_sheet = std::make_unique<CApplFieldDefSheet>(1136, &m_defaults, Offered(types));
        return RunSheet(*m_sheet, step);
    }
    // Shows the type's page (Area order).
    CPropertyPage* Show(int16_t type) {
        // Null for a type that was not offered to Run, so Show may only be called for types in the
        // list passed there.
        CApplFieldDefPage* page = m_sheet->GetTypePage(type);
        m_sheet->SetActivePage(page);
        ProcessEvents();
        return page;
    }
    // Refers to the record inside m_defaults, so it gives what the sheet has stored and not what
    // an open page shows.
    CField& DefaultField(int16_t type) { return *m_defaults.GetFieldDefault(type)->GetField(); }
    GridPointRule& DefaultRule(int16_t type) {
        return *m_defaults.GetFieldDefault(type)->GetRule();
    }

    // Declared before the sheet, which is given its address: members are destroyed in reverse
    // order, so the defaults outlive the sheet.
    CDefSettings m_defaults;
    std::unique_ptr<CApplFieldDefSheet> m_sheet;
};

// Types one value, presses OK and expects either a closed sheet without a message, or one message
// with the focus on the refused field. The cases share m_defaults, so accepted values pile up from
// case to case.
TEST_F(ApplFieldDefSheetTest, RangesOnOK) {
    struct Case {
        int16_t type;
        int id;
        std::string typed;
        bool accepted;
    };
    // The values sit at the edges of the ranges. Width refuses 0 and 2000 but takes 0.01 and
    // 1999.99, so both limits are excluded; a point count takes 2 and 101 and refuses 1 and 102,
    // so there both ends are included.
    const Case cases[] = {
        {0, Page::kWidthId, "0", false},
        {0, Page::kWidthId, "2000", false},
        {0, Page::kWidthId, "0.01", true},
        {0, Page::kWidthId, "1999.99", true},
        {0, Page::kLengthId, "0", false},
        {0, Page::kLengthId, "2000", false},
        {0, Page::kLengthId, "1999.99", true},
        {0, 8070, "1", false},
        {0, 8070, "102", false},
        {0, 8070, "2", true},
        {0, 8069, "101", true},
        {0, 8069, "102", false},
        {0, 8072, "0", false},
        {0, 8067, "999.99", true},
        {7, Page::kLanesId, "0", false},
        {7, Page::kLanesId, "7", false},
        {6, Page::kLanesId, "6", true},
        {7, Page::kCentralReserveId, "0", true},
        {7, Page::kCentralReserveId, "1000", false},
        {16, CApplFieldDefSoftballPage::kRadiusId, "54.99", false},
        {17, CApplFieldDefBaseballPage::kRadiusId, "120", true},
        {18, CApplFieldDefAthleticPage::kTrackWidthId, "10.01", false},
    };
    for (const Case& c : cases) {
        // The capture keeps boxes from earlier cases; without this the count of 0 or 1 below would
        // include them.
        m_capture.boxes.clear();
        int focus = -1;
        const int result = Run([&] {
            CPropertyPage* page = Show(c.type);
            Type(page, c.id, c.typed);
            PressOK(*m_sheet);
            ProcessEvents();
            // Read inside the step, while the sheet is still up and the focus is still on the
            // refused field. For an accepted value the result is not used.
            focus = FocusId();
        });
        EXPECT_EQ(result, c.accepted ? IDOK : IDCANCEL) << c.type << " " << c.id << " " << c.typed;
        EXPECT_EQ(m_capture.boxes.size(), c.accepted ? 0u : 1u) << c.id << " " << c.typed;
        if (!c.accepted) {
            EXPECT_EQ(focus, c.id) << c.typed;
        }
    }
    // These are the last accepted values. The length of 1999.99 has also survived the later cases
    // that ended with OK.
    EXPECT_FLOAT_EQ(DefaultField(0).GetLength(), 1999.99f);
    EXPECT_EQ(DefaultRule(0).GetPointsLength(), 101);
    EXPECT_FLOAT_EQ(DefaultField(7).GetCentralReserve(), 0.0f);
    EXPECT_EQ(DefaultField(6).GetLanes(), 6);
}

TEST_F(ApplFieldDefSheetTest, NameMessages) {
    for (const auto& [typed, message] :
         std::vector<std::pair<std::string, int>>{{"", 261}, {std::string(21, 'a'), 262}}) {
        m_capture.boxes.clear();
        // A structured binding cannot be captured directly in C++17, so the init-capture makes a
        // copy under the same name.
        const int result = Run([&, typed = typed] {
            CPropertyPage* page = Show(0);
            // The edit takes no more than 20 characters from the keyboard.
            page->GetDlgItem(Page::kNameId)->SetWindowText(typed.c_str());
            PressOK(*m_sheet);
        });
        EXPECT_EQ(result, IDCANCEL);
        ASSERT_EQ(m_capture.boxes.size(), 1u) << message;
        // Only the first 18 characters are compared, so the test does not pin down the rest of the
        // message.
        EXPECT_EQ(m_capture.boxes[0].text.substr(0, 18), Message(message).substr(0, 18));
    }
}

TEST_F(ApplFieldDefSheetTest, PagesPerEdition) {
    for (const auto* order : {&kAreaOrder, &kIndoorOrder, &kRoadOrder}) {
        Run(
            [&] {
                // A fatal assertion leaves only this lambda, not the test. It has to come first
                // because the loop below asks for pages by index up to this count.
                ASSERT_EQ(m_sheet->GetPageCount(), static_cast<int>(order->size()));
                for (std::size_t i = 0; i < order->size(); ++i)
                    EXPECT_EQ(m_sheet->GetPage(static_cast<int>(i)),
                              m_sheet->GetTypePage((*order)[i]))
                        << i;
                // Goes through every type number and not just the offered ones, so a page created
                // for a type outside the edition is found too.
                for (int16_t type = 0; type < kFieldTypeCount; ++type) {
                    const bool offered =
                        std::find(order->begin(), order->end(), type) != order->end();
                    EXPECT_EQ(m_sheet->GetTypePage(type) != nullptr, offered) << type;
                }
                EXPECT_EQ(m_sheet->GetTypePage(0)->m_nIDHelp, 26408u);
            },
            *order);
    }
}

TEST_F(ApplFieldDefSheetTest, SoftballRadiusRecomputesTheField) {
    // A copy of the stored default, on which the model itself works out the size for radius 66.
    // The page has to arrive at the same width and length.
    CField expected = DefaultField(16);
    expected.SetRadius(66.0f);
    // Guards the comparison below: if radius 66 gave the default width anyway, the test would pass
    // without any recomputation.
    ASSERT_NE(expected.GetWidth(), DefaultField(16).GetWidth());
    const int result = Run([&] {
        CPropertyPage* page = Show(16);
        Type(page, CApplFieldDefSoftballPage::kRadiusId, "66");
        PressOK(*m_sheet);
    });
    ASSERT_EQ(result, IDOK);
    EXPECT_FLOAT_EQ(DefaultField(16).GetRadius(), 66.0f);
    EXPECT_FLOAT_EQ(DefaultField(16).GetWidth(), expected.GetWidth());
    EXPECT_FLOAT_EQ(DefaultField(16).GetLength(), expected.GetLength());
}

TEST_F(ApplFieldDefSheetTest, MethodOutOfRangeShowsAsNoRuleAndIsStoredAsTwo) {
    // Set directly in the record, since the page's buttons offer no such value. The page shows
    // 8074 for it, and OK then replaces the 7 by 2 although nothing was clicked.
    DefaultRule(3).SetMethod(int16_t{7});
    const int result = Run([&] {
        CPropertyPage* page = Show(3);
        EXPECT_TRUE(Checked(page, 8074));
        EXPECT_FALSE(Checked(page, 8075));
        EXPECT_FALSE(Checked(page, 8077));
        PressOK(*m_sheet);
    });
    ASSERT_EQ(result, IDOK);
    EXPECT_EQ(DefaultRule(3).GetMethod(), 2);
}

TEST_F(ApplFieldDefSheetTest, OkWritesShownPagesCancelNothing) {
    // A record no page shows keeps even a value no page would accept.
    DefaultField(5).SetWidth(5000.0f);
    // Cancel has to run first. After the OK run the record already holds "Motorway", and the
    // checks that Cancel leaves it alone would fail.
    for (const int button : {IDCANCEL, IDOK}) {
        const int result = Run([&] {
            CPropertyPage* page = Show(7);
            Type(page, Page::kNameId, "Motorway");
            Click(page, Page::kLeftHandId);
            Click(page, 8075); // points leading
            // Moves to another page before the button is pressed, so the entries on page 7 must be
            // stored although that page is no longer the active one.
            Show(2);
            // Qualified because the fixture's own Click takes a page and an id, while this button
            // belongs to the sheet.
            orv::testing::Click(m_sheet->GetDlgItem(button));
        });
        EXPECT_EQ(result, button);
        EXPECT_EQ(DefaultField(7).GetName() == "Motorway", button == IDOK);
        EXPECT_EQ(DefaultField(7).GetDrivingSide(), button == IDOK ? 1 : 0);
        // The untouched rule has method 2, and the click on 8075 turns it into 0. The Cancel run
        // therefore expects 2 and the OK run 0.
        EXPECT_EQ(DefaultRule(7).GetMethod(), button == IDOK ? 0 : 2);
        EXPECT_FLOAT_EQ(DefaultField(5).GetWidth(), 5000.0f);
    }
}

TEST_F(ApplFieldDefSheetTest, Pictures) {
    Run([&] {
        for (const auto& [type, name] : std::vector<std::pair<int16_t, std::string>>{
                 {7, "appl_field_def_general.png"}, {16, "appl_field_def_softball.png"}}) {
            Show(type);
            EXPECT_TRUE(orv::testing::SaveWindowImage(m_sheet.get(), PicturePath(name)));
            EXPECT_MATCHES_REFERENCE(PicturePath(name));
        }
    });
}

} // namespace
