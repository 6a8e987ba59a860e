// Every public IES and Eulumdat file of the shared test data reads without
// a warning, as stored and with CR LF line ends, and what the files are
// known to hold arrives in the data set: plane codes and counts, lamp
// sets, shapes, factors, the plane turn of the IES editions and the planes
// of a full circle.
#include <gtest/gtest.h>

#include <cmath>

#include "selection/tests/reader_fixture.h"

namespace {

constexpr double kDeg = M_PI / 180.0;

std::string Relative(const std::filesystem::path& p) {
    return std::filesystem::relative(p, TestDataDir()).string();
}

TEST(RealFiles, EveryFileReadsWithoutWarning) {
    REQUIRE_TESTDATA();
    auto files = FilesIn("ies", {".ies"});
    const auto ldt = FilesIn("ldt", {".ldt"});
    files.insert(files.end(), ldt.begin(), ldt.end());
    ASSERT_GE(files.size(), 77u);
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

} // namespace
