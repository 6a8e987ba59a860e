//-----------------------------------------------------------------------------
// The maker's keyword photometry format. A keyword pass applies every line
// as it comes (a later value replaces an earlier one); the end checks then
// ask for the required keywords; the three lists are read last, each from
// right after its keyword's "=", with the angles checked against the range
// the symmetry codes allow.
//-----------------------------------------------------------------------------
#include "readers/vex_file_reader_zanphot.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

#include "base/application_area.h"
#include "base/text_encoding.h"
#include "photometry/lum_dat.h"
#include "readers/reader_warning.h"

namespace {

// A longer line is taken as several pieces of this many characters.
constexpr size_t kPieceChars = 79;
// Characters kept of the two quoted texts, counted from the "=".
constexpr size_t kShortTextChars = 80;
constexpr size_t kLongTextChars = 5000;
// Counts of the table, as the format allows them.
constexpr int32_t kMaxListCount = 361;
// Lamps of one luminaire.
constexpr int32_t kMaxLamps = 99;
// The one colour factor besides 0 that the road glare mark knows.
constexpr float kColourFactor = 0.4f;
// The values of the flux code are percentages in the file.
constexpr float kPercent = 0.01f;

// Measurement status by the first character of STATUS.
struct StatusLetter {
    char letter;
    int16_t status;
};
// A first character that is not listed here gives status 0 and no failure. The letters are upper
// case because STATUS is compared after conversion to upper case.
constexpr StatusLetter kStatusLetters[] = {{'C', 4}, {'D', 5}, {'F', 8}, {'P', 2},
                                           {'Q', 9}, {'R', 6}, {'S', 3}, {'T', 10}};

// Text keywords and the field each fills, cut to the field's capacity.
struct TextKeyword {
    const char* key;
    LumText field;
};
// ApplyKeyword looks here before it tries the other keywords, with a key already in upper case, so
// the keys must be written in upper case and match whole. None of these values can fail: an
// over-long one is cut and an empty one is stored as empty.
constexpr TextKeyword kTextKeywords[] = {
    {"MCOD", LumText::MeasurementCode},   {"DATE", LumText::MeasurementDate},
    {"ORIG", LumText::OrigCountry},       {"BRAND", LumText::BrandName},
    {"FAMILY", LumText::FamilyName},      {"FAMCOD", LumText::FamilyCode},
    {"BLID", LumText::GearName},          {"LUMN", LumText::LuminaireNumber},
    {"LAMPPRID", LumText::LampProductId}, {"LAMPTYPE", LumText::LampType},
};

// The characters go through unsigned char because toupper is undefined for negative values, which
// bytes above 127 would give where char is signed.
std::string ToUpper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// Strips the blank character alone; a tab at the end stays and also protects the blanks before it.
std::string WithoutTrailingBlanks(std::string text) {
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

// A text value: the first `width` characters, trailing blanks removed.
std::string TextValue(const std::string& value, size_t width) {
    // The cut comes before the trimming, so blanks that end up last because of the cut go too.
    // Leading blanks are kept, which matters where a value is compared with a fixed word.
    return WithoutTrailingBlanks(std::string(FirstCharacters(value, width)));
}

// The text value of a field: as much as the field holds, trailing blanks
// removed.
std::string FieldValue(const std::string& value, LumText field) {
    return TextValue(value, CLumDat::GetTextCapacity(field));
}

// The blank-separated tokens of a value text.
std::vector<std::string> Tokens(const std::string& value) {
    // Runs of blanks give no empty tokens: "10  20 " yields "10" and "20". A tab does not
    // separate, and a blank or empty text yields an empty list, which the number parsers treat as
    // a failure.
    std::vector<std::string> tokens;
    size_t pos = 0;
    for (;;) {
        const size_t start = value.find_first_not_of(' ', pos);
        if (start == std::string::npos)
            break;
        pos = value.find(' ', start);
        tokens.push_back(value.substr(start, pos == std::string::npos ? pos : pos - start));
        if (pos == std::string::npos)
            break;
    }
    return tokens;
}

} // namespace

// The lookup may be empty; the APPL keyword tests it before calling and otherwise keeps the code
// itself.
CVexFileReaderZanphot::CVexFileReaderZanphot(CReaderStream& stream, std::string fileName,
                                             DialogTextLookup dialogText)
    : CVexFileReader(stream, std::move(fileName)), m_dialogText(std::move(dialogText)) {}

// The extension alone is enough. Without it the three parts may stand anywhere in the first line
// and in any order; the stricter test, that FORMAT's value begins with the name, is made in the
// keyword pass and judged by EndChecks.
bool CVexFileReaderZanphot::CanRead() {
    if (HasExtension({"zph"}))
        return true;
    const std::string first = ToUpper(PeekFirstLine());
    return first.find("FORMAT") != std::string::npos && first.find('=') != std::string::npos &&
           first.find("ZANPHOT") != std::string::npos;
}

bool CVexFileReaderZanphot::Read(CLumDat& lumDat) {
    return ParseFile(lumDat);
}

// The limit lies just below the largest float, since converting a double beyond the float range is
// undefined. `out` is left alone on failure.
bool CVexFileReaderZanphot::ParseFloatValue(const std::string& value, float& out) {
    double d = 0.0;
    if (!ParseDoubleValue(value, d) || std::fabs(d) > 3.4e38)
        return false;
    out = static_cast<float>(d);
    return true;
}

bool CVexFileReaderZanphot::ParseDoubleValue(const std::string& value, double& out) {
    const std::vector<std::string> tokens = Tokens(value);
    return !tokens.empty() && DecimalToDouble(tokens.front(), out);
}

bool CVexFileReaderZanphot::ParseIntValue(const std::string& value, int32_t& out) {
    const std::vector<std::string> tokens = Tokens(value);
    return !tokens.empty() && DecimalToInt(tokens.front(), out);
}

// Needs at least n tokens and ignores further ones. On failure the entries before the bad one are
// already written, so the caller must not use `out` then.
bool CVexFileReaderZanphot::ParseIntList(const std::string& value, int n, int32_t* out) {
    const std::vector<std::string> tokens = Tokens(value);
    for (int i = 0; i < n; ++i)
        if (static_cast<size_t>(i) >= tokens.size() ||
            !DecimalToInt(tokens[static_cast<size_t>(i)], out[i]))
            return false;
    return true;
}

bool CVexFileReaderZanphot::ParseFloatList(const std::string& value, int n, float* out) {
    const std::vector<std::string> tokens = Tokens(value);
    for (int i = 0; i < n; ++i)
        if (static_cast<size_t>(i) >= tokens.size() ||
            !ParseFloatValue(tokens[static_cast<size_t>(i)], out[i]))
            return false;
    return true;
}

bool CVexFileReaderZanphot::ReadListToken(std::string& token) {
    const bool found = ReadToken(token);
    // The list tokens take the white space that ends them along.
    const int end = m_stream.Get();
    // Reading the ending white space may have consumed the line feed. SkipRestOfListLine needs to
    // know this, or it would throw away the line after the list. The flag describes the latest
    // token and is overwritten by each call.
    m_tokenEndedLine = end == '\n' || end == kEndOfText;
    return found;
}

// Goes through ParseFloatValue for its range check; the angles in ReadDoubleToken stay in double
// precision and need none.
bool CVexFileReaderZanphot::ReadFloatToken(float& out) {
    std::string token;
    return ReadListToken(token) && ParseFloatValue(token, out);
}

bool CVexFileReaderZanphot::ReadDoubleToken(double& out) {
    std::string token;
    return ReadListToken(token) && DecimalToDouble(token, out);
}

// Returns false at the end of the text when nothing was gathered, so a last line without a line
// feed still comes through, with lineEnd false. An empty line gives an empty piece and true. A
// line of exactly 79 characters comes back with lineEnd false, and its line feed follows as an
// empty piece with lineEnd true.
bool CVexFileReaderZanphot::ReadPiece(std::string& piece, bool& lineEnd) {
    piece.clear();
    lineEnd = false;
    while (piece.size() < kPieceChars) {
        const int c = m_stream.Get();
        if (c == kEndOfText)
            return !piece.empty();
        if (c == '\n') {
            lineEnd = true;
            return true;
        }
        piece.push_back(static_cast<char>(c));
    }
    return true;
}

bool CVexFileReaderZanphot::FailValue(const std::string& key) const {
    return Fail(kMessageKeywordValue, key);
}

bool CVexFileReaderZanphot::FailMissing(const std::string& key) const {
    return Fail(kMessageKeywordMissing, key);
}

// The keywords must be finished before the lists are read: NCON and NPLA give the list lengths and
// the table size, and the symmetry codes give the angle limits. The lists can therefore stand
// anywhere in the file. `d` is reset and filled from the start, so after a failure it holds a
// partly read luminaire.
bool CVexFileReaderZanphot::ParseFile(CLumDat& d) {
    d.Reset();
    // CORR is not a required keyword, so the factor needs a neutral value that a CORR line can
    // replace.
    d.SetCorrectionFactor(1.0f);
    m_stream.Rewind();
    Seen seen;
    if (!KeywordPass(d, seen) || !EndChecks(seen))
        return false;

    // Cone list: the first CONA line of the file.
    m_stream.Rewind();
    // One round is enough, as the stream was just rewound and the search covers the whole file.
    if (!FindList("CONA", false))
        return FailMissing("CONA");
    // EndChecks has made sure that NCON was given, and its accepted range starts at 1, so front()
    // and back() below are valid. The same holds for the planes.
    std::vector<double> conesDeg(static_cast<size_t>(seen.nrCones));
    if (!ReadAngleList("CONA", seen.nrCones, conesDeg.data()))
        return false;
    // The search goes on from behind the cone list and wraps to the start of the file, so PLANA
    // may stand before CONA. ITABLE is found in the same way.
    if (!FindList("PLANA", true))
        return FailMissing("PLANA");
    std::vector<double> planesDeg(static_cast<size_t>(seen.nrPlanes));
    if (!ReadAngleList("PLANA", seen.nrPlanes, planesDeg.data()))
        return false;

    // The angles within the range the symmetry codes allow.
    const double minCone = d.GetMinConeAngle() / kRadiansPerDegree;
    const double maxCone = d.GetMaxConeAngle() / kRadiansPerDegree;
    // Checking the two ends covers the whole list, since ReadAngleList has refused one that does
    // not ascend. The limits are converted to degrees so that the tolerance applies to the file's
    // own unit.
    if (conesDeg.front() < minCone - kPhotometryEps || conesDeg.back() > maxCone + kPhotometryEps)
        return FailValue("CONA");
    const double minPlane = d.GetMinPlaneAngle() / kRadiansPerDegree;
    const double maxPlane = d.GetMaxPlaneAngle() / kRadiansPerDegree;
    if (planesDeg.front() < minPlane - kPhotometryEps ||
        planesDeg.back() > maxPlane + kPhotometryEps)
        return FailValue("PLANA");
    // The table already has its size: ApplyNumberKeyword allocated it from the same two counts
    // that sized these lists.
    for (size_t i = 0; i < conesDeg.size(); ++i)
        d.GetConeAngles()[i] = conesDeg[i] * kRadiansPerDegree;
    for (size_t j = 0; j < planesDeg.size(); ++j)
        d.GetPlaneAngles()[j] = planesDeg[j] * kRadiansPerDegree;

    // The table, plane by plane, each plane's intensities in cone order.
    if (!FindList("ITABLE", true))
        return FailMissing("ITABLE");
    // The file runs plane by plane while a table row belongs to one cone angle, so the inner loop
    // changes the row. With 3 cones and 2 planes the fourth value has j = 1 and i = 0 and lands in
    // row 0, column 1.
    for (int32_t j = 0; j < seen.nrPlanes; ++j)
        for (int32_t i = 0; i < seen.nrCones; ++i) {
            float value = 0.0f;
            // A negative intensity fails the whole file here, as does a missing or unreadable one.
            if (!ReadFloatToken(value) || value < 0.0f)
                return FailValue("ITABLE");
            d.GetRow(static_cast<int16_t>(i))[j] = value;
        }

    // The optic name carries the two position codes.
    std::string optic = seen.optics;
    // An empty code adds nothing, not even a blank. Optics "AB" with position codes "1" and "2"
    // gives "AB 1 2"; with the first code empty it gives "AB 2".
    for (const std::string* pos : {&seen.optDPos, &seen.optLPos})
        if (!pos->empty())
            optic += " " + *pos;
    // The name is set here and not in the keyword pass because the position keywords may come
    // before or after OPTICS. The separate position fields are then emptied, since their codes now
    // stand in the name.
    d.SetOpticName(optic);
    d.SetOptDPos("");
    d.SetOptLPos("");
    d.UpdateTableFlags();
    // The state flags are cleared after the last setter and the table data, so that the finished
    // data set does not count as edited.
    d.ClearFromDatabase();
    d.ClearModified();
    d.InvalidateDerived();
    return Complete(d, kMessageKeywordValue);
}

// The key is the text before the first "=", with no blanks removed, so "LAMP =x" matches nothing.
// A piece without "=" is passed over. A quoted text that runs over several lines is consumed
// inside ApplyKeyword, and the loop then goes on behind it.
bool CVexFileReaderZanphot::KeywordPass(CLumDat& d, Seen& seen) {
    std::string piece;
    bool lineEnd = false;
    while (ReadPiece(piece, lineEnd)) {
        const size_t equals = piece.find('=');
        if (equals == std::string::npos)
            continue;
        if (!ApplyKeyword(d, seen, ToUpper(piece.substr(0, equals)), piece.substr(equals + 1),
                          lineEnd))
            return false;
    }
    return true;
}

bool CVexFileReaderZanphot::ApplyKeyword(CLumDat& d, Seen& seen, const std::string& key,
                                         const std::string& value, bool lineEnd) {
    for (const TextKeyword& t : kTextKeywords)
        if (key == t.key) {
            d.SetText(t.field, FieldValue(value, t.field));
            return true;
        }
    // The condition tests whether the optional holds a value, not the value itself. An empty one
    // means the keyword belongs to another group, and a held false is a failure that must end the
    // pass.
    if (const std::optional<bool> applied = ApplyDescriptionKeyword(d, seen, key, value, lineEnd))
        return *applied;
    if (const std::optional<bool> applied = ApplyNumberKeyword(d, seen, key, value))
        return *applied;
    // Any other keyword, the lists among them, is passed over here.
    return true;
}

std::optional<bool> CVexFileReaderZanphot::ApplyDescriptionKeyword(CLumDat& d, Seen& seen,
                                                                   const std::string& key,
                                                                   const std::string& value,
                                                                   bool lineEnd) {
    double v = 0.0;
    if (key == "FORMAT") {
        // The first seven characters count, so "ZANPHOT 2" passes but a blank after the "=" does
        // not. The result is assigned, not just raised to true: a later FORMAT line with another
        // name takes the mark away again.
        seen.format = ToUpper(TextValue(value, 7)) == "ZANPHOT";
    } else if (key == "VERSION") {
        // The whole rest of the line is the version number.
        const std::string text = WithoutTrailingBlanks(value);
        // Versions below 3 are accepted: 2.9 passes and 3.0 fails. As the whole rest of the line
        // is converted, text behind the number is not skipped as it is for the other numbers. The
        // negated comparison also refuses a NaN.
        if (!DecimalToDouble(text, v) || !(v < 3.0))
            return FailValue(key);
        seen.version = true;
    } else if (key == "STATUS") {
        // The very first character decides, without skipping blanks; an empty value becomes '\0',
        // which matches no letter and gives status 0.
        const char first =
            value.empty() ? '\0'
                          : static_cast<char>(std::toupper(static_cast<unsigned char>(value[0])));
        int16_t status = 0;
        for (const StatusLetter& s : kStatusLetters)
            if (s.letter == first)
                status = s.status;
        d.SetMeasurementStatus(status);
    } else if (key == "MCODSEQ") {
        // The sequence also sets the measured mark: "00" gives 1 and anything else, an empty value
        // included, gives 0.
        const std::string sequence = FieldValue(value, LumText::MeasurementCodeSequence);
        d.SetMeasurementCodeSequence(sequence);
        d.SetMeasured(sequence == "00" ? 1 : 0);
    } else if (key == "APPL") {
        std::string code = ToUpper(TextValue(value, 4));
        // A code with a dialog text is replaced by that text when a lookup was supplied. Otherwise
        // the code, at most four characters in upper case, is stored as it is.
        if (const int text = ApplicationAreaDialogText(code); text && m_dialogText)
            code = m_dialogText(text);
        d.SetApplicationArea(code);
    } else if (key == "TXTS" || key == "TXTF") {
        const bool isShort = key == "TXTS";
        std::string text;
        // This may read on in the stream up to the closing quote, so lineEnd must belong to the
        // piece that `value` came from.
        if (!ReadQuotedText(value, lineEnd, isShort ? kShortTextChars : kLongTextChars, text))
            return Fail(kMessageQuotedText, key);
        if (isShort)
            d.SetTextualInfo(text);
        else
            d.SetLongText(text);
    } else if (key == "HOUSING" || key == "LAMP") {
        const std::string text =
            FieldValue(value, key == "LAMP" ? LumText::LampName : LumText::HousingName);
        // An empty value is reported as a bad value here; a keyword that never appears is reported
        // as missing by EndChecks.
        if (text.empty())
            return FailValue(key);
        if (key == "LAMP") {
            d.SetLampName(text);
            seen.lamp = true;
        } else {
            d.SetHousingName(text);
            seen.housing = true;
        }
    } else if (key == "OPTICS") {
        // Held back until ParseFile joins it with the position codes.
        seen.optics = FieldValue(value, LumText::OpticName);
    } else if (key == "OPTDPOS") {
        seen.optDPos = FieldValue(value, LumText::OptDPos);
        d.SetOptDPos(seen.optDPos);
    } else if (key == "OPTLPOS") {
        seen.optLPos = FieldValue(value, LumText::OptLPos);
        d.SetOptLPos(seen.optLPos);
    } else if (key == "LAMPCOL") {
        d.SetColourCode(ToUpper(FieldValue(value, LumText::ColourCode)));
    } else if (key == "UTECLASS") {
        const std::string text = FieldValue(value, LumText::UTEClassification);
        if (text.empty())
            return FailValue(key);
        d.SetUTEClassification(text);
    } else {
        // Not a description keyword: ApplyKeyword then tries the number keywords.
        return std::nullopt;
    }
    return true;
}

std::optional<bool> CVexFileReaderZanphot::ApplyNumberKeyword(CLumDat& d, Seen& seen,
                                                              const std::string& key,
                                                              const std::string& value) {
    // The number with its accepted range.
    float f = 0.0f;
    double v = 0.0;
    int32_t n = 0;
    // Leaves the number in `f`, or in `n` for intIn, for the setter that follows. With aboveLo the
    // lower limit itself is refused, so 0 fails for LAMPWATT but is accepted for SURF76.
    auto floatIn = [&](float lo, float hi, bool aboveLo) {
        return ParseFloatValue(value, f) && (aboveLo ? f > lo : f >= lo) && f <= hi;
    };
    auto intIn = [&](int32_t lo, int32_t hi) {
        return ParseIntValue(value, n) && n >= lo && n <= hi;
    };
    constexpr float kAnyFloat = 3.4e38f;

    if (key == "LAMPWATT" || key == "LAFLUX" || key == "INPW" || key == "INVO" || key == "SHL" ||
        key == "SHC" || key == "CORR" || key == "LUBA") {
        if (!floatIn(0.0f, kAnyFloat, true))
            return FailValue(key);
        if (key == "LAMPWATT")
            d.SetLampWattage(f);
        else if (key == "LAFLUX") {
            d.SetLampFlux(f);
            seen.laflux = true;
        } else if (key == "INPW")
            d.SetPowerConsumption(f);
        else if (key == "INVO")
            d.SetInputVoltage(f);
        else if (key == "SHL")
            d.SetSpaceHeightRatioL(f);
        else if (key == "SHC")
            d.SetSpaceHeightRatioC(f);
        else if (key == "CORR")
            d.SetCorrectionFactor(f);
        else {
            d.SetLumenBasis(f, 0);
            seen.luba = true;
        }
    } else if (key == "SURF76" || key == "SURF85") {
        if (!floatIn(0.0f, kAnyFloat, false))
            return FailValue(key);
        key == "SURF76" ? d.SetSurface76(f) : d.SetSurface85(f);
    } else if (key == "NLPS") {
        if (!intIn(1, kMaxLamps))
            return FailValue(key);
        d.SetNrOfLamps(static_cast<int16_t>(n));
        seen.nlps = true;
    } else if (key == "GEOTYPE" || key == "OPTTYPE") {
        if (!intIn(kShapeNone, kShapeBox))
            return FailValue(key);
        // The shape gets its kind alone; ApplyShapeLength fills the lengths in later. That is why
        // the type keyword has to come before its length keywords.
        CLumShape shape;
        shape.kind = static_cast<int16_t>(n);
        if (key == "GEOTYPE") {
            d.SetGeometry(shape);
            seen.geoType = n;
        } else {
            d.SetOpticalShape(shape);
            seen.optType = n;
        }
    } else if (key.size() == 5 && (key.rfind("GEOL", 0) == 0 || key.rfind("OPTL", 0) == 0) &&
               key[4] >= '1' && key[4] <= '3') {
        return ApplyShapeLength(d, seen, key, value);
    } else if (key == "CIECODE") {
        // Five whole percentages from 0 to 100, stored as fractions: 45 becomes 0.45. The codes of
        // the data set count from 1, the array from 0.
        int32_t codes[5];
        if (!ParseIntList(value, 5, codes) ||
            std::any_of(codes, codes + 5, [](int32_t c) { return c < 0 || c > 100; }))
            return FailValue(key);
        for (int k = 1; k <= 5; ++k)
            d.SetCIECode(k, static_cast<float>(codes[k - 1]) * kPercent);
    } else if (key == "VBA") {
        float angles[2];
        if (!ParseFloatList(value, 2, angles) ||
            std::any_of(angles, angles + 2, [](float a) { return a < 0.0f || a > 90.0f; }))
            return FailValue(key);
        d.SetVBA0(static_cast<float>(angles[0] * kRadiansPerDegree));
        d.SetVBA180(static_cast<float>(angles[1] * kRadiansPerDegree));
    } else if (key == "KFACTOR") {
        if (!intIn(1, 5))
            return FailValue(key);
        d.SetKFactor(static_cast<int16_t>(n));
    } else if (key == "COLORFAC") {
        // The exact comparison works because "0.4" read as a double and narrowed to float gives
        // the same value as the constant. A near value such as 0.41 fails.
        if (!ParseFloatValue(value, f) || (f != 0.0f && f != kColourFactor))
            return FailValue(key);
        d.SetColourFactor(f);
    } else if (key == "BANGLE" || key == "TLME") {
        if (!ParseDoubleValue(value, v) || v < -180.0 || v > 180.0)
            return FailValue(key);
        key == "BANGLE" ? d.SetBAngle(v * kRadiansPerDegree)
                        : d.SetTiltAtMeasurement(v * kRadiansPerDegree, 0);
    } else if (key == "PTYP") {
        const char first =
            value.empty() ? '\0'
                          : static_cast<char>(std::toupper(static_cast<unsigned char>(value[0])));
        if (first != 'C' && first != 'B')
            return FailValue(key);
        d.SetMeasurementSystem(first == 'C' ? kSystemCGamma : kSystemBBeta, 0);
        seen.ptyp = true;
    } else if (key == "SYMCON" || key == "SYMPLANE") {
        const bool cones = key == "SYMCON";
        // The two keywords share the upper end of the range but not the lower one: SYMCON starts
        // at kSymRotational, SYMPLANE at kSymC0C180.
        if (!intIn(cones ? kSymRotational : kSymC0C180, kSymBoth))
            return FailValue(key);
        if (cones) {
            d.SetSymmetryCodeCones(static_cast<int16_t>(n), 0);
            seen.symcon = true;
        } else {
            d.SetSymmetryCodePlanes(static_cast<int16_t>(n), 0);
            seen.symplane = true;
        }
    } else if (key == "NCON" || key == "NPLA") {
        if (!intIn(1, kMaxListCount))
            return FailValue(key);
        if (key == "NCON") {
            seen.nrCones = n;
            seen.ncon = true;
        } else {
            seen.nrPlanes = n;
            seen.npla = true;
        }
        // Whichever count comes second triggers the allocation, and a repeated count allocates
        // again, so the table fits the last values given. Both are at most 361 and fit the 16-bit
        // parameters.
        if (seen.ncon && seen.npla)
            d.AllocateTable(static_cast<int16_t>(seen.nrCones),
                            static_cast<int16_t>(seen.nrPlanes));
    } else {
        return std::nullopt;
    }
    return true;
}

bool CVexFileReaderZanphot::ApplyShapeLength(CLumDat& d, Seen& seen, const std::string& key,
                                             const std::string& value) {
    const bool housing = key[0] == 'G';
    // Negative as long as the type keyword has not been read. The length cannot be placed without
    // the kind, so that case fails at once.
    const int32_t kind = housing ? seen.geoType : seen.optType;
    if (kind < 0)
        return FailMissing(housing ? "GEOTYPE" : "OPTTYPE");
    float length = 0.0f;
    if (!ParseFloatValue(value, length) || length < 0.0f)
        return FailValue(key);
    // '1' to '3' become 0 to 2. The length is marked as given even when the shape has no use for
    // it; EndChecks looks just at those the kind needs.
    const int which = key[4] - '1'; // 0 to 2
    (housing ? seen.geoL : seen.optL)[which] = true;
    // Which length of the shape each keyword gives, by kind: GEOL1 is the
    // diameter of a sphere but the height of a cylinder or box.
    int slot = -1;
    // The keywords count a shape's lengths from the last to the first. For a cylinder, GEOL1=0.2
    // goes to length[1], the height, and GEOL2=0.5 to length[0], the diameter. For a box GEOL1,
    // GEOL2 and GEOL3 go to 2, 1 and 0. FaultLabel turns this around and must change along with
    // it.
    if (which == 0)
        slot = kind == kShapeSphere ? 0 : kind == kShapeCylinder ? 1 : kind == kShapeBox ? 2 : -1;
    else if (which == 1)
        slot = kind == kShapeCylinder ? 0 : kind == kShapeBox ? 1 : -1;
    else
        slot = kind == kShapeBox ? 0 : -1;
    // A length the kind does not have is ignored, but its value has still been checked.
    if (slot < 0)
        return true;
    // The current shape is copied, changed in one place and set again, so the lengths from earlier
    // keywords stay.
    CLumShape shape = housing ? d.GetGeometry() : d.GetOpticalShape();
    shape.length[slot] = length;
    housing ? d.SetGeometry(shape) : d.SetOpticalShape(shape);
    return true;
}

bool CVexFileReaderZanphot::ReadQuotedText(const std::string& value, bool lineEnd, size_t limit,
                                           std::string& text) {
    const size_t open = value.find('"');
    if (open == std::string::npos)
        return false;
    // With both quotes in the first piece the text is complete, and what follows the closing quote
    // is dropped along with the piece.
    const size_t close = value.find('"', open + 1);
    if (close != std::string::npos) {
        text = value.substr(open + 1, close - open - 1);
        return true;
    }
    // The text goes on past its first piece: characters are counted from
    // the "=", and kept while the count is below the limit.
    text = value.substr(open + 1);
    // The count includes the opening quote and anything before it. If TXTS has the value "abc with
    // its opening quote, that is 4, and 5 with the line feed; 75 more characters are then kept
    // before the count reaches 80.
    size_t count = value.size();
    // ReadPiece has consumed the line feed, which belongs to the text and is put back. Without
    // lineEnd the line is still going on and nothing is added.
    if (lineEnd) {
        text.push_back('\n');
        ++count;
    }
    for (;;) {
        const int c = m_stream.Get();
        // A text that is never closed fails instead of ending with the file.
        if (c == kEndOfText)
            return false;
        if (c == '"')
            break;
        // Past the limit characters are dropped but still read, so that the rest of a long text is
        // not taken for keyword lines.
        if (count < limit)
            text.push_back(static_cast<char>(c));
        ++count;
    }
    // Drops what follows the closing quote, so the keyword pass resumes at the start of a line.
    SkipLine();
    return true;
}

// Works on the marks set during the pass, so the keywords may come in nearly any order. The first
// gap in the order below is the one reported, with the format itself ahead of the rest.
bool CVexFileReaderZanphot::EndChecks(const Seen& seen) {
    if (!seen.format)
        return Fail(kMessageNotOfFormat, "");
    const std::pair<bool, const char*> required[] = {
        {seen.version, "VERSION"}, {seen.housing, "HOUSING"}, {seen.lamp, "LAMP"},
        {seen.laflux, "LAFLUX"},   {seen.nlps, "NLPS"},       {seen.ptyp, "PTYP"},
        {seen.luba, "LUBA"}};
    for (const auto& [given, key] : required)
        if (!given)
            return FailMissing(key);
    // The lengths each shape kind needs.
    for (int s = 0; s < 2; ++s) {
        // A shape whose type was not given counts as 0 and needs no lengths.
        const int32_t kind = std::max(s == 0 ? seen.geoType : seen.optType, 0);
        const bool* given = s == 0 ? seen.geoL : seen.optL;
        const char* const names[2][3] = {{"GEOL1", "GEOL2", "GEOL3"}, {"OPTL1", "OPTL2", "OPTL3"}};
        // For kinds other than box and cylinder the kind number itself serves as the number of
        // lengths, so this depends on the numbering of the shape constants.
        const int needed = kind == kShapeBox ? 3 : kind == kShapeCylinder ? 2 : kind;
        for (int i = 0; i < needed; ++i)
            if (!given[i])
                return FailMissing(names[s][i]);
    }
    const std::pair<bool, const char*> table[] = {{seen.symcon, "SYMCON"},
                                                  {seen.symplane, "SYMPLANE"},
                                                  {seen.ncon, "NCON"},
                                                  {seen.npla, "NPLA"}};
    for (const auto& [given, key] : table)
        if (!given)
            return FailMissing(key);
    return true;
}

// The first match from the current position wins, whereas in the keyword pass the last value wins.
// The pieces must start where they do in the pass, so the stream has to stand at the start of a
// line. On success it stands right after the "="; on failure, at the end of the text.
bool CVexFileReaderZanphot::FindList(const std::string& key, bool wrap) {
    for (int round = 0; round < (wrap ? 2 : 1); ++round) {
        if (round == 1)
            m_stream.Rewind();
        std::string piece;
        bool lineEnd = false;
        // Remembered before the piece is read, because by the time the key is recognised the
        // stream is already past it.
        size_t start = m_stream.Tell();
        while (ReadPiece(piece, lineEnd)) {
            const size_t equals = piece.find('=');
            if (equals != std::string::npos && ToUpper(piece.substr(0, equals)) == key) {
                // Back to right after the "=": the piece's characters are
                // one Get each.
                m_stream.Seek(start);
                for (size_t i = 0; i <= equals; ++i)
                    m_stream.Get();
                return true;
            }
            start = m_stream.Tell();
        }
    }
    return false;
}

// Brings the stream to the start of a line for the next FindList. If the last angle ended its
// line, the stream is already there.
void CVexFileReaderZanphot::SkipRestOfListLine() {
    if (!m_tokenEndedLine)
        SkipLine();
}

bool CVexFileReaderZanphot::ReadAngleList(const std::string& key, int32_t count,
                                          double* anglesDeg) {
    // Each angle must be greater than the one before: 0, 10, 10 fails at the third. The range
    // check in ParseFile relies on this.
    for (int32_t i = 0; i < count; ++i)
        if (!ReadDoubleToken(anglesDeg[i]) || (i > 0 && !(anglesDeg[i] > anglesDeg[i - 1])))
            return FailValue(key);
    SkipRestOfListLine();
    return true;
}

// Translates a fault in the finished data set back into the keyword that supplied the value, so
// the message names something the user can find in the file.
std::string CVexFileReaderZanphot::FaultLabel(const SLumDatFault& fault,
                                              const CLumDat& lumDat) const {
    if (fault.field == LumDatField::LampFlux)
        return "LAFLUX";
    if (fault.field == LumDatField::PowerConsumption)
        return "INPW";
    const bool housing = fault.field == LumDatField::HousingLength;
    if (!housing && fault.field != LumDatField::LuminousAreaLength)
        return fault.field == LumDatField::Intensities ? "ITABLE"
                                                       : CVexFileReader::FaultLabel(fault, lumDat);
    // GEOLn of a shape of k lengths gives its length k - n.
    const CLumShape& shape = housing ? lumDat.GetGeometry() : lumDat.GetOpticalShape();
    // Undoes the slot order of ApplyShapeLength. A fault in length 0 of a box gives 3 - 0, so
    // GEOL3, and one in length 1 of a cylinder gives 2 - 1, so GEOL1.
    return (housing ? "GEOL" : "OPTL") + std::to_string(shape.UsedLengths() - fault.length);
}
