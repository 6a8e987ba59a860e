// Damaged results, printed: the shipped pitch with its glare rating maximum
// damaged (nearly 0, or negative), which its values contradict, reads with
// that calculation not computed and, computed again as a print does,
// prints the shipped figures, never "inf", "-0.49" or a negative maximum;
// and a calculation whose maximum is truly 0 prints its uniformities as 0.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "calc/calc_def.h"
#include "calc/calculation.h"
#include "controls/string_printf.h"
#include "project/project_file.h"
#include "project/testing/project_builder.h"
#include "project/testing/sample_model.h"
#include "report/rep_generator.h"
#include "report/tests/report_fixture.h"
#include "report/tests/result_projects.h"
#include "road/pres_forms.h"

namespace {

using namespace orv::testing;
using Bytes = std::vector<uint8_t>;

constexpr float kMarker = 4321.125f;

std::unique_ptr<CProjData> Read(const Bytes& image) {
    std::unique_ptr<CProjData> read;
    int32_t kind = -1;
    if (ReadProjectImage(image.data(), static_cast<int32_t>(image.size()), kFileKindArea, read,
                         kind) != kProjectLoaded)
        return nullptr;
    return read;
}

CCalc* GlareRating(const CProjData& project) {
    for (int16_t i = 0; i < project.GetCalcs().GetCount(); ++i) {
        CCalc* calc = project.GetCalcs().GetAt(i);
        if (calc->GetDefinition().GetKind() == static_cast<int16_t>(CalcKind::GlareRating))
            return calc;
    }
    return nullptr;
}

// The shipped pitch with the glare rating's stored maximum made the value:
// the place is where a marker lands when the project is written with it.
Bytes PitchWithGlareMaximum(float maximum) {
    const Bytes shipped = ReadFileBytes(ORV_SAMPLES_DIR "/pitch.OVA");
    std::unique_ptr<CProjData> project = Read(shipped);
    if (!project || !GlareRating(*project))
        return {};
    CCalc& glare = *GlareRating(*project);
    glare.SetStatistics(glare.GetAverage(), glare.GetMinimum(), kMarker);
    Bytes marked;
    if (!WriteProjectImage(*project, kFileKindArea, marked) || marked.size() != shipped.size())
        return {};
    Bytes damaged = shipped;
    int places = 0;
    for (size_t at = 0; at + 4 <= marked.size(); ++at)
        if (std::memcmp(marked.data() + at, &kMarker, 4) == 0) {
            std::memcpy(damaged.data() + at, &maximum, 4);
            ++places;
        }
    return places == 1 ? damaged : Bytes{};
}

// "inf", "nan" or a negative figure anywhere in the text.
bool HasNonFigure(const std::string& text) {
    return std::regex_search(text, std::regex(R"((^|[^A-Za-z])-?(inf|nan)([^A-Za-z]|$))"));
}

TEST(DamagedResults, APitchGlareRatingMaximumTheValuesContradictPrintsAsComputedAgain) {
    const std::unique_ptr<CProjData> shipped = Read(ReadFileBytes(ORV_SAMPLES_DIR "/pitch.OVA"));
    ASSERT_NE(shipped, nullptr) << "data/samples/pitch.OVA is missing";
    const std::string shippedText = PrintedText(*shipped, "pitch_shipped");
    for (const float maximum : {1e-30f, -40.0f}) {
        SCOPED_TRACE(maximum);
        const Bytes damaged = PitchWithGlareMaximum(maximum);
        ASSERT_FALSE(damaged.empty()) << "data/samples/pitch.OVA is missing or has changed";
        const std::unique_ptr<CProjData> project = Read(damaged);
        ASSERT_NE(project, nullptr);
        CCalc& glare = *GlareRating(*project);
        ASSERT_FALSE(glare.GetResultsValid());
        ASSERT_EQ(ComputeProject(*project), "");
        ASSERT_TRUE(glare.GetResultsValid());

        const std::string text = PrintedText(*project, maximum < 0.0f ? "pitch_glare_max_negative"
                                                                      : "pitch_glare_max_0");
        EXPECT_FALSE(HasNonFigure(text)) << text;
        EXPECT_EQ(text.find("-0.49"), std::string::npos) << text;
        EXPECT_EQ(text, shippedText);
    }
}

// All values 0: the maximum and the average are 0, and so are the
// uniformities, printed 0.00.
TEST(DamagedResults, AMaximumOf0PrintsUniformitiesOf0) {
    std::unique_ptr<CProjData> project =
        ValueProject(3, 3, CVector3D(0, 0, 0), CVector3D(4, 0, 0), CVector3D(0, 4, 0),
                     [](int, int) { return 0.0f; });
    CCalc& calc = *project->GetCalcs().GetAt(0);
    CPresForms& forms = calc.GetReportForms();
    forms.SetIncluded(1);
    forms.SetGraphicalTable(1);
    ASSERT_TRUE(calc.HasStatistics());
    ASSERT_TRUE(calc.HasMinMaxUniformity());
    ASSERT_TRUE(calc.HasMinAvgUniformity());
    const std::string text = PrintedText(*project, "maximum_0");
    EXPECT_FALSE(HasNonFigure(text)) << text;
    EXPECT_TRUE(std::regex_search(
        text, std::regex(R"(Min/Max +Maintenance factor *\n *0\.00 +0\.00 +0\.00 +\d\.\d\d *\n)")))
        << text;
}

} // namespace
