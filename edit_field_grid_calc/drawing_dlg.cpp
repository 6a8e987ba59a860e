//-----------------------------------------------------------------------------
// The drawing editors: what the four kinds share.
//-----------------------------------------------------------------------------
#include "edit_field_grid_calc/drawing_dlg.h"

#include "calc/room.h"
#include "controls/message.h"
#include "drawing/draw_drawing.h"
#include "drawing/draw_field.h"
#include "drawing/draw_room.h"
#include "drawing/draw_screen_axes.h"
#include "edit_field_grid_calc/drawing_values.h"
#include "model/drawing.h"
#include "project/proj_data.h"

namespace {

// Builds a preview scene around a working copy of the target drawing and keeps the copy in step
// with the edit fields. The constructor collects the scene objects and maps the notifications,
// then OnInitDialog attaches and fills the controls and creates the monitor. From then on a field
// change runs through OnValueChange into the working copy and on to RefreshPreview. The target is
// written in one place, at the end of OnOK, so Cancel needs no undo.
constexpr COLORREF kSceneColor = RGB(0, 0, 0);
constexpr COLORREF kWorkingColor = RGB(255, 0, 0);

// Preview navigation commands of the monitor.
constexpr int kZoomInStep = 0;
constexpr int kZoomOutStep = 1;

} // namespace

// The target must not be null, because it is copied at once. The layout is held by reference and
// has to outlive the dialog. The number of edits is fixed here, since DDX_Control later ties each
// element to its window and the vector must not move them.
CDrawingKindDlg::CDrawingKindDlg(const DrawingDlgLayout& layout, CDrawing* target,
                                 DrawingEditCheck check, CProjData* project, int mode, CWnd* parent)
    : COrvDialog(layout.templateId, parent), m_layout(layout), m_target(target),
      m_working(std::make_unique<CDrawing>(*target)), m_check(std::move(check)), m_project(project),
      m_mode(mode), m_edits(layout.edits.size()) {
    // The rulers first; everything else counts for the fit, the working
    // copy drawn last and in red.
    m_objects.push_back(new CDrawScreenAxesObj(nullptr, kSceneColor, 0));
    if (m_project) {
        if (m_project->HasRoom())
            m_objects.push_back(
                new CDrawRoomObj(m_project->GetRoom(), 1, 1, kSceneColor, kSceneColor));
        const CListField& fields = m_project->GetFields();
        // Runs from the last field to the first. An empty list starts at -1 and skips the loop.
        for (int16_t i = static_cast<int16_t>(fields.GetCount() - 1); i >= 0; --i)
            m_objects.push_back(new CDrawFieldObj(fields.GetAt(i), 1, kSceneColor));
        const CListDrawing& drawings = m_project->GetDrawings();
        // The target is left out because its working copy stands in for it. A target that is not
        // in the project yet, as when adding, matches no entry, and all listed drawings appear.
        for (int16_t i = static_cast<int16_t>(drawings.GetCount() - 1); i >= 0; --i)
            if (drawings.GetAt(i) != m_target)
                m_objects.push_back(new CDrawDrawingObj(drawings.GetAt(i), 1, kSceneColor));
    }
    // The scene gets the address of the working copy once. Later edits change that same object,
    // and the scene is not rebuilt.
    m_objects.push_back(new CDrawDrawingObj(m_working.get(), 1, kWorkingColor));

    for (const DrawingEditField& edit : m_layout.edits)
        MapNotify(edit.id, EN_CHANGE, [this] { OnValueChange(); });
    MapCommand(m_layout.zoomIn, [this] { OnZoomIn(); });
    MapCommand(m_layout.zoomOut, [this] { OnZoomOut(); });
}

CDrawingKindDlg::~CDrawingKindDlg() {
    // The window goes first, because the monitor was given the address of m_objects and must not
    // paint from deleted objects.
    if (GetSafeHwnd())
        DestroyWindow();
    while (!m_objects.empty()) {
        delete m_objects.back();
        m_objects.pop_back();
    }
}

void CDrawingKindDlg::DoDataExchange(CDataExchange* dx) {
    COrvDialog::DoDataExchange(dx);
    DDX_Control(dx, m_layout.nameEdit, m_name);
    for (std::size_t i = 0; i < m_edits.size(); ++i)
        DDX_Control(dx, m_layout.edits[i].id, m_edits[i]);
}

BOOL CDrawingKindDlg::OnInitDialog() {
    // The base call comes first: it runs DoDataExchange, and the controls must be attached before
    // they get texts, limits and values.
    COrvDialog::OnInitDialog();
    SetCaption(m_layout.captions[m_mode == kDrawingChange ? 1 : 0]);
    SetControlText(IDOK, 1);
    SetControlText(IDCANCEL, 2);
    for (const auto& [id, text] : m_layout.texts)
        SetControlText(id, text);
    m_name.SetLimits(kDrawingNameLength, FALSE);
    for (std::size_t i = 0; i < m_edits.size(); ++i) {
        const DrawingEditField& field = m_layout.edits[i];
        m_edits[i].SetRange(field.minimum, field.maximum, TRUE, TRUE, field.digits, field.decimals,
                            FALSE);
    }

    m_updating = false;
    m_name.SetWindowText(m_working->GetName());
    const std::vector<double> values = DrawingValues(*m_working);
    for (std::size_t i = 0; i < m_edits.size() && i < values.size(); ++i)
        m_edits[i].SetDouble(values[i]);
    ShowKindFields();
    m_updating = true;

    // The monitor is created after the fields are filled, so its handle can still be null in
    // RefreshPreview and the zoom commands, which test for that.
    CreateMonitorOverPlaceholder(m_monitor, this, m_layout.preview);
    m_monitor.SetObjects(&m_objects);
    m_monitor.ResetFit();
    return TRUE;
}

void CDrawingKindDlg::OnValueChange() {
    if (!m_updating)
        return;
    // All or nothing: one field that fails leaves the working copy and the preview at the last
    // valid state.
    for (COrvNumEdit& edit : m_edits)
        if (!edit.Validate(FALSE))
            return;
    if (!KindFieldsValid())
        return;
    std::vector<double> values;
    values.reserve(m_edits.size());
    for (COrvNumEdit& edit : m_edits)
        values.push_back(edit.GetDouble());
    SetDrawingValues(*m_working, values);
    WriteKindFields();
    RefreshPreview();
}

void CDrawingKindDlg::RefreshPreview() {
    if (!m_monitor.GetSafeHwnd())
        return;
    m_monitor.ResetFit();
    m_monitor.Invalidate();
    m_monitor.UpdateWindow();
}

void CDrawingKindDlg::OnZoomIn() {
    if (m_monitor.GetSafeHwnd())
        m_monitor.ExecuteCommand(kZoomInStep);
}

void CDrawingKindDlg::OnZoomOut() {
    if (m_monitor.GetSafeHwnd())
        m_monitor.ExecuteCommand(kZoomOutStep);
}

void CDrawingKindDlg::OnOK() {
    if (!m_name.Validate(FALSE)) {
        ShowMessage(kMessageWarning, m_layout.messages[0]);
        FocusControl(m_layout.nameEdit);
        return;
    }
    const CString name = m_name.GetWindowText();
    const CDrawing* same = m_project ? m_project->GetDrawings().FindByName(name) : nullptr;
    // Finding the target itself is no conflict, so a drawing may keep its name when changed.
    // Without a project no name counts as used.
    if (same && same != m_target) {
        ShowMessage(kMessageWarning, m_layout.messages[1]);
        FocusControl(m_layout.nameEdit);
        return;
    }
    if (!CheckKindFields())
        return;
    // The values are checked but not read again, since the last valid change already put them into
    // the working copy. If no value was touched, the numbers stay as the drawing stored them.
    for (COrvNumEdit& edit : m_edits)
        if (!edit.Validate(TRUE))
            return;
    m_working->SetName(name);
    // The model check runs last, on a working copy that already has its final name and values. A
    // refusal leaves the dialog open and the target unchanged.
    if (m_check && !m_check(*m_working))
        return;
    m_target->Copy(*m_working);
    EndDialog(IDOK);
}
