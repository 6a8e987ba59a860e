//-----------------------------------------------------------------------------
// The view that draws: the project's 2-D and 3-D views and the result
// views of a calculation. It keeps the drawing objects of its scene and the
// projection; the document's update hints decide what is redone.
//-----------------------------------------------------------------------------
#pragma once

#include <memory>
#include <string>

#include "app/project_view.h"
#include "app/scene_builder.h"
#include "base/vector.h"
#include "drawing/draw_obj.h"

class CViewProjection;
class CRepGenerator;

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

    // A navigation key (arrows, pages, the number pad's turns and Insert)
    // moved the projection; false for other keys. Result views only pan:
    // their frame stays that of the results.
    bool HandleViewKey(UINT key);
    // The status pane's coordinates of the world point as the view type
    // shows it: X/Y from above (and in a turned 2-D view), Y/Z from the
    // side, X/Z from the front; empty in 3-D.
    static std::string CoordinateText(int viewType, bool perspective, const CVector3D& world);

    const CDrawObjArray& GetObjects() const { return m_objects; }
    CViewProjection& GetProjection() { return *m_proj; }
    // The scene kind the view kind shows.
    static int SceneKindOf(int viewKind);

protected:
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    // Press selects through the scene builder (a second press on a
    // luminaire of an arrangement selects the arrangement); a press on a
    // selected object's handle starts a drag that the release commits.
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnHScroll(UINT code, UINT pos) override;
    void OnVScroll(UINT code, UINT pos) override;

private:
    // Scroll-bar actions: lines and pages pan, the thumb's end position
    // moves the view there; tracking moves only the thumb.
    void Scroll(int bar, UINT code, UINT pos);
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
    // The drag under way: the handle, its place in its chain, the last
    // mouse point and the records as they were before.
    CDrawHandleObj* m_dragHandle = nullptr;
    int m_dragIndex = 0;
    CPoint m_dragLast;
    CDragCopies m_dragCopies;

    // --- Printing and print preview of the report, the clipboard copy ---
public:
    // The command of the context menu that copies the view.
    static constexpr UINT kCommandCopy = 25015;

    // Print and Print Preview are offered while the project has a report
    // language and, in the editions with a room, a room.
    bool CanPrintReport() const;
    // In report mode the print job and the preview show the report's pages
    // instead of the view.
    bool IsReportMode() const { return m_reportMode != 0; }
    CRepGenerator* GetReportGenerator() const { return m_repGenerator.get(); }

    // The framework's preparation: the print dialog, or the default (or
    // command line's) printer when the job skips it.
    BOOL OnPreparePrinting(CPrintInfo* info) override;
    // In report mode: builds the report for the printer and sets the last page.
    void OnBeginPrinting(CDC* dc, CPrintInfo* info) override;
    // On a printer in report mode: 0.1 mm a logical unit, y downwards.
    void OnPrepareDC(CDC* dc, CPrintInfo* info = nullptr) override;
    // The report's current page in report mode, else the view's picture.
    void OnPrint(CDC* dc, CPrintInfo* info) override;
    // Leaves report mode and deletes the report.
    void OnEndPrinting(CDC* dc, CPrintInfo* info) override;

    // Print (direct FALSE) and Print without the dialog (TRUE): the report
    // is prepared, then printed with the printing dialog; whether pages
    // were printed.
    BOOL PrintReport(BOOL direct);
    // Print Preview: the report is prepared, then shown in the preview;
    // message 244 when the preview cannot start.
    BOOL PreviewReport();
    // Copy: a textual table's contents as text, any other view as a
    // picture described by the application's and the child window's titles.
    void CopyToClipboard();

private:
    struct ReportDeleter {
        void operator()(CRepGenerator* generator) const;
    };
    void MapPrintCommands();
    // The print job itself, in report mode.
    BOOL RunReportJob(BOOL direct);
    int32_t m_reportMode = 0;
    std::unique_ptr<CRepGenerator, ReportDeleter> m_repGenerator;
};
