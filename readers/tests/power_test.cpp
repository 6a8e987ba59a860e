// The power a photometric file gives, in each format that gives one: kept
// as the file gives it up to the most a luminaire may draw
// (kMaxLuminairePowerW), far beyond what the details page takes typed; a
// larger power, an infinite one or text that is no number refuses the file
// with one warning naming the format's power field.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "photometry/lum_dat_check.h"
#include "readers/tests/reader_fixture.h"
#include "readers/vex_file_reader_tm14.h"
#include "readers/vex_file_reader_zanphot.h"

namespace {

std::string Fixture(const std::string& name) {
    return FileBytes(std::filesystem::path(ORV_READER_FIXTURES) / name);
}

// The fixture with its line `line` (1-based) replaced.
std::string WithLine(const std::string& name, size_t line, const std::string& replacement) {
    const std::string text = Fixture(name);
    size_t at = 0;
    for (size_t n = 1; n < line; ++n)
        at = text.find('\n', at) + 1;
    const size_t end = text.find('\n', at);
    return text.substr(0, at) + replacement + text.substr(end);
}

struct Format {
    const char* name;
    // The fixture's text with the power written as `power`.
    std::function<std::string(const std::string& power)> text;
    std::function<ReadOutcome(const std::string& text, CLumDat& d)> read;
    // The power field, as the format names it.
    const char* field;
};

const Format kFormats[] = {
    {"Eulumdat", [](const std::string& p) { return WithLine("ldt_isym2_three_blocks.ldt", 32, p); },
     [](const std::string& t, CLumDat& d) {
         return ReadText<CVexFileReaderEulumdat>(t, "power.ldt", d);
     },
     "TotLumWatt"},
    {"IES",
     [](const std::string& p) { return WithLine("ies_1995_bilateral.ies", 9, "1.0 1.0 " + p); },
     [](const std::string& t, CLumDat& d) {
         return ReadText<CVexFileReaderIes>(t, "power.ies", d);
     },
     "Input Watts"},
    {"TM14",
     [](const std::string& p) { return WithLine("tm14_270_to_90.cib", 11, "1.0 " + p + " 42 0"); },
     [](const std::string& t, CLumDat& d) {
         return ReadText<CVexFileReaderTm14>(t, "power.cib", d);
     },
     "InputPower"},
    {"keyword format",
     [](const std::string& p) { return Fixture("zph_minimal.zph") + "INPW=" + p + "\n"; },
     [](const std::string& t, CLumDat& d) {
         return ReadText<CVexFileReaderZanphot>(t, "power.zph", d);
     },
     "INPW"},
};

TEST(LuminairePower, KeptUpToTheBoundInEveryFormat) {
    const struct {
        const char* text;
        float power;
    } cases[] = {
        {"12000", 12000.0f},
        {"250000.5", 250000.5f},
        {"1000000", kMaxLuminairePowerW},
    };
    for (const Format& f : kFormats)
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(f.name) + " " + c.text);
            CLumDat d;
            const ReadOutcome out = f.read(f.text(c.text), d);
            ASSERT_TRUE(out.ok);
            EXPECT_TRUE(out.warnings.empty());
            EXPECT_EQ(d.GetPowerConsumption(), c.power);
        }
}

// No power at all reads in the formats that allow it; the keyword format
// takes a power above 0 only.
TEST(LuminairePower, NoPowerReadsWhereTheFormatAllowsIt) {
    for (const Format& f : kFormats) {
        SCOPED_TRACE(f.name);
        CLumDat d;
        const ReadOutcome out = f.read(f.text("0"), d);
        if (std::string(f.field) == "INPW") {
            EXPECT_FALSE(out.ok);
            ASSERT_EQ(out.warnings.size(), 1u);
            EXPECT_EQ(out.warnings[0].label, "INPW");
            continue;
        }
        ASSERT_TRUE(out.ok);
        EXPECT_EQ(d.GetPowerConsumption(), 0.0f);
    }
}

TEST(LuminairePower, BeyondTheBoundIsRefusedNamingTheField) {
    // Just above a megawatt (the next single-precision value is 1000000.0625),
    // a damaged file's 1e30 W and 3e38 W, one beyond single precision, and
    // text that is no finite number.
    const char* const powers[] = {"1000000.1", "1e30", "3e38", "1e39", "inf", "nan", "-inf"};
    for (const Format& f : kFormats)
        for (const char* power : powers) {
            SCOPED_TRACE(std::string(f.name) + " " + power);
            CLumDat d;
            const ReadOutcome out = f.read(f.text(power), d);
            EXPECT_FALSE(out.ok);
            ASSERT_EQ(out.warnings.size(), 1u);
            EXPECT_EQ(out.warnings[0].label, f.field);
        }
}

} // namespace
