//-----------------------------------------------------------------------------
// The view projection: maps world points (metres) to logical coordinates of
// a device context for one view, parallel or perspective, in seven standard
// directions or freely turned. It fits itself to its drawing objects, reacts
// to navigation keys and scroll positions, draws an object array clipped to
// the view area (legend and rulers first) and finds what is under the mouse.
//-----------------------------------------------------------------------------
#pragma once

#include <vector>

#include "base/numbers.h"
#include "drawing/draw_obj.h"
#include "model/placement.h"

// Projection kinds.
constexpr int kProjNone = 0;
constexpr int kProjParallel = 1;
constexpr int kProjPerspective = 2;

// Standard view types (0: free orientation).
constexpr int kViewFree = 0;
constexpr int kViewTop = 1;
constexpr int kViewBottom = 2;
constexpr int kViewLeft = 3;
constexpr int kViewRight = 4;
constexpr int kViewFront = 5;
constexpr int kViewBack = 6;
constexpr int kView3D = 7;

// Navigation codes (NavigateView) besides the arrow keys 0x25..0x28 and the
// numeric keys 0x60..0x6F.
constexpr int kNavPageUp = 0x5C;
constexpr int kNavPageDown = 0x5D;
constexpr int kNavPageLeft = 0x5E;
constexpr int kNavPageRight = 0x5F;
constexpr int kNavScrollX = 0x58;
constexpr int kNavScrollY = 0x59;
constexpr int kNavInsert = 0x2D;

// Perspective near plane: view depth of the plane points must lie beyond.
constexpr float kNearPlaneZ = -0.01f;
// Logical units per metre for one logical unit per device pixel at 1 dpi.
constexpr double kInchesPerMetre = 39.37008;

class CViewProjection {
public:
    CViewProjection();
    CViewProjection(const CViewProjection&) = delete;
    CViewProjection& operator=(const CViewProjection&) = delete;
    ~CViewProjection();

    int GetKind() const { return m_kind; }
    void SetKind(int kind) { m_kind = kind; }
    bool IsPerspective() const { return m_kind == kProjPerspective; }
    // Sets the angles of types 1..7; any other value is only stored.
    void SetViewType(int type);
    int GetViewType() const;
    // Side, front and back views (Tilt0 = -pi/2).
    bool IsSideTilt() const;
    // The placement becomes the view orientation and eye; view type 0.
    void SetTransform(const CPlacement& placement);
    const CPlacement& GetViewPlacement() const { return *m_placement; }

    // The view rectangle, given in logical units and stored in device units.
    void SetDeviceRect(CDC* dc, const CRect& logical);
    // In logical units with a device context, else in device units.
    CRect GetDeviceRect(CDC* dc) const;
    CRect GetLegendRect(CDC* dc) const;
    // N of the scale 1:N (metres of the world per metre of the device).
    float GetScale(CDC* dc) const;
    void SetScale(CDC* dc, float n);
    // Clamped to 0.001..1000.
    void SetZoom(float zoom);
    float GetZoom() const { return m_zoom; }
    float GetScaleX() const { return m_scaleX; }
    float GetScaleY() const { return m_scaleY; }
    float GetPanStep() const { return m_panStep; }
    float GetRotationStep() const { return m_rotStep; }
    float GetZoomStep() const { return m_zoomStep; }
    float GetSceneDiagonal() const { return m_sceneDiagonal; }
    // The box of the last fit (its objects or bounds with their margin) in
    // logical units at the present scale; false before a fit and for a
    // perspective view.
    bool GetFittedRect(CRect& out) const;
    CPoint GetCentre() const { return {m_centreX, m_centreY}; }
    const CVector3D& GetReferencePoint() const { return m_reference; }

    // Pen width of drawn lines: one pixel on screens, more on printers.
    int GetPenWidth(CDC* dc) const;
    // Size unit of markers, handles and arrow heads (logical units).
    int GetViewSizeUnit(CDC* dc) const;

    // World point to view coordinates (x right, y up, looking along -z).
    CVector3D ToView(const CVector3D& world) const { return m_placement->ToLocal(world); }
    CVector3D ToWorld(const CVector3D& view) const { return m_placement->ToWorld(view); }
    // False, leaving out untouched, for a point not in front of the eye.
    bool ProjectPoint(const CVector3D& world, CPoint& out) const;
    CVector3D UnprojectPoint(CPoint logical) const;
    // Moves the reference point by a logical displacement at its own depth.
    CVector3D UnprojectAtDepth(const CVector3D& reference, CPoint delta) const;
    int GetScrollPosX() const;
    int GetScrollPosY() const;

    // Clips the segment to the near plane and the view area and draws what
    // is left with the current pen; false when nothing is left.
    bool DrawClippedLine(const CVector3D& a, const CVector3D& b, CPoint out[2], CDC* dc) const;
    // The same clipping without drawing.
    bool ClipLine(const CVector3D& a, const CVector3D& b, CPoint out[2], CDC* dc) const;
    void DrawObjectList(CDC* dc, const CDrawObjArray& objects);
    void FitToScene(CDC* dc, const CDrawObjArray& objects, int useBounds, const CVector3D& corner1,
                    const CVector3D& corner2);
    void NavigateView(int code, int position);
    // The handle, luminaire or aim arrow under the logical point, or null;
    // a handle's place in its chain goes to handleIndex.
    CDrawObj* HitTestObjects(CPoint logical, const CDrawObjArray& objects, int* handleIndex);

private:
    // LOGPIXELSX and LOGPIXELSY as logical units.
    CPoint LogicalPixels(CDC* dc) const;
    void MoveOrigin(const CVector3D& viewDelta);
    void FitPass(CDC* dc, const CDrawObjArray& objects, int useBounds, const CVector3D& corner1,
                 const CVector3D& corner2, const CVector3D& first, const CVector3D& second,
                 bool firstPass, int rulerType, bool& verticallyLimited);

    int m_kind = kProjNone;
    CPlacement* m_placement;
    float m_scaleX = 10.0f;
    float m_scaleY = 10.0f;
    CRect m_viewRect{0, 0, 100, 100};
    CRect m_legendRect;
    int m_viewType = kViewTop;
    float m_rotStep = static_cast<float>(kPi / 16);
    float m_panStep = 1.0f;
    float m_zoomStep = 1.18921f;
    float m_zoom = 1.0f;
    int m_centreX = 50;
    int m_centreY = 50;
    CVector3D m_reference;
    // Before the first fit: the diagonal of the empty scene's box.
    float m_sceneDiagonal = 2828.6f;
    // The last fit's box: its centre (world) and half sizes along the view's
    // x and y (metres); no box while the half sizes are negative.
    CVector3D m_fitCentre;
    float m_fitHalfX = -1.0f;
    float m_fitHalfY = -1.0f;
};

// The closed polygon of world points projected, cut at the near plane of a
// perspective view where it passes behind the eye; fewer than three points
// when nothing of it lies in front.
void ProjectPolygon(const std::vector<CVector3D>& world, const CViewProjection& proj,
                    std::vector<CPoint>& out);
