// LTLI files written by the test from their header values: the plane
// symmetry, the plane order and the file plane that feeds each data-set
// plane follow from FMA and IC; sizes, labels and the refused headers.
// Every value written is 100 × file plane + cone index, so a table entry
// tells where it came from.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "base/numbers.h"
#include "readers/tests/reader_fixture.h"
#include "readers/tests/refusal.h"
#include "readers/vex_file_reader_ltli.h"

namespace {

// Table angles come back in radians, so expected degrees are scaled by this before they are
// compared.
constexpr double kDeg = kPi / 180.0;

// The defaults give a file that reads: 350 / 10 + 1 = 36 planes by 90 / 30 + 1 = 4 cones. IC -90
// keeps the planes in file order, so a test changes just the field it is about.
struct LtliHeader {
    int fma = 350, gma = 90, dfi = 10, dga = 30, ic = -90;
    int l = 60, w = 60, h = 10;
    std::string id = "LTLI";
    std::string measurement = "Measurement: M1234567-01";
    std::string manufacturer = "Manufacturer: Lumen Works";
    std::string type = "Luminaire: Panel 600";
    std::string source = "Light source: LED 4000K";
    int valuesPerLine = 17;
    // When not empty, the four columns of file plane 0 at cone index 1.
    std::string plane0Cone1;
};

// Writes fixed columns: nine numbers four columns wide, the identifier in columns 37 to 40, four
// text lines, then the values with the plane running fastest inside a cone. Nothing is checked
// here, so headers the reader must refuse can be written as well.
std::string MakeLtli(const LtliHeader& h) {
    char line[128];
    std::snprintf(line, sizeof line, "%4d%4d%4d%4d%4d%4d%4d%4d%4d%-4s%-8s%-4s%-4s\n", 1, h.fma,
                  h.gma, h.dfi, h.dga, h.ic, h.l, h.w, h.h, h.id.c_str(), "00000001", "SYA", "SYP");
    std::string text = line;
    text += h.measurement + "\n" + h.manufacturer + "\n" + h.type + "\n" + h.source + "\n";
    // A step of zero would divide by zero, so it counts as one plane or one cone; the dfi_0 and
    // dga_0 cases still get a file to read. FMA 180 with DFI 15 gives 13 planes.
    const int n = h.dfi > 0 ? h.fma / h.dfi + 1 : 1, c = h.dga > 0 ? h.gma / h.dga + 1 : 1;
    // Runs on across cones without a reset: the default 144 values fill eight lines of 17 and
    // leave 8 on a ninth.
    int onLine = 0;
    for (int j = 0; j < c; ++j)
        for (int p = 0; p < n; ++p) {
            // Four columns hold the largest value written, 4003 for plane 40 at cone 3 in the
            // fma_400 case; a wider one would shift the values after it.
            std::snprintf(line, sizeof line, "%4d", 100 * p + j);
            // The replacement goes in without padding, so it must itself be four characters wide.
            text += p == 0 && j == 1 && !h.plane0Cone1.empty() ? h.plane0Cone1 : line;
            if (++onLine == h.valuesPerLine) {
                text += "\n";
                onLine = 0;
            }
        }
    return text + "\n";
}

// The file plane a table entry came from.
int FilePlaneOf(const CLumDat& d, int plane, int cone = 0) {
    // Whole-number division drops the cone index, which stays below 100: 502 gives plane 5. GetRow
    // takes the cone, and the row is indexed by plane.
    return static_cast<int>(d.GetRow(static_cast<int16_t>(cone))[plane]) / 100;
}

ReadOutcome ReadLtli(const LtliHeader& h, CLumDat& d) {
    return ReadText<CVexFileReaderLtli>(MakeLtli(h), "panel.ltl", d);
}

TEST(Ltli, FullCircleLessOneStepGetsAClosingPlane) {
    LtliHeader h; // FMA 350, DFI 10, IC -90
    CLumDat d;
    ASSERT_TRUE(ReadLtli(h, d).ok);
    EXPECT_EQ(d.GetSymmetryCodePlanes(), kSymNone);
    // The 36 file planes stop at 350 degrees; a copy of plane 0 at 360 makes the 37th and closes
    // the circle.
    ASSERT_EQ(d.GetNrPlaneAngles(), 37);
    EXPECT_NEAR(d.GetPlaneAngles()[36], 2 * kPi, 1e-12);
    EXPECT_EQ(FilePlaneOf(d, 36), 0);
    for (int i = 0; i < 36; ++i)
        EXPECT_EQ(FilePlaneOf(d, i), i);
    ASSERT_EQ(d.GetNrConeAngles(), 4);
    EXPECT_NEAR(d.GetConeAngles()[3], 90 * kDeg, 1e-12);
    // Plane 5 at cone 2 holds 100 × 5 + 2, which also shows that planes and cones are not swapped.
    EXPECT_FLOAT_EQ(d.GetRow(2)[5], 502.0f);
}

TEST(Ltli, PlanesTurnedByIc) {
    struct Case {
        int ic;
        int plane, filePlane;
    };
    // n = 36 file planes; IC 0 starts at a quarter turn, 90 at a half, 180
    // three quarters; the closing plane repeats data-set plane 0.
    const Case cases[] = {{0, 0, 9},    {0, 27, 0},   {0, 36, 9},  {90, 0, 18},
                          {90, 17, 35}, {180, 0, 27}, {180, 9, 0}, {-180, 10, 1}};
    // The file plane is (plane + (IC + 90) / 10) mod 36. For IC 90 the shift is 18, so plane 17
    // comes from 35; for IC -180 it is -9, so plane 10 comes from 1, the same turn as IC 180.
    for (const Case& c : cases) {
        LtliHeader h;
        h.ic = c.ic;
        CLumDat d;
        ASSERT_TRUE(ReadLtli(h, d).ok);
        EXPECT_EQ(FilePlaneOf(d, c.plane), c.filePlane) << "IC " << c.ic << " plane " << c.plane;
    }
}

TEST(Ltli, SymmetryAndPlaneOrderFromFmaAndIc) {
    struct Case {
        const char* name;
        int fma, dfi, ic;
        int16_t code;
        int planes;
        double firstDeg, lastDeg;
        bool reversed;
    };
    // FMA gives the extent and IC the half or quarter it covers: 180 / 15 + 1 = 13 planes, 90 / 15
    // + 1 = 7. A reversed case takes its first plane from the last file plane, 12 or 6. With FMA 0
    // a single plane is left, whatever DFI says.
    const Case cases[] = {
        {"half_c0_c180", 180, 15, 90, kSymC0C180, 13, 0, 180, true},
        {"half_c0_c180_minus_90", 180, 15, -90, kSymC0C180, 13, 0, 180, false},
        {"half_c90_c270", 180, 15, 0, kSymC90C270, 13, 90, 270, true},
        {"half_c90_c270_180", 180, 15, 180, kSymC90C270, 13, 90, 270, false},
        {"quarter_ic_90", 90, 15, 90, kSymBoth, 7, 0, 90, false},
        {"quarter_ic_0", 90, 15, 0, kSymBoth, 7, 0, 90, true},
        {"rotational", 0, 15, 0, kSymRotational, 1, 0, 0, false},
    };
    for (const Case& c : cases) {
        LtliHeader h;
        h.fma = c.fma;
        h.dfi = c.dfi;
        h.ic = c.ic;
        CLumDat d;
        ASSERT_TRUE(ReadLtli(h, d).ok) << c.name;
        EXPECT_EQ(d.GetSymmetryCodePlanes(), c.code) << c.name;
        ASSERT_EQ(d.GetNrPlaneAngles(), c.planes) << c.name;
        EXPECT_NEAR(d.GetPlaneAngles()[0], c.firstDeg * kDeg, 1e-12) << c.name;
        EXPECT_NEAR(d.GetPlaneAngles()[c.planes - 1], c.lastDeg * kDeg, 1e-12) << c.name;
        EXPECT_EQ(FilePlaneOf(d, 0), c.reversed ? c.planes - 1 : 0) << c.name;
        // Looks at another cone than the line above, so an order turned in the first row alone
        // would fail.
        EXPECT_EQ(FilePlaneOf(d, c.planes - 1, 2), c.reversed ? 0 : c.planes - 1) << c.name;
    }
}

TEST(Ltli, SizesInCentimetresOrMetres) {
    struct Case {
        int l, w, h;
        float length, width, height;
    };
    // The same fields carry either unit: 60 reads as centimetres and gives 0.6 m, while 1 and 2
    // are taken as metres. Zero sizes stay zero and still give a box.
    const Case cases[] = {{60, 60, 10, 0.6f, 0.6f, 0.1f}, {1, 1, 2, 1, 1, 2}, {0, 0, 0, 0, 0, 0}};
    for (const Case& c : cases) {
        LtliHeader h;
        h.l = c.l, h.w = c.w, h.h = c.h;
        CLumDat d;
        ASSERT_TRUE(ReadLtli(h, d).ok);
        EXPECT_EQ(d.GetGeometry().kind, kShapeBox);
        EXPECT_FLOAT_EQ(d.GetGeometry().length[0], c.length);
        EXPECT_FLOAT_EQ(d.GetGeometry().length[1], c.width);
        EXPECT_FLOAT_EQ(d.GetGeometry().length[2], c.height);
        EXPECT_EQ(d.GetOpticalShape().kind, kShapeNone);
    }
}

TEST(Ltli, RefusedWithTheLabel) {
    struct Case {
        const char* name;
        std::function<void(LtliHeader&)> edit;
        const char* label;
    };
    // One field departs from a header that reads, so the label expected is that of the field at
    // fault. With 16 values a line the numbers themselves are unchanged; 144 of them fill nine
    // lines, and the layout alone is refused.
    const Case cases[] = {
        {"ic_45", [](LtliHeader& h) { h.ic = 45; }, "IC"},
        {"dga_0", [](LtliHeader& h) { h.dga = 0; }, "DGA"},
        {"gma_60", [](LtliHeader& h) { h.gma = 60; }, "GMA"},
        {"fma_400", [](LtliHeader& h) { h.fma = 400; }, "FMA"},
        {"dfi_0", [](LtliHeader& h) { h.dfi = 0; }, "DFI"},
        {"identifier", [](LtliHeader& h) { h.id = "LTLX"; }, "Id"},
        {"sixteen_values_a_line", [](LtliHeader& h) { h.valuesPerLine = 16; }, "Intensity Values"},
    };
    for (const Case& c : cases) {
        // Built anew for each case, so an earlier edit does not carry over.
        LtliHeader h;
        c.edit(h);
        CLumDat d;
        ExpectRefused(ReadLtli(h, d), 309, c.label, c.name);
    }
    // A file cut short in its values, and a value with a decimal point.
    std::string text = MakeLtli(LtliHeader{});
    CLumDat d;
    // The list is evaluated left to right: the half-length copy is taken before replace changes
    // text in place. The replacement is eight characters like the two values it covers, so the
    // columns stay aligned and the decimal point is the one difference.
    for (const std::string& bad :
         {text.substr(0, text.size() / 2), text.replace(text.find("   0 100"), 8, " 0.5 100")}) {
        ExpectRefused(ReadText<CVexFileReaderLtli>(bad, "cut.ltl", d), 309, "Intensity Values",
                      bad.substr(bad.size() - 20));
    }
}

// A negative intensity (a measurement's noise below zero, here the least a
// whole number can be) is read as it is, and the lookup takes it as no
// light; the directions around keep theirs. A decimal one is no whole
// number, as the format's values are, and is refused like any other.
TEST(Ltli, ANegativeIntensityIsReadAndLooksUpAsNoLight) {
    LtliHeader h;
    // Exactly four characters, so the neighbouring values keep their columns. With IC -90 it lands
    // in plane 0 at the 30 degree cone.
    h.plane0Cone1 = "  -1";
    CLumDat d;
    ASSERT_TRUE(ReadLtli(h, d).ok);
    EXPECT_EQ(d.GetRow(1)[0], -1.0f);
    // The three directions fall on table points: -1 at plane 0, then 2 one cone further down and
    // 101 one plane on, so both lookups must stay positive beside the negative entry.
    for (int16_t mode : {kInterpolateBilinear, kInterpolateThreePoint}) {
        EXPECT_EQ(d.GetIntensity(0.0, 30 * kDeg, mode), 0.0f) << "mode " << mode;
        EXPECT_GT(d.GetIntensity(0.0, 60 * kDeg, mode), 0.0f) << "mode " << mode;
        EXPECT_GT(d.GetIntensity(10 * kDeg, 30 * kDeg, mode), 0.0f) << "mode " << mode;
    }
    h.plane0Cone1 = "-0.1";
    ExpectRefused(ReadLtli(h, d), 309, "Intensity Values", "-0.1");
}

TEST(Ltli, LabelsStrippedFromTheTextLines) {
    struct Case {
        std::string measurement, manufacturer, type, source;
        std::string code, sequence, brand, housing, optic, lamp;
    };
    // 60 characters after the label: the first 35 become the housing name and the next 20 the
    // optic name; the last 5 are dropped.
    const std::string longType = "Type: " + std::string(35, 'h') + std::string(25, 'o');
    // Labels are matched in several languages, in either case, with or without a colon, and a line
    // without one is kept whole. The 11 characters of M1234567-01 split into a code of 10 and a
    // sequence of 1; the brand is cut at 12, which keeps its trailing blank.
    const Case cases[] = {
        {"  measurement : M1234567-01", "Manufacturer: Lumen Works International",
         "Luminaire: Panel", "Light sources: LED", "M1234567-0", "1", "Lumen Works ", "Panel", "",
         "LED"},
        {"M\xC5LING: 99-17", "FABRICAT: Lys A/S", "TYPE Armatur", "LYSKILDER: T5 2x28W", "99-17",
         "", "Lys A/S", "Armatur", "", "T5 2x28W"},
        {"MALINGENT 42", "Lumen", longType, "LAMP: HIT 70", "42", "", "Lumen", std::string(35, 'h'),
         std::string(20, 'o'), "HIT 70"},
    };
    for (const Case& c : cases) {
        LtliHeader h;
        h.measurement = c.measurement;
        h.manufacturer = c.manufacturer;
        h.type = c.type;
        h.source = c.source;
        CLumDat d;
        ASSERT_TRUE(ReadLtli(h, d).ok);
        EXPECT_EQ(d.GetMeasurementCode(), c.code);
        EXPECT_EQ(d.GetMeasurementCodeSequence(), c.sequence);
        EXPECT_EQ(d.GetBrandName(), c.brand);
        EXPECT_EQ(d.GetHousingName(), c.housing);
        EXPECT_EQ(d.GetOpticName(), c.optic);
        EXPECT_EQ(d.GetLampName(), c.lamp);
        // The header gives no lamp flux, yet the table still has its basis of 1000 lumen.
        EXPECT_FALSE(d.HasLampFlux());
        EXPECT_FLOAT_EQ(d.GetLumenBasis(), 1000.0f);
    }
}

TEST(Ltli, RecognisedByExtensionOrIdentifierColumns) {
    const std::string text = MakeLtli(LtliHeader{});
    struct Case {
        const char* name;
        std::string text;
        bool recognised;
    };
    // The extension is enough whatever the content. Otherwise the identifier must stand in its own
    // columns: one blank in front moves it out of place, and a short line does not reach them.
    const Case cases[] = {{"a.LTLI", "x\n", true},
                          {"a.dat", text, true},
                          {"a.dat", " " + text, false},
                          {"a.dat", "short LTLI\n", false}};
    for (const Case& c : cases) {
        CReaderStream stream(c.text);
        EXPECT_EQ(CVexFileReaderLtli(stream, c.name).CanRead(), c.recognised) << c.name;
        // Recognition must not consume input, or the next reader to try the stream would start in
        // the middle.
        EXPECT_EQ(stream.Tell(), 0u);
    }
}

TEST(Ltli, FixtureFile) {
    CLumDat d;
    const ReadOutcome out = ReadText<CVexFileReaderLtli>(
        FileBytes(std::filesystem::path(ORV_READER_FIXTURES) / "ltli_fma350_ic0.ltl"),
        "ltli_fma350_ic0.ltl", d);
    ASSERT_TRUE(out.ok);
    // The same turn as IC 0 above, now from a stored file that follows the same value rule: plane
    // 27 wraps round to file plane 0.
    EXPECT_EQ(FilePlaneOf(d, 0), 9);
    EXPECT_EQ(FilePlaneOf(d, 27), 0);
    EXPECT_EQ(d.GetHousingName(), "Panel 600 asymmetric");
}

} // namespace
