//-----------------------------------------------------------------------------
// The calculation type table and its lookups.
//-----------------------------------------------------------------------------
#include "edit_field_grid_calc/calc_type_table.h"

#include <cmath>

#include "base/numbers.h"

namespace {

// Dialog texts.
constexpr int kCategoryTexts[kCalcCategoryCount] = {1282, 1283, 1284, 2620, 1285, 1286, 1287, 2134};
// The direction texts are numbered in the order of the direction indexes, so the two sequences
// must stay aligned.
constexpr int kFirstDirectionText = 1288;

// One-character names for 0 and 1 let the rows below read as a grid of marks.
constexpr int16_t o = 0;
constexpr int16_t x = 1;

// Kind, direction, choosable result type, direct only, indirect only, the
// inputs (height, direction, observer, reflectance, R-table, Q0, lanes,
// observer method), category. The order decides list order and every
// first-row and last-row choice.
constexpr CalcTypeEntry R(int32_t kind, int32_t dir, int16_t ch, int16_t directOnly,
                          int16_t indirectOnly, std::array<int16_t, kCalcInputCount> inputs,
                          int32_t category) {
    // The leading 1 is the enabled flag. It is the same in all the constant rows; Row() replaces
    // it with the flag of the table object asked.
    return {1, kind, dir, ch, directOnly, indirectOnly, inputs, category};
}

// clang-format off: one row a line, as the table reads.
constexpr std::array<CalcTypeEntry, kCalcTypeRowCount> kRows = {{
    R(2, 0, x, x, x, {x, x, o, o, o, o, o, o}, 1),  R(2, 1, x, x, x, {x, x, o, o, o, o, o, o}, 1),
    R(2, 2, x, x, x, {x, x, o, o, o, o, o, o}, 1),  R(2, 3, x, x, x, {x, x, o, o, o, o, o, o}, 1),
    R(2, 4, x, x, x, {x, x, o, o, o, o, o, o}, 1),  R(2, 5, x, x, x, {x, x, o, o, o, o, o, o}, 1),
    R(0, 6, x, x, x, {o, x, o, o, o, o, o, o}, 1),  R(1, 7, x, x, x, {o, x, o, o, o, o, o, o}, 1),
    R(5, 8, o, x, o, {x, x, x, o, o, o, o, o}, 1),  R(3, 2, o, x, o, {x, x, o, o, o, o, o, o}, 2),
    R(3, 3, o, x, o, {x, x, o, o, o, o, o, o}, 2),  R(3, 4, o, x, o, {x, x, o, o, o, o, o, o}, 2),
    R(3, 5, o, x, o, {x, x, o, o, o, o, o, o}, 2),  R(6, 8, o, x, o, {x, x, x, o, o, o, o, o}, 2),
    R(4, 0, o, x, o, {x, x, o, o, o, o, o, o}, 3),  R(4, 1, o, x, o, {x, x, o, o, o, o, o, o}, 3),
    R(4, 2, o, x, o, {x, x, o, o, o, o, o, o}, 3),  R(4, 3, o, x, o, {x, x, o, o, o, o, o, o}, 3),
    R(4, 4, o, x, o, {x, x, o, o, o, o, o, o}, 3),  R(4, 5, o, x, o, {x, x, o, o, o, o, o, o}, 3),
    R(7, 8, o, x, o, {x, x, x, o, o, o, o, o}, 3),  R(12, 9, o, x, o, {o, o, o, x, o, o, o, o}, 4),
    R(9, 9, o, x, o, {o, o, x, o, o, o, o, o}, 5),  R(10, 9, o, x, o, {o, o, x, x, o, o, o, o}, 6),
    R(8, 9, o, x, o, {o, o, x, o, x, x, x, x}, 7),  R(11, 2, o, o, o, {x, x, o, o, o, o, o, o}, 8),
    R(11, 3, o, o, o, {x, x, o, o, o, o, o, o}, 8), R(11, 4, o, o, o, {x, x, o, o, o, o, o, o}, 8),
    R(11, 5, o, o, o, {x, x, o, o, o, o, o, o}, 8),
}};
// clang-format on

bool Near(double value, double target) {
    return std::fabs(value - target) <= kFloatEpsilon;
}

} // namespace

const std::array<CalcTypeEntry, kCalcTypeRowCount>& CalcTypeRows() {
    return kRows;
}

int CategoryText(int category) {
    // Categories count from 1 and the array from 0: category 4 reads element 3 and gives 2620,
    // while 0 and 9 give 0.
    return category >= 1 && category <= kCalcCategoryCount ? kCategoryTexts[category - 1] : 0;
}

int DirectionText(int direction) {
    // There is no range check, so the caller must pass 0 to 8; 8 gives 1288 + 8 = 1296.
    return kFirstDirectionText + direction;
}

CVector3D FixedDirection(int direction) {
    switch (direction) {
    case 1:
        return {0.0, 0.0, -1.0};
    case 2:
        return {1.0, 0.0, 0.0};
    case 3:
        return {-1.0, 0.0, 0.0};
    case 4:
        return {0.0, 1.0, 0.0};
    case 5:
        return {0.0, -1.0, 0.0};
    // Besides index 0, this also catches the derived directions and none, which have no fixed
    // vector. A caller must handle those itself, or it gets the up vector.
    default:
        return {0.0, 0.0, 1.0};
    }
}

CalcEdition CalcEdition::All() {
    CalcEdition edition;
    edition.kinds.fill(true);
    edition.resultTypesShown = true;
    return edition;
}

CalcTypeTable::CalcTypeTable() {
    m_enabled.fill(1);
}

// The delegated constructor switches every row on first; only then can the kinds missing from the
// edition be taken out.
CalcTypeTable::CalcTypeTable(const CalcEdition& edition) : CalcTypeTable() {
    for (int kind = 0; kind <= kLastCalcKind; ++kind)
        if (!edition.kinds[static_cast<std::size_t>(kind)])
            Disable(kind);
}

// A kind can span several rows, so the scan doesn't stop at the first match: kind 2 loses six. The
// flags belong to this object, and the shared constant rows stay as they are.
void CalcTypeTable::Disable(int kind) {
    for (int row = 0; row < kCalcTypeRowCount; ++row)
        if (kRows[static_cast<std::size_t>(row)].kind == kind)
            m_enabled[static_cast<std::size_t>(row)] = 0;
}

bool CalcTypeTable::IsOffered(int kind) const {
    for (int row = 0; row < kCalcTypeRowCount; ++row)
        if (IsEnabled(row) && kRows[static_cast<std::size_t>(row)].kind == kind)
            return true;
    return false;
}

CalcTypeEntry CalcTypeTable::Row(int row) const {
    CalcTypeEntry entry = kRows[static_cast<std::size_t>(row)];
    entry.enabled = m_enabled[static_cast<std::size_t>(row)];
    return entry;
}

std::vector<int> CalcTypeTable::Categories() const {
    std::vector<int> categories;
    // Looping over categories rather than rows lists each category once and in ascending order,
    // however many of its rows are offered.
    for (int category = 1; category <= kCalcCategoryCount; ++category) {
        bool offered = false;
        for (const CalcTypeEntry& entry : kRows)
            if (entry.category == category && IsOffered(entry.kind))
                offered = true;
        if (offered)
            categories.push_back(category);
    }
    return categories;
}

int CalcTypeTable::CategoryOfKind(int kind) const {
    // In the present rows each kind lies in a single category, so the backward scan would matter
    // only if a kind were spread over several.
    for (int row = kCalcTypeRowCount - 1; row >= 0; --row)
        if (IsEnabled(row) && kRows[static_cast<std::size_t>(row)].kind == kind)
            return kRows[static_cast<std::size_t>(row)].category;
    return 0;
}

// Counts the enabled rows of the kind first, because a single row settles the direction without
// looking at the vector: kind 5 always gives 8. With several rows the vector decides: kind 2 with
// (0, -1, 0) gives 5, and an oblique (0.6, 0.8, 0) gives 0, the direction of its first row.
int CalcTypeTable::DirectionIndex(int kind, const CVector3D& direction) const {
    int count = 0;
    int first = -1;
    for (int row = 0; row < kCalcTypeRowCount; ++row) {
        if (!IsEnabled(row) || kRows[static_cast<std::size_t>(row)].kind != kind)
            continue;
        if (first < 0)
            first = row;
        ++count;
    }
    if (count == 0)
        return 0;
    const int firstDirection = kRows[static_cast<std::size_t>(first)].direction;
    if (count == 1)
        return firstDirection;
    // Testing one component is enough for a unit vector, since the other two must then be close to
    // 0. A vector of another length matches no axis reliably, so callers should pass it
    // normalized.
    if (Near(direction.x, 1.0))
        return 2;
    if (Near(direction.x, -1.0))
        return 3;
    if (Near(direction.y, 1.0))
        return 4;
    if (Near(direction.y, -1.0))
        return 5;
    if (Near(direction.z, 1.0))
        return 0;
    if (Near(direction.z, -1.0))
        return 1;
    return firstDirection;
}

std::vector<int> CalcTypeTable::Directions(int category) const {
    std::vector<int> directions;
    for (int row = 0; row < kCalcTypeRowCount; ++row) {
        const CalcTypeEntry& entry = kRows[static_cast<std::size_t>(row)];
        // Rows without a direction are left out, so categories 4 to 7 return an empty list.
        // Category 2 gives 2, 3, 4, 5, 8 when all its rows are enabled.
        if (IsEnabled(row) && entry.category == category && entry.direction >= 0 &&
            entry.direction < kDirectionNone)
            directions.push_back(entry.direction);
    }
    return directions;
}

// An exact match wins at once; the first enabled row of the category is remembered only as a
// fallback. With all rows enabled, category 2 and direction 0 match nothing and give row 9.
// Categories 4 to 7 reach their single row through the same fallback, unless direction 9 is
// passed.
int CalcTypeTable::ChooseRow(int category, int direction) const {
    int firstOfCategory = -1;
    for (int row = 0; row < kCalcTypeRowCount; ++row) {
        const CalcTypeEntry& entry = kRows[static_cast<std::size_t>(row)];
        if (!IsEnabled(row) || entry.category != category)
            continue;
        if (entry.direction == direction)
            return row;
        if (firstOfCategory < 0)
            firstOfCategory = row;
    }
    // Row 0 is returned even if it is disabled, so the result is always a usable index.
    return firstOfCategory >= 0 ? firstOfCategory : 0;
}

// Unlike ChooseRow, this doesn't fall back to another direction: category 2 with direction 0 gives
// -1, which a caller must test before indexing. A row without a direction accepts any, so category
// 7 with direction 3 gives row 24.
int CalcTypeTable::CurrentRow(int category, int direction) const {
    for (int row = kCalcTypeRowCount - 1; row >= 0; --row) {
        const CalcTypeEntry& entry = kRows[static_cast<std::size_t>(row)];
        if (IsEnabled(row) && entry.category == category &&
            (entry.direction == direction || entry.direction == kDirectionNone))
            return row;
    }
    return -1;
}

// A choosable row imposes a type only when result types are hidden. After that directOnly outranks
// indirectOnly, so the category 1 rows, which set both, give Direct. The category 8 rows set
// neither and give DirectAndIndirect with a room, Direct without. No present row reaches Indirect,
// which needs directOnly 0 and indirectOnly 1.
int CalcTypeTable::ImposedResultType(int row, bool hasRoom, bool resultTypesShown) const {
    const CalcTypeEntry& entry = kRows[static_cast<std::size_t>(row)];
    if (entry.choosableResultType && resultTypesShown)
        return -1;
    if (!entry.directOnly && hasRoom)
        return entry.indirectOnly ? static_cast<int>(ResultType::Indirect)
                                  : static_cast<int>(ResultType::DirectAndIndirect);
    return static_cast<int>(ResultType::Direct);
}
