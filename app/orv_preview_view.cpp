//-----------------------------------------------------------------------------
// The print preview view of the report.
//-----------------------------------------------------------------------------
#include "app/orv_preview_view.h"

#include <utility>

#include "controls/control_text.h"
#include "platform/command_ids.h"

IMPLEMENT_DYNCREATE(COrvPreviewView, CPreviewView)

namespace {

// The bar's buttons and their dialog texts.
constexpr std::pair<UINT, int> kBarTexts[] = {
    {AFX_ID_PREVIEW_PRINT, 2094},  {AFX_ID_PREVIEW_NEXT, 2095},    {AFX_ID_PREVIEW_PREV, 2096},
    {AFX_ID_PREVIEW_ZOOMIN, 2097}, {AFX_ID_PREVIEW_ZOOMOUT, 2098}, {AFX_ID_PREVIEW_CLOSE, 2099}};
// The one/two-page button while one page shows, and while two show.
constexpr int kTextTwoPages = 745;
constexpr int kTextOnePage = 849;

} // namespace

COrvPreviewView::COrvPreviewView() {
    MapUpdate(AFX_ID_PREVIEW_NUMPAGE, [this](CCmdUI* ui) {
        ui->Enable(CanShowTwoPages());
        ui->SetText(GetControlText(m_nPages == 1 ? kTextTwoPages : kTextOnePage).c_str());
    });
}

BOOL COrvPreviewView::OnCreate() {
    if (!CPreviewView::OnCreate())
        return FALSE;
    for (const auto& [id, text] : kBarTexts)
        if (CWnd* button = GetToolBar()->GetDlgItem(static_cast<int>(id)))
            button->SetWindowText(GetControlText(text).c_str());
    return TRUE;
}
