// Resource scripts: dialog templates and menus as parsed, the errors the
// parser names, and the menus the program ships with their command ids.
#include <gtest/gtest.h>

#include <vector>

#include "platform/resources.h"

namespace {

TEST(Resources, ParsesDialogWithStylesAndControls) {
    const char* text = R"(
        // a comment
        DIALOG 42, 1, 2, 120, 60
        STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION
        CAPTION "Say ""hi"""
        FONT 9, "Arial"
        BEGIN
            CONTROL "&Name:", 100, "Static", SS_LEFT, 7, 9, 40, 8
            CONTROL "", 101, "Edit", ES_AUTOHSCROLL | WS_TABSTOP | NOT WS_VISIBLE, 50, 7, 60, 12, WS_EX_CLIENTEDGE
            CONTROL "OK", IDOK, "Button", BS_DEFPUSHBUTTON | 0x10000, 7, 40, 50, 14
        END)";
    ResourceSet set;
    std::string error;
    ASSERT_TRUE(ParseResources(text, &set, &error)) << error;
    ASSERT_EQ(set.dialogs.size(), 1u);
    const DialogTemplate& d = set.dialogs[0];
    EXPECT_EQ(d.id, 42);
    EXPECT_EQ(d.caption, "Say \"hi\"");
    EXPECT_EQ(d.style, DS_MODALFRAME | WS_POPUP | WS_CAPTION);
    EXPECT_EQ(d.fontPoints, 9);
    EXPECT_EQ(d.cx, 120);
    ASSERT_EQ(d.items.size(), 3u);
    EXPECT_EQ(d.items[0].style, WS_CHILD | WS_VISIBLE | SS_LEFT);
    EXPECT_EQ(d.items[1].style, WS_CHILD | ES_AUTOHSCROLL | WS_TABSTOP);
    EXPECT_EQ(d.items[1].exStyle, WS_EX_CLIENTEDGE);
    EXPECT_EQ(d.items[2].id, IDOK);
    EXPECT_EQ(d.items[2].style, WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON | WS_TABSTOP);
}

TEST(Resources, NamesTheLineOfAnError) {
    ResourceSet set;
    std::string error;
    EXPECT_FALSE(
        ParseResources("MENU 1\nBEGIN\n  MENUITEM \"A\", UNKNOWN_ID\nEND\n", &set, &error));
    EXPECT_EQ(error, "line 3: number or known name expected");
    EXPECT_FALSE(ParseResources("DIALOG 1, 0, 0, 10, 10\nBEGIN\n  CONTROL \"x\"", &set, &error));
    EXPECT_TRUE(set.dialogs.empty());
}

// A menu whose one popup holds a popup, and so on, depth levels deep,
// with a command in the innermost.
std::string NestedMenu(int depth) {
    std::string text = "MENU 9\nBEGIN\n";
    for (int i = 0; i < depth; ++i)
        text += "POPUP \"P\"\nBEGIN\n";
    text += "MENUITEM \"Deep\", 7\n";
    for (int i = 0; i < depth; ++i)
        text += "END\n";
    return text + "END\n";
}

TEST(Resources, PopupNestingIsBounded) {
    // 32 levels read; 33 and a crafted 10 000 fail with the line named,
    // neither overflowing the stack.
    for (const int depth : {32, 33, 10000}) {
        SCOPED_TRACE(depth);
        ResourceSet set;
        std::string error;
        const bool ok = ParseResources(NestedMenu(depth), &set, &error);
        EXPECT_EQ(ok, depth <= 32);
        if (!ok) {
            EXPECT_EQ(error, "line " + std::to_string(3 + 2 * 32) +
                                 ": popup menus nested more than 32 deep");
            EXPECT_TRUE(set.menus.empty());
            continue;
        }
        ASSERT_EQ(set.menus.size(), 1u);
        const MenuItemTemplate* item = &set.menus[0].items.at(0);
        for (int level = 1; level < depth; ++level) {
            ASSERT_EQ(item->flags, MF_POPUP);
            ASSERT_EQ(item->items.size(), 1u);
            item = &item->items[0];
        }
        ASSERT_EQ(item->items.size(), 1u);
        EXPECT_EQ(item->items[0].id, 7u);
        EXPECT_EQ(item->items[0].text, CString("Deep"));
    }
}

struct ShippedMenu {
    const char* name;
    int id;
    std::vector<UINT> commands;
};

class ShippedMenus : public ::testing::TestWithParam<ShippedMenu> {};

// Each menu holds one sub-menu with the commands its dialog handles, in order.
TEST_P(ShippedMenus, HoldTheirCommandsInOrder) {
    const ShippedMenu& c = GetParam();
    const MenuTemplate* menu = FindMenuTemplate(c.id);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->items.size(), 1u);
    ASSERT_EQ(menu->items[0].flags, MF_POPUP);
    std::vector<UINT> commands;
    for (const MenuItemTemplate& item : menu->items[0].items)
        commands.push_back(item.id);
    EXPECT_EQ(commands, c.commands);
}

INSTANTIATE_TEST_SUITE_P(
    Resources, ShippedMenus,
    ::testing::Values(
        ShippedMenu{"field_kinds",
                    4001,
                    {36004, 36014, 36001, 36015, 36007, 36009, 36008, 36003, 36006, 36010, 36000,
                     36012, 36013, 36018, 36016, 36017, 36011, 36002, 36005}},
        ShippedMenu{"obstacle_kinds", 4500, {36500, 36501, 36502, 36503}},
        ShippedMenu{"drawing_kinds", 5001, {37002, 37001, 37000, 37003}},
        ShippedMenu{"arrangement_kinds", 6012, {38002, 38006, 38000, 38005, 38003, 38004, 38001}},
        ShippedMenu{"modify", 13005, {46000, 46002, 46001}},
        ShippedMenu{"optimise", 13006, {46003, 46004}},
        ShippedMenu{"luminaire_sources", 14002, {46000, 46001}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
