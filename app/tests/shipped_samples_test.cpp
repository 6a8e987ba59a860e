// Every shipped sample project, opened by the program in the edition its
// extension names: the results it carries are what the program's own
// calculation run computes for it, and the program's refit of the grids
// coupled to the room leaves them standing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/calc_controller.h"
#include "app/edition_flags.h"
#include "app/model_coordinator.h"
#include "calc/calculation.h"
#include "calc/room_results.h"
#include "calc/switching_mode.h"
#include "controls/string_table.h"
#include "document_fixture.h"
#include "model/grid.h"
#include "project/proj_data.h"

namespace fs = std::filesystem;

namespace {

std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// The project files of the samples folder, by name.
std::vector<fs::path> SampleFiles() {
    std::vector<fs::path> files;
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(ORV_SAMPLES_DIR, ec)) {
        const std::string ext = Upper(entry.path().extension().string());
        if (entry.is_regular_file() && (ext == ".OVI" || ext == ".OVA" || ext == ".OVR"))
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The shipped pitch sample; it is part of the repository, so a test that
// needs it fails when it is missing.
fs::path PitchSample() {
    return fs::path(ORV_SAMPLES_DIR) / "pitch.OVA";
}

// The edition whose files carry the extension, and its code.
int32_t EditionOf(const fs::path& file) {
    const std::string ext = Upper(file.extension().string());
    return ext == ".OVA" ? kEditionArea : ext == ".OVR" ? kEditionRoad : kEditionIndoor;
}

// What a calculation's results hold.
struct StoredResults {
    std::string name;
    int16_t nab = 0, nac = 0;
    std::vector<float> values;
    float average = 0, minimum = 0, maximum = 0;
};

StoredResults ResultsOf(const CCalc& calc) {
    StoredResults r;
    r.name = calc.GetDefinition().GetName();
    r.nab = calc.GetPointCountAB();
    r.nac = calc.GetPointCountAC();
    if (const float* const* rows = calc.GetValues())
        for (int16_t j = 0; j < r.nac; ++j)
            r.values.insert(r.values.end(), rows[j], rows[j] + r.nab);
    r.average = calc.GetAverage();
    r.minimum = calc.GetMinimum();
    r.maximum = calc.GetMaximum();
    return r;
}

// Equal but for the last bits that debug and optimised builds differ in.
bool Near(float got, float want) {
    return std::fabs(got - want) <= 1e-4f * std::max(std::fabs(want), 1e-3f);
}

class SampleEdition : public DocumentFixture {
protected:
    // Makes the running program the edition of the sample, with the
    // shipped texts under that edition's names.
    void UseEditionOf(const fs::path& file) {
        const int32_t edition = EditionOf(file);
        if (edition == kEditionIndoor)
            return;
        const std::string code = edition == kEditionArea ? "OVA" : "OVR";
        for (const char* ext : {".ERR", ".DLG", ".RPT"})
            fs::copy_file(DataRoot() / (std::string("OVI_UK") + ext),
                          m_program.Path() / (code + "_UK" + ext));
        m_app->UninstallSelectionMessages();
        m_app->SetDataFolder(m_program.Path());
        ASSERT_TRUE(m_app->SetupEdition(edition));
        m_app->InstallSelectionMessages();
    }

    TempFolder m_program;
};

class ShippedSample : public SampleEdition, public ::testing::WithParamInterface<fs::path> {};

TEST_P(ShippedSample, CarriesTheResultsTheProgramComputes) {
    const fs::path file = GetParam();
    UseEditionOf(file);
    COrvaliteDocument* doc = Open(file);
    ASSERT_NE(doc, nullptr) << file;
    CProjData& project = *doc->GetProject();
    std::vector<CCalc*> calcs;
    std::vector<StoredResults> stored;
    for (int16_t i = 0; i < project.GetCalcs().GetCount(); ++i) {
        CCalc* calc = project.GetCalcs().GetAt(i);
        if (!calc->GetResultsValid())
            continue;
        calcs.push_back(calc);
        stored.push_back(ResultsOf(*calc));
    }
    ASSERT_FALSE(calcs.empty()) << file << " carries no results";

    // Grids that follow the room are already where the program puts them.
    doc->GetCoordinator().UpdateAllRoomGrids();
    for (const CCalc* calc : calcs)
        EXPECT_TRUE(calc->GetResultsValid())
            << calc->GetDefinition().GetName() << ": its grid is not the one the room gives";

    for (CCalc* calc : calcs)
        calc->Invalidate(1);
    for (int16_t i = 0; i < project.GetSwiMods().GetCount(); ++i)
        project.GetSwiMods().GetAt(i)->InvalidateRoomResults();
    ASSERT_EQ(doc->GetCalcController().ComputeAllCalcs(nullptr), 1) << file;

    for (size_t k = 0; k < calcs.size(); ++k) {
        const StoredResults fresh = ResultsOf(*calcs[k]);
        const StoredResults& want = stored[k];
        SCOPED_TRACE(file.filename().string() + ", " + want.name);
        ASSERT_TRUE(calcs[k]->GetResultsValid());
        ASSERT_EQ(fresh.nab, want.nab);
        ASSERT_EQ(fresh.nac, want.nac);
        ASSERT_EQ(fresh.values.size(), want.values.size());
        int wrong = 0;
        for (size_t v = 0; v < want.values.size(); ++v)
            if (!Near(fresh.values[v], want.values[v]) && ++wrong <= 5)
                ADD_FAILURE() << "point " << v % want.nab << ", " << v / want.nab << ": stored "
                              << want.values[v] << ", computed " << fresh.values[v];
        EXPECT_EQ(wrong, 0);
        EXPECT_TRUE(Near(fresh.average, want.average)) << fresh.average << " " << want.average;
        EXPECT_TRUE(Near(fresh.minimum, want.minimum)) << fresh.minimum << " " << want.minimum;
        EXPECT_TRUE(Near(fresh.maximum, want.maximum)) << fresh.maximum << " " << want.maximum;
    }
}

// The pitch sample with the points along AB of its glare grid (the 16-bit
// count of the file's first grid of 7 × 10 points; byte 5761 of the sample
// as it was first shipped) set to the case's count: a count no
// program writes is refused on opening; a grid without points along a side,
// or with more than a grid may hold, is refused with its message before the
// calculation; the counts in the range compute.
struct GlareGridCount {
    const char* name;
    int16_t count;
    bool opens;
    bool computes;
};

class PitchGlareGridCount : public SampleEdition,
                            public ::testing::WithParamInterface<GlareGridCount> {};

TEST_P(PitchGlareGridCount, IsRefusedWhereItCannotBeComputed) {
    const GlareGridCount& c = GetParam();
    const fs::path sample = PitchSample();
    ASSERT_TRUE(fs::exists(sample)) << "the repository ships " << sample.string();
    const std::string bytes = Bytes(sample);
    // The glare grid is the first grid the file holds, with 7 points along
    // AB and 10 along AC; the test checks below that it is the one changed.
    const std::size_t countAt = bytes.find(std::string("\x07\x00\x0a\x00", 4));
    ASSERT_NE(countAt, std::string::npos) << "the sample holds no grid of 7 × 10 points";
    std::vector<uint8_t> image(bytes.begin(), bytes.end());
    std::memcpy(image.data() + countAt, &c.count, 2);
    const fs::path file = m_files.Path() / "pitch.OVA";
    WriteBytes(file, image);
    UseEditionOf(file);

    if (!c.opens) {
        Answerer::Press(IDCANCEL);
        EXPECT_EQ(Open(file), nullptr);
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{Box(98, file.string())});
        return;
    }
    COrvaliteDocument* doc = Open(file);
    ASSERT_NE(doc, nullptr);
    CProjData& project = *doc->GetProject();
    const CGrid* glareGrid = nullptr;
    for (int16_t i = 0; i < project.GetCalcs().GetCount(); ++i)
        if (const CCalc* calc = project.GetCalcs().GetAt(i);
            calc->GetDefinition().GetKind() == static_cast<int16_t>(CalcKind::GlareRating))
            glareGrid = calc->GetDefinition().GetGrid();
    ASSERT_NE(glareGrid, nullptr);
    ASSERT_EQ(glareGrid->GetPointsAB(), c.count);
    Answerer::Reset();
    if (!c.computes)
        Answerer::Press(IDOK);
    EXPECT_EQ(doc->GetCalcController().ComputeAllCalcs(nullptr), c.computes ? 1 : 0);
    if (c.computes) {
        EXPECT_TRUE(BoxTexts().empty());
        for (int16_t i = 0; i < project.GetCalcs().GetCount(); ++i)
            EXPECT_TRUE(project.GetCalcs().GetAt(i)->GetResultsValid());
    } else {
        std::string text = Box(329, glareGrid->GetName());
        for (int side = 0; side < 2; ++side)
            text.replace(text.find("%d"), 2, std::to_string(kMaxGridSidePoints));
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{text});
    }
}

INSTANTIATE_TEST_SUITE_P(
    Samples, PitchGlareGridCount,
    ::testing::Values(GlareGridCount{"negative", -1, false, false},
                      GlareGridCount{"none", 0, true, false}, GlareGridCount{"one", 1, true, true},
                      GlareGridCount{"most", kMaxGridSidePoints, true, true},
                      GlareGridCount{"beyond_most", kMaxGridSidePoints + 1, true, false},
                      GlareGridCount{"largest_short", 32767, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The pitch sample with the road generator's flag set on its glare grid
// (two bytes after the 26 of the name, 42 before the counts): only the road
// generator sets it, and only in a Road project, so an Area project with it
// is refused on opening, before any calculation, with the reader's message;
// were it counted, 500 × 500 points would compute for minutes.
struct FlaggedGlareGrid {
    const char* name;
    int16_t pointsAB, pointsAC;
};

class PitchFlaggedGlareGrid : public SampleEdition,
                              public ::testing::WithParamInterface<FlaggedGlareGrid> {};

TEST_P(PitchFlaggedGlareGrid, IsRefusedOnOpening) {
    const FlaggedGlareGrid& c = GetParam();
    const fs::path sample = PitchSample();
    ASSERT_TRUE(fs::exists(sample)) << "the repository ships " << sample.string();
    const std::string bytes = Bytes(sample);
    const std::size_t countAt = bytes.find(std::string("\x07\x00\x0a\x00", 4));
    ASSERT_NE(countAt, std::string::npos) << "the sample holds no grid of 7 × 10 points";
    constexpr std::size_t kFlagBeforeCounts = 42;
    ASSERT_GE(countAt, kFlagBeforeCounts + 26);
    ASSERT_EQ(bytes.compare(countAt - kFlagBeforeCounts - 26, 6, std::string("Pitch\0", 6)), 0)
        << "the grid's name is not where the record puts it";
    std::vector<uint8_t> image(bytes.begin(), bytes.end());
    const int16_t flag = 1;
    std::memcpy(image.data() + countAt - kFlagBeforeCounts, &flag, 2);
    std::memcpy(image.data() + countAt, &c.pointsAB, 2);
    std::memcpy(image.data() + countAt + 2, &c.pointsAC, 2);
    const fs::path file = m_files.Path() / "pitch.OVA";
    WriteBytes(file, image);
    UseEditionOf(file);
    Answerer::Press(IDCANCEL);
    EXPECT_EQ(Open(file), nullptr);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{Box(98, file.string())});
}

INSTANTIATE_TEST_SUITE_P(Samples, PitchFlaggedGlareGrid,
                         ::testing::Values(FlaggedGlareGrid{"as_shipped", 7, 10},
                                           FlaggedGlareGrid{"p500x500", 500, 500},
                                           FlaggedGlareGrid{"p32767x1", 32767, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The pitch sample with one coordinate that cannot be real, the x of its
// glare grid's point A (38 bytes before the counts): refused on opening with
// the reader's message instead of printing empty pictures.
class PitchCoordinate : public SampleEdition, public ::testing::WithParamInterface<float> {};

TEST_P(PitchCoordinate, IsRefusedOnOpening) {
    const fs::path sample = PitchSample();
    ASSERT_TRUE(fs::exists(sample)) << "the repository ships " << sample.string();
    const std::string bytes = Bytes(sample);
    const std::size_t countAt = bytes.find(std::string("\x07\x00\x0a\x00", 4));
    ASSERT_NE(countAt, std::string::npos) << "the sample holds no grid of 7 × 10 points";
    constexpr std::size_t kAxBeforeCounts = 38;
    std::vector<uint8_t> image(bytes.begin(), bytes.end());
    float x = 0;
    std::memcpy(&x, image.data() + countAt - kAxBeforeCounts, 4);
    ASSERT_TRUE(std::isfinite(x) && std::fabs(x) < 1000) << "point A is not where it was";
    const float changed = GetParam();
    std::memcpy(image.data() + countAt - kAxBeforeCounts, &changed, 4);
    const fs::path file = m_files.Path() / "pitch.OVA";
    WriteBytes(file, image);
    UseEditionOf(file);
    Answerer::Press(IDCANCEL);
    EXPECT_EQ(Open(file), nullptr);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{Box(98, file.string())});
}

INSTANTIATE_TEST_SUITE_P(Samples, PitchCoordinate,
                         ::testing::Values(std::nanf(""), -3.1e38f, HUGE_VALF, 2e6f),
                         [](const auto& info) {
                             const float v = info.param;
                             return std::string(std::isnan(v)   ? "not_a_number"
                                                : std::isinf(v) ? "infinite"
                                                : v < 0         ? "minus_3_1e38"
                                                                : "beyond_1e6");
                         });

std::string SampleName(const ::testing::TestParamInfo<fs::path>& info) {
    std::string name = info.param.filename().string();
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Samples, ShippedSample, ::testing::ValuesIn(SampleFiles()), SampleName);

} // namespace
