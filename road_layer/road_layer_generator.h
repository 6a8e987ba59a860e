//-----------------------------------------------------------------------------
// The road layer generator: turns one road scheme and the road profile into
// ordinary project objects (the road and surround fields, the luminance
// observer, the calculation grids and calculations the requirement set
// asks for, and the luminaire rows), and runs the engine over them to fill
// the scheme's results. Every object it makes carries the road-generated
// flag of its type; a generation first removes the previous one.
//-----------------------------------------------------------------------------
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "base/vector.h"
#include "calc/calculation.h"
#include "road/requirement_set.h"

class CArr;
class CDefSettings;
class CField;
class CGrid;
class CObserver;
class CProjData;
class CRoadProfile;
class CRoadScheme;

// The base names of the generated objects, in this order.
enum RoadBaseName : int {
    kNameRoadField,
    kNameLeftField,
    kNameRightField,
    kNameObserver,
    kNameRoadGrid,
    kNameLeftStripGrid,
    kNameRightStripGrid,
    kNameLeftRatioGrid,
    kNameRightRatioGrid,
    kNameLuminanceCalc,
    kNameHorizontalCalc,
    kNameVerticalCalc,
    kNameSemiCylindricalCalc,
    kNameHemisphericalCalc,
    kNameLeftStripCalc,
    kNameRightStripCalc,
    kNameLeftRatioCalc,
    kNameRightRatioCalc,
    kNameArrangements,
    kRoadBaseNameCount
};
using RoadBaseNames = std::array<std::string, kRoadBaseNameCount>;
// Longest base name kept.
constexpr size_t kRoadBaseNameLength = 128;

// The generated calculations in the order they are computed.
enum RoadCalcSlot : int {
    kSlotLuminance,
    kSlotHorizontal,
    kSlotVertical,
    kSlotSemiCylindrical,
    kSlotHemispherical,
    kSlotLeftStrip,
    kSlotRightStrip,
    kSlotLeftRatio,
    kSlotRightRatio,
    kRoadCalcSlots
};
// The requirement group (index into kRequirementGroups) of each slot.
constexpr std::array<int, kRoadCalcSlots> kSlotRequirementGroup = {
    kGroupLuminance,       kGroupHorizontal,        kGroupVertical,
    kGroupSemiCylindrical, kGroupHemispherical,     kGroupLeftStrip,
    kGroupRightStrip,      kGroupLeftSurroundRatio, kGroupRightSurroundRatio};

// The generated grids: the layers of the road and its surround.
enum RoadGridLayer : int {
    kLayerRoad,
    kLayerLeftStrip,
    kLayerRightStrip,
    kLayerLeftRatio,
    kLayerRightRatio,
    kRoadGridLayers
};

// The width of a surround strip, metres.
constexpr float kRoadStripWidthM = 3.5f;

// Called before each calculation is computed.
using RoadCalcStep = std::function<void(CCalc& calc)>;

class CRoadLayerGenerator {
public:
    // Neither the project nor the defaults are owned. Base names are kept
    // to at most 128 characters.
    CRoadLayerGenerator(CProjData* project, const CDefSettings* defaults,
                        const RoadBaseNames& baseNames);

    // Another project (the document replaced its own): the objects of the
    // last generation belong to the old one and are forgotten.
    void SetProject(CProjData* project);
    CProjData* GetProject() const { return m_project; }
    const CDefSettings* GetDefaults() const { return m_defaults; }

    // Removes the previous generation, then makes the objects of the scheme
    // and writes its finance values into the project.
    void Generate(const CRoadScheme& scheme, const CRoadProfile& profile);
    // Forgets the generated objects, then removes and deletes every
    // road-generated object of the project (with what depends on it).
    void ClearGenerated();
    // Deletes the two ratio grids with their calculations.
    void DeleteRatioGrids();
    // The box of the road and its strips, in project coordinates.
    void GetExtents(const CRoadScheme& scheme, const CRoadProfile& profile, CVector3D& minimum,
                    CVector3D& maximum) const;
    // Frames the project's 2-D and 3-D views on that box, widened by a
    // twentieth of its size on each side.
    void FrameViews(const CRoadScheme& scheme, const CRoadProfile& profile);

    // Computes every generated calculation and the wanted intensities into
    // the scheme. 0 with the engine's error and the failed calculation when
    // one fails (cancel from the progress callback is error 3).
    int16_t ComputeAll(CRoadScheme& scheme, const CRoadProfile& profile,
                       const CalcProgress& progress, const RoadCalcStep& step, uint32_t& error,
                       CCalc*& failed);
    // As ComputeAll, checking each group as it comes and stopping at the
    // first check that fails: 1 with met 0 then. 0 (met 0) when a
    // calculation fails; progress, when given, may stop it (error 3).
    int16_t ComputeAndCheck(CRoadScheme& scheme, const CRoadProfile& profile, int16_t& met,
                            uint32_t& error, CCalc*& failed, const CalcProgress& progress = {});

    // --- the objects of the last generation; null when not generated ---
    CField* GetRoadField() const { return m_roadField; }
    CField* GetLeftField() const { return m_leftField; }
    CField* GetRightField() const { return m_rightField; }
    CObserver* GetObserver() const { return m_observer; }
    CGrid* GetGrid(int layer) const { return m_grids[layer]; }
    CCalc* GetCalc(int slot) const { return m_calcs[slot]; }
    const std::string& GetBaseName(int name) const { return m_baseNames[name]; }

private:
    void NullPointers();
    // The scheme's luminaire rows as arrangements with their luminaires.
    void GenerateArrangements(const CRoadScheme& scheme, const CRoadProfile& profile);
    CField* AddField(int name, int16_t type, float width, float length, const CVector3D& centre,
                     const CRoadProfile& profile);
    CGrid* AddGrid(int layer, CField* coupledTo, const CRoadScheme& scheme,
                   const CRoadProfile& profile);
    CCalc* AddCalc(int slot, CGrid* grid, int16_t kind, float height, const CVector3D& direction);
    void AddRow(const CRoadScheme& scheme, const CRoadProfile& profile, float x, float y,
                int16_t count, float spacing, float rot);
    // The name cut to the length and made unique with the test.
    std::string UniqueName(int name, size_t length,
                           const std::function<bool(const std::string&)>& taken,
                           const char* suffix = "") const;
    // The engine on the slot's calculation; the scheme takes its results.
    int16_t ComputeSlot(int slot, CRoadScheme& scheme, const CalcProgress& progress,
                        uint32_t& error, CCalc*& failed);

    CProjData* m_project;
    const CDefSettings* m_defaults;
    CField* m_roadField = nullptr;
    CField* m_leftField = nullptr;
    CField* m_rightField = nullptr;
    CObserver* m_observer = nullptr;
    std::array<CGrid*, kRoadGridLayers> m_grids{};
    std::array<CCalc*, kRoadCalcSlots> m_calcs{};
    RoadBaseNames m_baseNames;
};

// --- the geometry in road coordinates (x across, y along, metres) ---
// Low and high edge of the road.
float RoadLowEdge(const CRoadScheme& scheme, const CRoadProfile& profile);
float RoadHighEdge(const CRoadScheme& scheme, const CRoadProfile& profile);
// The length of the calculated stretch.
float RoadCalcLength(const CRoadScheme& scheme, const CRoadProfile& profile);
// A grid's counts and corners before the shift to the profile's position:
// A the first point, B the last across the road, C the last along it.
struct RoadGridLayout {
    int16_t pointsAB = 0;
    int16_t pointsAC = 0;
    CVector3D a, b, c;
};
RoadGridLayout RoadGridOf(int layer, const CRoadScheme& scheme, const CRoadProfile& profile);
// Luminaires before the calculated stretch and after its start.
int RoadLumsBefore(const CRoadScheme& scheme);
int RoadLumsAfter(const CRoadScheme& scheme);
