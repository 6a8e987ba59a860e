//-----------------------------------------------------------------------------
// LTLI reader. Every failure shows warning 309 with the label of the failed
// field. Sizes above 2 are taken as centimetres; the plane symmetry and the
// plane order follow from FMA and IC; a table of the full circle less one
// step gets a closing plane that repeats the plane at 0 degrees.
//-----------------------------------------------------------------------------
#include "readers/vex_file_reader_ltli.h"

#include <cctype>
#include <cmath>

#include "photometry/lum_dat.h"
#include "readers/reader_warning.h"

namespace {

// Columns of a number field and values on one line.
constexpr int kFieldWidth = 4;
constexpr int kValuesPerLine = 17;
// The identifier and where it stands on the first line (1-based columns).
constexpr const char* kIdentifier = "LTLI";
constexpr size_t kIdentifierColumn = 37;
// Sizes above this many units are centimetres, else metres.
constexpr int32_t kLargestMetres = 2;
constexpr double kMetresPerCentimetre = 0.01;
constexpr int32_t kLargestSize = 9999;
// Text lengths of the data set's other fields.
constexpr size_t kCodeChars = 10, kSequenceChars = 2;

bool StartsWithIgnoringCase(const std::string& text, const std::string& prefix) {
    if (text.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        const unsigned char a = static_cast<unsigned char>(text[i]);
        const unsigned char b = static_cast<unsigned char>(prefix[i]);
        // Only ASCII letters fold; other bytes compare as they are.
        const auto fold = [](unsigned char c) {
            return c < 0x80 ? static_cast<unsigned char>(std::toupper(c)) : c;
        };
        if (fold(a) != fold(b))
            return false;
    }
    return true;
}

std::string WithoutLeadingBlanks(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}

std::string StripLabels(std::string line, std::initializer_list<const char*> labels) {
    for (const char* label : labels)
        line = CVexFileReaderLtli::StripLabel(line, label);
    return line;
}

} // namespace

bool CVexFileReaderLtli::CanRead() {
    if (HasExtension({"ltl", "ltli"}))
        return true;
    const std::string first = PeekFirstLine();
    return first.size() >= kIdentifierColumn + 3 &&
           first.compare(kIdentifierColumn - 1, 4, kIdentifier) == 0;
}

bool CVexFileReaderLtli::ReadField(int width, std::string& out) {
    out.clear();
    for (int i = 0; i < width; ++i) {
        const int c = m_stream.Get();
        if (c == kEndOfText)
            break;
        if (c == '\n') {
            m_stream.Unget();
            break;
        }
        out.push_back(static_cast<char>(c));
    }
    return true;
}

bool CVexFileReaderLtli::ReadIntField(int width, int32_t& out) {
    std::string field;
    ReadField(width, field);
    return DecimalToInt(field, out);
}

bool CVexFileReaderLtli::ReadDoubleField(int width, double& out) {
    std::string field;
    ReadField(width, field);
    return DecimalToDouble(field, out);
}

std::string CVexFileReaderLtli::StripLabel(const std::string& line, const std::string& label) {
    std::string text = WithoutLeadingBlanks(line);
    if (!StartsWithIgnoringCase(text, label))
        return text;
    text = WithoutLeadingBlanks(text.substr(label.size()));
    if (!text.empty() && text.front() == ':')
        text = WithoutLeadingBlanks(text.substr(1));
    return text;
}

bool CVexFileReaderLtli::Read(CLumDat& lumDat) {
    m_values.clear();
    m_stream.Rewind();
    if (!ReadHeader())
        return false;
    FillLumDat(lumDat);
    return Complete(lumDat, kMessageLtliField);
}

bool CVexFileReaderLtli::ReadHeader() {
    auto fail = [this](const char* label) { return Fail(kMessageLtliField, label); };
    struct NumberField {
        const char* label;
        int32_t* target;
        int32_t lo, hi;
    };
    int32_t unused = 0;
    const NumberField numbers[] = {
        {"NR1", &unused, INT32_MIN, INT32_MAX},
        {"FMA", &m_fma, 0, 360},
        {"GMA", &m_gma, 90, 180},
        {"DFI", &m_dfi, 1, 90},
        {"DGA", &m_dga, 1, 90},
        {"IC", &m_ic, -180, 180},
        {"L", &m_length, 0, kLargestSize},
        {"W", &m_width, 0, kLargestSize},
        {"H", &m_height, 0, kLargestSize},
    };
    for (const NumberField& n : numbers)
        if (!ReadIntField(kFieldWidth, *n.target) || *n.target < n.lo || *n.target > n.hi)
            return fail(n.label);
    if (m_ic % 90 != 0)
        return fail("IC");
    std::string text;
    ReadField(kFieldWidth, text);
    if (!StartsWithIgnoringCase(text, kIdentifier) || text.size() != 4)
        return fail("Id");
    for (int width : {8, 4, 4}) // NR2, SYA, SYP: not used
        ReadField(width, text);
    SkipLine();
    ReadLine(m_measurement);
    ReadLine(m_manufacturer);
    ReadLine(m_type);
    ReadLine(m_lightSource);

    const size_t count = static_cast<size_t>(FilePlanes()) * static_cast<size_t>(ConeAngles());
    if (!CanHoldNumbers(count))
        return fail("Intensity Values");
    m_values.resize(count);
    for (size_t k = 0; k < count; ++k) {
        if (!ReadIntField(kFieldWidth, m_values[k]))
            return fail("Intensity Values");
        if ((k + 1) % kValuesPerLine == 0)
            SkipLine();
    }
    return true;
}

int16_t CVexFileReaderLtli::PlaneSymmetry() const {
    if (m_fma == 0)
        return kSymRotational;
    if (m_fma == 90)
        return kSymBoth;
    if (m_fma == 180)
        return (m_ic == 90 || m_ic == -90) ? kSymC0C180 : kSymC90C270;
    return kSymNone;
}

int CVexFileReaderLtli::DataSetPlanes() const {
    return FilePlanes() + (m_fma == 360 - m_dfi ? 1 : 0);
}

int CVexFileReaderLtli::MapPlaneIndex(int i) const {
    const int n = FilePlanes(), m = DataSetPlanes();
    if (m_fma == 0)
        return 0;
    if (m_fma == 90)
        return (m_ic == 90 || m_ic == -90) ? i : m - 1 - i;
    if (m_fma == 180)
        return (m_ic == -90 || m_ic == 180 || m_ic == -180) ? i : m - 1 - i;
    const int k = i == n ? 0 : i;
    int p = k;
    if (m_ic == 0)
        p = k + n / 4;
    else if (m_ic == 90)
        p = k + n / 2;
    else if (m_ic == 180 || m_ic == -180)
        p = k - n / 4;
    if (p < 0)
        p += n;
    else if (p >= n)
        p -= n;
    return p;
}

void CVexFileReaderLtli::FillLumDat(CLumDat& d) const {
    ClearFileFields(d);
    const std::string manufacturer = StripLabels(m_manufacturer, {"MANUFACTURER", "FABRICAT"});
    const std::string type = StripLabels(m_type, {"LUMINAIRE", "TYPE"});
    const std::string source = StripLabels(m_lightSource, {"LAMP", "LIGHT SOURCES", "LYSKILDER"});
    const std::string measurement = StripLabels(
        m_measurement, {"MEASUREMENT", "MALINGENT", "M\u00C5LINGENT", "MALING", "M\u00C5LING"});
    d.SetBrandName(FirstChars(manufacturer, CLumDat::GetTextCapacity(LumText::BrandName)));
    d.SetHousingName(FirstChars(type, CLumDat::GetTextCapacity(LumText::HousingName)));
    d.SetOpticName(MiddleChars(type, CLumDat::GetTextCapacity(LumText::HousingName),
                               CLumDat::GetTextCapacity(LumText::OpticName)));
    d.ClearNrOfLamps();
    d.SetLampName(FirstChars(source, CLumDat::GetTextCapacity(LumText::LampName)));
    d.SetLampType("");
    d.ClearLampFlux();
    d.SetColourCode("");
    d.SetGearName("");
    d.ClearPowerConsumption();
    d.SetMeasurementCode(FirstChars(measurement, kCodeChars));
    d.SetMeasurementCodeSequence(MiddleChars(measurement, kCodeChars, kSequenceChars));
    d.SetMeasurementDate("");
    d.SetTextualInfo("");

    // Sizes in centimetres when any is above 2, else in metres.
    const bool centimetres =
        m_length > kLargestMetres || m_width > kLargestMetres || m_height > kLargestMetres;
    const float unit = static_cast<float>(centimetres ? kMetresPerCentimetre : 1.0);
    d.SetGeometry(
        CLumShape{kShapeBox,
                  {static_cast<float>(m_length) * unit, static_cast<float>(m_width) * unit,
                   static_cast<float>(m_height) * unit}});
    d.SetOpticalShape(CLumShape{});

    const int16_t code = PlaneSymmetry();
    d.SetMeasurementSystem(kSystemCGamma, 1);
    d.SetTiltAtMeasurement(0.0, 1);
    d.SetLumenBasis(1000.0f, 1);
    d.SetCorrectionFactor(1.0f);
    d.SetSymmetryCodePlanes(code, 1);

    const int n = FilePlanes(), c = ConeAngles(), m = DataSetPlanes();
    const double startDeg = code == kSymC90C270 ? 90.0 : 0.0;
    d.AllocateTable(static_cast<int16_t>(c), static_cast<int16_t>(m));
    for (int j = 0; j < c; ++j)
        d.GetConeAngles()[j] = j * m_dga * kRadiansPerDegree;
    for (int i = 0; i < m; ++i) {
        d.GetPlaneAngles()[i] = (startDeg + i * m_dfi) * kRadiansPerDegree;
        const int p = MapPlaneIndex(i);
        for (int j = 0; j < c; ++j)
            d.GetRow(static_cast<int16_t>(j))[i] =
                static_cast<float>(m_values[static_cast<size_t>(p + j * n)]);
    }
    d.UpdateTableFlags();
}

std::string CVexFileReaderLtli::FaultLabel(const SLumDatFault& fault, const CLumDat& lumDat) const {
    if (fault.field == LumDatField::Intensities)
        return "Intensity Values";
    if (fault.field == LumDatField::HousingLength) {
        const char* const box[] = {"L", "W", "H"};
        return box[fault.length];
    }
    return CVexFileReader::FaultLabel(fault, lumDat);
}
