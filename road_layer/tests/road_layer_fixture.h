//-----------------------------------------------------------------------------
// A project with one switching mode and one isotropic luminaire type, the
// defaults, a scheme and a profile of the road layer tests, and a generator
// over them with plain base names.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "base/numbers.h"
#include "base/testing/scoped_worker_threads.h"
#include "base/worker_threads.h"
#include "calc/switching_mode.h"
#include "photometry/r_table.h"
#include "photometry/tests/lum_type_fixture.h"
#include "project/def_settings.h"
#include "project/proj_data.h"
#include "road/road_profile.h"
#include "road/road_scheme.h"
#include "road_layer/road_layer_generator.h"

// Sets up one self-contained project per test. A test turns requirement groups on in the profile,
// adjusts the scheme, then calls the generator, which writes its objects into the fixture's
// project for the test to inspect, or calls the geometry functions on the scheme and profile
// alone. The scheme and the generator work through bare pointers into the fixture, so both depend
// on its lifetime. The base names are looked up by index, as base[n] with the kName constants, so
// their order matters.
inline RoadBaseNames TestBaseNames() {
    return {"Road",          "Left surround", "Right surround", "Observer",      "Road grid",
            "Left strip",    "Right strip",   "Left ratio",     "Right ratio",   "Luminance",
            "Horizontal",    "Vertical",      "Semi-cyl",       "Hemispherical", "Left strip E",
            "Right strip E", "Left ratio E",  "Right ratio E",  "Road lums"};
}

// A surface that returns the same reduced coefficient everywhere.
inline std::unique_ptr<CRTable> FlatRTable(int16_t r = 500) {
    auto t = std::make_unique<CRTable>();
    t->SetName("Flat");
    t->SetQ0(0.07f);
    // The counts go in before AllocTable and the values after it; the loop below also relies on
    // both axes having the same length.
    t->SetTanCount(3);
    t->SetBetaCount(3);
    t->AllocTable();
    const double tans[] = {0.0, 6.0, 12.0};
    const double betas[] = {0.0, 1.5, kPi};
    for (int16_t i = 0; i < 3; ++i) {
        t->SetTan(i, tans[i]);
        t->SetBeta(i, betas[i]);
        for (int16_t j = 0; j < 3; ++j)
            t->SetEntry(i, j, r);
    }
    return t;
}

struct RoadLayerFixture {
    RoadLayerFixture() {
        project.GetSwiMods().Add(new CSwiMod(nullptr, "*", 4000.0f, 0));
        // release() gives the type up so that the project can take the bare pointer; type remains
        // for tests that add luminaires of their own.
        type = TypeOf(IsotropicDataSet(10000.0f)).release();
        type->SetName("Iso");
        project.AddLumType(type);
        scheme.SetLumType(type);
        scheme.SetRTable(rTable.get());
        scheme.SetQ0(0.07f);
    }
    // Turns the calculate flag of each entry on.
    void Want(std::initializer_list<int> entries) {
        // Works on a copy that starts from the present set, so calls add up: an entry turned on
        // earlier stays on.
        CRequirementSet set = profile.GetRequirementSet();
        for (int e : entries)
            set.SetEntry(e, 1, 0, kCompareGreaterEqual, 0.0f, 0.0f);
        profile.SetRequirementSet(set);
    }
    void WantAllGroups() {
        Want({kReqLuminance, kReqHorizontal, kReqVertical, kReqSemiCylindrical, kReqHemispherical,
              kReqSurroundRatioLeft, kReqSurroundRatioRight, kReqLeftStrip, kReqRightStrip});
    }
    void SetGridRule(int16_t rule) {
        CRequirementSet set = profile.GetRequirementSet();
        set.SetGridRule(rule);
        profile.SetRequirementSet(set);
    }

    CProjData project;
    CDefSettings defaults;
    CLumType* type = nullptr;
    // Default member initialisers run before the constructor body, so the surface exists when the
    // body passes its address to the scheme.
    std::unique_ptr<CRTable> rTable = FlatRTable();
    CRoadScheme scheme;
    CRoadProfile profile;
    // Declared last, so it is destroyed before the project and defaults it points to.
    CRoadLayerGenerator generator{&project, &defaults, TestBaseNames()};
};

// Every design value, figure and position of a scheme with its computed
// flag, in a fixed order: two schemes computed alike give equal lists.
inline std::vector<float> SchemeFigures(const CRoadScheme& s) {
    // Suited to an exact == on the vectors, where one NaN would make even equal runs differ.
    std::vector<float> v = {s.GetSpacing(), s.GetHeight(), s.GetOverhang(), s.GetTilt(),
                            static_cast<float>(s.GetComputed())};
    const auto add = [&v](const auto& values) { v.insert(v.end(), values.begin(), values.end()); };
    const auto addPoint = [&v](const CVector3D& p) { v.insert(v.end(), {p.x, p.y, p.z}); };
    add(s.GetLuminanceResults());
    add(s.GetHorizontalResults());
    add(s.GetVerticalResults());
    add(s.GetSemiCylindricalResults());
    add(s.GetHemisphericalResults());
    add(s.GetLeftStripResults());
    add(s.GetRightStripResults());
    addPoint(s.GetObserverPosition());
    // Takes the slots of all kMaxRoadLanes observers, including those beyond the scheme's lane
    // count.
    for (int i = 0; i < kMaxRoadLanes; ++i) {
        v.push_back(s.GetObserverValue(i));
        addPoint(s.GetObserverPositionOf(i));
    }
    v.insert(v.end(), {s.GetLowestObserverValue(), s.GetTI(), s.GetG(), s.GetLeftSurroundRatio(),
                       s.GetRightSurroundRatio(), s.GetI70(), s.GetI80(), s.GetI85(), s.GetI90()});
    addPoint(s.GetLowestObserverPosition());
    addPoint(s.GetTIPosition());
    addPoint(s.GetGPosition());
    return v;
}
