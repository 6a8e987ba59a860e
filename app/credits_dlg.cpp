//-----------------------------------------------------------------------------
// The credits box. Each tick scrolls the area up by one pixel and paints the
// line that comes into view: the next row of the current picture (held in
// a memory device context), or the next row of the current text line, whose
// cell height is the number of ticks it takes.
//-----------------------------------------------------------------------------
#include "app/credits_dlg.h"

#include <cstring>

#include "app/edition.h"
#include "controls/control_text.h"
#include "platform/command_ids.h"
#include "platform/message_box.h"

namespace {

constexpr int kTextOk = 1;
// Posted to itself by a paint that found a picture missing.
constexpr UINT kReportMissingPicture = WM_USER + 1;
// Ticks of a plain line, its cell height in pixels.
constexpr int kPlainCell = 15;

// How a text entry is drawn, by its last character.
struct LineStyle {
    int cellPixels;
    int weight;
    bool underline;
    COLORREF colour;
};

LineStyle StyleOf(char code) {
    switch (code) {
    case '\t':
        return {17, FW_BOLD, false, RGB(0, 255, 255)};
    case '\n':
        return {21, FW_BOLD, true, RGB(255, 0, 0)};
    case '\r':
        return {19, FW_BOLD, false, RGB(255, 255, 0)};
    default:
        return {kPlainCell, FW_THIN, false, RGB(255, 255, 255)};
    }
}

bool IsStyleCode(char code) {
    return code == '\t' || code == '\n' || code == '\r';
}

} // namespace

const std::vector<CString>& CCreditsDlg::Entries() {
    static const std::vector<CString> entries = [] {
        std::vector<CString> list;
        for (const char* name :
             {"credits_lamp", "credits_spot", "credits_street", "credits_beam", "credits_polar",
              "credits_iso", "credits_grid", "credits_room", "credits_sun", "credits_floodlight",
              "credits_road", "credits_pendant", "credits_field", "credits_glare", "credits_moon"})
            list.push_back(CString(name) + '\b');
        list.resize(29);
        return list;
    }();
    return entries;
}

CCreditsDlg::CCreditsDlg(const CEdition* edition, CWnd* parent, const std::vector<CString>& entries)
    : CDialog(kTemplateId, parent), m_edition(edition), m_entries(entries) {}

CCreditsDlg::~CCreditsDlg() {
    // The window goes first, while the pictures it shows exist.
    DestroyWindow();
}

BOOL CCreditsDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetWindowText(m_edition ? CEdition::ProductName() : CString());
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->SetWindowText(GetControlText(kTextOk));
    if (CWnd* area = GetDlgItem(kScrollAreaId)) {
        area->GetClientRect(&m_scrollRect);
        area->ClientToScreen(&m_scrollRect);
        ScreenToClient(&m_scrollRect);
    }
    CClientDC dc(this);
    m_memDC.CreateCompatibleDC(&dc);
    m_tick = 1;
    m_ticksPerEntry = kPlainCell;
    m_next = 0;
    if (!m_entries.empty())
        SetTimer(kTimerId, kTickMs);
    return TRUE;
}

void CCreditsDlg::OnTimer(UINT id) {
    if (id != kTimerId) {
        CDialog::OnTimer(id);
        return;
    }
    if (!m_pictureLoaded) {
        if (m_tick >= m_ticksPerEntry) {
            m_entry = m_entries[static_cast<std::size_t>(m_next)];
            m_next = (m_next + 1) % static_cast<int>(m_entries.size());
            m_tick = 0;
        }
        ++m_tick;
    }
    ScrollWindow(0, -1, &m_scrollRect, &m_scrollRect);
    UpdateWindow();
}

void CCreditsDlg::OnPaint() {
    CPaintDC dc(this);
    dc.FillSolidRect(m_scrollRect, RGB(0, 0, 0));
    PaintNewLine(dc);
}

void CCreditsDlg::PaintNewLine(CDC& dc) {
    if (m_entry.empty() && !m_pictureLoaded) {
        m_ticksPerEntry = kPlainCell;
        return;
    }
    const int bottom = m_scrollRect.bottom - 1;
    const char code = m_entry.empty() ? '\0' : m_entry.back();
    if (code == '\b') {
        if (!m_pictureLoaded) {
            const CString name = m_entry.substr(0, m_entry.size() - 1);
            if (!m_picture.LoadBitmap(name.c_str())) {
                ReportMissingPicture(name);
                return;
            }
            m_picture.GetBitmap(&m_pictureSize);
            m_oldBitmap = m_memDC.SelectObject(&m_picture);
            m_pictureX = m_scrollRect.left + (m_scrollRect.Width() - m_pictureSize.bmWidth) / 2;
            m_rowsShown = 0;
            m_pictureLoaded = true;
        }
        dc.BitBlt(m_pictureX, bottom, m_pictureSize.bmWidth, 1, &m_memDC, 0, m_rowsShown, SRCCOPY);
        if (++m_rowsShown >= m_pictureSize.bmHeight) {
            ReleasePicture();
            m_entry.clear();
        }
        return;
    }
    const LineStyle style = StyleOf(code);
    m_ticksPerEntry = style.cellPixels;
    const CString text = IsStyleCode(code) ? m_entry.substr(0, m_entry.size() - 1) : m_entry;
    LOGFONT request;
    // A positive height asks for the cell height.
    request.lfHeight = style.cellPixels;
    request.lfWeight = style.weight;
    request.lfUnderline = style.underline ? 1 : 0;
    std::strncpy(request.lfFaceName, "Arial", sizeof(request.lfFaceName) - 1);
    CFont font;
    font.CreateFontIndirect(&request);
    CFont* old = dc.SelectObject(&font);
    dc.SetTextColor(style.colour);
    dc.SetBkMode(TRANSPARENT);
    // The cell's top stands as many rows above the new line as have scrolled in.
    CRect cell(m_scrollRect.left, bottom + 1 - m_tick, m_scrollRect.right,
               bottom + 1 - m_tick + style.cellPixels);
    dc.DrawText(text, &cell, DT_CENTER | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    dc.SelectObject(old);
}

void CCreditsDlg::ReportMissingPicture(const CString& name) {
    KillTimer(kTimerId);
    m_entry.clear();
    m_missingPicture = name;
    PostMessage(kReportMissingPicture);
}

LRESULT CCreditsDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != kReportMissingPicture)
        return CDialog::WindowProc(message, wParam, lParam);
    ShowMessageBox("Could not find bitmap resource \"" + m_missingPicture +
                       "\". Be sure to assign the bitmap a QUOTED resource name",
                   m_edition ? CEdition::ProductName() + " " + m_edition->Title() : CString(),
                   MB_OK | MB_ICONEXCLAMATION);
    return 0;
}

void CCreditsDlg::ReleasePicture() {
    if (m_oldBitmap || m_pictureLoaded)
        m_memDC.SelectObject(m_oldBitmap);
    m_oldBitmap = nullptr;
    m_picture.DeleteObject();
    m_pictureLoaded = false;
}

void CCreditsDlg::OnOK() {
    KillTimer(kTimerId);
    CDialog::OnOK();
}

void CCreditsDlg::OnDestroy() {
    ReleasePicture();
    CDialog::OnDestroy();
}
