// The view page of the luminaire sheets.
#include "edit_room_lum/lum_view_page.h"

#include <iterator>

#include "drawing/draw_aim_arrow.h"
#include "drawing/draw_field.h"
#include "drawing/draw_lum.h"
#include "drawing/draw_orientation.h"
#include "drawing/draw_room.h"
#include "drawing/draw_screen_axes.h"
#include "drawing/view_projection.h"
#include "project/proj_data.h"
#include "project/proj_opt.h"

// Keeps a list of drawing objects for the project and the working luminaires and shows it through
// a monitor from the view the user picks. ShowLuminaires rebuilds the list; the monitor gets its
// address once, in OnInitDialog. The list owns its objects, and once filled it ends with the
// rulers or the 3-D arrow, which OnViewType relies on to replace them. Button clicks arrive in
// OnCommand and change the view, the turn or the zoom.
IMPLEMENT_DYNAMIC(CLumViewPage, COrvPropertyPage)

namespace {

constexpr int kCaptionText = 1492;
constexpr int kMonitorPlace = 6178;
constexpr int kZoomIn = 6168;
constexpr int kZoomOut = 6169;
constexpr int kDegrees0 = 6170;
constexpr int kDegrees90 = 6172;

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);

// The view buttons by view index, with the monitor's view type of each.
constexpr struct {
    // An entry's place in the table is its view index, so the order must follow kTop to k3D and
    // the table may not outgrow m_views.
    int button;
    int viewType;
} kViews[] = {{6177, kViewTop},   {6175, kViewLeft}, {6176, kViewRight},
              {6174, kViewFront}, {6173, kViewBack}, {6171, kView3D}};

// Static texts of the page: control id and dialog text.
constexpr int kTexts[][2] = {{6167, 1636}, {6177, 1493}, {6175, 1494}, {6176, 1495},
                             {6174, 1496}, {6173, 1497}, {6171, 1498}, {6166, 1637},
                             {6170, 1638}, {6172, 1639}, {6168, 1499}, {6169, 1500}};

// The monitor's navigation commands of the zoom buttons.
constexpr int kNavigateZoomIn = 0;
constexpr int kNavigateZoomOut = 1;

} // namespace

CLumViewPage::CLumViewPage(CProjData* project, std::function<char(const CLumType*)> lumTypeCode)
    : COrvPropertyPage(kTemplateId, kCaptionText), m_project(project),
      m_lumTypeCode(std::move(lumTypeCode)) {}

CLumViewPage::~CLumViewPage() {
    DeleteObjects();
}

// Empties the list but leaves the list itself in place, because the monitor was given its address.
void CLumViewPage::DeleteObjects() {
    while (!m_objects.empty()) {
        delete m_objects.back();
        m_objects.pop_back();
    }
}

// The objects are made with new and only appended, so the owner of the array must delete them.
void AppendLumPreviewObjects(CDrawObjArray& objects, const CProjData& project, const CListLum& lums,
                             const std::function<char(const CLumType*)>& lumTypeCode) {
    if (project.HasRoom())
        objects.push_back(new CDrawRoomObj(project.GetRoom(), 1, 1, kBlack, kRed));
    const CListField& fields = project.GetFields();
    // The signed index lets an empty list start at -1 and add nothing; three fields run 2, 1, 0.
    for (int16_t i = static_cast<int16_t>(fields.GetCount() - 1); i >= 0; --i)
        objects.push_back(new CDrawFieldObj(fields.GetAt(i), 1, kBlack));
    const CPlacement& aimingPlane = project.GetProjOpt().aimingPlane;
    for (int16_t i = static_cast<int16_t>(lums.GetCount() - 1); i >= 0; --i) {
        const CLum* lum = lums.GetAt(i);
        const int index = project.GetLumTypeIndex(lum->GetLumType());
        // A type missing from the project's list draws red.
        const COLORREF color = index < 0 ? kRed : LumTypeColor(index);
        // Calling an empty std::function throws, hence the test. No coder and a blank code both
        // end as label 0.
        char label = lumTypeCode ? lumTypeCode(lum->GetLumType()) : 0;
        if (label == ' ')
            label = 0;
        objects.push_back(new CDrawLumObj(lum, 1, label, 1, color));
        objects.push_back(new CDrawAimArrowObj(lum, aimingPlane, index, 0, color));
    }
}

// The caller takes ownership. The kind follows m_is3D, so that flag must be set first.
CDrawObj* CLumViewPage::NewLastObject() const {
    if (m_is3D)
        return new CDrawOrientationObj(kBlack);
    return new CDrawScreenAxesObj(nullptr, kBlack, 0);
}

void CLumViewPage::ShowLuminaires(const CListLum& lums) {
    BeginWaitCursor();
    DeleteObjects();
    m_objects.reserve(100);
    AppendLumPreviewObjects(m_objects, *m_project, lums, m_lumTypeCode);
    // Must stay the last one added: OnViewType deletes and replaces whatever stands at the back.
    m_objects.push_back(NewLastObject());
    // The list can be rebuilt before the page was ever opened; OnInitDialog then does the first
    // fit.
    if (m_monitor.GetSafeHwnd())
        m_monitor.ResetFit();
    EndWaitCursor();
}

void CLumViewPage::DoDataExchange(CDataExchange* dx) {
    COrvPropertyPage::DoDataExchange(dx);
    for (size_t i = 0; i < std::size(kViews); ++i)
        DDX_Control(dx, kViews[i].button, m_views[i]);
    DDX_Control(dx, kDegrees0, m_orientations[0]);
    DDX_Control(dx, kDegrees90, m_orientations[1]);
}

void CLumViewPage::CheckOrientation() {
    m_orientations[0].SetCheck(m_orientation ? 1 : 0);
    m_orientations[1].SetCheck(m_orientation ? 0 : 1);
}

BOOL CLumViewPage::OnInitDialog() {
    COrvPropertyPage::OnInitDialog();
    for (const auto& text : kTexts)
        SetControlText(text[0], text[1]);
    for (int i = 0; i < static_cast<int>(std::size(kViews)); ++i)
        m_views[i].SetCheck(i == m_viewIndex ? 1 : 0);
    CheckOrientation();
    CreateMonitorOverPlaceholder(m_monitor, this, kMonitorPlace);
    m_monitor.SetObjects(&m_objects);
    m_monitor.ResetFit();
    return TRUE;
}

BOOL CLumViewPage::OnSetActive() {
    const BOOL result = COrvPropertyPage::OnSetActive();
    Repaint();
    return result;
}

void CLumViewPage::Repaint() {
    if (!m_monitor.GetSafeHwnd())
        return;
    // UpdateWindow paints at once, so the new fit has to be in place before it.
    m_monitor.ResetFit();
    m_monitor.Invalidate();
    m_monitor.UpdateWindow();
}

void CLumViewPage::OnViewType() {
    // Starting from the current view means that nothing changes when no button is checked.
    int index = m_viewIndex;
    for (int i = 0; i < static_cast<int>(std::size(kViews)); ++i)
        if (m_views[i].GetCheck())
            index = i;
    if (index == m_viewIndex)
        return;
    m_viewIndex = index;
    const int viewType = kViews[index].viewType;
    const int is3D = viewType == kView3D ? 1 : 0;
    // Only a change between flat and 3-D needs another last object: top to left keeps the rulers,
    // top to 3-D swaps them for the arrow. With an empty list there is nothing to swap, and
    // ShowLuminaires later picks by m_is3D.
    if (is3D != m_is3D) {
        m_is3D = is3D;
        if (!m_objects.empty()) {
            delete m_objects.back();
            m_objects.back() = NewLastObject();
        }
    }
    m_monitor.SetViewType(viewType);
    // A new view starts at 0 degrees again, so the flag, the monitor and the two buttons are reset
    // together.
    m_orientation = 1;
    m_monitor.SetPlanRotation(1);
    CheckOrientation();
    Repaint();
}

void CLumViewPage::OnOrientation(int state) {
    if (state == m_orientation)
        return;
    // No fit is reset here, and painting waits for the next paint message.
    m_orientation = state;
    m_monitor.SetPlanRotation(state);
    m_monitor.Invalidate();
}

BOOL CLumViewPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    // The high word carries the notification and the low word the control id; ids not handled here
    // go on to the base class.
    if (HIWORD(wParam) == BN_CLICKED) {
        for (const auto& view : kViews)
            if (view.button == id) {
                OnViewType();
                return TRUE;
            }
        switch (id) {
        case kDegrees0:
            OnOrientation(1);
            return TRUE;
        case kDegrees90:
            OnOrientation(0);
            return TRUE;
        case kZoomIn:
            m_monitor.ExecuteCommand(kNavigateZoomIn);
            return TRUE;
        case kZoomOut:
            m_monitor.ExecuteCommand(kNavigateZoomOut);
            return TRUE;
        default:
            break;
        }
    }
    return COrvPropertyPage::OnCommand(wParam, lParam);
}
