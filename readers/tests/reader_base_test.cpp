// The line and token readers shared by every photometric reader, on LF,
// CR LF and byte-order-mark input, and the recognition of the Eulumdat and
// IES readers with the stream back at its start afterwards.
#include <gtest/gtest.h>

#include <ostream>

#include <variant>

#include "readers/tests/reader_fixture.h"

namespace {

// The base readers alone.
class PlainReader : public CVexFileReader {
public:
    using CVexFileReader::CVexFileReader;
    // The tests call the inherited line and token functions directly, so both overrides just
    // answer false and leave the stream alone.
    bool Read(CLumDat&) override { return false; }
    bool CanRead() override { return false; }
};

// Int and Double take one token and leave the rest of its line; LineDouble and Line use up the
// whole line.
enum class Op { Int, Double, LineDouble, Line };

// One input with its expected outcome. For Line cases the value is not looked at.
struct TokenCase {
    const char* name;
    const char* text;
    Op op;
    bool ok;
    double value;     // Int, Double, LineDouble (default 0 given as -99 marker)
    const char* line; // Line: the text read; others: the rest of the line afterwards
};

// Cases print as their name in test listings.
void PrintTo(const TokenCase& c, std::ostream* os) {
    *os << c.name;
}

constexpr double kDefault = 0.0;

// A token that fails is still consumed up to the next blank: "12, rest" leaves " rest". Int passes
// over empty lines to find its token, whereas LineDouble takes an empty line as the default and
// stops there. Line removes a single pair of quotes, so a lone quote stays.
const TokenCase kCases[] = {
    {"int_plus_sign", "+7 rest\n", Op::Int, true, 7, " rest"},
    {"int_comma_fails_consumed", "12, rest\n", Op::Int, false, 0, " rest"},
    {"int_lone_minus_fails", "- rest\n", Op::Int, false, 0, " rest"},
    {"int_decimal_fails", "3.0 rest\n", Op::Int, false, 0, " rest"},
    {"int_past_empty_lines", "\n\n   42\nnext\n", Op::Int, true, 42, ""},
    {"int_beyond_32_bits_fails", "2147483648\n", Op::Int, false, 0, ""},
    {"int_lowest_32_bits", "-2147483648\n", Op::Int, true, -2147483648.0, ""},
    {"int_lone_cr_separates", "5\r6\n", Op::Int, true, 5, "\r6"},
    {"int_at_end_fails", "   \n", Op::Int, false, 0, ""},
    {"double_exponent_fails", "2.5e2 r\n", Op::Double, false, 0, " r"},
    {"double_no_leading_digit", ".5 r\n", Op::Double, true, 0.5, " r"},
    {"double_decimal_comma_fails", "1,5 r\n", Op::Double, false, 0, " r"},
    {"double_trailing_point", "-3. r\n", Op::Double, true, -3.0, " r"},
    {"double_infinity_word_fails", "inf\n", Op::Double, false, 0, ""},
    {"double_too_long_to_be_finite_fails", "1" /* 400 digits appended below */, Op::Double, false,
     0, ""},
    {"line_double_empty_gives_default", "\nnext\n", Op::LineDouble, true, kDefault, "next"},
    {"line_double_blanks_give_default", "    \nnext\n", Op::LineDouble, true, kDefault, "next"},
    {"line_double_between_blanks", "  12.5  \nnext\n", Op::LineDouble, true, 12.5, "next"},
    {"line_double_unit_fails", "12 mm\nnext\n", Op::LineDouble, false, 0, "next"},
    {"line_double_in_quotes", "\"7\"\nnext\n", Op::LineDouble, true, 7, "next"},
    {"line_two_quotes_empty", "\"\"\nnext\n", Op::Line, true, 0, ""},
    {"line_one_quote_kept", "\"\nnext\n", Op::Line, true, 0, "\""},
    {"line_one_pair_removed", "\"\"a\"\"\n", Op::Line, true, 0, "\"a\""},
    {"line_blanks_kept", "  keep  \n", Op::Line, true, 0, "  keep  "},
    {"line_without_line_feed", "last", Op::Line, true, 0, "last"},
};

// The order matters: TokenCaseName uses the value as an index into its list of names.
enum class Variant { Lf, Crlf, Bom };

// The 400 nines are plain digits, so it is the size, far beyond the largest double of about
// 1.8e308, that makes the number fail, not an exponent.
std::string Prepare(const TokenCase& c, Variant v) {
    std::string text = c.text;
    if (std::string(c.name) == "double_too_long_to_be_finite_fails")
        text = std::string(400, '9') + "\n";
    if (v == Variant::Crlf)
        text = ToCrlf(text);
    if (v == Variant::Bom)
        text = "\xEF\xBB\xBF" + text;
    return text;
}

class TokenReaderTest : public ::testing::TestWithParam<std::tuple<TokenCase, Variant>> {};

// Expectations do not depend on the variant: line ends and a byte-order mark must make no
// difference to what is read.
TEST_P(TokenReaderTest, ReadsAsTheRuleSays) {
    const auto& [c, variant] = GetParam();
    CReaderStream stream(Prepare(c, variant));
    PlainReader reader(stream, "x.txt");
    std::string line;
    switch (c.op) {
    case Op::Int: {
        // No case expects -99, so finding it afterwards shows that a failed read left the target
        // alone.
        int32_t v = -99;
        EXPECT_EQ(reader.ReadInt(v), c.ok);
        EXPECT_EQ(v, c.ok ? static_cast<int32_t>(c.value) : -99) << "target unchanged on failure";
        // The return value is not checked, because some cases have no input left; the line is then
        // expected to be empty.
        reader.ReadLine(line);
        EXPECT_EQ(line, c.line) << "what follows the token";
        break;
    }
    case Op::Double: {
        double v = -99;
        EXPECT_EQ(reader.ReadDouble(v), c.ok);
        EXPECT_EQ(v, c.ok ? c.value : -99);
        reader.ReadLine(line);
        EXPECT_EQ(line, c.line);
        break;
    }
    case Op::LineDouble: {
        double v = -99;
        EXPECT_EQ(reader.ReadLineDouble(v, kDefault), c.ok);
        // After a failure the target is not examined, unlike for the two token readers above.
        if (c.ok) {
            EXPECT_EQ(v, c.value);
        }
        // Reading "next" here proves that the line feed went too, also when the number was
        // refused.
        reader.ReadLine(line);
        EXPECT_EQ(line, c.line) << "the whole line is consumed";
        break;
    }
    case Op::Line:
        EXPECT_TRUE(reader.ReadLine(line));
        EXPECT_EQ(line, c.line);
        break;
    }
}

// Test names must be unique within the suite, so the variant is added to the case name.
std::string TokenCaseName(const ::testing::TestParamInfo<std::tuple<TokenCase, Variant>>& info) {
    static const char* kVariants[] = {"lf", "crlf", "bom"};
    return std::string(std::get<0>(info.param).name) + "_" +
           kVariants[static_cast<int>(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(Tokens, TokenReaderTest,
                         ::testing::Combine(::testing::ValuesIn(kCases),
                                            ::testing::Values(Variant::Lf, Variant::Crlf,
                                                              Variant::Bom)),
                         TokenCaseName);

TEST(ReaderBase, SkipLineStopsAfterTheLineFeedOrAtTheEnd) {
    CReaderStream stream(ToCrlf("first line\nsecond\n"));
    PlainReader reader(stream, "x.txt");
    std::string line;
    EXPECT_TRUE(reader.SkipLine());
    reader.ReadLine(line);
    EXPECT_EQ(line, "second");
    // The input is already used up after "second", so this shows that skipping at the end still
    // succeeds.
    EXPECT_TRUE(reader.SkipLine());
    EXPECT_TRUE(stream.AtEnd());
}

TEST(ReaderStream, RewindSeekAndPushBack) {
    // The literal is split because a and b are hexadecimal digits and would otherwise be read as
    // part of the last escape.
    CReaderStream stream("\xEF\xBB\xBF"
                         "ab\r\ncd");
    EXPECT_EQ(stream.Get(), 'a');
    const size_t mark = stream.Tell();
    EXPECT_EQ(stream.Get(), 'b');
    EXPECT_EQ(stream.Get(), '\n') << "CR before LF is not seen";
    // Pushing back after a CR LF pair must bring back the line feed, not the CR that was hidden.
    stream.Unget();
    EXPECT_EQ(stream.Get(), '\n');
    // The mark was taken after 'a', so 'b' comes next although reading had gone past the line end.
    stream.Seek(mark);
    EXPECT_EQ(stream.Get(), 'b');
    stream.Rewind();
    EXPECT_EQ(stream.Get(), 'a') << "the byte-order mark is skipped again";
}

// The readers see UTF-8: a file in the formats' Windows-1252 is converted,
// one in UTF-8 (with or without the byte-order mark) read as it is; a text
// field cut to its characters never divides one.
TEST(ReaderStream, Windows1252AndUtf8FilesReadAsTheSameText) {
    // The three files are Windows-1252 with CR LF, UTF-8 without the mark and UTF-8 with it. Byte
    // 0x80 is the euro sign in Windows-1252 but a control character in Latin-1, so it tells the
    // two apart.
    const std::string expected = "M\u00C5LING B\u00FCro \u20AC\n";
    for (const std::string& file :
         {std::string("M\xC5LING B\xFCro \x80\r\n"), std::string("M\u00C5LING B\u00FCro \u20AC\n"),
          "\xEF\xBB\xBF" + expected}) {
        CReaderStream stream(file);
        PlainReader reader(stream, "x.ldt");
        std::string line;
        reader.ReadLine(line);
        // ReadLine drops the line feed, so it is put back for the comparison.
        EXPECT_EQ(line + "\n", expected) << file;
    }
    // Counts are in characters: three Cyrillic letters take six bytes, and a cut after three bytes
    // would split the second. MiddleChars starts from zero, so position 3 is the Ü after two
    // characters and a blank.
    EXPECT_EQ(FirstChars("\u0416\u0443\u043A\u20AC", 3), "\u0416\u0443\u043A");
    EXPECT_EQ(MiddleChars("\u65E5\u672C \u00DCber", 3, 2), "\u00DCb");
}

TEST(ReaderStream, OpenRefusesAMissingFile) {
    CReaderStream stream;
    EXPECT_EQ(stream.Open("/nonexistent/lamp.ies"), CReaderStream::OpenResult::CannotOpen);
    // After a failed open the stream counts as being at its end, so there is nothing to read from
    // it.
    EXPECT_TRUE(stream.AtEnd());
}

// The answer expected from both readers for one file name and content.
struct RecognitionCase {
    const char* name;
    const char* fileName;
    const char* content;
    bool eulumdat;
    bool ies;
};

// Cases print as their name in test listings.
void PrintTo(const RecognitionCase& c, std::ostream* os) {
    *os << c.name;
}

// An extension, in either case, decides even for empty or unrelated content. With other names the
// IES identifier must be on the first line and in capitals; quotes around it and a blank after the
// colon are accepted.
const RecognitionCase kRecognition[] = {
    {"ldt_capitals_any_content", "LAMP.LDT", "not a photometric file\n", true, false},
    {"eul_extension", "lamp.eul", "", true, false},
    {"ies_extension_any_content", "spot.IES", "whatever\n", false, true},
    {"txt_1995", "a.txt", "IESNA:LM-63-1995\n[TEST] x\n", false, true},
    {"txt_1991_in_quotes", "a.txt", "\"IESNA91\"\n", false, true},
    {"txt_2002", "a.txt", "IESNA:LM-63-2002\n", false, true},
    {"txt_2002_blank_after_colon", "a.txt", "IESNA: LM-63-2002 \n", false, true},
    {"txt_iesna95", "a.txt", "IESNA95\n", false, true},
    {"txt_2019", "a.txt", "IES:LM-63-2019\n", false, true},
    {"txt_lower_case_refused", "a.txt", "iesna:lm-63-1995\n", false, false},
    {"txt_identifier_not_first", "a.txt", "[TEST] x\nIESNA:LM-63-1995\n", false, false},
    {"txt_without_extension_text", "noext", "TILT=NONE\n", false, false},
};

class RecognitionTest : public ::testing::TestWithParam<RecognitionCase> {};

TEST_P(RecognitionTest, RecognisesAndLeavesTheStreamAtItsStart) {
    const RecognitionCase& c = GetParam();
    // The second round adds a byte-order mark and CR LF, which must change neither the answers nor
    // the line read afterwards.
    for (const std::string& text : {std::string(c.content), "\xEF\xBB\xBF" + ToCrlf(c.content)}) {
        CReaderStream stream(text);
        // Both readers share one stream, so the IES check sees the first line only if the Eulumdat
        // check has put the stream back.
        CVexFileReaderEulumdat eulumdat(stream, c.fileName);
        CVexFileReaderIes ies(stream, c.fileName);
        EXPECT_EQ(eulumdat.CanRead(), c.eulumdat);
        EXPECT_EQ(ies.CanRead(), c.ies);
        std::string first, expected = c.content;
        expected = expected.substr(0, expected.find('\n'));
        // Mirrors what ReadLine does to a quoted line: "IESNA91" comes back without its quotes.
        // The size test keeps a lone quote from counting as a pair.
        if (expected.size() > 1 && expected.front() == '"' && expected.back() == '"')
            expected = expected.substr(1, expected.size() - 2);
        ies.ReadLine(first);
        EXPECT_EQ(first, expected) << "the stream is back at its start";
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, RecognitionTest, ::testing::ValuesIn(kRecognition),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
