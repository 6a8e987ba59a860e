//-----------------------------------------------------------------------------
// The grid sheet's shapes page.
//-----------------------------------------------------------------------------
#include "edit_field_grid_calc/shapes_page.h"

#include <cmath>
#include <string>
#include <vector>

#include "base/numbers.h"
#include "controls/message.h"
#include "controls/numbered_name.h"
#include "drawing/draw_field.h"
#include "drawing/draw_grid.h"
#include "drawing/draw_screen_axes.h"
#include "drawing/draw_shape.h"
#include "drawing/view_projection.h"
#include "model/grid.h"
#include "model/placement.h"
#include "model/shape.h"

// Lets the user edit a grid's shapes in a table, in one child dialog per shape kind and by
// clicking in a preview. Table row n stands for shape n - 1 of the grid's list, so rows and shapes
// have to be added and removed together. Table events arrive through Notify and dialog changes
// through the SetShape methods; both work on a copy of the shape, write it back to the grid and
// rebuild the preview. While m_ready is 0 these events are ignored, so the page can fill its
// controls without storing half-written values.
IMPLEMENT_DYNAMIC(CShapesPage, COrvPropertyPage)

namespace {

constexpr int kTableGroup = 4164;
constexpr int kShapeGroup = 4165;
constexpr int kShapePlace = 4175;
constexpr int kZoomIn = 4169;
constexpr int kZoomOut = 4168;

// Static texts and captions: control id and dialog text.
constexpr int kTexts[][2] = {{kTableGroup, 2402},
                             {kShapeGroup, 2403},
                             {4166, 2404},
                             {CShapesPage::kAddId, 2405},
                             {CShapesPage::kDuplicateId, 2406},
                             {CShapesPage::kDeleteId, 2407},
                             {kZoomIn, 2408},
                             {kZoomOut, 2409},
                             {CShapesPage::kAbsoluteId, 2648}};

constexpr int kNewShapeName = 2467;

// Messages.
constexpr int kMessageNoName = 169;
constexpr int kMessageNameTaken = 170;
constexpr int kMessageTooFewCorners = 188;
constexpr int kMessageSelfCrossing = 67;

// The table: headings and widths of the six columns; the headings of the
// symmetry origin in absolute co-ordinates.
constexpr int kHeadings[] = {2410, 2411, 2412, 2413, 2414, 2415};
// Indexed from kColSymmetryX, so the two entries stand for the last two columns in table order.
constexpr int kAbsoluteHeadings[] = {2652, 2653};
// In the grid control's units (a quarter of its header column).
constexpr int kWidths[] = {9, 6, 4, 6, 3, 3};
// The kind list: text and kind, in the list's order.
constexpr int kKindItems[][2] = {{2417, 1}, {2419, 3}, {2418, 2}, {2416, 0}};
// The symmetry list, by symmetry 0 to 3.
constexpr int kSymmetryTexts[] = {2420, 2421, 2422, 2423};
constexpr int kSymmetryAbsoluteTexts[] = {2420, 2649, 2650, 2651};
// Bounds both symmetry origin cells, from -1000 to 1000, whichever co-ordinates the page shows.
constexpr float kSymmetryLimit = 1000.0f;

constexpr double kRadiansPerDegree = kRadPerDeg;
// Posted when a row was refused on leaving it: the table moves on to the
// cell clicked first, and this brings it back to the cell left.
constexpr UINT kReturnToCellMessage = WM_USER + 54;
// Device units either side of a grid point a click may miss it by when the
// grid has no spacing to measure.
constexpr float kClickTolerance = 2.0f;
// Shown points closer than this to a stored point's image are that point.
constexpr float kSamePoint = 1e-4f;

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kGridColor = RGB(0, 255, 0);
constexpr COLORREF kActiveColor = RGB(255, 0, 0);

// An empty text counts as blank too, because the search then finds nothing and returns npos.
bool IsBlank(const std::string& text) {
    return text.find_first_not_of(" \t") == std::string::npos;
}

// Two decimals, the same number SetUpTable gives the symmetry origin columns; 1.2345 becomes 1.23.
double RoundedToCell(double value) {
    return std::round(value * 100.0) / 100.0;
}

// Whether the cell still shows the stored value.
bool ShowsValue(float cell, float stored) {
    // Both sides are rounded first, so two different cell values lie at least 0.01 apart and the
    // smaller tolerance only absorbs floating-point error. With 12.3456 stored, a cell of 12.35
    // still shows it, while 12.36 differs by 0.01 and counts as edited.
    return std::abs(RoundedToCell(cell) - RoundedToCell(stored)) < 0.0025;
}

// These two kinds are defined by a list of vertices, so only they accept clicks in the preview and
// lose their origin when chosen.
bool KindHasPoints(int16_t kind) {
    return kind == static_cast<int16_t>(ShapeKind::Points) ||
           kind == static_cast<int16_t>(ShapeKind::Polygon);
}

// Keeps a flag set for as long as it lives.
class FlagScope {
public:
    // The old value is saved before the new one is written and restored at the end, so scopes can
    // nest: FillRow inside RefillTable puts back 0, not 1, and events stay off until the outer
    // scope ends.
    explicit FlagScope(int& flag, int value) : m_flag(flag), m_old(flag) { m_flag = value; }
    ~FlagScope() { m_flag = m_old; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    int& m_flag;
    int m_old;
};

// Sets a re-entry guard for as long as it lives.
class Guard {
public:
    // Unlike FlagScope this ends by clearing the flag, whatever it was before. Callers therefore
    // test the flag and return before they create a Guard; a nested one would drop the protection
    // of the outer one.
    explicit Guard(bool& flag) : m_flag(flag) { m_flag = true; }
    ~Guard() { m_flag = false; }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;

private:
    bool& m_flag;
};

} // namespace

// The page edits the grid it is given in place and never deletes it, so the grid has to outlive
// the page.
CShapesPage::CShapesPage(int titleNumber, CGrid* working)
    : COrvPropertyPage(kTemplateId, titleNumber), m_grid(working), m_table(kTableId) {}

CShapesPage::~CShapesPage() {
    // The monitor was handed the address of m_objects, so it lets go of the list before the
    // objects in it are deleted.
    if (m_monitor.GetSafeHwnd())
        m_monitor.SetObjects(nullptr);
    DeletePreviewObjects();
}

void CShapesPage::DoDataExchange(CDataExchange* dx) {
    COrvPropertyPage::DoDataExchange(dx);
    DDX_Control(dx, kTableId, m_table);
    DDX_Control(dx, kAbsoluteId, m_absoluteCheck);
}

// A kind outside the enumeration also ends at the rectangle dialog, so callers always get a valid
// reference.
CShapeDlg& CShapesPage::GetShapeDialog(int16_t kind) {
    switch (static_cast<ShapeKind>(kind)) {
    case ShapeKind::Points:
        return m_pointsDlg;
    case ShapeKind::Arc:
        return m_arc;
    case ShapeKind::Polygon:
        return m_polygon;
    case ShapeKind::Rectangle:
        break;
    }
    return m_rectangle;
}

BOOL CShapesPage::OnInitDialog() {
    // Filling the controls below would otherwise reach Notify or the dialog setters and be taken
    // for user input.
    FlagScope ready(m_ready, 0);
    BeginWaitCursor();
    m_monitor.SetOwnerPage(this);
    COrvPropertyPage::OnInitDialog();
    // The page also works without a monitor: BuildPreviewObjects still makes the object list but
    // then skips the drawing.
    m_monitorExists = CreateMonitorOverPlaceholder(m_monitor, this, kMonitorId) != FALSE;
    if (m_monitorExists) {
        m_monitor.SetObjects(&m_objects);
        m_monitor.ResetFit();
    }

    const CVector3D& a = m_grid->GetPointA();
    // Absolute co-ordinates leave out the height, so the three corners must share one z here.
    // OnSetActive decides again by the directions of the sides and relabels the page if its answer
    // differs.
    const bool level = a.z == m_grid->GetPointB().z && a.z == m_grid->GetPointC().z;
    m_absolute = level && m_grid->GetAbsoluteCoordinates();
    SetControlState(kAbsoluteId, level ? kStateEnabled : kStateDisabled);
    m_absoluteCheck.SetCheck(m_absolute ? 1 : 0);

    for (const auto& text : kTexts)
        SetControlText(text[0], text[1]);
    SetUpTable();

    struct Child {
        CShapeDlg* dialog;
    } children[] = {{&m_rectangle}, {&m_arc}, {&m_pointsDlg}, {&m_polygon}};
    // m_absolute is already settled at this point, which lets the dialogs label their co-ordinates
    // correctly from the start.
    for (const Child& child : children) {
        CreateChildDialog(child.dialog, this, child.dialog->GetLayout().templateId, kShapePlace,
                          kShapeGroup);
        child.dialog->SetOwnerPage(this);
        child.dialog->SetCoordinateLabels();
    }

    RefillTable();
    // Tells the next OnSetActive that the rows are current, which saves it a second fill.
    m_freshTable = true;
    UpdateButtons();
    m_table.SetObserver(this);
    BuildPreviewObjects();
    EndWaitCursor();
    return TRUE;
}

// The side from A to B must run along axis 1 towards positive x and the side from A to C along
// axis 2 towards positive y. SetShapeOriginX and SetShapeOriginY rely on this, since they convert
// one co-ordinate without knowing the other.
bool CShapesPage::AbsoluteOffered() const {
    const CVector3D ab = m_grid->GetPointB() - m_grid->GetPointA();
    const CVector3D ac = m_grid->GetPointC() - m_grid->GetPointA();
    return ab.GetAxis() == 1 && ab.x > 0.0f && ac.GetAxis() == 2 && ac.y > 0.0f;
}

BOOL CShapesPage::OnSetActive() {
    const bool offered = AbsoluteOffered();
    const bool absolute = offered && m_grid->GetAbsoluteCoordinates();
    SetControlState(kAbsoluteId, offered ? kStateEnabled : kStateDisabled);
    m_absoluteCheck.SetCheck(absolute ? 1 : 0);
    {
        FlagScope ready(m_ready, 0);
        // Relabel refills the table itself, so the refill in the other branch is only needed when
        // the co-ordinates stay as they are.
        if (absolute != m_absolute) {
            m_absolute = absolute;
            Relabel();
        } else if (!m_freshTable) {
            // The grid page may have rebuilt the automatic shapes of a field
            // grid since the table was filled: each row stands for the
            // shape at its place in the grid's list again.
            RefillTable();
        }
        m_freshTable = false;
    }
    BuildPreviewObjects();
    return COrvPropertyPage::OnSetActive();
}

BOOL CShapesPage::OnKillActive() {
    // With no active row ActiveRow gives 0, which ValidateRow accepts, so an empty table does not
    // stop the user from leaving.
    const BOOL valid = ValidateRow(ActiveRow(), TRUE);
    // Stored before the result is tested, so the choice of co-ordinates is kept even when the row
    // is refused and the page stays active.
    m_grid->SetAbsoluteCoordinates(m_absoluteCheck.GetCheck() ? 1 : 0);
    if (!valid)
        return FALSE;
    return COrvPropertyPage::OnKillActive();
}

// ---------------------------------------------------------------------------
// Co-ordinates

CVector3D CShapesPage::ToShown(const CVector3D& gridPoint) const {
    // In grid co-ordinates the point passes through untouched, z included; in absolute ones z
    // comes back as 0.
    if (!m_absolute)
        return gridPoint;
    const CVector3D world = m_grid->GetFrame().ToWorld(CVector3D(gridPoint.x, gridPoint.y, 0));
    return {world.x, world.y, 0.0f};
}

CVector3D CShapesPage::ToGrid(const CVector3D& shown) const {
    if (!m_absolute)
        return shown;
    // The height of corner A puts the point on the plane of a level grid before it is turned into
    // grid co-ordinates. Without it the height difference would enter the conversion.
    const CVector3D& a = m_grid->GetPointA();
    const CVector3D local = m_grid->GetFrame().ToLocal(CVector3D(shown.x, shown.y, a.z));
    return {local.x, local.y, 0.0f};
}

// Converting a point to world co-ordinates and back can change its last digits. A shown point
// whose image lies within the tolerance in both x and y therefore takes the stored point itself:
// 10.00005 against an image of 10 is off by 0.00005 and keeps the stored digits. The first match
// wins, and a point without a match is converted.
CListD3 CShapesPage::PointsToGrid(const CListD3& shown, const CListD3& stored) const {
    CListD3 result;
    for (int32_t i = 0; i < shown.GetCount(); ++i) {
        const CVector3D p = shown.GetAt(i);
        CVector3D point = ToGrid(p);
        for (int32_t k = 0; k < stored.GetCount(); ++k) {
            const CVector3D image = ToShown(stored.GetAt(k));
            if (std::abs(image.x - p.x) < kSamePoint && std::abs(image.y - p.y) < kSamePoint) {
                point = stored.GetAt(k);
                break;
            }
        }
        result.Add(point);
    }
    return result;
}

// ---------------------------------------------------------------------------
// The table

int CShapesPage::ActiveRow() {
    // Returns 0 for "no row": before the table window exists, when no row is active, or when the
    // grid has no shape at that place.
    const int row = m_table.GetSafeHwnd() ? m_table.GetActiveRow() : 0;
    return row >= 1 && row <= m_table.GetRowCount() && ShapeOfRow(row) ? row : 0;
}

CShape* CShapesPage::ShapeOfRow(int row) const {
    // Row 0 holds the headings, so shapes start at row 1. Callers have to expect null.
    return row >= 1 ? m_grid->GetShape(static_cast<int16_t>(row - 1)) : nullptr;
}

CShape* CShapesPage::ActiveShape() const {
    // The cast is needed only because ActiveRow is not const; it changes nothing in the page.
    return ShapeOfRow(const_cast<CShapesPage*>(this)->ActiveRow());
}

void CShapesPage::SetColumnHeadings() {
    // Columns count from 1 and the heading array from 0. Row 0 is the heading row.
    for (int col = kColName; col <= kColSymmetryY; ++col) {
        int text = kHeadings[col - 1];
        if (m_absolute && col >= kColSymmetryX)
            text = kAbsoluteHeadings[col - kColSymmetryX];
        m_table.SetCellTextId(col, 0, text);
    }
}

void CShapesPage::AddSymmetryItems() {
    // Each item carries its symmetry number as data, which is what FillRow and ReadCells use. The
    // items are appended, so a second call needs the column's list cleared first, as Relabel does.
    for (int16_t symmetry = 0; symmetry < 4; ++symmetry)
        m_table.AddColComboItemId(
            kColSymmetry, m_absolute ? kSymmetryAbsoluteTexts[symmetry] : kSymmetryTexts[symmetry],
            static_cast<SheetItemValue>(symmetry));
}

void CShapesPage::SetUpTable() {
    m_table.Initialize(kColSymmetryY, 0, 1, 1, 3, 1, this);
    m_table.SetRedraw(false);
    for (int col = kColName; col <= kColSymmetryY; ++col)
        m_table.SetColWidth(col, kWidths[col - 1]);
    SetColumnHeadings();
    m_table.SetColCellType(kColName, kSheetText);
    m_table.SetColLimits(kColName, 0, kShapeNameLength);
    m_table.SetColCellType(kColKind, kSheetComboBox);
    // The list order differs from the kind numbers, so a kind has to be set and read by item data,
    // not by its position in the list.
    for (const auto& item : kKindItems)
        m_table.AddColComboItemId(kColKind, item[0], static_cast<SheetItemValue>(item[1]));
    m_table.SetColCellType(kColActive, kSheetCheckBox);
    m_table.SetColCellType(kColSymmetry, kSheetComboBox);
    AddSymmetryItems();
    for (int col : {kColSymmetryX, kColSymmetryY}) {
        m_table.SetColCellType(col, kSheetFloat);
        m_table.SetColDecimals(col, 2);
        m_table.SetColFloatRange(col, -kSymmetryLimit, kSymmetryLimit);
    }
    m_table.SetRedraw(true);
}

void CShapesPage::RefillTable() {
    FlagScope ready(m_ready, 0);
    // Remembered before the rows are deleted, so that the user returns to the same place
    // afterwards.
    const int active = m_table.GetActiveRow();
    m_table.SetRedraw(false);
    m_table.ClearSelection();
    m_table.DeleteAllRows();
    const CListShape& shapes = m_grid->GetShapes();
    for (int16_t i = 0; i < shapes.GetCount(); ++i) {
        m_table.AddRow();
        FillRow(i + 1, *shapes.GetAt(i));
    }
    m_table.SetRedraw(true);
    const int count = m_table.GetRowCount();
    if (count == 0) {
        HideShapeDialogs();
    } else {
        // Brings the old row number into the range of the new table: 5 becomes 3 when three rows
        // are left, and 0 becomes 1. Filling that row again makes it active and shows its dialog,
        // as the loop above left the last row active.
        const int row = active < 1 ? 1 : active > count ? count : active;
        FillRow(row, *ShapeOfRow(row));
    }
    UpdateButtons();
}

// Writes the shape into its row and also makes that row active and shows the shape's dialog.
// Events are off meanwhile, since a commit halfway through would mix old and new cells.
void CShapesPage::FillRow(int row, const CShape& shape) {
    FlagScope ready(m_ready, 0);
    const int col = m_table.GetActiveCol();
    m_table.SetActiveCell(col >= 1 ? col : kColName, row);
    m_table.SetCellText(kColName, row, shape.GetName());
    m_table.SetCellComboByData(kColKind, row, static_cast<SheetItemValue>(shape.GetKind()));
    m_table.SetCellCheckQuiet(kColActive, row, shape.GetActive() != 0);
    m_table.SetCellComboByData(kColSymmetry, row, static_cast<SheetItemValue>(shape.GetSymmetry()));
    const CVector2D& origin = shape.GetSymmetryOrigin();
    const CVector3D shown = ToShown(CVector3D(origin.x, origin.y, 0));
    // Adding zero turns a negative zero into a plain one, so the cell does not show a minus sign
    // before 0.00.
    m_table.SetCellFloat(kColSymmetryX, row, shown.x + 0.0f);
    m_table.SetCellFloat(kColSymmetryY, row, shown.y + 0.0f);
    if (shape.GetGenerated()) {
        // A generated shape can only be switched on and off. The lock goes on the whole row first
        // and is then lifted from that one cell.
        m_table.SetRowLock(row, kSheetLocked);
        m_table.SetCellLock(kColActive, row, kSheetEditable);
    } else {
        for (int c = kColName; c <= kColSymmetry; ++c)
            m_table.SetCellLock(c, row, kSheetEditable);
        LockSymmetryCells(row, shape.GetSymmetry());
    }
    UpdateButtons();
    ShowShapeDialog(&shape);
}

// A mirror co-ordinate can be edited only when the symmetry uses it: with kShapeMirrorX the x cell
// is open and the y cell grey, with kShapeMirrorXY both are open, and without symmetry both are
// grey.
void CShapesPage::LockSymmetryCells(int row, int16_t symmetry) {
    const bool x = symmetry == kShapeMirrorX || symmetry == kShapeMirrorXY;
    const bool y = symmetry == kShapeMirrorY || symmetry == kShapeMirrorXY;
    m_table.SetCellLock(kColSymmetryX, row, x ? kSheetEditable : kSheetLockedGrey);
    m_table.SetCellLock(kColSymmetryY, row, y ? kSheetEditable : kSheetLockedGrey);
}

void CShapesPage::HideShapeDialogs() {
    for (CShapeDlg* dialog :
         {static_cast<CShapeDlg*>(&m_rectangle), static_cast<CShapeDlg*>(&m_pointsDlg),
          static_cast<CShapeDlg*>(&m_arc), static_cast<CShapeDlg*>(&m_polygon)})
        if (dialog->GetSafeHwnd())
            dialog->ShowWindow(SW_HIDE);
}

// Null just hides all the dialogs, as for a row without a shape.
void CShapesPage::ShowShapeDialog(const CShape* shape) {
    HideShapeDialogs();
    if (!shape)
        return;
    // All four dialogs receive the values, not only the visible one, so none of them keeps those
    // of a shape shown earlier.
    for (int16_t kind = 0; kind < 4; ++kind)
        GetShapeDialog(kind).ShowShape(*shape);
    CShapeDlg& own = GetShapeDialog(shape->GetKind());
    if (own.GetSafeHwnd())
        own.ShowWindow(SW_SHOW);
}

// Copies the row's cells into the shape. A name that is blank or belongs to another shape is
// skipped, and the old one stays, unless nameRequired is set; then the method returns false before
// it changes anything. The row's own shape may hold the name already.
bool CShapesPage::ReadCells(int row, CShape& shape, bool nameRequired) {
    const std::string name = std::string(m_table.GetCellText(kColName, row));
    const CShape* holder = m_grid->GetShapes().FindByName(name);
    const bool nameFree = !IsBlank(name) && (!holder || holder == ShapeOfRow(row));
    if (nameFree)
        shape.SetName(name);
    else if (nameRequired)
        return false;
    shape.SetKind(static_cast<int16_t>(m_table.GetCellComboData(kColKind, row)));
    shape.SetActive(m_table.GetCellCheck(kColActive, row) ? 1 : 0);
    shape.SetSymmetry(static_cast<int16_t>(m_table.GetCellComboData(kColSymmetry, row)));
    // Values the user left as they show keep their stored digits.
    const CVector2D stored = shape.GetSymmetryOrigin();
    const CVector3D shown = ToShown(CVector3D(stored.x, stored.y, 0));
    const float cellX = m_table.GetCellFloat(kColSymmetryX, row);
    const float cellY = m_table.GetCellFloat(kColSymmetryY, row);
    const CVector3D read = ToGrid(CVector3D(cellX, cellY, 0));
    // Each co-ordinate is judged on its own. With 12.3456 stored and 12.35 in the cell the stored
    // number stays, even if the other cell was edited; otherwise every commit would cut the origin
    // to two decimals.
    shape.SetSymmetryOrigin(CVector2D(ShowsValue(cellX, shown.x) ? stored.x : read.x,
                                      ShowsValue(cellY, shown.y) ? stored.y : read.y));
    return true;
}

// Stores the row without any message, for changes made while the user is still working in it. The
// guard stops a commit that is set off by this one.
void CShapesPage::CommitRow(int row) {
    if (m_committing || row < 1)
        return;
    CShape* shape = ShapeOfRow(row);
    if (!shape)
        return;
    Guard guard(m_committing);
    CShape copy(*shape);
    // The cells come first because they set the kind, and the kind decides which dialog is read
    // next. The result of ReadShape is ignored here, whereas ValidateRow refuses the row when it
    // fails.
    ReadCells(row, copy, false);
    GetShapeDialog(copy.GetKind()).ReadShape(copy, FALSE);
    m_grid->SetShape(static_cast<int16_t>(row - 1), copy);
    BuildPreviewObjects();
    UpdateButtons();
}

// Checks a row and stores it; a row without a shape counts as valid. With report set the user sees
// a message and the corners and dialog values are checked too; without it only the name is tested
// and the cells are stored.
BOOL CShapesPage::ValidateRow(int row, BOOL report) {
    if (m_validating || row < 1)
        return TRUE;
    CShape* shape = ShapeOfRow(row);
    if (!shape)
        return TRUE;
    // A message box takes the focus from the table, and OnLeaveCell does nothing while this flag
    // is set, so the same row is not checked again from within.
    Guard guard(m_validating);
    BOOL valid = TRUE;
    const std::string name = std::string(m_table.GetCellText(kColName, row));
    const CShape* holder = m_grid->GetShapes().FindByName(name);
    if (IsBlank(name) || (holder && holder != shape)) {
        if (report) {
            ShowMessage(kMessageWarning, IsBlank(name) ? kMessageNoName : kMessageNameTaken);
            m_table.SetFocus();
        }
        valid = FALSE;
    } else {
        CShape copy(*shape);
        ReadCells(row, copy, true);
        // The cells are stored before the corners are checked. A polygon with two corners is
        // refused below, but its edited name and symmetry are already in the grid.
        m_grid->SetShape(static_cast<int16_t>(row - 1), copy);
        if (report) {
            const bool polygon = copy.GetKind() == static_cast<int16_t>(ShapeKind::Polygon);
            int message = 0;
            // The count is tested first, so the crossing test runs only on polygons with at least
            // three corners.
            if (polygon && copy.GetPoints().GetCount() < 3)
                message = kMessageTooFewCorners;
            else if (polygon && copy.GetPoints().IsSelfIntersecting())
                message = kMessageSelfCrossing;
            if (message) {
                ShowMessage(kMessageWarning, message);
                m_table.SetFocus();
                valid = FALSE;
            } else if (GetShapeDialog(copy.GetKind()).ReadShape(copy, TRUE)) {
                m_grid->SetShape(static_cast<int16_t>(row - 1), copy);
            } else {
                valid = FALSE;
            }
        }
    }
    BuildPreviewObjects();
    return valid;
}

void CShapesPage::OnLeaveCell(int col, int row) {
    if (m_leaving || m_validating || m_committing)
        return;
    Guard guard(m_leaving);
    const CWnd* focus = CWnd::GetFocus();
    const CWnd* sheet = GetParent();
    // A row with errors must not keep the user from deleting it or cancelling the sheet, so no
    // check is made when the focus has gone to either button.
    if (focus &&
        (focus == GetDlgItem(kDeleteId) || (sheet && focus == sheet->GetDlgItem(IDCANCEL))))
        return;
    const int newRow = m_table.GetActiveRow();
    const int newCol = m_table.GetActiveCol();
    // The table already reports the new cell here, while col and row name the one left. Another
    // column of the same row gets a silent commit; a new row, or the same cell when the table
    // itself is left, gets the full check with messages.
    if (newRow == row && newCol != col) {
        CommitRow(row);
    } else {
        if (!ValidateRow(row, TRUE)) {
            m_table.SetActiveCell(col, row);
            PostMessage(kReturnToCellMessage, static_cast<WPARAM>(col), static_cast<LPARAM>(row));
            return;
        }
        ShowShapeDialog(ShapeOfRow(newRow));
    }
    BuildPreviewObjects();
}

void CShapesPage::OnComboCellChange(int col, int row) {
    if (row < 1 || !ShapeOfRow(row))
        return;
    if (col == kColSymmetry)
        LockSymmetryCells(row, static_cast<int16_t>(m_table.GetCellComboData(kColSymmetry, row)));
    if (col == kColKind) {
        const auto kind = static_cast<int16_t>(m_table.GetCellComboData(kColKind, row));
        // Points and polygons grow from the grid's origin; a point list has
        // no frame of its own, so no turn of an earlier kind stays behind.
        if (KindHasPoints(kind))
            ChangeActiveShape([kind](CShape& shape) {
                shape.SetOrigin(CVector2D(0, 0));
                if (kind == static_cast<int16_t>(ShapeKind::Points))
                    shape.SetRotation(0.0);
            });
        CShape shown(*ShapeOfRow(row));
        // The grid's shape still has its old kind until CommitRow runs, so a copy with the new
        // kind picks the dialog. It has to be filled before the commit, which reads the shape's
        // values back from that dialog.
        shown.SetKind(kind);
        ShowShapeDialog(&shown);
    }
    CommitRow(row);
    BuildPreviewObjects();
}

void CShapesPage::OnKeyPress(UINT key) {
    // Digits and the space bar store the row on release of the key, so the preview follows before
    // the cell is left. Other keys, such as the letters of a name, wait for the cell change.
    if ((key >= '0' && key <= '9') || key == VK_SPACE) {
        if (const int row = ActiveRow())
            CommitRow(row);
        UpdateButtons();
    }
}

void CShapesPage::Notify(int subjectId, int code, int a, int b) {
    // Drops events from other controls and those the page causes itself while filling. For cell
    // events a is the column and b the row; for a released key a is the key code.
    if (subjectId != kTableId || !m_ready)
        return;
    switch (code) {
    case kSheetNotifyButton:
        CommitRow(b);
        break;
    case kSheetNotifyChange:
        OnComboCellChange(a, b);
        break;
    case kSheetNotifySelect:
        UpdateButtons();
        BuildPreviewObjects();
        break;
    case kSheetNotifyLeaveCell:
        OnLeaveCell(a, b);
        UpdateButtons();
        break;
    case kSheetNotifyKeyDown:
        UpdateButtons();
        break;
    case kSheetNotifyKeyUp:
        OnKeyPress(static_cast<UINT>(a));
        break;
    default:
        break;
    }
}

void CShapesPage::OnAbsoluteClick() {
    // Until the refill is done the cells hold numbers in the old co-ordinates while m_absolute
    // already names the new ones. A commit in between would convert them wrongly.
    FlagScope ready(m_ready, 0);
    m_absolute = m_absoluteCheck.GetCheck() != 0;
    m_grid->SetAbsoluteCoordinates(m_absolute ? 1 : 0);
    Relabel();
    BuildPreviewObjects();
}

void CShapesPage::Relabel() {
    m_table.SetRedraw(false);
    SetColumnHeadings();
    m_table.ClearColComboList(kColSymmetry);
    AddSymmetryItems();
    m_table.SetRedraw(true);
    // The origin cells still show the previous co-ordinates, so the rows are written again from
    // the shapes, whose stored values do not change.
    RefillTable();
    for (int16_t kind = 0; kind < 4; ++kind)
        GetShapeDialog(kind).SetCoordinateLabels();
}

void CShapesPage::UpdateButtons() {
    if (!GetSafeHwnd() || !m_table.GetSafeHwnd())
        return;
    const int selected = m_table.GetSelectedRowCount();
    bool deletable = false;
    int first = 0, last = 0;
    // One shape that is not generated is enough to enable Delete, and the search stops there;
    // OnDelete passes over the generated ones.
    if (selected > 0 && m_table.GetFirstSelectedRow(&first) && m_table.GetLastSelectedRow(&last))
        for (int row = first; row <= last && !deletable; ++row)
            if (const CShape* shape = ShapeOfRow(row))
                deletable = !shape->GetGenerated();
    SetControlState(kDuplicateId, selected == 1 ? kStateEnabled : kStateDisabled);
    SetControlState(kDeleteId, deletable ? kStateEnabled : kStateDisabled);
    const CWnd* focus = CWnd::GetFocus();
    // A disabled button that keeps the focus would leave the page without keyboard input, so the
    // focus moves to Add.
    if (focus && focus->GetParent() == this && !focus->IsWindowEnabled())
        FocusControl(kAddId);
}

// ---------------------------------------------------------------------------
// Add, Duplicate, Delete

bool CShapesPage::MakeUniqueName(std::string& name) const {
    // Tries the next numbered name until no shape holds it. Returns false when no further name
    // fits the length limit; name is then still one that is taken, and callers add nothing.
    const CListShape& shapes = m_grid->GetShapes();
    while (shapes.FindByName(name)) {
        std::string next;
        if (!NextNumberedName(next, name, kShapeNameLength))
            return false;
        name = next;
    }
    return true;
}

// Takes over the new shape. The list may refuse it, which shows only in an unchanged count; the
// shape is then deleted here and no row is added, so rows and shapes stay in step.
void CShapesPage::InsertShape(CShape* shape) {
    CListShape& shapes = m_grid->GetShapes();
    const int16_t count = shapes.GetCount();
    shapes.Add(shape);
    if (shapes.GetCount() != count + 1) {
        delete shape;
        return;
    }
    m_table.AddRow();
    const int row = m_table.GetRowCount();
    FillRow(row, *shape);
    m_table.SelectRow(row);
    // Writes the new row's cells back to the grid without messages and rebuilds the preview.
    ValidateRow(row, FALSE);
    UpdateButtons();
}

void CShapesPage::OnAdd() {
    // The new row becomes the active one, so the current row has to pass its check first.
    if (!ValidateRow(ActiveRow(), TRUE))
        return;
    m_table.SetRedraw(false);
    std::string name = std::string(GetText(kNewShapeName));
    if (MakeUniqueName(name)) {
        auto* shape = new CShape;
        shape->SetName(name);
        const float ab = (m_grid->GetPointB() - m_grid->GetPointA()).Length();
        const float ac = (m_grid->GetPointC() - m_grid->GetPointA()).Length();
        // The mirror point starts in the middle of the grid: sides of 40 and 20 give (20, 10).
        shape->SetSymmetryOrigin(CVector2D(ab / 2.0f, ac / 2.0f));
        InsertShape(shape);
    }
    m_table.SetRedraw(true);
}

void CShapesPage::OnDuplicate() {
    const int row = ActiveRow();
    if (!row || !ValidateRow(row, TRUE))
        return;
    m_table.SetRedraw(false);
    std::string name = std::string(m_table.GetCellText(kColName, row));
    if (MakeUniqueName(name)) {
        // Copied after ValidateRow has stored the row, so the latest edits go into the duplicate.
        auto* shape = new CShape(*ShapeOfRow(row));
        shape->SetName(name);
        // The copy belongs to the user even if its model was generated; with the flag left on, its
        // row would be locked and could not be deleted.
        shape->SetGenerated(0);
        InsertShape(shape);
    }
    m_table.SetRedraw(true);
}

void CShapesPage::OnDelete() {
    if (m_table.GetSelectedRowCount() == 0)
        return;
    // The rows are collected before anything is deleted, from the last to the first. Deleting row
    // 4 before row 2 leaves row 2 in place, whereas the other order would move row 4 up to 3 and
    // remove the wrong shape.
    std::vector<int> rows;
    int row = 0;
    for (bool found = m_table.GetLastSelectedRow(&row); found;
         found = m_table.GetPrevSelectedRow(&row))
        rows.push_back(row);
    {
        FlagScope ready(m_ready, 0);
        m_table.SetRedraw(false);
        for (int r : rows) {
            const CShape* shape = ShapeOfRow(r);
            if (!shape || shape->GetGenerated())
                continue;
            m_table.DeleteRow(r);
            m_grid->DeleteShape(static_cast<int16_t>(r - 1));
        }
        m_table.ClearSelection();
        m_table.SetRedraw(true);
        if (const int active = ActiveRow())
            FillRow(active, *ShapeOfRow(active));
        else
            HideShapeDialogs();
    }
    BuildPreviewObjects();
    UpdateButtons();
}

// ---------------------------------------------------------------------------
// The shape dialogs' changes

template <class Change> void CShapesPage::ChangeActiveShape(Change change) {
    // The dialogs may call the setters while they are being filled; such calls are dropped, since
    // the values come from the shape itself.
    if (!m_ready)
        return;
    const int row = ActiveRow();
    const CShape* shape = ShapeOfRow(row);
    if (!shape)
        return;
    CShape copy(*shape);
    change(copy);
    StoreSelectedShape(row, copy);
}

void CShapesPage::StoreSelectedShape(int row, const CShape& shape) {
    m_grid->SetShape(static_cast<int16_t>(row - 1), shape);
    BuildPreviewObjects();
}

void CShapesPage::SetShapeOriginX(float value) {
    // The other co-ordinate can be 0 because absolute co-ordinates are offered only when the
    // grid's sides run along x and y; x then does not depend on y. The shape's own y stays as
    // stored.
    const float x = ToGrid(CVector3D(value, 0, 0)).x;
    ChangeActiveShape([x](CShape& s) { s.SetOrigin(CVector2D(x, s.GetOrigin().y)); });
}

void CShapesPage::SetShapeOriginY(float value) {
    const float y = ToGrid(CVector3D(0, value, 0)).y;
    ChangeActiveShape([y](CShape& s) { s.SetOrigin(CVector2D(s.GetOrigin().x, y)); });
}

void CShapesPage::SetShapeWidth(float value) {
    ChangeActiveShape([value](CShape& s) { s.SetWidth(value); });
}

void CShapesPage::SetShapeLength(float value) {
    ChangeActiveShape([value](CShape& s) { s.SetLength(value); });
}

void CShapesPage::SetShapeRadius(float value) {
    ChangeActiveShape([value](CShape& s) { s.SetRadius(value); });
}

void CShapesPage::SetShapeArcAngle(float degrees) {
    // The dialogs work in degrees, the shape keeps radians.
    ChangeActiveShape([degrees](CShape& s) { s.SetAngle(degrees * kRadiansPerDegree); });
}

void CShapesPage::SetShapeRotation(float degrees) {
    ChangeActiveShape([degrees](CShape& s) { s.SetRotation(degrees * kRadiansPerDegree); });
}

void CShapesPage::SetShapeProportional(BOOL on) {
    ChangeActiveShape([on](CShape& s) { s.SetChangeProportionally(on ? 1 : 0); });
}

void CShapesPage::SetShapeOutbound(BOOL on) {
    ChangeActiveShape([on](CShape& s) { s.SetOutbound(on ? 1 : 0); });
}

void CShapesPage::SetShapePoints(const CListD3& points) {
    ChangeActiveShape([&](CShape& s) {
        CPointList list;
        // The stored points go along, so vertices the user did not touch keep their exact digits.
        list.GetPoints() = PointsToGrid(points, s.GetPoints().GetPoints());
        s.SetPoints(list);
    });
}

// ---------------------------------------------------------------------------
// The preview

void CShapesPage::DeletePreviewObjects() {
    // The page owns the objects through plain pointers, so each one is deleted before its pointer
    // leaves the list.
    while (!m_objects.empty()) {
        delete m_objects.back();
        m_objects.pop_back();
    }
}

// Rebuilds the whole list from the grid's present state. The new objects are given pointers to the
// grid and its shapes, which is why every change to the shapes is followed by a call. The active
// shape goes in last and in its own colour.
void CShapesPage::BuildPreviewObjects() {
    DeletePreviewObjects();
    m_objects.push_back(new CDrawScreenAxesObj(m_grid, kBlack, m_absolute ? 0 : 1));
    m_objects.push_back(new CDrawGridObj(m_grid, 1, 0, 1, kGridColor));
    if (const CField* field = m_grid->GetField())
        m_objects.push_back(new CDrawFieldObj(field, 1, kBlack));
    const CShape* active = ActiveShape();
    const CListShape& shapes = m_grid->GetShapes();
    for (int16_t i = 0; i < shapes.GetCount(); ++i)
        if (shapes.GetAt(i) != active)
            m_objects.push_back(new CDrawShapeObj(shapes.GetAt(i), m_grid, 1, kBlack));
    if (active)
        m_objects.push_back(new CDrawShapeObj(active, m_grid, 1, kActiveColor));
    if (!m_monitorExists || !m_monitor.GetSafeHwnd())
        return;
    // OnMonitorClick clears this flag while it adds a vertex, so the view does not jump between
    // two clicks.
    if (m_refit) {
        m_monitor.SetTransform(CPlacement(m_grid->GetFrame()));
        m_monitor.ResetFit();
    }
    m_monitor.Invalidate();
    // Repaints at once instead of waiting for the next paint message.
    m_monitor.UpdateWindow();
}

void CShapesPage::OnMonitorClick(CPoint point) {
    const CShape* shape = ActiveShape();
    const CViewProjection* projection = m_monitor.GetProjection();
    if (!shape || !KindHasPoints(shape->GetKind()) || !projection)
        return;
    const int countAB = m_grid->GetPointsAB();
    const int countAC = m_grid->GetPointsAC();
    float toleranceX = kClickTolerance, toleranceY = kClickTolerance;
    CPoint first, second;
    // Half the spacing of neighbouring points; a side of one point has no
    // spacing, and its tolerance stays.
    if (countAB > 1 && countAC > 1 && projection->ProjectPoint(m_grid->GetPoint(0, 0), first) &&
        projection->ProjectPoint(m_grid->GetPoint(1, 1), second)) {
        // The points (0, 0) and (1, 1) differ by one step along both sides. Projected to (100,
        // 200) and (120, 190) they give tolerances of 10 and 5. A click exactly halfway, 10 away,
        // matches neither neighbour because the test below excludes the limit.
        toleranceX = std::abs(second.x - first.x) / 2.0f;
        toleranceY = std::abs(second.y - first.y) / 2.0f;
    }
    for (int i = 0; i < countAB; ++i) {
        for (int j = 0; j < countAC; ++j) {
            const CVector3D world = m_grid->GetPoint(i, j);
            CPoint projected;
            if (!projection->ProjectPoint(world, projected) ||
                std::abs(projected.x - point.x) >= toleranceX ||
                std::abs(projected.y - point.y) >= toleranceY)
                continue;
            // The vertex in the shape's own frame, the one the shape is drawn
            // and tested through, so that it lands on the clicked point; the
            // dialog shows it in the page's co-ordinates.
            const CVector2D local = m_grid->GetFramePoint(i, j);
            const CVector2D own = shape->GridToOwn(local);
            CVector3D vertex(own.x, own.y, 0.0f);
            if (m_absolute)
                vertex = m_grid->GetFrame().ToWorld(vertex);
            // Adding the point can lead to SetShapePoints and from there to a rebuild of the
            // preview, which must leave the view as it is. The first matching grid point ends the
            // search, so one click adds one vertex.
            m_refit = 0;
            GetShapeDialog(shape->GetKind()).AddPoint(vertex);
            m_refit = 1;
            return;
        }
    }
}

LRESULT CShapesPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kReturnToCellMessage) {
        const int row = static_cast<int>(lParam);
        // The message was posted, so rows may have gone since; the number is checked again before
        // it is used. The table gets the focus in either case.
        if (row >= 1 && row <= m_table.GetRowCount()) {
            m_table.SetActiveCell(static_cast<int>(wParam), row);
            ShowShapeDialog(ShapeOfRow(row));
            BuildPreviewObjects();
            UpdateButtons();
        }
        m_table.SetFocus();
        return 0;
    }
    if (message == kMonitorClickMessage) {
        // lParam points to the sender's CPoint, which is read during this call and has to stay
        // alive until it returns.
        if (lParam)
            OnMonitorClick(*reinterpret_cast<const CPoint*>(lParam));
        return 0;
    }
    return COrvPropertyPage::WindowProc(message, wParam, lParam);
}

BOOL CShapesPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (id) {
        case kAddId:
            OnAdd();
            return TRUE;
        case kDuplicateId:
            OnDuplicate();
            return TRUE;
        case kDeleteId:
            OnDelete();
            return TRUE;
        case kAbsoluteId:
            // A click during a fill is ignored but still counts as handled.
            if (m_ready)
                OnAbsoluteClick();
            return TRUE;
        case kZoomIn:
        case kZoomOut:
            if (m_monitorExists && m_monitor.GetSafeHwnd())
                m_monitor.ExecuteCommand(id == kZoomIn ? 0 : 1);
            return TRUE;
        default:
            break;
        }
    }
    return COrvPropertyPage::OnCommand(wParam, lParam);
}
