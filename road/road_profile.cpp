//-----------------------------------------------------------------------------
// The road profile: defaults, copies, the comparisons that decide whether
// road schemes must be recomputed, and its archive record.
//-----------------------------------------------------------------------------
#include "road/road_profile.h"

#include <cmath>

namespace {

// The positions are floats: 100.01 and 100.00 as floats lie a few 1e-6 m off
// a 1 cm step. This slack keeps a typed step of exactly 1 cm a difference
// for coordinates up to several hundred metres.
constexpr double kPositionSlackM = 5e-5;
// Version 8601 has no position.
constexpr int16_t kOldTag = 8601;

int16_t ReadValueList(CObjArchive& ar, CListFloat& values, int16_t& optimise) {
    return values.Read(ar) && ar.ReadShort(&optimise);
}

int16_t WriteValueList(CObjArchive& ar, const CListFloat& values, const int16_t& optimise) {
    return values.Write(ar) && ar.WriteShort(&optimise);
}

// The project writes its types first; the profile's list carries ids only.
bool AllWritten(CObjArchive& ar, const CListLumType& types) {
    // An empty list passes; otherwise a single type not yet in the archive stops the profile's
    // Write, because its id would then refer to no record.
    for (int16_t i = 0; i < types.GetCount(); ++i)
        if (!IsLumTypeWritten(ar, types.GetAt(i)))
            return false;
    return true;
}

} // namespace

void CRoadProfile::SetLumTypes(const CListLumType& types) {
    // RemoveAll below would empty the source as well if a caller passed the profile's own list
    // from GetLumTypes.
    if (&types == &m_lumTypes)
        return;
    m_lumTypes.RemoveAll();
    m_lumTypes.AddAll(types);
}

CRoadProfile::CRoadProfile() {
    SetDefaults();
}

CRoadProfile::CRoadProfile(const CRoadProfile& other) {
    // Copy assigns through m_requirements, which is still null at this point, so SetDefaults has
    // to create the set first.
    SetDefaults();
    Copy(other);
}

CRoadProfile& CRoadProfile::operator=(const CRoadProfile& other) {
    if (this != &other) {
        // SetDefaults swaps in a newly created requirement set, so a reference taken from
        // GetRequirementSet before the assignment dangles after it. Copy alone assigns into the
        // existing set and keeps such references valid.
        SetDefaults();
        Copy(other);
    }
    return *this;
}

CRoadProfile::~CRoadProfile() = default;

void CRoadProfile::SetDefaults() {
    m_requirements = std::make_unique<CRequirementSet>();
    m_requirementsUsage = kRequirementsNone;
    m_costs = 0;
    m_drivingSide = 0;
    m_position = CVector3D();
    m_lumTypes.RemoveAll();
    m_typeFlag = 0;
    m_heights.RemoveAll();
    m_spacings.RemoveAll();
    m_overhangs.RemoveAll();
    m_tilts.RemoveAll();
    m_optimiseHeights = m_optimiseSpacings = m_optimiseOverhangs = m_optimiseTilts = 0;
}

// The copy constructor and the assignment both rely on this list, so a field added to the class
// must be added here too.
void CRoadProfile::Copy(const CRoadProfile& other) {
    if (this == &other)
        return;
    *m_requirements = *other.m_requirements;
    m_requirementsUsage = other.m_requirementsUsage;
    m_costs = other.m_costs;
    m_drivingSide = other.m_drivingSide;
    m_position = other.m_position;
    SetLumTypes(other.m_lumTypes);
    m_typeFlag = other.m_typeFlag;
    m_heights = other.m_heights;
    m_optimiseHeights = other.m_optimiseHeights;
    m_spacings = other.m_spacings;
    m_optimiseSpacings = other.m_optimiseSpacings;
    m_overhangs = other.m_overhangs;
    m_optimiseOverhangs = other.m_optimiseOverhangs;
    m_tilts = other.m_tilts;
    m_optimiseTilts = other.m_optimiseTilts;
}

bool CRoadProfile::PositionDiffers(const CRoadProfile& other) const {
    const CVector3D& a = m_position;
    const CVector3D& b = other.m_position;
    const double sum = std::fabs(static_cast<double>(a.x) - b.x) +
                       std::fabs(static_cast<double>(a.y) - b.y) +
                       std::fabs(static_cast<double>(a.z) - b.z);
    // The limit works out at 0.01 - 0.00005 = 0.00995 m. Small shifts add up: 4 mm in x, 3 mm in y
    // and 4 mm in z make 0.011 and differ, while 4 mm in x and 5 mm in y make 0.009 and do not.
    return sum >= kRoadPositionStepM - kPositionSlackM;
}

bool CRoadProfile::DiffersForDesign(const CRoadProfile& other) const {
    return m_drivingSide != other.m_drivingSide ||
           m_requirements->GetGridRule() != other.m_requirements->GetGridRule() ||
           m_requirements->GetSingleObserver() != other.m_requirements->GetSingleObserver();
}

bool CRoadProfile::RequirementsDiffer(const CRoadProfile& other) const {
    // Groups count as a whole: if one profile wants entry 0 and the other entry 1, both have the
    // luminance group on and no difference is found. Levels, comparisons and check flags play no
    // part.
    for (const RequirementGroup& group : kRequirementGroups)
        if (m_requirements->HasGroup(group) != other.m_requirements->HasGroup(group))
            return true;
    // The intensities lie outside the nine groups and are compared one by one. Flags are first
    // reduced to zero or non-zero, so 1 and 2 both mean wanted.
    for (int index : kIntensityRequirements)
        if ((m_requirements->GetEntry(index).calculate != 0) !=
            (other.m_requirements->GetEntry(index).calculate != 0))
            return true;
    return false;
}

bool CRoadProfile::InvalidatesResults(const CRoadProfile& other) const {
    // The test runs in one direction. With luminance on here and luminance plus vertical on in the
    // other profile the answer is true; with the two exchanged it is false, because the results
    // then hold more than is asked for.
    for (const RequirementGroup& group : kRequirementGroups)
        if (other.m_requirements->HasGroup(group) && !m_requirements->HasGroup(group))
            return true;
    for (int index : kIntensityRequirements)
        if (other.m_requirements->GetEntry(index).calculate &&
            !m_requirements->GetEntry(index).calculate)
            return true;
    return false;
}

// Record: presence marker and the requirement set's record, usage, costs,
// driving side, position (not in 8601), the type references, the type flag,
// then each value list with its optimise flag.
int16_t CRoadProfile::Read(CObjArchive& ar) {
    const int16_t tag = ar.ReadObjectHeader(this);
    if (tag != kOldTag && tag != kArchiveTag)
        return 0;
    int32_t hasRequirements = 0;
    // When the marker is 0 the requirement set is not touched and keeps what it held before the
    // read.
    if (!ar.ReadLong(&hasRequirements) || (hasRequirements && !m_requirements->Read(ar)) ||
        !ar.ReadShort(&m_requirementsUsage) || !ar.ReadShort(&m_costs) ||
        !ar.ReadShort(&m_drivingSide))
        return 0;
    // An 8601 record thus leaves the road at the origin and not at the position this object had
    // before.
    m_position = CVector3D();
    if (tag == kArchiveTag && !ar.ReadPoint3D(&m_position))
        return 0;
    return m_lumTypes.Read(ar, false) && ar.ReadShort(&m_typeFlag) &&
           ReadValueList(ar, m_heights, m_optimiseHeights) &&
           ReadValueList(ar, m_spacings, m_optimiseSpacings) &&
           ReadValueList(ar, m_overhangs, m_optimiseOverhangs) &&
           ReadValueList(ar, m_tilts, m_optimiseTilts);
}

int16_t CRoadProfile::Write(CObjArchive& ar) const {
    int16_t written = 0;
    if (!ar.WriteObjectHeader(this, kArchiveTag, written))
        return 0;
    // The profile is already in the archive, so its fields must not follow a second time.
    if (written)
        return 1;
    const int32_t hasRequirements = 1;
    return ar.WriteLong(&hasRequirements) && m_requirements->Write(ar) &&
           ar.WriteShort(&m_requirementsUsage) && ar.WriteShort(&m_costs) &&
           ar.WriteShort(&m_drivingSide) && ar.WriteVector3D(&m_position) &&
           AllWritten(ar, m_lumTypes) && m_lumTypes.Write(ar) && ar.WriteShort(&m_typeFlag) &&
           WriteValueList(ar, m_heights, m_optimiseHeights) &&
           WriteValueList(ar, m_spacings, m_optimiseSpacings) &&
           WriteValueList(ar, m_overhangs, m_optimiseOverhangs) &&
           WriteValueList(ar, m_tilts, m_optimiseTilts);
}
