//-----------------------------------------------------------------------------
// The schematic road of the report's road chapter: a piece of road with its
// luminaires in plan (top view) or in cross-section (front view), with
// dimension lines named by one-letter captions. Every length in it is a
// drawing constant; only the road kind, the arrangement, the lanes and the
// captions come from outside.
//-----------------------------------------------------------------------------
#pragma once

#include <memory>
#include <string>

#include "drawing/draw_obj.h"

class CDrawRoadSchemeObj : public CDrawObj {
public:
    // Road kind 6 (single carriageway) or 7 (dual, with a central reserve);
    // arrangement code 0..6; lanes per carriageway. The captions name the
    // spacing, carriageway width, central reserve, tilt, overhang and
    // mounting height; only their first characters are drawn.
    CDrawRoadSchemeObj(int roadKind, int arrangement, int lanes, std::string caption1,
                       std::string caption2, std::string caption3, std::string caption4,
                       std::string caption5, std::string caption6);
    ~CDrawRoadSchemeObj() override;
    int GetType() const override { return kDrawRoadScheme; }
    // The top view in a top view, the cross-section in a front view;
    // nothing in any other.
    void Draw(CDC* dc, CViewProjection* proj) override;
    void GetExtent3D(CVector3D& first, CVector3D& second, CViewProjection* proj) override;
    void GetExtent2D(CRect& extent, CViewProjection* proj) override;

    // The box of the front view's road section, 48 m along the road.
    void GetCorners(CVector3D corners[8]) const;

private:
    void DrawTopView(CDC* dc, CViewProjection* proj);
    void DrawFrontView(CDC* dc, CViewProjection* proj);
    // A filled arrowhead with its tip at tip, pointing away from toward.
    void DrawArrowHead(CDC* dc, CViewProjection* proj, const CVector3D& tip,
                       const CVector3D& toward);
    // A line with an arrowhead at each end.
    void DrawDimension(CDC* dc, CViewProjection* proj, const CVector3D& a, const CVector3D& b);
    void DrawCaption(CDC* dc, CViewProjection* proj, int caption, const CVector3D& at);
    void DrawLuminaireSymbol(CDC* dc, CViewProjection* proj, double x, double y, int side);
    void DrawAxialSymbol(CDC* dc, CViewProjection* proj, double y);
    void DrawPole(CDC* dc, CViewProjection* proj, double poleX, double edgeX, int flags);
    void DrawBracket(CDC* dc, CViewProjection* proj, double poleX, double edgeX, int l,
                     bool dimensions, CPen& thick, CPen& normal);
    void DrawSuspendedLuminaire(CDC* dc, CViewProjection* proj);

    int m_roadKind;
    int m_arrangement;
    int m_lanes;
    std::string m_captions[6];
    // Only while drawing.
    std::unique_ptr<CFont> m_font;
    int m_penWidth = 1;
};
