// Report layout: defaults, the record with every switch, and each older
// version's stored switches and corrections.
#include <gtest/gtest.h>

#include <vector>

#include "base/testing/record_checks.h"
#include "model/rep_layout.h"

namespace {

// The 29 switches through their accessors, in record order.
std::vector<int16_t> Switches(const CRepLayout& l) {
    // The position in this list is the index that kSetters, kDefaults and the stored record share.
    // A new switch must go to the same position in each of them.
    return {l.GetInstallationData(),
            l.GetShowPageNumber(),
            l.GetShowFileName(),
            l.GetTitlePage(),
            l.GetTableOfContents(),
            l.GetSummary(),
            l.Get3DViewFigure(),
            l.GetTopViewFigure(),
            l.GetLumTypeInfo(),
            l.GetDiagramType(),
            l.GetFinancial(),
            l.GetBottomViewFigure(),
            l.GetLeftViewFigure(),
            l.GetRightViewFigure(),
            l.GetFrontViewFigure(),
            l.GetBackViewFigure(),
            l.GetSortByArrangement(),
            l.GetShowAimingPoints(),
            l.GetShowAimingAngles(),
            l.GetRotatePortrait(),
            l.GetRotateLandscape(),
            l.GetSchemesOverview(),
            l.GetImax70(),
            l.GetImax80(),
            l.GetImax85(),
            l.GetImax90(),
            l.GetShowObtrusiveLight(),
            l.GetShowULRInstallation(),
            l.GetShowULRLuminaire()};
}

// The setters of the 29 switches, in record order. (Plain functions: GCC's
// sanitizers mis-handle calls through an indexed array of member pointers.)
#define SETTER(name) [](CRepLayout& l, int16_t v) { l.name(v); }
// Lambdas without captures convert to plain function pointers. Entry i must set what Switches
// returns at i; the record tests use a different value for nearly each switch, so a mix-up shows
// there.
void (*const kSetters[])(CRepLayout&, int16_t) = {
    SETTER(SetInstallationData),
    SETTER(SetShowPageNumber),
    SETTER(SetShowFileName),
    SETTER(SetTitlePage),
    SETTER(SetTableOfContents),
    SETTER(SetSummary),
    SETTER(Set3DViewFigure),
    SETTER(SetTopViewFigure),
    SETTER(SetLumTypeInfo),
    SETTER(SetDiagramType),
    SETTER(SetFinancial),
    SETTER(SetBottomViewFigure),
    SETTER(SetLeftViewFigure),
    SETTER(SetRightViewFigure),
    SETTER(SetFrontViewFigure),
    SETTER(SetBackViewFigure),
    SETTER(SetSortByArrangement),
    SETTER(SetShowAimingPoints),
    SETTER(SetShowAimingAngles),
    SETTER(SetRotatePortrait),
    SETTER(SetRotateLandscape),
    SETTER(SetSchemesOverview),
    SETTER(SetImax70),
    SETTER(SetImax80),
    SETTER(SetImax85),
    SETTER(SetImax90),
    SETTER(SetShowObtrusiveLight),
    SETTER(SetShowULRInstallation),
    SETTER(SetShowULRLuminaire),
};
#undef SETTER

// Sets switch i (0-based, record order) through its setter.
void SetSwitch(CRepLayout& l, int i, int16_t v) {
    // The index is not checked: i must be from 0 to 28.
    kSetters[i](l, v);
}

// The ones are at indices 1, 3, 4, 9, 18 and 26. The older-version test also starts from this
// list, because a switch that a record does not store keeps its default.
const std::vector<int16_t> kDefaults = {0, 1, 0, 1, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0,
                                        0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0};

// Record-order indices of the switches the corrections touch.
constexpr int kInstallation = 0, kDiagram = 9, kObtrusive = 26, kUlrInst = 27, kUlrLum = 28;

TEST(RepLayout, Defaults) {
    CRepLayout l;
    EXPECT_EQ(Switches(l), kDefaults);
    EXPECT_EQ(l.GetDateFormat(), 0);
    EXPECT_EQ(l.GetLanguage(), "");
    // 7 is no switch's default, so a switch that Reset missed would still show it.
    for (int i = 0; i < 29; ++i)
        SetSwitch(l, i, 7);
    l.SetLanguage("NL");
    l.Reset();
    EXPECT_EQ(Switches(l), kDefaults);
    EXPECT_EQ(l.GetLanguage(), "");
}

TEST(RepLayout, RecordOfEveryMember) {
    CRepLayout l;
    // Distinct values from 100 to 128 reveal two switches written in swapped order, which equal
    // values would hide.
    for (int i = 0; i < 29; ++i)
        SetSwitch(l, i, static_cast<int16_t>(100 + i));
    l.SetDateFormat(1);
    l.SetLanguage("FR");
    RawImage raw;
    // The date format takes the first of 12 bytes and the other 11 are written as zero. The
    // language follows in a fixed field of 4 bytes.
    raw.Record(1, CRepLayout::kArchiveTag).Raw({1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}).Text("FR", 4);
    for (int i = 0; i < 29; ++i)
        raw.Short(static_cast<int16_t>(100 + i));
    EXPECT_TRUE(SameBytes(WriteInPlace(l), raw.Get()));

    CRepLayout copy;
    ASSERT_TRUE(ReadInPlace(raw.Get(), copy));
    EXPECT_TRUE(copy.IsEqual(l));
    EXPECT_EQ(Switches(copy), Switches(l));
    EXPECT_EQ(copy.GetLanguage(), "FR");
    EXPECT_EQ(copy.GetDateFormat(), 1);
    // Assignment copies every member.
    CRepLayout assigned;
    assigned = l;
    EXPECT_TRUE(assigned.IsEqual(l));
}

struct VersionCase {
    int16_t tag;
    // Switches stored, in record order (indices).
    std::vector<int> stored;
    // Corrections applied after reading: index 0 becomes 0, index 9 becomes 1 whatever was stored,
    // and indices 26 to 28 become 0.
    bool clearsInstallation, forcesPolar, clearsObtrusive;
};

// Both ends are included, so Range(0, 10) gives 11 indices.
std::vector<int> Range(int from, int to) {
    std::vector<int> v;
    for (int i = from; i <= to; ++i)
        v.push_back(i);
    return v;
}

TEST(RepLayout, OlderVersions) {
    // This version stores Imax90 (25) but not Imax85 (24), so its 25 switches are not one unbroken
    // range.
    std::vector<int> v6804 = Range(0, 23);
    v6804.push_back(25);
    const VersionCase cases[] = {
        {6801, Range(0, 10), true, true, true},   {6802, Range(0, 10), false, true, true},
        {6803, Range(0, 18), false, false, true}, {6804, v6804, false, false, true},
        {6805, Range(0, 25), false, false, true}, {6806, Range(0, 28), false, false, false},
    };
    for (const VersionCase& c : cases) {
        // A stored 0 reads as 1 in each version, while a stored 2 survives from 6803 on. Both
        // values are needed to tell the two rules apart.
        for (int16_t diagram : {int16_t{0}, int16_t{2}}) {
            RawImage raw;
            raw.Record(1, c.tag).Raw(Bytes(12, 0)).Text("DE", 4);
            for (int i : c.stored)
                raw.Short(i == kDiagram ? diagram : static_cast<int16_t>(200 + i));
            CRepLayout l;
            ASSERT_TRUE(ReadInPlace(raw.Get(), l)) << c.tag;
            // The order matters: defaults first, then the stored switches, then the corrections.
            // For 6801 with diagram 2, index 0 goes from 200 to 0, index 9 from 2 to 1, index 18
            // keeps its default 1, and index 26 drops from its default 1 to 0.
            std::vector<int16_t> expected = kDefaults;
            for (int i : c.stored)
                expected[static_cast<size_t>(i)] =
                    i == kDiagram ? diagram : static_cast<int16_t>(200 + i);
            if (c.clearsInstallation)
                expected[kInstallation] = 0;
            // This looks at the value after the stored switches are laid over the defaults, and it
            // applies to the newest version too.
            if (c.forcesPolar || expected[kDiagram] == 0)
                expected[kDiagram] = 1;
            // Versions 6801 to 6805 do not store these three. Without the correction index 26
            // would keep its default 1.
            if (c.clearsObtrusive)
                expected[kObtrusive] = expected[kUlrInst] = expected[kUlrLum] = 0;
            EXPECT_EQ(Switches(l), expected) << c.tag << " diagram " << diagram;
            EXPECT_EQ(l.GetLanguage(), "DE");
        }
    }
}

TEST(RepLayout, Version6801Corrections) {
    // The oldest version written out: installation data stored as
    // 1 reads 0, a stored cartesian diagram reads polar, obtrusive light
    // (default 1) reads 0 and Imax85 keeps 0.
    RawImage raw;
    raw.Record(1, 6801).Raw(Bytes(12, 0)).Text("", 4);
    // These are indices 0 to 10, the last being the financial switch. That it reads 1 below shows
    // that the switches stayed aligned with the record.
    for (int i = 0; i < 11; ++i)
        raw.Short(i == kDiagram ? 2 : 1);
    CRepLayout l;
    ASSERT_TRUE(ReadInPlace(raw.Get(), l));
    EXPECT_EQ(l.GetInstallationData(), 0);
    EXPECT_EQ(l.GetDiagramType(), 1);
    EXPECT_EQ(l.GetShowObtrusiveLight(), 0);
    EXPECT_EQ(l.GetImax85(), 0);
    EXPECT_EQ(l.GetFinancial(), 1);
}

TEST(RepLayout, LanguageAndDateFormat) {
    CRepLayout l;
    // The language holds at most three letters, so the fourth is cut off.
    l.SetLanguage("ENGL");
    EXPECT_EQ(l.GetLanguage(), "ENG");
    // A stored language field of four letters without a terminator keeps
    // three; the reserved date bytes are ignored.
    RawImage raw;
    raw.Record(1, CRepLayout::kArchiveTag)
        .Raw({7, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9})
        .Text("ABCD", 4);
    // The record must be complete to be read, so the switches follow with their default values.
    for (int i = 0; i < 29; ++i)
        raw.Short(kDefaults[static_cast<size_t>(i)]);
    ASSERT_TRUE(ReadInPlace(raw.Get(), l));
    EXPECT_EQ(l.GetLanguage(), "ABC");
    EXPECT_EQ(l.GetDateFormat(), 7);
    // Codes other than 1 format like 0.
    EXPECT_STREQ(l.GetDatePattern(), "%d-%m-%Y");
    l.SetDateFormat(1);
    EXPECT_STREQ(l.GetDatePattern(), "%m-%d-%Y");
    l.SetDateFormat(0);
    EXPECT_STREQ(l.GetDatePattern(), "%d-%m-%Y");
}

TEST(RepLayout, UnknownTagsAndShortImagesFail) {
    const Bytes image = WriteInPlace(CRepLayout());
    // The readable tags run from 6801 to 6806; these are the neighbours on either side.
    for (int16_t tag : {int16_t{6800}, int16_t{6807}}) {
        Bytes bad = image;
        // The tag follows the 4-byte record id, low byte first: 6800 is 0x1A90, stored as 0x90,
        // 0x1A.
        bad[4] = static_cast<uint8_t>(tag & 0xFF);
        bad[5] = static_cast<uint8_t>(tag >> 8);
        CRepLayout l;
        EXPECT_FALSE(ReadInPlace(bad, l)) << tag;
    }
    // Each cut image is read into a fresh layout, so nothing from an earlier attempt can affect
    // the result.
    ExpectTruncationsFail(image, [](const Bytes& cut) {
        CRepLayout l;
        return ReadInPlace(cut, l);
    });
}

} // namespace
