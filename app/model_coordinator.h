//-----------------------------------------------------------------------------
// The document's keeper of model consistency: it fills a new project from
// the application's defaults and gives observers, arrangements, switching
// modes and luminaire types the short codes by which reports and views name
// them. It checks and commits the edits of fields, grids and calculations,
// asks about what a new room leaves outside, fits grids to room parts and
// keeps the automatic shapes of field grids.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CArr;
class CCalc;
class CCalcDef;
class CDrawing;
class CField;
class CGrid;
class CListShape;
class CObstacle;
class CRoom;
class CVector3D;
class GridPointRule;
class CDefSettings;
class CLumType;
class CObserver;
class CProjData;
class CSwiMod;
class CSwiModDlgList;
class COrvaliteDocument;
struct DocumentServices;

// Editing modes of the add/change dialogs: 0 and 2 make a new object.
constexpr int kEditAdd = 0;
constexpr int kEditChange = 1;
constexpr int kEditDuplicate = 2;
constexpr int kEditView = 3;

// Why a switching-mode row may not be deleted.
constexpr int kSwiModDeleteAllowed = 0;
constexpr int kSwiModDeleteLeavesLuminaire = 1; // message 112
constexpr int kSwiModDeleteShownMode = 2;       // message 156

// One entry of the observer edit buffer.
struct CObserverInfo {
    std::unique_ptr<CObserver> copy;
    // The project's observer the copy stands for; null for a new one.
    CObserver* projectObserver = nullptr;
    int32_t deleted = 0;
};

class CModelCoordinator {
public:
    explicit CModelCoordinator(COrvaliteDocument* document) : m_document(document) {}
    // What the program gives the document (none without a document).
    const DocumentServices& Services() const;
    ~CModelCoordinator();
    CModelCoordinator(const CModelCoordinator&) = delete;
    CModelCoordinator& operator=(const CModelCoordinator&) = delete;

    // Options, information, costs, report settings and road profile from
    // the defaults, the current time as the project's date, and one
    // switching mode "*" for the project's room.
    void InitNewProject(CProjData& project, const CDefSettings& defaults) const;

    // --- the observers dialog's working copies ---
    // One copy per project observer, in list order.
    void BeginObserverEdit();
    // A new observer (empty name, at the origin) standing for none of the
    // project's; the buffer owns it.
    CObserver* AddNewObserver();
    void MarkObserverDeleted(const CObserver* copy);
    // Entries not marked deleted, and the n-th of them (null past the end).
    int GetObserverCount() const;
    CObserver* GetObserver(int n) const;
    CObserver* GetProjectObserver(const CObserver* copy) const;
    bool IsObserverUsed(const CObserver* copy) const;
    // The edited position against the room (165) or the project limits
    // (166): 1 when it fits.
    int CheckObserverInRoom(const CObserver* copy) const;
    // The edited position against the grids of the calculations that use
    // the observer (135, 139, 143 for each failing one): 1 when all fit.
    int CheckObserverCalcs(const CObserver* copy) const;
    // Stores the buffer in the project; true when anything changed.
    bool CommitObserverEdits();
    void EndObserverEdit();

    // --- the switching modes dialog's rows ---
    void BuildSwiModRows(CSwiModDlgList& rows) const;
    // Whether row i may be deleted, with the reason when not. The rows in
    // deleting (row indices, i among them) go too, so they satisfy no
    // luminaire of row i.
    int CheckSwiModDelete(int i, const CSwiModDlgList& rows, int& reason,
                          const std::vector<int>& deleting = {}) const;
    void CommitSwiModRows(CSwiModDlgList& rows);
    void FreeSwiModRows(CSwiModDlgList& rows) const;

    // Capital and small letter of the observer's place: "Aa" for the first,
    // "Zz" for the 26th; after those the letter pairs not used yet ("Ab",
    // "Ac", ...), then "#" and the place number. Empty for an observer
    // that is not the project's.
    std::string ObserverCode(const CObserver* observer, std::string& text) const;
    // Place in the arrangement list from 1; 0 when absent.
    int ArrNumber(const CArr* arr) const;
    // Place in the switching-mode list from 1; -1 when absent.
    int SwiModNumber(const CSwiMod* mode) const;
    // One character: 'A' to 'Z' for the first 26 types, 'a' to 'z' for the
    // next 26, then the digits, then the other printable characters; a
    // blank for an absent type or one beyond them.
    char LumTypeCode(const CLumType* type) const;

    // --- field, grid and calculation edits ---
    // Each check returns 1 when the edit may be stored; otherwise 0 after
    // one message, whose number goes into code for the dialog's focus.
    // stored is null for a new field; mode is kEditAdd, kEditChange or
    // kEditDuplicate.
    int CheckFieldEdit(const CField* stored, CField& edited, int mode, int& code) const;
    // The connected grids of the stored field regenerated from the edit.
    int CheckFieldGrids(const CField* stored, CField& edited, int& code) const;
    // stored is null for a new grid.
    int CheckGridEdit(const CGrid& edited, const CGrid* stored, int& code) const;
    // Both: a change; stored only: a deletion; edited only: a new grid,
    // which the project then owns.
    void CommitGridEdit(CGrid* stored, CGrid* edited);
    // The calculation of a new grid for the first switching mode; null
    // (nothing added) when the project has no switching mode.
    CCalc* AddDefaultCalc(CGrid& grid);
    int CheckCalcEdit(const CCalcDef* stored, const CCalcDef& edited, int& code) const;
    // Stores a checked field edit. A new field (stored null) becomes the
    // project's, with its connected grid, automatic shapes and default
    // calculation when its type has a point rule.
    void CommitFieldEdit(CField* stored, CField* edited, int mode);
    // Recomputes the grid from what it is coupled to; the counts are 2
    // unless it is coupled to a room part. With keepComputed the room
    // part's counts replace the grid's, otherwise they only raise them.
    void UpdateCoupledGrid(CGrid& grid, const CRoom& room, int16_t rule, bool keepComputed,
                           int16_t& countAB, int16_t& countAC) const;
    // A field type's default point rule (null when the defaults lack it);
    // a type whose rule is "no rule" gets no connected grid.
    const GridPointRule* FieldTypeRule(int16_t type) const;
    bool HasConnectedGrid(int16_t type) const;
    // A grid coupled to the field, named like it, laid out by the type's rule.
    std::unique_ptr<CGrid> MakeConnectedGrid(CField& field) const;

    // --- room change and the other range checks ---
    // Asks about every object the new room leaves outside; 1 after they
    // were deleted and the room-part grids refitted, 0 when the user said
    // No (the project is then unchanged).
    int CheckRoomChange(const CRoom& newRoom);
    int CheckDrawingEdit(const CDrawing& drawing) const;
    // No message: the obstacle dialogs show their own by the code.
    int CheckObstacleEdit(const CObstacle& obstacle, int& code) const;
    // True when neighbouring luminaires of the arrangement would overlap.
    bool CheckLumOverlap(const CArr& arr) const;

    // --- automatic shapes of field grids ---
    // Makes, updates or removes the shapes the grid's field type asks for;
    // a grid without a field loses all its automatic shapes. The user's
    // shapes are left alone.
    static void UpdateFieldGridShapes(CGrid& grid);
    // The base name, or the next numbered name while the list has it: 0
    // when no further name can be made.
    static int MakeUniqueShapeName(const CListShape& shapes, std::string& name,
                                   const std::string& base);

    // --- grids coupled to a room part ---
    // Coupling 1 to 7: the part's corners and the rule's point counts;
    // another coupling leaves the outputs as they are.
    void ComputeRoomPartGrid(int16_t coupling, const CRoom& room, int16_t rule, int16_t& countAB,
                             int16_t& countAC, CVector3D& a, CVector3D& b, CVector3D& c) const;
    // Stores coupling and counts, and the corners inset by half a cell.
    static void SetRoomGridCorners(CGrid& grid, int16_t coupling, int16_t countAB, int16_t countAC,
                                   const CVector3D& a, const CVector3D& b, const CVector3D& c);
    int16_t RoomGridRule() const;
    int16_t RoomGridPointCount(float length) const;
    // The smallest positive height of a luminaire above the working plane;
    // the room height less the working plane when there is none.
    float LowestLumHeight(const CRoom& room) const;
    // A copy of a room-part grid fitted to the room, never with fewer
    // points than it has; false for another coupling.
    bool RefitRoomGrid(const CGrid& grid, const CRoom& room, CGrid& refit) const;
    void UpdateAllRoomGrids();
    // The working-plane grids only, and not under rule 0.
    void UpdateRoomGrids();
    // Refits the room-part grids of a project just read that lie outside
    // its room (fitted by older versions half a centimetre beyond a wall
    // that stood at half a centimetre); the others stay as they were saved.
    void RefitRoomGridsOutsideTheRoom();

private:
    CProjData* Project() const;
    void RefitRoomGrids(bool workingPlaneOnly);

    COrvaliteDocument* m_document;
    std::vector<CObserverInfo> m_observers;
};

// The codes by place (from 0), for any list.
std::string ObserverCodeAt(int index);
char LumTypeCodeAt(int index);
