// The any-format reader: which reader a file goes to, by the accepted
// formats, the fixed order and each reader's recognition; a file no
// accepted reader recognises gives false without a warning; and every
// shared public file reads through it as through its own format's reader.
#include <gtest/gtest.h>

#include "readers/tests/reader_fixture.h"
#include "readers/tests/refusal.h"
#include "readers/vex_file_reader_any.h"

namespace {

std::string Fixture(const std::string& name) {
    return FileBytes(std::filesystem::path(ORV_READER_FIXTURES) / name);
}

ReadOutcome ReadThroughAny(const std::string& bytes, const std::string& fileName,
                           const CListEInputFormat& accepted, CLumDat& d) {
    WarningCapture capture;
    CReaderStream stream(bytes);
    CVexFileReaderAny reader(stream, fileName, accepted);
    ReadOutcome out;
    out.ok = reader.Read(d);
    out.warnings = capture.warnings;
    return out;
}

const CListEInputFormat kAll = AllPhotometricFileFormats();
const CListEInputFormat kAllButEulumdat = {EInputFormat::Ies, EInputFormat::Ltli,
                                           EInputFormat::Zanphot, EInputFormat::Tm14};

struct AnyCase {
    const char* name;
    std::string fileName;
    std::string bytes;
    const CListEInputFormat* accepted;
    bool ok;
    int warning; // 0: none
    const char* label;
};

TEST(AnyReader, ChoosesTheFirstAcceptedReaderThatRecognisesTheFile) {
    const std::string ldt = Fixture("ldt_isym2_three_blocks.ldt");
    const std::string ies = Fixture("ies_1995_bilateral.ies");
    const std::string zph = Fixture("zph_minimal.zph");
    const CListEInputFormat onlyIes = {EInputFormat::Ies};
    const CListEInputFormat none;
    const AnyCase cases[] = {
        {"each_format_by_extension_ldt", "a.ldt", ldt, &kAll, true, 0, ""},
        {"each_format_by_extension_ies", "a.ies", ies, &kAll, true, 0, ""},
        {"each_format_by_extension_zph", "a.zph", zph, &kAll, true, 0, ""},
        {"each_format_by_extension_ltl", "a.ltl", Fixture("ltli_fma350_ic0.ltl"), &kAll, true, 0,
         ""},
        {"each_format_by_extension_cib", "a.cib", Fixture("tm14_270_to_90.cib"), &kAll, true, 0,
         ""},
        {"ies_by_first_line", "a.txt", ies, &kAll, true, 0, ""},
        {"keyword_format_by_first_line", "a.txt", "FORMAT=ZANPHOT\n" + zph, &kAll, true, 0, ""},
        // Eulumdat comes first only for its own extensions.
        {"ies_name_holding_eulumdat_text", "a.ies", ldt, &kAll, false, 308, "Header"},
        {"eulumdat_not_accepted", "a.ldt", ldt, &kAllButEulumdat, false, 0, ""},
        // IES recognises it by its first line and fails; the keyword reader,
        // which knows the extension, is not tried.
        {"failed_ies_stops_the_search", "a.zph", "IESNA:LM-63-1995\nno label\n", &kAll, false, 308,
         "Label lines"},
        {"recognised_but_not_accepted", "a.ltl", "x\n", &onlyIes, false, 0, ""},
        {"nothing_accepted", "a.ies", ies, &none, false, 0, ""},
        {"not_recognised", "a.txt", "just text\n", &kAll, false, 0, ""},
    };
    for (const AnyCase& c : cases) {
        CLumDat d;
        const ReadOutcome out = ReadThroughAny(c.bytes, c.fileName, *c.accepted, d);
        EXPECT_EQ(out.ok, c.ok) << c.name;
        if (c.warning == 0) {
            EXPECT_TRUE(out.warnings.empty()) << c.name;
            continue;
        }
        ExpectRefused(out, c.warning, c.label, c.name);
    }
}

// Found by fuzzing through this reader: an intensity written as a plain
// decimal beyond single precision became an infinite table value.
TEST(AnyReader, IntensityBeyondSinglePrecisionRefused) {
    const std::string huge = "1" + std::string(45, '0');
    struct Case {
        const char* fileName;
        std::string fixture, value;
        int warning;
        const char* label;
    };
    const Case cases[] = {
        {"a.ies", "ies_1995_bilateral.ies", "\n100 80 10\n", 308, "Intensity Values"},
        {"a.ldt", "ldt_isym2_three_blocks.ldt", "\n310\n", 307, "ITable"},
        {"a.cib", "tm14_270_to_90.cib", "\n100 101", 310, "Intensity"}};
    for (const Case& c : cases) {
        std::string text = Fixture(c.fixture);
        const size_t at = text.find(c.value);
        ASSERT_NE(at, std::string::npos) << c.fileName;
        text.replace(at + 1, c.value.find_first_of(" \n", 1) - 1, huge);
        CLumDat d;
        ExpectRefused(ReadThroughAny(text, c.fileName, kAll, d), c.warning, c.label, c.fileName);
    }
}

TEST(AnyReader, CanReadIgnoresTheAcceptedList) {
    const CListEInputFormat onlyIes = {EInputFormat::Ies};
    struct Case {
        const char* name;
        const char* text;
        bool recognised;
    };
    const Case cases[] = {{"a.ltl", "x\n", true},
                          {"a.EUL", "x\n", true},
                          {"a.tm14", "x\n", true},
                          {"a.txt", "CIBSE/1\n", true},
                          {"a.txt", "nothing\n", false}};
    for (const Case& c : cases) {
        CReaderStream stream(c.text);
        CVexFileReaderAny reader(stream, c.name, onlyIes);
        EXPECT_EQ(reader.CanRead(), c.recognised) << c.name;
        EXPECT_EQ(stream.Tell(), 0u) << c.name;
    }
}

// Every shared public file gives through the any-format reader exactly
// what its own format's reader gives.
TEST(AnyReader, EverySharedFileReadsAsThroughItsOwnReader) {
    REQUIRE_TESTDATA();
    auto files = FilesIn("ies", {".ies"});
    const auto ldt = FilesIn("ldt", {".ldt"});
    files.insert(files.end(), ldt.begin(), ldt.end());
    ASSERT_FALSE(files.empty());
    for (const auto& path : files) {
        const std::string bytes = FileBytes(path);
        const std::string name = path.filename().string();
        CLumDat viaAny, direct;
        const ReadOutcome any = ReadThroughAny(bytes, name, kAll, viaAny);
        const ReadOutcome own = ReadAny(bytes, name, direct);
        EXPECT_EQ(any.ok, own.ok) << name;
        if (HasTiltTable(path)) {
            // Refused once, as by its own reader.
            EXPECT_FALSE(any.ok) << name;
            EXPECT_EQ(any.warnings.size(), 1u) << name;
            continue;
        }
        EXPECT_TRUE(any.ok) << name;
        EXPECT_TRUE(any.warnings.empty()) << name;
        if (!any.ok || !own.ok)
            continue;
        ASSERT_EQ(viaAny.GetNrConeAngles(), direct.GetNrConeAngles()) << name;
        ASSERT_EQ(viaAny.GetNrPlaneAngles(), direct.GetNrPlaneAngles()) << name;
        for (int16_t i = 0; i < viaAny.GetNrConeAngles(); ++i)
            for (int16_t j = 0; j < viaAny.GetNrPlaneAngles(); ++j)
                ASSERT_EQ(viaAny.GetRow(i)[j], direct.GetRow(i)[j]) << name;
        EXPECT_EQ(viaAny.GetHousingName(), direct.GetHousingName()) << name;
    }
}

} // namespace
