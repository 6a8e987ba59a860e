//-----------------------------------------------------------------------------
// The road profile: how road schemes are designed and judged for the whole
// project. It owns its requirement set and refers to the project's
// luminaire types without owning them.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdint>
#include <memory>

#include "base/list_scalar.h"
#include "base/obj_archive.h"
#include "base/vector.h"
#include "road/lum_type_ref.h"
#include "road/requirement_set.h"

// Requirements usage of a profile.
constexpr int16_t kRequirementsNone = 0;
constexpr int16_t kRequirementsSingleLevel = 1;
constexpr int16_t kRequirementsDualLevel = 2;

// Road positions this far apart (sum of the coordinate differences, metres)
// or more differ.
constexpr float kRoadPositionStepM = 0.01f;

class CRoadProfile {
public:
    static constexpr int16_t kArchiveTag = 8602;

    CRoadProfile();
    CRoadProfile(const CRoadProfile& other);
    CRoadProfile& operator=(const CRoadProfile& other);
    ~CRoadProfile();

    // A new requirement set, every flag 0, position at the origin, the type
    // and value lists empty.
    void SetDefaults();
    // Copies every field; the types are the same types.
    void Copy(const CRoadProfile& other);

    const CRequirementSet& GetRequirementSet() const { return *m_requirements; }
    CRequirementSet& GetRequirementSet() { return *m_requirements; }
    void SetRequirementSet(const CRequirementSet& set) { *m_requirements = set; }
    int16_t GetRequirementsUsage() const { return m_requirementsUsage; }
    void SetRequirementsUsage(int16_t usage) { m_requirementsUsage = usage; }
    int16_t GetCosts() const { return m_costs; }
    void SetCosts(int16_t costs) { m_costs = costs; }
    int16_t GetDrivingSide() const { return m_drivingSide; }
    void SetDrivingSide(int16_t side) { m_drivingSide = side; }
    const CVector3D& GetPosition() const { return m_position; }
    void SetPosition(const CVector3D& position) { m_position = position; }
    // The types the road design may use; the project owns them.
    const CListLumType& GetLumTypes() const { return m_lumTypes; }
    // Holds the same types in the same order as the given list.
    void SetLumTypes(const CListLumType& types);
    int16_t GetTypeFlag() const { return m_typeFlag; }
    void SetTypeFlag(int16_t flag) { m_typeFlag = flag; }

    const CListFloat& GetHeights() const { return m_heights; }
    void SetHeights(const CListFloat& values) { m_heights = values; }
    int16_t GetOptimiseHeights() const { return m_optimiseHeights; }
    void SetOptimiseHeights(int16_t on) { m_optimiseHeights = on; }
    const CListFloat& GetSpacings() const { return m_spacings; }
    void SetSpacings(const CListFloat& values) { m_spacings = values; }
    int16_t GetOptimiseSpacings() const { return m_optimiseSpacings; }
    void SetOptimiseSpacings(int16_t on) { m_optimiseSpacings = on; }
    const CListFloat& GetOverhangs() const { return m_overhangs; }
    void SetOverhangs(const CListFloat& values) { m_overhangs = values; }
    int16_t GetOptimiseOverhangs() const { return m_optimiseOverhangs; }
    void SetOptimiseOverhangs(int16_t on) { m_optimiseOverhangs = on; }
    // Tilts in radians.
    const CListFloat& GetTilts() const { return m_tilts; }
    void SetTilts(const CListFloat& values) { m_tilts = values; }
    int16_t GetOptimiseTilts() const { return m_optimiseTilts; }
    void SetOptimiseTilts(int16_t on) { m_optimiseTilts = on; }

    // The positions differ by kRoadPositionStepM or more (summed over x, y, z).
    bool PositionDiffers(const CRoadProfile& other) const;
    // Driving side, grid rule or single-observer flag differ.
    bool DiffersForDesign(const CRoadProfile& other) const;
    // A group is active in one profile only, or an intensity entry is wanted
    // in one only.
    bool RequirementsDiffer(const CRoadProfile& other) const;
    // The other profile switches on a group or an intensity entry that this
    // one has off: results computed under this profile lack it.
    bool InvalidatesResults(const CRoadProfile& other) const;

    // Record with its header: 8601 (no position) and 8602 are read, 8602 is
    // written.
    [[nodiscard]] int16_t Read(CObjArchive& ar);
    [[nodiscard]] int16_t Write(CObjArchive& ar) const;

private:
    std::unique_ptr<CRequirementSet> m_requirements;
    int16_t m_requirementsUsage = kRequirementsNone;
    int16_t m_costs = 0;
    int16_t m_drivingSide = 0;
    CVector3D m_position;
    CListLumType m_lumTypes;
    int16_t m_typeFlag = 0;
    CListFloat m_heights;
    int16_t m_optimiseHeights = 0;
    CListFloat m_spacings;
    int16_t m_optimiseSpacings = 0;
    CListFloat m_overhangs;
    int16_t m_optimiseOverhangs = 0;
    CListFloat m_tilts;
    int16_t m_optimiseTilts = 0;
};
