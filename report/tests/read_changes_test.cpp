// Values the read of a project changes, printed: the shipped office with
// its first luminaire standing for 150 (the read holds it at 99) or a
// maintenance factor of 0 (read as 1.00) opens with the results of the
// stored value not computed, never printed beside the value it now has;
// computed again, as a print does, it prints what the same office edited to
// the value read prints.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "calc/calculation.h"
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

// The office as written, with the bytes of one field made the value's: the
// field is where the image changes when mark sets it in the project.
Bytes OfficeWith(const std::function<void(CProjData&)>& mark, const void* value, size_t size) {
    std::unique_ptr<CProjData> project = Read(ReadFileBytes(ORV_SAMPLES_DIR "/office.OVI"));
    if (!project)
        return {};
    Bytes image = Written(*project);
    mark(*project);
    const Bytes marked = Written(*project);
    if (marked.size() != image.size())
        return {};
    size_t first = image.size(), last = 0;
    for (size_t at = 0; at < image.size(); ++at)
        if (image[at] != marked[at]) {
            first = std::min(first, at);
            last = at;
        }
    // One field, its low bytes first.
    if (first == image.size() || last - first >= size)
        return {};
    std::memcpy(image.data() + first, value, size);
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

// The whole report of the project as the program prints it, as text.
std::string PrintedText(const CProjData& project, const std::string& name) {
    auto texts = ProgramReportTexts();
    CRepSources sources = Sources(project, *texts);
    sources.figureScene = ResultScene();
    sources.figureTransform = ResultFrame();
    sources.lumTypeCode = [&project](const CLumType* t) {
        return static_cast<char>('A' + project.GetLumTypeIndex(t));
    };
    sources.summaryKind = SummaryKind::General;
    CRepGenerator generator(sources);
    const std::string pdf = (OutputFolder() / (name + ".pdf")).string();
    const int pages = PrintToPdf(generator, pdf);
    EXPECT_GE(pages, 1);
    for (int n = 1; n <= pages; ++n)
        PdfPageToPng(pdf, n, name + "_page" + std::to_string(n));
    return Poppler("pdftotext", "-layout '" + pdf + "' -");
}

struct Case {
    const char* name;
    // Sets the field to the marker in a project.
    std::function<void(CProjData&)> mark;
    // The value stored in the file, as its bytes.
    std::vector<uint8_t> stored;
    // The edit that gives the office the value the read takes.
    std::function<void(CProjData&)> edit;
};

template <class T> std::vector<uint8_t> BytesOf(T value) {
    std::vector<uint8_t> bytes(sizeof value);
    std::memcpy(bytes.data(), &value, sizeof value);
    return bytes;
}

CLum& FirstLum(const CProjData& project) {
    return *project.GetLums().GetAt(0);
}

TEST(ReadChanges, AValueTheReadChangesPrintsNoResultOfTheStoredValue) {
    const std::unique_ptr<CProjData> shipped = Read(ReadFileBytes(ORV_SAMPLES_DIR "/office.OVI"));
    ASSERT_NE(shipped, nullptr) << "data/samples/office.OVI is missing";
    ASSERT_TRUE(AnyComputed(*shipped)) << "the office no longer ships with results";
    ASSERT_EQ(FirstLum(*shipped).GetQuantity(), 1);
    const std::string shippedText = PrintedText(*shipped, "office_shipped");
    const Case cases[] = {
        {"quantity_150", [](CProjData& p) { FirstLum(p).SetQuantity(12); },
         BytesOf<int16_t>(150),
         [](CProjData& p) {
             FirstLum(p).SetQuantity(kMaxLumQuantity);
             p.InvalidateLumResults(&FirstLum(p));
         }},
        {"maintenance_factor_0", [](CProjData& p) { p.GetProjOpt().maintenanceFactor = 0.5f; },
         BytesOf<float>(0.0f),
         [](CProjData& p) {
             CProjOpt options(p.GetProjOpt());
             options.maintenanceFactor = kDefaultMaintenanceFactor;
             p.ApplyProjOpt(options);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes file = OfficeWith(c.mark, c.stored.data(), c.stored.size());
        ASSERT_FALSE(file.empty()) << "the field is not where the office stores it";
        const std::unique_ptr<CProjData> read = Read(file);
        ASSERT_NE(read, nullptr);
        EXPECT_FALSE(AnyComputed(*read)) << "results of the value stored are kept";
        ASSERT_EQ(ComputeProject(*read), "");

        const std::unique_ptr<CProjData> edited =
            Read(ReadFileBytes(ORV_SAMPLES_DIR "/office.OVI"));
        ASSERT_NE(edited, nullptr);
        c.edit(*edited);
        ASSERT_EQ(ComputeProject(*edited), "");

        const std::string text = PrintedText(*read, std::string("office_") + c.name);
        EXPECT_EQ(text, PrintedText(*edited, std::string("office_edited_") + c.name));
        EXPECT_NE(text, shippedText);
    }
}

} // namespace
