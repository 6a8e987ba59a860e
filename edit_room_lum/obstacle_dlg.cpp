//-----------------------------------------------------------------------------
// The obstacle editors.
//-----------------------------------------------------------------------------
#include "edit_room_lum/obstacle_dlg.h"

#include <string>

#include "base/numbers.h"
#include "calc/room.h"
#include "controls/control_ops.h"
#include "controls/message.h"
#include "controls/string_printf.h"
#include "drawing/draw_field.h"
#include "drawing/draw_obstacle.h"
#include "drawing/draw_orientation.h"
#include "drawing/draw_room.h"
#include "drawing/draw_screen_axes.h"
#include "drawing/view_projection.h"
#include "model/obstacle.h"
#include "platform/button.h"
#include "project/proj_data.h"

namespace {

// Edits one obstacle through a dialog whose controls, texts and messages come from a layout, so
// the same code serves differently built dialogs. The layout pairs each edit with an
// ObstacleValue; RangeOf, ValueOf and SetValue give that value's limits and move it between edit
// and obstacle. Valid input goes into the obstacle while the user types, and the preview is
// repainted from the same object list. OnOK therefore writes nothing: it only checks and closes.
// The dialog owns the drawing objects but not the obstacle, the list or the project.
constexpr double kDegrees = kDegPerRad;
constexpr double kRadians = kRadPerDeg;
constexpr COLORREF kWorkingColor = RGB(255, 0, 0);
constexpr COLORREF kOtherColor = RGB(0, 0, 0);

// The view types of the seven view-direction entries.
constexpr int kViewTypes[7] = {kView3D, 3, 5, 4, 6, kViewTop, 2};

// The limits are texts because SetRange takes them in that form.
struct Range {
    std::string minimum;
    std::string maximum;
    BOOL minimumInclusive;
    BOOL maximumInclusive;
    int digits;
};

Range RangeOf(ObstacleValue value) {
    switch (value) {
    case ObstacleValue::Transparency:
        // The limit comes from the model's constant, but %.0f rounds it, so the constant has to be
        // a whole number to show correctly.
        return {"0", StringPrintf("%.0f", static_cast<double>(kMaxObstacleTransparency)), TRUE,
                TRUE, 1};
    case ObstacleValue::Tilt90:
    case ObstacleValue::Tilt0:
        // Angles are limited and shown in degrees, although the placement holds radians.
        return {"-180", "180", TRUE, TRUE, 3};
    case ObstacleValue::Rot:
        return {"-360", "360", TRUE, TRUE, 3};
    case ObstacleValue::Length:
    case ObstacleValue::Height:
        return {"0", StringPrintf("%.0f", static_cast<double>(kMaxObstacleSideM)), TRUE, TRUE, 4};
    // Unlike length and height, the width may not reach its maximum.
    case ObstacleValue::Width:
        return {"0", StringPrintf("%.0f", static_cast<double>(kMaxObstacleSideM)), TRUE, FALSE, 4};
    case ObstacleValue::Radius:
        return {"0", StringPrintf("%.0f", static_cast<double>(kMaxObstacleRadiusM)), TRUE, TRUE, 4};
    // A newly added ObstacleValue without a case of its own also gets these limits.
    default: // positions and symmetry origins
        return {"-1000", "1000", FALSE, FALSE, 4};
    }
}

// The counterpart of SetValue: a new value needs a case in both. Angles turn from radians to
// degrees here and back there.
float ValueOf(const CObstacle& o, ObstacleValue value) {
    const CPlacement& p = o.GetPlacement();
    switch (value) {
    case ObstacleValue::Transparency:
        return o.GetTransparency();
    case ObstacleValue::X:
        return p.GetPosition().x;
    case ObstacleValue::Y:
        return p.GetPosition().y;
    case ObstacleValue::Z:
        return p.GetPosition().z;
    case ObstacleValue::Rot:
        return static_cast<float>(p.GetRot() * kDegrees);
    case ObstacleValue::Tilt90:
        return static_cast<float>(p.GetTilt90() * kDegrees);
    case ObstacleValue::Tilt0:
        return static_cast<float>(p.GetTilt0() * kDegrees);
    case ObstacleValue::Length:
        return o.GetLength();
    case ObstacleValue::Width:
        return o.GetWidth();
    case ObstacleValue::Height:
        return o.GetHeight();
    case ObstacleValue::Radius:
        return o.GetRadius();
    case ObstacleValue::XOrigin:
        return o.GetSymmetryOrigin().x;
    case ObstacleValue::YOrigin:
        return o.GetSymmetryOrigin().y;
    }
    return 0;
}

void SetValue(CObstacle& o, ObstacleValue value, float v) {
    CPlacement& p = o.GetPlacement();
    // Position, angles and origin are set as a whole, so the present ones are read first and a
    // change of one part keeps the others.
    CVector3D position = p.GetPosition();
    double angles[3] = {p.GetRot(), p.GetTilt90(), p.GetTilt0()};
    CVector2D origin = o.GetSymmetryOrigin();
    switch (value) {
    case ObstacleValue::Transparency:
        o.SetTransparency(v);
        return;
    case ObstacleValue::X:
        position.x = v;
        break;
    case ObstacleValue::Y:
        position.y = v;
        break;
    case ObstacleValue::Z:
        position.z = v;
        break;
    case ObstacleValue::Rot:
        angles[0] = v * kRadians;
        break;
    case ObstacleValue::Tilt90:
        angles[1] = v * kRadians;
        break;
    case ObstacleValue::Tilt0:
        angles[2] = v * kRadians;
        break;
    case ObstacleValue::Length:
        o.SetLength(v);
        return;
    case ObstacleValue::Width:
        o.SetWidth(v);
        return;
    case ObstacleValue::Height:
        o.SetHeight(v);
        return;
    case ObstacleValue::Radius:
        o.SetRadius(v);
        return;
    case ObstacleValue::XOrigin:
        origin.x = v;
        o.SetSymmetryOrigin(origin);
        return;
    case ObstacleValue::YOrigin:
        origin.y = v;
        o.SetSymmetryOrigin(origin);
        return;
    }
    // Only position and angle cases leave the switch with break; the others have returned.
    // Anything that is not a position is taken as an angle here, so a new case of another kind
    // must return as well. The spin has no edit and is passed back unchanged.
    if (value == ObstacleValue::X || value == ObstacleValue::Y || value == ObstacleValue::Z)
        p.SetPosition(position, kAimTilt90);
    else
        p.SetAngles(angles[0], angles[1], angles[2], p.GetSpin());
}

} // namespace

// The obstacle list, the project and its room may be missing; the preview then goes without them.
// The objects are added in the order room, fields, other obstacles, edited obstacle, and
// OnInitDialog puts the axes behind them.
CObstacleDlg::CObstacleDlg(const ObstacleDlgLayout& layout, CObstacle* obstacle, int index,
                           CListObstacle* obstacles, ObstacleEditCheck check, CProjData* project,
                           int mode, CWnd* parent)
    : COrvDialog(layout.templateId, parent), m_layout(layout), m_obstacle(obstacle), m_index(index),
      m_obstacles(obstacles), m_check(std::move(check)), m_project(project), m_mode(mode),
      m_edits(layout.edits.size()) {
    if (m_project && m_project->HasRoom() && m_project->GetRoom())
        m_objects.push_back(new CDrawRoomObj(m_project->GetRoom(), 1, 1, kOtherColor, kOtherColor));
    if (m_project) {
        const CListField& fields = m_project->GetFields();
        for (int16_t i = static_cast<int16_t>(fields.GetCount() - 1); i >= 0; --i)
            m_objects.push_back(new CDrawFieldObj(fields.GetAt(i), 1, kOtherColor));
    }
    // The list's own entry at m_index is left out, because the obstacle being edited stands for it
    // in red. An index outside the list, such as -1, leaves out none.
    if (m_obstacles)
        for (int16_t i = static_cast<int16_t>(m_obstacles->GetCount() - 1); i >= 0; --i)
            if (i != m_index)
                m_objects.push_back(new CDrawObstacleObj(m_obstacles->GetAt(i), 1, kOtherColor));
    m_objects.push_back(new CDrawObstacleObj(m_obstacle, 1, kWorkingColor));
}

// The window goes first: the monitor still refers to the object list, and a late paint would
// otherwise reach deleted objects.
CObstacleDlg::~CObstacleDlg() {
    if (GetSafeHwnd())
        DestroyWindow();
    while (!m_objects.empty()) {
        delete m_objects.back();
        m_objects.pop_back();
    }
}

void CObstacleDlg::DoDataExchange(CDataExchange* dx) {
    COrvDialog::DoDataExchange(dx);
    DDX_Control(dx, m_layout.nameEdit, m_name);
    // Radio i stands for symmetry i, which FillControls and OnSymmetry rely on.
    DDX_Control(dx, m_layout.viewList, m_viewList);
    for (std::size_t i = 0; i < m_radios.size(); ++i)
        DDX_Control(dx, m_layout.symmetryRadios[i], m_radios[i]);
    // Edit i belongs to layout entry i throughout, so m_edits must keep the size and order of the
    // layout.
    for (std::size_t i = 0; i < m_edits.size(); ++i)
        DDX_Control(dx, m_layout.edits[i].second, m_edits[i]);
}

// A layout need not contain each value, so callers have to test for null.
COrvNumEdit* CObstacleDlg::Edit(ObstacleValue value) {
    for (std::size_t i = 0; i < m_edits.size(); ++i)
        if (m_layout.edits[i].first == value)
            return &m_edits[i];
    return nullptr;
}

BOOL CObstacleDlg::OnInitDialog() {
    COrvDialog::OnInitDialog();
    SetCaption(m_layout.captions[m_mode == 1 ? 1 : 0]);
    SetControlText(IDOK, 1);
    SetControlText(IDCANCEL, 2);
    for (const auto& [id, text] : m_layout.texts)
        SetControlText(id, text);
    InitEditRanges();
    // The texts have consecutive ids from firstViewText on, and each entry carries its view type
    // as item data for SelectView.
    for (int entry = 0; entry < 7; ++entry)
        m_viewList.AddItem(GetText(m_layout.firstViewText + entry), kViewTypes[entry]);
    // Entry 5 is the one with kViewTop, matching the view type given to the monitor below.
    m_viewList.SetCurSel(5);
    CreateMonitorOverPlaceholder(m_monitor, this, m_layout.preview);
    m_monitor.SetViewType(kViewTop);
    m_objects.push_back(new CDrawScreenAxesObj(nullptr, kOtherColor, 0));
    // Remembered so that ReplaceAxes can find the axes again.
    m_axesIndex = static_cast<int>(m_objects.size()) - 1;
    m_monitor.SetObjects(&m_objects);
    m_monitor.ResetFit();
    // Comes last because it ends in OnSymmetry, which refreshes the monitor.
    FillControls();
    return TRUE;
}

void CObstacleDlg::InitEditRanges() {
    m_name.SetLimits(kObstacleNameLength, FALSE);
    for (std::size_t i = 0; i < m_edits.size(); ++i) {
        const Range r = RangeOf(m_layout.edits[i].first);
        m_edits[i].SetRange(r.minimum.c_str(), r.maximum.c_str(), r.minimumInclusive,
                            r.maximumInclusive, r.digits, 2, FALSE);
    }
}

void CObstacleDlg::FillControls() {
    // Setting an edit's text sends EN_CHANGE; without the flag OnEditChange would write the
    // formatted text back over the stored values.
    m_filling = true;
    m_name.SetWindowText(m_obstacle->GetName().c_str());
    for (std::size_t i = 0; i < m_edits.size(); ++i)
        m_edits[i].SetFloat(ValueOf(*m_obstacle, m_layout.edits[i].first));
    const int symmetry = m_obstacle->GetSymmetry();
    // A symmetry outside 1 to 3 checks radio 0, and the call of OnSymmetry below then stores 0 in
    // the obstacle.
    const int checked = symmetry >= 1 && symmetry <= 3 ? symmetry : 0;
    for (int i = 0; i < 4; ++i)
        m_radios[i].SetCheck(i == checked ? 1 : 0);
    m_filling = false;
    OnSymmetry();
}

void CObstacleDlg::OnSymmetry() {
    const auto isChecked = [this](int i) { return m_radios[i].GetCheck() == 1; };
    // The highest checked radio wins; with none checked the symmetry is 0.
    const int16_t symmetry = isChecked(3) ? 3 : isChecked(2) ? 2 : isChecked(1) ? 1 : 0;
    m_obstacle->SetSymmetry(symmetry);
    // The X origin matters for symmetry 1 and 3, the Y origin for 2 and 3. OnOK skips the same
    // read-only edits, so both places must change together.
    if (COrvNumEdit* x = Edit(ObstacleValue::XOrigin))
        SetControlState(x->GetDlgCtrlID(),
                        symmetry == 1 || symmetry == 3 ? kStateEnabled : kStateReadOnly);
    if (COrvNumEdit* y = Edit(ObstacleValue::YOrigin))
        SetControlState(y->GetDlgCtrlID(), symmetry >= 2 ? kStateEnabled : kStateReadOnly);
    RefreshPreview();
}

void CObstacleDlg::RefreshPreview() {
    if (!m_monitor.GetSafeHwnd())
        return;
    m_monitor.ResetFit();
    m_monitor.Invalidate();
    m_monitor.UpdateWindow();
}

// Takes ownership of the new axes. They go to the end of the list, and the index follows: with
// three objects before them it is 3 again.
void CObstacleDlg::ReplaceAxes(CDrawObj* axes) {
    if (m_axesIndex >= 0) {
        delete m_objects[m_axesIndex];
        m_objects.erase(m_objects.begin() + m_axesIndex);
    }
    m_objects.push_back(axes);
    m_axesIndex = static_cast<int>(m_objects.size()) - 1;
    m_monitor.SetObjects(&m_objects);
}

void CObstacleDlg::SelectView(int entry) {
    // GetCurSel gives -1 when nothing is selected.
    if (entry < 0 || entry >= 7)
        return;
    // Selecting from code sends no CBN_SELCHANGE, so this does not call SelectView again.
    m_viewList.SetCurSel(entry);
    const int type = static_cast<int>(m_viewList.GetItemData(entry));
    m_monitor.SetViewType(type);
    if (type == kView3D)
        ReplaceAxes(new CDrawOrientationObj(kOtherColor));
    else
        ReplaceAxes(new CDrawScreenAxesObj(nullptr, kOtherColor, 0));
    RefreshPreview();
}

void CObstacleDlg::OnEditChange(int id) {
    if (m_filling)
        return;
    if (id == m_layout.nameEdit) {
        // Input that fails the check leaves the obstacle with its last valid name; the numbers
        // below work alike.
        if (m_name.Validate(FALSE))
            m_obstacle->SetName(m_name.GetWindowText());
        return;
    }
    for (std::size_t i = 0; i < m_edits.size(); ++i) {
        if (m_layout.edits[i].second != id)
            continue;
        const ObstacleValue value = m_layout.edits[i].first;
        if (m_edits[i].Validate(FALSE))
            SetValue(*m_obstacle, value, m_edits[i].GetFloat());
        // Transparency changes neither place nor size, so the preview is left as it is.
        if (value != ObstacleValue::Transparency)
            RefreshPreview();
        return;
    }
}

BOOL CObstacleDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    // Edit changes end here whatever control they come from, so the base class does not see them.
    if (code == EN_CHANGE) {
        OnEditChange(id);
        return TRUE;
    }
    if (code == BN_CLICKED) {
        for (const int radio : m_layout.symmetryRadios)
            if (id == radio) {
                OnSymmetry();
                return TRUE;
            }
        // Command 0 zooms in and 1 zooms out. Other clicks, OK and Cancel among them, fall through
        // to the base class.
        if (id == m_layout.zoomIn || id == m_layout.zoomOut) {
            m_monitor.ExecuteCommand(id == m_layout.zoomIn ? 0 : 1);
            return TRUE;
        }
    }
    if (code == CBN_SELCHANGE && id == m_layout.viewList) {
        SelectView(m_viewList.GetCurSel());
        return TRUE;
    }
    return COrvDialog::OnCommand(wParam, lParam);
}

// The checks run in the order name, duplicate name, CheckKind, number ranges, m_check; the first
// that fails keeps the dialog open.
void CObstacleDlg::OnOK() {
    const auto& messages = m_layout.messages;
    if (!m_name.Validate(FALSE)) {
        ShowMessage(kMessageWarning, messages[0]);
        return;
    }
    if (m_obstacles) {
        const CObstacle* same = m_obstacles->FindByName(m_name.GetWindowText());
        // A match at m_index is the obstacle's own entry. When entry 2 is edited, its name found
        // at 2 passes and found at 0 is refused.
        if (same && m_obstacles->Find(same) != m_index) {
            ShowMessage(kMessageWarning, messages[1]);
            FocusControl(m_layout.nameEdit);
            return;
        }
    }
    if (!CheckKind())
        return;
    const int symmetry = m_obstacle->GetSymmetry();
    for (std::size_t i = 0; i < m_edits.size(); ++i) {
        const ObstacleValue value = m_layout.edits[i].first;
        // An origin the symmetry does not use is read-only, so the user could not correct it and
        // it must not block OK.
        if (value == ObstacleValue::XOrigin && (symmetry == 0 || symmetry == 2))
            continue;
        if (value == ObstacleValue::YOrigin && (symmetry == 0 || symmetry == 1))
            continue;
        if (!m_edits[i].Validate(TRUE))
            return;
    }
    int code = 0;
    // Without a check function the obstacle is accepted. Otherwise a refusal picks the message
    // through code: 1 also moves the focus to X, 2 only shows its text.
    if (!m_check || m_check(*m_obstacle, code)) {
        EndDialog(IDOK);
        return;
    }
    if (code == 1) {
        ShowMessage(kMessageWarning, messages[2]);
        if (COrvNumEdit* x = Edit(ObstacleValue::X))
            FocusControl(x->GetDlgCtrlID());
    } else if (code == 2) {
        ShowMessage(kMessageWarning, messages[3]);
    }
}
