//-----------------------------------------------------------------------------
// The base of every drawing object: one thing of the model (the room, a
// luminaire, a grid, the rulers ...) that draws itself through a view
// projection, reports its extent for fitting the view, can be hit under the
// mouse and selected. Drawing objects only point at model records, which
// outlive them; whoever builds an array of them owns the objects in it.
//-----------------------------------------------------------------------------
#pragma once

#include <vector>

#include "base/vector.h"
#include "platform/dc.h"

class CDrawArrObj;
class CDrawHandleObj;
class CIsoContourTracer;
class CListD3;
class CPlacement;
class CViewProjection;

// The type numbers other code tests (GetType); 11 is not used.
enum DrawObjType : int {
    kDrawRoom = 0,
    kDrawField = 1,
    kDrawDrawing = 2,
    kDrawGrid = 3,
    kDrawLum = 4,
    kDrawAimArrow = 5,
    kDrawArr = 6,
    kDrawIso = 7,
    kDrawObs = 8,
    kDrawObstacle = 9,
    kDrawShape = 10,
    kDrawColorLegend = 12,
    kDrawGraphicalTable = 13,
    kDrawTextualTable = 14,
    kDrawMountain = 15,
    kDrawBlock = 16,
    kDrawCylinder = 17,
    kDrawPolyBlock = 18,
    kDrawPolyLine = 19,
    kDrawHandle = 20,
    kDrawAxes = 21,
    kDrawRepAxes = 22,
    kDrawScreenAxes = 23,
    kDrawOrientation = 24,
    kDrawRoadScheme = 25,
    kDrawHairline = 26,
};

// Distance HitTest returns for an object that is not hit or cannot be
// picked: the largest float.
constexpr float kHitMiss = 3.4028235e38f;

// A 2-D extent (logical units, top numerically above bottom) starts empty:
// every first point then sets all four sides.
constexpr int kExtentLimit = 16380;
constexpr CRect kEmptyExtent2D{kExtentLimit, -kExtentLimit, -kExtentLimit, kExtentLimit};

class CDrawObj {
public:
    CDrawObj(int includeInFit, COLORREF color);
    CDrawObj(const CDrawObj&) = delete;
    CDrawObj& operator=(const CDrawObj&) = delete;
    // Deletes the handle chain.
    virtual ~CDrawObj();

    virtual int GetType() const = 0;
    // Stores the state; a change calls OnSelectionChanged.
    virtual void SetSelected(int state, CDC* dc, CViewProjection* proj);
    virtual void Draw(CDC* dc, CViewProjection* proj) = 0;
    // Grows the box (first corner: smallest x, largest y and z; second:
    // largest x, smallest y and z) by the object's points in view
    // coordinates; never shrinks it.
    virtual void GetExtent3D(CVector3D& first, CVector3D& second, CViewProjection* proj) = 0;
    // Grows the logical rectangle by the points that project.
    virtual void GetExtent2D(CRect& extent, CViewProjection* proj) = 0;
    // Logical distance of the device point to the object, 0 on it, kHitMiss
    // when it cannot be picked.
    virtual float HitTest(CPoint point, CViewProjection* proj);
    // Objects with handles create, draw and delete them here.
    virtual void OnSelectionChanged(CDC* dc, CViewProjection* proj);

    // The colour on colour devices, black on monochrome ones.
    COLORREF GetColor(CDC* dc) const;
    // Colours below and above every iso line, by its place among the levels
    // the lines were traced for (among the distinct levels of the lines
    // when they carry no traced levels).
    static void AssignLevelColors(CIsoContourTracer& lines, int colorDevice);

    int IsIncludedInFit() const { return m_includeInFit; }
    int GetSelected() const { return m_selected; }
    COLORREF GetOwnColor() const { return m_color; }
    void SetColor(COLORREF color) { m_color = color; }
    CDrawHandleObj* GetHandles() const { return m_handles; }
    // Takes ownership of the chain; the old chain is deleted.
    void SetHandles(CDrawHandleObj* first);
    CDrawArrObj* GetArrGroup() const { return m_arrGroup; }
    void SetArrGroup(CDrawArrObj* group) { m_arrGroup = group; }

protected:
    COLORREF m_color;
    int m_includeInFit;
    int m_selected = 0;
    CDrawHandleObj* m_handles = nullptr;
    CDrawArrObj* m_arrGroup = nullptr;
};

// A solid pen selected for as long as the object lives; the previous pen
// comes back at its end.
class CSelectedPen {
public:
    CSelectedPen(CDC* dc, int width, COLORREF color);
    CSelectedPen(const CSelectedPen&) = delete;
    CSelectedPen& operator=(const CSelectedPen&) = delete;
    ~CSelectedPen();

private:
    CDC* m_dc;
    CPen m_pen;
    CPen* m_old;
};

// The objects of a view, in drawing order (not owned by the array).
using CDrawObjArray = std::vector<CDrawObj*>;

// Colour of a luminaire and its aiming arrow by the index of its type in the
// project's list of luminaire types: six colours in turn.
COLORREF LumTypeColor(int typeIndex);

// The colour ramp of iso levels at fraction f (0..1): blue through dark
// yellow to pale yellow on colour devices, grey 64..230 otherwise.
COLORREF LevelColor(float f, int colorDevice);

// The most segments of a circle or arc polygon.
constexpr int kMaxArcSegments = 180;

// Circle or arc of radius r (metres) about the frame's origin in its x-y
// plane, from start sweeping sweep (radians), as world points; finer for
// circles that are larger on the device. A full circle closes exactly.
void ArcPolygon(CListD3& out, const CPlacement& frame, float radius, double start, double sweep,
                const CViewProjection& proj);
// The number of chords ArcPolygon makes of that arc about the point.
int ArcSegmentCount(const CVector3D& centre, float radius, double sweep,
                    const CViewProjection& proj);
// The outline of a sphere as the viewer sees it; empty from inside it.
void SphereOutline(CListD3& out, const CVector3D& centre, float radius,
                   const CViewProjection& proj);

void GrowBox3D(CVector3D& first, CVector3D& second, const CVector3D& point);
void GrowBox3DAround(CVector3D& first, CVector3D& second, const CVector3D& point, float radius);
void GrowRect2D(CRect& extent, CPoint point);
// Projects every point and applies those that project; returns the count
// of the list.
int GrowRect2DByPoints(CRect& extent, const CListD3& points, const CViewProjection& proj);
