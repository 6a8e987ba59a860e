/*
 * Lets the user edit private copies of a project's road schemes in a grid. The constructor takes
 * the copies, OnInitDialog hands them to the grid, and the grid does the editing while the dialog
 * decides which commands are allowed. Commands arrive in OnCommand, selection changes and keys in
 * Notify; whenever the schemes or the selection change, UpdateMenus works out m_enabled, which in
 * turn gates OnCommand. OnOK has the grid commit its cells to the copies before it replaces the
 * project's list with them.
 */
#include "road_design/schemes_editor_dlg.h"

#include "platform/command_ids.h"
#include "platform/frame_wnd.h"
#include "project/proj_data.h"
#include "road_design/road_layer.h"

IMPLEMENT_DYNAMIC(CSchemesEditorDlg, COrvDialog)

namespace {

constexpr int kCaptionText = 1931;
constexpr int kComputeText = 1865;
constexpr int kModifyText = 1861;
constexpr int kOptimiseText = 1866;
constexpr UINT kModifyMenu = 13005;
constexpr UINT kOptimiseMenu = 13006;

} // namespace

CSchemesEditorDlg::CSchemesEditorDlg(CProjData* project, CRoadLayer* layer, CWnd* parent)
    : COrvDialog(kTemplateId, parent), m_project(project), m_layer(layer),
      m_profile(std::make_unique<CRoadProfile>(project->GetRoadProfile())) {
    const CListRoadScheme& schemes = project->GetRoadSchemes();
    for (int16_t i = 0; i < schemes.GetCount(); ++i)
        m_schemes.Add(new CRoadScheme(*schemes.GetAt(i)));
    // A project without a current scheme starts with the first column as current. The index waits
    // here until OnInitDialog passes it to the grid.
    m_initialCurrent = project->HasCurrentRoadScheme() ? project->GetCurrentRoadSchemeIndex() : 0;
    m_modifyMenu.Load(kModifyMenu);
    m_optimiseMenu.Load(kOptimiseMenu);
}

CSchemesEditorDlg::~CSchemesEditorDlg() {
    // Detached first, so that the grid cannot call Notify while the schemes behind it are being
    // deleted.
    m_grid.SetObserver(nullptr);
    // The dialog owns these copies. Deleting from the end keeps the lower indices valid, and an
    // empty list starts at -1 and skips the loop.
    for (int16_t i = static_cast<int16_t>(m_schemes.GetCount() - 1); i >= 0; --i)
        delete m_schemes.RemoveAt(i);
    m_modifyMenu.DestroyMenu();
    m_optimiseMenu.DestroyMenu();
}

void CSchemesEditorDlg::DoDataExchange(CDataExchange* dx) {
    COrvDialog::DoDataExchange(dx);
    DDX_Control(dx, kModifyButton, m_modify);
    DDX_Control(dx, kOptimiseButton, m_optimise);
    DDX_Control(dx, IDOK, m_ok);
    DDX_Control(dx, IDCANCEL, m_cancel);
    DDX_Control(dx, kComputeButton, m_compute);
    DDX_Control(dx, kGrid, m_grid);
}

BOOL CSchemesEditorDlg::OnInitDialog() {
    // The base call comes first because it attaches the controls through DoDataExchange; the
    // buttons and the grid have no window before that.
    COrvDialog::OnInitDialog();
    SetCaption(kCaptionText);
    SetControlText(IDOK, 1);
    SetControlText(IDCANCEL, 2);
    SetControlText(kComputeButton, kComputeText);
    SetControlText(kModifyButton, kModifyText);
    SetControlText(kOptimiseButton, kOptimiseText);
    m_modifyMenu.SetItemText(kCmdAdd, 1862);
    m_modifyMenu.SetItemText(kCmdDelete, 1864);
    m_modifyMenu.SetItemText(kCmdDuplicate, 1863);
    m_modify.SetMenu(0, &m_modifyMenu);
    m_optimiseMenu.SetItemText(kCmdOptimizeIndividual, 1867);
    m_optimiseMenu.SetItemText(kCmdOptimizeOverall, 1868);
    m_optimise.SetMenu(0, &m_optimiseMenu);
    FitToWorkArea();
    // Setup reads the profile, the schemes and the current index, so the context must be in place
    // before it runs.
    m_grid.SetContext(m_project, m_profile.get(), &m_schemes, m_initialCurrent, this);
    m_grid.Setup(m_schemes.GetCount());
    m_compute.EnableWindow(FALSE);
    UpdateMenus();
    // The editor never opens without a column; a scheme added here reaches the project only
    // through OnOK.
    if (m_schemes.GetCount() == 0)
        OnAdd();
    // Attached last, so that notices raised while the grid is being filled do not reach Notify.
    m_grid.SetObserver(this);
    return TRUE;
}

void CSchemesEditorDlg::FitToWorkArea() {
    CRect area;
    if (!SystemParametersInfo(SPI_GETWORKAREA, 0, &area, 0))
        return;
    CRect window;
    GetWindowRect(&window);
    // A window 1000 pixels wide on a work area of 1920 gives gainX = 920: the grid grows by 920,
    // OK and Cancel move right by 920, and the other three buttons only move down by gainY. The
    // gains are negative when the window has to shrink.
    const int gainX = area.Width() - window.Width();
    const int gainY = area.Height() - window.Height();
    MoveWindow(area.left, area.top, area.Width(), area.Height());
    auto shift = [this](CWnd& control, int dx, int dy, int growX, int growY) {
        CRect r;
        control.GetWindowRect(&r);
        ScreenToClient(&r);
        control.MoveWindow(r.left + dx, r.top + dy, r.Width() + growX, r.Height() + growY);
    };
    shift(m_grid, 0, 0, gainX, gainY);
    for (CWnd* button : {static_cast<CWnd*>(&m_modify), static_cast<CWnd*>(&m_optimise),
                         static_cast<CWnd*>(&m_compute)})
        shift(*button, 0, gainY, 0, 0);
    shift(m_ok, gainX, gainY, 0, 0);
    shift(m_cancel, gainX, gainY, 0, 0);
}

BOOL CSchemesEditorDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    // The command ids are consecutive, so id minus kCmdAdd is the place in m_enabled, 46003 giving
    // 3. A disabled command is swallowed here and does not go on to the base class.
    if (id >= kCmdAdd && id <= kCmdOptimizeOverall && !m_enabled[id - kCmdAdd])
        return TRUE;
    switch (id) {
    case kCmdAdd:
        OnAdd();
        return TRUE;
    case kCmdDuplicate:
        OnDuplicate();
        return TRUE;
    case kCmdDelete:
        OnDelete();
        return TRUE;
    case kCmdOptimizeIndividual:
        OnOptimizeIndividual();
        return TRUE;
    case kCmdOptimizeOverall:
        OnOptimizeOverall();
        return TRUE;
    case kComputeButton:
        // A button can send other notification codes under the same id; only a click starts the
        // computation.
        if (HIWORD(wParam) == BN_CLICKED)
            OnCompute();
        return TRUE;
    default:
        return COrvDialog::OnCommand(wParam, lParam);
    }
}

LRESULT CSchemesEditorDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCLBUTTONDBLCLK && wParam == HTCAPTION)
        return 0;
    return COrvDialog::WindowProc(message, wParam, lParam);
}

void CSchemesEditorDlg::OnAdd() {
    m_grid.AddScheme(*m_layer);
    m_compute.EnableWindow(FALSE);
    UpdateMenus();
}

void CSchemesEditorDlg::OnDuplicate() {
    CListInt indices;
    m_grid.GetSelectedSchemes(indices);
    m_grid.DuplicateSchemes(indices);
    m_compute.EnableWindow(FALSE);
    UpdateMenus();
}

void CSchemesEditorDlg::OnDelete() {
    // The Delete key comes here from Notify without passing the m_enabled test of OnCommand, so
    // the condition is tested again.
    if (!CanDelete())
        return;
    CListInt indices;
    m_grid.GetSelectedSchemes(indices);
    m_grid.DeleteSchemes(indices);
    m_compute.EnableWindow(FALSE);
    UpdateMenus();
}

void CSchemesEditorDlg::OnCompute() {
    CListInt indices;
    m_grid.GetSelectedSchemes(indices);
    m_grid.ComputeSchemes(indices, *m_layer);
}

void CSchemesEditorDlg::OnOptimizeIndividual() {
    CListInt indices;
    m_grid.GetSelectedSchemes(indices);
    m_grid.OptimizeIndividually(indices, *m_layer);
}

void CSchemesEditorDlg::OnOptimizeOverall() {
    CListInt indices;
    m_grid.GetSelectedSchemes(indices);
    m_grid.OptimizeTogether(indices, *m_layer);
}

bool CSchemesEditorDlg::SchemeColumnsSelected(int activeCol) {
    if (m_grid.GetSelectedColCount() == 0)
        return false;
    return activeCol >= kSchemeFirstCol && activeCol - kSchemeFirstCol < m_grid.GetSchemeCount();
}

bool CSchemesEditorDlg::CanDelete() {
    const int selected = m_grid.GetSelectedSchemeCount();
    const int count = m_grid.GetSchemeCount();
    // One scheme must stay: of 3 schemes, 2 selected ones can be deleted but not all 3.
    return selected > 0 && selected < count && count > 1;
}

void CSchemesEditorDlg::UpdateMenus() {
    const int count = m_grid.GetSchemeCount();
    const int selected = m_grid.GetSelectedSchemeCount();
    const bool used = m_profile->GetRequirementsUsage() != kRequirementsNone;
    const bool flags = m_grid.AnyOptimiseFlag();
    m_enabled[kCmdAdd - kCmdAdd] = count < kMaxRoadSchemes;
    // Each selected scheme adds one more, and the total may just reach the maximum: with 490
    // schemes, 6 selected are allowed and 7 are not.
    m_enabled[kCmdDuplicate - kCmdAdd] = selected > 0 && count + selected < kMaxRoadSchemes + 1;
    m_enabled[kCmdDelete - kCmdAdd] = CanDelete();
    // Optimising needs requirements in use and at least one parameter ticked for variation.
    // Optimising together also needs two schemes or more.
    m_enabled[kCmdOptimizeIndividual - kCmdAdd] = selected >= 1 && used && flags;
    m_enabled[kCmdOptimizeOverall - kCmdAdd] = selected >= 2 && used && flags;
    for (UINT id = kCmdAdd; id <= kCmdDuplicate; ++id)
        m_modifyMenu.EnableItem(id,
                                MF_BYCOMMAND | (m_enabled[id - kCmdAdd] ? MF_ENABLED : MF_GRAYED));
    for (UINT id = kCmdOptimizeIndividual; id <= kCmdOptimizeOverall; ++id)
        m_optimiseMenu.EnableItem(id, MF_BYCOMMAND |
                                          (m_enabled[id - kCmdAdd] ? MF_ENABLED : MF_GRAYED));
    m_optimise.EnableWindow(m_enabled[kCmdOptimizeIndividual - kCmdAdd] ||
                            m_enabled[kCmdOptimizeOverall - kCmdAdd]);
}

bool CSchemesEditorDlg::IsCommandEnabled(UINT id) {
    return id >= kCmdAdd && id <= kCmdOptimizeOverall && m_enabled[id - kCmdAdd];
}

void CSchemesEditorDlg::Notify(int subjectId, int code, int a, int b) {
    if (subjectId != kGrid)
        return;
    if (code == kSheetNotifySelect) {
        m_compute.EnableWindow(SchemeColumnsSelected(a));
        UpdateMenus();
    } else if (code == kSheetNotifyButton) {
        // An optimise box or a value list changed what may be optimised.
        UpdateMenus();
    } else if (code == kSheetNotifyKeyDown && a == VK_DELETE) {
        // Called before the deletion, so that the grid does not act on the same key press itself.
        m_grid.IgnoreNextKey();
        OnDelete();
    } else if (code == kSheetNotifyKeyDown && a == VK_RETURN && b == sheet::kCtrlKey) {
        // Ctrl+Return makes the active column's scheme the current one, as
        // a click on its header does; Return alone still edits the cell.
        m_grid.IgnoreNextKey();
        m_grid.MakeCurrent(m_grid.GetActiveCol());
    }
}

void CSchemesEditorDlg::OnOK() {
    // Must come first: it brings the optimise settings into m_profile and the cells into
    // m_schemes, both of which are copied below.
    m_grid.CommitAll();
    m_project->SetRoadProfile(*m_profile);
    CListRoadScheme& schemes = m_project->GetRoadSchemes();
    for (int16_t i = static_cast<int16_t>(schemes.GetCount() - 1); i >= 0; --i)
        delete m_project->RemoveRoadScheme(i);
    // The project gets copies of its own, since the destructor still deletes those in m_schemes.
    for (int16_t i = 0; i < m_schemes.GetCount(); ++i)
        schemes.Add(new CRoadScheme(*m_schemes.GetAt(i)));
    // Set once the new list is complete, because the index refers to it; Regenerate then works
    // from the finished project.
    m_project->SetCurrentRoadSchemeIndex(static_cast<int16_t>(m_grid.GetCurrentScheme()));
    m_layer->Regenerate();
    EndDialog(IDOK);
}

void CSchemesEditorDlg::OnCancel() {
    m_layer->Regenerate();
    EndDialog(IDCANCEL);
}
