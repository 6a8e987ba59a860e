// Defaults for new projects: built-in values, the defaults image round trip,
// every older settings version, and the small records only the settings
// and the project use (cost parameters, environment options, field
// defaults).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>

#include "base/read_stack.h"
#include "base/testing/record_checks.h"
#include "calc/switching_mode.h"
#include "photometry/lum_type.h"
#include "project/def_settings.h"

namespace {

// Field sizes are sums of a few metres in single precision.
constexpr float kSizeToleranceM = 1e-4f;

// One row of expected values per field type; the row number is the type number, so a new type
// needs its row in the right place. Sizes and spacings are in metres, and the short members hold
// what the getters of the grid point rule return.
struct BuiltInField {
    float width, length;
    int16_t method, pointsW, pointsL, onW, onL;
    float spacingW, spacingL;
    int16_t midW, midL;
};

// Written out from the table of built-in field defaults.
const BuiltInField kBuiltIn[kFieldTypeCount] = {
    {10, 10, 1, 11, 11, 1, 1, 1.0f, 1.0f, 1, 1},
    {70, 105, 1, 14, 21, 0, 0, 5.0f, 5.0f, 0, 1},
    {10.97f, 23.77f, 1, 6, 12, 0, 0, 2.0f, 2.0f, 1, 1},
    {15, 28, 1, 8, 14, 0, 0, 2.0f, 2.0f, 1, 1},
    {9, 18, 1, 5, 9, 0, 0, 2.0f, 2.0f, 1, 1},
    {55, 91, 1, 11, 18, 0, 0, 5.0f, 5.0f, 1, 1},
    {7.5f, 40, 2, 10, 10, 0, 1, 1.0f, 5.0f, 1, 1},
    {7.5f, 40, 2, 10, 10, 0, 1, 1.0f, 5.0f, 1, 1},
    {1.525f, 2.74f, 1, 6, 11, 0, 0, 0.25f, 0.25f, 1, 1},
    {20, 40, 1, 12, 22, 0, 0, 2.0f, 2.0f, 1, 1},
    {20, 40, 1, 12, 22, 0, 0, 2.0f, 2.0f, 1, 1},
    {6.4f, 9.75f, 1, 6, 10, 0, 0, 1.0f, 1.0f, 1, 1},
    {6.1f, 13.4f, 1, 8, 16, 0, 0, 1.0f, 1.0f, 1, 1},
    {20, 40, 1, 11, 22, 0, 0, 2.0f, 2.0f, 1, 1},
    {30, 60, 1, 6, 12, 0, 0, 5.0f, 5.0f, 1, 1},
    {28, 36, 1, 14, 18, 0, 0, 2.0f, 2.0f, 1, 1},
    // Softball: R + s square = 62.5 + 6.5; baseball R + 18 = 107.5 + 18;
    // track 2 × (8 + 36.5) long and 85 m longer wide.
    {69, 69, 1, 17, 17, 0, 0, 5.0f, 5.0f, 1, 1},
    {125.5f, 125.5f, 1, 25, 25, 0, 0, 5.0f, 5.0f, 1, 1},
    {174, 89, 1, 38, 18, 0, 0, 5.0f, 5.0f, 0, 1},
};

// Walks the types in step with the rows of `kBuiltIn`. The two sizes get a tolerance because some
// are sums of parts; everything else is a plain constant that must come back exactly.
TEST(DefSettings, BuiltInFieldDefaults) {
    const CDefSettings s;
    for (int16_t t = 0; t < kFieldTypeCount; ++t) {
        const CApplFieldDefault* entry = s.GetFieldDefault(t);
        // A missing entry ends the test here, before the two references below are bound through a
        // null pointer.
        ASSERT_NE(entry, nullptr);
        const CField& f = *entry->GetField();
        const GridPointRule& r = *entry->GetRule();
        const BuiltInField& e = kBuiltIn[t];
        EXPECT_EQ(f.GetType(), t);
        EXPECT_EQ(f.GetName(), "");
        EXPECT_NEAR(f.GetWidth(), e.width, kSizeToleranceM) << t;
        EXPECT_NEAR(f.GetLength(), e.length, kSizeToleranceM) << t;
        EXPECT_EQ(f.GetLanes(), 2);
        EXPECT_EQ(f.GetDrivingSide(), 0);
        // Types 6 and 7 have identical rows in the table. The central reserve is what tells them
        // apart: 1 m for type 6, as for the others, and 0 for type 7.
        EXPECT_EQ(f.GetCentralReserve(), t == 7 ? 0.0f : 1.0f) << t;
        EXPECT_EQ(r.GetMethod(), e.method) << t;
        EXPECT_EQ(r.GetPointsWidth(), e.pointsW) << t;
        EXPECT_EQ(r.GetPointsLength(), e.pointsL) << t;
        EXPECT_EQ(r.GetOnBoundaryWidth(), e.onW) << t;
        EXPECT_EQ(r.GetOnBoundaryLength(), e.onL) << t;
        EXPECT_EQ(r.GetSpacingWidth(), e.spacingW) << t;
        EXPECT_EQ(r.GetSpacingLength(), e.spacingL) << t;
        EXPECT_EQ(r.GetMidPointAtCentreWidth(), e.midW) << t;
        EXPECT_EQ(r.GetMidPointAtCentreLength(), e.midL) << t;
    }
    // These parts enter the summed sizes of the last three rows. For type 18 the length is 2 × (8
    // + 36.5) = 89 and the width 89 + 85 = 174, so a changed part must be changed in the table as
    // well.
    EXPECT_EQ(s.GetFieldDefault(16)->GetField()->GetSquareWidth(), 17.0f);
    EXPECT_EQ(s.GetFieldDefault(16)->GetField()->GetSideWidth(), 6.5f);
    EXPECT_EQ(s.GetFieldDefault(17)->GetField()->GetRadius(), 107.5f);
    EXPECT_EQ(s.GetFieldDefault(18)->GetField()->GetSideWidth(), 8.0f);
    // A type from outside 0 to 18 (a field read from a file) finds nothing.
    EXPECT_EQ(s.GetFieldDefault(-1), nullptr);
    // The first number past the table: nineteen types run from 0 to 18.
    EXPECT_EQ(s.GetFieldDefault(19), nullptr);
}

TEST(DefSettings, BuiltInValues) {
    const CDefSettings s;
    EXPECT_EQ(s.GetDesignerName(), "");
    EXPECT_EQ(s.burningHoursPerYear, 0.0f);
    EXPECT_EQ(s.workingPlaneHeightM, 0.8f);
    EXPECT_EQ(s.borderZones, 0);
    EXPECT_EQ(s.borderZoneWidthM, 0.0f);
    // The built-in value is 1, but a settings record older than 6711 reads as 0;
    // WhatEachVersionHolds relies on the difference.
    EXPECT_EQ(s.computeUGR, 1);
    const CReflectanceSet room = s.GetRoomReflectances();
    EXPECT_EQ(room.ceiling, 0.5f);
    EXPECT_EQ(room.walls, 0.3f);
    EXPECT_EQ(room.floor, 0.1f);

    const CReflectanceSetArray& presets = s.GetReflectancePresets();
    // The array has sixteen places and eleven of them are filled. `GetAt` may be asked for any
    // place up to the capacity, and a free one answers with the unset value. The last preset, all
    // zeros, is a real set of a black room and counts as filled.
    EXPECT_EQ(presets.GetCapacity(), 16);
    ASSERT_EQ(presets.GetCount(), 11);
    const float expected[11][3] = {{0.7f, 0.5f, 0.3f}, {0.7f, 0.5f, 0.2f}, {0.7f, 0.5f, 0.1f},
                                   {0.7f, 0.3f, 0.1f}, {0.7f, 0.1f, 0.1f}, {0.5f, 0.5f, 0.3f},
                                   {0.5f, 0.3f, 0.1f}, {0.5f, 0.1f, 0.1f}, {0.3f, 0.3f, 0.1f},
                                   {0.3f, 0.1f, 0.1f}, {0.0f, 0.0f, 0.0f}};
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(presets.GetAt(i).ceiling, expected[i][0]) << i;
        EXPECT_EQ(presets.GetAt(i).walls, expected[i][1]) << i;
        EXPECT_EQ(presets.GetAt(i).floor, expected[i][2]) << i;
    }
    for (int i = 11; i < 16; ++i)
        EXPECT_EQ(presets.GetAt(i).ceiling, kUnsetReflectance) << i;

    // The project options differ from their own defaults in the 2-D
    // orientation symbol only; the calculation presentation's view in room,
    // reserved member and orientation symbol.
    CProjOpt opt;
    // `opt` and `view` start from the defaults of their own classes and are then moved to what the
    // settings choose instead. A change of those class defaults therefore carries over to both
    // sides, except for the members set here.
    opt.view2D.orientationSymbol = 0;
    EXPECT_TRUE(s.GetProjOpt().view2D.IsEqual(opt.view2D));
    EXPECT_TRUE(s.GetProjOpt().view3D.IsEqual(opt.view3D));
    CCalcPresSettings view;
    view.room = 0;
    view.orientationSymbol = 0;
    EXPECT_TRUE(s.calcPresOpt.GetSettings().IsEqual(view));
    // `view` was not adjusted for the reserved member, so the value wanted there is checked
    // directly.
    EXPECT_EQ(s.calcPresOpt.GetSettings().reserved, 0);
    EXPECT_EQ(s.envOpt.confirmations, 1);
    EXPECT_EQ(s.envOpt.inverseMaintenanceFactor, 0);
    EXPECT_EQ(s.costParams.amortizationPeriodYears, 1.0f);
    EXPECT_TRUE(s.repLayout.IsEqual(CRepLayout()));
}

// Compares two entries member by member, so that a failure names the member and, through `what`,
// the entry. Floats are compared exactly: copying or storing them must not change a bit. A failed
// ASSERT leaves only this function, and the caller goes on with its next entry.
void ExpectSameFieldDefault(const CApplFieldDefault& a, const CApplFieldDefault& b,
                            const std::string& what) {
    ASSERT_NE(a.GetField(), nullptr) << what;
    ASSERT_NE(b.GetField(), nullptr) << what;
    ASSERT_NE(a.GetRule(), nullptr) << what;
    ASSERT_NE(b.GetRule(), nullptr) << what;
    const CField& f = *a.GetField();
    const CField& g = *b.GetField();
    EXPECT_EQ(f.GetName(), g.GetName()) << what;
    EXPECT_EQ(f.GetRoadGenerated(), g.GetRoadGenerated()) << what;
    EXPECT_EQ(f.GetType(), g.GetType()) << what;
    EXPECT_EQ(f.GetWidth(), g.GetWidth()) << what;
    EXPECT_EQ(f.GetLength(), g.GetLength()) << what;
    EXPECT_FALSE(f.GetPlacement().IsDifferent(g.GetPlacement())) << what;
    EXPECT_EQ(f.GetLanes(), g.GetLanes()) << what;
    EXPECT_EQ(f.GetDrivingSide(), g.GetDrivingSide()) << what;
    EXPECT_EQ(f.GetCentralReserve(), g.GetCentralReserve()) << what;
    EXPECT_EQ(f.GetSideWidth(), g.GetSideWidth()) << what;
    EXPECT_EQ(f.GetSquareWidth(), g.GetSquareWidth()) << what;
    EXPECT_EQ(f.GetRadius(), g.GetRadius()) << what;
    const GridPointRule& r = *a.GetRule();
    const GridPointRule& q = *b.GetRule();
    EXPECT_EQ(r.GetMethod(), q.GetMethod()) << what;
    EXPECT_EQ(r.GetPointsWidth(), q.GetPointsWidth()) << what;
    EXPECT_EQ(r.GetPointsLength(), q.GetPointsLength()) << what;
    EXPECT_EQ(r.GetOnBoundaryWidth(), q.GetOnBoundaryWidth()) << what;
    EXPECT_EQ(r.GetOnBoundaryLength(), q.GetOnBoundaryLength()) << what;
    EXPECT_EQ(r.GetSpacingWidth(), q.GetSpacingWidth()) << what;
    EXPECT_EQ(r.GetSpacingLength(), q.GetSpacingLength()) << what;
    EXPECT_EQ(r.GetMidPointAtCentreWidth(), q.GetMidPointAtCentreWidth()) << what;
    EXPECT_EQ(r.GetMidPointAtCentreLength(), q.GetMidPointAtCentreLength()) << what;
}

// Runs to the capacity and not just to the count, so the free places must agree too. That works
// because an unset place holds an ordinary number that equals itself; with NaN there, two equal
// arrays would compare as different.
void ExpectSamePresets(const CReflectanceSetArray& a, const CReflectanceSetArray& b) {
    ASSERT_EQ(a.GetCount(), b.GetCount());
    ASSERT_EQ(a.GetCapacity(), b.GetCapacity());
    for (int32_t i = 0; i < a.GetCapacity(); ++i) {
        EXPECT_EQ(a.GetAt(i).ceiling, b.GetAt(i).ceiling) << i;
        EXPECT_EQ(a.GetAt(i).walls, b.GetAt(i).walls) << i;
        EXPECT_EQ(a.GetAt(i).floor, b.GetAt(i).floor) << i;
    }
}

// The common yardstick of the round trip and copy tests. A member added to the settings needs a
// line here, or losing it shows up only where images are compared byte by byte. The reserved value
// of the environment options has no line of its own and is checked by the caller that sets it.
void ExpectSameSettings(const CDefSettings& a, const CDefSettings& b) {
    EXPECT_EQ(a.GetDesignerName(), b.GetDesignerName());
    const CProjOpt& o = a.GetProjOpt();
    const CProjOpt& p = b.GetProjOpt();
    // Compares pointers. The settings hold no switching mode, so both sides are expected to be
    // null.
    EXPECT_EQ(o.shownSwiMod, p.shownSwiMod);
    EXPECT_TRUE(o.view2D.IsEqual(p.view2D));
    EXPECT_TRUE(o.view3D.IsEqual(p.view3D));
    EXPECT_FALSE(o.aimingPlane.IsDifferent(p.aimingPlane));
    EXPECT_EQ(o.maintenanceFactor, p.maintenanceFactor);
    EXPECT_EQ(o.lightRegulation, p.lightRegulation);
    EXPECT_EQ(o.symmetryType, p.symmetryType);
    EXPECT_TRUE(a.designerAddress.IsEqual(b.designerAddress));
    EXPECT_TRUE(a.costParams.IsEqual(b.costParams));
    EXPECT_TRUE(a.envOpt.IsEqual(b.envOpt));
    EXPECT_TRUE(a.repLayout.IsEqual(b.repLayout));
    EXPECT_TRUE(a.reportForms.IsEqual(b.reportForms));
    EXPECT_TRUE(a.screenForms.IsEqual(b.screenForms));
    EXPECT_TRUE(a.calcPresOpt.IsEqual(b.calcPresOpt));
    EXPECT_EQ(a.burningHoursPerYear, b.burningHoursPerYear);
    EXPECT_EQ(a.workingPlaneHeightM, b.workingPlaneHeightM);
    EXPECT_EQ(a.borderZones, b.borderZones);
    EXPECT_EQ(a.borderZoneWidthM, b.borderZoneWidthM);
    EXPECT_EQ(a.computeUGR, b.computeUGR);
    EXPECT_EQ(a.GetRoomReflectances().ceiling, b.GetRoomReflectances().ceiling);
    EXPECT_EQ(a.GetRoomReflectances().walls, b.GetRoomReflectances().walls);
    EXPECT_EQ(a.GetRoomReflectances().floor, b.GetRoomReflectances().floor);
    ExpectSamePresets(a.GetReflectancePresets(), b.GetReflectancePresets());
    for (int16_t t = 0; t < kFieldTypeCount; ++t)
        ExpectSameFieldDefault(*a.GetFieldDefault(t), *b.GetFieldDefault(t),
                               "type " + std::to_string(t));
    const CRoadProfile& r = a.GetRoadProfile();
    const CRoadProfile& s = b.GetRoadProfile();
    EXPECT_EQ(r.GetRequirementsUsage(), s.GetRequirementsUsage());
    EXPECT_EQ(r.GetDrivingSide(), s.GetDrivingSide());
    EXPECT_EQ(r.GetPosition(), s.GetPosition());
    EXPECT_TRUE(r.GetHeights() == s.GetHeights());
    // The count is enough for the luminaire types, because the settings drop them when they take
    // over a profile and both lists are then empty.
    EXPECT_EQ(r.GetLumTypes().GetCount(), s.GetLumTypes().GetCount());
}

// Settings with every member away from its built-in value.
CDefSettings EditedSettings() {
    CDefSettings s;
    // 40 characters, the most the designer name holds.
    s.SetDesignerName("Designer of the lighting of sports halls");
    // The options are changed in a copy and handed back through the setter, which clears the shown
    // switching mode on the way in.
    CProjOpt opt = s.GetProjOpt();
    opt.maintenanceFactor = 0.67f;
    opt.lightRegulation = 1;
    opt.symmetryType = kMirrorY;
    opt.view3D.axes = 0;
    opt.aimingPlane = CPlacement(CVector3D(0, 0, 1.5));
    s.SetProjOpt(opt);
    s.designerAddress.SetName("Lumen B.V.");
    s.designerAddress.SetEmail(std::string(129, 'e'));
    s.costParams.SetCurrency("EUR");
    s.costParams.energyPrice = 0.21f;
    s.costParams.interestRatePercent = 4.5f;
    s.envOpt.confirmations = 0;
    s.envOpt.inverseMaintenanceFactor = 1;
    // A negative value that fits in one signed byte. The record keeps a single byte of this
    // member, so a larger number would not survive the round trip.
    s.envOpt.reserved = -3;
    s.repLayout.SetLanguage("NL");
    s.repLayout.SetFinancial(1);
    s.reportForms.SetMountainPlot(1);
    s.screenForms.SetTextualTable(0);
    s.calcPresOpt.SetIsoMode(1);
    s.calcPresOpt.SetIsoValueCount(2);
    s.calcPresOpt.SetIsoValue(0, 100.0f);
    s.calcPresOpt.SetIsoValue(1, 200.0f);
    s.burningHoursPerYear = 4100.0f;
    s.workingPlaneHeightM = 0.75f;
    s.borderZones = 1;
    s.borderZoneWidthM = 0.5f;
    s.computeUGR = 0;
    s.SetRoomReflectances(CReflectanceSet(0.8f, 0.6f, 0.2f));
    // The capacity must be sixteen, the number of sets the record holds. The comparison looks at
    // capacities as well as counts, so an array of another size would differ from the one read
    // back.
    CReflectanceSetArray presets(16);
    presets.Add(CReflectanceSet(0.9f, 0.9f, 0.9f));
    presets.Add(CReflectanceSet(0.1f, 0.2f, 0.3f));
    s.SetReflectancePresets(presets);
    // Names run from "Field 0" to "Field 18" and point counts from 20 to 38. No two types share a
    // value, so entries stored or read in the wrong order fail the comparison.
    for (int16_t t = 0; t < kFieldTypeCount; ++t) {
        CApplFieldDefault* e = s.GetFieldDefault(t);
        e->GetField()->SetName("Field " + std::to_string(t));
        e->GetRule()->SetPointsWidth(static_cast<int16_t>(20 + t));
    }
    CRoadProfile profile;
    profile.SetRequirementsUsage(kRequirementsDualLevel);
    profile.SetDrivingSide(1);
    profile.SetPosition(CVector3D(1, 2, 0));
    // Four heights fill the list's first capacity, which a read list takes
    // from its count.
    CListFloat heights;
    for (float h : {8.0f, 10.0f, 12.0f, 14.0f})
        heights.Add(h);
    profile.SetHeights(heights);
    s.SetRoadProfile(profile);
    return s;
}

// Uses EXPECT because an ASSERT cannot stand in a function that returns a value. After a failed
// write the caller still gets whatever the buffer holds, and the test is already marked as failed.
Bytes Image(const CDefSettings& s, int32_t edition = kFileKindIndoor) {
    Bytes image;
    EXPECT_TRUE(WriteDefSettingsImage(s, edition, image));
    return image;
}

TEST(DefSettings, DesignerNameKeepsFortyCharacters) {
    CDefSettings s;
    // One character too many: the setter cuts the name to 40 and does not refuse it.
    s.SetDesignerName(std::string(41, 'd'));
    EXPECT_EQ(s.GetDesignerName(), std::string(40, 'd'));
    // A name of 40 characters fills its field without a terminator and
    // reads back whole.
    const Bytes image = Image(s);
    CDefSettings read;
    ASSERT_TRUE(ReadDefSettingsImage(image.data(), image.size(), kFileKindIndoor, read));
    EXPECT_EQ(read.GetDesignerName(), std::string(40, 'd'));
}

TEST(DefSettingsImage, BuiltInValuesRoundTrip) {
    const CDefSettings builtIn;
    const Bytes image = Image(builtIn);
    // The header of the Indoor edition, then the settings record 6711.
    const std::string signature = "Orvalite Indoor configuration file";
    // Guards the byte accesses below, which would otherwise run past the end of an image that is
    // too short.
    ASSERT_GT(image.size(), signature.size() + 43);
    EXPECT_EQ(std::string(image.begin(), image.begin() + static_cast<long>(signature.size())),
              signature);
    const size_t record = signature.size() + kArchiveHeaderExtra;
    // A record starts with a four-byte id, so its tag stands in bytes 4 and 5, low byte first. For
    // 6711, which is 0x1A37, they are 0x37 and 0x1A, and 0x37 | 0x1A00 gives the tag again.
    EXPECT_EQ(image[record + 4] | image[record + 5] << 8, CDefSettings::kArchiveTag);

    // The target starts out edited, so a member the reader forgets to set keeps its edited value
    // and fails the comparison with the built-in ones.
    CDefSettings read = EditedSettings();
    ASSERT_TRUE(ReadDefSettingsImage(image.data(), image.size(), kFileKindIndoor, read));
    ExpectSameSettings(read, builtIn);
    // Writing the settings just read must give the same bytes. This also covers what is stored but
    // not compared in `ExpectSameSettings`.
    EXPECT_TRUE(SameBytes(Image(read), image));
}

// The opposite direction of the previous test: edited values are read into settings that start as
// built-in. The edition goes into the image, so the reader has to be given the one it was written
// with.
TEST(DefSettingsImage, EditedValuesRoundTrip) {
    const CDefSettings edited = EditedSettings();
    for (int32_t edition : {kFileKindIndoor, kFileKindArea, kFileKindRoad}) {
        const Bytes image = Image(edited, edition);
        CDefSettings read;
        ASSERT_TRUE(ReadDefSettingsImage(image.data(), image.size(), edition, read)) << edition;
        ExpectSameSettings(read, edited);
        EXPECT_EQ(read.envOpt.reserved, -3);
        EXPECT_TRUE(SameBytes(Image(read, edition), image));
    }
}

// The edition is checked both ways. An Area image is refused when Indoor is asked for, 7 is no
// edition a reader accepts, and 3 is none a writer accepts, in which case the buffer stays empty.
TEST(DefSettingsImage, OtherEditionsAndBrokenImagesAreRefused) {
    const Bytes image = Image(CDefSettings(), kFileKindArea);
    CDefSettings s;
    EXPECT_FALSE(ReadDefSettingsImage(image.data(), image.size(), kFileKindIndoor, s));
    EXPECT_FALSE(ReadDefSettingsImage(image.data(), image.size(), 7, s));
    Bytes none;
    EXPECT_FALSE(WriteDefSettingsImage(s, 3, none));
    EXPECT_TRUE(none.empty());
    // Every image cut short fails; one reading thread serves the loads.
    ReadThread reading;
    // Each cut is read into settings of its own, so what a failed read leaves behind cannot
    // influence the next one.
    ExpectTruncationsFail(image, [](const Bytes& cut) {
        CDefSettings t;
        return ReadDefSettingsImage(cut.data(), cut.size(), kFileKindArea, t);
    });
}

// The settings outlive any project, so a pointer to a project's switching mode or luminaire type
// would dangle later. Both setters drop those pointers and keep the plain values beside them, here
// the factor 0.5 and the driving side 1.
TEST(DefSettings, TakenOverOptionsAndProfileKeepNoProjectObjects) {
    CSwiMod mode;
    CLumType type;
    CProjOpt opt;
    opt.shownSwiMod = &mode;
    opt.maintenanceFactor = 0.5f;
    CRoadProfile profile;
    CListLumType types;
    types.Add(&type);
    profile.SetLumTypes(types);
    profile.SetDrivingSide(1);

    CDefSettings s;
    s.SetProjOpt(opt);
    s.SetRoadProfile(profile);
    EXPECT_EQ(s.GetProjOpt().shownSwiMod, nullptr);
    EXPECT_EQ(s.GetProjOpt().maintenanceFactor, 0.5f);
    EXPECT_EQ(s.GetRoadProfile().GetLumTypes().GetCount(), 0);
    EXPECT_EQ(s.GetRoadProfile().GetDrivingSide(), 1);
    // The settings still write: no type reference without its record.
    Bytes image;
    EXPECT_TRUE(WriteDefSettingsImage(s, kFileKindIndoor, image));
}

TEST(DefSettings, AssignmentAndCopy) {
    const CDefSettings edited = EditedSettings();
    CDefSettings copy(edited);
    ExpectSameSettings(copy, edited);
    CDefSettings assigned;
    assigned = edited;
    ExpectSameSettings(assigned, edited);
    // Entries are copies, not shared.
    assigned.GetFieldDefault(3)->GetField()->SetWidth(99.0f);
    EXPECT_NE(copy.GetFieldDefault(3)->GetField()->GetWidth(), 99.0f);
    const Bytes before = Image(copy);
    // Assigning through a reference makes source and target the same object. An assignment that
    // released its own entries before copying from the source would lose them here, which the
    // image taken before would reveal.
    CDefSettings& self = copy;
    copy = self;
    EXPECT_TRUE(SameBytes(Image(copy), before));
}

// --- older settings records, built from their layouts ---

// Field-default entries of types 0 to n - 1 with widths that mark them
// (100 + t) and rules with marked point counts (70 + t, within what a grid
// holds). They must live while the image is written: the writer tells
// objects apart by their addresses.
std::vector<CApplFieldDefault> MarkedFieldDefaults(int16_t n) {
    // A negative count means no entries. Without the lower bound of 0, -4 would turn into a huge
    // size in the conversion and the vector would throw. The vector gets its full size at once, so
    // no entry moves while the loop fills it.
    std::vector<CApplFieldDefault> entries(static_cast<size_t>(std::max<int16_t>(n, 0)));
    for (int16_t t = 0; t < n; ++t) {
        CApplFieldDefault& entry = entries[static_cast<size_t>(t)];
        entry.GetField()->SetType(t);
        entry.GetField()->SetWidth(100.0f + t);
        entry.GetRule()->SetPointsLength(static_cast<int16_t>(70 + t));
    }
    return entries;
}

// Writes a settings record of the given version with the parts that
// version holds, in its order, from the values of `s`. `count` is the
// stored field-default count of 6710 and 6711 (ignored by older ones).
Bytes OldSettingsImage(int16_t tag, const CDefSettings& s, int16_t count,
                       const std::function<void(CObjArchive&)>& presets = {}) {
    // Puts the head together by hand so that any tag can be stamped on it, then adds each part
    // behind a test of the version. Every step starts with `ok &&`, so the first failed write
    // stops the later ones and is reported once at the end. A `presets` callback replaces the
    // stored sets: it must write sixteen of them and check its own writes.
    CObjArchive ar = RecordWriter();
    const int32_t id = 99999;
    const float hours = s.burningHoursPerYear, height = s.workingPlaneHeightM;
    const float width = s.borderZoneWidthM;
    bool ok = ar.WriteLong(&id) && ar.WriteShort(&tag) && s.GetProjOpt().Write(ar) &&
              s.designerAddress.Write(ar) && s.costParams.Write(ar) && s.envOpt.Write(ar);
    // Newer parts sit in the middle of the record, not at its end: the report layout comes before
    // the designer name, the border zones before the reflectances. A part written or read under
    // the wrong version therefore shifts all that follows it.
    if (tag >= 6704)
        ok = ok && s.repLayout.Write(ar);
    ok = ok && ar.WriteText(s.GetDesignerName(), 41) && ar.WriteFloat(&hours) &&
         ar.WriteFloat(&height);
    if (tag >= 6703)
        ok = ok && ar.WriteShort(&s.borderZones) && ar.WriteFloat(&width);
    // This switch belongs to 6711 alone, so the test is for equality; a later version that keeps
    // it would have to widen the condition.
    if (tag == 6711)
        ok = ok && ar.WriteShort(&s.computeUGR);
    ok = ok && s.GetRoomReflectances().Write(ar);
    if (presets)
        presets(ar);
    else
        ok = ok && s.GetReflectancePresets().Write(ar);
    if (tag >= 6705)
        ok = ok && s.reportForms.Write(ar, 1) && s.screenForms.Write(ar, 1);
    if (tag == 6705) {
        // The untagged presentation layout: five quality switches, four
        // view switches, colour legend, iso mode, density, a count of 25
        // (more than the options hold) and twenty iso values.
        const int16_t shorts[] = {1, 1, 1, 0, 0, 0, 1, 0, 1, 1, 1, 3, 25};
        for (int16_t v : shorts)
            ok = ok && ar.WriteShort(&v);
        // Iso values of 10, 20 and so on up to 200. All twenty places are written whatever the
        // count says, because the layout has a fixed length.
        for (int i = 0; i < 20; ++i) {
            const float v = static_cast<float>(10 * (i + 1));
            ok = ok && ar.WriteFloat(&v);
        }
    }
    if (tag >= 6706)
        ok = ok && s.calcPresOpt.Write(ar);
    // The number of entries by version, taken from the first condition that fits: 6711 and 6710
    // use `count`, 6709 has sixteen, 6708 and 6707 have eight, 6706 has six and older ones none.
    // Before 6710 the number is not in the record, so the reader has to know it from the tag.
    const int16_t stored = tag >= 6710   ? count
                           : tag == 6709 ? 16
                           : tag >= 6707 ? 8
                           : tag == 6706 ? 6
                                         : 0;
    // Written as given, even when negative. A count of -4 is stored as such while no entry follows
    // it.
    if (tag >= 6710)
        ok = ok && ar.WriteShort(&count);
    const std::vector<CApplFieldDefault> entries = MarkedFieldDefaults(stored);
    for (const CApplFieldDefault& entry : entries)
        ok = ok && entry.Write(ar);
    if (tag >= 6708)
        ok = ok && s.GetRoadProfile().Write(ar);
    EXPECT_TRUE(ok);
    return ImageOf(ar);
}

// Reads the same edited values through each version from 6702 to 6711. A part the version holds
// must arrive; one it lacks must, with the exception of the UGR switch, be what it was before the
// read. `before` supplies those untouched values.
TEST(DefSettingsVersions, WhatEachVersionHolds) {
    const CDefSettings stored = EditedSettings();
    for (int16_t tag = 6702; tag <= 6711; ++tag) {
        SCOPED_TRACE(tag);
        const Bytes image = OldSettingsImage(tag, stored, kFieldTypeCount);
        CDefSettings s; // built-in values before the read
        const CDefSettings before;
        ASSERT_TRUE(ReadInPlace(image, s));
        // Always stored.
        EXPECT_EQ(s.GetDesignerName(), stored.GetDesignerName());
        EXPECT_EQ(s.GetProjOpt().maintenanceFactor, 0.67f);
        EXPECT_TRUE(s.designerAddress.IsEqual(stored.designerAddress));
        EXPECT_TRUE(s.costParams.IsEqual(stored.costParams));
        EXPECT_TRUE(s.envOpt.IsEqual(stored.envOpt));
        EXPECT_EQ(s.burningHoursPerYear, stored.burningHoursPerYear);
        EXPECT_EQ(s.workingPlaneHeightM, stored.workingPlaneHeightM);
        ExpectSamePresets(s.GetReflectancePresets(), stored.GetReflectancePresets());
        // Compute UGR only in 6711; border zones from 6703.
        EXPECT_EQ(s.computeUGR, tag == 6711 ? stored.computeUGR : 0);
        // Border zones arrived in 6703. For 6702 both members read as 0, which is also their
        // built-in value.
        EXPECT_EQ(s.borderZones, tag >= 6703 ? stored.borderZones : 0);
        EXPECT_EQ(s.borderZoneWidthM, tag >= 6703 ? stored.borderZoneWidthM : 0.0f);
        EXPECT_TRUE(s.repLayout.IsEqual(tag >= 6704 ? stored.repLayout : before.repLayout));
        EXPECT_TRUE(s.reportForms.IsEqual(tag >= 6705 ? stored.reportForms : before.reportForms));
        if (tag >= 6706) {
            EXPECT_TRUE(s.calcPresOpt.IsEqual(stored.calcPresOpt));
        } else if (tag == 6705) {
            // A stored count beyond the twenty values leaves none.
            EXPECT_EQ(s.calcPresOpt.GetIsoValueCount(), 0);
        } else {
            EXPECT_TRUE(s.calcPresOpt.IsEqual(before.calcPresOpt));
        }
        // How many entries are used, which differs from how many are stored in one case. A 6709
        // record carries sixteen, but just the first eight take effect: type 9 keeps its built-in
        // width of 20 and does not become 109. The other eight must still be read past, or the
        // road profile after them would be read from the wrong place.
        const int used = tag >= 6710 ? kFieldTypeCount : tag >= 6707 ? 8 : tag == 6706 ? 6 : 0;
        for (int16_t t = 0; t < kFieldTypeCount; ++t) {
            const CField& f = *s.GetFieldDefault(t)->GetField();
            if (t < used) {
                EXPECT_EQ(f.GetWidth(), 100.0f + t) << "type " << t;
            } else {
                ExpectSameFieldDefault(*s.GetFieldDefault(t), *before.GetFieldDefault(t),
                                       "kept type " + std::to_string(t));
            }
        }
        // The stored profile has driving side 1 and the built-in one 0, so the value tells whether
        // the profile was read.
        EXPECT_EQ(s.GetRoadProfile().GetDrivingSide(), tag >= 6708 ? 1 : 0);
    }
}

TEST(DefSettingsVersions, CountedFieldDefaults) {
    const CDefSettings stored;
    const struct {
        int16_t tag, count;
        int used;
    } cases[] = {{6710, 5, 5}, {6711, 0, 0}, {6711, -4, 0}, {6710, 19, 19}};
    for (const auto& c : cases) {
        CDefSettings s;
        ASSERT_TRUE(ReadInPlace(OldSettingsImage(c.tag, stored, c.count), s)) << c.tag << c.count;
        for (int16_t t = 0; t < kFieldTypeCount; ++t)
            EXPECT_EQ(s.GetFieldDefault(t)->GetField()->GetWidth(),
                      t < c.used ? 100.0f + t : kBuiltIn[t].width)
                << c.tag << " count " << c.count << " type " << t;
    }
}

TEST(DefSettingsVersions, InvalidPresetsDropOut) {
    // Places 3 and 5 hold 0.96 and -0.1: they drop out and the later sets
    // move up; the free places read unset.
    const CDefSettings stored;
    // Writes six sets and ten unset ones, because the record always holds sixteen and stores no
    // count. The reader has to find the number of valid sets itself.
    auto presets = [](CObjArchive& ar) {
        const CReflectanceSet sets[] = {{0.7f, 0.5f, 0.3f},  {0.6f, 0.4f, 0.2f},
                                        {0.96f, 0.5f, 0.2f}, {0.5f, 0.5f, 0.5f},
                                        {0.3f, -0.1f, 0.1f}, {0.0f, 0.0f, 0.0f}};
        for (const CReflectanceSet& set : sets)
            EXPECT_TRUE(set.Write(ar));
        for (int i = 6; i < 16; ++i)
            EXPECT_TRUE(CReflectanceSet().Write(ar));
    };
    CDefSettings s;
    ASSERT_TRUE(ReadInPlace(OldSettingsImage(6702, stored, 0, presets), s));
    const CReflectanceSetArray& p = s.GetReflectancePresets();
    // Six sets less the two invalid ones leaves four. The set from the fourth place moves to index
    // 2, and the black room from the sixth to index 3, since zero is a valid reflectance.
    ASSERT_EQ(p.GetCount(), 4);
    EXPECT_EQ(p.GetAt(1).ceiling, 0.6f);
    EXPECT_EQ(p.GetAt(2).ceiling, 0.5f);
    EXPECT_EQ(p.GetAt(3).ceiling, 0.0f);
    for (int i = 4; i < 16; ++i)
        EXPECT_EQ(p.GetAt(i).walls, kUnsetReflectance);
}

// The defaults are settings: a value one of their pages would not take, or
// no number, reads as its built-in value, and the image is kept whole
// rather than lost for one value. Reflectance presets that are no numbers
// drop out as other invalid ones do.
TEST(DefSettingsVersions, ValuesOutsideThePagesReadAsBuiltIn) {
    // Each comparison with NaN is false, so a test of the form "below the minimum or above the
    // maximum" would let it through. That is why the NaN cases stand beside the ordinary values
    // out of range.
    const float nan = std::nanf("");
    const CDefSettings builtIn;
    // Each case names one value, a change that puts it into otherwise built-in settings, and the
    // reading expected of it. The functions hold references to `nan` and `builtIn`, which live
    // until the end of the test. An empty `readsAs` marks the case that needs presets written by
    // hand.
    const struct {
        const char* name;
        std::function<void(CDefSettings&)> change;
        std::function<bool(const CDefSettings&)> readsAs;
    } cases[] = {
        {"hours_of_a_leap_year", [](CDefSettings& s) { s.burningHoursPerYear = kMaxBurningHours; },
         [](const CDefSettings& s) { return s.burningHoursPerYear == kMaxBurningHours; }},
        {"hours_beyond_a_year", [](CDefSettings& s) { s.burningHoursPerYear = 9000.0f; },
         [&](const CDefSettings& s) {
             // A leap year has 366 × 24 = 8784 hours, so 9000 cannot be reached and the built-in 0
             // comes back. The case before this one shows that the limit itself is still accepted.
             return s.burningHoursPerYear == builtIn.burningHoursPerYear;
         }},
        {"hours_negative", [](CDefSettings& s) { s.burningHoursPerYear = -1.0f; },
         [&](const CDefSettings& s) {
             return s.burningHoursPerYear == builtIn.burningHoursPerYear;
         }},
        {"hours_no_number", [&](CDefSettings& s) { s.burningHoursPerYear = nan; },
         [&](const CDefSettings& s) {
             return s.burningHoursPerYear == builtIn.burningHoursPerYear;
         }},
        {"working_plane_on_the_floor", [](CDefSettings& s) { s.workingPlaneHeightM = 0.0f; },
         [](const CDefSettings& s) { return s.workingPlaneHeightM == 0.0f; }},
        {"working_plane_below_the_floor", [](CDefSettings& s) { s.workingPlaneHeightM = -1.0f; },
         [&](const CDefSettings& s) {
             // Zero, a plane on the floor, is still accepted; -1 falls back to 0.8.
             return s.workingPlaneHeightM == builtIn.workingPlaneHeightM;
         }},
        {"working_plane_above_any_room", [](CDefSettings& s) { s.workingPlaneHeightM = 1500.0f; },
         [&](const CDefSettings& s) {
             return s.workingPlaneHeightM == builtIn.workingPlaneHeightM;
         }},
        {"zone_width_no_number", [&](CDefSettings& s) { s.borderZoneWidthM = nan; },
         [&](const CDefSettings& s) { return s.borderZoneWidthM == builtIn.borderZoneWidthM; }},
        {"zone_width_negative", [](CDefSettings& s) { s.borderZoneWidthM = -0.5f; },
         [&](const CDefSettings& s) { return s.borderZoneWidthM == builtIn.borderZoneWidthM; }},
        {"room_reflectances_the_page_takes",
         [](CDefSettings& s) {
             // 0.95 and 0 are both accepted. InvalidPresetsDropOut refuses 0.96, so together the
             // two tests pin the upper limit.
             s.SetRoomReflectances({0.95f, 0.0f, 0.2f});
         },
         [](const CDefSettings& s) { return s.GetRoomReflectances().ceiling == 0.95f; }},
        {"room_ceiling_reflecting_all",
         [](CDefSettings& s) {
             s.SetRoomReflectances({1.0f, 0.3f, 0.2f});
         },
         [&](const CDefSettings& s) {
             // One bad value sends the whole set back to the built-in one. The stored floor of 0.2
             // is valid by itself, yet 0.1 is expected, because a mix of stored and built-in
             // values would be a room nobody chose.
             return s.GetRoomReflectances().ceiling == builtIn.GetRoomReflectances().ceiling &&
                    s.GetRoomReflectances().floor == builtIn.GetRoomReflectances().floor;
         }},
        {"room_walls_no_number",
         [&](CDefSettings& s) {
             s.SetRoomReflectances({0.7f, nan, 0.2f});
         },
         [&](const CDefSettings& s) {
             // The same rule seen from the walls: the stored ceiling of 0.7 is valid but reads as
             // the built-in 0.5.
             return s.GetRoomReflectances().walls == builtIn.GetRoomReflectances().walls &&
                    s.GetRoomReflectances().ceiling == builtIn.GetRoomReflectances().ceiling;
         }},
        // Written below: the second of two presets no number.
        {"preset_no_number", [](CDefSettings&) {}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CDefSettings stored;
        c.change(stored);
        std::function<void(CObjArchive&)> presets;
        // For the other cases `presets` stays empty, and `OldSettingsImage` then writes the
        // presets of `stored`.
        if (!c.readsAs) {
            presets = [&](CObjArchive& ar) {
                const CReflectanceSet sets[] = {{0.7f, 0.5f, 0.3f}, {0.6f, nan, 0.2f}};
                for (const CReflectanceSet& set : sets)
                    EXPECT_TRUE(set.Write(ar));
                for (int i = 2; i < 16; ++i)
                    EXPECT_TRUE(CReflectanceSet().Write(ar));
            };
        }
        CDefSettings s;
        ASSERT_TRUE(ReadInPlace(OldSettingsImage(6711, stored, kFieldTypeCount, presets), s));
        // The name and the cost parameters lie before the changed value in the record. They are
        // checked in each case to show that one bad value does not cost the rest.
        EXPECT_EQ(s.GetDesignerName(), stored.GetDesignerName());
        EXPECT_TRUE(s.costParams.IsEqual(stored.costParams));
        if (c.readsAs) {
            EXPECT_TRUE(c.readsAs(s));
        } else {
            // The set with NaN walls is dropped, although its ceiling and floor are valid, and the
            // first one stays.
            EXPECT_EQ(s.GetReflectancePresets().GetCount(), 1);
            EXPECT_EQ(s.GetReflectancePresets().GetAt(0).ceiling, 0.7f);
        }
    }
}

// The image is a complete 6711 record in which just the tag is replaced, so nothing but the
// version can make the read fail. 6701 and 6712 are the nearest numbers on either side of the
// known range.
TEST(DefSettingsVersions, UnknownVersionsFail) {
    const CDefSettings stored;
    for (int16_t tag : {int16_t{6701}, int16_t{6712}}) {
        Bytes image = OldSettingsImage(6711, stored, kFieldTypeCount);
        image[4] = static_cast<uint8_t>(tag & 0xFF);
        image[5] = static_cast<uint8_t>(tag >> 8);
        CDefSettings s;
        EXPECT_FALSE(ReadInPlace(image, s)) << tag;
    }
}

// Replaces the first occurrence of the tag `from` after the record header.
void PatchTag(Bytes& image, int16_t from, int16_t to) {
    // The search starts behind the four-byte id and compares two bytes at each position, low byte
    // first. It knows nothing of record borders, so the wanted tag must be the first place where
    // those two bytes stand side by side. The condition `i + 1` keeps the pair inside the image
    // and also holds for an empty one.
    for (size_t i = 4; i + 1 < image.size(); ++i)
        if (image[i] == static_cast<uint8_t>(from & 0xFF) &&
            image[i + 1] == static_cast<uint8_t>(from >> 8)) {
            image[i] = static_cast<uint8_t>(to & 0xFF);
            image[i + 1] = static_cast<uint8_t>(to >> 8);
            return;
        }
    FAIL() << "tag " << from << " not found";
}

TEST(DefSettingsVersions, EnvironmentOptionsOfAnotherVersionFailTheRead) {
    Bytes image = OldSettingsImage(6711, CDefSettings(), kFieldTypeCount);
    // A part with an unknown tag is not treated like a value out of range. Its length is not
    // known, so nothing after it could be placed and the whole read fails.
    PatchTag(image, CEnvOpt::kArchiveTag, 6603);
    CDefSettings s;
    EXPECT_FALSE(ReadInPlace(image, s));
}

TEST(DefSettingsVersions, StoredShownModeAndProfileTypesAreDropped) {
    // An image from a writer that kept project objects in its defaults: the
    // project options show a switching mode and the road profile lists a
    // luminaire type. Both records read, neither is kept.
    CDefSettings s0;
    // The record is written part by part because the setters of the settings would drop the mode
    // and the types before they could be stored. The order is that of a 6711 record, as in
    // `OldSettingsImage`.
    CObjArchive ar = RecordWriter();
    const int32_t id = 99999;
    const int16_t tag = CDefSettings::kArchiveTag;
    CSwiMod mode(nullptr, "Night", 100.0f, 0);
    CProjOpt opt;
    opt.shownSwiMod = &mode;
    ASSERT_TRUE(ar.WriteLong(&id) && ar.WriteShort(&tag) && opt.Write(ar) &&
                s0.designerAddress.Write(ar) && s0.costParams.Write(ar) && s0.envOpt.Write(ar) &&
                s0.repLayout.Write(ar) && ar.WriteText("", 41));
    const float hours = 0, height = 0.8f, width = 0;
    // A field default count of 0 means the road profile follows directly.
    const int16_t zones = 0, ugr = 1, count = 0;
    ASSERT_TRUE(ar.WriteFloat(&hours) && ar.WriteFloat(&height) && ar.WriteShort(&zones) &&
                ar.WriteFloat(&width) && ar.WriteShort(&ugr) &&
                s0.GetRoomReflectances().Write(ar) && s0.GetReflectancePresets().Write(ar) &&
                s0.reportForms.Write(ar, 1) && s0.screenForms.Write(ar, 1) &&
                s0.calcPresOpt.Write(ar) && ar.WriteShort(&count));
    // The profile record with a type list that carries the type's record.
    const CRoadProfile profile;
    CLumType type;
    CListLumType types;
    types.Add(&type);
    const int32_t profileId = 88888, hasRequirements = 1;
    const int16_t profileTag = CRoadProfile::kArchiveTag, zero = 0;
    const CVector3D origin;
    ASSERT_TRUE(ar.WriteLong(&profileId) && ar.WriteShort(&profileTag) &&
                ar.WriteLong(&hasRequirements) && profile.GetRequirementSet().Write(ar) &&
                ar.WriteShort(&zero) && ar.WriteShort(&zero) && ar.WriteShort(&zero) &&
                ar.WriteVector3D(&origin) && types.Write(ar) && ar.WriteShort(&zero));
    const CListFloat values[4]; // distinct objects: the writer keys them by address
    for (const CListFloat& list : values)
        ASSERT_TRUE(list.Write(ar) && ar.WriteShort(&zero));
    const Bytes image = ImageOf(ar);

    // Keeps the reader in hand, unlike `ReadInPlace`, so that the archive can be asked afterwards
    // what is left.
    ImageReader r(image);
    CDefSettings s;
    ASSERT_TRUE(s.Read(r.ar));
    // All bytes must be used up. The mode and the type are dropped only after their records have
    // been read; skipping them unread would leave bytes over or shift the parts behind them.
    EXPECT_EQ(r.ar.GetRemaining(), 0);
    EXPECT_EQ(s.GetProjOpt().shownSwiMod, nullptr);
    EXPECT_EQ(s.GetRoadProfile().GetLumTypes().GetCount(), 0);
    // The archive frees the mode and the type it created; nothing dangles.
}

// --- the small records ---

TEST(CostParams, RecordAndShortCurrency) {
    CCostParams c;
    // The currency field has five bytes, one of them for the terminator, so "EURO+" is cut to
    // "EURO".
    c.SetCurrency("EURO+");
    EXPECT_EQ(c.GetCurrency(), "EURO");
    c.energyPrice = 0.25f;
    c.amortizationPeriodYears = 10.0f;
    c.interestRatePercent = 3.0f;
    RawImage raw;
    // The expected bytes are built without the class: id and tag, the text in its fixed field,
    // then price, period and interest. A change of the stored order shows up here even if reading
    // and writing still agree with each other.
    raw.Record(1, CCostParams::kArchiveTag).Text("EURO", 5).Float(0.25f).Float(10.0f).Float(3.0f);
    EXPECT_TRUE(SameBytes(WriteInPlace(c), raw.Get()));
    CCostParams d;
    ASSERT_TRUE(ReadInPlace(raw.Get(), d));
    EXPECT_TRUE(d.IsEqual(c));

    // 6101: the currency in four bytes, all four kept.
    RawImage old;
    // The older field is filled to its last byte and has no terminator. A reader that reserved the
    // last byte for one would lose the "$".
    old.Record(1, CCostParams::kArchiveTagShortCurrency).Text("CHF$", 4).Float(1).Float(2).Float(3);
    CCostParams e;
    ASSERT_TRUE(ReadInPlace(old.Get(), e));
    EXPECT_EQ(e.GetCurrency(), "CHF$");
    EXPECT_EQ(e.interestRatePercent, 3.0f);

    // Both bodies have the current layout, so it is the tag alone that makes the read fail.
    for (int16_t tag : {int16_t{6100}, int16_t{6103}}) {
        RawImage bad;
        bad.Record(1, tag).Text("EUR", 5).Float(1).Float(2).Float(3);
        CCostParams f;
        EXPECT_FALSE(ReadInPlace(bad.Get(), f)) << tag;
    }
}

TEST(EnvOpt, RecordOf352Bytes) {
    CEnvOpt e;
    e.reserved = -2;
    e.confirmations = 0;
    e.inverseMaintenanceFactor = 1;
    RawImage raw;
    // The body is 1 + 337 + 2 + 2 + 10 = 352 bytes. The first is the reserved value, and -2 as one
    // signed byte is 0xFE. The two runs of zeros are filler that has to keep its length, or the
    // two options would move.
    raw.Record(1, CEnvOpt::kArchiveTag)
        .Raw({0xFE})
        .Raw(Bytes(337, 0))
        .Short(0)
        .Short(1)
        .Raw(Bytes(10, 0));
    const Bytes image = WriteInPlace(e);
    EXPECT_TRUE(SameBytes(image, raw.Get()));
    // The 6 is the head of the record: four bytes of id and two of tag.
    EXPECT_EQ(image.size(), 6u + 352);
    CEnvOpt f;
    ASSERT_TRUE(ReadInPlace(image, f));
    EXPECT_TRUE(f.IsEqual(e));
    // The reserved value is its low byte, read back sign-extended.
    e.reserved = 0x17F;
    ASSERT_TRUE(ReadInPlace(WriteInPlace(e), f));
    EXPECT_EQ(f.reserved, 127);
    // A body cut short keeps the reserved value; the tag 6603 fails.
    CEnvOpt g;
    g.reserved = 5;
    EXPECT_FALSE(ReadInPlace(Bytes(image.begin(), image.end() - 1), g));
    // The reserved byte comes first in the body and was there to be read, yet the 5 remains. The
    // value is taken over only once the whole body has arrived.
    EXPECT_EQ(g.reserved, 5);
    Bytes old = image;
    old[4] = static_cast<uint8_t>(6603 & 0xFF);
    old[5] = static_cast<uint8_t>(6603 >> 8);
    EXPECT_FALSE(ReadInPlace(old, g));
}

// Covers the entry's own record and what an entry looks like after each kind of failed read. Field
// and rule are stored by id, so the cases differ in which of the two ids is spoilt.
TEST(ApplFieldDefault, RecordAndFailures) {
    CApplFieldDefault e;
    e.GetField()->SetType(FieldType::Tennis);
    e.GetField()->SetWidth(10.97f);
    e.GetRule()->SetMethod(PointRuleMethod::NoRule);
    const Bytes image = WriteInPlace(e);
    // Header, field id 2, rule id 3, then the two full records.
    ASSERT_GE(image.size(), 14u);
    EXPECT_EQ(image[4] | image[5] << 8, CApplFieldDefault::kArchiveTag);
    EXPECT_EQ(image[6], 2);
    EXPECT_EQ(image[10], 3);
    CApplFieldDefault f;
    ASSERT_TRUE(ReadInPlace(image, f));
    ExpectSameFieldDefault(f, e, "read back");
    EXPECT_TRUE(SameBytes(WriteInPlace(f), image));

    // A wrong tag leaves the entry as it was.
    Bytes bad = image;
    bad[4] = static_cast<uint8_t>(8002 & 0xFF);
    bad[5] = static_cast<uint8_t>(8002 >> 8);
    // A new entry already has a field and a rule, and a refused tag must leave both in place.
    CApplFieldDefault g;
    EXPECT_FALSE(ReadInPlace(bad, g));
    ASSERT_NE(g.GetField(), nullptr);
    ASSERT_NE(g.GetRule(), nullptr);

    // A field id of 0: neither field nor rule. A rule id of 0: the new
    // field and no rule. Neither writes again.
    RawImage noField;
    noField.Record(1, CApplFieldDefault::kArchiveTag).Long(0).Long(0);
    EXPECT_FALSE(ReadInPlace(noField.Get(), g));
    // This read gets past the tag, so the field and rule that `g` still had after the wrong tag
    // are now gone. Callers must test both pointers after a failed read.
    EXPECT_EQ(g.GetField(), nullptr);
    EXPECT_EQ(g.GetRule(), nullptr);
    Bytes noRule = image;
    // Clears all four bytes of the rule id, which starts at byte 10, behind the head and the field
    // id.
    std::memset(noRule.data() + 10, 0, 4);
    CApplFieldDefault h;
    {
        // The reader goes out of scope before `h` is examined, so the field that was read has to
        // belong to the entry and not to the archive.
        ImageReader r(noRule);
        EXPECT_FALSE(h.Read(r.ar));
    }
    ASSERT_NE(h.GetField(), nullptr);
    EXPECT_EQ(h.GetField()->GetType(), 2);
    EXPECT_EQ(h.GetRule(), nullptr);
    CObjArchive w = RecordWriter();
    // An entry without a rule is refused on writing, so a half-read one cannot get into an image.
    EXPECT_FALSE(h.Write(w));
    // A rule id that names the field read just before is of the wrong class.
    Bytes wrongClass = image;
    // Changes the rule id from 3 to 2; its other three bytes are already 0. The id then leads to
    // the field, and the class must be checked before that object is taken for a rule.
    wrongClass[10] = 2;
    CApplFieldDefault k;
    EXPECT_FALSE(ReadInPlace(wrongClass, k));
}

} // namespace
