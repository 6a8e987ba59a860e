//-----------------------------------------------------------------------------
// The project document's child window: its title and tool tips.
//-----------------------------------------------------------------------------
#include "app/project_child_frame.h"

#include "app/orv_view.h"
#include "calc/calculation.h"
#include "controls/control_text.h"
#include "drawing/view_projection.h"
#include "platform/document.h"

IMPLEMENT_DYNCREATE(COrvaliteChildWindow, CMDIChildWnd)

namespace {

// Dialog texts of the view kinds.
constexpr int kTextPerspective = 680;
constexpr int kTextParallel = 681;
constexpr int kTextTextualTable = 682;
constexpr int kTextGraphicalTable = 683;
constexpr int kTextIsoLines = 684;
constexpr int kTextFilledIso = 685;
constexpr int kTextMountain = 686;

int KindText(const COrvView& view, bool parallel) {
    switch (view.GetViewKind()) {
    case kViewProject2D:
    case kViewProject3D:
        return parallel ? kTextParallel : kTextPerspective;
    case kViewIsoContours:
        return kTextIsoLines;
    case kViewFilledIsoContours:
        return kTextFilledIso;
    case kViewMountainPlot:
        return kTextMountain;
    case kViewGraphicalTable:
        return kTextGraphicalTable;
    case kViewTextualTable:
        return kTextTextualTable;
    default:
        return kTextPerspective;
    }
}

// The dialog text of a view direction; -1 for the free orientation, which
// has none. A 3-D view takes text 0.
int DirectionText(int viewType) {
    switch (viewType) {
    case kViewTop:
        return 760;
    case kViewBottom:
        return 763;
    case kViewLeft:
        return 764;
    case kViewRight:
        return 766;
    case kViewFront:
        return 767;
    case kViewBack:
        return 768;
    case kView3D:
        return 0;
    default:
        return -1;
    }
}

} // namespace

CString COrvaliteChildWindow::ViewTitle(const CString& documentTitle, COrvView& view) {
    const CCalc* calc = view.IsResultView() ? view.GetCalc() : nullptr;
    CString title = "(" + documentTitle + ") " + (calc ? calc->GetName() : CString()) + " : ";
    // The textual table has no projection.
    const CViewProjection* proj = view.GetProjection();
    title += GetControlText(KindText(view, !proj || proj->GetKind() == kProjParallel));
    if (!view.IsResultView() && proj) {
        title += " ";
        if (const int text = DirectionText(proj->GetViewType()); text >= 0)
            title += GetControlText(text);
    }
    return title;
}

COrvView* COrvaliteChildWindow::ShownView() {
    CDocument* doc = GetActiveDocument();
    CView* active = GetActiveView();
    if (!doc || !active)
        return nullptr;
    if (auto* view = dynamic_cast<COrvView*>(active))
        return view;
    // A print preview stands in for the view, which keeps its title.
    for (POSITION pos = doc->GetFirstViewPosition(); pos;)
        if (auto* view = dynamic_cast<COrvView*>(doc->GetNextView(pos));
            view && view->GetParentFrame() == this)
            return view;
    return nullptr;
}

void COrvaliteChildWindow::OnUpdateFrameTitle(BOOL addToTitle) {
    CDocument* doc = GetActiveDocument();
    COrvView* view = ShownView();
    if (!doc || !view) {
        CMDIChildWnd::OnUpdateFrameTitle(addToTitle);
        return;
    }
    // Set only when it changed: the title is asked for whenever the
    // program is idle.
    const CString title = ViewTitle(doc->GetTitle(), *view);
    if (GetWindowText() != title)
        SetWindowText(title.c_str());
    if (CMDIFrameWnd* main = GetMDIFrame())
        main->OnUpdateFrameTitle(TRUE);
}

BOOL COrvaliteChildWindow::OnToolTipText(UINT id, NMHDR* nmhdr, LRESULT* result) {
    CMDIFrameWnd* main = GetMDIFrame();
    if (main && main->OnToolTipText(id, nmhdr, result))
        return TRUE;
    return CMDIChildWnd::OnToolTipText(id, nmhdr, result);
}
