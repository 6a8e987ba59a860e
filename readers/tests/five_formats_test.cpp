// One light distribution, asymmetric in C and in gamma, written by the test
// in all five formats, each with its own plane convention (IES turns its
// horizontal angles by 90 degrees, LTLI with IC 0 starts its file planes a
// quarter turn round), and read through the any-format reader: the five
// data sets give the same intensity in every direction, within what each
// format's number writing keeps. A plane index or order mistake in one
// reader shows here as a difference of tens of candela.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>

#include "base/numbers.h"
#include "readers/tests/reader_fixture.h"
#include "readers/vex_file_reader_any.h"

namespace {

constexpr double kDeg = kPi / 180.0;
constexpr int kPlaneStepDeg = 15, kPlanes = 24; // 0 to 345 degrees
constexpr int kConeStepDeg = 10, kCones = 19;   // 0 to 180 degrees

// cd per 1000 lm towards (C, gamma) in degrees; at least 90 everywhere.
double Intensity(double cDeg, double gammaDeg) {
    const double c = cDeg * kDeg, g = gammaDeg * kDeg;
    return 300 + 100 * std::cos(g) + 80 * std::sin(g) * std::cos(c - 40 * kDeg) +
           30 * std::sin(2 * g) * std::sin(2 * c);
}

std::string Fmt(const char* format, double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

std::string WriteEulumdat() {
    std::string t = "Analytic luminaire\n1\n0\n" + std::to_string(kPlanes) + "\n" +
                    std::to_string(kPlaneStepDeg) + "\n" + std::to_string(kCones) + "\n" +
                    std::to_string(kConeStepDeg) + "\nREP-1\nAnalytic\nA-1\na.ldt\ntoday\n";
    for (int i = 0; i < 9; ++i) // luminaire and luminous-area sizes
        t += "0\n";
    t += "100\n80\n1\n0\n1\n1\nLED\n1000\n840\n1B\n20\n";
    for (int i = 0; i < 10; ++i)
        t += "0.5\n";
    for (int p = 0; p < kPlanes; ++p)
        t += std::to_string(p * kPlaneStepDeg) + "\n";
    for (int g = 0; g < kCones; ++g)
        t += std::to_string(g * kConeStepDeg) + "\n";
    for (int p = 0; p < kPlanes; ++p)
        for (int g = 0; g < kCones; ++g)
            t += Fmt("%.1f\n", Intensity(p * kPlaneStepDeg, g * kConeStepDeg));
    return t;
}

// 1995 edition: the plane C lies at the horizontal angle C - 90.
std::string WriteIes() {
    std::string t = "IESNA:LM-63-1995\n[TEST] REP-1\n[LUMINAIRE] Analytic\nTILT=NONE\n";
    t += "1 1000 1 " + std::to_string(kCones) + " " + std::to_string(kPlanes + 1) +
         " 1 2 0 0 0\n1 1 20\n";
    for (int g = 0; g < kCones; ++g)
        t += std::to_string(g * kConeStepDeg) + " ";
    t += "\n";
    for (int h = 0; h <= kPlanes; ++h)
        t += std::to_string(h * kPlaneStepDeg) + " ";
    t += "\n";
    for (int h = 0; h <= kPlanes; ++h) {
        for (int g = 0; g < kCones; ++g)
            t += Fmt("%.2f ", Intensity(h * kPlaneStepDeg + 90, g * kConeStepDeg));
        t += "\n";
    }
    return t;
}

// IC 0: file plane p holds the C plane (p - n/4) steps round.
std::string WriteLtli() {
    char line[96];
    std::snprintf(line, sizeof line, "%4d%4d%4d%4d%4d%4d%4d%4d%4d%-4s%-8s%-4s%-4s\n", 1,
                  360 - kPlaneStepDeg, 180, kPlaneStepDeg, kConeStepDeg, 0, 0, 0, 0, "LTLI", "1",
                  "", "");
    std::string t = line;
    t += "Measurement: REP-1\nManufacturer: Test\nLuminaire: Analytic\nLamp: LED\n";
    int onLine = 0;
    for (int g = 0; g < kCones; ++g)
        for (int p = 0; p < kPlanes; ++p) {
            const int c = (p - kPlanes / 4) * kPlaneStepDeg;
            t += Fmt("%4.0f", std::round(Intensity(c, g * kConeStepDeg)));
            if (++onLine == 17) {
                t += "\n";
                onLine = 0;
            }
        }
    return t + "\n";
}

std::string WriteTm14() {
    std::string t = "CIBSE/1\nREP-1\nCAT\nAnalytic\nLED\n-\n-\n-\n1 1\n0 0 0\n1 20 20 0\n";
    t += std::to_string(kCones) + " " + std::to_string(kPlanes) + "\n";
    for (int g = 0; g < kCones; ++g)
        t += std::to_string(g * kConeStepDeg) + " ";
    t += "\n";
    for (int p = 0; p < kPlanes; ++p)
        t += std::to_string(p * kPlaneStepDeg) + " ";
    t += "\n";
    for (int p = 0; p < kPlanes; ++p) {
        for (int g = 0; g < kCones; ++g)
            t += Fmt("%.2f ", Intensity(p * kPlaneStepDeg, g * kConeStepDeg));
        t += "\n";
    }
    return t + "0\n0 0 0\n";
}

std::string WriteZanphot() {
    std::string t = "FORMAT=ZANPHOT\nVERSION=2\nHOUSING=Analytic\nLAMP=LED\nLAFLUX=1000\n"
                    "NLPS=1\nPTYP=C\nLUBA=1000\nSYMCON=4\nSYMPLANE=4\n";
    t += "NCON=" + std::to_string(kCones) + "\nNPLA=" + std::to_string(kPlanes + 1) + "\nCONA=";
    for (int g = 0; g < kCones; ++g)
        t += std::to_string(g * kConeStepDeg) + " ";
    t += "\nPLANA=";
    for (int p = 0; p <= kPlanes; ++p)
        t += std::to_string(p * kPlaneStepDeg) + " ";
    t += "\nITABLE=";
    for (int p = 0; p <= kPlanes; ++p) {
        for (int g = 0; g < kCones; ++g)
            t += Fmt("%.2f ", Intensity(p * kPlaneStepDeg, g * kConeStepDeg));
        t += "\n";
    }
    return t;
}

struct Format {
    const char* fileName;
    std::function<std::string()> write;
    double toleranceCd; // what the format's number writing keeps
};

TEST(FiveFormats, OneDistributionGivesTheSameIntensities) {
    const Format formats[] = {
        {"analytic.ldt", WriteEulumdat, 0.051}, {"analytic.ies", WriteIes, 0.006},
        {"analytic.ltl", WriteLtli, 0.501},     {"analytic.cib", WriteTm14, 0.006},
        {"analytic.zph", WriteZanphot, 0.006},
    };
    const CListEInputFormat all = AllPhotometricFileFormats();
    std::vector<CLumDat> sets(std::size(formats));
    for (size_t f = 0; f < std::size(formats); ++f) {
        WarningCapture capture;
        CReaderStream stream(formats[f].write());
        CVexFileReaderAny reader(stream, formats[f].fileName, all);
        ASSERT_TRUE(reader.Read(sets[f])) << formats[f].fileName;
        ASSERT_TRUE(capture.warnings.empty()) << formats[f].fileName;
        ASSERT_TRUE(sets[f].HasValidAngles()) << formats[f].fileName;
    }
    // On the table's own angles each set holds the distribution itself.
    for (size_t f = 0; f < std::size(formats); ++f)
        for (int p = 0; p <= kPlanes; ++p)
            for (int g = 0; g < kCones; ++g) {
                const double c = p * kPlaneStepDeg, gamma = g * kConeStepDeg;
                const float got =
                    sets[f].GetIntensityPerKlm(c * kDeg, gamma * kDeg, kInterpolateBilinear, 0);
                ASSERT_NEAR(got, Intensity(c, gamma), formats[f].toleranceCd)
                    << formats[f].fileName << " at C " << c << ", gamma " << gamma;
            }
    // Between them the five interpolate alike.
    const double between[][2] = {{7.5, 5},   {40, 35},    {95, 92},  {200, 125},
                                 {275, 177}, {352.5, 65}, {359, 15}, {181, 0.5}};
    for (const auto& dir : between) {
        const float ref =
            sets.back().GetIntensityPerKlm(dir[0] * kDeg, dir[1] * kDeg, kInterpolateBilinear, 0);
        for (size_t f = 0; f + 1 < std::size(formats); ++f)
            EXPECT_NEAR(
                sets[f].GetIntensityPerKlm(dir[0] * kDeg, dir[1] * kDeg, kInterpolateBilinear, 0),
                ref, formats[f].toleranceCd + 0.006)
                << formats[f].fileName << " at C " << dir[0] << ", gamma " << dir[1];
    }
}

} // namespace
