//-----------------------------------------------------------------------------
// The view that draws: the project's 2-D and 3-D views and the result
// views of a calculation. It keeps the drawing objects of its scene and the
// projection (the textual table instead for kind 7); the document's update
// hints decide what is redone. The view commands (directions, zoom, the
// quarter turn) and the object commands of its context menu are its own.
//-----------------------------------------------------------------------------
#pragma once

#include <memory>
#include <string>

#include "app/project_view.h"
#include "app/scene_builder.h"
#include "base/vector.h"
#include "controls/update_hints.h"
#include "drawing/draw_obj.h"

class CDrawTextualTableObj;
class CViewProjection;
class CRepGenerator;

// The view's commands.
constexpr UINT kCmdViewBack = 33032;
constexpr UINT kCmdViewBottom = 33034;
constexpr UINT kCmdViewFront = 33035;
constexpr UINT kCmdViewLeft = 33036;
constexpr UINT kCmdViewRight = 33037;
constexpr UINT kCmdViewTop = 33038;
constexpr UINT kCmdView3D = 33039;
constexpr UINT kCmdRotate = 33046;
constexpr UINT kCmdZoomIn = 33055;
constexpr UINT kCmdZoomOut = 33056;
// The rotate button shown while the quarter turn is on.
constexpr UINT kCmdRotateBack = 33057;

// Keys the view passes on: the quarter turn and the number pad's zoom.
constexpr UINT kViewKeyRotate = 0x21;
constexpr UINT kViewKeyZoomIn = 0x6B;
constexpr UINT kViewKeyZoomOut = 0x6D;

class COrvView : public CProjectView {
    DECLARE_DYNCREATE(COrvView)
public:
    COrvView();
    ~COrvView() override;

    // A new kind rebuilds the objects: 3-D is a perspective of direction
    // 7, the textual table has no projection from then on, the others are
    // parallel from above (result views then take their results' frame).
    void SetViewKind(int kind) override;
    // A project direction (kViewTop .. kView3D); 3-D of a scene with a
    // room becomes the front view. False, changing nothing, for a result
    // view or another number.
    bool SetViewDirection(int direction);
    // The projection's view type; 0 for the textual table.
    int GetViewDirection() const;
    // The rotate commands' toggle: a result view or the 2-D view is turned
    // by a quarter, the textual table shows its rows as columns.
    bool IsRotated() const { return m_rotated; }

    // Hints 0 and 2 rebuild the scene, 1 redoes only the layout (fit), 3
    // and 4 only repaint.
    void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) override;
    // Through a memory bitmap of the client size, copied in one piece.
    void OnDraw(CDC* dc) override;
    // Draws the view into the rectangle of the device context, building the
    // scene or fitting it first when that is due; the textual table is
    // filled instead.
    void Render(CDC* dc, const CRect& rect);

    // The view's navigation: the arrow keys pan, 0x6B and 0x6D zoom, 0x21
    // turns by a quarter (not the mountain plot); the textual table zooms
    // its text and turns its rows into columns. Nothing before the first
    // layout.
    void HandleViewKey(UINT key, UINT repeat);
    // The status pane's coordinates of the world point as the view type
    // shows it: X/Y from above, Y/Z from the side, X/Z from the front;
    // empty in a perspective and for any other view type.
    static std::string CoordinateText(int viewType, bool perspective, const CVector3D& world);

    const CDrawObjArray& GetObjects() const { return m_objects; }
    // None for the textual table.
    virtual CViewProjection* GetProjection() { return m_proj.get(); }
    CDrawTextualTableObj* GetTextualTable() { return m_textTable.get(); }
    // The scene kind the view kind shows.
    static int SceneKindOf(int viewKind);

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    // Shows the world position in the status pane; with the left button
    // on a grabbed handle, drags the selection or the aim point.
    void OnMouseMove(UINT flags, CPoint point) override;
    // Press selects through the scene builder (a second press on a
    // luminaire of an arrangement selects the arrangement); a press on a
    // selected object's handle starts a drag that the release commits.
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    // Edits the object, unless the context menu is being handled.
    void OnLButtonDblClk(UINT flags, CPoint point) override;
    // Selects as a left press does, then the context menu of the object.
    void OnRButtonDown(UINT flags, CPoint point) override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnHScroll(UINT code, UINT pos) override;
    void OnVScroll(UINT code, UINT pos) override;
    void OnDestroy() override;

private:
    void MapViewCommands();
    void MapObjectCommands();
    // Sets the direction without asking whether the kind allows it.
    void ApplyViewDirection(int direction);
    // A press of either button: hit test, selection, drag copies.
    void HandlePress(UINT flags, CPoint point);
    // Runs an object command of the scene builder; a change marks the
    // document modified and rebuilds every view.
    void RunObjectCommand(int (CSceneBuilder::*command)(CDrawObj*) const);
    void DeleteSelectedObjects();
    // The edit command (25007) on the object under the last press.
    void EditHitObject();
    // Group into arrangement (25008) of the selected individual luminaires.
    void GroupSelectedIntoArrangement();
    void ObjectsChanged();
    // Scroll-bar actions: lines and pages pan, the thumb's end position
    // moves the view there; tracking moves only the thumb.
    void Scroll(int bar, UINT code, UINT pos);
    void Rebuild();
    // The projection over the client rectangle, fitted to the scene or to
    // the presentation's bounds with their margin.
    void Fit(CDC* dc, const CRect& client);
    void DrawInvalidCross(CDC* dc, const CRect& rect) const;
    void FillTextualTable();
    void SetStatusText(const std::string& text);

    CDrawObjArray m_objects;
    std::unique_ptr<CViewProjection> m_proj;
    std::unique_ptr<CDrawTextualTableObj> m_textTable;
    // What the objects were built for; a change of kind or calculation
    // rebuilds.
    int m_builtKind = 0;
    CCalc* m_builtCalc = nullptr;
    bool m_rebuild = true;
    bool m_fit = true;
    // Whether the textual table was last filled with valid results.
    bool m_tableValid = false;
    bool m_rotated = false;
    // Set while a right press and its context menu are handled.
    bool m_contextMenu = false;
    // The last press: the object under it, and whether it grabbed a handle
    // (at that place in its chain); the last mouse point; whether a drag
    // moved something since the press; the records as they were before.
    CDrawObj* m_hit = nullptr;
    bool m_dragging = false;
    int m_handleIndex = 0;
    CPoint m_lastPoint{-1, -1};
    bool m_moved = false;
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
