//-----------------------------------------------------------------------------
// The poly block editor.
//-----------------------------------------------------------------------------
#include "edit_room_lum/obstacle_poly_block_dlg.h"

#include <cstdio>

#include "controls/control_ops.h"
#include "controls/message.h"
#include "model/obstacle.h"

namespace {

// Edits a poly block by keeping two sequences in step: the outline's points in the working
// obstacle and their lines in the list box. A point's position in the list is its index in the
// outline, so inserting and deleting must change both at the same place. Each change goes through
// a copy of the outline that is set back into the obstacle, after which the buttons and the
// preview are refreshed. On OK the kind's own check refuses outlines that cannot form a wall or an
// area.
constexpr int kMessageTooFewPoints = 186;
constexpr int kMessageSelfIntersecting = 66;

// Whether the outline has two different points: points that all coincide
// outline neither a wall nor an area, and stop no light, as one point.
bool HasTwoPlaces(const CListD3& points) {
    // Comparing with the first point is enough: if no other point differs from it, all are equal.
    // An empty list or a single point never enters the loop and gives false.
    for (int32_t i = 1; i < points.GetCount(); ++i)
        if (points.GetAt(i) != points.GetAt(0))
            return true;
    return false;
}

// The tab parts the two columns of the list, and z is left out. The point (1.5, -2, 0) reads
// "1.50", tab, "-2.00"; the list shows rounded values while the outline keeps the entered ones.
CString PointText(const CVector3D& p) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f\t%.2f", p.x, p.y);
    return text;
}

// There is no Length, Width or Radius edit, since the outline gives the shape in plan and only
// Height is a number. The texts also label 4699 and 4700, which are kInsert and kDelete, so those
// ids must agree with the header.
const ObstacleDlgLayout& PolyBlockLayout() {
    static const ObstacleDlgLayout layout{
        4505,
        {2511, 2512},
        {61, 62, 268, 269},
        4653,
        {{ObstacleValue::Transparency, 4654},
         {ObstacleValue::X, 4657},
         {ObstacleValue::Y, 4660},
         {ObstacleValue::Z, 4663},
         {ObstacleValue::Height, 4677},
         {ObstacleValue::Rot, 4667},
         {ObstacleValue::Tilt90, 4670},
         {ObstacleValue::Tilt0, 4673},
         {ObstacleValue::XOrigin, 4686},
         {ObstacleValue::YOrigin, 4687}},
        {4680, 4681, 4682, 4683},
        4692,
        2551,
        4691,
        4693,
        4694,
        {{4693, 2513}, {4694, 2514}, {4650, 2517}, {4655, 2518}, {4675, 2519}, {4665, 2520},
         {4679, 2521}, {4690, 2522}, {4651, 2523}, {4652, 2524}, {4696, 2543}, {4697, 2544},
         {4699, 2515}, {4700, 2516}, {4702, 2545}, {4703, 2546}, {4656, 2525}, {4658, 2528},
         {4659, 2526}, {4661, 2529}, {4662, 2527}, {4664, 2530}, {4676, 2531}, {4678, 2532},
         {4666, 2533}, {4668, 2536}, {4669, 2534}, {4671, 2537}, {4672, 2535}, {4674, 2538},
         {4684, 2539}, {4688, 2541}, {4685, 2540}, {4689, 2542}, {4680, 2547}, {4681, 2548},
         {4682, 2549}, {4683, 2550}}};
    return layout;
}
} // namespace

CObstaclePolyBlockDlg::CObstaclePolyBlockDlg(CObstacle* obstacle, int index,
                                             CListObstacle* obstacles, ObstacleEditCheck check,
                                             CProjData* project, int mode, CWnd* parent)
    : CObstacleDlg(PolyBlockLayout(), obstacle, index, obstacles, std::move(check), project, mode,
                   parent) {}

void CObstaclePolyBlockDlg::DoDataExchange(CDataExchange* dx) {
    CObstacleDlg::DoDataExchange(dx);
    DDX_Control(dx, kPointX, m_pointX);
    DDX_Control(dx, kPointY, m_pointY);
    DDX_Control(dx, kPoints, m_points);
}

// The two point fields are not among the layout's edits, so their range is set here, after the
// base has set its own.
void CObstaclePolyBlockDlg::InitEditRanges() {
    CObstacleDlg::InitEditRanges();
    for (COrvNumEdit* edit : {&m_pointX, &m_pointY})
        edit->SetRange("-1000", "1000", FALSE, FALSE, 4, 2, FALSE);
}

BOOL CObstaclePolyBlockDlg::OnInitDialog() {
    const BOOL result = CObstacleDlg::OnInitDialog();
    m_points.SetColumnPosition(0.5f);
    const CListD3& points = m_obstacle->GetOutline().GetPoints();
    // Filling in outline order is what makes list position and outline index the same from the
    // start.
    for (int32_t i = 0; i < points.GetCount(); ++i)
        m_points.AddIntItem(PointText(points.GetAt(i)), i);
    UpdateButtons();
    RefreshPreview();
    m_points.SetKeyCommand(VK_DELETE, kDelete);
    // Return in a field of the point inserts the point.
    for (COrvNumEdit* edit : {&m_pointX, &m_pointY})
        edit->SetReturnCommand(kInsert);
    return result;
}

// Insert needs two valid coordinates, Delete a selected point. This must run again after anything
// that alters the fields, the selection or the list.
void CObstaclePolyBlockDlg::UpdateButtons() {
    const bool valid = m_pointX.Validate(FALSE) && m_pointY.Validate(FALSE);
    SetControlState(kInsert, valid ? kStateEnabled : kStateDisabled);
    SetControlState(kDelete, m_points.GetCurSel() >= 0 ? kStateEnabled : kStateDisabled);
}

void CObstaclePolyBlockDlg::OnInsert() {
    // The method is public and Return in a point field also asks for it, so it checks the fields
    // itself and does not rely on the button being disabled.
    if (!m_pointX.Validate(TRUE) || !m_pointY.Validate(TRUE))
        return;
    const CVector3D point(m_pointX.GetFloat(), m_pointY.GetFloat(), 0);
    CPointList outline(m_obstacle->GetOutline());
    const int selected = m_points.GetCurSel();
    if (selected >= 0) {
        // With points A, B, C and B selected (index 1), a new P gives A, P, B, C in the outline
        // and in the list alike.
        outline.GetPoints().InsertAt(selected, point);
        m_points.InsertIntItem(selected, PointText(point), selected);
    } else {
        outline.GetPoints().Add(point);
        // The point has already been added, so the count less one is its index: three points
        // before, count 4, index 3.
        m_points.AddIntItem(PointText(point), outline.GetCount() - 1);
    }
    // The obstacle must have the new outline before the preview is refreshed from it.
    m_obstacle->SetOutline(outline);
    UpdateButtons();
    RefreshPreview();
    // The next point starts in the first field, its text selected: "x Tab
    // y Return" inserts point after point.
    FocusControl(kPointX);
}

void CObstaclePolyBlockDlg::OnDeletePoint() {
    const int selected = m_points.GetCurSel();
    if (selected < 0)
        return;
    // The index was read before the line is removed and serves for both removals, so list and
    // outline lose the same point.
    m_points.DeleteString(selected);
    CPointList outline(m_obstacle->GetOutline());
    outline.GetPoints().RemoveAt(selected);
    m_obstacle->SetOutline(outline);
    UpdateButtons();
    RefreshPreview();
}

BOOL CObstaclePolyBlockDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (code == BN_CLICKED && id == kInsert) {
        OnInsert();
        return TRUE;
    }
    if (code == BN_CLICKED && id == kDelete) {
        OnDeletePoint();
        return TRUE;
    }
    // The point fields and the list are unknown to the base's layout, so their notifications end
    // here; whatever is not handled goes on to the base.
    if ((code == EN_CHANGE && (id == kPointX || id == kPointY)) ||
        (code == LBN_SELCHANGE && id == kPoints)) {
        UpdateButtons();
        return TRUE;
    }
    return CObstacleDlg::OnCommand(wParam, lParam);
}

bool CObstaclePolyBlockDlg::CheckKind() {
    const CPointList& outline = m_obstacle->GetOutline();
    // Coinciding points are refused first, so the crossing test below deals with at least two
    // places. Twice (0,0) fails here; (0,0), (4,4), (4,0), (0,4) passes here but crosses itself at
    // (2,2) and is refused below.
    if (!HasTwoPlaces(outline.GetPoints())) {
        ShowMessage(kMessageWarning, kMessageTooFewPoints);
        FocusControl(kPointX);
        return false;
    }
    // Points on one line outline no area to cross: they are the wall
    // between the extreme two, in whatever order they were entered.
    if (!m_obstacle->IsWall() && outline.IsSelfIntersecting()) {
        ShowMessage(kMessageWarning, kMessageSelfIntersecting);
        FocusControl(kPoints);
        return false;
    }
    return true;
}
