//-----------------------------------------------------------------------------
// The scene builder: turns the project into the drawing objects of a view or
// a report figure, and lets the user select luminaires and arrangements in a
// view, drag them and their aim points by their handles and work on them
// from the context menu. It is made on the stack around one project and
// keeps nothing between calls: the object array, the selection (inside the
// objects) and the drag copies are the caller's.
//-----------------------------------------------------------------------------
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "app/app_services.h"
#include "drawing/draw_obj.h"

class CArr;
class CCalc;
class CCalcPresSettings;
class CDrawAimArrowObj;
class CDrawArrObj;
class CDrawHandleObj;
class CDrawLumObj;
class CLum;
class CMenu;
class CModelCoordinator;
class CPlacement;
class CProjData;
class CViewProjection;
class CWnd;

// Scene kinds of BuildResultScene.
constexpr int kSceneProject = 1;
constexpr int kSceneIsoLines = 2;
constexpr int kSceneFilledIso = 3;
constexpr int kSceneGraphicalTable = 4;
constexpr int kSceneTextualTable = 5;
constexpr int kSceneMountain = 6;

// Commands of the view's context menu.
constexpr UINT kCmdEditObject = 25007;
constexpr UINT kCmdGroupIntoArr = 25008;
constexpr UINT kCmdDeleteSelected = 25009;
constexpr UINT kCmdMakeArrFree = 25010;
constexpr UINT kCmdUngroupArr = 25011;
constexpr UINT kCmdDesymmetrizeArr = 25012;
constexpr UINT kCmdCopyView = 25015;

// The model record of a selected luminaire or arrangement-group object as it
// was before a drag.
struct CDragCopy {
    std::unique_ptr<CLum> lum;
    std::unique_ptr<CArr> arr;
};
using CDragCopies = std::map<CDrawObj*, CDragCopy>;

class CSceneBuilder {
public:
    // A builder without an application: scenes and figures, no object
    // editing, no questions.
    explicit CSceneBuilder(CProjData* project) : m_project(project) {}
    // A view's builder, with the services of the view's document.
    CSceneBuilder(CProjData* project, const DocumentServices& services)
        : m_project(project), m_services(services) {}

    // --- scenes ---
    // Deletes the array's objects and fills it anew with the scene of the
    // kind; kinds 2, 3, 4 and 6 need a calculation, others than 1 to 4 and
    // 6 stay empty. is3D takes the 3-D view settings and drops the rulers.
    void BuildResultScene(int kind, CDrawObjArray& objects, int is3D, int report, CCalc* calc,
                          CModelCoordinator* coordinator) const;
    // Appends the project's objects by the settings' switches; with a
    // calculation its own grid, observer and field are told from the others.
    void BuildProjectScene(const CCalcPresSettings& settings, CCalc* calc, int report,
                           CDrawObjArray& objects, CModelCoordinator* coordinator) const;
    bool UsesUserBounds(const CCalc* calc, int is3D) const;
    bool UsesGridBounds(const CCalc* calc, int is3D) const;
    // A calculation the road design made, sized automatically: it would
    // take in every generated luminaire, hundreds of metres of road around
    // a field of a few dozen, so it is framed on its field and the
    // luminaires along it instead.
    bool UsesRoadFieldBounds(const CCalc* calc, int is3D) const;
    // Whether the scene has bounds of its own (any of the three above) or
    // is fitted to its objects.
    bool HasSceneBounds(const CCalc* calc, int is3D) const;
    // Given bounds, the calculation's result-grid corners A and D, or its
    // road field with the luminaires along it; automatic sizing leaves the
    // outputs alone.
    void GetSceneBounds(CVector3D& first, CVector3D& second, const CCalc* calc, int is3D) const;
    float GetScaleFactor(const CCalc* calc, int is3D) const;
    // The calculation's result frame; for the mountain plot turned to look
    // obliquely down with the grid's diagonal along the screen's x axis.
    static void GetResultViewTransform(CPlacement& placement, int kind, const CCalc& calc);

    // --- selection and dragging ---
    // 1 when the hit object is a handle (a drag may start), else 0.
    int ClickSelect(CDC* dc, int extend, CDrawObj* hit, CDrawObjArray& objects, CDragCopies& copies,
                    int handleIndex, CViewProjection* proj) const;
    void DeselectAll(CDC* dc, CDrawObjArray& objects, CDragCopies& copies,
                     CViewProjection* proj) const;
    void BeginDrag(const CDrawObjArray& objects, CDragCopies& copies) const;
    // Moves the selection or the aim point by the handle; 1 when something
    // moved, 0 when it was refused or undone.
    int DragMove(CDC* dc, CDrawHandleObj* handle, CDrawObjArray& objects, int handleIndex, int x,
                 int y, int dx, int dy, CViewProjection* proj) const;
    int DragAimPoint(CDC* dc, CDrawAimArrowObj* arrow, CDrawObjArray& objects, int index, int x,
                     int y, CViewProjection* proj) const;
    // The aim point of the placement under the mouse, in the arrow's
    // aiming plane; 1 when it was set.
    int MoveAimPoint(const CDrawAimArrowObj& arrow, int index, int x, int y,
                     CViewProjection* proj) const;
    // 1 to keep the move: no result depends on a moved luminaire, or the
    // user confirmed.
    int ConfirmMoveIfResults(CDrawHandleObj* handle, const CDrawObjArray& objects) const;
    // Puts what moved on whole centimetres and invalidates its results.
    void CommitMove(CModelCoordinator* coordinator, CDrawHandleObj* handle,
                    const CDrawObjArray& objects) const;
    void RestoreDragCopies(const CDrawObjArray& objects, CDragCopies& copies) const;
    static void ClearDragCopies(CDragCopies& copies);

    // --- context menu and commands ---
    // Fills an empty popup menu for the hit object (null: empty space);
    // false when the object gets no menu.
    bool BuildContextMenu(CDrawObj* hit, const CDrawObjArray& objects, CMenu& menu) const;
    // Tracks the menu at the cursor; the owner gets the chosen command.
    // Items whose command the owner does not handle are greyed.
    void ShowContextMenu(CDrawObj* hit, const CDrawObjArray& objects, CWnd* owner) const;
    // Each returns 1 when it changed the project; the caller then rebuilds
    // its scene, whose objects may show removed records.
    // Edit (25007) on an individual luminaire: the individual luminaires
    // sheet with its row selected; on a luminaire of an arrangement the
    // arrangement sheet, with the luminaire's row selected unless the
    // arrangement is selected as a whole. 1 after OK.
    int EditObject(CDrawObj* hit, CModelCoordinator* coordinator) const;
    // Group (25008): the selected individual luminaires become a free
    // arrangement edited in the arrangement sheet; Cancel leaves them as
    // they were. 1 when the sheet ended with OK.
    int GroupIntoArrangement(const CDrawObjArray& objects, CModelCoordinator* coordinator) const;
    int DeleteSelected(const CDrawObjArray& objects) const;
    int MakeArrangementFree(CDrawObj* hit) const;
    int UngroupArrangement(CDrawObj* hit) const;
    // Desymmetrize (25012) on an arrangement selected as a whole, when
    // CanDesymmetrize allows it: its mirrored luminaires become point
    // arrangements of their own.
    int DesymmetrizeArrangement(CDrawObj* hit) const;
    bool CanDesymmetrize(const CDrawObj* hit) const;
    static bool IsIndependentlyEditable(const CDrawObj* obj, const CDrawObjArray& objects);
    static bool AreAllSelectedEditable(const CDrawObjArray& objects);
    static bool AreAllSelectedIndividual(const CDrawObjArray& objects);
    // A luminaire that belongs to no arrangement.
    static bool IsEditableIndividually(const CDrawObj* hit);
    // A luminaire, alone or of an arrangement: Edit opens its sheet.
    static bool IsEditable(const CDrawObj* hit);

private:
    // The road field (or the grid) of a road-generated calculation with the
    // generated luminaires along its stretch of road: a world box.
    void RoadFieldBounds(const CCalc& calc, CVector3D& first, CVector3D& second) const;

    const CCalcPresSettings& SettingsFor(const CCalc* calc, int is3D) const;
    void AppendGrids(const CCalcPresSettings& settings, const CCalc* calc, int ownWithoutPoints,
                     CDrawObjArray& objects) const;
    void AppendLums(const CCalcPresSettings& settings, const CCalc* calc, CDrawObjArray& objects,
                    CModelCoordinator* coordinator) const;
    // The project's own record behind a drawing object's read-only one.
    CLum* ProjectLum(const CLum* lum) const;
    CArr* ProjectArr(const CArr* arr) const;
    // The project's luminaires of the arrangement, in list order.
    std::vector<CLum*> LumsOf(const CArr* arr) const;
    // Moves the selection by the grabbed luminaire's handle.
    int MoveSelection(CDrawLumObj& grabbed, const CDrawObjArray& objects, int handleIndex, int dx,
                      int dy, CViewProjection* proj) const;
    // The arrangement of a luminaire or aim arrow whose group is selected
    // as a whole; null otherwise.
    static CArr* WholeArrOf(const CDrawObj* obj);
    void ShowStatusText(const char* text) const;
    // The edition's object-editing flag.
    bool ObjectEditing() const;

    CProjData* m_project;
    DocumentServices m_services;
};

// Deletes every object of the array, last first; the array keeps the
// pointers.
void DeleteDrawObjects(CDrawObjArray& objects);
bool ContainsRoomObject(const CDrawObjArray& objects);
// The luminaire a luminaire, aim-arrow or handle object shows; else null.
const CLum* LumOfObject(const CDrawObj* obj);
