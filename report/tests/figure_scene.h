#pragma once

// A drawing object of known size for the figure tests: a horizontal
// square whose drawn side shows the figure's scale.
#include "drawing/draw_obj.h"
#include "drawing/view_projection.h"
#include "platform/dc.h"
#include "report/rep_figure.h"

namespace orv::testing::figures {

// Squares deleted so far.
inline int g_deleted = 0;

// A horizontal square of the given side (metres) at the origin, drawn as
// its outline; type kDrawRoom when it stands for a room.
class CSquareObj : public CDrawObj {
public:
    CSquareObj(double side, int type) : CDrawObj(1, RGB(0, 0, 160)), m_side(side), m_type(type) {}
    ~CSquareObj() override { ++g_deleted; }
    int GetType() const override { return m_type; }
    void Draw(CDC* dc, CViewProjection* proj) override {
        CPoint p[5];
        for (int i = 0; i < 5; ++i)
            proj->ProjectPoint(Corner(i % 4), p[i]);
        CPen pen(PS_SOLID, 5, RGB(0, 0, 160));
        CPen* old = dc->SelectObject(&pen);
        dc->Polyline(p, 5);
        dc->SelectObject(old);
    }
    void GetExtent3D(CVector3D& first, CVector3D& second, CViewProjection*) override {
        first = Corner(0);
        second = CVector3D(m_side, m_side, 1.0);
    }
    void GetExtent2D(CRect& extent, CViewProjection* proj) override {
        for (int i = 0; i < 4; ++i) {
            CPoint p;
            proj->ProjectPoint(Corner(i), p);
            GrowRect2D(extent, p);
        }
    }
    CVector3D Corner(int i) const {
        return CVector3D(i == 1 || i == 2 ? m_side : 0.0, i >= 2 ? m_side : 0.0, 0.0);
    }

private:
    double m_side;
    int m_type;
};

inline CRepSceneSource SquareScene(double side, int type = kDrawShape) {
    return [side, type](int, bool, const CCalc*, CDrawObjArray& out) {
        out.push_back(new CSquareObj(side, type));
    };
}

} // namespace orv::testing::figures
