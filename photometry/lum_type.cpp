//-----------------------------------------------------------------------------
// Luminaire types: copies, default names, the light at a point and the
// record (class 65); the list's name lookups.
//-----------------------------------------------------------------------------
#include "photometry/lum_type.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>

#include "base/numbers.h"
#include "base/numeric.h"
#include "base/obj_archive.h"
#include "base/text_encoding.h"
#include "photometry/fast_angles.h"
#include "photometry/lum_dat.h"

namespace {

// Bytes of the name field: 46 in 6502 and 6503; 25 and one pad in 6501.
constexpr int32_t kNameField = kLumTypeNameLength + 1;
constexpr int32_t kOldNameField = 25;
// Reserved bytes after the data-set id: 2 + 17 + 1 + 4.
constexpr int32_t kReservedAfterDataSet = 24;

double SafeAsin(double s) {
    return std::asin(s > 1.0 ? 1.0 : (s < -1.0 ? -1.0 : s));
}

// Appends at most room characters of text and takes them off room; a
// character's bytes are never divided.
void AppendCut(std::string& out, const std::string& text, int& room) {
    if (room <= 0)
        return;
    const std::string_view part = FirstCharacters(text, static_cast<size_t>(room));
    out += part;
    room -= static_cast<int>(CountCharacters(part));
}

} // namespace

std::string FormatLumTypeLabel(const std::string& housing, const std::string& optic,
                               const std::string& positionCode, int16_t lampCount,
                               const std::string& lampName, const std::string& colourCode, int n) {
    std::string out;
    int room = n - 1;
    AppendCut(out, housing, room);
    for (const std::string* part : {&optic, &positionCode}) {
        if (room >= 1 && !part->empty()) {
            AppendCut(out, " ", room);
            AppendCut(out, *part, room);
        }
    }
    const bool countGiven = lampCount != -1;
    if (room >= (countGiven ? 7 : 3) && !lampName.empty()) {
        // A count of five or more digits makes the text longer than the
        // seven places reserved for it: it is cut to the room like the rest.
        char count[16];
        std::snprintf(count, sizeof count, "%4d x ", static_cast<int>(lampCount));
        AppendCut(out, countGiven ? std::string(count) : std::string("   "), room);
        AppendCut(out, lampName, room);
    }
    if (room > 2 && !colourCode.empty()) {
        AppendCut(out, " / ", room);
        AppendCut(out, colourCode, room);
    }
    return out;
}

// --- the type -------------------------------------------------------------------

CLumType::CLumType() = default;

CLumType::CLumType(CLumDat* lumDat) : m_lumDat(lumDat) {}

CLumType::CLumType(const CLumType& other) : CLumTypeEntry() {
    Copy(other);
}

CLumType::~CLumType() = default;

void CLumType::CopyValues(const CLumType& other) {
    m_fluxFactor1 = other.m_fluxFactor1;
    m_fluxFactor2 = other.m_fluxFactor2;
    m_aimingConvention = other.m_aimingConvention;
    m_angle1 = other.m_angle1;
    m_angle2 = other.m_angle2;
    m_costs = other.m_costs;
    m_furtherValue = other.m_furtherValue;
}

void CLumType::Copy(const CLumType& other) {
    if (&other == this)
        return;
    SetName(other.m_name);
    CopyValues(other);
    m_lumDat.reset(other.m_lumDat ? new CLumDat(*other.m_lumDat) : nullptr);
}

std::string CLumType::FormatName(int n) const {
    if (!m_lumDat) {
        const int room = std::min(n - 1, kLumTypeNameLength);
        return room > 0 ? std::string(FirstCharacters(m_name, static_cast<size_t>(room)))
                        : std::string();
    }
    const CLumDat& d = *m_lumDat;
    return FormatLumTypeLabel(d.GetHousingName(), d.GetOpticName(), d.GetOptDPos(),
                              d.HasNrOfLamps() ? d.GetNrOfLamps() : int16_t(-1), d.GetLampName(),
                              d.GetColourCode(), n);
}

void CLumType::SetNameFromData() {
    if (m_lumDat)
        SetName(FormatName(kNameField));
}

float CLumType::GetCostValue(int index) const {
    return (index >= 0 && index < 5) ? m_costs[static_cast<size_t>(index)] : 0.0f;
}

void CLumType::SetCostValue(int index, float value) {
    if (index >= 0 && index < 5)
        m_costs[static_cast<size_t>(index)] = value;
}

// --- light at a point -----------------------------------------------------------

bool CLumType::IntensityTowards(const CVector3D& v, int16_t mode, CVector3D& e) const {
    double scale = 0.0;
    return GetCandelaScale(scale) && IntensityTowards(v, mode, scale, e);
}

bool CLumType::GetCandelaScale(double& scale) const {
    if (!m_lumDat)
        return false;
    const CLumDat& dat = *m_lumDat;
    // Without a positive lumen basis, a lamp flux and a lamp count the table
    // cannot be turned into candela: no usable photometry.
    if (!(dat.GetLumenBasis() > 0.0f) || dat.GetLampFlux() < 0.0f || dat.GetNrOfLamps() < 0)
        return false;
    // The table's candela per lumen basis scaled to the type's flux.
    scale =
        dat.GetTotalLampFlux() * dat.GetCorrectionFactor() * GetFluxFactor() / dat.GetLumenBasis();
    return true;
}

bool CLumType::IntensityTowards(const CVector3D& v, int16_t mode, double scale,
                                CVector3D& e) const {
    const double x = v.x, y = v.y, z = v.z;
    const double d = std::sqrt(x * x + y * y + z * z);
    if (!(d > 0.0) || !m_lumDat)
        return false;
    const CLumDat& dat = *m_lumDat;
    // One division per direction: every ratio below multiplies by 1/d.
    const double inv = 1.0 / d;
    const bool cGamma = dat.GetMeasurementSystem() == kSystemCGamma;
    const double t = dat.GetTiltAtMeasurement() + dat.GetBAngle();
    // The arc tangents within kFastAngleError of the library's: the
    // lookup's result moves by no more than its float rounding.
    float table = 0.0f;
    if (t != 0.0) {
        const double beta = SafeAsin(-y * inv);
        double b = v.GetAxis() == 2 ? t : FastAtan2(x, -z) + t;
        if (b > kPi)
            b -= kTwoPi;
        else if (b < -kPi)
            b += kTwoPi;
        if (cGamma) {
            double c = 0.0, gamma = 0.0;
            CLumDat::BBetaToCGamma(b, beta, c, gamma);
            table = dat.GetIntensity(c, gamma, mode);
        } else {
            table = dat.GetIntensity(b, beta, mode);
        }
    } else if (cGamma) {
        // C first: it needs neither the square root nor the division, so
        // it runs while they do. A table the same in every plane folds
        // every C to 0: no arc tangent for it. Gamma from the horizontal
        // and vertical parts: it waits for no division, and near the poles
        // it keeps the digits that the arc cosine of −z/d loses (there the
        // two differ by the cosine's rounding over sin γ, at most 1.5e-8).
        const double c = dat.GetSymmetryCodePlanes() == kSymRotational || v.IsAlongZ()
                             ? 0.0
                             : FastAtan2(-x, y) + kPi;
        const double gamma = FastAtan2(std::sqrt(x * x + y * y), -z);
        table = dat.GetIntensity(c, gamma, mode);
    } else {
        const double beta = SafeAsin(-y * inv);
        const double b = v.GetAxis() == 2 ? 0.0 : FastAtan2(x, -z);
        table = dat.GetIntensity(b, beta, mode);
    }
    // Intensity over d², along v/d: the vector v carries one d, hence 1/d³.
    const double value = static_cast<double>(table) * scale * (inv * inv * inv);
    // A NaN passes a plain "greater than" test: only finite values count.
    if (!std::isfinite(value) || value > FLT_MAX)
        return false;
    e = v * static_cast<float>(value);
    return true;
}

// --- the record -----------------------------------------------------------------

int16_t CLumType::Read(CObjArchive& ar, int16_t tag) {
    m_lumDat.reset();
    if (tag < kFirstArchiveTag || tag > kArchiveTag)
        return 0;
    int32_t dataSetId = 0;
    const bool oldName = tag == kFirstArchiveTag;
    bool fluxHeld = false, costHeld = false, yearsHeld = false;
    if (!ar.Skip(2) ||
        !ar.ReadText(m_name, oldName ? kOldNameField : kNameField, kLumTypeNameLength) ||
        (oldName && !ar.Skip(1)) || !ar.ReadLong(&dataSetId) || !ar.Skip(kReservedAfterDataSet) ||
        !ar.ReadFloatHeld(&m_fluxFactor1, kMinFluxFactor, kMaxFluxFactor, fluxHeld) ||
        !ar.ReadFloatHeld(&m_fluxFactor2, kMinFluxFactor, kMaxFluxFactor, fluxHeld) ||
        !ar.Skip(4) || !ar.ReadShort(&m_aimingConvention) || !ar.ReadDouble(&m_angle1) ||
        !ar.ReadDouble(&m_angle2))
        return 0;
    for (size_t i = 0; i + 1 < m_costs.size(); ++i)
        if (!ar.ReadFloatHeld(&m_costs[i], 0.0f, kMaxLumCostValue, costHeld))
            return 0;
    if (!ar.ReadFloatHeld(&m_costs.back(), kMinReplacementYears, kMaxReplacementYears, yearsHeld))
        return 0;
    // The light of the type's luminaires was computed with the factors
    // stored.
    ar.NoteReadChange(this, "lum_type.flux_factor", fluxHeld);
    ar.NoteReadChange(this, "lum_type.cost_value", costHeld);
    ar.NoteReadChange(this, "lum_type.replacement_years", yearsHeld);
    m_furtherValue = 0;
    if (tag == kArchiveTag && !ar.ReadLong(&m_furtherValue))
        return 0;
    CLumDat* dat = nullptr;
    if (!ResolveOwnedReference(ar, dataSetId, dat))
        return 0;
    m_lumDat.reset(dat);
    return 1;
}

int16_t CLumType::Write(CObjArchive& ar) const {
    int16_t written = 0;
    // Entered as the family's root, as the lists of entries refer to it.
    const CLumTypeEntry* self = this;
    if (!ar.WriteObjectHeader(self, kArchiveTag, written))
        return 0;
    if (written)
        return 1;
    return ar.WritePadding(2) && ar.WriteText(m_name, kNameField) &&
           ar.WriteReference(m_lumDat.get()) && ar.WritePadding(kReservedAfterDataSet) &&
           ar.WriteFloat(&m_fluxFactor1) && ar.WriteFloat(&m_fluxFactor2) && ar.WritePadding(4) &&
           ar.WriteShort(&m_aimingConvention) && ar.WriteDouble(&m_angle1) &&
           ar.WriteDouble(&m_angle2) && ar.WriteFloats(m_costs.data(), 5) &&
           ar.WriteLong(&m_furtherValue) && (!m_lumDat || m_lumDat->Write(ar));
}

// --- the list -------------------------------------------------------------------

bool CListLumType::AddAll(const CListLumType& other) {
    const int16_t before = GetCount();
    const int16_t n = other.GetCount();
    for (int16_t i = 0; i < n; ++i)
        Add(other.GetAt(i));
    return GetCount() - before == n;
}

int16_t CListLumType::FindIndexByName(const CLumTypeEntry& entry) const {
    const std::string key = std::string(FirstCharacters(entry.GetName(), kLumTypeNameLength));
    for (int16_t i = 0; i < GetCount(); ++i)
        if (std::string(FirstCharacters(GetAt(i)->GetName(), kLumTypeNameLength)) == key)
            return i;
    return -1;
}
