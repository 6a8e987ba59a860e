// Every public IES and Eulumdat file of the shared test data reads without
// a warning, as stored and with CR LF line ends (but the IES files with a
// tilt table, which are refused with one warning), and what the files are
// known to hold arrives in the data set: plane codes and counts, lamp
// sets, shapes, factors, the plane turn of the IES editions and the planes
// of a full circle.
#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <sstream>

#include "base/numbers.h"
#include "readers/tests/reader_fixture.h"

namespace {

constexpr double kDeg = kPi / 180.0;

std::string Relative(const std::filesystem::path& p) {
    return std::filesystem::relative(p, TestDataDir()).string();
}

TEST(RealFiles, EveryFileReadsWithoutWarning) {
    REQUIRE_TESTDATA();
    auto files = FilesIn("ies", {".ies"});
    const auto ldt = FilesIn("ldt", {".ldt"});
    files.insert(files.end(), ldt.begin(), ldt.end());
    std::erase_if(files, HasTiltTable);
    ASSERT_GE(files.size(), 75u);
    for (const auto& path : files) {
        const std::string bytes = FileBytes(path);
        for (const std::string& text : {bytes, ToCrlf(bytes)}) {
            CLumDat d;
            const ReadOutcome out = ReadAny(text, path.filename().string(), d);
            EXPECT_TRUE(out.ok) << Relative(path);
            for (const CapturedWarning& w : out.warnings)
                ADD_FAILURE() << Relative(path) << ": warning " << w.number << " " << w.label;
            if (!out.ok)
                continue;
            EXPECT_TRUE(d.IsComplete()) << Relative(path);
            EXPECT_TRUE(d.HasValidAngles()) << Relative(path);
        }
    }
}

TEST(RealFiles, TiltTableRefusedWithOneWarning) {
    REQUIRE_TESTDATA();
    for (const std::string& file : FilesWithTiltTable()) {
        const std::filesystem::path path = TestDataDir() / file;
        ASSERT_TRUE(std::filesystem::is_regular_file(path)) << file;
        CLumDat d;
        const ReadOutcome out = ReadAny(FileBytes(path), path.filename().string(), d);
        EXPECT_FALSE(out.ok) << file;
        ASSERT_EQ(out.warnings.size(), 1u) << file;
        EXPECT_EQ(out.warnings[0].number, 308) << file;
        EXPECT_EQ(out.warnings[0].label, "Tilt") << file;
    }
}

int16_t PlaneIndex(const CLumDat& d, double deg) {
    return d.FindPlaneAngle(deg * kDeg);
}

struct ShapeCase {
    const char* name;
    const char* file;
    int16_t planeCode; // of the data set
    int planes;
    int cones;
    double firstPlaneDeg;
    double lastPlaneDeg;
};

// Cases print as their name in test listings.
void PrintTo(const ShapeCase& c, std::ostream* os) {
    *os << c.name;
}

const ShapeCase kShapes[] = {
    {"ldt_isym0_full_circle", "ldt/eulumdat-rs/0-0-1.ldt", kSymNone, 25, 37, 0, 360},
    {"ldt_isym1_rotational", "ldt/eulumdat-rs/0-1-1.ldt", kSymRotational, 1, 37, 0, 0},
    {"ldt_isym2_c0_c180", "ldt/eulumdat-rs/0-2-1.ldt", kSymC0C180, 13, 37, 0, 180},
    {"ldt_isym3_c90_c270", "ldt/eulumdat-rs/0-3-1.ldt", kSymC90C270, 13, 37, 90, 270},
    {"ldt_isym4_quadrant", "ldt/eulumdat-rs/0-4-1.ldt", kSymBoth, 7, 37, 0, 90},
    {"ldt_52_unequal_planes", "ldt/eulumdat-rs/road_luminaire.ldt", kSymC90C270, 27, -1, 90, 270},
    {"ldt_one_degree_grid", "ldt/eulumdat-py/sample7.ldt", kSymNone, 361, 181, 0, 360},
    {"ldt_isym1_with_36_planes_listed", "ldt/photometric-viewer/symmetry_about_vertical_axis.ldt",
     kSymRotational, 1, -1, 0, 0},
    {"ies_quadrant", "ies/echowuzangye-CU/1.IES", kSymBoth, -1, -1, 0, 90},
    {"ies_bilateral_turned", "ies/echowuzangye-CU/2.IES", kSymC90C270, -1, -1, 90, 270},
    {"ies_axial", "ies/echowuzangye-CU/7.IES", kSymRotational, 1, -1, 0, 0},
    {"ies_full_circle_with_closing_angle", "ies/echowuzangye-CU/3.IES", kSymNone, -1, -1, 0, 360},
    {"ies_1991_without_closing_angle", "ies/roadrad/HellaEcoLight_2070lm_IESNA91.ies", kSymNone,
     361, 131, 0, 360},
};

class KnownFileTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(KnownFileTest, HoldsWhatTheFileIsKnownToHold) {
    REQUIRE_TESTDATA();
    const ShapeCase& c = GetParam();
    const CLumDat d = ReadShared(c.file);
    ASSERT_TRUE(d.HasTable());
    EXPECT_EQ(d.GetMeasurementSystem(), kSystemCGamma);
    EXPECT_EQ(d.GetSymmetryCodePlanes(), c.planeCode);
    EXPECT_EQ(d.GetSymmetryCodeCones(), kSymNone);
    if (c.planes >= 0) {
        EXPECT_EQ(d.GetNrPlaneAngles(), c.planes);
    }
    if (c.cones >= 0) {
        EXPECT_EQ(d.GetNrConeAngles(), c.cones);
    }
    EXPECT_NEAR(d.GetMinPlaneAngle(), c.firstPlaneDeg * kDeg, 1e-9);
    EXPECT_NEAR(d.GetMaxPlaneAngle(), c.lastPlaneDeg * kDeg, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(RealFiles, KnownFileTest, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RealFiles, FullCircleWithoutClosingAngleKeepsEveryPlane) {
    REQUIRE_TESTDATA();
    // 1991 edition, horizontal angles 0 to 359: C = 450 - h, so h = 0 lies
    // at 90 degrees and h = 90 at 360; the plane at 0 repeats h = 90.
    const std::string file = "ies/roadrad/HellaEcoLight_2070lm_IESNA91.ies";
    const CLumDat d = ReadShared(file);
    const RawIes raw = ParseRawIes(file);
    ASSERT_EQ(raw.nH, 360u);
    const int16_t at90 = PlaneIndex(d, 90), at0 = PlaneIndex(d, 0), at360 = PlaneIndex(d, 360);
    ASSERT_GE(at90, 0);
    ASSERT_GE(at0, 0);
    ASSERT_GE(at360, 0);
    // 1000 lm lamp: the values per 1000 lm are the candela values.
    for (int16_t i = 0; i < d.GetNrConeAngles(); ++i) {
        EXPECT_FLOAT_EQ(d.GetRow(i)[at90], static_cast<float>(raw.At(0, static_cast<size_t>(i))))
            << "the first column is kept, cone " << i;
        EXPECT_FLOAT_EQ(d.GetRow(i)[at360], static_cast<float>(raw.At(90, static_cast<size_t>(i))));
        EXPECT_FLOAT_EQ(d.GetRow(i)[at0], d.GetRow(i)[at360]);
    }
}

TEST(RealFiles, IesnaFileHoldsAtPlaneCWhatTheCieFileListsAtC) {
    REQUIRE_TESTDATA();
    const CLumDat d = ReadShared("ies/eulumdat-rs/MAXWELL-8-T4_MEASURED_IESNA_lm63-1995.ies");
    const RawIes cie = ParseRawIes("ies/eulumdat-rs/MAXWELL-8-T4_MEASURED_CIE_lm63-1995.IES");
    int compared = 0;
    for (size_t hi = 0; hi < cie.nH; ++hi) {
        const int16_t j = PlaneIndex(d, cie.h[hi]);
        ASSERT_GE(j, 0) << "plane " << cie.h[hi];
        for (size_t vi = 0; vi < cie.nV; ++vi, ++compared)
            ASSERT_FLOAT_EQ(d.GetRow(static_cast<int16_t>(vi))[j],
                            static_cast<float>(cie.At(hi, vi)))
                << "C " << cie.h[hi] << ", cone " << vi;
    }
    EXPECT_GT(compared, 1000);
}

TEST(RealFiles, IsymThreeBlocksRunFrom270Down) {
    REQUIRE_TESTDATA();
    // One lamp set, 24 C angles, 37 gamma angles: the intensity blocks start
    // on line 26 + 6 + 10 + 24 + 37 + 1 = 104.
    const std::string file = "ldt/eulumdat-rs/0-3-1.ldt";
    const CLumDat d = ReadShared(file);
    std::istringstream in(FileBytes(TestDataDir() / file));
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);)
        lines.push_back(l);
    const int16_t at270 = PlaneIndex(d, 270), at90 = PlaneIndex(d, 90);
    ASSERT_EQ(at270, 12);
    ASSERT_EQ(at90, 0);
    for (int16_t i = 0; i < 37; ++i) {
        EXPECT_FLOAT_EQ(d.GetRow(i)[at270], std::stof(lines[static_cast<size_t>(103 + i)]));
        EXPECT_FLOAT_EQ(d.GetRow(i)[at90],
                        std::stof(lines[static_cast<size_t>(103 + 12 * 37 + i)]));
    }
}

TEST(RealFiles, LampSetsShapesAndFactors) {
    REQUIRE_TESTDATA();
    // Absolute photometry marked by -1 lamps: one lamp of the set's flux.
    const CLumDat s5 = ReadShared("ldt/eulumdat-py/sample5.ldt");
    EXPECT_EQ(s5.GetNrOfLamps(), 1);
    EXPECT_FLOAT_EQ(s5.GetLampFlux(), 611.9f);
    EXPECT_EQ(s5.GetGeometry().kind, kShapeCylinder);
    EXPECT_FLOAT_EQ(s5.GetGeometry().length[0], 0.128f);
    EXPECT_FLOAT_EQ(s5.GetGeometry().length[1], 0.2f);
    EXPECT_EQ(s5.GetTextualInfo(), "ERCO GmbH") << "the byte-order mark is not part of the text";
    // Two lamp sets: the first one counts.
    const CLumDat s1 = ReadShared("ldt/eulumdat-py/sample1.ldt");
    EXPECT_FLOAT_EQ(s1.GetNrOfLamps() * s1.GetLampFlux(), 1983.0f);
    // -2 lamps of the photometric-viewer files count as two.
    EXPECT_EQ(ReadShared("ldt/photometric-viewer/absolute.ldt").GetNrOfLamps(), 2);
    // The candela multiplier is the correction factor.
    const CLumDat m =
        ReadShared("ies/photometric-viewer-ies95/absolute_photometry_with_multiplier.ies");
    EXPECT_FLOAT_EQ(m.GetCorrectionFactor(), 1.5f);
    // Openings in metres: width -0.12 with length 0 is round.
    const CLumDat round = ReadShared("ies/photometric-viewer-ies95/round_opening.ies");
    EXPECT_EQ(round.GetGeometry().kind, kShapeCylinder);
    EXPECT_FLOAT_EQ(round.GetGeometry().length[0], 0.12f);
    const CLumDat flat = ReadShared("ies/photometric-viewer-ies95/rectangular_opening.ies");
    EXPECT_EQ(flat.GetOpticalShape().kind, kShapeBox) << "a flat rectangle is a box of height 0";
    EXPECT_FLOAT_EQ(flat.GetOpticalShape().length[0], 0.34f);
    EXPECT_FLOAT_EQ(flat.GetOpticalShape().length[1], 0.12f);
    EXPECT_FLOAT_EQ(flat.GetOpticalShape().length[2], 0.0f);
}

} // namespace
