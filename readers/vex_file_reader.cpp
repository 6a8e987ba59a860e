//-----------------------------------------------------------------------------
// Line and token reading, recognition helpers and the common fields of the
// photometric file readers.
//-----------------------------------------------------------------------------
#include "readers/vex_file_reader.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <limits>

#include "base/decimal_text.h"
#include "base/text_encoding.h"
#include "photometry/lum_dat.h"
#include "readers/file_path.h"
#include "readers/reader_warning.h"

namespace {

// Turns the characters of the stream into lines, tokens and numbers for the format readers.
// ReadInt and ReadDouble fetch a token with ReadToken and hand it to DecimalToInt or
// DecimalToDouble, which store a value only once the whole text has converted. The stream position
// is shared by these calls, so each one goes on where the last stopped, and the order of calls
// must follow the order of the file. A format reader passes its finished data set to Complete,
// which reports a fault through FaultLabel and Fail.
constexpr const char* kWhiteSpace = " \t\r\n\v\f";

// The same six characters as kWhiteSpace; the two must agree. The end-of-text value must not count
// as white space, or the skipping loop of ReadToken would not end.
bool IsWhiteSpace(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// The token without a leading '+', which the number parsers do not take.
std::string_view WithoutPlus(const std::string& token) {
    // The view points into the caller's string, which must outlive it; DecimalToInt therefore
    // keeps its trimmed text in a variable.
    std::string_view t(token);
    if (!t.empty() && t.front() == '+')
        t.remove_prefix(1);
    return t;
}

// A decimal text as a finite double; the whole text must convert.
bool ToDouble(std::string_view t, double& out) {
    while (!t.empty() && IsWhiteSpace(static_cast<unsigned char>(t.back())))
        t.remove_suffix(1);
    if (!t.empty() && t.front() == '+')
        t.remove_prefix(1);
    double value = 0.0;
    // from_chars takes neither a '+' nor trailing blanks, hence the steps above. The range test
    // below is written as a negation so that a NaN fails it too.
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    // The data set holds single precision: larger magnitudes are no data.
    if (ec != std::errc() || end != t.data() + t.size() || !(std::fabs(value) <= FLT_MAX))
        return false;
    out = value;
    return true;
}

} // namespace

std::string FirstChars(const std::string& text, size_t n) {
    return std::string(FirstCharacters(text, n));
}

std::string MiddleChars(const std::string& text, size_t skip, size_t n) {
    // The size of the skipped part is used, not skip itself: a text shorter than skip then gives
    // its own end, where substr returns an empty view instead of throwing. Skipping 10 of
    // "ABCDEFGHIJ01" and taking 2 gives "01".
    const size_t start = FirstCharacters(text, skip).size();
    return std::string(FirstCharacters(std::string_view(text).substr(start), n));
}

bool DecimalToInt(const std::string& text, int32_t& out) {
    if (!IsDecimalNumber(text) || text.find_first_of(".,") != std::string::npos)
        return false;
    const std::string trimmed = TrimWhiteSpace(text);
    const std::string_view t = WithoutPlus(trimmed);
    // 64 bits let a value just outside the range, such as 2147483648, convert and then be refused
    // by the comparison instead of being cut.
    int64_t value = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    if (ec != std::errc() || end != t.data() + t.size() ||
        value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        return false;
    out = static_cast<int32_t>(value);
    return true;
}

bool DecimalToDouble(const std::string& text, double& out) {
    return IsDecimalNumber(text) && ToDouble(text, out);
}

std::string TrimWhiteSpace(const std::string& text) {
    const size_t first = text.find_first_not_of(kWhiteSpace);
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kWhiteSpace) - first + 1);
}

bool StrictlyAscendingRadians(const std::vector<double>& degrees) {
    // Two angles that differ in degrees can round to the same radians, so the products are
    // compared. A list of no or one angle passes.
    for (size_t i = 1; i < degrees.size(); ++i)
        if (!(degrees[i] * kRadiansPerDegree > degrees[i - 1] * kRadiansPerDegree))
            return false;
    return true;
}

CVexFileReader::CVexFileReader(CReaderStream& stream, std::string fileName)
    : m_stream(stream), m_fileName(std::move(fileName)) {}

bool CVexFileReader::SkipLine() {
    for (int c = m_stream.Get(); c != kEndOfText && c != '\n'; c = m_stream.Get()) {
    }
    return true;
}

bool CVexFileReader::ReadLine(std::string& out) {
    out.clear();
    for (int c = m_stream.Get(); c != kEndOfText && c != '\n'; c = m_stream.Get())
        out.push_back(static_cast<char>(c));
    // A single quote character is both first and last, so the length test keeps it.
    if (out.size() > 1 && out.front() == '"' && out.back() == '"')
        out = out.substr(1, out.size() - 2);
    return true;
}

bool CVexFileReader::ReadToken(std::string& token) {
    token.clear();
    int c = m_stream.Get();
    // Line feeds are skipped as well, so a token may stand on a later line.
    while (IsWhiteSpace(c))
        c = m_stream.Get();
    while (c != kEndOfText && !IsWhiteSpace(c)) {
        token.push_back(static_cast<char>(c));
        c = m_stream.Get();
    }
    // The character that ended the token goes back: if it is the line feed, a SkipLine that
    // follows must find it, or it would drop the next line too.
    if (c != kEndOfText)
        m_stream.Unget();
    return !token.empty();
}

bool CVexFileReader::ReadInt(int32_t& out) {
    std::string token;
    return ReadToken(token) && DecimalToInt(token, out);
}

bool CVexFileReader::ReadDouble(double& out) {
    std::string token;
    return ReadToken(token) && DecimalToDouble(token, out);
}

bool CVexFileReader::ReadLineDouble(double& out, double defaultValue) {
    std::string line;
    ReadLine(line);
    const size_t first = line.find_first_not_of(' ');
    if (first == std::string::npos) {
        out = defaultValue;
        return true;
    }
    line.erase(0, first);
    return IsDecimalNumber(line) && ToDouble(line, out);
}

bool CVexFileReader::HasExtension(std::initializer_list<const char*> extensions) const {
    std::string drive, directory, name, extension;
    SplitPathParts(m_fileName, drive, directory, name, extension);
    if (extension.empty())
        return false;
    // The extension comes with its dot, so ".ZPH" becomes "zph"; the given extensions must be in
    // lower case to match.
    std::string lower = extension.substr(1);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return std::any_of(extensions.begin(), extensions.end(),
                       [&](const char* e) { return lower == e; });
}

std::string CVexFileReader::PeekFirstLine() {
    m_stream.Rewind();
    std::string line;
    ReadLine(line);
    m_stream.Rewind();
    return line;
}

bool CVexFileReader::Fail(int number, const std::string& label) const {
    ReportReaderWarning(number, m_fileName, label);
    return false;
}

bool CVexFileReader::Complete(CLumDat& lumDat, int number) const {
    const SLumDatFault fault = CompleteLumDat(lumDat);
    // The label is built only when there is a fault.
    return !fault || Fail(number, FaultLabel(fault, lumDat));
}

std::string CVexFileReader::FaultLabel(const SLumDatFault& fault, const CLumDat&) const {
    return FaultFieldName(fault);
}

bool CVexFileReader::CanHoldNumbers(size_t count) const {
    // The last number needs no separator, hence the 1: "1 2 3" has 5 characters and 5 / 2 + 1 = 3
    // numbers.
    return count <= m_stream.Remaining() / 2 + 1;
}

bool CVexFileReader::ReadNumberList(std::vector<double>& list, size_t n, double lo, double hi) {
    list.clear();
    if (!CanHoldNumbers(n))
        return false;
    list.resize(n);
    // ReadDouble is virtual: with the Eulumdat override, which drops the rest of the line, the
    // list is read as one number per line.
    for (double& v : list)
        if (!ReadDouble(v) || v < lo || v > hi)
            return false;
    return true;
}

bool CVexFileReader::TableFitsSinglePrecision(const CLumDat& d) {
    double largest = 0.0;
    for (int16_t i = 0; i < d.GetNrConeAngles(); ++i)
        for (int16_t j = 0; j < d.GetNrPlaneAngles(); ++j)
            largest = std::max(largest, static_cast<double>(d.GetRow(i)[j]));
    // Computed in double, so that a result beyond single precision can be seen. The correction
    // factor and the lumen basis must be set before the call.
    return largest * d.GetCorrectionFactor() * 1000.0 / d.GetLumenBasis() <= FLT_MAX;
}

void CVexFileReader::ClearFileFields(CLumDat& d) {
    // To be called before a reader stores its own fields, as the Eulumdat reader does, so that no
    // value from the file is cleared again.
    d.ClearFromDatabase();
    d.ClearModified();
    d.SetStatusCode(0);
    for (LumText t : {LumText::ProdDateLastModified, LumText::BrandCode, LumText::FamilyCode,
                      LumText::FamilyName, LumText::ApplicationArea, LumText::ColourName,
                      LumText::DateLastApproved, LumText::DateLastModified})
        d.SetText(t, "");
    d.SetUTEClassification("");
    d.ClearSurface76();
    d.ClearSurface85();
    d.ClearLampWattage();
    d.ClearInputVoltage();
    d.ClearColourFactor();
    d.SetMeasurementStatus(0);
    d.SetBAngle(0.0);
    d.ClearSpaceHeightRatioL();
    d.ClearSpaceHeightRatioC();
    d.ClearCIECodes();
    d.ClearDerivedValues();
    d.ClearVBA0();
    d.ClearVBA180();
    d.ClearKFactor();
    d.SetSymmetryCodeCones(kSymNone, 1);
}
