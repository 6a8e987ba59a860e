//-----------------------------------------------------------------------------
// The calculation types the user picks from: a type category and, for most
// categories, a direction. Each (category, direction) pair designates one
// row of a fixed table, and the row decides the calculation kind, the
// direction vector, the result type the calculation is given and which
// parameter inputs the calculation dialog shows and checks.
//
// The rows are constant data. An edition offers only some kinds; a table
// object holds which rows its edition has switched off, so that dialogs of
// different editions never disturb each other.
//-----------------------------------------------------------------------------
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "base/vector.h"
#include "calc/calc_def.h"

// Direction indexes of the rows: 0 to 5 fixed unit vectors, then the
// derived directions, and none.
constexpr int kDirectionUp = 0;         // (0, 0, 1)
constexpr int kDirectionGridNormal = 6; // kind 0
constexpr int kDirectionGridBack = 7;   // kind 1
constexpr int kDirectionToObserver = 8; // kinds 5, 6, 7
constexpr int kDirectionNone = 9;       // no direction list
constexpr int kFirstDerivedDirection = 6;

// The type categories 1 to 8 and their count.
constexpr int kCalcCategoryCount = 8;
constexpr int kCategoryPlane = 1;
constexpr int kCategoryUnifiedGlare = 8;

// The parameter inputs a row switches on, in the order of the row.
enum class CalcInput : int {
    Height = 0,
    Direction,
    Observer,
    Reflectance,
    RTable,
    Q0,
    Lanes,
    ObserverMethod,
};
constexpr int kCalcInputCount = 8;

struct CalcTypeEntry {
    int16_t enabled;
    int32_t kind;
    int32_t direction;
    // The user chooses the result type (Indoor only).
    int16_t choosableResultType;
    // 0 only where the imposed result type includes indirect light when
    // the project has a room.
    int16_t directOnly;
    // With directOnly 0 and a room: indirect light alone.
    int16_t indirectOnly;
    std::array<int16_t, kCalcInputCount> inputs;
    int32_t category;

    bool Shows(CalcInput input) const { return inputs[static_cast<int>(input)] != 0; }
};

// The rows as the program ships them, every row enabled.
constexpr int kCalcTypeRowCount = 29;
const std::array<CalcTypeEntry, kCalcTypeRowCount>& CalcTypeRows();

// The dialog text of a category (1 to 8) in the type list; 0 for another.
int CategoryText(int category);
// The dialog text of a direction index 0 to 8 in the direction list.
int DirectionText(int direction);
// The fixed unit vector of a direction index 0 to 5.
CVector3D FixedDirection(int direction);

// What an edition offers: the kinds it computes, and whether the user sees
// and chooses result types.
struct CalcEdition {
    std::array<bool, kLastCalcKind + 1> kinds{};
    bool resultTypesShown = false;

    // Every kind, with result types: what a table without an edition holds.
    static CalcEdition All();
};

class CalcTypeTable {
public:
    // Every row enabled.
    CalcTypeTable();
    // The rows of the kinds the edition does not offer switched off.
    explicit CalcTypeTable(const CalcEdition& edition);

    // Switches off every row of the kind, for good.
    void Disable(int kind);
    // Whether an enabled row of the kind exists.
    bool IsOffered(int kind) const;

    int RowCount() const { return kCalcTypeRowCount; }
    // The row with this table's enabled flag.
    CalcTypeEntry Row(int row) const;
    bool IsEnabled(int row) const { return m_enabled[static_cast<std::size_t>(row)] != 0; }

    // The categories of the type list, in order: those holding an offered
    // kind.
    std::vector<int> Categories() const;
    // The category to select for a definition of the kind: that of the
    // last enabled row of the kind; 0 when none.
    int CategoryOfKind(int kind) const;
    // The direction index of a definition: the only enabled row's of the
    // kind, 0 when there is none, else the axis the vector lies along or
    // the first enabled row's.
    int DirectionIndex(int kind, const CVector3D& direction) const;
    // The direction list's entries of a category: the direction indexes 0
    // to 8 of its enabled rows, in table order.
    std::vector<int> Directions(int category) const;
    // The row a choice makes: the first enabled row of the category with
    // the direction, else its first enabled row, else row 0.
    int ChooseRow(int category, int direction) const;
    // The row that decides the inputs shown: the last enabled row of the
    // category whose direction is the given one or none; -1 for no row.
    int CurrentRow(int category, int direction) const;
    // The result type the row imposes; -1 when the user's choice stands.
    int ImposedResultType(int row, bool hasRoom, bool resultTypesShown) const;

private:
    std::array<int16_t, kCalcTypeRowCount> m_enabled{};
};
