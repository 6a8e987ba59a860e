//-----------------------------------------------------------------------------
// The definition of a calculation: what is computed (the kind), on which
// grid, for which switching mode, and the parameters the kind needs
// (observer, height, direction, R-table, reflectance ...). Setting the kind
// brings the other members into line with it. The objects it points to
// belong to the project.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdint>
#include <string>

#include "base/text_encoding.h"
#include "base/vector.h"
#include "model/calc_errors.h"
#include "road/road_scheme.h"

class CGrid;
class CObjArchive;
class CObserver;
class CRTable;
class CSwiMod;

// Kinds of calculation; stored values.
enum class CalcKind : int16_t {
    IlluminanceOnFace = 0,       // on the grid's face
    IlluminanceOnBack = 1,       // on the grid's back
    Illuminance = 2,             // in a given direction
    SemiCylindrical = 3,         // given direction
    Hemispherical = 4,           // given direction
    IlluminanceToObserver = 5,   // facing the observer
    SemiCylToObserver = 6,       // facing the observer
    HemisphericalToObserver = 7, // facing the observer
    RoadLuminance = 8,           // through the R-table, observers per lane
    VeilingLuminance = 9,        // at the observer's eye
    GlareRating = 10,
    UnifiedGlareRating = 11,
    DiffuseLuminance = 12, // of a diffuse surface
};
constexpr int16_t kLastCalcKind = 12;

// Which light a result holds; stored values.
enum class ResultType : int16_t {
    Direct = 0,
    Indirect = 1,
    DirectAndIndirect = 2,
};

// How a point receives light; stored values.
enum class PointKind : int16_t {
    Plane = 0,
    SemiCylindrical = 1,
    Hemispherical = 2,
};

// What GetQuantityKind answers.
constexpr int16_t kQuantityGlareRating = 0;
constexpr int16_t kQuantityIlluminance = 1; // lux
constexpr int16_t kQuantityLuminance = 2;   // cd/m²

// Longest calculation name; the record holds it with a terminator.
constexpr int kCalcNameLength = 25;
// Road luminance: at most one observer per lane, and this many slots: the
// lanes of a road scheme. A definition brings a count outside 1 to this
// into the range.
constexpr int16_t kMaxLanes = kMaxRoadLanes;
// No dialog changes the value factor (1, its default); one a file holds
// may scale the values to another unit, as to foot-candles (0.0929) or to
// per cent (100), and is never negative: a calculation's values are never
// below 0, nor, multiplied, beyond what a float holds.
constexpr float kValueFactorMin = 0.0f;
constexpr float kValueFactorMax = 1000.0f;
constexpr float kDefaultValueFactor = 1.0f;
// Road luminance: observer method 1 uses the definition's observer, 0 puts
// one observer on each lane.
constexpr int16_t kObserverPerLane = 0;
constexpr int16_t kOwnObserver = 1;

class CCalcDef {
public:
    static constexpr int16_t kArchiveTag = 8701;

    CCalcDef() = default;
    CCalcDef(CGrid* grid, CSwiMod* swiMod) : m_grid(grid), m_swiMod(swiMod) {}
    CCalcDef(const CCalcDef& other) = default;
    CCalcDef& operator=(const CCalcDef& other) = default;

    // Every member; the pointers as pointers.
    void Copy(const CCalcDef& other) { *this = other; }

    const std::string& GetName() const { return m_name; }
    // Keeps at most 25 characters.
    void SetName(const std::string& name) {
        m_name = std::string(FirstCharacters(name, kCalcNameLength));
    }
    CGrid* GetGrid() const { return m_grid; }
    // For kinds 0, 8, 10 and 12 the direction becomes the new grid's
    // normal, for kind 1 minus it.
    void SetGrid(CGrid* grid);
    CSwiMod* GetSwiMod() const { return m_swiMod; }
    void SetSwiMod(CSwiMod* swiMod) { m_swiMod = swiMod; }
    CObserver* GetObserver() const { return m_observer; }
    void SetObserver(CObserver* observer) { m_observer = observer; }
    int16_t GetKind() const { return m_kind; }
    // Stores the kind and normalises the other members for it.
    void SetKind(int16_t kind);
    void SetKind(CalcKind kind) { SetKind(static_cast<int16_t>(kind)); }
    int16_t GetResultType() const { return m_resultType; }
    void SetResultType(int16_t type) { m_resultType = type; }
    float GetHeight() const { return m_heightM; }
    void SetHeight(float heightM) { m_heightM = heightM; }
    // Whether a calculation of the kind lifts its points off the grid by its
    // height (the illuminance kinds 2 to 7). Every other kind calculates at
    // the grid's points: SetKind, and so every read, sets its height to 0.
    static bool KindHasHeight(int16_t kind);
    float GetValueFactor() const { return m_valueFactor; }
    void SetValueFactor(float factor) { m_valueFactor = factor; }
    int16_t GetPointKind() const { return m_pointKind; }
    void SetPointKind(int16_t kind) { m_pointKind = kind; }
    int16_t GetFixedDirection() const { return m_fixedDirection; }
    void SetFixedDirection(int16_t flag) { m_fixedDirection = flag; }
    const CVector3D& GetDirection() const { return m_direction; }
    void SetDirection(const CVector3D& direction) { m_direction = direction; }
    const CVector3D& GetAxis() const { return m_axis; }
    void SetAxis(const CVector3D& axis) { m_axis = axis; }
    int16_t GetLanes() const { return m_lanes; }
    // Brought into 1 to 6: the road figures keep six observer slots.
    void SetLanes(int16_t lanes);
    int16_t GetObserverMethod() const { return m_observerMethod; }
    void SetObserverMethod(int16_t method) { m_observerMethod = method; }
    CRTable* GetRTable() const { return m_rTable; }
    void SetRTable(CRTable* table) { m_rTable = table; }
    float GetQ0() const { return m_q0; }
    void SetQ0(float q0) { m_q0 = q0; }
    float GetReflectance() const { return m_reflectance; }
    void SetReflectance(float reflectance) { m_reflectance = reflectance; }

    // kQuantityIlluminance for kinds 0 to 7, kQuantityLuminance for 8, 9
    // and 12, kQuantityGlareRating otherwise.
    int16_t GetQuantityKind() const;

    // 1 when the grid's A, B, C and B + C − A, raised by the height above
    // the grid, lie in the box of the two corners.
    int16_t IsInsideBox(const CVector3D& corner1, const CVector3D& corner2,
                        const CGrid& grid) const;

    // The kind's observer test against the grid; 1 with code 0 when it
    // passes, 0 with the error code otherwise. A missing grid passes.
    int16_t CheckObserver(const CGrid* grid, const CVector3D& observerPos, uint32_t& code) const;
    // With the definition's own grid and observer (a missing observer
    // stands at the origin, as the calculation takes it).
    int16_t CheckOwnObserver(uint32_t& code) const;
    // With another grid (one being edited) and the own observer.
    int16_t CheckObserverForGrid(const CGrid* grid, uint32_t& code) const;
    // With the own grid and another observer (one being edited).
    int16_t CheckObserverForObserver(const CObserver* observer, uint32_t& code) const;
    // 0 with code 10 when the grid is oblique, the kind 0 or 1 and the
    // result type asks for indirect light; otherwise 1 with code 0.
    int16_t CheckIndirect(const CGrid* grid, uint32_t& code) const;

    // The inline record with its header (8701 only), then the records of
    // its grid, switching mode, observer and R-table where these follow.
    // asStored is cleared when a value the results depend on was not read
    // as stored (below).
    [[nodiscard]] int16_t Read(CObjArchive& ar, bool& asStored);
    [[nodiscard]] int16_t Read(CObjArchive& ar);
    // Fields with bounds, as this record and the older calculation records
    // hold them: a value factor outside kValueFactorMin to kValueFactorMax,
    // or no number, reads as kDefaultValueFactor; Q0 is brought into 0 to
    // an R-table's largest, as the pages take it, and the reflectance into 0
    // to kMaxRoomReflectance, as the room's are. Each clears asStored when
    // it did not take the stored value: the calculation's results belonged
    // to that one.
    [[nodiscard]] static int16_t ReadValueFactor(CObjArchive& ar, float& factor, bool& asStored);
    [[nodiscard]] static int16_t ReadQ0(CObjArchive& ar, float& q0, bool& asStored);
    [[nodiscard]] static int16_t ReadReflectance(CObjArchive& ar, float& reflectance,
                                                 bool& asStored);
    [[nodiscard]] int16_t Write(CObjArchive& ar) const;

private:
    // The grid's normal for kinds 0, 8, 10 and 12, minus it for kind 1.
    void TakeGridDirection();
    CVector3D ObserverPosition(const CObserver* observer) const;
    static int16_t AxisLineHitsGridPoint(const CGrid& grid, const CVector3D& o,
                                         const CVector3D& axis);
    static int16_t SeesRoadAtGlancingAngle(const CGrid& grid, const CVector3D& o);

    std::string m_name;
    CGrid* m_grid = nullptr;
    CSwiMod* m_swiMod = nullptr;
    CObserver* m_observer = nullptr;
    int16_t m_kind = static_cast<int16_t>(CalcKind::Illuminance);
    int16_t m_resultType = static_cast<int16_t>(ResultType::DirectAndIndirect);
    float m_heightM = 0.0f;
    float m_valueFactor = kDefaultValueFactor;
    int16_t m_pointKind = static_cast<int16_t>(PointKind::Plane);
    int16_t m_fixedDirection = 1;
    CVector3D m_direction{0.0, 0.0, 1.0};
    CVector3D m_axis{0.0, 0.0, 1.0};
    int16_t m_lanes = 1;
    int16_t m_observerMethod = kObserverPerLane;
    CRTable* m_rTable = nullptr;
    float m_q0 = 0.0f;
    float m_reflectance = 0.25f;
};
