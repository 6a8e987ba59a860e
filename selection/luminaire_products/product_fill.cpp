/*
 * Turns the lengths and text lists of a product row into shapes, angles and intensities, and then
 * judges the filled data set. ReadDbTableAngles comes first, as it checks the counts and allocates
 * the table that one of the two intensity readers then fills; DbPhotometryUsable is meant for the
 * completed set. Failures are reported where they are found, so a caller only passes the false on.
 * ReadDbAngleList is the exception: it stays silent because its caller knows which list failed. A
 * failed read leaves what was already stored in place.
 */
#include "luminaire_products/product_fill.h"

#include <cctype>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

#include "luminaire_db/db_environment.h"
#include "photometry/lum_dat.h"
#include "photometry/lum_dat_check.h"
#include "photometry/lum_shape.h"
#include "readers/vex_file_reader.h"

namespace {

// The cast is needed because isspace is undefined for negative character values.
bool IsBlank(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// A number at the start of the text after blanks, as the C library's
// formatted scan reads one: the characters used, or 0 when there is none.
std::size_t ParseLeadingNumber(std::string_view text, double& value) {
    std::size_t start = 0;
    while (start < text.size() && IsBlank(text[start]))
        ++start;
    std::size_t first = start;
    // from_chars does not accept a plus sign, so it is skipped by hand. The second sign is refused
    // here, or "+-5" would be read as -5.
    if (first < text.size() && text[first] == '+') {
        ++first;
        if (first < text.size() && (text[first] == '+' || text[first] == '-'))
            return 0;
    }
    const char* begin = text.data() + first;
    const auto [end, error] = std::from_chars(begin, text.data() + text.size(), value);
    // from_chars also reads "inf" and "nan", which are no usable values. A number too large for a
    // double arrives as an error.
    if (error != std::errc() || !std::isfinite(value))
        return 0;
    // Counted from the start of the text, blanks included, so a caller can advance by it: "  12.5
    // 30" gives 6.
    return static_cast<std::size_t>(end - text.data());
}

bool StoreIntensity(CLumDat& data, int16_t cone, int16_t plane, double value) {
    // The table holds single precision: a larger value is no intensity.
    if (value < 0.0 || value > FLT_MAX) {
        ReportDbMessage(kMessageIntensitiesUnreadable, "");
        return false;
    }
    // Rows are cones and columns are planes, the reverse of the order in which the lists are
    // written.
    data.GetRow(cone)[plane] = static_cast<float>(value);
    return true;
}

bool FailIntensities() {
    ReportDbMessage(kMessageIntensitiesUnreadable, "");
    return false;
}

// Every angle within lo to hi degrees (with the photometry's tolerance) and
// each above the one before.
bool AnglesUsable(const double* radians, int16_t count, double loDeg, double hiDeg) {
    const double lo = loDeg * kDbRadiansPerDegree - kPhotometryEps;
    const double hi = hiDeg * kDbRadiansPerDegree + kPhotometryEps;
    for (int16_t i = 0; i < count; ++i) {
        // Written as a negated condition so that a NaN, which fails every comparison, is refused
        // as well.
        if (!(radians[i] >= lo && radians[i] <= hi))
            return false;
        // No tolerance applies here: 0, 10, 10 fails at the third angle.
        if (i > 0 && !(radians[i] > radians[i - 1]))
            return false;
    }
    return true;
}

bool FailField(const char* field) {
    ReportDbMessage(kMessageProductFieldInvalid, field);
    return false;
}

bool KnownSymmetry(int16_t code) {
    return code >= kSymC0C180 && code <= kSymBoth;
}

// The shape's lengths from 0 to the longest a luminaire has; otherwise
// message 242 names the column of the first that is not (the shape rule
// puts column n - i into length i of a shape of n lengths).
bool ShapeUsable(const CLumShape& shape, const char* columns) {
    const int used = shape.UsedLengths();
    for (int i = 0; i < used; ++i) {
        const float v = shape.length[i];
        // For a box with three used lengths, index 0 is reported as column 3 and index 2 as column
        // 1. Lengths the kind does not use are not checked.
        if (!(v >= 0.0f && v <= kMaxLumShapeLengthM))
            return FailField((columns + std::to_string(used - i)).c_str());
    }
    return true;
}

} // namespace

// Works through the values in a fixed order and stops at the first failure. The order matters for
// the intensities, whose check needs a valid lumen basis and correction factor.
bool DbPhotometryUsable(const CLumDat& d) {
    const bool bBeta = d.GetMeasurementSystem() == kSystemBBeta;
    if (!bBeta && d.GetMeasurementSystem() != kSystemCGamma)
        return FailField("MeasurementSystem");
    const int16_t nrCones = d.GetNrConeAngles(), nrPlanes = d.GetNrPlaneAngles();
    if (nrCones < 1 || !AnglesUsable(d.GetConeAngles(), nrCones, -90.0, bBeta ? 90.0 : 180.0)) {
        ReportDbMessage(kMessageConeAnglesUnreadable, "");
        return false;
    }
    if (nrPlanes < 1 ||
        !AnglesUsable(d.GetPlaneAngles(), nrPlanes, bBeta ? -90.0 : 0.0, bBeta ? 180.0 : 360.0)) {
        ReportDbMessage(kMessagePlaneAnglesUnreadable, "");
        return false;
    }
    const double basis = d.GetLumenBasis(), factor = d.GetCorrectionFactor();
    // Zero must be ruled out before the scale below divides by the basis.
    if (!(basis > 0.0 && basis <= FLT_MAX))
        return FailField("LumenBasis");
    if (!(factor >= 0.0 && factor <= FLT_MAX))
        return FailField("CorrectionFactor");
    // Brings an intensity to 1000 lm: with factor 1 and basis 2000 the scale is 0.5, and 300
    // becomes 150. The product is formed in double, so one too large for single precision is still
    // compared correctly.
    const double scale = factor * 1000.0 / basis;
    for (int16_t i = 0; i < nrCones; ++i)
        for (int16_t j = 0; j < nrPlanes; ++j) {
            const double value = d.GetRow(i)[j];
            if (!(value >= 0.0 && value <= FLT_MAX && value * scale <= FLT_MAX))
                return FailIntensities();
        }
    const double flux = d.GetLampFlux();
    if (!(flux > 0.0 && flux <= kMaxLampFluxLm))
        return FailField("LampFlux");
    // A power, when given, of no more than a luminaire may draw: the
    // product's running costs are worked out from it.
    if (d.HasPowerConsumption() && !(d.GetPowerConsumption() <= kMaxLuminairePowerW))
        return FailField("PowerConsumption");
    if (d.GetNrOfLamps() < 1)
        return FailField("NrOfLamps");
    if (!KnownSymmetry(d.GetSymmetryCodeCones()))
        return FailField("SymmetryCodeCones");
    if (!KnownSymmetry(d.GetSymmetryCodePlanes()))
        return FailField("SymmetryCodePlanes");
    const double tilt = d.GetTiltAtMeasurement();
    if (!(std::fabs(tilt) <= 180.0 * kDbRadiansPerDegree + kPhotometryEps))
        return FailField("TiltAtMeasurement");
    // The second shape is looked at only when the first passes, which keeps it to one message.
    return ShapeUsable(d.GetGeometry(), "GeometricLength") &&
           ShapeUsable(d.GetOpticalShape(), "OpticalLength");
}

bool MakeDbShape(int32_t kind, const ShapeLength& l1, const ShapeLength& l2, const ShapeLength& l3,
                 CLumShape& shape) {
    // Clears what an earlier call left, as FillShapes passes the same object twice.
    shape = CLumShape();
    bool complete = true;
    switch (kind) {
    // No shape needs no lengths, so it is complete even when all three are null.
    case kShapeNone:
        break;
    case kShapeSphere:
        shape.kind = kShapeSphere;
        shape.length[0] = l1.value;
        complete = !l1.null;
        break;
    case kShapeCylinder:
        shape.kind = kShapeCylinder;
        // The columns go in backwards: L1 = 0.2 and L2 = 0.5 give the lengths 0.5, 0.2. A null L3
        // does not matter for a cylinder.
        shape.length[0] = l2.value;
        shape.length[1] = l1.value;
        complete = !l1.null && !l2.null;
        break;
    case kShapeBox:
        shape.kind = kShapeBox;
        shape.length[0] = l3.value;
        shape.length[1] = l2.value;
        shape.length[2] = l1.value;
        complete = !l1.null && !l2.null && !l3.null;
        break;
    default:
        // The shape stays as reset, and the unknown kind is reported like a missing length.
        complete = false;
        break;
    }
    if (!complete)
        ReportDbMessage(kMessageShapeIncomplete, "");
    return complete;
}

// The array must have room for count values. Text after the last needed number is ignored, and a
// sign also separates numbers: "10-20" reads as 10 and -20.
bool ReadDbAngleList(const std::string& list, int32_t count, double* radians) {
    std::string_view rest(list);
    for (int32_t i = 0; i < count; ++i) {
        double degrees = 0.0;
        const std::size_t used = ParseLeadingNumber(rest, degrees);
        if (used == 0)
            return false;
        radians[i] = degrees * kDbRadiansPerDegree;
        rest.remove_prefix(used);
    }
    return true;
}

// Tests the full 32-bit counts, before ReadDbTableAngles narrows them to 16 bits. Zero is allowed
// here and refused only by DbPhotometryUsable.
bool DbTableCountsAllowed(int32_t nrCones, int32_t nrPlanes) {
    if (nrCones < 0 || nrCones > kMaxFileAngles) {
        ReportDbMessage(kMessageConeAnglesUnreadable, "");
        return false;
    }
    if (nrPlanes < 0 || nrPlanes > kMaxFileAngles) {
        ReportDbMessage(kMessagePlaneAnglesUnreadable, "");
        return false;
    }
    return true;
}

bool ReadDbTableAngles(CLumDat& data, int32_t nrCones, int32_t nrPlanes,
                       const std::string& coneList, const std::string& planeList) {
    if (!DbTableCountsAllowed(nrCones, nrPlanes))
        return false;
    // Allocated before the lists are read, because they are written straight into the table's
    // angle arrays.
    data.AllocateTable(static_cast<int16_t>(nrCones), static_cast<int16_t>(nrPlanes));
    if (nrCones > 0 && !ReadDbAngleList(coneList, nrCones, data.GetConeAngles())) {
        ReportDbMessage(kMessageConeAnglesUnreadable, "");
        return false;
    }
    if (nrPlanes > 0 && !ReadDbAngleList(planeList, nrPlanes, data.GetPlaneAngles())) {
        ReportDbMessage(kMessagePlaneAnglesUnreadable, "");
        return false;
    }
    return true;
}

bool ReadDbIntensityTokens(CLumDat& data, const std::string& list) {
    if (!data.HasTable())
        return true;
    std::size_t position = 0;
    // All cones of one plane come before the next plane: with 3 cones, the fourth token belongs to
    // cone 0 of plane 1.
    for (int16_t plane = 0; plane < data.GetNrPlaneAngles(); ++plane) {
        for (int16_t cone = 0; cone < data.GetNrConeAngles(); ++cone) {
            while (position < list.size() && IsBlank(list[position]))
                ++position;
            std::size_t end = position;
            while (end < list.size() && !IsBlank(list[end]))
                ++end;
            const std::string_view token(list.data() + position, end - position);
            double value = 0.0;
            // The whole token is one value, however long.
            if (token.empty() || ParseLeadingNumber(token, value) != token.size())
                return FailIntensities();
            if (!StoreIntensity(data, cone, plane, value))
                return false;
            position = end;
        }
    }
    return true;
}

bool ReadDbIntensityFields(CLumDat& data, const std::string& list) {
    if (!data.HasTable())
        return true;
    // With fixed widths neighbours may touch: "1234.561234.56" is two fields of 1234.56, which
    // splitting at blanks could not separate.
    constexpr std::size_t kFieldWidth = 7;
    std::size_t position = 0;
    for (int16_t plane = 0; plane < data.GetNrPlaneAngles(); ++plane) {
        for (int16_t cone = 0; cone < data.GetNrConeAngles(); ++cone) {
            if (position >= list.size())
                return FailIntensities();
            const std::string_view field = std::string_view(list).substr(position, kFieldWidth);
            double value = 0.0;
            // Unlike a token, a field needs only to begin with a number; what follows it within
            // the 7 characters is ignored.
            if (ParseLeadingNumber(field, value) == 0)
                return FailIntensities();
            if (!StoreIntensity(data, cone, plane, value))
                return false;
            // Advances by the full width even after a shortened last field, so a further field
            // expected after it fails the end check.
            position += kFieldWidth;
        }
    }
    return true;
}
