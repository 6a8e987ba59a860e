//-----------------------------------------------------------------------------
// Luminaires: one luminaire type placed at one position, or at two or four
// when mirrored about vertical planes, either individually or as a member of
// an arrangement; and the project's list of them. Placement 0 is the
// luminaire's own; the mirror copies always follow it.
//-----------------------------------------------------------------------------
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "base/list_object.h"
#include "base/vector.h"
#include "model/placement.h"

class CArr;
class CListObstacle;
class CLumType;
class CObjArchive;

// Most placements of a luminaire: itself and three mirror copies.
constexpr int kMaxLumPlacements = 4;
// How many luminaires one luminaire or arrangement position stands for, as
// the definition page takes it and a stored one holds it.
constexpr int16_t kMaxLumQuantity = 99;
// Most light vectors of one luminaire position: the size of the buffer the
// callers of LightTowards provide when the sub-source switch is set.
constexpr int kMaxSubSources = 1200;
// What LightTowards does for a point nearer the luminous area than
// kMaxSubSources even sub-sources resolve: divides the area into cells
// graded by their distance (each cell carrying its share of the area), or,
// for a caller that takes every sub-source as an equal part of the area,
// refuses with code 2.
enum class NearArea { Graded, Refused };

class CLum {
public:
    static constexpr int16_t kClassNumber = 62;
    static constexpr int16_t kArchiveTag = 6203;
    static constexpr int16_t kFirstArchiveTag = 6201;

    // One placement at the origin, no type, arrangement flag 1.
    CLum();
    // One placement at the position, the type, arrangement flag 0.
    CLum(const CVector3D& position, CLumType* type);
    CLum(const CLum& other);
    CLum& operator=(const CLum& other);
    virtual ~CLum();

    // Same symmetry, origins, placement count, type, arrangement, quantity,
    // road-generated flag and placements of the same contents.
    bool IsEqual(const CLum& other) const;

    // Symmetry 0 to 3 with its mirror origins; the copies are made anew
    // from placement 0. False, changing nothing, for any other symmetry.
    bool SetSymmetry(int16_t symmetry, float xOrigin, float yOrigin);
    // Moves the luminaire so that placement `index` lies at the position.
    // False, changing nothing, when the luminaire has no such placement.
    bool SetPosition(const CVector3D& position, int index);
    // Angles of placement 0; the copies get their mirrored angles.
    void SetAngles(double rot, double tilt90, double tilt0, double spin);
    // Aims placement `index` at the point (and the others at its mirror
    // images). False, changing nothing, for a placement it does not have.
    bool SetAimPoint(const CVector3D& point, double spin, int index);
    // Takes over the aiming of another luminaire.
    void CopyAiming(const CLum& source);
    void ClearAimPoints();
    void SetQuantity(int16_t quantity);
    void SetLumType(CLumType* type);
    void InvalidateFluxCache();

    // Whether every placement, with the housing of the type's data set,
    // lies in the box of the two corners.
    bool IsInsideBox(const CVector3D& a, const CVector3D& b) const;
    bool IsPowerKnown() const;
    // Power of the data set (W) × placements × quantity, in double: the
    // sums of many luminaires stay exact to the watt.
    double GetTotalPower() const;
    // Luminous flux below (above) the horizontal from placement i, lumen;
    // cached. Never negative.
    float GetDownwardFlux(int i) const;
    float GetUpwardFlux(int i) const;
    // Upward / (upward + downward) flux; 0 when the sum is not positive.
    float GetUpwardLightRatio(int i) const;

    CLumType* GetLumType() const { return m_lumType; }
    CArr* GetArrangement() const { return m_arrangement; }
    void SetArrangement(CArr* arrangement) { m_arrangement = arrangement; }
    int16_t GetQuantity() const { return m_quantity; }
    int16_t IsRoadGenerated() const { return m_roadGenerated; }
    void SetRoadGenerated(int16_t on) { m_roadGenerated = on; }
    int16_t GetArrangementFlag() const { return m_arrangementFlag; }
    void SetArrangementFlag(int16_t flag) { m_arrangementFlag = flag; }
    int16_t GetSymmetry() const { return m_symmetry; }
    float GetXOrigin() const { return m_xOrigin; }
    float GetYOrigin() const { return m_yOrigin; }
    int16_t GetPlacementCount() const { return m_placementCount; }

    // Per placement; an index the luminaire does not have gives placement 0.
    // Inline: the engine asks it for every luminaire-point pair.
    const CPlacement& GetPlacement(int i) const {
        static const CPlacement kNone;
        const CPlacement* p = (i >= 0 && i < m_placementCount)
                                  ? m_placements[static_cast<size_t>(i)]
                                  : m_placements[0];
        return p ? *p : kNone;
    }
    const CVector3D& GetPosition(int i) const { return GetPlacement(i).GetPosition(); }
    double GetRot(int i) const { return GetPlacement(i).GetRot(); }
    double GetTilt90(int i) const { return GetPlacement(i).GetTilt90(); }
    double GetTilt0(int i) const { return GetPlacement(i).GetTilt0(); }
    double GetSpin(int i) const { return GetPlacement(i).GetSpin(); }
    int16_t GetAimMode(int i) const { return GetPlacement(i).GetAimMode(); }
    const CVector3D& GetAimPoint(int i) const { return GetPlacement(i).GetAimPoint(); }
    // The frame of the body of placement i, in which the views draw it and
    // the box test takes its outline: the placement turned by the B angle
    // of the type's data set about its own y axis, innermost, as the light
    // of the type is turned; so the body's downward axis (local −z) is the
    // direction of the table's nadir. Spin is 0 and the aim mode 0; without
    // a B angle it is the placement itself.
    CPlacement GetBodyFrame(int i) const;
    // Where the axis of placement i meets the frame's plane z = 0.
    bool GetAxisHitPoint(int i, const CPlacement& frame, CVector3D& point) const {
        return GetPlacement(i).AxisHitPlane(frame, point);
    }

    // The light of placement n at the world point: one illuminance vector
    // (source towards point, lux on a plane facing the source, times the
    // quantity and the obstacles' transmission) for a point source, or one
    // per sub-source sharing the light when subSources is set and the type
    // has a luminous area (even cells, or cells graded by their distance
    // for a point nearer the area than kMaxSubSources even cells resolve).
    // The buffer holds kMaxSubSources vectors when subSources is set, one
    // otherwise. planePoint: the point is a plane point whose normal lies
    // along the local z axis, so a point in the luminaire's own plane (to
    // the float resolution of the two positions) gets nothing. 1 when the
    // light was determined (count may be 0); 0 with code 1 when the type
    // gives no intensity, 2 when the point lies on the luminous area or so
    // near it that more than kMaxSubSources sub-sources would be needed
    // (with NearArea::Refused, whenever even ones would). Defined in
    // light_towards.cpp.
    int16_t LightTowards(int n, const CVector3D& point, int16_t subSources, int16_t mode,
                         const CListObstacle& obstacles, int& count, CVector3D* buffer,
                         int16_t planePoint, uint32_t& code,
                         NearArea near = NearArea::Graded) const;

    // The record (class 62): 6201 to 6203 are read, 6203 is written.
    [[nodiscard]] int16_t Read(CObjArchive& ar, int16_t tag);
    [[nodiscard]] int16_t Write(CObjArchive& ar) const;

private:
    // The aiming convention of the type; 1 without a type.
    int16_t Convention() const;
    // The mirror that turns placement 0 into placement i (kMirrorNone for 0).
    int16_t MirrorOf(int i) const;
    CVector3D Mirrored(const CVector3D& p, int16_t mirror) const;
    // The placement count a symmetry calls for.
    static int16_t CountFor(int16_t symmetry);
    void DeletePlacements(int first);
    void CopyFrom(const CLum& other);
    // The flux of placement i below or above the horizontal; cached.
    float HemisphereFlux(int i, bool upper) const;

    int16_t m_symmetry = 0;
    float m_xOrigin = 0.0f;
    float m_yOrigin = 0.0f;
    int16_t m_placementCount = 1;
    std::array<CPlacement*, kMaxLumPlacements> m_placements = {};
    mutable std::array<float, kMaxLumPlacements> m_downwardFlux = {-1.0f, -1.0f, -1.0f, -1.0f};
    mutable std::array<float, kMaxLumPlacements> m_upwardFlux = {-1.0f, -1.0f, -1.0f, -1.0f};
    int16_t m_arrangementFlag = 1;
    CLumType* m_lumType = nullptr;
    CArr* m_arrangement = nullptr;
    int16_t m_quantity = 1;
    int16_t m_roadGenerated = 0;
};

// The project's luminaires. The list does not own them.
class CListLum : public CListObject<CLum, 6200> {
public:
    CListLum() = default;
    // Room for the given number of pointers from the start.
    explicit CListLum(int16_t capacity) : CListObject(capacity) {}
};
