// Every reader ends in the data set's completion: a file whose housing is
// longer than any luminaire (a length field scaled a thousand times too
// large), or whose table claims far more light than its lamps give, is
// refused with the format's warning naming the field, and no type is made
// of it; a usable file comes out with its flux codes computed.
#include <gtest/gtest.h>

#include <string>

#include "photometry/lum_dat.h"
#include "photometry/lum_dat_check.h"
#include "photometry/lum_shape.h"
#include "readers/reader_warning.h"
#include "readers/tests/reader_fixture.h"
#include "readers/tests/refusal.h"
#include "readers/vex_file_reader_any.h"

namespace {

// Through the any-format reader, the way the photometric file dialog reads.
ReadOutcome ReadFile(const std::string& bytes, const std::string& fileName, CLumDat& d) {
    WarningCapture capture;
    CReaderStream stream(bytes);
    CVexFileReaderAny reader(stream, fileName, AllPhotometricFileFormats());
    ReadOutcome out;
    out.ok = reader.Read(d);
    out.warnings = capture.warnings;
    return out;
}

// Two planes, three cones, 100 cd per 1000 lm everywhere unless given.
std::string Eulumdat(const std::string& lumLengthMm, const std::string& intensity = "100") {
    std::string t = "Small\n1\n1\n1\n0\n3\n90\nREP-1\nSmall\nS-1\ns.ldt\ntoday\n";
    t += lumLengthMm + "\n500\n50\n";
    for (int i = 0; i < 6; ++i) // luminous area
        t += "0\n";
    t += "100\n80\n1\n0\n1\n1\nLED\n1000\n840\n1B\n20\n";
    for (int i = 0; i < 10; ++i)
        t += "0.5\n";
    t += "0\n0\n90\n180\n";
    for (int g = 0; g < 3; ++g)
        t += intensity + "\n";
    return t;
}

// Metres (units type 2): width, length, height.
std::string Ies(const std::string& lengthM) {
    return "IESNA:LM-63-1995\n[TEST] REP-1\n[LUMINAIRE] Small\nTILT=NONE\n"
           "1 1000 1 3 1 1 2 0.5 " +
           lengthM + " 0.1\n1 1 20\n0 90 180\n0\n100 100 100\n";
}

// Metres: width, length, height.
std::string Tm14(const std::string& lengthM) {
    return "CIBSE/1\nREP-1\nCAT\nSmall\nLED\n-\n-\n-\n1 1\n0.5 " + lengthM +
           " 0.1\n1 20 20 0\n3 1\n0 90 180\n0\n100 100 100\n0\n0 0 0\n";
}

// A box housing: GEOL1 height, GEOL2 length, GEOL3 width, metres.
std::string Zanphot(const std::string& lengthM) {
    return "FORMAT=ZANPHOT\nVERSION=2\nHOUSING=Small\nLAMP=LED\nLAFLUX=1000\nNLPS=1\nPTYP=C\n"
           "LUBA=1000\nSYMCON=4\nSYMPLANE=1\nGEOTYPE=3\nGEOL1=0.1\nGEOL2=" +
           lengthM + "\nGEOL3=0.5\nNCON=3\nNPLA=1\nCONA=0 90 180\nPLANA=0\nITABLE=100 100 100\n";
}

struct Case {
    const char* fileName;
    std::string usable, tooLong;
    int message;
    const char* label;
};

TEST(Completion, AHousingLongerThanAnyLuminaireIsRefusedNamingItsField) {
    const Case cases[] = {
        {"small.ldt", Eulumdat("600"), Eulumdat("150000"), kMessageEulumdatField, "LumLength"},
        {"small.ies", Ies("0.6"), Ies("150"), kMessageIesField, "Luminaire Length"},
        {"small.cib", Tm14("0.6"), Tm14("150"), kMessageTm14Field, "Length"},
        {"small.zph", Zanphot("0.6"), Zanphot("150"), kMessageKeywordValue, "GEOL2"},
    };
    for (const Case& c : cases) {
        CLumDat usable;
        const ReadOutcome read = ReadFile(c.usable, c.fileName, usable);
        ASSERT_TRUE(read.ok) << c.fileName;
        EXPECT_TRUE(read.warnings.empty()) << c.fileName;
        EXPECT_NEAR(usable.GetGeometry().length[0] + usable.GetGeometry().length[1], 1.1, 1e-5)
            << c.fileName;
        // The completion computed the flux codes the file does not give.
        EXPECT_TRUE(usable.HasLightOutputRatio()) << c.fileName;
        EXPECT_FALSE(FindPhotometryFault(usable)) << c.fileName;

        CLumDat refused;
        ExpectRefused(ReadFile(c.tooLong, c.fileName, refused), c.message, c.label, c.fileName);
    }
}

// At the bound the housing is taken; the next float above it is not.
TEST(Completion, TheLongestHousingIsTheProjectFilesBound) {
    CLumDat atBound;
    ASSERT_TRUE(ReadFile(Ies("100"), "bound.ies", atBound).ok);
    EXPECT_EQ(atBound.GetGeometry().length[0], kMaxLumShapeLengthM);
    CLumDat above;
    ExpectRefused(ReadFile(Ies("100.001"), "above.ies", above), kMessageIesField,
                  "Luminaire Length", "just above the bound");
}

// Intensities that are numbers but give a light output ratio of millions.
TEST(Completion, ATableOfAbsurdIntensitiesIsRefused) {
    CLumDat d;
    ExpectRefused(ReadFile(Eulumdat("600", "1e12"), "absurd.ldt", d), kMessageEulumdatField,
                  "ITable", "absurd intensities");
    // Many times the lamps' flux (a badly stated lamp flux) is still read.
    CLumDat bright;
    EXPECT_TRUE(ReadFile(Eulumdat("600", "2000"), "bright.ldt", bright).ok);
    EXPECT_GT(bright.GetUnroundedLightOutputRatio(), 20.0f);
}

} // namespace
