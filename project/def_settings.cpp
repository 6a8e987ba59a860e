//-----------------------------------------------------------------------------
// The defaults for new projects: built-in values, the settings record with
// its older versions, the field-default records and the defaults image.
//-----------------------------------------------------------------------------
#include "project/def_settings.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "base/obj_archive.h"
#include "base/read_stack.h"
#include "calc/room.h"
#include "calc/switching_mode.h"
#include "project/archive_factory.h"

namespace {

// Built-in values.
constexpr float kWorkingPlaneHeightM = 0.8f;
const CReflectanceSet kRoomReflectances(0.5f, 0.3f, 0.1f);
// Ceiling, walls, floor: eleven of the sixteen places.
const CReflectanceSet kPresets[] = {
    {0.7f, 0.5f, 0.3f}, {0.7f, 0.5f, 0.2f}, {0.7f, 0.5f, 0.1f}, {0.7f, 0.3f, 0.1f},
    {0.7f, 0.1f, 0.1f}, {0.5f, 0.5f, 0.3f}, {0.5f, 0.3f, 0.1f}, {0.5f, 0.1f, 0.1f},
    {0.3f, 0.3f, 0.1f}, {0.3f, 0.1f, 0.1f}, {0.0f, 0.0f, 0.0f},
};

// The built-in default of one field type: the field's size (or, for the
// curved sports, the sizes that derive it) and the grid point rule.
struct FieldDefaultValues {
    float widthM, lengthM;
    // Set through their setters in this order when not 0.
    float squareWidthM, sideWidthM, radiusM;
    int16_t lanes;
    float centralReserveM;
    int16_t method, pointsWidth, pointsLength, onBoundaryWidth, onBoundaryLength;
    float spacingWidthM, spacingLengthM;
    int16_t midWidth, midLength;
};

constexpr int16_t kSpacing = static_cast<int16_t>(PointRuleMethod::SpacingLeading);
constexpr int16_t kNoRule = static_cast<int16_t>(PointRuleMethod::NoRule);

// By field type 0 to 18. Lanes 2 and central reserve 1 m are the field's
// own defaults; only the dual carriageway has no central reserve.
const FieldDefaultValues kFieldDefaults[kFieldTypeCount] = {
    {10, 10, 0, 0, 0, 2, 1, kSpacing, 11, 11, 1, 1, 1.0f, 1.0f, 1, 1},
    {70, 105, 0, 0, 0, 2, 1, kSpacing, 14, 21, 0, 0, 5.0f, 5.0f, 0, 1},
    {10.97f, 23.77f, 0, 0, 0, 2, 1, kSpacing, 6, 12, 0, 0, 2.0f, 2.0f, 1, 1},
    {15, 28, 0, 0, 0, 2, 1, kSpacing, 8, 14, 0, 0, 2.0f, 2.0f, 1, 1},
    {9, 18, 0, 0, 0, 2, 1, kSpacing, 5, 9, 0, 0, 2.0f, 2.0f, 1, 1},
    {55, 91, 0, 0, 0, 2, 1, kSpacing, 11, 18, 0, 0, 5.0f, 5.0f, 1, 1},
    {7.5f, 40, 0, 0, 0, 2, 1, kNoRule, 10, 10, 0, 1, 1.0f, 5.0f, 1, 1},
    {7.5f, 40, 0, 0, 0, 2, 0, kNoRule, 10, 10, 0, 1, 1.0f, 5.0f, 1, 1},
    {1.525f, 2.74f, 0, 0, 0, 2, 1, kSpacing, 6, 11, 0, 0, 0.25f, 0.25f, 1, 1},
    {20, 40, 0, 0, 0, 2, 1, kSpacing, 12, 22, 0, 0, 2.0f, 2.0f, 1, 1},
    {20, 40, 0, 0, 0, 2, 1, kSpacing, 12, 22, 0, 0, 2.0f, 2.0f, 1, 1},
    {6.4f, 9.75f, 0, 0, 0, 2, 1, kSpacing, 6, 10, 0, 0, 1.0f, 1.0f, 1, 1},
    {6.1f, 13.4f, 0, 0, 0, 2, 1, kSpacing, 8, 16, 0, 0, 1.0f, 1.0f, 1, 1},
    {20, 40, 0, 0, 0, 2, 1, kSpacing, 11, 22, 0, 0, 2.0f, 2.0f, 1, 1},
    {30, 60, 0, 0, 0, 2, 1, kSpacing, 6, 12, 0, 0, 5.0f, 5.0f, 1, 1},
    {28, 36, 0, 0, 0, 2, 1, kSpacing, 14, 18, 0, 0, 2.0f, 2.0f, 1, 1},
    {0, 0, 17, 6.5f, 62.5f, 2, 1, kSpacing, 17, 17, 0, 0, 5.0f, 5.0f, 1, 1},
    {0, 0, 23, 0, 107.5f, 2, 1, kSpacing, 25, 25, 0, 0, 5.0f, 5.0f, 1, 1},
    {0, 0, 0, 8, 0, 2, 1, kSpacing, 38, 18, 0, 0, 5.0f, 5.0f, 0, 1},
};

void FillFieldDefault(CApplFieldDefault& entry, int16_t type) {
    const FieldDefaultValues& v = kFieldDefaults[type];
    CField& field = *entry.GetField();
    field.SetType(type);
    if (v.squareWidthM || v.sideWidthM || v.radiusM) {
        if (v.squareWidthM)
            field.SetSquareWidth(v.squareWidthM);
        if (v.sideWidthM)
            field.SetSideWidth(v.sideWidthM);
        if (v.radiusM)
            field.SetRadius(v.radiusM);
    } else {
        field.SetWidth(v.widthM);
        field.SetLength(v.lengthM);
    }
    field.SetLanes(v.lanes);
    field.SetCentralReserve(v.centralReserveM);
    GridPointRule& rule = *entry.GetRule();
    rule.SetMethod(v.method);
    rule.SetPointsWidth(v.pointsWidth);
    rule.SetPointsLength(v.pointsLength);
    rule.SetOnBoundaryWidth(v.onBoundaryWidth);
    rule.SetOnBoundaryLength(v.onBoundaryLength);
    rule.SetSpacingWidth(v.spacingWidthM);
    rule.SetSpacingLength(v.spacingLengthM);
    rule.SetMidPointAtCentreWidth(v.midWidth);
    rule.SetMidPointAtCentreLength(v.midLength);
}

// Field-default entries an older settings record holds, and how many of
// them go into the types 0, 1, 2 ...; the rest are read and dropped.
struct FieldDefaultCounts {
    int16_t stored;
    int16_t used;
};

FieldDefaultCounts OldFieldDefaultCounts(int16_t tag) {
    switch (tag) {
    case 6706:
        return {6, 6};
    case 6707:
    case 6708:
        return {8, 8};
    default: // 6709
        return {16, 8};
    }
}

// Width of the designer-name field.
constexpr int32_t kDesignerNameField = kDesignerNameLength + 1;

// The defaults image's signature by edition.
const char* DefaultsImageSignature(int32_t edition) {
    switch (edition) {
    case kFileKindIndoor:
        return "Orvalite Indoor configuration file";
    case kFileKindArea:
        return "Orvalite Area configuration file";
    case kFileKindRoad:
        return "Orvalite Road configuration file";
    default:
        return nullptr;
    }
}

constexpr const char* kImageVersion = "4.5b";

} // namespace

CApplFieldDefault::CApplFieldDefault()
    : m_field(std::make_unique<CField>()), m_rule(std::make_unique<GridPointRule>()) {}

CApplFieldDefault::~CApplFieldDefault() = default;

void CApplFieldDefault::Copy(const CApplFieldDefault& other) {
    if (this == &other)
        return;
    m_field = other.m_field ? std::make_unique<CField>(*other.m_field) : nullptr;
    m_rule = other.m_rule ? std::make_unique<GridPointRule>(*other.m_rule) : nullptr;
}

int16_t CApplFieldDefault::Read(CObjArchive& ar) {
    if (ar.ReadObjectHeader(this) != kArchiveTag)
        return 0;
    m_field.reset();
    m_rule.reset();
    int32_t fieldId = 0, ruleId = 0;
    if (!ar.ReadLong(&fieldId) || !ar.ReadLong(&ruleId))
        return 0;
    CField* field = nullptr;
    if (!ResolveOwnedReference(ar, fieldId, field) || !field)
        return 0;
    m_field.reset(field);
    GridPointRule* rule = nullptr;
    if (!ResolveOwnedReference(ar, ruleId, rule) || !rule)
        return 0;
    m_rule.reset(rule);
    return 1;
}

int16_t CApplFieldDefault::Write(CObjArchive& ar) const {
    if (!m_field || !m_rule)
        return 0;
    int16_t written = 0;
    if (!ar.WriteObjectHeader(this, kArchiveTag, written))
        return 0;
    if (written)
        return 1;
    return ar.WriteReference(m_field.get()) && ar.WriteReference(m_rule.get()) &&
           m_field->Write(ar) && m_rule->Write(ar);
}

CDefSettings::CDefSettings() {
    Init();
}

CDefSettings::CDefSettings(const CDefSettings& other) {
    Init();
    *this = other;
}

CDefSettings::~CDefSettings() = default;

void CDefSettings::Init() {
    m_designerName.clear();
    m_projOpt = CProjOpt();
    designerAddress.Clear();
    costParams = CCostParams();
    envOpt = CEnvOpt();
    repLayout.Reset();
    reportForms = CPresForms();
    screenForms = CPresForms();
    calcPresOpt = CCalcPresOpt();
    m_roadProfile = CRoadProfile();

    burningHoursPerYear = 0.0f;
    workingPlaneHeightM = kWorkingPlaneHeightM;
    m_roomReflectances = kRoomReflectances;
    borderZones = 0;
    borderZoneWidthM = 0.0f;
    computeUGR = 1;
    m_projOpt.view2D.orientationSymbol = 0;

    CCalcPresSettings view = calcPresOpt.GetSettings();
    view.room = 0;
    view.reserved = 0;
    view.orientationSymbol = 0;
    calcPresOpt.SetSettings(view);

    m_presets.Copy(CReflectanceSetArray(kReflectancePresetCapacity));
    for (const CReflectanceSet& set : kPresets)
        m_presets.Add(set);

    for (int16_t type = 0; type < kFieldTypeCount; ++type) {
        m_fieldDefaults[type] = CApplFieldDefault();
        FillFieldDefault(m_fieldDefaults[type], type);
    }
}

CDefSettings& CDefSettings::operator=(const CDefSettings& other) {
    if (this == &other)
        return *this;
    m_designerName = other.m_designerName;
    m_projOpt = other.m_projOpt;
    designerAddress.Copy(other.designerAddress);
    costParams = other.costParams;
    envOpt = other.envOpt;
    repLayout = other.repLayout;
    reportForms = other.reportForms;
    screenForms = other.screenForms;
    calcPresOpt = other.calcPresOpt;
    burningHoursPerYear = other.burningHoursPerYear;
    workingPlaneHeightM = other.workingPlaneHeightM;
    borderZones = other.borderZones;
    borderZoneWidthM = other.borderZoneWidthM;
    computeUGR = other.computeUGR;
    m_roomReflectances = other.m_roomReflectances;
    m_presets.Copy(other.m_presets);
    for (int16_t type = 0; type < kFieldTypeCount; ++type)
        m_fieldDefaults[type] = other.m_fieldDefaults[type];
    m_roadProfile = other.m_roadProfile;
    return *this;
}

void CDefSettings::SetProjOpt(const CProjOpt& options) {
    m_projOpt = options;
    m_projOpt.shownSwiMod = nullptr;
}

void CDefSettings::SetRoadProfile(const CRoadProfile& profile) {
    m_roadProfile = profile;
    m_roadProfile.SetLumTypes(CListLumType());
}

CApplFieldDefault* CDefSettings::GetFieldDefault(int16_t type) {
    return type >= 0 && type < kFieldTypeCount ? &m_fieldDefaults[type] : nullptr;
}

const CApplFieldDefault* CDefSettings::GetFieldDefault(int16_t type) const {
    return type >= 0 && type < kFieldTypeCount ? &m_fieldDefaults[type] : nullptr;
}

// Fields in order: project options, designer address, cost parameters,
// environment options, report layout (from 6704), designer name, burning
// hours, working-plane height, border zones and their width (from 6703),
// compute UGR (6711), room reflectances, presets, then the tail.
int16_t CDefSettings::Read(CObjArchive& ar) {
    const int16_t tag = ar.ReadObjectHeader(this);
    if (tag < kArchiveTagOldest || tag > kArchiveTag)
        return 0;
    if (tag != kArchiveTag)
        computeUGR = 0;
    if (tag == kArchiveTagOldest) {
        borderZones = 0;
        borderZoneWidthM = 0.0f;
    }
    const int16_t ok = m_projOpt.Read(ar);
    // A shown mode would be an object of some project: never kept.
    m_projOpt.shownSwiMod = nullptr;
    if (!ok || !designerAddress.Read(ar) || !costParams.Read(ar) || !envOpt.Read(ar))
        return 0;
    if (tag >= 6704 && !repLayout.Read(ar))
        return 0;
    // The values of the pages, each its built-in one outside the page's
    // range: the image is kept whole.
    // No result is made from the defaults.
    bool defaulted = false;
    if (!ar.ReadText(m_designerName, kDesignerNameField, kDesignerNameLength) ||
        !ar.ReadSetting(&burningHoursPerYear, 0.0f, kMaxBurningHours, 0.0f, defaulted) ||
        !ar.ReadSetting(&workingPlaneHeightM, 0.0f, kMaxRoomSideM, kWorkingPlaneHeightM, defaulted))
        return 0;
    if (tag >= 6703 && (!ar.ReadShort(&borderZones) ||
                        !ar.ReadSetting(&borderZoneWidthM, 0.0f, kMaxRoomSideM, 0.0f, defaulted)))
        return 0;
    if (tag == kArchiveTag && !ar.ReadShort(&computeUGR))
        return 0;
    // The presets are read into the sixteen places the record holds, which
    // keep only valid sets.
    m_presets.Copy(CReflectanceSetArray(kReflectancePresetCapacity));
    if (!m_roomReflectances.Read(ar) || !m_presets.Read(ar))
        return 0;
    if (!m_roomReflectances.IsValid())
        m_roomReflectances = kRoomReflectances;
    return tag < 6705 || ReadTail(ar, tag);
}

// Forms, calculation presentation, field defaults and road profile of 6705
// and later.
int16_t CDefSettings::ReadTail(CObjArchive& ar, int16_t tag) {
    if (!reportForms.Read(ar, 1) || !screenForms.Read(ar, 1))
        return 0;
    if (tag == 6705) {
        // The untagged layout does not check its iso values; a count from
        // the image must not outgrow the value array.
        const int16_t ok = calcPresOpt.ReadUntaggedLayout(ar);
        calcPresOpt.CheckIsoValues();
        return ok;
    }
    if (!calcPresOpt.Read(ar) || !ReadFieldDefaults(ar, tag))
        return 0;
    if (tag < 6708)
        return 1;
    const int16_t ok = m_roadProfile.Read(ar);
    // The types of a stored profile were a project's: never kept.
    m_roadProfile.SetLumTypes(CListLumType());
    return ok;
}

int16_t CDefSettings::ReadFieldDefaults(CObjArchive& ar, int16_t tag) {
    FieldDefaultCounts counts;
    if (tag >= 6710) {
        int16_t n = 0;
        if (!ar.ReadShort(&n))
            return 0;
        n = std::max<int16_t>(0, std::min<int16_t>(n, kFieldTypeCount));
        counts = {n, n};
    } else {
        counts = OldFieldDefaultCounts(tag);
    }
    for (int16_t i = 0; i < counts.stored; ++i) {
        // A surplus entry is dropped, but stays alive until the load ends.
        CApplFieldDefault& entry = i < counts.used
                                       ? m_fieldDefaults[i]
                                       : ar.KeepUntilEnd(std::make_unique<CApplFieldDefault>());
        if (!entry.Read(ar))
            return 0;
    }
    return 1;
}

int16_t CDefSettings::WritePresets(CObjArchive& ar) const {
    // Exactly the sixteen places of the record, whatever the array's
    // capacity: places it lacks are written unset.
    for (int32_t i = 0; i < kReflectancePresetCapacity; ++i)
        if (!m_presets.GetAt(i).Write(ar))
            return 0;
    return 1;
}

int16_t CDefSettings::Write(CObjArchive& ar) const {
    int16_t written = 0;
    if (!ar.WriteObjectHeader(this, kArchiveTag, written))
        return 0;
    if (written)
        return 1;
    if (!m_projOpt.Write(ar) || !designerAddress.Write(ar) || !costParams.Write(ar) ||
        !envOpt.Write(ar) || !repLayout.Write(ar) ||
        !ar.WriteText(m_designerName, kDesignerNameField) || !ar.WriteFloat(&burningHoursPerYear) ||
        !ar.WriteFloat(&workingPlaneHeightM) || !ar.WriteShort(&borderZones) ||
        !ar.WriteFloat(&borderZoneWidthM) || !ar.WriteShort(&computeUGR) ||
        !m_roomReflectances.Write(ar) || !WritePresets(ar) || !reportForms.Write(ar, 1) ||
        !screenForms.Write(ar, 1) || !calcPresOpt.Write(ar))
        return 0;
    const int16_t count = kFieldTypeCount;
    if (!ar.WriteShort(&count))
        return 0;
    for (const CApplFieldDefault& entry : m_fieldDefaults)
        if (!entry.Write(ar))
            return 0;
    return m_roadProfile.Write(ar);
}

int16_t WriteDefSettingsImage(const CDefSettings& settings, int32_t edition,
                              std::vector<uint8_t>& image) {
    image.clear();
    const char* signature = DefaultsImageSignature(edition);
    if (!signature)
        return 0;
    CObjArchive ar(kArchiveWrite, signature, edition, &edition, 1, kImageVersion);
    ar.SetClassFactory(&ProjectClassFactory());
    if (ar.WriteHeader() != kHeaderOk || !settings.Write(ar))
        return 0;
    image.assign(ar.GetBuffer(), ar.GetBuffer() + ar.GetLength());
    return 1;
}

int16_t ReadDefSettingsImage(const uint8_t* data, size_t size, int32_t edition,
                             CDefSettings& settings) {
    const char* signature = DefaultsImageSignature(edition);
    if (!signature || size > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
        return 0;
    int16_t result = 0;
    RunOnReadStack([&] {
        CObjArchive ar(kArchiveRead, signature, edition, &edition, 1, kImageVersion);
        ar.SetClassFactory(&ProjectClassFactory());
        ar.SetBuffer(data, static_cast<int32_t>(size));
        result = ar.ReadHeader() == kHeaderOk && settings.Read(ar);
    });
    return result;
}
