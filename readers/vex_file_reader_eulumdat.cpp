//-----------------------------------------------------------------------------
// Eulumdat reader. The file is read line by line in the standard's order;
// every failed line or check shows warning 307 with the line's label. The
// luminaire and luminous-area dimensions become shapes (a flat rectangle a
// box of height 0), the symmetry indicator the plane symmetry code, and the
// intensity blocks the planes the indicator keeps.
//-----------------------------------------------------------------------------
#include "readers/vex_file_reader_eulumdat.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>

#include "base/numbers.h"
#include "photometry/lum_dat.h"
#include "readers/reader_warning.h"

namespace {

// Tolerance of angle comparisons in the file's degrees (2^-23).
constexpr double kAngleEpsDeg = kFloatEpsilon;
// Smallest total flux of the first lamp set, lumen.
constexpr double kMinFluxLm = kFloatEpsilon;
constexpr double kMetresPerMillimetre = 0.001;
// Lamp counts are 16-bit in the data set.
constexpr int32_t kMaxLamps = 32767;
// Values of the direct ratio line (room indices 0.6 to 5).
constexpr int kDirectRatios = 10;

// Text lengths of the data set's other fields taken from the file.
constexpr size_t kColourChars = 12, kMeasurementChars = 10, kSequenceChars = 2;

double IntoFullCircle(double deg) {
    double a = std::fmod(deg, 360.0);
    if (a < 0.0)
        a += 360.0;
    return a;
}

// Box when both length and width are above 0, vertical cylinder of the
// larger as diameter when one is, else no shape. Millimetres in.
CLumShape ShapeOf(const double dims[3]) {
    const float length = static_cast<float>(dims[0] * kMetresPerMillimetre);
    const float width = static_cast<float>(dims[1] * kMetresPerMillimetre);
    const float height = static_cast<float>(dims[2] * kMetresPerMillimetre);
    CLumShape shape;
    if (length > 0.0f && width > 0.0f)
        shape = CLumShape{kShapeBox, {length, width, height}};
    else if (length > 0.0f || width > 0.0f)
        shape = CLumShape{kShapeCylinder, {std::max(length, width), height, 0.0f}};
    return shape;
}

} // namespace

bool CVexFileReaderEulumdat::CanRead() {
    return HasExtension({"eul", "ldt"});
}

bool CVexFileReaderEulumdat::ReadInt(int32_t& out) {
    const bool ok = CVexFileReader::ReadInt(out);
    SkipLine();
    return ok;
}

bool CVexFileReaderEulumdat::ReadDouble(double& out) {
    const bool ok = CVexFileReader::ReadDouble(out);
    SkipLine();
    return ok;
}

bool CVexFileReaderEulumdat::Read(CLumDat& lumDat) {
    m_h = Header();
    m_cAnglesDeg.clear();
    m_gammaDeg.clear();
    m_values.clear();
    m_stream.Rewind();
    return ReadHeader() && FillLumDat(lumDat) && Complete(lumDat, kMessageEulumdatField);
}

bool CVexFileReaderEulumdat::ReadHeader() {
    auto fail = [this](const char* label) { return Fail(kMessageEulumdatField, label); };
    auto number = [this](double& v, double lo, double hi) {
        return ReadDouble(v) && v >= lo && v <= hi;
    };
    constexpr double kAny = HUGE_VAL;
    std::string unused;
    int32_t type = 0;
    double value = 0.0;

    ReadLine(m_h.fileId);
    if (!ReadInt(type))
        return fail("LumType");
    if (!ReadInt(m_h.symmetry) || m_h.symmetry < 0 || m_h.symmetry > 4)
        return fail("Symmetry");
    if (!ReadInt(m_h.nrCPlanes) || m_h.nrCPlanes < 1 || m_h.nrCPlanes > kMaxFileAngles)
        return fail("NrCPlane");
    if (!number(value, 0.0, 360.0))
        return fail("DeltaC");
    if (!ReadInt(m_h.nrGamma) || m_h.nrGamma < 1 || m_h.nrGamma > kMaxFileAngles)
        return fail("NrGamma");
    if (!number(value, 0.0, 180.0))
        return fail("DeltaGamma");
    ReadLine(m_h.measurementReport);
    ReadLine(m_h.luminaireName);
    for (int i = 0; i < 3; ++i) // luminaire number, file name, date and user
        ReadLine(unused);
    const char* dimLabels[] = {"LumLength",    "LumWidth",      "LumHeight",
                               "OptLength",    "OptWidth",      "OptHeightC0",
                               "OptHeightC90", "OptHeightC180", "OptHeightC270"};
    for (int i = 0; i < 9; ++i) {
        double& dim = i < 3 ? m_h.lumDims[i] : i < 6 ? m_h.optDims[i - 3] : value;
        if (!ReadLineDouble(dim, 0.0) || dim < 0.0)
            return fail(dimLabels[i]);
    }
    if (!number(value, -kAny, kAny))
        return fail("Phiu");
    if (!number(value, -kAny, kAny))
        return fail("LOR");
    if (!number(m_h.convFactor, 0.0, kAny))
        return fail("ConvFactor");
    if (!number(m_h.tiltDeg, -180.0, 180.0))
        return fail("TiltAtMeasurement");
    if (!ReadLampSets())
        return false;
    for (int i = 0; i < kDirectRatios; ++i)
        if (!number(value, -kAny, kAny))
            return fail("DirectRatio");
    return ReadTables() && CheckAngles();
}

bool CVexFileReaderEulumdat::ReadLampSets() {
    auto fail = [this](const char* label) { return Fail(kMessageEulumdatField, label); };
    int32_t sets = 0;
    if (!ReadInt(sets) || sets < 1)
        return fail("NrParts");
    // A count beyond the file's end fails at the first set that is not there.
    for (int32_t s = 0; s < sets; ++s) {
        const bool first = s == 0;
        int32_t lamps = 0;
        std::string name, colour, rendering;
        double flux = 0.0, watts = 0.0;
        // A negative count marks absolute photometry: its magnitude counts.
        if (!ReadInt(lamps) ||
            (first && (lamps == 0 || std::abs(static_cast<int64_t>(lamps)) > kMaxLamps)))
            return fail("NrLamps");
        ReadLine(name);
        if (!ReadDouble(flux) || (first && flux < kMinFluxLm))
            return fail("TotLumFlux");
        ReadLine(colour);
        ReadLine(rendering);
        if (!ReadDouble(watts) || (first && watts < 0.0))
            return fail("TotLumWatt");
        if (first) {
            m_h.nrLamps = std::abs(lamps);
            m_h.lampName = name;
            m_h.totalFlux = flux;
            m_h.lampColour = colour;
            m_h.wattage = watts;
        }
    }
    return true;
}

size_t CVexFileReaderEulumdat::StoredPlanes() const {
    const size_t mc = static_cast<size_t>(m_h.nrCPlanes);
    switch (m_h.symmetry) {
    case 1:
        return 1;
    case 2:
    case 3:
        return mc / 2 + 1;
    case 4:
        return mc / 4 + 1;
    default:
        return mc;
    }
}

bool CVexFileReaderEulumdat::ReadTables() {
    auto fail = [this](const char* label) { return Fail(kMessageEulumdatField, label); };
    const size_t ng = static_cast<size_t>(m_h.nrGamma);
    if (!ReadNumberList(m_cAnglesDeg, static_cast<size_t>(m_h.nrCPlanes), 0.0, 360.0))
        return fail("CPlane");
    if (!ReadNumberList(m_gammaDeg, ng, 0.0, 180.0))
        return fail("Gamma");
    if (!ReadNumberList(m_values, StoredPlanes() * ng, 0.0, FLT_MAX))
        return fail("ITable");
    return true;
}

bool CVexFileReaderEulumdat::KeepsPlane(double c) const {
    switch (m_h.symmetry) {
    case 1:
        return c <= kAngleEpsDeg;
    case 2:
        return c <= 180.0 + kAngleEpsDeg;
    case 3:
        return c >= 90.0 - kAngleEpsDeg && c <= 270.0 + kAngleEpsDeg;
    case 4:
        return c <= 90.0 + kAngleEpsDeg;
    default:
        return true;
    }
}

bool CVexFileReaderEulumdat::HasCPlane(double wantedDeg) const {
    const double wanted = IntoFullCircle(wantedDeg);
    for (double c : m_cAnglesDeg) {
        const double d = std::fabs(IntoFullCircle(c) - wanted);
        if (d <= kAngleEpsDeg || std::fabs(d - 360.0) <= kAngleEpsDeg)
            return true;
    }
    return false;
}

bool CVexFileReaderEulumdat::CheckAngles() const {
    auto fail = [this](const char* label) { return Fail(kMessageEulumdatField, label); };
    if (std::fabs(m_cAnglesDeg.front()) > kAngleEpsDeg || !StrictlyAscendingRadians(m_cAnglesDeg))
        return fail("CPlane");
    // The planes the symmetry needs, and the mirror image of every plane.
    const int s = m_h.symmetry;
    if ((s == 2 && !(HasCPlane(0) && HasCPlane(180))) ||
        (s == 3 && !(HasCPlane(90) && HasCPlane(270))) ||
        (s == 4 && !(HasCPlane(0) && HasCPlane(90) && HasCPlane(180) && HasCPlane(270))))
        return fail("CPlane");
    for (double c : m_cAnglesDeg) {
        const bool unmatched =
            (s == 2 && !HasCPlane(360.0 - c)) || (s == 3 && !HasCPlane(540.0 - c)) ||
            (s == 4 && !(HasCPlane(180.0 - c) && HasCPlane(c + 180.0) && HasCPlane(360.0 - c)));
        if (unmatched)
            return fail("CPlane");
    }
    if (std::fabs(m_gammaDeg.front()) > kAngleEpsDeg || !StrictlyAscendingRadians(m_gammaDeg))
        return fail("Gamma");
    // The planes the indicator keeps must match the blocks in the file.
    const auto kept = std::count_if(m_cAnglesDeg.begin(), m_cAnglesDeg.end(),
                                    [this](double c) { return KeepsPlane(c); });
    if (static_cast<size_t>(kept) != StoredPlanes())
        return fail("CPlane");
    return true;
}

bool CVexFileReaderEulumdat::FillLumDat(CLumDat& d) const {
    ClearFileFields(d);
    d.SetTextualInfo(m_h.fileId);
    d.SetBrandName("");
    d.SetHousingName(FirstChars(m_h.luminaireName, CLumDat::GetTextCapacity(LumText::HousingName)));
    d.SetOpticName(MiddleChars(m_h.luminaireName, CLumDat::GetTextCapacity(LumText::HousingName),
                               CLumDat::GetTextCapacity(LumText::OpticName)));
    d.SetGeometry(ShapeOf(m_h.lumDims));
    d.SetOpticalShape(ShapeOf(m_h.optDims));
    d.SetNrOfLamps(static_cast<int16_t>(m_h.nrLamps));
    d.SetLampName(FirstChars(m_h.lampName, CLumDat::GetTextCapacity(LumText::LampName)));
    d.SetLampType("");
    d.SetLampFlux(static_cast<float>(m_h.totalFlux / m_h.nrLamps));
    d.SetColourCode(FirstChars(m_h.lampColour, kColourChars));
    d.SetGearName("");
    d.SetPowerConsumption(static_cast<float>(m_h.wattage));
    d.SetMeasurementCode(FirstChars(m_h.measurementReport, kMeasurementChars));
    d.SetMeasurementCodeSequence(
        MiddleChars(m_h.measurementReport, kMeasurementChars, kSequenceChars));
    d.SetMeasurementDate("");
    d.SetMeasurementSystem(kSystemCGamma, 1);
    d.SetTiltAtMeasurement(m_h.tiltDeg * kRadiansPerDegree, 1);
    d.SetLumenBasis(1000.0f, 1);
    d.SetCorrectionFactor(static_cast<float>(m_h.convFactor));
    static constexpr int16_t kPlaneCodes[] = {kSymNone, kSymRotational, kSymC0C180, kSymC90C270,
                                              kSymBoth};
    const int s = m_h.symmetry;
    d.SetSymmetryCodePlanes(kPlaneCodes[s], 1);

    // The planes the indicator keeps, in file order, and for a full table
    // a closing plane at 360 degrees with the first block's values.
    std::vector<double> planesDeg;
    for (double c : m_cAnglesDeg)
        if (KeepsPlane(c))
            planesDeg.push_back(s == 1 ? 0.0 : c);
    const size_t stored = planesDeg.size();
    if (s == 0 && planesDeg.back() < 360.0 - kAngleEpsDeg)
        planesDeg.push_back(360.0);
    const size_t ng = m_gammaDeg.size();
    d.AllocateTable(static_cast<int16_t>(ng), static_cast<int16_t>(planesDeg.size()));
    for (size_t j = 0; j < planesDeg.size(); ++j)
        d.GetPlaneAngles()[j] = planesDeg[j] * kRadiansPerDegree;
    for (size_t i = 0; i < ng; ++i)
        d.GetConeAngles()[i] = m_gammaDeg[i] * kRadiansPerDegree;
    for (size_t j = 0; j < planesDeg.size(); ++j) {
        // The indicator 3 blocks run from 270 down to 90 degrees; the
        // closing plane repeats the first block.
        const size_t block = j >= stored ? 0 : s == 3 ? stored - 1 - j : j;
        for (size_t i = 0; i < ng; ++i)
            d.GetRow(static_cast<int16_t>(i))[j] = static_cast<float>(m_values[block * ng + i]);
    }
    d.UpdateTableFlags();
    return TableFitsSinglePrecision(d) || Fail(kMessageEulumdatField, "ITable");
}

std::string CVexFileReaderEulumdat::FaultLabel(const SLumDatFault& fault,
                                               const CLumDat& lumDat) const {
    if (fault.field == LumDatField::LampFlux)
        return "TotLumFlux";
    if (fault.field == LumDatField::PowerConsumption)
        return "TotLumWatt";
    const bool housing = fault.field == LumDatField::HousingLength;
    if (!housing && fault.field != LumDatField::LuminousAreaLength)
        return fault.field == LumDatField::Intensities ? "ITable"
                                                       : CVexFileReader::FaultLabel(fault, lumDat);
    // The shape's lengths as ShapeOf makes them: a box of length, width and
    // height, or a cylinder of the larger of length and width and height.
    const char* const labels[2][3] = {{"LumLength", "LumWidth", "LumHeight"},
                                      {"OptLength", "OptWidth", "OptHeightC0"}};
    const double* dims = housing ? m_h.lumDims : m_h.optDims;
    const CLumShape& shape = housing ? lumDat.GetGeometry() : lumDat.GetOpticalShape();
    int field = fault.length;
    if (shape.kind == kShapeCylinder)
        field = fault.length == 1 ? 2 : dims[0] >= dims[1] ? 0 : 1;
    return labels[housing ? 0 : 1][field];
}
