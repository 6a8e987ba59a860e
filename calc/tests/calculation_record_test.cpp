// The calculation record in all its versions, read as a project reads it:
// the grids, switching modes, observers and R-tables first, then the
// calculation list. Also the definition record and the presentation records
// with their older layouts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "base/testing/record_checks.h"
#include "calc/calculation.h"
#include "calc/room.h"
#include "calc/switching_mode.h"
#include "model/grid.h"
#include "model/observer.h"
#include "photometry/r_table.h"
#include "road/list_r_table.h"
#include "road/pres_forms.h"

namespace {

// A raw image field by field on an archive that real records can also be
// written to, so raw records can refer to them by their ids.
class Builder {
public:
    Builder() : ar(RecordWriter()) {}
    Builder& S(int16_t v) {
        EXPECT_TRUE(ar.WriteShort(&v));
        return *this;
    }
    Builder& L(int32_t v) {
        EXPECT_TRUE(ar.WriteLong(&v));
        return *this;
    }
    Builder& F(float v) {
        EXPECT_TRUE(ar.WriteFloat(&v));
        return *this;
    }
    Builder& V(const CVector3D& v) {
        EXPECT_TRUE(ar.WriteVector3D(&v));
        return *this;
    }
    Builder& Text(const std::string& text, int32_t n) {
        EXPECT_TRUE(ar.WriteText(text, n));
        return *this;
    }
    Builder& Reserved(int32_t n) {
        EXPECT_TRUE(ar.WritePadding(n));
        return *this;
    }
    Builder& Header(int32_t id, int16_t tag) { return L(id).S(tag); }
    Bytes Get() const { return ImageOf(ar); }
    CObjArchive ar;
};

// Ids of raw records, clear of those the writer's counter hands out.
constexpr int32_t kListId = 900;
constexpr int32_t kCalcId = 901;
constexpr int32_t kDefId = 902;
constexpr int32_t kScreenFormsId = 903;
constexpr int32_t kReportFormsId = 904;
constexpr int32_t kOptionsId = 905;
constexpr int32_t kFiguresId = 906;
constexpr int32_t kSettingsId = 907;

// The project's objects a calculation refers to, in the lists that own them.
struct Project {
    explicit Project(bool withObjects = true) {
        if (!withObjects)
            return;
        grid = new CGrid;
        grid->SetName("Road");
        grid->SetPointA({0, 0, 0});
        grid->SetPointB({30, 0, 0});
        grid->SetPointC({0, 7, 0});
        grid->SetPointsAB(3);
        grid->SetPointsAC(2);
        grid->SetCoupling(GridCoupling::Floor);
        grids.Add(grid);
        mode = new CSwiMod;
        mode->SetName("Night");
        modes.Add(mode);
        observer = new CObserver("Driver", {-60, 1.75f, 1.5f}, 1);
        observers.Add(observer);
        table = new CRTable;
        table->SetName("R3");
        table->SetQ0(0.07f);
        table->SetTanCount(2);
        table->SetBetaCount(2);
        table->AllocTable();
        table->SetTan(1, 1.0);
        table->SetBeta(1, 0.5);
        table->SetEntry(0, 0, 300);
        tables.Add(table);
    }
    ~Project() {
        DeleteAll(calcs);
        DeleteAll(grids);
        DeleteAll(modes);
        DeleteAll(observers);
        DeleteAll(tables);
    }
    bool WriteLists(CObjArchive& ar) const {
        return grids.Write(ar) && modes.Write(ar) && observers.Write(ar) && tables.Write(ar);
    }
    Bytes Write(int16_t storeValues) const {
        CObjArchive ar = RecordWriter();
        EXPECT_TRUE(WriteLists(ar) && calcs.WriteCalcs(ar, storeValues));
        return ImageOf(ar);
    }
    // Reads an image into the (empty) lists; true when it was complete.
    bool Read(const Bytes& image) {
        ImageReader r(image);
        return grids.Read(r.ar) && modes.Read(r.ar) && observers.Read(r.ar) && tables.Read(r.ar) &&
               calcs.Read(r.ar) && r.ar.CountUnclaimed() == 0 && r.ar.GetRemaining() == 0;
    }
    // The lists, then the calculation list record naming one calculation.
    void StartImage(Builder& b) const {
        EXPECT_TRUE(WriteLists(b.ar));
        b.Header(kListId, kListTag).S(1).S(1).L(1).L(kCalcId);
    }
    CCalc* Calc() const { return calcs.GetCount() ? calcs.GetAt(0) : nullptr; }

    CListGrid grids;
    CListSwiMod modes;
    CListObs observers;
    CListRTable tables;
    CListCalc calcs;
    CGrid* grid = nullptr;
    CSwiMod* mode = nullptr;
    CObserver* observer = nullptr;
    CRTable* table = nullptr;
};

// A road calculation with values, road figures and a changed presentation.
CCalc* AddRoadCalc(Project& p) {
    CCalcDef def(p.grid, p.mode);
    def.SetName("Luminance lane 1");
    def.SetKind(CalcKind::RoadLuminance);
    def.SetObserver(p.observer);
    def.SetRTable(p.table);
    def.SetQ0(0.07f);
    def.SetLanes(2);
    auto* calc = new CCalc(def);
    calc->SetRoadGenerated(1);
    calc->PrepareResults();
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 3; ++i)
            calc->GetValues()[j][i] = 1.0f + static_cast<float>(i + 3 * j);
    calc->MarkResultsValid();
    calc->UpdatePlotData(1, 1);
    calc->SetStatistics(3.5f, 1.0f, 6.0f);
    calc->SetThresholdIncrement(9.5f, {-60, 1.75f, 1.5f});
    calc->SetGlareMark(6.0f, {-60, 1.75f, 1.5f});
    calc->SetObserverValue(0, 0.7f, {-60, 1.75f, 1.5f});
    calc->SetObserverValue(1, 0.6f, {-60, 5.25f, 1.5f});
    calc->GetScreenForms().SetMountainPlot(1);
    calc->GetReportForms().SetTextualTable(0);
    calc->GetPresOpt().SetIsoMode(static_cast<int16_t>(IsoMode::Absolute));
    calc->GetPresOpt().SetIsoValueCount(2);
    calc->GetPresOpt().SetIsoValue(0, 2.0f);
    calc->GetPresOpt().SetIsoValue(1, 4.0f);
    p.calcs.Add(calc);
    return calc;
}

// --- the current record ------------------------------------------------------------------

TEST(CalcRecord, RoundTripWithValues) {
    Project written;
    const CCalc* original = AddRoadCalc(written);
    const Bytes image = written.Write(1);

    Project read(false);
    ASSERT_TRUE(read.Read(image));
    const CCalc* calc = read.Calc();
    ASSERT_NE(calc, nullptr);
    const CCalcDef& def = calc->GetDefinition();
    EXPECT_EQ(def.GetName(), "Luminance lane 1");
    EXPECT_EQ(def.GetGrid(), read.grids.GetAt(0));
    EXPECT_EQ(def.GetSwiMod(), read.modes.GetAt(0));
    EXPECT_EQ(def.GetObserver(), read.observers.GetAt(0));
    EXPECT_EQ(def.GetRTable(), read.tables.GetAt(0));
    EXPECT_EQ(def.GetKind(), 8);
    EXPECT_EQ(def.GetLanes(), 2);
    EXPECT_EQ(def.GetQ0(), 0.07f);
    EXPECT_EQ(calc->GetRoadGenerated(), 1);
    EXPECT_EQ(calc->GetResultsValid(), 1);
    EXPECT_EQ(calc->GetPlotDataValid(), 0) << "plot data is never stored";
    EXPECT_EQ(calc->GetIsoLines(), nullptr);
    EXPECT_EQ(calc->GetValueMesh(), nullptr);
    ASSERT_EQ(calc->GetPointCountAB(), 3);
    ASSERT_EQ(calc->GetPointCountAC(), 2);
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(calc->GetValues()[j][i], original->GetValues()[j][i]);
    // The room-coupled grid's corners lie half a step outside its points.
    EXPECT_EQ(calc->GetCornerA().x, -7.5f);
    EXPECT_EQ(calc->GetCornerC().y, 10.5f);
    EXPECT_EQ(calc->GetGridPointB().x, 30.0f);
    EXPECT_EQ(calc->GetAverage(), 3.5f);
    EXPECT_EQ(calc->GetThresholdIncrement(), 9.5f);
    EXPECT_EQ(calc->GetObserverValue(1), 0.6f);
    EXPECT_EQ(calc->HasObserverValue(2), 0);
    EXPECT_EQ(calc->ShowsMountainPlot(), 1);
    EXPECT_EQ(calc->GetReportForms().GetTextualTable(), 0);
    EXPECT_EQ(calc->GetPresOpt().GetIsoValue(1), 4.0f);
    EXPECT_TRUE(calc->GetPresOpt().IsEqual(original->GetPresOpt()));

    // Written again, the same record; the lists before it keep only their
    // counts as capacities.
    const Bytes again = read.Write(1);
    EXPECT_EQ(again.size(), image.size());
    Project third(false);
    ASSERT_TRUE(third.Read(again));
    EXPECT_TRUE(SameBytes(third.Write(1), again));
}

// The stored values are the truth of a result: statistics they contradict
// (a maximum below a value the grid's points all include, one of nearly 0
// or below 0, a minimum below every value, an average outside the two,
// figures that are no number, a minimum above the maximum other than a
// grid's without a point) no computation gave, and the calculation reads as
// not computed, to be computed again; the statistics of a computation, and
// those of a grid whose points are all cut out, read as they were written.
TEST(CalcRecord, StatisticsTheValuesContradictLeaveTheCalculationNotComputed) {
    const float most = std::numeric_limits<float>::max();
    const struct {
        const char* name;
        float average, minimum, maximum;
        bool computed;
    } cases[] = {
        {"as_computed", 3.5f, 1.0f, 6.0f, true},
        {"of_some_points", 3.0f, 2.0f, 5.0f, true},
        {"of_no_point", 0.0f, most, -most, true},
        {"maximum_near_0", 3.5f, 1.0f, 1e-30f, false},
        {"maximum_0", 3.5f, 1.0f, 0.0f, false},
        {"maximum_below_0", 3.5f, 1.0f, -40.0f, false},
        {"maximum_beyond_the_values", 3.5f, 1.0f, 6.5f, false},
        {"minimum_below_the_values", 3.5f, 0.5f, 6.0f, false},
        {"average_beyond_the_maximum", 6.5f, 1.0f, 6.0f, false},
        {"minimum_above_maximum", 3.5f, 5.0f, 2.0f, false},
        {"average_not_a_number", std::nanf(""), 1.0f, 6.0f, false},
        {"maximum_infinite", 3.5f, 1.0f, HUGE_VALF, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Project written;
        CCalc* original = AddRoadCalc(written);
        original->SetStatistics(c.average, c.minimum, c.maximum);
        original->SetThresholdIncrement(7.5f, {1, 2, 3});
        Project read(false);
        ASSERT_TRUE(read.Read(written.Write(1)));
        const CCalc& calc = *read.Calc();
        EXPECT_EQ(calc.GetResultsValid() != 0, c.computed);
        EXPECT_EQ(calc.GetValues() != nullptr, c.computed);
        EXPECT_EQ(calc.GetThresholdIncrement(), c.computed ? 7.5f : kNotComputed);
        if (c.computed) {
            EXPECT_EQ(calc.GetValues()[1][2], 6.0f);
            EXPECT_EQ(calc.GetAverage(), c.average);
            EXPECT_EQ(calc.GetMinimum(), c.minimum);
            EXPECT_EQ(calc.GetMaximum(), c.maximum);
        }
    }
}

// A file written before the engine kept light at 0 may hold a point
// without light a hair below 0, the inter-reflection's round-off: it reads
// as 0, with its statistics, and the project opens. Light further below is
// no figure of light, nor is a value that is no number: the calculation
// reads as not computed, as a new one, and the project still opens.
TEST(CalcRecord, LightAHairBelowZeroReadsAsZero) {
    const struct {
        const char* name;
        float value;
        bool computed;
    } cases[] = {{"round_off", -2e-7f, true},
                 {"within_the_grids_round_off", -5e-4f, true},
                 {"beyond_any_round_off", -0.01f, false},
                 {"far_below", -40.0f, false},
                 {"not_a_number", std::nanf(""), false},
                 {"infinite", HUGE_VALF, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Project written;
        CCalc* original = AddRoadCalc(written);
        original->GetValues()[0][0] = c.value;
        original->SetStatistics(3.5f, c.value, 6.0f);
        original->SetThresholdIncrement(7.5f, {1, 2, 3});
        Project read(false);
        ASSERT_TRUE(read.Read(written.Write(1)));
        const CCalc& calc = *read.Calc();
        if (!c.computed) {
            EXPECT_EQ(calc.GetResultsValid(), 0);
            EXPECT_EQ(calc.GetValues(), nullptr);
            EXPECT_EQ(calc.GetPointCountAB(), 0);
            EXPECT_FALSE(calc.HasThresholdIncrement());
            EXPECT_EQ(calc.GetMaximum(), 0.0f);
            continue;
        }
        EXPECT_EQ(calc.GetValues()[0][0], 0.0f);
        ASSERT_TRUE(calc.HasStatistics());
        EXPECT_EQ(calc.GetMinimum(), 0.0f);
        EXPECT_EQ(calc.GetMaximum(), 6.0f);
    }
}

// Road figures the engine gives: TI from 0 up, a finite glare control mark,
// lengthwise uniformities from 0 to 1, each or -1 where not computed. Any
// other leaves the calculation not computed, and the project opens.
TEST(CalcRecord, RoadFiguresNoComputationGivesReadAsNotComputed) {
    const float nan = std::nanf("");
    const struct {
        const char* name;
        float ti, mark, lengthwise;
        bool computed;
    } cases[] = {
        {"figures", 7.5f, 5.5f, 0.6f, true},
        {"none_computed", kNotComputed, kNotComputed, kNotComputed, true},
        {"ti_negative", -3.0f, 5.5f, 0.6f, false},
        {"ti_infinite", HUGE_VALF, 5.5f, 0.6f, false},
        {"glare_mark_not_a_number", 7.5f, nan, 0.6f, false},
        {"lengthwise_uniformity_above_1", 7.5f, 5.5f, 1.5f, false},
        {"lengthwise_uniformity_minus_1e30", 7.5f, 5.5f, -1e30f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Project written;
        CCalc* original = AddRoadCalc(written);
        original->SetThresholdIncrement(c.ti, {1, 2, 3});
        original->SetGlareMark(c.mark, {1, 2, 3});
        original->SetObserverValue(0, c.lengthwise, {1, 2, 3});
        Project read(false);
        ASSERT_TRUE(read.Read(written.Write(1)));
        const CCalc& calc = *read.Calc();
        EXPECT_EQ(calc.GetResultsValid() != 0, c.computed);
        EXPECT_EQ(calc.GetValues() != nullptr, c.computed);
        if (c.computed) {
            EXPECT_EQ(calc.GetThresholdIncrement(), c.ti);
            EXPECT_EQ(calc.GetGlareMark(), c.mark);
            EXPECT_EQ(calc.GetObserverValue(0), c.lengthwise);
        } else {
            EXPECT_FALSE(calc.HasThresholdIncrement());
            EXPECT_FALSE(calc.HasGlareMark());
            EXPECT_FALSE(calc.HasObserverValue(0));
        }
    }
}

// The points where the figures were found, and the grid's points when the
// values were computed, are results too: one no project holds (no number,
// beyond a thousand kilometres) leaves the calculation not computed, and
// the project opens.
TEST(CalcRecord, PointsOfResultsNoProjectHoldsReadAsNotComputed) {
    const float nan = std::nanf("");
    const struct {
        const char* name;
        CVector3D ti, mark, observer;
        bool gridPointNaN;
        bool computed;
    } cases[] = {
        {"on_the_site", {1, 2, 3}, {-60, 1.75f, 1.5f}, {-60, 5.25f, 1.5f}, false, true},
        {"ti_at_no_number", {nan, 2, 3}, {1, 2, 3}, {1, 2, 3}, false, false},
        {"glare_mark_beyond_any_site", {1, 2, 3}, {2e6f, 0, 0}, {1, 2, 3}, false, false},
        {"observer_at_infinity", {1, 2, 3}, {1, 2, 3}, {0, HUGE_VALF, 0}, false, false},
        {"grid_point_no_number", {1, 2, 3}, {1, 2, 3}, {1, 2, 3}, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Project written;
        CCalc* original = AddRoadCalc(written);
        original->SetThresholdIncrement(7.5f, c.ti);
        original->SetGlareMark(5.5f, c.mark);
        original->SetObserverValue(1, 0.6f, c.observer);
        Bytes image = written.Write(1);
        if (c.gridPointNaN) {
            // The calculation's grid point B, (30, 0, 0), after the grid's own.
            const float b[3] = {30, 0, 0};
            uint8_t pattern[12];
            std::memcpy(pattern, b, 12);
            const auto at = std::find_end(image.begin(), image.end(), pattern, pattern + 12);
            ASSERT_NE(at, image.end());
            std::memcpy(&*(at + 4), &nan, 4);
        }
        Project read(false);
        ASSERT_TRUE(read.Read(image));
        const CCalc& calc = *read.Calc();
        EXPECT_EQ(calc.GetResultsValid() != 0, c.computed);
        EXPECT_EQ(calc.GetValues() != nullptr, c.computed);
        EXPECT_EQ(calc.HasThresholdIncrement() != 0, c.computed);
        if (c.computed) {
            EXPECT_TRUE(calc.GetThresholdIncrementPosition() == c.ti);
            EXPECT_EQ(calc.GetGridPointB().x, 30.0f);
        } else {
            EXPECT_TRUE(calc.GetThresholdIncrementPosition() == CVector3D());
            EXPECT_TRUE(calc.GetGridPointB() == CVector3D());
        }
    }
}

// A value factor, Q0 or reflectance of the definition that no page takes
// reads as the default factor, or held within the pages' range: the
// results, of the value stored, read as not valid, as after an edit of the
// definition; Q0 that is no number is no design and fails the load.
TEST(CalcRecord, DefinitionValuesOutsideTheirRangesLeaveTheResultsNotValid) {
    const float nan = std::nanf("");
    const struct {
        const char* name;
        float factor, q0, reflectance;
        bool reads;
        float readFactor, readQ0, readReflectance;
        bool valid;
    } cases[] = {
        {"as_the_pages_take_them", 100.0f, 0.4f, 0.95f, true, 100.0f, 0.4f, 0.95f, true},
        {"factor_above", 1500.0f, 0.07f, 0.2f, true, kDefaultValueFactor, 0.07f, 0.2f, false},
        {"factor_negative", -1.0f, 0.07f, 0.2f, true, kDefaultValueFactor, 0.07f, 0.2f, false},
        {"factor_no_number", nan, 0.07f, 0.2f, true, kDefaultValueFactor, 0.07f, 0.2f, false},
        {"q0_above_any_table", 1.0f, 0.5f, 0.2f, true, 1.0f, 0.4f, 0.2f, false},
        {"q0_negative", 1.0f, -0.1f, 0.2f, true, 1.0f, 0.0f, 0.2f, false},
        {"reflectance_above", 1.0f, 0.07f, 0.99f, true, 1.0f, 0.07f, kMaxRoomReflectance, false},
        {"q0_no_number", 1.0f, nan, 0.2f, false, 0, 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Project written;
        CCalc* original = AddRoadCalc(written);
        CCalcDef def(original->GetDefinition());
        def.SetValueFactor(c.factor);
        def.SetQ0(c.q0);
        def.SetReflectance(c.reflectance);
        original->SetDefinition(def);
        original->MarkResultsValid();
        Project read(false);
        ASSERT_EQ(read.Read(written.Write(1)), c.reads);
        if (!c.reads)
            continue;
        const CCalc& calc = *read.Calc();
        EXPECT_EQ(calc.GetDefinition().GetValueFactor(), c.readFactor);
        EXPECT_EQ(calc.GetDefinition().GetQ0(), c.readQ0);
        EXPECT_EQ(calc.GetDefinition().GetReflectance(), c.readReflectance);
        EXPECT_EQ(calc.GetResultsValid() != 0, c.valid);
    }
}

TEST(CalcRecord, WrittenWithoutValuesReadsBackNotValid) {
    Project written;
    AddRoadCalc(written);
    Project read(false);
    ASSERT_TRUE(read.Read(written.Write(0)));
    const CCalc* calc = read.Calc();
    ASSERT_NE(calc, nullptr);
    EXPECT_EQ(calc->GetResultsValid(), 0);
    EXPECT_EQ(calc->GetValues(), nullptr);
    EXPECT_EQ(calc->GetPointCountAB(), 0);
    EXPECT_EQ(calc->GetPointCountAC(), 0);
    EXPECT_EQ(calc->GetGridPointB().x, 0.0f);
    EXPECT_EQ(calc->GetCornerA().x, 0.0f);
    // The statistics and figures stay; they are shown only with results.
    EXPECT_EQ(calc->GetAverage(), 3.5f);
    EXPECT_EQ(calc->GetDefinition().GetRTable(), read.tables.GetAt(0));
}

TEST(CalcRecord, EveryTruncationFails) {
    Project written;
    AddRoadCalc(written);
    const Bytes image = written.Write(1);
    // The lists before the calculations end after their own records.
    Builder lists;
    ASSERT_TRUE(written.WriteLists(lists.ar));
    const size_t start = lists.Get().size();
    ExpectTruncationsFail(
        image,
        [](const Bytes& cut) {
            Project read(false);
            return read.Read(cut);
        },
        1, start);
}

// --- raw records ---------------------------------------------------------------------------

// The fields of a raw definition record.
struct DefFields {
    int16_t tag = CCalcDef::kArchiveTag;
    int16_t kind = 8;
    int16_t resultType = 0;
    int16_t lanes = 2;
    bool withGrid = true;
};

void RawDefinition(Builder& b, const Project& p, const DefFields& d) {
    b.Header(kDefId, d.tag)
        .Text("Raw", kCalcNameLength + 1)
        .L(d.withGrid ? b.ar.IdOf(p.grid, 54) : 0)
        .L(b.ar.IdOf(p.mode, 72))
        .L(b.ar.IdOf(p.observer, 55))
        .S(d.kind)
        .S(d.resultType)
        .F(0.0f)
        .F(1.0f)
        .S(0)
        .S(1)
        .V({0, 0, 1})
        .V({0, 0, 1})
        .S(d.lanes)
        .S(0)
        .L(b.ar.IdOf(p.table, 74))
        .F(0.07f)
        .F(0.25f);
}

void RawForms(Builder& b, int32_t id, bool withHeader) {
    if (withHeader)
        b.Header(id, CPresForms::kArchiveTag);
    b.S(1).S(0).S(1).S(0).S(1).S(0);
}

// The 7702 record: iso part, quality figures (7803), view settings (7903).
void RawOptions(Builder& b, const std::vector<float>& iso, int16_t count) {
    b.Header(kOptionsId, CCalcPresOpt::kArchiveTag).S(0).S(1).S(8).S(count);
    for (int i = 0; i < kMaxPresIsoValues; ++i)
        b.F(i < static_cast<int>(iso.size()) ? iso[static_cast<size_t>(i)] : 99.0f);
    b.Header(kFiguresId, CCalcPresQualityFig::kArchiveTag);
    for (int i = 0; i < 8; ++i)
        b.S(1);
    b.Header(kSettingsId, CCalcPresSettings::kArchiveTag);
    for (int i = 0; i < 18; ++i)
        b.S(0);
    b.F(50.0f).S(1).F(2.0f).V({0, 0, 0}).V({10, 10, 0});
}

// The fields of a raw 5609 or 5610 record after the definition.
struct ResultFields {
    int16_t tag = CCalc::kArchiveTag;
    int16_t pointsAB = 3;
    int16_t pointsAC = 2;
    int16_t stored = 1;
    int rowsWritten = 2; // rows of pointsAB values actually in the image
    DefFields def;
};

Bytes RawCalcImage(const Project& p, const ResultFields& r) {
    Builder b;
    p.StartImage(b);
    b.Header(kCalcId, r.tag);
    RawDefinition(b, p, r.def);
    b.S(0).S(1).F(3.5f).F(1.0f).F(6.0f).F(-1.0f).V({}).F(-1.0f).V({});
    for (int i = 0; i < kObserverSlots; ++i)
        b.F(-1.0f);
    for (int i = 0; i < kObserverSlots; ++i)
        b.V({});
    b.L(12345).S(r.pointsAB).S(r.pointsAC);
    if (r.tag == CCalc::kArchiveTag)
        b.V({1, 1, 0}).V({9, 1, 0}).V({1, 5, 0}).V({0, 0, 0}).V({10, 0, 0}).V({0, 6, 0}).S(0);
    b.S(r.stored);
    for (int j = 0; j < r.rowsWritten; ++j)
        for (int i = 0; i < r.pointsAB; ++i)
            b.F(static_cast<float>(10 * j + i));
    RawForms(b, kScreenFormsId, true);
    RawForms(b, kReportFormsId, true);
    RawOptions(b, {1, 2, 3}, 3);
    return b.Get();
}

TEST(CalcRecord, RawCurrentRecordReads) {
    Project p;
    Project read(false);
    ASSERT_TRUE(read.Read(RawCalcImage(p, {})));
    const CCalc* calc = read.Calc();
    ASSERT_NE(calc, nullptr);
    EXPECT_EQ(calc->GetResultsValid(), 1);
    EXPECT_EQ(calc->GetValues()[1][2], 12.0f);
    // 5610 carries the stored points, whatever the grid holds now.
    EXPECT_EQ(calc->GetGridPointB().x, 9.0f);
    EXPECT_EQ(calc->GetCornerC().y, 6.0f);
    EXPECT_EQ(calc->GetPresOpt().GetIsoValueCount(), 3);
    EXPECT_EQ(calc->GetPresOpt().GetSettings().minReportScale, 50.0f);
    EXPECT_EQ(calc->GetScreenForms().GetGraphicalTable(), 1);
}

TEST(CalcRecord, Version5609TakesThePointsFromTheGrid) {
    Project p;
    ResultFields r;
    r.tag = CCalc::kArchiveTagNoGridPoints;
    Project read(false);
    ASSERT_TRUE(read.Read(RawCalcImage(p, r)));
    const CCalc* calc = read.Calc();
    ASSERT_NE(calc, nullptr);
    EXPECT_EQ(calc->GetResultsValid(), 1);
    EXPECT_EQ(calc->GetGridPointB().x, 30.0f);
    EXPECT_EQ(calc->GetGridPointC().y, 7.0f);
    EXPECT_EQ(calc->GetCornerA().x, -7.5f) << "effective corner of the room-coupled grid";
}

// A definition record of any other tag leaves the rest out of step.
TEST(CalcRecord, DefinitionOfAnotherTagFails) {
    Project p;
    for (int16_t tag : {8700, 8702, 5610}) {
        ResultFields r;
        r.def.tag = tag;
        Project read(false);
        EXPECT_FALSE(read.Read(RawCalcImage(p, r))) << "tag " << tag;
    }
}

TEST(CalcRecord, LanesBeyondTheSixSlotsAreClamped) {
    Project p;
    for (auto [stored, kept] : {std::pair<int16_t, int16_t>{9, 6}, {32767, 6}, {0, 1}, {-4, 1}}) {
        ResultFields r;
        r.def.lanes = stored;
        Project read(false);
        ASSERT_TRUE(read.Read(RawCalcImage(p, r)));
        EXPECT_EQ(read.Calc()->GetDefinition().GetLanes(), kept) << "stored " << stored;
    }
}

// Value rows that do not fit their counts or the image fail the load;
// counts that disagree with the grid leave the values not valid.
struct CountCase {
    const char* name;
    ResultFields fields;
    bool reads;
    int16_t valid;
    int16_t pointsAB;
    friend void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }
};

ResultFields Counts(int16_t tag, int16_t nAB, int16_t nAC, int16_t stored, int rows,
                    bool withGrid = true) {
    ResultFields r;
    r.tag = tag;
    r.pointsAB = nAB;
    r.pointsAC = nAC;
    r.stored = stored;
    r.rowsWritten = rows;
    r.def.withGrid = withGrid;
    return r;
}

const CountCase kCountCases[] = {
    {"matching_counts", Counts(5610, 3, 2, 1, 2), true, 1, 3},
    {"no_rows_along_ac", Counts(5610, 3, 0, 1, 0), false, 0, 0},
    {"negative_rows_along_ac", Counts(5610, 3, -2, 1, 0), false, 0, 0},
    {"rows_without_row_length", Counts(5610, 0, 2, 1, 0), false, 0, 0},
    {"rows_cut_short", Counts(5610, 3, 2, 1, 1), false, 0, 0},
    {"huge_counts_small_image", Counts(5610, 32767, 32767, 1, 0), false, 0, 0},
    {"not_stored", Counts(5610, 3, 2, 0, 0), true, 0, 0},
    {"counts_differ_from_grid", Counts(5610, 2, 2, 1, 2), true, 0, 2},
    {"values_without_grid", Counts(5610, 3, 2, 1, 2, false), true, 0, 3},
    {"old_values_without_grid", Counts(5609, 3, 2, 1, 2, false), false, 0, 0},
};

class CalcRecordCounts : public ::testing::TestWithParam<CountCase> {};

TEST_P(CalcRecordCounts, ReadsOnlyConsistentRows) {
    const CountCase& c = GetParam();
    Project p;
    Project read(false);
    ASSERT_EQ(read.Read(RawCalcImage(p, c.fields)), c.reads);
    if (!c.reads)
        return;
    const CCalc* calc = read.Calc();
    ASSERT_NE(calc, nullptr);
    EXPECT_EQ(calc->GetResultsValid(), c.valid);
    EXPECT_EQ(calc->GetPointCountAB(), c.pointsAB);
    EXPECT_EQ(calc->GetValues() != nullptr, c.pointsAB > 0);
}

INSTANTIATE_TEST_SUITE_P(CalcRecord, CalcRecordCounts, ::testing::ValuesIn(kCountCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- older versions ------------------------------------------------------------------------

// The fields of a record of version 5602 to 5608.
struct OldFields {
    int16_t kind = 8;
    int16_t resultType = 2;
    bool withGrid = true;
    int16_t stored = 1;
    std::vector<float> iso = {1, 2, 3};
    int16_t isoCount = 3;
    int16_t optionsTag = CCalcPresOpt::kArchiveTag; // 5605 to 5608
};

Bytes OldCalcImage(const Project& p, int16_t tag, const OldFields& f) {
    Builder b;
    p.StartImage(b);
    b.Header(kCalcId, tag).Text("Old", kCalcNameLength + 1);
    if (tag >= 5608)
        b.S(1);
    b.S(1).F(3.5f).F(1.0f).F(6.0f);
    if (tag >= 5607) {
        b.F(9.5f).V({-60, 1.75f, 1.5f}).F(6.0f).V({-60, 1.75f, 1.5f}).Reserved(16);
        b.F(0.7f).F(0.6f).F(0.5f).F(-1.0f).F(-1.0f).F(-1.0f);
        for (int i = 0; i < kObserverSlots; ++i)
            b.V({-60, 1.75f + 3.5f * static_cast<float>(i), 1.5f});
    }
    b.L(4711).S(3).S(2);
    b.L(f.withGrid ? b.ar.IdOf(p.grid, 54) : 0).L(b.ar.IdOf(p.mode, 72));
    b.L(b.ar.IdOf(p.observer, 55)).S(f.kind);
    if (tag >= 5607)
        b.Reserved(2);
    else
        b.S(f.resultType);
    b.F(1.25f).F(1.5f).S(0).S(1).V({1, 0, 0}).V({0, 1, 0});
    if (tag >= 5607)
        b.S(3).S(0);
    RawForms(b, kScreenFormsId, tag >= 5606);
    RawForms(b, kReportFormsId, tag >= 5606);
    auto isoPart = [&](int16_t legend) {
        b.S(legend).S(1).S(8).S(f.isoCount);
        for (int i = 0; i < kMaxPresIsoValues; ++i)
            b.F(i < static_cast<int>(f.iso.size()) ? f.iso[static_cast<size_t>(i)] : 99.0f);
    };
    if (tag <= 5603) {
        // Quality average, min/max, min/avg; room, luminaires, codes, fields.
        b.S(0).S(0).S(1).S(0).S(0).S(0).S(0);
        isoPart(0);
    } else if (tag == 5604) {
        // Quality min, max, avg, min/avg, min/max; room, luminaires,
        // luminaire legend, drawings.
        b.S(1).S(1).S(0).S(0).S(0).S(0).S(0).S(0).S(0);
        isoPart(0);
    } else if (f.optionsTag == CCalcPresOpt::kArchiveTagOld) {
        b.Header(kOptionsId, CCalcPresOpt::kArchiveTagOld).S(1).S(1).S(0).S(0).S(0);
        b.Header(kSettingsId, CCalcPresSettings::kArchiveTag);
        for (int i = 0; i < 18; ++i)
            b.S(0);
        b.F(50.0f).S(1).F(2.0f).V({}).V({});
        isoPart(0);
    } else {
        RawOptions(b, f.iso, f.isoCount);
    }
    if (tag >= 5603)
        b.L(77).Reserved(32);
    if (tag >= 5605)
        b.L(b.ar.IdOf(p.table, 74)).F(0.07f).F(0.3f);
    b.S(f.stored);
    if (f.stored == 1)
        for (int j = 0; j < 2; ++j)
            for (int i = 0; i < 3; ++i)
                b.F(static_cast<float>(10 * j + i));
    return b.Get();
}

class OldCalcRecord : public ::testing::TestWithParam<int16_t> {};

TEST_P(OldCalcRecord, ReadsIntoTheDefinition) {
    const int16_t tag = GetParam();
    Project p;
    Project read(false);
    ASSERT_TRUE(read.Read(OldCalcImage(p, tag, {})));
    const CCalc* calc = read.Calc();
    ASSERT_NE(calc, nullptr);
    const CCalcDef& def = calc->GetDefinition();
    const bool roadFields = tag >= 5607;
    const bool extraFields = tag >= 5605;

    EXPECT_EQ(def.GetName(), "Old");
    EXPECT_EQ(def.GetGrid(), read.grids.GetAt(0));
    EXPECT_EQ(def.GetSwiMod(), read.modes.GetAt(0));
    EXPECT_EQ(def.GetObserver(), read.observers.GetAt(0));
    EXPECT_EQ(def.GetKind(), 8);
    EXPECT_EQ(def.GetValueFactor(), 1.5f);
    // Kind 8 calculates on the road: height 0, direction the grid's normal.
    EXPECT_EQ(def.GetHeight(), 0.0f);
    EXPECT_EQ(def.GetDirection().z, 1.0f);
    EXPECT_EQ(def.GetAxis().z, 1.0f);
    EXPECT_EQ(def.GetLanes(), roadFields ? 3 : 1);
    EXPECT_EQ(def.GetRTable(), extraFields ? read.tables.GetAt(0) : nullptr);
    EXPECT_EQ(def.GetQ0(), extraFields ? 0.07f : 0.0f);
    EXPECT_EQ(def.GetReflectance(), extraFields ? 0.3f : 0.0f);
    EXPECT_EQ(calc->GetRoadGenerated(), tag == 5608 ? 1 : 0);
    EXPECT_EQ(calc->HasThresholdIncrement(), roadFields ? 1 : 0);
    EXPECT_EQ(calc->GetGlareMark(), roadFields ? 6.0f : kNotComputed);
    EXPECT_EQ(calc->GetObserverValue(2), roadFields ? 0.5f : kNotComputed);
    EXPECT_EQ(calc->GetObserverPosition(1).y, roadFields ? 5.25f : 0.0f);

    // The values, with the grid's points and corners.
    EXPECT_EQ(calc->GetResultsValid(), 1);
    ASSERT_NE(calc->GetValues(), nullptr);
    EXPECT_EQ(calc->GetValues()[1][2], 12.0f);
    EXPECT_EQ(calc->GetGridPointB().x, 30.0f);
    EXPECT_EQ(calc->GetCornerA().x, -7.5f);

    // Forms and the presentation options of the version's layout.
    EXPECT_EQ(calc->GetScreenForms().GetGraphicalTable(), 1);
    EXPECT_EQ(calc->GetReportForms().GetFilledIsoContours(), 1);
    const CCalcPresOpt& opt = calc->GetPresOpt();
    EXPECT_EQ(opt.GetIsoMode(), 1);
    EXPECT_EQ(opt.GetDensity(), 8);
    EXPECT_EQ(opt.GetIsoValueCount(), 3);
    EXPECT_EQ(opt.GetIsoValue(2), 3.0f);
    EXPECT_EQ(opt.GetIsoValue(3), 0.0f) << "values from the count on are 0";
    const CCalcPresSettings& s = opt.GetSettings();
    const CCalcPresQualityFig& q = opt.GetQualityFig();
    if (tag <= 5603) {
        EXPECT_EQ(q.average, 0);
        EXPECT_EQ(q.minMax, 0);
        EXPECT_EQ(q.minimum, 0) << "default";
        EXPECT_EQ(s.luminaireCodes, 0);
        EXPECT_EQ(s.ownField, 0);
        EXPECT_EQ(s.otherFields, 0);
        EXPECT_EQ(s.drawings, 1) << "default";
    } else if (tag == 5604) {
        EXPECT_EQ(q.minimum, 1);
        EXPECT_EQ(q.average, 0);
        EXPECT_EQ(s.luminaireLegend, 0);
        EXPECT_EQ(s.drawings, 0);
        EXPECT_EQ(s.ownField, 1) << "default";
    } else {
        EXPECT_EQ(q.glareMark, 1);
        EXPECT_EQ(s.ownField, 0);
        EXPECT_EQ(s.minReportScale, 50.0f);
    }
    EXPECT_EQ(s.room, 0);
    EXPECT_EQ(opt.GetColorLegend(), 0);

    // Written again, the newest record, read back the same.
    const Bytes newest = read.Write(1);
    Project again(false);
    ASSERT_TRUE(again.Read(newest));
    EXPECT_TRUE(SameBytes(again.Write(1), newest));
    EXPECT_TRUE(again.Calc()->GetPresOpt().IsEqual(opt));
}

INSTANTIATE_TEST_SUITE_P(CalcRecord, OldCalcRecord,
                         ::testing::Values(5602, 5603, 5604, 5605, 5606, 5607, 5608),
                         [](const auto& info) { return "v" + std::to_string(info.param); });

// Kind 0 on a horizontal grid keeps an indirect result type, except that
// 5605 and later versions reset the type read to direct light.
TEST(CalcRecord, OldVersionsResetTheResultType) {
    const std::pair<int16_t, int16_t> cases[] = {{5602, 2}, {5603, 2}, {5604, 2}, {5605, 0},
                                                 {5606, 0}, {5607, 0}, {5608, 0}};
    for (auto [tag, type] : cases) {
        Project p;
        OldFields f;
        f.kind = 0;
        f.resultType = 2;
        Project read(false);
        ASSERT_TRUE(read.Read(OldCalcImage(p, tag, f))) << tag;
        EXPECT_EQ(read.Calc()->GetDefinition().GetResultType(), type) << tag;
        EXPECT_EQ(read.Calc()->GetDefinition().GetRTable(), nullptr) << "kind 0 has none";
    }
}

TEST(CalcRecord, OldVersionsCheckTheIsoValues) {
    struct Case {
        int16_t tag;
        std::vector<float> iso;
        int16_t count;
        int16_t kept;
    } cases[] = {
        {5602, {1, 3, 2}, 3, 0}, {5604, {1, 3, 2}, 3, 0}, {5606, {1, 3, 2}, 3, 0},
        {5602, {1, 2, 3}, 3, 3}, {5604, {1, 1, 3}, 3, 0}, {5605, {1, 2}, 21, 0},
        {5608, {1, 2}, -1, 0},
    };
    for (const Case& c : cases) {
        Project p;
        OldFields f;
        f.iso = c.iso;
        f.isoCount = c.count;
        Project read(false);
        ASSERT_TRUE(read.Read(OldCalcImage(p, c.tag, f))) << c.tag;
        const CCalcPresOpt& opt = read.Calc()->GetPresOpt();
        EXPECT_EQ(opt.GetIsoValueCount(), c.kept) << c.tag;
        for (int i = c.kept; i < kMaxPresIsoValues; ++i)
            EXPECT_EQ(opt.GetIsoValue(i), 0.0f) << c.tag << " value " << i;
    }
}

TEST(CalcRecord, Version5608WithTheOldOptionsRecord) {
    Project p;
    OldFields f;
    f.optionsTag = CCalcPresOpt::kArchiveTagOld;
    Project read(false);
    ASSERT_TRUE(read.Read(OldCalcImage(p, 5608, f)));
    const CCalcPresOpt& opt = read.Calc()->GetPresOpt();
    EXPECT_EQ(opt.GetQualityFig().minimum, 1);
    EXPECT_EQ(opt.GetQualityFig().average, 0);
    EXPECT_EQ(opt.GetQualityFig().thresholdIncrement, 0) << "default";
    EXPECT_EQ(opt.GetSettings().minReportScale, 50.0f);
    EXPECT_EQ(opt.GetIsoValueCount(), 3);
}

TEST(CalcRecord, OldValuesNeedTheirGrid) {
    Project p;
    OldFields noGrid;
    noGrid.withGrid = false;
    Project read(false);
    EXPECT_FALSE(read.Read(OldCalcImage(p, 5606, noGrid)));
    // Without stored values a missing grid reads, not valid.
    noGrid.stored = 0;
    Project again(false);
    ASSERT_TRUE(again.Read(OldCalcImage(p, 5606, noGrid)));
    EXPECT_EQ(again.Calc()->GetResultsValid(), 0);
    EXPECT_EQ(again.Calc()->GetDefinition().GetGrid(), nullptr);
}

TEST(CalcRecord, TagsOutsideTheVersionsFail) {
    Project p;
    for (int16_t tag : {5601, 5611}) {
        Builder b;
        p.StartImage(b);
        b.Header(kCalcId, tag);
        Project read(false);
        EXPECT_FALSE(read.Read(b.Get())) << tag;
    }
}

// --- presentation records ----------------------------------------------------------------------

CCalcPresSettings SampleSettings() {
    CCalcPresSettings s;
    s.room = 0;
    s.otherGrids = 0;
    s.ownObserver = 0;
    s.otherFields = 0;
    s.axes = 0;
    s.minReportScale = 100.0f;
    s.sizing = static_cast<int16_t>(FigureSizing::Bounded);
    s.scaleFactor = 1.5f;
    s.lowerLeft = {1, 2, 0};
    s.upperRight = {20, 30, 0};
    return s;
}

TEST(PresSettings, RoundTripAndEquality) {
    const CCalcPresSettings s = SampleSettings();
    const Bytes image = WriteInPlace(s);
    EXPECT_EQ(image.size(), 6u + 70u);
    CCalcPresSettings read;
    ASSERT_TRUE(ReadInPlace(image, read));
    EXPECT_TRUE(read.IsEqual(s));
    EXPECT_FALSE(read.IsEqual(CCalcPresSettings()));
    // The reserved member is 0 after reading and never compared.
    CCalcPresSettings reserved = s;
    reserved.reserved = 5;
    EXPECT_TRUE(reserved.IsEqual(s));
    ASSERT_TRUE(ReadInPlace(WriteInPlace(reserved), read));
    EXPECT_EQ(read.reserved, 0);
    // Every other member counts.
    CCalcPresSettings other = s;
    other.upperRight.x += 0.01f;
    EXPECT_FALSE(other.IsEqual(s));
    other = s;
    other.orientationSymbol = 0;
    EXPECT_FALSE(other.IsEqual(s));
}

// Older layouts of the own/other pairs: 7902 has a short for both before
// each pair, which the pair then overwrites; 7901 has one short for both.
TEST(PresSettings, OlderLayouts) {
    auto tail = [](Builder& b) { b.F(40.0f).S(2).F(3.0f).V({1, 1, 0}).V({5, 5, 0}); };
    Builder v2;
    v2.Header(1, CCalcPresSettings::kArchiveTagPairPrefix).S(0).S(1);
    v2.S(0).S(1).S(0);           // prefix, own grid 1, other grids 0
    v2.S(7).S(0).S(1).S(1).S(1); // reserved 7, drawings, luminaires, arrows, obstacles
    v2.S(1).S(0).S(1);           // prefix, own observer 0, other observers 1
    v2.S(0).S(1).S(1);           // prefix, own field 1, other fields 1
    v2.S(1).S(1).S(1).S(0).S(1);
    tail(v2);
    CCalcPresSettings s;
    ASSERT_TRUE(ReadInPlace(v2.Get(), s));
    EXPECT_EQ(s.room, 0);
    EXPECT_EQ(s.ownGrid, 1);
    EXPECT_EQ(s.otherGrids, 0);
    EXPECT_EQ(s.reserved, 0);
    EXPECT_EQ(s.drawings, 0);
    EXPECT_EQ(s.ownObserver, 0);
    EXPECT_EQ(s.otherObservers, 1);
    EXPECT_EQ(s.axes, 0);
    EXPECT_EQ(s.minReportScale, 40.0f);
    EXPECT_EQ(s.upperRight.x, 5.0f);

    auto oldestBody = [&](Builder& b) {
        b.S(1).S(0);                // room, working plane
        b.S(0);                     // grids
        b.S(3).S(1).S(0).S(1).S(0); // reserved, drawings, luminaires, arrows, obstacles
        b.S(0);                     // observers
        b.S(1);                     // fields
        b.S(0).S(1).S(0).S(1).S(0);
        tail(b);
    };
    for (bool headerless : {false, true}) {
        Builder v1;
        if (!headerless)
            v1.Header(1, CCalcPresSettings::kArchiveTagOldest);
        oldestBody(v1);
        CCalcPresSettings o;
        const Bytes image = v1.Get();
        ImageReader r(image);
        ASSERT_TRUE(o.Read(r.ar, headerless ? 1 : 0));
        EXPECT_EQ(r.ar.GetRemaining(), 0);
        EXPECT_EQ(o.workingPlane, 0);
        EXPECT_EQ(o.ownGrid, 0);
        EXPECT_EQ(o.otherGrids, 0);
        EXPECT_EQ(o.reserved, 0);
        EXPECT_EQ(o.luminaires, 0);
        EXPECT_EQ(o.ownObserver, 0);
        EXPECT_EQ(o.otherObservers, 0);
        EXPECT_EQ(o.ownField, 1);
        EXPECT_EQ(o.otherFields, 1);
        EXPECT_EQ(o.luminaireDetail, 0);
        EXPECT_EQ(o.orientationSymbol, 0);
        EXPECT_EQ(o.sizing, 2);
    }
    Builder bad;
    bad.Header(1, 7904);
    oldestBody(bad);
    CCalcPresSettings o;
    EXPECT_FALSE(ReadInPlace(bad.Get(), o));
}

TEST(PresQualityFig, VersionsAndEquality) {
    CCalcPresQualityFig q;
    q.minimum = 1;
    q.glareMark = 1;
    q.SetLengthwiseUniformity(CCalcPresQualityFig::kLengthwiseAll);
    CCalcPresQualityFig read;
    ASSERT_TRUE(ReadInPlace(WriteInPlace(q), read));
    EXPECT_TRUE(read.IsEqual(q));
    EXPECT_FALSE(read.IsEqual(CCalcPresQualityFig()));

    Builder v2;
    v2.Header(1, CCalcPresQualityFig::kArchiveTagReserved).S(1).S(1).S(0).S(0).S(0).S(1).S(1);
    v2.Reserved(2).S(2);
    CCalcPresQualityFig q2;
    ASSERT_TRUE(ReadInPlace(v2.Get(), q2));
    EXPECT_EQ(q2.maximum, 1);
    EXPECT_EQ(q2.thresholdIncrement, 1);
    EXPECT_EQ(q2.lengthwiseUniformity, 2);

    Builder v1;
    v1.Header(1, CCalcPresQualityFig::kArchiveTagFive).S(1).S(1).S(0).S(0).S(0);
    CCalcPresQualityFig q1;
    q1.glareMark = 1;
    ASSERT_TRUE(ReadInPlace(v1.Get(), q1));
    EXPECT_EQ(q1.average, 0);
    EXPECT_EQ(q1.glareMark, 1) << "not in the record: kept";
}

TEST(PresOpt, RoundTripEqualityAndIsoCheck) {
    CCalcPresOpt opt;
    opt.SetColorLegend(0);
    opt.SetIsoMode(1);
    opt.SetDensity(kIsoDensityCoarse);
    opt.SetIsoValueCount(3);
    opt.SetIsoValue(0, 1.0f);
    opt.SetIsoValue(1, 2.0f);
    opt.SetIsoValue(2, 3.0f);
    opt.SetSettings(SampleSettings());
    CCalcPresQualityFig q;
    q.minimum = 1;
    opt.SetQualityFig(q);
    CCalcPresOpt read;
    ASSERT_TRUE(ReadInPlace(WriteInPlace(opt), read));
    EXPECT_TRUE(read.IsEqual(opt));
    EXPECT_EQ(read.GetSettings().minReportScale, 100.0f);

    // Values beyond the count do not count for equality.
    CCalcPresOpt other = opt;
    other.SetIsoValue(5, 9.0f);
    EXPECT_TRUE(other.IsEqual(opt));
    other.SetIsoValue(1, 2.5f);
    EXPECT_FALSE(other.IsEqual(opt));
    EXPECT_EQ(opt.GetIsoValue(20), 0.0f);
    opt.SetIsoValue(-1, 5.0f);
    EXPECT_TRUE(opt.IsEqual(read));

    // Not strictly increasing: no iso values left, all zero.
    struct Case {
        std::vector<float> values;
        int16_t count, kept;
    } cases[] = {{{1, 3, 2}, 3, 0},
                 {{1, 2, 3}, 3, 3},
                 {{1, 1}, 2, 0},
                 {{5}, 1, 1},
                 {{1, 2}, 21, 0},
                 {{1, 2}, -1, 0},
                 // Outside what the iso-value pages take, or no number.
                 {{-1, 2}, 2, 0},
                 {{1, 1e6f}, 2, 0},
                 {{1, std::nanf("")}, 2, 0},
                 {{0, kMaxPresIsoValue}, 2, 2}};
    for (const Case& c : cases) {
        CCalcPresOpt check;
        for (int i = 0; i < kMaxPresIsoValues; ++i)
            check.SetIsoValue(i, i < static_cast<int>(c.values.size())
                                     ? c.values[static_cast<size_t>(i)]
                                     : 99.0f);
        check.SetIsoValueCount(c.count);
        CCalcPresOpt back;
        ASSERT_TRUE(ReadInPlace(WriteInPlace(check), back));
        EXPECT_EQ(back.GetIsoValueCount(), c.kept) << "count " << c.count;
        for (int i = 0; i < kMaxPresIsoValues; ++i)
            EXPECT_EQ(back.GetIsoValue(i), i < c.kept ? c.values[static_cast<size_t>(i)] : 0.0f)
                << "value " << i;
    }
}

TEST(PresOpt, ReadsOnAfterAFailedPart) {
    // A quality-figure record of an unknown version: the read fails, but the
    // iso part before it was taken and checked.
    Builder b;
    b.Header(1, CCalcPresOpt::kArchiveTag).S(0).S(1).S(3).S(2);
    for (int i = 0; i < kMaxPresIsoValues; ++i)
        b.F(i < 2 ? static_cast<float>(i + 1) : 99.0f);
    b.Header(2, 7809);
    CCalcPresOpt opt;
    const Bytes image = b.Get();
    ImageReader r(image);
    EXPECT_EQ(opt.Read(r.ar), 0);
    EXPECT_EQ(opt.GetColorLegend(), 0);
    EXPECT_EQ(opt.GetIsoValueCount(), 2);
    EXPECT_EQ(opt.GetIsoValue(2), 0.0f);

    Builder wrongTag;
    wrongTag.Header(1, 7703);
    CCalcPresOpt none;
    EXPECT_FALSE(ReadInPlace(wrongTag.Get(), none));
}

} // namespace
