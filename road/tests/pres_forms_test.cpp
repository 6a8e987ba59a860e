// The presentation-forms record: defaults, equality and its record with and
// without the header.
#include <gtest/gtest.h>

#include "road/pres_forms.h"
#include "road/tests/road_test_util.h"

// The six defaults are 1, 1, 0, 1, 0, 0. Each inequality check changes a single switch of a new
// object, so IsEqual has to look at that field to tell the two apart.
TEST(PresForms, DefaultsAndEquality) {
    const CPresForms forms;
    EXPECT_EQ(forms.GetIncluded(), 1);
    EXPECT_EQ(forms.GetTextualTable(), 1);
    EXPECT_EQ(forms.GetGraphicalTable(), 0);
    EXPECT_EQ(forms.GetIsoContours(), 1);
    EXPECT_EQ(forms.GetFilledIsoContours(), 0);
    EXPECT_EQ(forms.GetMountainPlot(), 0);
    EXPECT_TRUE(forms.IsEqual(CPresForms()));
    // Differing only in the included switch is a difference.
    CPresForms excluded;
    excluded.SetIncluded(0);
    EXPECT_FALSE(forms.IsEqual(excluded));
    CPresForms plot;
    plot.SetMountainPlot(1);
    EXPECT_FALSE(forms.IsEqual(plot));
}

namespace {

// Each value differs from the default, so a switch that Read leaves untouched makes the comparison
// fail. The values must stay in step with kSwitches.
CPresForms Sample() {
    CPresForms f;
    f.SetIncluded(0);
    f.SetTextualTable(0);
    f.SetGraphicalTable(1);
    f.SetIsoContours(0);
    f.SetFilledIsoContours(1);
    // A 2 here shows that the number is kept as stored and not reduced to 0 or 1.
    f.SetMountainPlot(2);
    return f;
}

// The six switches in order.
const Bytes kSwitches = RawBytes().Short(0).Short(0).Short(1).Short(0).Short(1).Short(2).Get();

} // namespace

TEST(PresFormsRecord, WithHeaderRoundTripsAndIsWrittenOnce) {
    const Bytes image = RawBytes().Record(1, 8101).Append(kSwitches).Get();
    ImageReader reader(image);
    CPresForms f;
    ASSERT_TRUE(f.Read(reader.Archive(), 0));
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_TRUE(f.IsEqual(Sample()));
    ImageWriter w;
    ASSERT_TRUE(f.Write(w.Archive(), 0));
    // The second write of the same object must add nothing, since the image compared below holds
    // one record.
    ASSERT_TRUE(f.Write(w.Archive(), 0));
    EXPECT_EQ(w.Image(), image);
}

TEST(PresFormsRecord, InlineHasNoHeader) {
    ImageReader reader(kSwitches);
    CPresForms f;
    ASSERT_TRUE(f.Read(reader.Archive(), 1));
    EXPECT_TRUE(f.IsEqual(Sample()));
    ImageWriter w;
    ASSERT_TRUE(f.Write(w.Archive(), 1));
    EXPECT_EQ(w.Image(), kSwitches);
}

TEST(PresFormsRecord, OtherTagOrShortRecordFails) {
    // Header id and switches are valid here, so only the tag can cause the refusal.
    for (int16_t tag : {8100, 8102, 8201}) {
        ImageReader reader(RawBytes().Record(1, tag).Append(kSwitches).Get());
        CPresForms f;
        EXPECT_FALSE(f.Read(reader.Archive(), 0)) << tag;
    }
    Bytes cut = kSwitches;
    // Six shorts take 12 bytes; with 11, the last switch is incomplete.
    cut.resize(cut.size() - 1);
    ImageReader reader(cut);
    CPresForms f;
    EXPECT_FALSE(f.Read(reader.Archive(), 1));
}
