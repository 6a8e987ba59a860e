// The colour button and its palette popup: the button made by its class
// name and sized for its arrow, the default-colour sentinel, the popup's
// place and boxes, keyboard navigation with its wrapping, Escape, the mouse,
// the messages 2025 to 2029 to the parent in order, the colour dialog of
// the custom box, and a popup that goes without a result.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/tests/lists_dialog.h"
#include "platform/answerer.h"
#include "platform/color_dialog.h"
#include "platform/dc.h"

namespace {

using orv::testing::PressKey;
using Popup = COrvColorButtonPopup;

constexpr COLORREF kRed = RGB(255, 0, 0);

// Each test drives the button of the dialog held by ListsFixture as a user would, with clicks and
// keys, then checks the colour, the popup and the messages that the dialog has collected in
// colourMessages. That list keeps growing during a test, so later checks look at its end.
class ColourButtons : public ListsFixture {
protected:
    COrvColorButton& Button() { return *m_dialog.colour; }
    // The click opens the popup and the button hands out the pointer to it. The pointer holds for
    // this opening alone: once the popup has ended GetPopup gives null, so tests that open it
    // again take the new pointer.
    Popup* Open() {
        orv::testing::Click(&Button());
        return Button().GetPopup();
    }
    // The colours of the 2025 messages the parent received, as palette indices.
    std::vector<int> HotIndices() const {
        // Each hot message carries a colour, which is looked up in the palette. The break counts a
        // message once even if two palette entries had the same colour, and a colour outside the
        // palette adds nothing to the result.
        std::vector<int> indices;
        for (const ReceivedMessage& m : m_dialog.colourMessages)
            if (m.message == kColourHotChanged)
                for (int i = 0; i < Popup::kColourCount; ++i)
                    if (Popup::PaletteColour(i) == m.wParam) {
                        indices.push_back(i);
                        break;
                    }
        return indices;
    }
    COLORREF AreaPixel() {
        CRect r;
        Button().GetClientRect(&r);
        // The point 8 pixels from the left at half height lies in the colour area, clear of the
        // arrow at the right end.
        return orv::testing::WindowPixel(&Button(), 8, r.Height() / 2);
    }
};

TEST_F(ColourButtons, MadeByClassNameAndSizedForItsArrow) {
    ASSERT_NE(m_dialog.colour, nullptr);
    EXPECT_TRUE(Button().IsKindOf(RUNTIME_CLASS(CButton)));
    EXPECT_EQ(Button().GetStyle() & BS_TYPEMASK, BS_OWNERDRAW);
    const int edge = GetSystemMetrics(SM_CXEDGE);
    // The arrow is a square whose side is the larger of five edges and the scroll bar's thumb
    // width. With an edge of 2 and a thumb of 16 the side is 16, so the height must be 16 + 4 = 20
    // and the width at least 2 * 18 = 36.
    const int arrow = std::max(5 * edge, GetSystemMetrics(SM_CXHTHUMB));
    CRect r;
    Button().GetClientRect(&r);
    EXPECT_EQ(r.Height(), arrow + 2 * edge);
    EXPECT_GE(r.Width(), 2 * (edge + arrow));
    EXPECT_EQ(Button().GetArrowRect(),
              CRect(r.Width() - edge - arrow, edge, r.Width() - edge, edge + arrow));
    EXPECT_EQ(CRuntimeClass::FromName("COrvNoSuchButton"), nullptr);
}

TEST_F(ColourButtons, DefaultColourDrawsAsTheButtonFace) {
    // Red goes first, so that the face colour seen further down must come from the switch to the
    // default colour and not from the button's starting state.
    Button().SetColour(kRed);
    EXPECT_EQ(AreaPixel(), kRed);
    Button().SetColour(kDefaultColour);
    EXPECT_EQ(Button().GetColour(), kDefaultColour);
    EXPECT_EQ(AreaPixel(), GetSysColor(COLOR_BTNFACE));
    // In mode 1 GetColour answers with the text colour, although the area colour set before is
    // still the default one.
    Button().SetSelectionMode(1);
    Button().SetTextColour(RGB(0, 0, 255));
    EXPECT_EQ(Button().GetColour(), RGB(0, 0, 255)) << "mode 1 chooses the text colour";
}

TEST_F(ColourButtons, PopupOpensBelowTheButtonWithOnlyTheColourBoxes) {
    Button().SetColour(kRed);
    Popup* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(Button().IsPopupOpen());
    CRect button, window;
    Button().GetWindowRect(&button);
    popup->GetWindowRect(&window);
    // Both rectangles are in screen coordinates, so the popup's top left corner can be compared
    // with the button's bottom left corner directly.
    EXPECT_EQ(window.TopLeft(), CPoint(button.left, button.bottom));
    // Ten columns and four rows of 18-pixel boxes inside a margin of one edge.
    const int margin = GetSystemMetrics(SM_CXEDGE);
    EXPECT_EQ(window.Width(), 10 * 18 + 2 * margin);
    EXPECT_EQ(window.Height(), 4 * 18 + 2 * margin);
    // Box 12 is row 1, column 2, both counted from 0. With a margin of 2 it runs from 38 to 56
    // across and from 20 to 38 down.
    EXPECT_EQ(popup->GetBoxRect(12),
              CRect(margin + 2 * 18, margin + 18, margin + 3 * 18, margin + 2 * 18));
    // Without a default text there is no default box, and its rectangle is empty. The window
    // height above leaves no room for one either.
    EXPECT_TRUE(popup->GetBoxRect(Popup::kDefaultBox).IsRectEmpty());
    EXPECT_EQ(popup->GetChosenIndex(), 16) << "red is the 17th colour";
    EXPECT_EQ(popup->GetHotIndex(), Popup::kNoBox);
    EXPECT_FALSE(m_dialog.IsWindowEnabled()) << "the parent waits for the popup";
    PressKey(VK_ESCAPE);
    EXPECT_TRUE(m_dialog.IsWindowEnabled());
    EXPECT_EQ(Button().GetPopup(), nullptr);
}

// A colour that is not in the palette has no chosen box until a custom text gives the popup a
// custom box. The default colour is matched to the default box. The texts stay set from one
// opening to the next, so the last popup has both extra boxes.
TEST_F(ColourButtons, ChosenBoxOfTheInitialColour) {
    Button().SetColour(RGB(1, 2, 3));
    Popup* popup = Open();
    EXPECT_EQ(popup->GetChosenIndex(), Popup::kNoBox) << "not in the palette";
    PressKey(VK_ESCAPE);
    Button().SetDefaultText("Automatic");
    Button().SetColour(kDefaultColour);
    popup = Open();
    EXPECT_EQ(popup->GetChosenIndex(), Popup::kDefaultBox);
    EXPECT_FALSE(popup->GetBoxRect(Popup::kDefaultBox).IsRectEmpty());
    EXPECT_GT(popup->GetBoxRect(0).top, popup->GetBoxRect(Popup::kDefaultBox).bottom)
        << "the colours below the default box";
    PressKey(VK_ESCAPE);
    Button().SetCustomText("More colours");
    Button().SetColour(RGB(1, 2, 3));
    popup = Open();
    EXPECT_EQ(popup->GetChosenIndex(), Popup::kCustomBox);
    // Box 39 is the last of the forty colours, so the custom box stands below the whole palette.
    EXPECT_GT(popup->GetBoxRect(Popup::kCustomBox).top, popup->GetBoxRect(39).bottom);
    PressKey(VK_ESCAPE);
}

// One walk through the popup: hot[i] is the box expected after keys[i], so both lists need the
// same length. With texts set, the default and custom boxes join the round.
struct NavigationCase {
    const char* name;
    bool texts;
    std::vector<UINT> keys;
    std::vector<int> hot;
};

// GoogleTest finds this function through the type's namespace and shows the case's name in its
// output instead of the bytes of the struct.
void PrintTo(const NavigationCase& c, std::ostream* os) {
    *os << c.name;
}

class PopupNavigation : public ColourButtons,
                        public ::testing::WithParamInterface<NavigationCase> {};

TEST_P(PopupNavigation, ArrowKeysWalkTheBoxes) {
    const NavigationCase& c = GetParam();
    if (c.texts) {
        Button().SetDefaultText("Automatic");
        Button().SetCustomText("More colours");
    }
    Popup* popup = Open();
    ASSERT_NE(popup, nullptr);
    std::vector<int> hot;
    for (UINT key : c.keys) {
        PressKey(key);
        // The popup is asked after every key, so a case may hold only keys that leave it open.
        // Enter or Escape would end it and leave the pointer dangling.
        hot.push_back(popup->GetHotIndex());
    }
    EXPECT_EQ(hot, c.hot);
    PressKey(VK_ESCAPE);
}

constexpr int D = Popup::kDefaultBox;
constexpr int C = Popup::kCustomBox;

// Without texts the forty colours form a ring: Left from 0 gives 39 and Left from 10 gives 9. Down
// moves by a row of ten, but Up from 0 goes to 39, not to 30 in the same column. With texts the
// ring runs on from the colours to C, then D, then back to 0, so Down from 30 gives C and Up from
// C gives 39.
const NavigationCase kNavigationCases[] = {
    {"right_left_wrap", false, {VK_RIGHT, VK_LEFT, VK_RIGHT}, {0, 39, 0}},
    {"up_from_the_first_row_to_the_last_colour", false, {VK_RIGHT, VK_UP, VK_DOWN}, {0, 39, 0}},
    {"rows_and_columns",
     false,
     {VK_DOWN, VK_DOWN, VK_RIGHT, VK_UP, VK_LEFT, VK_LEFT},
     {0, 10, 11, 1, 0, 39}},
    {"row_ends_join", false, {VK_DOWN, VK_DOWN, VK_LEFT, VK_RIGHT}, {0, 10, 9, 10}},
    {"up_without_a_box", false, {VK_UP}, {39}},
    {"texts_down_round",
     true,
     {VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN},
     {0, 10, 20, 30, C, D, 0}},
    {"texts_up_round", true, {VK_UP, VK_UP, VK_UP, VK_UP}, {D, C, 39, 29}},
    {"texts_left_and_right",
     true,
     {VK_LEFT, VK_LEFT, VK_LEFT, VK_RIGHT, VK_RIGHT, VK_RIGHT},
     {D, C, 39, C, D, 0}},
};

// The case names become part of the test names, so they must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Controls, PopupNavigation, ::testing::ValuesIn(kNavigationCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ColourButtons, EscapeRestoresThePreviousColourAndMessagesComeInOrder) {
    Button().SetColour(kRed);
    // With tracking on, the button takes over each hot colour at once, so Escape has something to
    // undo.
    Button().SetTrackSelection(true);
    Open();
    PressKey(VK_RIGHT);
    PressKey(VK_RIGHT);
    EXPECT_EQ(Button().GetColour(), Popup::PaletteColour(1)) << "tracked";
    PressKey(VK_ESCAPE);
    EXPECT_EQ(Button().GetColour(), kRed);
    EXPECT_FALSE(Button().IsPopupOpen());
    const LPARAM id = ListsDialog::kColourId;
    const std::vector<ReceivedMessage> expected = {
        {kColourPopupOpened, kRed, id},
        {kColourHotChanged, Popup::PaletteColour(0), id},
        {kColourHotChanged, Popup::PaletteColour(1), id},
        {kColourPopupClosed, kRed, id},
        {kColourCancelled, kRed, id},
    };
    // The whole list is compared, so an extra message fails the test as well as a wrong order. The
    // closing message comes before the cancelling one, and both already carry the restored red,
    // not the last tracked colour.
    EXPECT_EQ(m_dialog.colourMessages, expected);
    EXPECT_TRUE(m_dialog.IsWindowEnabled());
}

TEST_F(ColourButtons, EnterChoosesTheHotColour) {
    Button().SetColour(kRed);
    Open();
    // The first Down enters the palette at box 0 and the second moves one row down to box 10.
    // Without tracking these moves are still reported to the parent, as the check of HotIndices
    // shows, but the button keeps its colour until Enter.
    PressKey(VK_DOWN);
    PressKey(VK_DOWN);
    EXPECT_EQ(Button().GetColour(), kRed) << "no track selection";
    PressKey(VK_RETURN);
    EXPECT_EQ(Button().GetColour(), Popup::PaletteColour(10));
    // The size is checked first because the iterators below step back two messages from the end.
    ASSERT_GE(m_dialog.colourMessages.size(), 2u);
    const LPARAM id = ListsDialog::kColourId;
    const std::vector<ReceivedMessage> last(m_dialog.colourMessages.end() - 2,
                                            m_dialog.colourMessages.end());
    EXPECT_EQ(last,
              (std::vector<ReceivedMessage>{{kColourPopupClosed, Popup::PaletteColour(10), id},
                                            {kColourChosen, Popup::PaletteColour(10), id}}));
    EXPECT_EQ(HotIndices(), (std::vector<int>{0, 10}));
}

TEST_F(ColourButtons, MouseChoosesInsideAndCancelsOutside) {
    Button().SetColour(kRed);
    Popup* popup = Open();
    const CRect box = popup->GetBoxRect(25);
    orv::testing::MoveMouseTo(popup, box.left + 5, box.top + 5);
    EXPECT_EQ(popup->GetHotIndex(), 25);
    // The corner of the popup belongs to its margin, where there is no box, so the hot box stays
    // the one last touched.
    orv::testing::MoveMouseTo(popup, 0, 0);
    EXPECT_EQ(popup->GetHotIndex(), 25) << "outside every box nothing changes";
    orv::testing::ClickAt(popup, box.left + 5, box.top + 5);
    EXPECT_EQ(Button().GetColour(), Popup::PaletteColour(25));

    popup = Open();
    const CRect other = popup->GetBoxRect(3);
    // Box 3 is made hot first, so the test shows that the place of the click decides and not the
    // hot box.
    orv::testing::MoveMouseTo(popup, other.left + 5, other.top + 5);
    CRect window;
    popup->GetWindowRect(&window);
    orv::testing::ClickAt(popup, window.Width() + 20, window.Height() + 20);
    EXPECT_EQ(Button().GetColour(), Popup::PaletteColour(25)) << "released outside: cancelled";
    EXPECT_EQ(m_dialog.colourMessages.back().message, kColourCancelled);
    EXPECT_FALSE(Button().IsPopupOpen());
}

TEST_F(ColourButtons, PopupOpensAboveTheButtonAtTheBottomOfTheScreen) {
    CRect dialog;
    m_dialog.GetWindowRect(&dialog);
    CRect button;
    Button().GetWindowRect(&button);
    // The button's bottom 30 pixels above the screen's bottom edge.
    const int shift = GetSystemMetrics(SM_CYSCREEN) - 30 - button.bottom;
    m_dialog.MoveWindow(dialog.left, dialog.top + shift, dialog.Width(), dialog.Height());
    // The rectangle read before the move no longer holds, so it is read again before the
    // comparison.
    Button().GetWindowRect(&button);
    Popup* popup = Open();
    CRect window;
    popup->GetWindowRect(&window);
    EXPECT_EQ(window.bottom, button.top);
    EXPECT_EQ(window.left, button.left);
    PressKey(VK_ESCAPE);
}

TEST_F(ColourButtons, CustomBoxOpensTheColourDialog) {
    COLORREF customs[kCustomColourCount] = {};
    customs[3] = RGB(1, 2, 3);
    Button().SetCustomColours(customs);
    Button().SetCustomText("More colours");
    Button().SetColour(kRed);
    Open();
    // No box is hot yet and there is no default text, so Up goes straight to the custom box.
    PressKey(VK_UP);
    // The answer has to be waiting before Enter is pressed, because the colour dialog opens and
    // ends while that key is handled.
    Answerer::Choose("#102030");
    PressKey(VK_RETURN);
    EXPECT_EQ(Button().GetColour(), RGB(0x10, 0x20, 0x30));
    EXPECT_EQ(m_dialog.colourMessages.back(),
              (ReceivedMessage{kColourChosen, RGB(0x10, 0x20, 0x30), ListsDialog::kColourId}));
    ASSERT_EQ(Answerer::Questions().size(), 1u);
    EXPECT_EQ(Answerer::Questions()[0].kind, "colour dialog");
    EXPECT_EQ(Answerer::Questions()[0].value, "#ff0000") << "starts at the initial colour";
    EXPECT_EQ(customs[3], RGB(1, 2, 3)) << "the custom colours come back";

    // Cancelling the colour dialog cancels the selection.
    Open();
    PressKey(VK_UP);
    Answerer::Press(IDCANCEL);
    PressKey(VK_RETURN);
    EXPECT_EQ(Button().GetColour(), RGB(0x10, 0x20, 0x30));
    EXPECT_EQ(m_dialog.colourMessages.back().message, kColourCancelled);
    EXPECT_TRUE(m_dialog.IsWindowEnabled());
}

// A popup destroyed without a result (its owner going, the application
// closing it) cancels, so the parent does not stay disabled.
TEST_F(ColourButtons, PopupGoneWithoutAResultEnablesTheParent) {
    Button().SetColour(kRed);
    Popup* popup = Open();
    ASSERT_FALSE(m_dialog.IsWindowEnabled());
    // Destroying the window skips Enter, Escape and the mouse, and still has to give the closing
    // and cancelling messages. The popup pointer must not be used after this.
    popup->DestroyWindow();
    EXPECT_TRUE(m_dialog.IsWindowEnabled());
    EXPECT_FALSE(Button().IsPopupOpen());
    EXPECT_EQ(Button().GetColour(), kRed);
    const LPARAM id = ListsDialog::kColourId;
    const std::vector<ReceivedMessage> last(m_dialog.colourMessages.end() - 2,
                                            m_dialog.colourMessages.end());
    EXPECT_EQ(last, (std::vector<ReceivedMessage>{{kColourPopupClosed, kRed, id},
                                                  {kColourCancelled, kRed, id}}));

    // The button going with its popup open does the same.
    Open();
    // colourObject owns the button, so the reset destroys it while its popup is open. The plain
    // pointer that Button() follows is cleared next, and from there on only the dialog may be
    // asked.
    m_dialog.colourObject.reset();
    m_dialog.colour = nullptr;
    EXPECT_TRUE(m_dialog.IsWindowEnabled());
}

TEST_F(ColourButtons, FocusStaysOnTheButtonWhileThePopupIsOpen) {
    m_dialog.FocusControl(ListsDialog::kColourId);
    ASSERT_EQ(FocusId(), ListsDialog::kColourId);
    Open();
    PressKey(VK_RIGHT);
    PressKey(VK_RETURN);
    // Events still waiting are handled before the second check, so a focus change that comes late
    // would be noticed.
    orv::testing::ProcessEvents();
    EXPECT_EQ(FocusId(), ListsDialog::kColourId);
}

} // namespace
