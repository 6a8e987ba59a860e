//-----------------------------------------------------------------------------
// CIBSE TM14 reader. Every failure shows warning 310 with the label of the
// failed item. The planes keep the file's order, except for a type 1 table
// running from 270 over 0 to 90 degrees, which lands on 90 to 270 degrees;
// a table without symmetry is closed at 360 degrees (C-gamma) or, over a
// full turn of B planes from -180 degrees, at 180 degrees.
//-----------------------------------------------------------------------------
#include "readers/vex_file_reader_tm14.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "base/numbers.h"
#include "photometry/lum_dat.h"
#include "readers/reader_warning.h"

namespace {

// Tolerance of angle and size comparisons (2^-23).
constexpr double kEps = kFloatEpsilon;
constexpr const char* kIdentifier = "CIBSE/1";
constexpr int32_t kMaxLamps = 32767;
constexpr size_t kCodeChars = 10, kSequenceChars = 2;

// Within the tolerance on both sides.
bool About(double value, double target) {
    return value >= target - kEps && value <= target + kEps;
}

// Strictly within the tolerance.
bool Near(double value, double target) {
    return std::fabs(value - target) < kEps;
}

bool StrictlyAscending(const std::vector<double>& v) {
    return std::adjacent_find(v.begin(), v.end(), [](double a, double b) { return !(b > a); }) ==
           v.end();
}

// A box from the three lengths.
CLumShape Box(double first, double second, double third) {
    return CLumShape{
        kShapeBox,
        {static_cast<float>(first), static_cast<float>(second), static_cast<float>(third)}};
}

} // namespace

bool CVexFileReaderTm14::CanRead() {
    return HasExtension({"cib", "tm14"}) || PeekFirstLine().rfind(kIdentifier, 0) == 0;
}

bool CVexFileReaderTm14::Read(CLumDat& lumDat) {
    m_vertical.clear();
    m_horizontal.clear();
    m_values.clear();
    m_stream.Rewind();
    if (!ReadHeader())
        return false;
    FillLumDat(lumDat);
    return Complete(lumDat, kMessageTm14Field);
}

bool CVexFileReaderTm14::ReadHeader() {
    auto fail = [this](const char* label) { return Fail(kMessageTm14Field, label); };
    std::string line;
    ReadLine(line);
    if (line.rfind(kIdentifier, 0) != 0)
        return fail("Header");
    ReadLine(m_testReport);
    ReadLine(line); // catalogue number
    ReadLine(m_luminaire);
    ReadLine(m_lamp);
    for (int i = 0; i < 3; ++i) // other lamp data and two free lines
        ReadLine(line);

    constexpr double kAny = HUGE_VAL;
    // Every number is kept in single precision: larger magnitudes fail.
    auto number = [this](double& v, double lo) {
        return ReadDouble(v) && v >= lo && std::fabs(v) <= FLT_MAX;
    };
    double unused = 0.0;
    if (!ReadInt(m_nrLamps) || m_nrLamps < 1 || m_nrLamps > kMaxLamps)
        return fail("NrOfLamps");
    if (!ReadInt(m_type) || m_type < 1 || m_type > 2)
        return fail("PhotometryType");
    if (!number(m_width, 0.0))
        return fail("Width");
    if (!number(m_length, 0.0))
        return fail("Length");
    if (!number(m_height, 0.0))
        return fail("Height");
    if (!number(m_ballastFactor, 0.0))
        return fail("BallastFactor");
    if (!number(m_inputPower, 0.0))
        return fail("InputPower");
    if (!number(unused, -kAny))
        return fail("InputVA");
    if (!number(unused, -kAny))
        return fail("DesignAttitude");
    int32_t nrVertical = 0, nrHorizontal = 0;
    if (!ReadInt(nrVertical) || nrVertical < 1 || nrVertical > kMaxFileAngles)
        return fail("NrVertAngles");
    if (!ReadInt(nrHorizontal) || nrHorizontal < 1 || nrHorizontal > kMaxFileAngles)
        return fail("NrHorzAngles");
    auto readList = [&](std::vector<double>& list, size_t count, double lo, const char* label) {
        if (!CanHoldNumbers(count))
            return fail(label);
        list.resize(count);
        for (double& v : list)
            if (!number(v, lo))
                return fail(label);
        return true;
    };
    const size_t values = static_cast<size_t>(nrVertical) * static_cast<size_t>(nrHorizontal);
    if (!readList(m_vertical, static_cast<size_t>(nrVertical), -kAny, "VertAngle") ||
        !readList(m_horizontal, static_cast<size_t>(nrHorizontal), -kAny, "HorzAngle") ||
        !readList(m_values, values, -kAny, "Intensity"))
        return false;
    if (!ReadInt(m_glareShape))
        return fail("GlareShape");
    if (!number(m_areaBase, -kEps))
        return fail("OptAreaBase");
    if (!number(m_areaSide, -kEps))
        return fail("OptAreaSide");
    if (!number(m_areaEnd, -kEps))
        return fail("OptAreaEnd");
    return CheckAngles();
}

bool CVexFileReaderTm14::RunsFrom270To90() const {
    return m_type == 1 && About(m_horizontal.front(), 270.0) && About(m_horizontal.back(), 90.0);
}

bool CVexFileReaderTm14::CheckAngles() const {
    const double first = m_vertical.front(), last = m_vertical.back();
    const bool verticalOk =
        StrictlyAscending(m_vertical) &&
        (m_type == 1 ? (About(first, 0.0) && (About(last, 90.0) || About(last, 180.0))) ||
                           (About(first, 90.0) && About(last, 180.0))
                     : About(first, -90.0) && About(last, 90.0));
    if (!verticalOk)
        return Fail(kMessageTm14Field, "VertAngle");
    if (!RunsFrom270To90()) {
        // Within the turn the data set's planes cover, so that the planes,
        // the closing one included, stay in ascending order.
        const double lo = m_type == 1 ? 0.0 : -180.0, hi = m_type == 1 ? 360.0 : 180.0;
        const bool inTurn = std::all_of(m_horizontal.begin(), m_horizontal.end(),
                                        [&](double h) { return h >= lo - kEps && h <= hi + kEps; });
        return (inTurn && StrictlyAscending(m_horizontal)) || Fail(kMessageTm14Field, "HorzAngle");
    }
    // From 270 up to below 360, one step down to 0, then up to 90; an angle
    // beyond the turn would put the planes out of order.
    if (std::any_of(m_horizontal.begin(), m_horizontal.end(),
                    [](double h) { return h < -kEps || h >= 360.0; }))
        return Fail(kMessageTm14Field, "HorzAngle");
    int stepsDown = 0;
    for (size_t i = 1; i < m_horizontal.size(); ++i)
        if (!(m_horizontal[i] > m_horizontal[i - 1]) &&
            (++stepsDown > 1 || !About(m_horizontal[i], 0.0)))
            return Fail(kMessageTm14Field, "HorzAngle");
    return true;
}

int16_t CVexFileReaderTm14::PlaneSymmetry() const {
    const double first = m_horizontal.front(), last = m_horizontal.back();
    if (m_type == 2)
        return Near(first, 0.0) && last < 90.0 + kEps ? kSymC0C180 : kSymNone;
    if (Near(first, 0.0) && Near(last, 0.0))
        return kSymRotational;
    if (Near(first, 0.0) && Near(last, 90.0))
        return kSymBoth;
    if (Near(first, 0.0) && Near(last, 180.0))
        return kSymC0C180;
    if ((Near(first, 90.0) && Near(last, 270.0)) || (Near(first, 270.0) && Near(last, 90.0)))
        return kSymC90C270;
    return kSymNone;
}

void CVexFileReaderTm14::FillLumDat(CLumDat& d) const {
    ClearFileFields(d);
    d.SetBrandName("");
    d.SetHousingName(FirstChars(m_luminaire, CLumDat::GetTextCapacity(LumText::HousingName)));
    d.SetOpticName(MiddleChars(m_luminaire, CLumDat::GetTextCapacity(LumText::HousingName),
                               CLumDat::GetTextCapacity(LumText::OpticName)));
    d.SetNrOfLamps(static_cast<int16_t>(m_nrLamps));
    d.SetLampName(FirstChars(m_lamp, CLumDat::GetTextCapacity(LumText::LampName)));
    d.SetLampType("");
    d.ClearLampFlux(); // the format carries no lamp flux
    d.SetColourCode("");
    d.SetGearName("");
    d.SetPowerConsumption(static_cast<float>(m_inputPower));
    d.SetMeasurementCode(FirstChars(m_testReport, kCodeChars));
    d.SetMeasurementCodeSequence(MiddleChars(m_testReport, kCodeChars, kSequenceChars));
    d.SetMeasurementDate("");
    d.SetTextualInfo("");

    // Housing: a box when at least two of the sizes are given.
    const int sizes = (m_length > kEps) + (m_width > kEps) + (m_height > kEps);
    const CLumShape housing = sizes >= 2 ? Box(m_length, m_width, m_height) : CLumShape{};
    d.SetGeometry(housing);

    // Luminous area from the glare shape and the three projected areas.
    const double b = m_areaBase, s = m_areaSide, e = m_areaEnd;
    CLumShape area;
    if (m_glareShape == 1) {
        const bool hasBox = housing.kind == kShapeBox;
        const double hl = housing.length[0], hw = housing.length[1], hh = housing.length[2];
        if (b > kEps && s > kEps && e > kEps) {
            area = Box(std::sqrt(b * s / e), std::sqrt(e * b / s), std::sqrt(e * s / b));
        } else if (b > kEps) {
            const double r = std::sqrt(b);
            const bool proportions = hasBox && hl > kEps && hw > kEps;
            const double first = proportions ? r * std::sqrt(hl / hw) : r;
            const double second = proportions ? r * std::sqrt(hw / hl) : r;
            const double third = s > kEps ? s / first : e > kEps ? e / second : 0.0;
            area = Box(first, second, third);
        } else if (s > kEps) {
            const double r = std::sqrt(s);
            const bool proportions = hasBox && hl > kEps && hh > kEps;
            const double first = proportions ? r * std::sqrt(hl / hh) : r;
            const double third = proportions ? r * std::sqrt(hh / hl) : r;
            area = Box(first, e > kEps ? e / third : 0.0, third);
        } else if (e > kEps) {
            const double r = std::sqrt(e);
            const bool proportions = hasBox && hw > kEps && hh > kEps;
            area = Box(0.0, proportions ? r * std::sqrt(hw / hh) : r,
                       proportions ? r * std::sqrt(hh / hw) : r);
        }
    } else if (m_glareShape == 2) {
        if (b > kEps && std::fabs(s - b) <= kEps && std::fabs(e - b) <= kEps)
            area = CLumShape{kShapeSphere, {static_cast<float>(2 * std::sqrt(b / kPi)), 0, 0}};
    } else if (m_glareShape == 3 && b > kEps) {
        const double diameter = 2 * std::sqrt(b / kPi);
        area = CLumShape{kShapeCylinder,
                         {static_cast<float>(diameter), static_cast<float>(s / diameter), 0}};
    }
    d.SetOpticalShape(area);

    const int16_t code = PlaneSymmetry();
    const bool typeB = m_type == 2;
    d.SetMeasurementSystem(typeB ? kSystemBBeta : kSystemCGamma, 1);
    d.SetTiltAtMeasurement(0.0, 1);
    d.SetLumenBasis(1000.0f, 1);
    d.SetCorrectionFactor(static_cast<float>(m_ballastFactor));
    d.SetSymmetryCodePlanes(code, 1);

    // Planes in file order (reversed for 270 to 90), each with the source
    // column it takes its intensities from.
    struct Plane {
        double deg;
        size_t source;
    };
    const size_t nh = m_horizontal.size(), nv = m_vertical.size();
    std::vector<Plane> planes(nh);
    const bool reversed = RunsFrom270To90();
    for (size_t i = 0; i < nh; ++i) {
        if (reversed) {
            double deg = 180.0 - m_horizontal[i];
            if (deg < 0.0)
                deg += 360.0;
            else if (deg >= 360.0)
                deg -= 360.0;
            planes[nh - 1 - i] = {deg, i};
        } else {
            planes[i] = {m_horizontal[i], i};
        }
    }
    if (code == kSymNone && !typeB) {
        // A full turn ends at 360 degrees with the first plane's values.
        const bool has360 = std::any_of(m_horizontal.begin(), m_horizontal.end(),
                                        [](double h) { return About(h, 360.0); });
        if (!has360)
            planes.push_back({360.0, 0});
        else
            planes.back() = {360.0, 0};
    } else if (code == kSymNone && typeB && About(m_horizontal.front(), -180.0) &&
               m_horizontal.back() < 180.0 - kEps) {
        // A full turn of B planes from -180 degrees is closed at 180.
        planes.push_back({180.0, 0});
    }

    d.AllocateTable(static_cast<int16_t>(nv), static_cast<int16_t>(planes.size()));
    for (size_t j = 0; j < nv; ++j)
        d.GetConeAngles()[j] = m_vertical[j] * kRadiansPerDegree;
    for (size_t i = 0; i < planes.size(); ++i) {
        d.GetPlaneAngles()[i] = planes[i].deg * kRadiansPerDegree;
        for (size_t j = 0; j < nv; ++j)
            d.GetRow(static_cast<int16_t>(j))[i] =
                static_cast<float>(m_values[planes[i].source * nv + j]);
    }
    d.UpdateTableFlags();
}

std::string CVexFileReaderTm14::FaultLabel(const SLumDatFault& fault, const CLumDat& lumDat) const {
    if (fault.field == LumDatField::Intensities)
        return "Intensity";
    if (fault.field == LumDatField::PowerConsumption)
        return "InputPower";
    if (fault.field == LumDatField::HousingLength) {
        const char* const box[] = {"Length", "Width", "Height"};
        return box[fault.length];
    }
    // The luminous area is worked out from the projected areas, its first
    // length from the base, the others with the side and the end.
    if (fault.field == LumDatField::LuminousAreaLength) {
        const char* const areas[] = {"OptAreaBase", "OptAreaSide", "OptAreaEnd"};
        return areas[fault.length];
    }
    return CVexFileReader::FaultLabel(fault, lumDat);
}
