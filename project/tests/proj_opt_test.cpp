// Project options: the record as written, the shown switching mode shared
// with the project's mode list, and the three older layouts.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "base/testing/record_checks.h"
#include "calc/switching_mode.h"
#include "model/tests/raw_placement.h"
#include "project/proj_opt.h"

namespace {

// A view-settings record (7903) of the defaults, with the given switch 1.
RawImage& RawView(RawImage& raw, int32_t id, int16_t room = 1) {
    raw.Record(id, CCalcPresSettings::kArchiveTag).Short(room);
    for (int i = 1; i < 18; ++i)
        raw.Short(i == 4 ? 0 : 1);
    return raw.Float(25.0f).Short(0).Float(1.0f).Vector(0, 0, 0).Vector(0, 0, 0);
}

// The 6004 body fields of the defaults up to the shown mode's id.
RawImage& RawDefaultFields(RawImage& raw, int32_t modeId) {
    return raw.Short(1)
        .Short(0)
        .Short(1)
        .Short(0)
        .Short(0)
        .Float(1.0f)
        .Short(0)
        .Float(0)
        .Float(0)
        .Short(0)
        .Long(modeId);
}

CProjOpt EditedOptions() {
    CProjOpt opt;
    opt.lumSplitUp = 0;
    opt.lightRegulation = 1;
    opt.interpolationMode = 0;
    opt.gridStandard = 3;
    opt.saveResults = 1;
    opt.maintenanceFactor = 0.8f;
    opt.symmetryType = kMirrorXY;
    opt.symmetryXOriginM = -12.5f;
    opt.symmetryYOriginM = 999.0f;
    opt.aimingType = kAimAtPoint;
    opt.view2D.axes = 0;
    opt.view2D.minReportScale = 50.0f;
    opt.view3D.obstacles = 0;
    opt.view3D.lowerLeft = CVector3D(1, 2, 3);
    opt.aimingPlane = CPlacement(CVector3D(0, 0, 2.5));
    return opt;
}

void ExpectSameOptions(const CProjOpt& a, const CProjOpt& b) {
    EXPECT_EQ(a.shownSwiMod, b.shownSwiMod);
    EXPECT_TRUE(a.view2D.IsEqual(b.view2D));
    EXPECT_TRUE(a.view3D.IsEqual(b.view3D));
    EXPECT_FALSE(a.aimingPlane.IsDifferent(b.aimingPlane));
    EXPECT_EQ(a.lumSplitUp, b.lumSplitUp);
    EXPECT_EQ(a.lightRegulation, b.lightRegulation);
    EXPECT_EQ(a.interpolationMode, b.interpolationMode);
    EXPECT_EQ(a.gridStandard, b.gridStandard);
    EXPECT_EQ(a.saveResults, b.saveResults);
    EXPECT_EQ(a.maintenanceFactor, b.maintenanceFactor);
    EXPECT_EQ(a.symmetryType, b.symmetryType);
    EXPECT_EQ(a.symmetryXOriginM, b.symmetryXOriginM);
    EXPECT_EQ(a.symmetryYOriginM, b.symmetryYOriginM);
    EXPECT_EQ(a.aimingType, b.aimingType);
}

TEST(ProjOpt, DefaultsWriteTheRecordLayout) {
    RawImage raw;
    raw.Record(1, CProjOpt::kArchiveTag);
    RawDefaultFields(raw, 0);
    RawView(raw, 2);
    RawView(raw, 3);
    RawPlacement(raw, 4, 0, 0, 0);
    // No shown mode: id 0 and no mode record after the aiming plane.
    EXPECT_TRUE(SameBytes(WriteInPlace(CProjOpt()), raw.Get()));
}

TEST(ProjOpt, ShownModeIsTheProjectsMode) {
    // The options come before the mode list in a project: the mode's record
    // follows the options, the list then refers to it by id.
    // Four modes fill the list's first capacity, which a read list takes
    // from its count.
    auto* mode = new CSwiMod(nullptr, "Night", 4000.0f, 0);
    CListSwiMod modes;
    modes.Add(new CSwiMod(nullptr, "*", 2000.0f, 0));
    modes.Add(mode);
    modes.Add(new CSwiMod(nullptr, "Weekend", 500.0f, 1));
    modes.Add(new CSwiMod(nullptr, "Cleaning", 100.0f, 0));
    CProjOpt opt = EditedOptions();
    opt.shownSwiMod = mode;

    CObjArchive w = RecordWriter();
    ASSERT_TRUE(opt.Write(w) && modes.Write(w));
    const Bytes image = ImageOf(w);

    ImageReader r(image);
    CProjOpt copy;
    CListSwiMod readModes;
    ASSERT_TRUE(copy.Read(r.ar));
    ASSERT_TRUE(readModes.Read(r.ar));
    EXPECT_EQ(r.ar.GetRemaining(), 0);
    EXPECT_EQ(r.ar.CountUnclaimed(), 0);
    ASSERT_EQ(readModes.GetCount(), 4);
    EXPECT_EQ(copy.shownSwiMod, readModes.GetAt(1));
    EXPECT_EQ(copy.shownSwiMod->GetName(), "Night");
    copy.shownSwiMod = mode;
    ExpectSameOptions(copy, opt);

    CObjArchive again = RecordWriter();
    copy.shownSwiMod = readModes.GetAt(1);
    ASSERT_TRUE(copy.Write(again) && readModes.Write(again));
    EXPECT_TRUE(SameBytes(ImageOf(again), image));
    DeleteAll(modes);
    DeleteAll(readModes);
}

TEST(ProjOpt, CopySharesTheModeAndCopiesTheRest) {
    CSwiMod mode;
    CProjOpt opt = EditedOptions();
    opt.shownSwiMod = &mode;
    const CProjOpt copy(opt);
    ExpectSameOptions(copy, opt);
    CProjOpt assigned;
    assigned = opt;
    ExpectSameOptions(assigned, opt);
    const CProjOpt& self = assigned;
    assigned = self;
    ExpectSameOptions(assigned, opt);
}

TEST(ProjOpt, ShownModeIdOfAnotherClassFails) {
    // The id names the options' own 2-D view settings, read just before.
    RawImage raw;
    raw.Record(1, CProjOpt::kArchiveTag);
    RawDefaultFields(raw, 2);
    RawView(raw, 2);
    RawView(raw, 3);
    RawPlacement(raw, 4, 0, 0, 0);
    CProjOpt opt;
    EXPECT_FALSE(ReadInPlace(raw.Get(), opt));
    EXPECT_EQ(opt.shownSwiMod, nullptr);
}

TEST(ProjOpt, Version6003HasNoLightRegulation) {
    RawImage raw;
    raw.Record(1, CProjOpt::kArchiveTagNoRegulation)
        .Short(0)
        .Short(0)
        .Short(2)
        .Short(1)
        .Float(0.7f)
        .Short(kMirrorX)
        .Float(4.0f)
        .Float(-3.0f)
        .Short(kAimAtPoint)
        .Long(0);
    RawView(raw, 2, 0);
    RawView(raw, 3);
    RawPlacement(raw, 4, 1, 2, 3);
    CProjOpt opt;
    opt.lightRegulation = 1;
    ASSERT_TRUE(ReadInPlace(raw.Get(), opt));
    EXPECT_EQ(opt.lightRegulation, 0);
    EXPECT_EQ(opt.lumSplitUp, 0);
    EXPECT_EQ(opt.interpolationMode, 0);
    EXPECT_EQ(opt.gridStandard, 2);
    EXPECT_EQ(opt.saveResults, 1);
    EXPECT_EQ(opt.maintenanceFactor, 0.7f);
    EXPECT_EQ(opt.symmetryType, kMirrorX);
    EXPECT_EQ(opt.symmetryXOriginM, 4.0f);
    EXPECT_EQ(opt.symmetryYOriginM, -3.0f);
    EXPECT_EQ(opt.aimingType, kAimAtPoint);
    EXPECT_EQ(opt.view2D.room, 0);
    EXPECT_EQ(opt.aimingPlane.GetPosition(), CVector3D(1, 2, 3));
}

// The oldest view-settings body (7901) without header: the own/other
// pairs stored as one short each; room as given.
RawImage& RawOldestView(RawImage& raw, int16_t room) {
    raw.Short(room).Short(1).Short(0).Short(0); // room, plane, grids pair, reserved
    raw.Short(1).Short(1).Short(1).Short(1);    // drawings, luminaires, arrows, obstacles
    raw.Short(1).Short(1);                      // observers pair, fields pair
    raw.Short(1).Short(1).Short(1).Short(1).Short(1);
    return raw.Float(25.0f).Short(0).Float(1.0f).Vector(0, 0, 0).Vector(0, 0, 0);
}

Bytes PlaneVectorImage(float vx, float vy, float vz, float d) {
    RawImage raw;
    // The mode id 77 of this version is read and ignored.
    raw.Record(1, CProjOpt::kArchiveTagPlaneVector)
        .Short(1)
        .Short(1)
        .Short(0)
        .Short(0)
        .Float(0.9f)
        .Short(0)
        .Float(0)
        .Float(0)
        .Short(0)
        .Long(77);
    RawOldestView(raw, 0);
    RawOldestView(raw, 1);
    raw.Vector(vx, vy, vz).Float(d);
    return raw.Get();
}

TEST(ProjOpt, Version6002AimingPlaneFromNormalAndDistance) {
    CProjOpt opt;
    ASSERT_TRUE(ReadInPlace(PlaneVectorImage(0, 0, 2, 3), opt));
    EXPECT_EQ(opt.shownSwiMod, nullptr);
    EXPECT_EQ(opt.maintenanceFactor, 0.9f);
    EXPECT_EQ(opt.view2D.room, 0);
    EXPECT_EQ(opt.view3D.room, 1);
    EXPECT_EQ(opt.view2D.ownGrid, 0);
    EXPECT_EQ(opt.view2D.otherGrids, 0);
    // v normalised to (0, 0, 1): the plane lies at 3 × v and is aimed at −v.
    EXPECT_EQ(opt.aimingPlane.GetPosition(), CVector3D(0, 0, 3));
    EXPECT_EQ(opt.aimingPlane.GetAimMode(), kAimAtPoint);
    EXPECT_EQ(opt.aimingPlane.GetAimPoint(), CVector3D(0, 0, -1));
}

TEST(ProjOpt, Version6002WithoutNormalKeepsTheDefaultPlane) {
    const float nan = std::nanf("");
    const struct {
        const char* name;
        float vx, vy, vz, d;
    } cases[] = {{"zero normal", 0, 0, 0, 3}};
    for (const auto& c : cases) {
        CProjOpt opt;
        ASSERT_TRUE(ReadInPlace(PlaneVectorImage(c.vx, c.vy, c.vz, c.d), opt)) << c.name;
        EXPECT_FALSE(opt.aimingPlane.IsDifferent(CPlacement())) << c.name;
        EXPECT_EQ(opt.aimingPlane.GetAimMode(), kAimByAngles) << c.name;
    }
    // A normal or distance that is not a number is no plane at all: the
    // file is damaged.
    CProjOpt opt;
    EXPECT_FALSE(ReadInPlace(PlaneVectorImage(nan, 0, 1, 3), opt));
    EXPECT_FALSE(ReadInPlace(PlaneVectorImage(0, 0, 1, nan), opt));
}

TEST(ProjOpt, Version6001NineSwitchesPerView) {
    RawImage raw;
    raw.Record(1, CProjOpt::kArchiveTagOldest)
        .Short(0)
        .Short(0)
        .Short(2)
        .Short(50)
        .Short(1)
        .Float(0.75f);
    // 2-D: room, plane, grids, reserved, fields, luminaires, arrows,
    // obstacles, observers.
    raw.Short(0).Short(0).Short(0).Short(1).Short(0).Short(0).Short(0).Short(0).Short(0);
    raw.Short(1).Short(1).Short(1).Short(0).Short(0).Short(1).Short(1).Short(1).Short(1);
    CProjOpt opt;
    CSwiMod mode;
    opt.shownSwiMod = &mode;
    opt.lightRegulation = 1;
    opt.symmetryType = kMirrorY;
    opt.aimingType = kAimAtPoint;
    CProjOpt before = opt;
    ASSERT_TRUE(ReadInPlace(raw.Get(), opt));
    EXPECT_EQ(opt.lumSplitUp, 0);
    EXPECT_EQ(opt.interpolationMode, 0);
    EXPECT_EQ(opt.gridStandard, 2);
    EXPECT_EQ(opt.saveResults, 1);
    EXPECT_EQ(opt.maintenanceFactor, 0.75f);
    EXPECT_EQ(opt.lightRegulation, 0);
    // Members this version lacks keep their values; no mode is shown.
    EXPECT_EQ(opt.symmetryType, before.symmetryType);
    EXPECT_EQ(opt.aimingType, before.aimingType);
    EXPECT_EQ(opt.shownSwiMod, nullptr);

    const CCalcPresSettings& v2 = opt.view2D;
    EXPECT_EQ(v2.room, 0);
    EXPECT_EQ(v2.workingPlane, 0);
    EXPECT_EQ(v2.ownGrid, 0);
    EXPECT_EQ(v2.otherGrids, 0);
    EXPECT_EQ(v2.reserved, 0);
    EXPECT_EQ(v2.ownField, 0);
    EXPECT_EQ(v2.otherFields, 0);
    EXPECT_EQ(v2.luminaires, 0);
    EXPECT_EQ(v2.aimingArrows, 0);
    EXPECT_EQ(v2.obstacles, 0);
    EXPECT_EQ(v2.ownObserver, 0);
    EXPECT_EQ(v2.otherObservers, 0);
    EXPECT_EQ(v2.minReportScale, 50.0f);
    // Not stored: the constructor's values.
    EXPECT_EQ(v2.drawings, 1);
    EXPECT_EQ(v2.axes, 1);
    EXPECT_EQ(v2.luminaireLegend, 1);

    const CCalcPresSettings& v3 = opt.view3D;
    EXPECT_EQ(v3.room, 1);
    EXPECT_EQ(v3.ownField, 0);
    EXPECT_EQ(v3.otherFields, 0);
    EXPECT_EQ(v3.ownGrid, 1);
    EXPECT_EQ(v3.otherGrids, 1);
    EXPECT_EQ(v3.otherObservers, 1);
    EXPECT_EQ(v3.reserved, 0);
    EXPECT_EQ(v3.minReportScale, 50.0f);
}

// An older program stored an empty factor edit as 0, and the oldest
// layout's view value is any short: outside their ranges the maintenance
// factor and both views' zoom factors read as their defaults, the report
// scale as its default too, the view value brought into the scale's range,
// and a sizing no page knows as full. The options read in every case.
TEST(ProjOpt, SettingsOutsideTheirRangesRead) {
    const float nan = std::nanf("");
    struct Case {
        const char* name;
        float factor;      // maintenance factor and both zoom factors
        float scale;       // the report scale of the 6004 views
        int16_t viewValue; // the 6001 record's report scale
        int16_t sizing;
        float readFactor, readZoom, readScale, readViewValue;
        int16_t readSizing;
    };
    const Case cases[] = {
        {"inside", 0.5f, 100.0f, 500, 2, 0.5f, 0.5f, 100.0f, 500.0f, 2},
        {"at_the_ends", kMaintenanceFactorMin, kReportScaleMax, 1, 1, kMaintenanceFactorMin,
         kMaintenanceFactorMin, kReportScaleMax, 1.0f, 1},
        {"empty_edits_stored_as_0", 0.0f, 0.0f, 0, 0, kDefaultMaintenanceFactor,
         kDefaultScaleFactor, kDefaultReportScale, kReportScaleMin, 0},
        {"negative", -0.8f, -25.0f, -32768, -1, kDefaultMaintenanceFactor, kDefaultScaleFactor,
         kDefaultReportScale, kReportScaleMin, 0},
        {"beyond_the_top", 1.5f, 4e4f * 2, 32767, 3, kDefaultMaintenanceFactor, 1.5f,
         kDefaultReportScale, 32767.0f, 0},
        {"not_a_number", nan, nan, 25, 2, kDefaultMaintenanceFactor, kDefaultScaleFactor,
         kDefaultReportScale, 25.0f, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RawImage current;
        current.Record(1, CProjOpt::kArchiveTag)
            .Short(1)
            .Short(0)
            .Short(1)
            .Short(0)
            .Short(0)
            .Float(c.factor)
            .Short(0)
            .Float(0)
            .Float(0)
            .Short(0)
            .Long(0);
        for (int32_t id : {2, 3}) {
            current.Record(id, CCalcPresSettings::kArchiveTag);
            for (int i = 0; i < 18; ++i)
                current.Short(1);
            current.Float(c.scale).Short(c.sizing).Float(c.factor).Vector(0, 0, 0).Vector(0, 0, 0);
        }
        RawPlacement(current, 4, 0, 0, 0);
        CProjOpt opt;
        ASSERT_TRUE(ReadInPlace(current.Get(), opt));
        EXPECT_EQ(opt.maintenanceFactor, c.readFactor);
        for (const CCalcPresSettings* view : {&opt.view2D, &opt.view3D}) {
            EXPECT_EQ(view->scaleFactor, c.readZoom);
            EXPECT_EQ(view->minReportScale, c.readScale);
            EXPECT_EQ(view->sizing, c.readSizing);
        }

        RawImage oldest;
        oldest.Record(1, CProjOpt::kArchiveTagOldest)
            .Short(1)
            .Short(1)
            .Short(0)
            .Short(c.viewValue)
            .Short(0)
            .Float(c.factor);
        for (int i = 0; i < 18; ++i)
            oldest.Short(1);
        CProjOpt old;
        ASSERT_TRUE(ReadInPlace(oldest.Get(), old));
        EXPECT_EQ(old.maintenanceFactor, c.readFactor);
        EXPECT_EQ(old.view2D.minReportScale, c.readViewValue);
        EXPECT_EQ(old.view3D.minReportScale, c.readViewValue);
    }
}

TEST(ProjOpt, UnknownTagsAndShortImagesFail) {
    for (int16_t tag : {int16_t{6000}, int16_t{6005}, int16_t{6104}}) {
        RawImage raw;
        raw.Record(1, tag);
        RawDefaultFields(raw, 0);
        RawView(raw, 2);
        RawView(raw, 3);
        RawPlacement(raw, 4, 0, 0, 0);
        CProjOpt opt;
        EXPECT_FALSE(ReadInPlace(raw.Get(), opt)) << tag;
    }
    const Bytes image = WriteInPlace(EditedOptions());
    ExpectTruncationsFail(image, [](const Bytes& cut) {
        CProjOpt opt;
        return ReadInPlace(cut, opt);
    });
}

} // namespace
