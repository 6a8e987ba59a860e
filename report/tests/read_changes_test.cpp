// Values the read of a project changes, printed: the shipped office with
// its first luminaire standing for 150 (the read holds it at 99) or a
// maintenance factor of 0 (read as 1.00) opens with the results of the
// stored value not computed, never printed beside the value it now has;
// computed again, as a print does, it prints what the same office edited to
// the value read prints.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "calc/calculation.h"
#include "calc/room_results.h"
#include "calc/switching_mode.h"
#include "model/luminaire.h"
#include "project/proj_opt.h"
#include "project/project_file.h"
#include "project/testing/project_builder.h"
#include "project/testing/sample_model.h"
#include "report/rep_generator.h"
#include "report/tests/report_fixture.h"
#include "report/tests/result_projects.h"

namespace {

using namespace orv::testing;
using Bytes = std::vector<uint8_t>;

std::unique_ptr<CProjData> Read(const Bytes& image) {
    std::unique_ptr<CProjData> read;
    int32_t kind = -1;
    if (ReadProjectImage(image.data(), static_cast<int32_t>(image.size()), kFileKindIndoor, read,
                         kind) != kProjectLoaded)
        return nullptr;
    return read;
}

Bytes Written(const CProjData& project) {
    Bytes image;
    EXPECT_TRUE(WriteProjectImage(project, kFileKindIndoor, image));
    return image;
}

// Whether any result of the project is computed.
bool AnyComputed(const CProjData& project) {
    for (int16_t i = 0; i < project.GetCalcs().GetCount(); ++i)
        if (project.GetCalcs().GetAt(i)->GetResultsValid())
            return true;
    for (int16_t i = 0; i < project.GetSwiMods().GetCount(); ++i) {
        const CRoomResults* results = project.GetSwiMods().GetAt(i)->GetRoomResults();
        if (results && results->AreSurfaceValuesValid())
            return true;
    }
    return false;
}

CLum& FirstLum(const CProjData& project) {
    return *project.GetLums().GetAt(0);
}

struct Case {
    const char* name;
    // What the file holds: the office with a value its read changes, as
    // another program might have stored it, and its results.
    std::function<void(CProjData&)> stored;
    // The edit that gives the office the value the read takes.
    std::function<void(CProjData&)> edit;
};

TEST(ReadChanges, AValueTheReadChangesPrintsNoResultOfTheStoredValue) {
    const Bytes shipped = ReadFileBytes(ORV_SAMPLES_DIR "/office.OVI");
    ASSERT_NE(Read(shipped), nullptr) << "data/samples/office.OVI is missing";
    const Case cases[] = {
        // Results of the six luminaires beside a quantity of 150.
        {"quantity_150", [](CProjData& p) { FirstLum(p).SetQuantity(150); },
         [](CProjData& p) {
             FirstLum(p).SetQuantity(kMaxLumQuantity);
             p.InvalidateLumResults(&FirstLum(p));
         }},
        // Results computed with a maintenance factor of 0.
        {"maintenance_factor_0",
         [](CProjData& p) {
             CProjOpt options(p.GetProjOpt());
             options.maintenanceFactor = 0.0f;
             p.ApplyProjOpt(options);
             ASSERT_EQ(ComputeProject(p), "");
         },
         [](CProjData& p) {
             CProjOpt options(p.GetProjOpt());
             options.maintenanceFactor = kDefaultMaintenanceFactor;
             p.ApplyProjOpt(options);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<CProjData> stored = Read(shipped);
        ASSERT_TRUE(AnyComputed(*stored)) << "the office no longer ships with results";
        c.stored(*stored);
        const std::string storedText = PrintedText(*stored, std::string("stored_") + c.name);
        const std::unique_ptr<CProjData> read = Read(Written(*stored));
        ASSERT_NE(read, nullptr);
        EXPECT_FALSE(AnyComputed(*read)) << "results of the value stored are kept";
        ASSERT_EQ(ComputeProject(*read), "");

        const std::unique_ptr<CProjData> edited = Read(shipped);
        c.edit(*edited);
        // Computed afresh, as the read one is: the shipped results come from
        // another build, whose last bits may break a tie of two grid values
        // (the least, marked in the table) the other way.
        edited->InvalidateSwiModResults(nullptr);
        ASSERT_EQ(ComputeProject(*edited), "");

        const std::string text = PrintedText(*read, std::string("read_") + c.name);
        EXPECT_EQ(text, PrintedText(*edited, std::string("edited_") + c.name));
        EXPECT_NE(text, storedText);
    }
}

} // namespace
