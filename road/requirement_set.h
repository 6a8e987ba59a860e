//-----------------------------------------------------------------------------
// The requirement set of a road profile: 39 lighting requirements, each a
// quantity with a comparison and two levels, and the rules that choose the
// calculation grids. A set alone is also the content of a ".rrf" file.
//-----------------------------------------------------------------------------
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "base/obj_archive.h"

// Comparisons of a requirement: the scheme's value on the left, the level on
// the right. Stored as shorts; any other number never passes.
constexpr int16_t kCompareGreater = 0;
constexpr int16_t kCompareLess = 1;
constexpr int16_t kCompareGreaterEqual = 2;
constexpr int16_t kCompareLessEqual = 3;
constexpr int16_t kCompareEqual = 4;
constexpr int16_t kCompareNotEqual = 5;

// The requirements, in their fixed record order. Each five-value group holds
// average, minimum, maximum, minimum / maximum, minimum / average.
constexpr int kRequirementCount = 39;
constexpr int kReqLuminance = 0;        // 0-4 luminance statistics
constexpr int kReqLowestObserver = 5;   // observer with the lowest value
constexpr int kReqEachObserver = 6;     // every observer (lane)
constexpr int kReqTI = 7;               // threshold increment
constexpr int kReqG = 8;                // glare control mark
constexpr int kReqHorizontal = 9;       // 9-13
constexpr int kReqVertical = 14;        // 14-18
constexpr int kReqSemiCylindrical = 19; // 19-23
constexpr int kReqHemispherical = 24;   // 24-28
constexpr int kReqSurroundRatioLeft = 29;
constexpr int kReqSurroundRatioRight = 30;
constexpr int kReqLeftStrip = 31;  // 31 average, 32 minimum / average
constexpr int kReqRightStrip = 33; // 33 average, 34 minimum / average
constexpr int kReqI70 = 35;
constexpr int kReqI80 = 36;
constexpr int kReqI90 = 37; // 90° stands before 85° in the record
constexpr int kReqI85 = 38;
// Longest set name.
constexpr int kRequirementSetNameLength = 60;

// The grid rules: how the road layer generator lays out the points of its
// grids and how long a stretch of road it calculates (the generator holds
// the counts and distances of each). Stored as the set's short, so the
// values are never renumbered.
enum class RoadGridRule : int16_t {
    // One spacing long (two when staggered); ten rows at the starts of equal
    // cells, one every 5 m beyond 50 m; across, an odd number of points per
    // lane at most 1.5 m apart. A new set's rule.
    Standard = 0,
    // As Standard with the rows in the middles of their cells.
    CentredRows = 1,
    // As CentredRows, three points per lane, a stretch under 20 m taken twice.
    ThreePerLane = 2,
    // One spacing long even when staggered, rows centred, a point every metre
    // across.
    MetreAcross = 3,
    // One spacing long, points on both ends and both edges: 11 rows, one
    // point per started metre across and one more.
    EdgeToEdge = 4,
    // As Standard along; five points across that keep a tenth of the width
    // from each edge.
    FiveAcross = 5,
    // 15 rows centred in their cells, nine points per lane.
    Fine = 6,
    // Rows by the luminaire spacing (3, 6 or 9 up to 54 m, then one every
    // 6 m), two points per lane.
    TwoPerLane = 7,
};
constexpr int16_t kRoadGridRuleCount = 8;

// The nine requirement groups that each need a calculation: an entry range.
struct RequirementGroup {
    int first;
    int last;
};
// The groups' places in kRequirementGroups.
enum RequirementGroupIndex : int {
    kGroupLuminance,
    kGroupHorizontal,
    kGroupVertical,
    kGroupSemiCylindrical,
    kGroupHemispherical,
    kGroupLeftSurroundRatio,
    kGroupRightSurroundRatio,
    kGroupLeftStrip,
    kGroupRightStrip,
    kRequirementGroupCount
};
constexpr std::array<RequirementGroup, kRequirementGroupCount> kRequirementGroups = {{
    {0, 8},
    {9, 13},
    {14, 18},
    {19, 23},
    {24, 28},
    {29, 29},
    {30, 30},
    {31, 32},
    {33, 34},
}};
// The intensity entries, in the order profiles compare them.
constexpr std::array<int, 4> kIntensityRequirements = {kReqI70, kReqI80, kReqI85, kReqI90};

class CRequirementEntry {
public:
    // Non-zero: the quantity is wanted (its group is calculated).
    int16_t calculate = 0;
    // Non-zero: the quantity is tested against a level.
    int16_t check = 0;
    int16_t comparison = kCompareGreater;
    // Level of schemes whose level selector is 0, and of the others.
    float level1 = 0.0f;
    float level2 = 0.0f;

    // True when calculate or check is off; otherwise the comparison of the
    // value with level 2 (selector non-zero) or level 1, in single precision.
    bool Passes(float value, int16_t levelSelector) const;
    // For a value the scheme does not have (-1): true exactly when check is off.
    bool PassesWithoutValue() const { return check == 0; }
    bool operator==(const CRequirementEntry&) const = default;
};

class CRequirementSet {
public:
    static constexpr int16_t kArchiveTag = 8302;

    // Named "*", grid rule 0, single observer 0, all entries zero.
    CRequirementSet();

    const std::string& GetName() const { return m_name; }
    // Keeps at most 60 characters.
    void SetName(const std::string& name);
    int16_t GetGridRule() const { return m_gridRule; }
    void SetGridRule(int16_t rule) { m_gridRule = rule; }
    int16_t GetSingleObserver() const { return m_singleObserver; }
    void SetSingleObserver(int16_t single) { m_singleObserver = single; }

    // A copy of entry i; an all-zero entry for a bad index.
    CRequirementEntry GetEntry(int index) const;
    // Ignored for a bad index.
    void SetEntry(int index, int16_t calculate, int16_t check, int16_t comparison, float level1,
                  float level2);

    // True when the calculate flag of any entry of the range is set.
    bool HasGroup(const RequirementGroup& group) const;
    bool HasLuminance() const { return HasGroup(kRequirementGroups[kGroupLuminance]); }
    bool HasHorizontal() const { return HasGroup(kRequirementGroups[kGroupHorizontal]); }
    bool HasVertical() const { return HasGroup(kRequirementGroups[kGroupVertical]); }
    bool HasSemiCylindrical() const { return HasGroup(kRequirementGroups[kGroupSemiCylindrical]); }
    bool HasHemispherical() const { return HasGroup(kRequirementGroups[kGroupHemispherical]); }
    bool HasLeftSurroundRatio() const {
        return HasGroup(kRequirementGroups[kGroupLeftSurroundRatio]);
    }
    bool HasRightSurroundRatio() const {
        return HasGroup(kRequirementGroups[kGroupRightSurroundRatio]);
    }
    bool HasLeftStrip() const { return HasGroup(kRequirementGroups[kGroupLeftStrip]); }
    bool HasRightStrip() const { return HasGroup(kRequirementGroups[kGroupRightStrip]); }

    // Object record with its header: 8301 (38 entries; entry 38 keeps its
    // value) and 8302 are read, 8302 is written.
    [[nodiscard]] int16_t Read(CObjArchive& ar);
    [[nodiscard]] int16_t Write(CObjArchive& ar) const;

    bool operator==(const CRequirementSet&) const = default;

private:
    std::string m_name;
    int16_t m_gridRule = 0;
    int16_t m_singleObserver = 0;
    std::array<CRequirementEntry, kRequirementCount> m_entries{};
};
