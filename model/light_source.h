//-----------------------------------------------------------------------------
// One placement of a luminaire prepared for its light at many points: the
// placement, the type with its candela scale and the data set, found once.
// CLum::LightTowards prepares one for a single point; the engine prepares
// every placement of the switching mode before its point loop.
//-----------------------------------------------------------------------------
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "base/vector.h"
#include "model/intensity_band.h"
#include "model/luminaire.h"

class CListObstacle;
class CLum;
class CLumDat;
class CLumType;
class CPlacement;

// A rectangle in a plane normal to a world axis, lit on the side its normal
// looks to: a patch of a room surface. Along the normal axis lo and hi are
// both the plane's co-ordinate.
struct AxisRectangle {
    int normalAxis = 2;      // 0 x, 1 y, 2 z
    double normalSign = 1.0; // +1: the normal looks along the axis, -1 against it
    double lo[3] = {0.0, 0.0, 0.0};
    double hi[3] = {0.0, 0.0, 0.0};
};

class CLightSource {
public:
    // No luminaire: only to be assigned.
    CLightSource() = default;
    // Placement n of the luminaire (placement 0 for an index it lacks).
    CLightSource(const CLum& lum, int n);

    // As CLum::LightTowards for this placement.
    int16_t LightTowards(const CVector3D& point, int16_t subSources, int16_t mode,
                         const CListObstacle& obstacles, int& count, CVector3D* buffer,
                         int16_t planePoint, uint32_t& code,
                         NearArea near = NearArea::Graded) const;
    // The mean of the light `count` points of a plane receive, with
    // `factor`: the light at each (LightTowards, with no obstacle) onto the
    // plane's inward normal, in lx. False with LightTowards' code.
    bool MeanOnPlane(const CVector3D* points, int count, const CVector3D& normal,
                     int16_t subSources, int16_t mode, int16_t planePoint, float factor,
                     CVector3D* buffer, float& mean, uint32_t& code) const;
    // Whether a plane facing d faces straight along the luminaire's axis,
    // to the float resolution of the placement's turn (the room's surfaces
    // and the calculation points ask the same).
    // After FixPlaneDirection, the answer for its direction, whatever d:
    // for callers whose direction does not change from point to point.
    int16_t IsAlongAxis(const CVector3D& d) const {
        return m_fixedDirection ? m_alongAxis : AlongAxis(d);
    }
    void FixPlaneDirection(const CVector3D& d);

    // How much of the light this placement sends onto the rectangle is
    // taken from its integral over it (FluxOnto) rather than from samples at
    // the centres of its cells of side `cell`: the one rule of the room's
    // direct light. The samples stand for the rectangle only where they are
    // proved to: where they resolve the source's place (its luminous area,
    // with sub-sources, kFluxCells cells or more from the rectangle; a cell
    // or more when the source is that far from the whole surface, its
    // SurfaceClearance), and where its intensity varies over no cell by
    // more than the tolerance allows (SamplesResolveBeam; known for every
    // rectangle `resolvedBeyond` or more from the source, its surface's
    // SamplesResolveBeyond). 1 elsewhere;
    // between the two in proportion to the distance where the source's
    // place is half resolved. 0 for a source in the rectangle's plane, one
    // whose luminous area reaches the plane, and one that cannot light the
    // rectangle: the samples give those.
    double IntegratedShare(const AxisRectangle& r, int16_t subSources, double cell,
                           double surfaceClearance, double resolvedBeyond) const;
    // The part of IntegratedShare that the source's place decides.
    double FluxShare(const AxisRectangle& r, int16_t subSources, double cell,
                     double surfaceClearance) const;
    // Whether samples at the centres of cells of side `cell` are proved to
    // resolve the type's intensity towards the rectangle: over every cell it
    // strays from a linear function of the direction by no more than the
    // tolerance, so that no beam falls between the samples or on one of
    // them alone. True without a band to tell (a tilted or B-beta table),
    // and for a source in the rectangle's plane. The proof runs round the
    // whole turn of the rectangle's cones (ResolvedRound), for a table the
    // same round the turn and with `tryRound` (it fails where it failed for
    // the surface's farthest part); any other rectangle is integrated. A
    // proof over the rectangle's own box of directions cost more than the
    // integral of the rectangles it proved costs over their samples.
    bool SamplesResolveBeam(const AxisRectangle& r, int16_t subSources, double cell,
                            bool tryRound = true) const;
    // The distance from the luminaire beyond which SamplesResolveBeam holds
    // for every rectangle of the surface with cells of side `cell`, as
    // IntegratedShare takes it (`resolvedBeyond`): the many patches far from
    // a source are proved once per surface. HUGE_VAL where none is known.
    double SamplesResolveBeyond(const AxisRectangle& surface, int16_t subSources,
                                double cell) const;
    // The distance of the luminous area (with sub-sources; else of the
    // position) from a surface, for FluxShare.
    double SurfaceClearance(const AxisRectangle& surface, int16_t subSources) const;
    // Whether the rectangle lies so far from the source that FluxShare is
    // 0 for it: the quick test for the many patches far from a source.
    bool IsFarFrom(const AxisRectangle& r, double cell) const {
        double sum = 0.0;
        for (int a = 0; a < 3; ++a) {
            const double d = std::max({0.0, r.lo[a] - m_at[a], m_at[a] - r.hi[a]});
            sum += d * d;
        }
        const double reach = kFluxCells * cell + m_halfDiagonal;
        return sum >= reach * reach;
    }
    // A source nearer a rectangle than this many sample cells has some of
    // its light on it integrated (FluxShare).
    static constexpr double kFluxCells = 1.5;
    // The luminous flux (lm) this placement sends onto the rectangle: the
    // intensity integrated over the solid angle the rectangle subtends,
    // summed over the sub-sources (with the switch set, an even division of
    // the luminous area as for a point at the rectangle's distance, but
    // into cells no smaller than `cell`). Right at any distance in front
    // of the plane: with the band set, to within a few thousandths of the
    // light it receives and of the lamps' flux over the room, proved on
    // every piece. 0 with code 1 when the type gives no intensity.
    int16_t FluxOnto(const AxisRectangle& r, int16_t subSources, int16_t mode, double cell,
                     double& flux, uint32_t& code) const;
    // The type's band of intensities, made once per run by the caller
    // (kept, not copied); without it nothing is bounded.
    void SetIntensityBand(const CIntensityBand* band) { m_band = band; }
    // Whether the band says that no light of the luminous area (or the
    // position) reaches the rectangle with bilinear lookups: the type is
    // dark in every direction towards it.
    bool IsDarkTowards(const AxisRectangle& r) const;

private:
    int16_t AlongAxis(const CVector3D& d) const;
    // Whether LightTowards gives a point (local: in the luminaire's frame)
    // no light at all: above a type without upward light, or in the
    // luminaire's plane.
    bool UnlitAt(const CVector3D& local, const CVector3D& point, int16_t planePoint) const;
    // The light of the placement as a point source at a point (local: in
    // the luminaire's frame), shadowed by the obstacles. False with code 1
    // when the type gives no intensity.
    bool PointLight(const CVector3D& local, const CVector3D& point, int16_t mode,
                    const CListObstacle& obstacles, CVector3D& light, uint32_t& code) const;
    // The light at a point nearer the luminous area (lx × ly, a disc of
    // diameter lx when disc is set) than an even division into
    // kMaxSubSources cells resolves: cells graded by their distance to the
    // point. As LightTowards; code 2 when more cells would be needed.
    int16_t GradedLight(const CVector3D& point, const CVector3D& local, float lx, float ly,
                        bool disc, int16_t mode, const CListObstacle& obstacles, int& count,
                        CVector3D* buffer, uint32_t& code) const;
    // How far from the luminaire's plane a point in it may be computed: a
    // few float steps of the largest co-ordinate of the point and the
    // position. A point on a ceiling at 3.2 m and a luminaire one float step
    // below it are in one plane.
    double PlaneThickness(const CVector3D& point) const;
    // The placement's transforms; short for a placement without angles.
    CVector3D ToLocal(const CVector3D& world) const;
    CVector3D VectorToWorld(const CVector3D& local) const;
    CVector3D VectorToLocal(const CVector3D& world) const;
    // PlaneThickness and VectorToWorld for light_flux.cpp: the light at a
    // point keeps them inline.
    double ThicknessAt(const CVector3D& point) const;
    CVector3D OffsetToWorld(const CVector3D& local) const;
    // The flux one point source at `source` (world, at `height` in front of
    // the rectangle's plane) sends onto the rectangle, per unit quantity:
    // within the tolerance where the band bounds the type's intensities.
    bool PointFluxOnto(const AxisRectangle& r, const double source[3], double height, int16_t mode,
                       double& flux) const;
    // The nearest distance from the luminous area's cells (or the position)
    // to the rectangle, and the lowest height of the area above its plane.
    void Clearance(const AxisRectangle& r, int16_t subSources, double& distance,
                   double& height) const;
    // The turn from world directions into the luminaire's frame, as a
    // matrix (rows: the frame's axes).
    void LocalFrame(double toLocal[3][3]) const;
    // The part of the tolerance of the light on a piece that is fixed per
    // steradian (cd): a share of the lamps' flux over the sphere.
    double ToleranceCd() const;
    // The luminaire's downward axis in world co-ordinates, of unit length.
    void DownAxis(double down[3]) const;
    // The band of angles off the downward axis (radians) of the directions
    // towards the rectangle from any point within `reach` of `from` in the
    // luminaire's plane.
    // The band of a rectangle's points `nearestAtLeast` or more from `from`
    // (any of its points, for 0) when asked.
    void GammaBand(const AxisRectangle& r, const double from[3], double reach, double& lo,
                   double& hi, double nearestAtLeast = 0.0) const;
    // How far the sub-sources of the samples at points `distance` or more
    // from the position may lie from it.
    double SampleReach(int16_t subSources, double distance) const;
    // The samples' tolerance (table units) is kSampleShare times the most
    // intensity over the patch (or less) and this.
    double ToleranceFloor() const;
    // Whether the samples at cells of side `cell` are proved for every
    // point of the rectangle `nearest` or more from the luminaire, over the
    // cones they lie in round the whole turn, with the least there for the
    // most of any patch. For one patch (`patch`) of a table the same round
    // the turn, the most there is the patch's own.
    bool ResolvedRound(const AxisRectangle& r, double nearest, double reach, double cell,
                       bool patch) const;
    // The largest intensity (cd) of the band towards the rectangle from
    // any point within `reach` of `from` in the luminaire's plane; HUGE_VAL
    // without a band or for lookups other than bilinear.
    double HighestTowards(const AxisRectangle& r, const double from[3], double reach,
                          int16_t mode) const;

    const CPlacement* m_placement = nullptr;
    const CLumType* m_type = nullptr;
    const CLumDat* m_dat = nullptr;
    const CIntensityBand* m_band = nullptr;
    double m_scale = 0.0;
    bool m_scaled = false; // the type has a candela scale
    int16_t m_quantity = 0;
    bool m_unturned = false;          // no angle: the placement's matrices are the identity
    double m_positionSteps = 0.0;     // the plane's thickness at the position
    double m_at[3] = {0.0, 0.0, 0.0}; // the position
    // The luminous area in the luminaire's plane (a box's, or a round
    // shape's enclosing square): whether there is one, its sides and its
    // half diagonal (0 without one).
    bool m_area = false;
    double m_sideX = 0.0, m_sideY = 0.0;
    double m_halfDiagonal = 0.0;
    bool m_fixedDirection = false;
    int16_t m_alongAxis = 0; // for the fixed direction
};

// The sources of every placement of the luminaire, from the last placement
// to the first, into sources (room for kMaxLumPlacements); their count.
int PrepareLightSources(const CLum& lum, CLightSource* sources);
