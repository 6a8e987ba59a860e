// The maker's keyword format: one small accepted file and its variations,
// each either read with what it gives or refused with one warning naming
// the keyword.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>

#include "base/numbers.h"
#include "readers/tests/reader_fixture.h"
#include "readers/tests/refusal.h"
#include "readers/vex_file_reader_zanphot.h"

namespace {

// Takes one small text that the reader accepts, edits it once per case and compares the outcome
// with what the case expects. A row of kCases carries the edit, the message number and keyword,
// and a check of the data set; ReadOrOneWarning puts the edited text in a stream, reads it and
// follows either the success or the refusal branch. Only the fixture text comes from disk. The
// remaining tests compare the stored flux code with the table's, try recognition, and call the
// static value parsers directly.
constexpr double kDeg = kPi / 180.0;
const char* const kMinimal = "zph_minimal.zph";

std::string Minimal() {
    return FileBytes(std::filesystem::path(ORV_READER_FIXTURES) / kMinimal);
}

// The text with the line that begins with `prefix` replaced (an empty
// replacement removes it).
std::string Replace(std::string text, const std::string& prefix, const std::string& line) {
    // The last line with the prefix is taken, compared with regard to case. On the first line no
    // line feed precedes the prefix, so rfind gives npos and adding 1 wraps to 0, the start of
    // that line. A prefix that is nowhere in the text would also select the first line, so callers
    // must name one that is there.
    const size_t at = text.rfind("\n" + prefix) + 1;
    const size_t end = text.find('\n', at);
    // The count takes in the line feed, so a removed line leaves no blank line behind.
    text.replace(at, end - at + 1, line.empty() ? "" : line + "\n");
    return text;
}

using Edit = std::function<std::string(const std::string&)>;
Edit ReplaceLine(std::string prefix, std::string line) {
    // The strings are captured by value because the edit runs long after the arguments in kCases
    // are gone.
    return [=](const std::string& t) { return Replace(t, prefix, line); };
}
Edit Append(std::string lines) {
    // The added text is a line of its own only as long as the fixture ends with a line feed.
    return [=](const std::string& t) { return t + lines; };
}

struct ZphCase {
    const char* name;
    // Null leaves the fixture text as it is.
    Edit edit;
    int message; // 0: read
    const char* keyword;
    std::function<void(const CLumDat&)> check;
};

// With "NLPS=" these blanks make 79 characters, so the digit after them is the 80th and falls into
// the next piece, leaving the keyword a blank value. Both strings must stay above kCases, which is
// initialised from them in the order of definition.
const std::string k74Blanks(74, ' ');
// 2 + 77 = 79 characters fill one piece exactly, so text appended directly after them starts a new
// piece, and with it a new line.
const std::string kCommentOf79 = "; " + std::string(77, '-');

const ZphCase kCases[] = {
    {"minimal_lists_before_counts", nullptr, 0, "",
     [](const CLumDat& d) {
         EXPECT_EQ(d.GetHousingName(), "Downlight 150");
         EXPECT_EQ(d.GetLampName(), "LED 2000");
         EXPECT_FLOAT_EQ(d.GetLampFlux(), 2000.0f);
         EXPECT_EQ(d.GetNrOfLamps(), 1);
         EXPECT_EQ(d.GetSymmetryCodePlanes(), kSymC0C180);
         // The counts are asserted, not just expected, so that a wrong one ends the check before
         // the arrays are indexed.
         ASSERT_EQ(d.GetNrConeAngles(), 5);
         ASSERT_EQ(d.GetNrPlaneAngles(), 3);
         EXPECT_NEAR(d.GetConeAngles()[3], 135 * kDeg, 1e-12);
         EXPECT_NEAR(d.GetPlaneAngles()[2], 180 * kDeg, 1e-12);
         // Plane by plane in the file: plane 2 (180 degrees), cone 1 (45).
         EXPECT_FLOAT_EQ(d.GetRow(1)[2], 70.0f);
         // Rows are cones and columns are planes, the reverse of the file's order: this is cone 3
         // (135 degrees) of plane 1.
         EXPECT_FLOAT_EQ(d.GetRow(3)[1], 30.0f);
         EXPECT_FALSE(d.IsModified());
         EXPECT_FALSE(d.IsFromDatabase());
         EXPECT_TRUE(d.HasCIECodes());
     }},
    {"version_3", ReplaceLine("VERSION", "VERSION=3"), 304, "VERSION", nullptr},
    {"version_with_exponent", ReplaceLine("VERSION", "VERSION=2.5E0"), 304, "VERSION", nullptr},
    {"version_2_99", ReplaceLine("VERSION", "VERSION=2.99"), 0, "", nullptr},
    {"lower_case_keyword", ReplaceLine("LAMP", "lamp=Spot 12"), 0, "",
     [](const CLumDat& d) { EXPECT_EQ(d.GetLampName(), "Spot 12"); }},
    {"blank_before_equals_is_not_the_keyword", ReplaceLine("LAMP", "LAMP =Spot 12"), 51, "LAMP",
     nullptr},
    {"housing_empty", ReplaceLine("HOUSING", "HOUSING=   "), 304, "HOUSING", nullptr},
    {"housing_absent", ReplaceLine("HOUSING", ""), 51, "HOUSING", nullptr},
    {"lamps_100", ReplaceLine("NLPS", "NLPS=100"), 304, "NLPS", nullptr},
    {"lamps_with_point", ReplaceLine("NLPS", "NLPS=1.0"), 304, "NLPS", nullptr},
    {"lamps_with_plus", ReplaceLine("NLPS", "NLPS=+3"), 0, "",
     [](const CLumDat& d) { EXPECT_EQ(d.GetNrOfLamps(), 3); }},
    {"colour_factor_0_40", Append("COLORFAC=0.40\n"), 0, "",
     [](const CLumDat& d) { EXPECT_FLOAT_EQ(d.GetColourFactor(), 0.4f); }},
    {"colour_factor_0_5", Append("COLORFAC=0.5\n"), 304, "COLORFAC", nullptr},
    {"cylinder_housing", Append("GEOTYPE=2\nGEOL1=0.3\nGEOL2=0.1\n"), 0, "",
     [](const CLumDat& d) {
         EXPECT_EQ(d.GetGeometry().kind, kShapeCylinder);
         // GEOL1=0.3 is the height and GEOL2=0.1 the diameter, while the shape stores the diameter
         // first; two different values show that they are exchanged.
         EXPECT_FLOAT_EQ(d.GetGeometry().length[0], 0.1f); // diameter
         EXPECT_FLOAT_EQ(d.GetGeometry().length[1], 0.3f); // height
     }},
    {"cylinder_without_diameter", Append("GEOTYPE=2\nGEOL1=0.3\n"), 51, "GEOL2", nullptr},
    {"length_before_shape_kind",
     [](const std::string& t) { return "GEOL1=0.3\n" + t + "GEOTYPE=2\nGEOL2=0.1\n"; }, 51,
     "GEOTYPE", nullptr},
    {"cone_angles_not_increasing", ReplaceLine("CONA", "CONA=0 45 45"), 304, "CONA", nullptr},
    {"planes_beyond_both_planes_symmetry", ReplaceLine("SYMPLANE", "SYMPLANE=5"), 304, "PLANA",
     nullptr},
    {"second_format_line_of_another_value", Append("FORMAT=EULUMDAT\n"), 3, "", nullptr},
    {"long_text_across_lines", Append("TXTF=\"first part\nsecond part\" rest ignored\n"), 0, "",
     [](const CLumDat& d) { EXPECT_EQ(d.GetLongText(), "first part\nsecond part"); }},
    {"long_text_without_closing_quote", Append("TXTF=\"first part\nsecond part\n"), 53, "TXTF",
     nullptr},
    {"short_text_without_opening_quote", Append("TXTS=no quotes\n"), 53, "TXTS", nullptr},
    {"value_cut_at_79_characters", ReplaceLine("NLPS", "NLPS=" + k74Blanks + "2"), 304, "NLPS",
     nullptr},
    {"second_piece_of_a_long_line_is_a_line", Append(kCommentOf79 + "LAMP=Cut lamp\n"), 0, "",
     [](const CLumDat& d) { EXPECT_EQ(d.GetLampName(), "Cut lamp"); }},
    {"short_text_past_its_piece_kept_to_80", Append("TXTS=\"" + std::string(100, 'x') + "\"\n"), 0,
     "", [](const CLumDat& d) { EXPECT_EQ(d.GetTextualInfo(), std::string(79, 'x')); }},
    {"flux_code_out_of_range", Append("CIECODE=10 20 30 40 101\n"), 304, "CIECODE", nullptr},
    {"negative_intensity", ReplaceLine(" 100 70", " 100 70 -50 20 0"), 304, "ITABLE", nullptr},
    {"no_plane_list", ReplaceLine("PLANA", ""), 51, "PLANA", nullptr},
    {"no_intensity_list",
     [](const std::string& t) {
         // The lines of numbers go with the keyword line, as they would otherwise stay behind
         // without a keyword.
         std::string s = Replace(t, "ITABLE", "");
         s = Replace(s, " 100 80", "");
         return Replace(s, " 100 70", "");
     },
     51, "ITABLE", nullptr},
    {"table_too_short", ReplaceLine(" 100 70", " 100 70 50"), 304, "ITABLE", nullptr},
    {"empty_file", [](const std::string&) { return std::string(); }, 3, "", nullptr},
    // Every line padded to one piece and no line end anywhere: read as
    // the pieces it is cut into.
    {"one_line_of_79_character_pieces",
     [](const std::string& t) {
         std::string s, line;
         std::istringstream in(t);
         // getline drops the line feed, and blanks fill the line to 79 characters: "VERSION=2" has
         // 9 and gets 70. A fixture line must not be longer than 79, as the unsigned difference
         // would wrap to a huge count.
         while (std::getline(in, line))
             s += line + std::string(79 - line.size(), ' ');
         return s;
     },
     0, "", [](const CLumDat& d) { EXPECT_FLOAT_EQ(d.GetRow(1)[2], 70.0f); }},
    {"application_area_code", Append("APPL=indl\n"), 0, "",
     [](const CLumDat& d) { EXPECT_EQ(d.GetApplicationArea(), "Indoor lighting"); }},
    {"optic_name_with_positions", Append("OPTICS=Wide\nOPTDPOS=D2\nOPTLPOS=L1\n"), 0, "",
     [](const CLumDat& d) {
         // The positions are joined to the name with blanks, and the position's own field stays
         // empty.
         EXPECT_EQ(d.GetOpticName(), "Wide D2 L1");
         EXPECT_EQ(d.GetOptDPos(), "");
     }},
    {"crlf_line_ends", [](const std::string& t) { return ToCrlf(t); }, 0, "",
     [](const CLumDat& d) { EXPECT_FLOAT_EQ(d.GetRow(1)[2], 70.0f); }},
};

class ZanphotFiles : public ::testing::TestWithParam<ZphCase> {};

TEST_P(ZanphotFiles, ReadOrOneWarning) {
    const ZphCase& c = GetParam();
    const std::string text = c.edit ? c.edit(Minimal()) : Minimal();
    CLumDat d;
    WarningCapture capture;
    CReaderStream stream(text);
    // The lookup stands in for the dialog texts. Any number but 234 gives "?", so
    // application_area_code passes only when the reader turns "indl" into 234.
    CVexFileReaderZanphot reader(stream, "lum.zph", [](int number) {
        return number == 234 ? std::string("Indoor lighting") : std::string("?");
    });
    const bool ok = reader.Read(d);
    if (c.message == 0) {
        // A failed read can leave the data set partly filled, so the check must not run after one.
        ASSERT_TRUE(ok);
        EXPECT_TRUE(capture.warnings.empty());
        if (c.check)
            c.check(d);
        return;
    }
    ExpectRefused({ok, capture.warnings}, c.message, c.keyword, c.name);
    // Without a warning there is no element 0 to look at.
    if (!capture.warnings.empty()) {
        EXPECT_EQ(capture.warnings[0].fileName, "lum.zph");
    }
}

// The case name becomes part of the test name, so it must be unique and made of letters, digits
// and underscores only.
INSTANTIATE_TEST_SUITE_P(Zanphot, ZanphotFiles, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The flux code of the file is checked but replaced by the one the table
// gives.
TEST(Zanphot, FluxCodeComesFromTheTable) {
    CLumDat plain, coded;
    ASSERT_TRUE(ReadText<CVexFileReaderZanphot>(Minimal(), "a.zph", plain).ok);
    ASSERT_TRUE(
        ReadText<CVexFileReaderZanphot>(Minimal() + "CIECODE=10 20 30 40 50\n", "a.zph", coded).ok);
    for (int k = 1; k <= 5; ++k)
        EXPECT_FLOAT_EQ(coded.GetCIECode(k), plain.GetCIECode(k)) << "N" << k;
    // Had the table itself given 0.10, the value of the line's first number 10, the comparison
    // above could not tell the two sources apart.
    EXPECT_NE(coded.GetCIECode(1), 0.10f);
}

// Recognition by extension or by a first line naming the format; a
// "FORMAT =" line is recognised but is not the keyword FORMAT.
TEST(Zanphot, Recognition) {
    struct Case {
        const char* name;
        std::string text;
        bool recognised;
    };
    const Case cases[] = {
        {"lum.ZPH", "anything\n", true},
        {"lum.txt", "Format = Zanphot\nVERSION=2\n", true},
        {"lum.txt", "; comment\nFORMAT=ZANPHOT\n", false},
    };
    for (const Case& c : cases) {
        CReaderStream stream(c.text);
        CVexFileReaderZanphot reader(stream, c.name);
        EXPECT_EQ(reader.CanRead(), c.recognised) << c.text;
        EXPECT_EQ(stream.Tell(), 0u);
    }
    CLumDat d;
    const ReadOutcome out =
        ReadText<CVexFileReaderZanphot>("Format = Zanphot\n" + Minimal(), "lum.txt", d);
    // The fixture's own FORMAT line makes it pass; without it, message 3.
    EXPECT_TRUE(out.ok);
    // The fixture's line is removed before the other one is put in front, so the edit cannot touch
    // the recognition line.
    const ReadOutcome without = ReadText<CVexFileReaderZanphot>(
        "Format = Zanphot\n" + Replace(Minimal(), "FORMAT", ""), "lum.txt", d);
    ASSERT_EQ(without.warnings.size(), 1u);
    EXPECT_EQ(without.warnings[0].number, 3);
}

TEST(Zanphot, ValueHelpers) {
    float f = 0;
    double v = 0;
    int32_t n = 0;
    // Leading blanks and a unit after the number are accepted.
    EXPECT_TRUE(CVexFileReaderZanphot::ParseFloatValue("  12.5 W", f));
    EXPECT_FLOAT_EQ(f, 12.5f);
    EXPECT_FALSE(CVexFileReaderZanphot::ParseDoubleValue("   ", v));
    // An exponent is refused here as in the version_with_exponent case.
    EXPECT_FALSE(CVexFileReaderZanphot::ParseDoubleValue("1e3", v));
    EXPECT_TRUE(CVexFileReaderZanphot::ParseIntValue("+7", n));
    EXPECT_EQ(n, 7);
    EXPECT_FALSE(CVexFileReaderZanphot::ParseIntValue("7.0", n));
    int32_t list[3] = {0, 0, 0};
    EXPECT_TRUE(CVexFileReaderZanphot::ParseIntList("1 2 3", 3, list));
    EXPECT_EQ(list[2], 3);
    // A list shorter than the wanted count fails, as does one with a word in place of a number.
    EXPECT_FALSE(CVexFileReaderZanphot::ParseIntList("1 2", 3, list));
    float floats[2] = {0, 0};
    EXPECT_FALSE(CVexFileReaderZanphot::ParseFloatList("1 x", 2, floats));
}

} // namespace
