// The calculation type table: what each edition offers, the direction
// lists, the direction index of a definition, the row a choice makes and
// the result type it imposes. Tables of the three editions live side by
// side in one process without disturbing each other.
#include <gtest/gtest.h>

#include <vector>

#include "edit_field_grid_calc/calc_type_table.h"
#include "edit_field_grid_calc/tests/calc_fixture.h"

namespace {

TEST(CalcTypeTable, EachEditionOffersItsCategoriesAndDirections) {
    // All three built before any is asked: switching rows off in one must
    // not reach the others.
    const CalcTypeTable indoor(EditionOffer(Edition::Indoor));
    const CalcTypeTable area(EditionOffer(Edition::Area));
    const CalcTypeTable road(EditionOffer(Edition::Road));

    EXPECT_EQ(indoor.Categories(), (std::vector<int>{1, 8}));
    EXPECT_EQ(area.Categories(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(road.Categories(), (std::vector<int>{1, 2, 3, 5, 7}));

    EXPECT_EQ(indoor.Directions(1), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(area.Directions(1), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(indoor.Directions(8), (std::vector<int>{2, 3, 4, 5}));
    EXPECT_EQ(area.Directions(2), (std::vector<int>{2, 3, 4, 5, 8}));
    EXPECT_TRUE(area.Directions(7).empty()) << "road luminance has no direction list";

    EXPECT_TRUE(indoor.IsOffered(11));
    EXPECT_FALSE(indoor.IsOffered(5));
    EXPECT_FALSE(area.IsOffered(11));
    EXPECT_TRUE(area.IsOffered(12));
    EXPECT_FALSE(road.IsOffered(12));
    EXPECT_TRUE(road.IsOffered(8));
}

TEST(CalcTypeTable, DisableSwitchesOffEveryRowOfTheKindForGood) {
    CalcTypeTable table;
    EXPECT_TRUE(table.IsOffered(3));
    table.Disable(3);
    table.Disable(3);
    EXPECT_FALSE(table.IsOffered(3));
    EXPECT_TRUE(table.IsOffered(6)) << "the other kind of the category stays";
    EXPECT_EQ(table.Directions(2), (std::vector<int>{8}));
    table.Disable(6);
    EXPECT_EQ(table.Categories(), (std::vector<int>{1, 3, 4, 5, 6, 7, 8}));
    // A fresh table is whole again.
    EXPECT_TRUE(CalcTypeTable().IsOffered(3));
}

TEST(CalcTypeTable, DirectionIndexOfADefinition) {
    const CalcTypeTable area(EditionOffer(Edition::Area));
    const CalcTypeTable indoor(EditionOffer(Edition::Indoor));
    struct Case {
        const CalcTypeTable* table;
        int kind;
        CVector3D direction;
        int expected;
    };
    const Case cases[] = {
        {&area, 2, {0, 0, -1}, 1},
        {&area, 2, {0.6, 0.8, 0}, 0}, // not along an axis: the first row of kind 2
        {&area, 2, {1, 0, 0}, 2},
        {&area, 2, {0, -1, 0}, 5},
        {&area, 3, {-1, 0, 0}, 3},
        {&area, 3, {0, 0, 1}, 0}, // along z, though kind 3 has no such row
        {&area, 0, {1, 0, 0}, 6}, // the one row of kind 0
        {&area, 8, {0, 0, 1}, 9},
        {&area, 6, {1, 0, 0}, 8},
        {&indoor, 5, {1, 0, 0}, 0}, // not offered: no row
        {&indoor, 11, {0, 1, 0}, 4},
        {&indoor, 11, {0, 0, 1}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.table->DirectionIndex(c.kind, c.direction), c.expected)
            << "kind " << c.kind << " (" << c.direction.x << ", " << c.direction.y << ", "
            << c.direction.z << ")";
}

TEST(CalcTypeTable, ChoiceCurrentRowAndImposedResultType) {
    const CalcTypeTable area(EditionOffer(Edition::Area));
    const CalcTypeTable indoor(EditionOffer(Edition::Indoor));
    // Category 2 has no direction 0: its first row, kind 3 along +x.
    EXPECT_EQ(area.ChooseRow(2, 0), 9);
    EXPECT_EQ(area.Row(9).kind, 3);
    EXPECT_EQ(area.Row(9).direction, 2);
    // Rows without a direction match whatever the direction list holds.
    EXPECT_EQ(area.ChooseRow(7, 3), 24);
    EXPECT_EQ(area.CurrentRow(7, 3), 24);
    EXPECT_EQ(area.CurrentRow(5, kDirectionNone), 22);
    // No category selected, or one the edition does not offer.
    EXPECT_EQ(area.CurrentRow(0, 0), -1);
    EXPECT_EQ(area.ChooseRow(0, 0), 0);
    EXPECT_EQ(indoor.CurrentRow(2, 2), -1);
    // Indoor switches kind 5 off: direction 8 of category 1 is no row.
    EXPECT_EQ(indoor.CurrentRow(1, 8), -1);
    EXPECT_EQ(indoor.ChooseRow(1, 8), 0);

    // Result types: Indoor lets the user choose on plane illuminance, the
    // unified glare rating takes indirect light with a room; the rest is
    // direct light.
    EXPECT_EQ(indoor.ImposedResultType(6, true, true), -1);
    EXPECT_EQ(indoor.ImposedResultType(25, true, true), 2);
    EXPECT_EQ(indoor.ImposedResultType(25, false, true), 0);
    EXPECT_EQ(area.ImposedResultType(0, true, false), 0);
    EXPECT_EQ(area.ImposedResultType(24, true, false), 0);
}

} // namespace
