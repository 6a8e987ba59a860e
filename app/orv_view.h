//-----------------------------------------------------------------------------
// The view that draws: the project's 2-D and 3-D views and the result
// views of a calculation. It keeps the drawing objects of its scene and the
// projection; the document's update hints decide what is redone.
//-----------------------------------------------------------------------------
#pragma once

#include <memory>

#include "app/project_view.h"
#include "drawing/draw_obj.h"

class CViewProjection;

// Hints of UpdateAllViews the view tells apart.
constexpr LPARAM kHintRebuild = 0;
constexpr LPARAM kHintLayout = 1;
constexpr LPARAM kHintModel = 2;
constexpr LPARAM kHintRepaint = 3;

class COrvView : public CProjectView {
    DECLARE_DYNCREATE(COrvView)
public:
    COrvView();
    ~COrvView() override;

    // The view direction of the projection (kViewTop .. kView3D); result
    // views keep their own frame and refuse the project directions.
    bool SetViewDirection(int direction);
    // Hints 0 and 2 rebuild the scene, 1 redoes only the layout (fit), 3
    // only repaints.
    void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) override;
    void OnDraw(CDC* dc) override;
    // Draws the view into the rectangle of the device context, building the
    // scene or fitting it first when that is due.
    void Render(CDC* dc, const CRect& rect);

    const CDrawObjArray& GetObjects() const { return m_objects; }
    CViewProjection& GetProjection() { return *m_proj; }
    // The scene kind the view kind shows.
    static int SceneKindOf(int viewKind);

private:
    void Rebuild();
    void Fit(CDC* dc);
    void DrawInvalidCross(CDC* dc, const CRect& rect) const;

    CDrawObjArray m_objects;
    std::unique_ptr<CViewProjection> m_proj;
    // What the objects were built for; a change of kind or calculation
    // rebuilds.
    int m_builtKind = 0;
    CCalc* m_builtCalc = nullptr;
    bool m_rebuild = true;
    bool m_fit = true;
    int m_direction = 0; // 0: the kind's own direction
};
