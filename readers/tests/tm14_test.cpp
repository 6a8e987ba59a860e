// CIBSE TM14 files written by the test: the angle lists decide the plane
// symmetry and order, the glare data the luminous area; faults are refused
// with warning 310 and the item's label; a negative intensity is read.
// Every intensity written is 100 × horizontal index + vertical index, so a
// table entry tells which column of the file it came from.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>

#include "base/numbers.h"
#include "readers/tests/reader_fixture.h"
#include "readers/tests/refusal.h"
#include "readers/vex_file_reader_tm14.h"

namespace {

constexpr double kDeg = kPi / 180.0;

std::vector<double> Steps(double from, double to, double step) {
    std::vector<double> v;
    for (double a = from; a <= to + 1e-9; a += step)
        v.push_back(a);
    return v;
}

std::vector<double> Joined(std::vector<double> a, const std::vector<double>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct Tm14File {
    std::string header = "CIBSE/1 test";
    int type = 1;
    double width = 0.6, length = 0.3, height = 0.1;
    std::vector<double> vertical = Steps(0, 180, 45);
    std::vector<double> horizontal = Steps(0, 180, 90);
    int glareShape = 0;
    double base = 0, side = 0, end = 0;
    double firstIntensity = 0; // replaces the value 0 of the first column
};

std::string Numbers(const std::vector<double>& v) {
    std::ostringstream s;
    for (double x : v)
        s << x << ' ';
    return s.str();
}

std::string MakeTm14(const Tm14File& f) {
    std::ostringstream s;
    s << f.header << "\nTR-2024-0017xy\nCAT-42\nWall washer\nLED 3000K\n-\n-\n-\n";
    s << "2 " << f.type << "\n" << f.width << ' ' << f.length << ' ' << f.height << "\n";
    s << "0.9 40 42 0\n" << f.vertical.size() << ' ' << f.horizontal.size() << "\n";
    s << Numbers(f.vertical) << "\n" << Numbers(f.horizontal) << "\n";
    for (size_t i = 0; i < f.horizontal.size(); ++i) {
        for (size_t j = 0; j < f.vertical.size(); ++j)
            s << (i + j == 0 ? f.firstIntensity : static_cast<double>(100 * i + j)) << ' ';
        s << "\n";
    }
    s << f.glareShape << "\n" << f.base << ' ' << f.side << ' ' << f.end << "\n";
    return s.str();
}

ReadOutcome ReadTm14(const Tm14File& f, CLumDat& d) {
    return ReadText<CVexFileReaderTm14>(MakeTm14(f), "wash.cib", d);
}

// The horizontal index of the file a table entry came from.
int ColumnOf(const CLumDat& d, int plane, int cone = 1) {
    return static_cast<int>(d.GetRow(static_cast<int16_t>(cone))[plane]) / 100;
}

TEST(Tm14, HalfTableFrom0To180) {
    Tm14File f;
    CLumDat d;
    ASSERT_TRUE(ReadTm14(f, d).ok);
    EXPECT_EQ(d.GetSymmetryCodePlanes(), kSymC0C180);
    ASSERT_EQ(d.GetNrPlaneAngles(), 3);
    EXPECT_NEAR(d.GetPlaneAngles()[2], 180 * kDeg, 1e-12);
    EXPECT_EQ(ColumnOf(d, 2), 2);
    EXPECT_EQ(d.GetMeasurementSystem(), kSystemCGamma);
    EXPECT_EQ(d.GetNrOfLamps(), 2);
    EXPECT_FLOAT_EQ(d.GetCorrectionFactor(), 0.9f);
    EXPECT_FLOAT_EQ(d.GetPowerConsumption(), 40.0f);
    EXPECT_EQ(d.GetMeasurementCode(), "TR-2024-00");
    EXPECT_EQ(d.GetMeasurementCodeSequence(), "17");
    EXPECT_EQ(d.GetHousingName(), "Wall washer");
    EXPECT_FALSE(d.HasLampFlux());
    // Housing: length 0.3, width 0.6, height 0.1.
    EXPECT_EQ(d.GetGeometry().kind, kShapeBox);
    EXPECT_FLOAT_EQ(d.GetGeometry().length[0], 0.3f);
    EXPECT_FLOAT_EQ(d.GetGeometry().length[1], 0.6f);
}

TEST(Tm14, From270Over0To90LandsOn90To270Reversed) {
    Tm14File f;
    f.horizontal = Joined(Steps(270, 345, 15), Steps(0, 90, 15));
    CLumDat d;
    ASSERT_TRUE(ReadTm14(f, d).ok);
    EXPECT_EQ(d.GetSymmetryCodePlanes(), kSymC90C270);
    ASSERT_EQ(d.GetNrPlaneAngles(), 13);
    for (int i = 0; i < 13; ++i) {
        EXPECT_NEAR(d.GetPlaneAngles()[i], (90 + 15 * i) * kDeg, 1e-9) << i;
        EXPECT_EQ(ColumnOf(d, i), 12 - i) << i;
    }
    // A second step down fails.
    f.horizontal = Joined(Steps(270, 300, 15), Joined(Steps(0, 30, 15), Steps(0, 90, 15)));
    ExpectRefused(ReadTm14(f, d), 310, "HorzAngle", "two steps down");
}

TEST(Tm14, FullTurnClosedAt360) {
    Tm14File f;
    f.horizontal = Steps(0, 345, 15);
    CLumDat d;
    ASSERT_TRUE(ReadTm14(f, d).ok);
    EXPECT_EQ(d.GetSymmetryCodePlanes(), kSymNone);
    ASSERT_EQ(d.GetNrPlaneAngles(), 25);
    EXPECT_NEAR(d.GetPlaneAngles()[24], 2 * kPi, 1e-12);
    EXPECT_EQ(ColumnOf(d, 24), 0);
    EXPECT_EQ(ColumnOf(d, 23), 23);
    // A list that has 360 keeps its count; the last plane repeats 0.
    f.horizontal = Steps(0, 360, 15);
    ASSERT_TRUE(ReadTm14(f, d).ok);
    ASSERT_EQ(d.GetNrPlaneAngles(), 25);
    EXPECT_EQ(ColumnOf(d, 24), 0);
}

TEST(Tm14, BBetaTables) {
    Tm14File f;
    f.type = 2;
    f.vertical = Steps(-90, 90, 30);
    f.horizontal = Steps(0, 90, 15);
    CLumDat d;
    ASSERT_TRUE(ReadTm14(f, d).ok);
    EXPECT_EQ(d.GetMeasurementSystem(), kSystemBBeta);
    EXPECT_EQ(d.GetSymmetryCodePlanes(), kSymC0C180);
    EXPECT_NEAR(d.GetConeAngles()[0], -90 * kDeg, 1e-12);
    // A full turn of B planes from -180 is closed at 180 with the -180 data.
    f.horizontal = Steps(-180, 165, 15);
    ASSERT_TRUE(ReadTm14(f, d).ok);
    EXPECT_EQ(d.GetSymmetryCodePlanes(), kSymNone);
    ASSERT_EQ(d.GetNrPlaneAngles(), 25);
    EXPECT_NEAR(d.GetPlaneAngles()[24], kPi, 1e-12);
    EXPECT_EQ(ColumnOf(d, 24), 0);
    // Planes that do not start at -180 get nothing added.
    f.horizontal = Steps(-90, 165, 15);
    ASSERT_TRUE(ReadTm14(f, d).ok);
    EXPECT_EQ(d.GetNrPlaneAngles(), 18);
}

TEST(Tm14, LuminousAreaFromTheGlareData) {
    struct Case {
        const char* name;
        int shape;
        double base, side, end;
        int16_t kind;
        float l0, l1, l2;
    };
    const Case cases[] = {
        {"rectangular", 1, 0.12, 0.04, 0.03, kShapeBox, 0.4f, 0.3f, 0.1f},
        {"rectangular_base_only", 1, 0.18, 0, 0, kShapeBox, 0.3f, 0.6f, 0},
        {"cylinder", 3, kPi / 100, 0.05, 0, kShapeCylinder, 0.2f, 0.25f, 0},
        {"sphere", 2, kPi / 100, kPi / 100, kPi / 100, kShapeSphere, 0.2f, 0, 0},
        {"sphere_with_other_side", 2, kPi / 100, 0.05, kPi / 100, kShapeNone, 0, 0, 0},
        {"unknown_code", 7, 0.1, 0.1, 0.1, kShapeNone, 0, 0, 0},
    };
    for (const Case& c : cases) {
        Tm14File f;
        f.glareShape = c.shape;
        f.base = c.base, f.side = c.side, f.end = c.end;
        CLumDat d;
        ASSERT_TRUE(ReadTm14(f, d).ok) << c.name;
        const CLumShape& a = d.GetOpticalShape();
        EXPECT_EQ(a.kind, c.kind) << c.name;
        EXPECT_NEAR(a.length[0], c.l0, 1e-6) << c.name;
        EXPECT_NEAR(a.length[1], c.l1, 1e-6) << c.name;
        EXPECT_NEAR(a.length[2], c.l2, 1e-6) << c.name;
    }
    // One size alone gives no housing.
    Tm14File f;
    f.width = 0.6, f.length = 0, f.height = 0;
    CLumDat d;
    ASSERT_TRUE(ReadTm14(f, d).ok);
    EXPECT_EQ(d.GetGeometry().kind, kShapeNone);
}

TEST(Tm14, RefusedWithTheLabel) {
    struct Case {
        const char* name;
        std::function<void(Tm14File&)> edit;
        const char* label;
    };
    const Case cases[] = {
        {"header", [](Tm14File& f) { f.header = "CIBSE/2"; }, "Header"},
        {"type_3", [](Tm14File& f) { f.type = 3; }, "PhotometryType"},
        {"negative_width", [](Tm14File& f) { f.width = -1; }, "Width"},
        {"no_vertical_angles", [](Tm14File& f) { f.vertical.clear(); }, "NrVertAngles"},
        {"type_2_vertical_0_to_90",
         [](Tm14File& f) {
             f.type = 2;
             f.vertical = Steps(0, 90, 30);
         },
         "VertAngle"},
        {"vertical_ending_at_120", [](Tm14File& f) { f.vertical = Steps(0, 120, 30); },
         "VertAngle"},
        {"horizontal_descending",
         [](Tm14File& f) {
             f.horizontal = {0, 90, 45};
         },
         "HorzAngle"},
        // Found by fuzzing: planes beyond 360 degrees, then the closing
        // plane at 360, were out of order.
        {"horizontal_beyond_the_turn",
         [](Tm14File& f) {
             f.horizontal = {101, 203, 401};
         },
         "HorzAngle"},
        {"type_2_horizontal_beyond_180",
         [](Tm14File& f) {
             f.type = 2;
             f.vertical = Steps(-90, 90, 30);
             f.horizontal = {0, 90, 190};
         },
         "HorzAngle"},
        {"area_below_zero", [](Tm14File& f) { f.side = -0.01; }, "OptAreaSide"},
    };
    for (const Case& c : cases) {
        Tm14File f;
        c.edit(f);
        CLumDat d;
        ExpectRefused(ReadTm14(f, d), 310, c.label, c.name);
    }
    // Counts beyond the limit, or beyond what the file can hold, are
    // refused before anything is allocated.
    CLumDat d;
    std::string text = MakeTm14(Tm14File{});
    const size_t counts = text.find("\n5 3\n");
    ASSERT_NE(counts, std::string::npos);
    for (const auto& [replacement, label] :
         {std::pair<std::string, std::string>{"\n40000 3\n", "NrVertAngles"},
          {"\n5 3601\n", "HorzAngle"},
          {"\n3601 3601\n", "VertAngle"}}) {
        std::string bad = text;
        bad.replace(counts, 5, replacement);
        ExpectRefused(ReadText<CVexFileReaderTm14>(bad, "big.cib", d), 310, label, replacement);
    }
}

// A negative intensity (a measurement's noise below zero) is read as it
// is, and the lookup takes it as no light; the directions around keep theirs.
TEST(Tm14, ANegativeIntensityIsReadAndLooksUpAsNoLight) {
    Tm14File f;
    f.firstIntensity = -0.1;
    CLumDat d;
    ASSERT_TRUE(ReadTm14(f, d).ok);
    EXPECT_FLOAT_EQ(d.GetRow(0)[0], -0.1f);
    for (int16_t mode : {kInterpolateBilinear, kInterpolateThreePoint}) {
        EXPECT_EQ(d.GetIntensity(0.0, 0.0, mode), 0.0f) << "mode " << mode;
        EXPECT_GT(d.GetIntensity(0.0, 45 * kDeg, mode), 0.0f) << "mode " << mode;
    }
}

// A plain decimal beyond single precision would overflow the float the
// data set keeps.
TEST(Tm14, NumberBeyondSinglePrecisionRefused) {
    const std::string huge = "1" + std::string(45, '0');
    Tm14File f;
    f.firstIntensity = 7;
    std::string text = MakeTm14(f);
    text.replace(text.find("\n7 "), 3, "\n" + huge + " ");
    CLumDat d;
    ExpectRefused(ReadText<CVexFileReaderTm14>(text, "huge.cib", d), 310, "Intensity", huge);
}

TEST(Tm14, FixtureFile) {
    CLumDat d;
    const ReadOutcome out = ReadText<CVexFileReaderTm14>(
        FileBytes(std::filesystem::path(ORV_READER_FIXTURES) / "tm14_270_to_90.cib"),
        "tm14_270_to_90.cib", d);
    ASSERT_TRUE(out.ok);
    EXPECT_EQ(d.GetSymmetryCodePlanes(), kSymC90C270);
    EXPECT_FLOAT_EQ(d.GetRow(2)[0], 1202.0f); // 90 degrees: the last column
    EXPECT_EQ(d.GetOpticalShape().kind, kShapeBox);
}

TEST(Tm14, Recognition) {
    struct Case {
        const char* name;
        const char* text;
        bool recognised;
    };
    const Case cases[] = {{"a.TM14", "x\n", true},
                          {"a.txt", "\"CIBSE/1 quoted\"\n", true},
                          {"a.txt", "cibse/1\n", false}};
    for (const Case& c : cases) {
        CReaderStream stream(c.text);
        EXPECT_EQ(CVexFileReaderTm14(stream, c.name).CanRead(), c.recognised) << c.text;
        EXPECT_EQ(stream.Tell(), 0u);
    }
}

} // namespace
