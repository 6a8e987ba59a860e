//-----------------------------------------------------------------------------
// The photometric data set: life, setters, table management, coverage and
// symmetry queries. The lookup, the figures and the record live in their
// own files.
//-----------------------------------------------------------------------------
#include "photometry/lum_dat.h"

#include <atomic>
#include <cmath>
#include <cstring>

#include "base/numbers.h"
#include "base/numeric.h"
#include "base/text_field.h"

namespace {

// Capacities of the descriptive texts, in characters, by LumText.
constexpr size_t kTextCapacity[kLumTextCount] = {
    10, // MeasurementCode
    10, // MeasurementDate
    10, // DateLastApproved
    10, // DateLastModified
    2,  // MeasurementCodeSequence
    3,  // OrigCountry (its record field holds 4)
    16, // FamilyCode
    35, // FamilyName
    80, // TextualInfo
    35, // HousingName
    20, // OpticName
    6,  // OptDPos
    6,  // OptLPos
    35, // GearName
    16, // LampName
    16, // LampType
    12, // ColourCode
    35, // ColourName
    35, // ApplicationArea
    2,  // UTEClassification
    3,  // BrandCode
    12, // BrandName
    10, // ProdDateLastModified
    35, // LuminaireNumber
    35, // LampProductId
};

// The longest description: 71 bytes with the terminator.
constexpr size_t kMaxDescription = 70;

// Serial numbers shared by all data sets of the run.
std::atomic<int32_t> g_nextSerialNumber{1};

} // namespace

CLumDat::CLumDat() : m_serialNumber(g_nextSerialNumber++) {
    Clear();
}

CLumDat::CLumDat(const CLumDat& other) : m_serialNumber(g_nextSerialNumber++) {
    Copy(other);
}

void CLumDat::Copy(const CLumDat& other) {
    if (this == &other)
        return;
    // The copy keeps the source's modified flag: the long text and the
    // picture are taken over as they are, not set as a change.
    m_v = other.m_v;
    m_longText = other.m_longText;
    m_blob = other.m_blob;
    if (other.HasTable()) {
        AllocateTable(other.m_nrConeAngles, other.m_nrPlaneAngles);
        m_coneAngles = other.m_coneAngles;
        m_planeAngles = other.m_planeAngles;
        m_table = other.m_table;
        UpdateAngleSteps();
    } else {
        FreeTable();
    }
}

void CLumDat::Clear() {
    m_v = Values{};
    m_longText.reset();
    m_blob.clear();
    m_coneAngles.clear();
    m_planeAngles.clear();
    m_table.clear();
    m_coneSteps = m_planeSteps = {};
    m_nrConeAngles = m_nrPlaneAngles = kNotGivenInt;
}

void CLumDat::Reset() {
    m_longText.reset();
    m_blob = {};
    FreeTable();
    Clear();
}

void CLumDat::AllocateTable(int16_t nrCones, int16_t nrPlanes) {
    FreeTable();
    m_nrConeAngles = nrCones;
    m_nrPlaneAngles = nrPlanes;
    if (nrCones > 0)
        m_coneAngles.assign(static_cast<size_t>(nrCones), 0.0);
    if (nrPlanes > 0)
        m_planeAngles.assign(static_cast<size_t>(nrPlanes), 0.0);
    if (nrCones > 0 && nrPlanes > 0)
        m_table.assign(static_cast<size_t>(nrCones) * static_cast<size_t>(nrPlanes), 0.0f);
}

void CLumDat::FreeTable() {
    m_coneAngles = {};
    m_planeAngles = {};
    m_table = {};
    m_nrConeAngles = m_nrPlaneAngles = 0;
    m_coneSteps = m_planeSteps = {};
}

CLumDat::AngleSteps CLumDat::FindAngleSteps(const std::vector<double>& a) const {
    // Below three angles there is only one cell to find.
    const size_t n = a.size();
    if (!m_directIndexing || n < 3)
        return {};
    const double step = (a[n - 1] - a[0]) / static_cast<double>(n - 1);
    if (!(step > 0.0) || !std::isfinite(step))
        return {};
    // Angles read from files are rounded: up to a quarter step off, the
    // computed cell is at most one cell from the right one.
    for (size_t i = 1; i + 1 < n; ++i)
        if (!(std::fabs(a[i] - (a[0] + static_cast<double>(i) * step)) <= step * 0.25))
            return {};
    return {a[0], 1.0 / step};
}

void CLumDat::UpdateAngleSteps() {
    m_coneSteps = FindAngleSteps(m_coneAngles);
    m_planeSteps = FindAngleSteps(m_planeAngles);
}

void CLumDat::SetDirectIndexing(bool on) {
    m_directIndexing = on;
    UpdateAngleSteps();
}

int16_t CLumDat::FindPlaneAngle(double x) const {
    const int n = static_cast<int>(m_planeAngles.size());
    if (n == 0)
        return -1;
    const double* a = m_planeAngles.data();
    int lo = 0, hi = n - 1;
    while (hi - lo > 1) {
        const int mid = (lo + hi) / 2;
        if (x < a[mid])
            hi = mid;
        else
            lo = mid;
    }
    if (std::fabs(a[lo] - x) < kPhotometryEps)
        return static_cast<int16_t>(lo);
    if (lo + 1 < n && std::fabs(a[lo + 1] - x) < kPhotometryEps)
        return static_cast<int16_t>(lo + 1);
    return -1;
}

void CLumDat::SortPlaneAngles() {
    const size_t n = m_planeAngles.size();
    if (n < 2)
        return;
    // Stable insertion sort of (angle, original column).
    std::vector<size_t> from(n);
    for (size_t j = 0; j < n; ++j)
        from[j] = j;
    std::vector<double>& a = m_planeAngles;
    for (size_t j = 1; j < n; ++j) {
        const double angle = a[j];
        const size_t origin = from[j];
        size_t k = j;
        while (k > 0 && a[k - 1] > angle) {
            a[k] = a[k - 1];
            from[k] = from[k - 1];
            --k;
        }
        a[k] = angle;
        from[k] = origin;
    }
    UpdateAngleSteps();
    if (m_table.empty())
        return;
    std::vector<float> row(n);
    for (int16_t i = 0; i < m_nrConeAngles; ++i) {
        float* r = GetRow(i);
        for (size_t j = 0; j < n; ++j)
            row[j] = r[from[j]];
        std::memcpy(r, row.data(), n * sizeof(float));
    }
}

bool CLumDat::HasValidAngles() const {
    auto ascending = [](const std::vector<double>& a) {
        if (!a.empty() && !std::isfinite(a[0]))
            return false;
        for (size_t i = 1; i < a.size(); ++i)
            if (!std::isfinite(a[i]) || !(a[i] > a[i - 1]))
                return false;
        return true;
    };
    if (!ascending(m_coneAngles) || !ascending(m_planeAngles))
        return false;
    for (float v : m_table)
        if (!std::isfinite(v))
            return false;
    return true;
}

double CLumDat::GetMinPlaneAngle() const {
    const bool bBeta = m_v.measurementSystem == kSystemBBeta;
    switch (m_v.symmetryPlanes) {
    case kSymC0C180:
    case kSymBoth:
        return 0.0;
    case kSymC90C270:
        return bBeta ? -kPi / 2 : kPi / 2;
    case kSymNone:
        return bBeta ? -kPi : 0.0;
    default:
        return 0.0;
    }
}

double CLumDat::GetMaxPlaneAngle() const {
    const bool bBeta = m_v.measurementSystem == kSystemBBeta;
    switch (m_v.symmetryPlanes) {
    case kSymC0C180:
        return kPi;
    case kSymC90C270:
        return bBeta ? kPi / 2 : 3 * kPi / 2;
    case kSymNone:
        return bBeta ? kPi : 2 * kPi;
    case kSymBoth:
        return kPi / 2;
    default:
        return 0.0;
    }
}

double CLumDat::GetMinConeAngle() const {
    const bool bBeta = m_v.measurementSystem == kSystemBBeta;
    return (m_v.symmetryCones == kSymNone && bBeta) ? -kPi / 2 : 0.0;
}

double CLumDat::GetMaxConeAngle() const {
    const bool bBeta = m_v.measurementSystem == kSystemBBeta;
    switch (m_v.symmetryCones) {
    case kSymNone:
        return bBeta ? kPi / 2 : kPi;
    case kSymBoth:
        return kPi / 2;
    default:
        return 0.0;
    }
}

void CLumDat::UpdateTableFlags() {
    UpdateAngleSteps();
    Values& v = m_v;
    v.lowConeMirror = v.highConeMirror = v.lowPlaneMirror = v.highPlaneMirror = 0;
    if (m_coneAngles.empty() || m_planeAngles.empty())
        return;
    const double firstCone = m_coneAngles.front(), lastCone = m_coneAngles.back();
    const double firstPlane = m_planeAngles.front(), lastPlane = m_planeAngles.back();
    const double tilt = v.tiltAtMeasurement;

    if (v.measurementSystem == kSystemCGamma) {
        v.upwardLight = (v.symmetryCones == kSymRotational || v.symmetryCones == kSymBoth ||
                         std::fabs(tilt) + lastCone > kPi / 2)
                            ? 1
                            : 0;
    } else if (v.measurementSystem == kSystemBBeta) {
        if (v.symmetryPlanes == kSymC0C180)
            v.upwardLight = std::fabs(tilt) + lastPlane > kPi / 2 ? 1 : 0;
        else if (v.symmetryPlanes == kSymNone)
            v.upwardLight = (lastPlane - tilt > kPi / 2 || firstPlane - tilt < -kPi / 2) ? 1 : 0;
        else
            v.upwardLight = 1;
    }

    const bool mirroredCones = v.symmetryCones == kSymBoth;
    v.lowConeMirror = mirroredCones && v.measurementSystem == kSystemBBeta &&
                      std::fabs(firstCone - GetMinConeAngle()) < kPhotometryEps;
    v.highConeMirror = mirroredCones && v.measurementSystem == kSystemCGamma &&
                       std::fabs(lastCone - GetMaxConeAngle()) < kPhotometryEps;
    const bool mirroredPlanes = v.symmetryPlanes == kSymC0C180 || v.symmetryPlanes == kSymC90C270 ||
                                v.symmetryPlanes == kSymBoth;
    v.lowPlaneMirror =
        mirroredPlanes && std::fabs(firstPlane - GetMinPlaneAngle()) < kPhotometryEps;
    v.highPlaneMirror =
        mirroredPlanes && std::fabs(lastPlane - GetMaxPlaneAngle()) < kPhotometryEps;
}

bool CLumDat::IsSymmetricAboutC0C180() const {
    const double tilt = m_v.tiltAtMeasurement;
    const int16_t code = m_v.symmetryPlanes;
    return -kPhotometryEps < tilt && tilt < kPhotometryEps &&
           (code == kSymC0C180 || code == kSymRotational || code == kSymBoth);
}

bool CLumDat::IsSymmetricAboutC90C270() const {
    if (m_v.measurementSystem == kSystemCGamma) {
        const int16_t code = m_v.symmetryPlanes;
        return code == kSymC90C270 || code == kSymRotational || code == kSymBoth;
    }
    if (m_v.measurementSystem == kSystemBBeta)
        return m_v.symmetryCones == kSymRotational || m_v.symmetryCones == kSymBoth;
    return false;
}

bool CLumDat::IsSymmetricAreaSource() const {
    return HasLuminousArea() && IsSymmetricAboutC0C180() && IsSymmetricAboutC90C270();
}

bool CLumDat::IsComplete() const {
    return HasLampFlux() && HasNrOfLamps() && HasSymmetryCodeCones() && HasSymmetryCodePlanes() &&
           HasNrConeAngles() && HasNrPlaneAngles() && m_v.lumenBasis > 0.0f && HasConeAngles() &&
           HasPlaneAngles() && HasTable();
}

size_t CLumDat::GetTextCapacity(LumText which) {
    return kTextCapacity[Index(which)];
}

void CLumDat::SetText(LumText which, const std::string& text) {
    std::string& field = m_v.texts[Index(which)];
    if (text == field)
        return;
    field = CutText(text, GetTextCapacity(which));
    SetModified();
}

void CLumDat::SetUTEClassification(const std::string& t) {
    m_v.texts[Index(LumText::UTEClassification)] =
        CutText(t, GetTextCapacity(LumText::UTEClassification));
}

std::string CLumDat::GetDescription() const {
    std::string d = GetHousingName();
    for (const std::string* part : {&GetOpticName(), &GetOptDPos(), &GetOptLPos()})
        if (!part->empty())
            d += " " + *part;
    return std::string(FirstCharacters(d, kMaxDescription));
}

const std::string& CLumDat::GetLongText() const {
    static const std::string kNone;
    return m_longText ? *m_longText : kNone;
}

void CLumDat::SetLongText(const std::string& text) {
    const std::string cut = CutText(text, kMaxLongText);
    if (m_longText && *m_longText == cut)
        return;
    m_longText = cut;
    SetModified();
}

void CLumDat::SetBlob(int32_t size, const uint8_t* bytes) {
    m_blob = {};
    if (size > 0 && bytes)
        m_blob.assign(bytes, bytes + size);
}

float CLumDat::GetGeometricLength1() const {
    const CLumShape& s = m_v.geometry;
    switch (s.kind) {
    case kShapeNone:
        return 0.0f;
    case kShapeSphere:
    case kShapeCylinder:
    case kShapeBox:
        return s.length[0];
    default:
        return -1.0f;
    }
}

float CLumDat::GetGeometricLength2() const {
    // The length of a box; otherwise as the first length (a diameter).
    return m_v.geometry.kind == kShapeBox ? m_v.geometry.length[1] : GetGeometricLength1();
}

bool CLumDat::HasLuminousArea() const {
    // Lengths below 5 mm do not make a luminous area.
    constexpr float kMinLuminousLength = 0.005f;
    const CLumShape& s = m_v.opticalShape;
    switch (s.kind) {
    case kShapeSphere:
    case kShapeCylinder:
        return s.length[0] >= kMinLuminousLength;
    case kShapeBox: {
        int large = 0;
        for (float l : s.length)
            large += l >= kMinLuminousLength;
        return large >= 2;
    }
    default:
        return false;
    }
}

float CLumDat::GetCIECode(int k) const {
    if (k < 1 || k > 5)
        return kNotGivenFloat;
    return static_cast<float>(RoundNearest(m_v.cie[static_cast<size_t>(k - 1)] * 100.0) * 0.01);
}

bool CLumDat::HasCIECodes() const {
    for (float v : m_v.cie)
        if (!IsSetFloat(v))
            return false;
    return true;
}

void CLumDat::SetCIECode(int k, float value) {
    if (k >= 1 && k <= 5)
        SetValue(m_v.cie[static_cast<size_t>(k - 1)], value);
}

void CLumDat::ClearCIECodes() {
    if (!HasCIECodes())
        return;
    m_v.cie.fill(kNotGivenFloat);
    SetModified();
}

float CLumDat::GetDerivedValue(int k) const {
    return (k >= 1 && k <= 9) ? m_v.derived[static_cast<size_t>(k - 1)] : kNotGivenFloat;
}

bool CLumDat::HasDerivedValues() const {
    for (float v : m_v.derived)
        if (!IsSetFloat(v))
            return false;
    return true;
}

void CLumDat::ClearDerivedValues() {
    if (!HasDerivedValues())
        return;
    m_v.derived.fill(kNotGivenFloat);
    SetModified();
}

void CLumDat::InvalidateDerived() {
    ClearCIECodes();
    ClearDerivedValues();
}
