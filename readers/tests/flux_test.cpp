// The flux a calculation sees from a luminaire type read from a file (its
// intensities in candela, correction factor included, over the whole
// sphere) against what the file itself states: the published totals of the
// absolute IES files, and LOR × the first lamp set's flux of the Eulumdat
// files; and the light output ratio the flux codes give against the exact
// integral of the same interpolated table.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>

#include "base/numbers.h"
#include "photometry/tests/table_flux.h"
#include "readers/tests/reader_fixture.h"

namespace {

// Agreement asked of the flux a calculation sees with the file's statement.
constexpr double kFluxTolerance = 0.01;
// Integration steps: 0.25 degree of gamma, 1 degree of C. The sum then
// follows the table's bilinear interpolation to well under 0.1 %.
constexpr int kGammaSteps = 720;
constexpr int kCSteps = 360;

// Candela of the whole luminaire integrated over the sphere, lumen.
double SeenFlux(const CLumDat& d) {
    const double dGamma = kPi / kGammaSteps, dC = 2 * kPi / kCSteps;
    double sum = 0.0;
    for (int i = 0; i < kGammaSteps; ++i) {
        const double g = (i + 0.5) * dGamma;
        // The exact solid angle of the band, so the poles weigh right.
        const double band = (std::cos(g - dGamma / 2) - std::cos(g + dGamma / 2)) * dC;
        double ring = 0.0;
        for (int j = 0; j < kCSteps; ++j)
            ring += d.GetIntensityPerKlm((j + 0.5) * dC, g, kInterpolateBilinear, 0);
        sum += ring * band;
    }
    return sum * d.GetNrOfLamps() * d.GetLampFlux() / 1000.0;
}

// Line n (1-based) of a file, without its line end.
std::string LineOf(const std::filesystem::path& path, int n) {
    std::ifstream in(path, std::ios::binary);
    std::string line;
    for (int i = 0; i < n && std::getline(in, line); ++i) {
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}

TEST(Flux, AbsoluteIesFilesMatchTheirPublishedTotals) {
    REQUIRE_TESTDATA();
    std::ifstream csv(TestDataDir() / "ies/echowuzangye-CU/expected_total_flux.csv");
    std::string row;
    std::getline(csv, row); // header
    int files = 0;
    while (std::getline(csv, row)) {
        const std::string file = row.substr(0, row.find(','));
        const double expected = std::stod(row.substr(row.rfind(',') + 1));
        const CLumDat d = ReadShared("ies/echowuzangye-CU/" + file);
        const double seen = SeenFlux(d);
        EXPECT_NEAR(seen / expected, 1.0, kFluxTolerance) << file << ": " << seen << " lm";
        // The lamps carry the integrated flux: nothing rounded it away.
        EXPECT_NEAR(d.GetNrOfLamps() * d.GetLampFlux() / expected, 1.0, kFluxTolerance) << file;
        ++files;
    }
    EXPECT_EQ(files, 8);
}

// Flux of a type B file straight from its numbers: the horizontal angle H
// is the lateral one, so a cell of the grid spans the solid angle
// (sin H2 - sin H1) × (V2 - V1); the cell's value is the mean of its
// corners. Mirrored when the lateral angles start at 0.
double TypeBFluxFromFile(const std::string& relative) {
    const RawIes raw = ParseRawIes(relative);
    constexpr double kRad = kPi / 180.0;
    double sum = 0.0;
    for (size_t i = 1; i < raw.nH; ++i)
        for (size_t j = 1; j < raw.nV; ++j) {
            const double mean =
                (raw.At(i - 1, j - 1) + raw.At(i, j - 1) + raw.At(i - 1, j) + raw.At(i, j)) / 4;
            sum += mean * (std::sin(raw.h[i] * kRad) - std::sin(raw.h[i - 1] * kRad)) *
                   (raw.v[j] - raw.v[j - 1]) * kRad;
        }
    return sum * raw.multiplier * (raw.h.front() == 0.0 ? 2.0 : 1.0);
}

TEST(Flux, TypeBFloodKeepsItsLight) {
    REQUIRE_TESTDATA();
    // [_ABSOLUTELUMENS] of the file; its exact integral is 0.9 % above.
    const CLumDat d = ReadShared("ies/echowuzangye-CU/flood_2.1_typeB.IES");
    EXPECT_EQ(d.GetMeasurementSystem(), kSystemBBeta);
    EXPECT_NEAR(SeenFlux(d) / 10601.0, 1.0, kFluxTolerance) << SeenFlux(d);
    EXPECT_NEAR(SeenFlux(d) / TypeBFluxFromFile("ies/echowuzangye-CU/flood_2.1_typeB.IES"), 1.0,
                kFluxTolerance);
    // The flood over lateral angles from -90 to 90 degrees.
    const std::string both = "ies/echowuzangye-CU/flood_2.2_typeB.ies";
    EXPECT_NEAR(SeenFlux(ReadShared(both)) / TypeBFluxFromFile(both), 1.0, kFluxTolerance);
}

TEST(Flux, MultiplierScalesTheStatedTotal) {
    REQUIRE_TESTDATA();
    // 91.6 lm is the table's total before its candela multiplier 1.32.
    const CLumDat d = ReadShared("ies/photompy/B1_module.ies");
    EXPECT_FLOAT_EQ(d.GetCorrectionFactor(), 1.32f);
    EXPECT_NEAR(SeenFlux(d) / d.GetCorrectionFactor() / 91.6, 1.0, kFluxTolerance);
}

TEST(Flux, SmallAbsoluteFluxIsNotRounded) {
    REQUIRE_TESTDATA();
    // A total of 54 lm; a light output ratio rounded to 0.01 gives 50 lm.
    const CLumDat d = ReadShared("ies/photompy/LLIA001477-002.ies");
    const double lamps = d.GetNrOfLamps() * d.GetLampFlux();
    EXPECT_NEAR(lamps / 54.0, 1.0, kFluxTolerance) << lamps;
    EXPECT_NEAR(SeenFlux(d) / 54.0, 1.0, kFluxTolerance) << SeenFlux(d);
}

TEST(Flux, EulumdatTablesMatchTheirLightOutputRatio) {
    REQUIRE_TESTDATA();
    // Synthetic tables that miss their own LOR by 10 to 270 %: only their
    // structure is checked (every file reads, in the real-file test).
    const std::vector<std::string> inconsistent = {"photometric-viewer/", "wiki-batwing.ldt"};
    int checked = 0;
    for (const auto& path : FilesIn("ldt", {".ldt"})) {
        const std::string rel = std::filesystem::relative(path, TestDataDir() / "ldt").string();
        if (std::any_of(inconsistent.begin(), inconsistent.end(),
                        [&](const std::string& s) { return rel.find(s) != std::string::npos; }))
            continue;
        const double lorPercent = std::stod(LineOf(path, 23));
        if (!(lorPercent > 0.0))
            continue;
        const CLumDat d = ReadShared("ldt/" + rel);
        const double firstSetFlux = d.GetNrOfLamps() * d.GetLampFlux();
        const double expected = lorPercent / 100.0 * firstSetFlux;
        EXPECT_NEAR(SeenFlux(d) / expected, 1.0, kFluxTolerance)
            << rel << ": " << SeenFlux(d) << " lm against " << expected;
        ++checked;
    }
    EXPECT_GE(checked, 13);
}

// The flux code N5 (the light output ratio, which the shown flux, the
// other codes and the report's luminaire data build on) of every shared
// photometric file, against the exact integral of its interpolated table.
TEST(Flux, FluxCodesOfEverySharedFileMatchTheIntegralOfTheirTable) {
    REQUIRE_TESTDATA();
    constexpr double kCodeTolerance = 0.002;
    std::vector<std::filesystem::path> files;
    for (const auto& [folder, extension] :
         {std::pair<const char*, const char*>{"ies", ".ies"}, {"ldt", ".ldt"}, {"ugr", ".ldt"}}) {
        const auto found = FilesIn(folder, {extension});
        files.insert(files.end(), found.begin(), found.end());
    }
    std::erase_if(files, HasTiltTable);
    ASSERT_GE(files.size(), 86u);
    for (const auto& path : files) {
        const std::string name = std::filesystem::relative(path, TestDataDir()).string();
        CLumDat d;
        WarningCapture quiet; // every file reads cleanly (the real-file test)
        ASSERT_TRUE(ReadAny(FileBytes(path), path.filename().string(), d).ok) << name;
        d.ComputeCIECodes();
        const double exact = orv::testing::ExactTableFlux(d);
        if (exact <= 0.0) {
            EXPECT_NEAR(d.GetUnroundedLightOutputRatio(), 0.0, 1e-6) << name;
            continue;
        }
        EXPECT_NEAR(d.GetUnroundedLightOutputRatio() / exact, 1.0, kCodeTolerance)
            << name << ": N5 " << d.GetUnroundedLightOutputRatio() << " against " << exact;
    }
}

} // namespace
