//-----------------------------------------------------------------------------
// CDialog and the building of dialog windows from templates.
//-----------------------------------------------------------------------------
#include "platform/dialog.h"

#include <QEventLoop>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <cmath>
#include <cstdio>

#include "platform/qt/dialog_impl.h"
#include "platform/qt/dialog_manager.h"

namespace orv::qt {

DialogFont MakeDialogFont(const std::string& name, int points) {
    DialogFont f;
    f.font = QFont(QString::fromStdString(name));
    // Points at 96 pixels per inch, as dialog fonts are measured.
    f.font.setPixelSize(std::max(1, static_cast<int>(std::lround(points * 96.0 / 72.0))));
    const QFontMetrics metrics(f.font);
    const int alphabet =
        metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    f.baseX = (alphabet / 26 + 1) / 2;
    f.baseY = metrics.height();
    return f;
}

OrvWindow* CreateDialogWindow(const CString& caption, DWORD style, DWORD exStyle,
                              const DialogFont& font, const CRect& rect, OrvWindow* parent) {
    WindowParams params;
    params.className = "#32770";
    params.text = caption;
    params.style = style & ~WS_VISIBLE;
    params.exStyle = exStyle;
    params.rect = rect;
    params.parent = parent;
    params.font = &font.font;
    OrvWindow* w = CreateWindowRecord(params);
    w->dialog->baseX = font.baseX;
    w->dialog->baseY = font.baseY;
    return w;
}

void CreateTemplateControls(OrvWindow* dialog, const DialogTemplate& t, const DialogFont& font) {
    for (const DialogItemTemplate& item : t.items) {
        WindowParams params;
        params.className = item.className;
        params.text = item.text;
        params.style = item.style;
        params.exStyle = item.exStyle;
        params.id = item.id;
        params.rect = CRect(font.X(item.x), font.Y(item.y), font.X(item.x + item.cx),
                            font.Y(item.y + item.cy));
        params.parent = dialog;
        OrvWindow* control = CreateWindowRecord(params);
        if (dialog->dialog->defId == 0 && HasClass(control, "Button") &&
            (item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
            dialog->dialog->defId = item.id;
    }
}

void CenterOverOwner(OrvWindow* w) {
    QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    if (w->owner && w->owner->widget->isVisible())
        area = QRect(ScreenOrigin(w->owner), w->owner->widget->size());
    QRect frame = w->widget->geometry();
    frame.moveCenter(area.center());
    w->widget->move(frame.topLeft());
}

void RunModal(OrvWindow* w) {
    DialogState& state = *w->dialog;
    state.modal = true;
    w->widget->setWindowModality(Qt::ApplicationModal);
    ObjectOf(w)->ShowWindow(SW_SHOW);
    if (!IsLive(w) || w->dialog->ended)
        return;
    QEventLoop loop;
    state.loop = &loop;
    loop.exec();
    if (IsLive(w))
        w->dialog->loop = nullptr;
}

void EndModal(OrvWindow* w) {
    DialogState& state = *w->dialog;
    state.ended = true;
    ObjectOf(w)->ShowWindow(SW_HIDE);
    if (state.loop)
        state.loop->quit();
}

} // namespace orv::qt

using namespace orv::qt;

IMPLEMENT_DYNAMIC(CDialog, CWnd)

CDialog::CDialog() {
    MapCommand(IDOK, [this] { OnOK(); });
    MapCommand(IDCANCEL, [this] { OnCancel(); });
}

CDialog::CDialog(UINT templateId, CWnd* parent) : CDialog() {
    m_templateId = templateId;
    m_pParentWnd = parent;
}

CDialog::~CDialog() {
    CDialog::DestroyWindow();
}

BOOL CDialog::InitModalIndirect(const DialogTemplate& dialogTemplate, CWnd* parent) {
    m_memoryTemplate = std::make_unique<DialogTemplate>(dialogTemplate);
    m_pParentWnd = parent;
    return TRUE;
}

BOOL CDialog::CreateFromTemplate(BOOL modal, BOOL forceChild) {
    const DialogTemplate* t = m_memoryTemplate && modal
                                  ? m_memoryTemplate.get()
                                  : FindDialogTemplate(static_cast<int>(m_templateId));
    if (!t) {
        std::fprintf(stderr, "dialog template %u not found\n", m_templateId);
        return FALSE;
    }
    OrvWindow* parent = m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr;
    const bool child = !modal && (forceChild || (t->style & WS_CHILD));
    if (m_hWnd || (child && !IsLive(parent)))
        return FALSE;
    const DialogFont font = MakeDialogFont(t->fontName, t->fontPoints);
    DWORD style = t->style;
    if (modal)
        style &= ~WS_CHILD;
    if (child)
        style = (style & ~(WS_POPUP | WS_CAPTION)) | WS_CHILD | DS_CONTROL;
    const CRect rect =
        child ? CRect(font.X(t->x), font.Y(t->y), font.X(t->x + t->cx), font.Y(t->y + t->cy))
              : CRect(0, 0, font.X(t->cx), font.Y(t->cy));
    OrvWindow* w = CreateDialogWindow(t->caption, style, t->exStyle, font, rect, parent);
    Attach(w);
    CreateTemplateControls(w, *t, font);
    if (!child)
        CenterOverOwner(w);
    return TRUE;
}

int CDialog::DoModal() {
    if (!CreateFromTemplate(TRUE))
        return -1;
    OrvWindow* w = m_hWnd;
    m_modalResult = -1;
    const BOOL focus = static_cast<BOOL>(SendMessage(WM_INITDIALOG));
    if (IsLive(w) && !w->dialog->ended) {
        if (focus)
            DialogSetFocus(NextTabItem(w, nullptr, false));
        RunModal(w);
    }
    const int result = m_modalResult;
    DestroyWindow();
    return result;
}

BOOL CDialog::Create(UINT templateId, CWnd* parent) {
    m_templateId = templateId;
    m_pParentWnd = parent;
    if (!CreateFromTemplate(FALSE))
        return FALSE;
    OrvWindow* w = m_hWnd;
    const BOOL focus = static_cast<BOOL>(SendMessage(WM_INITDIALOG));
    if (!IsLive(w))
        return FALSE;
    if (focus && !(w->style & WS_CHILD))
        DialogSetFocus(NextTabItem(w, nullptr, false));
    const DialogTemplate* t = FindDialogTemplate(static_cast<int>(templateId));
    if (t && (t->style & WS_VISIBLE))
        ShowWindow(SW_SHOW);
    return TRUE;
}

void CDialog::EndDialog(int result) {
    m_modalResult = result;
    if (IsLive(m_hWnd) && m_hWnd->dialog)
        EndModal(m_hWnd);
}

BOOL CDialog::OnInitDialog() {
    return UpdateData(FALSE);
}

BOOL CDialog::DestroyWindow() {
    if (IsLive(m_hWnd) && m_hWnd->dialog && m_hWnd->dialog->loop) {
        m_hWnd->dialog->ended = true;
        m_hWnd->dialog->loop->quit();
    }
    return CWnd::DestroyWindow();
}

void CDialog::MapDialogRect(CRect* rect) const {
    if (!IsLive(m_hWnd) || !m_hWnd->dialog)
        return;
    const DialogState& s = *m_hWnd->dialog;
    rect->left = (rect->left * s.baseX + 2) / 4;
    rect->right = (rect->right * s.baseX + 2) / 4;
    rect->top = (rect->top * s.baseY + 4) / 8;
    rect->bottom = (rect->bottom * s.baseY + 4) / 8;
}

LRESULT CDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG)
        return OnInitDialog();
    return CWnd::WindowProc(message, wParam, lParam);
}

void CDialog::OnOK() {
    if (UpdateData(TRUE))
        EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}
