// From a real file to a calculation without any window: a file read into a
// luminaire type (default name, flux code computed), one luminaire 3 m
// above a floor grid, and the engine's illuminance straight below and 45
// degrees off the nadir against the file's own intensities there.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>

#include "photometry/lum_type.h"
#include "readers/tests/one_luminaire_scene.h"
#include "readers/tests/reader_fixture.h"

namespace {

using namespace one_luminaire;

std::vector<std::string> FileLines(const std::string& relative) {
    std::istringstream in(FileBytes(TestDataDir() / relative));
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);)
        lines.push_back(l);
    return lines;
}

TEST(EndToEnd, EulumdatFileLightsAGrid) {
    REQUIRE_TESTDATA();
    const std::string file = "ldt/eulumdat-py/sample3.ldt";
    OneLuminaire scene(new CLumDat(ReadShared(file)));
    EXPECT_EQ(scene.type.GetName(), "NEO U LED12800-840 BK 0IF CH   1 x LED / 4000")
        << "housing, lamp count and lamp, colour; cut at 45 characters";
    EXPECT_TRUE(scene.type.GetLumDat()->HasCIECodes());
    EXPECT_NEAR(scene.type.GetLumDat()->GetLightOutputRatio(), 1.0, 0.01) << "LOR 100 %";
    // 87.6922 cd/klm straight down, 12.8 klm, 3 m.
    EXPECT_NEAR(scene.Lux(3, 3) / (87.6922 * 12.8 / 9.0), 1.0, kIlluminanceTolerance);
    // The file's values at gamma 45 (index 9 of 37) in the planes C90 and
    // C180 (blocks 6 and 12 of 24); the blocks start on line 104.
    const std::vector<std::string> lines = FileLines(file);
    const double c90 = std::stod(lines[103 + 6 * 37 + 9]) * 12.8;
    const double c180 = std::stod(lines[103 + 12 * 37 + 9]) * 12.8;
    EXPECT_NEAR(scene.Lux(6, 3) / At45Degrees(c90), 1.0, kIlluminanceTolerance);
    EXPECT_NEAR(scene.Lux(3, 6) / At45Degrees(c180), 1.0, kIlluminanceTolerance);
}

TEST(EndToEnd, AbsoluteIesFileLightsAGrid) {
    REQUIRE_TESTDATA();
    // Absolute photometry: candela × the multiplier 1.0043784 is what the
    // luminaire emits. 37 vertical angles (5 degrees), 25 horizontal ones
    // (15 degrees); horizontal 0 faces C90, horizontal 90 faces C180.
    const std::string file = "ies/echowuzangye-CU/3.IES";
    OneLuminaire scene(new CLumDat(ReadShared(file)));
    EXPECT_FALSE(scene.type.GetName().empty());
    EXPECT_TRUE(scene.type.GetLumDat()->HasCIECodes());
    const RawIes raw = ParseRawIes(file);
    auto cd = [&](size_t h, size_t v) { return raw.At(h, v) * raw.multiplier; };
    EXPECT_NEAR(scene.Lux(3, 3) / (cd(0, 0) / (kHeightM * kHeightM)), 1.0, kIlluminanceTolerance);
    EXPECT_NEAR(scene.Lux(6, 3) / At45Degrees(cd(0, 9)), 1.0, kIlluminanceTolerance);
    EXPECT_NEAR(scene.Lux(3, 6) / At45Degrees(cd(6, 9)), 1.0, kIlluminanceTolerance);
}

} // namespace
