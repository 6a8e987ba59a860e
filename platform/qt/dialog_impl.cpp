//-----------------------------------------------------------------------------
// Building dialog windows: the dialog font and its base units, dialog
// windows and their template controls, centring and the modal loop.
//-----------------------------------------------------------------------------
#include "platform/backend/dialogs.h"

#include <QEventLoop>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <cmath>

#include "platform/qt/top_level_geometry.h"
#include "platform/qt/window_impl.h"

namespace orv::backend {

QFont QtFont(const DialogFont& f) {
    QFont font(QString::fromStdString(f.name));
    font.setPixelSize(f.pixels);
    return font;
}

// Rounds to whole pixels, at least one: 8 points are 10.67 and become 11. The base units are
// measured from the font at that size, so they include the rounding.
DialogFont MakeDialogFont(const std::string& name, int points) {
    DialogFont f;
    f.name = name;
    f.points = points;
    // Points at 96 pixels per inch, as dialog fonts are measured.
    f.pixels = std::max(1, static_cast<int>(std::lround(points * 96.0 / 72.0)));
    const QFontMetrics metrics(QtFont(f));
    const int alphabet =
        metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // Average width of the 52 letters, rounded in whole numbers: a total of 338 gives (13 + 1) / 2
    // = 7, a total of 312 gives (12 + 1) / 2 = 6.
    f.baseX = (alphabet / 26 + 1) / 2;
    f.baseY = metrics.height();
    return f;
}

DialogFont MakeFittingDialogFont(const std::string& name, int points,
                                 const std::function<CSize(const DialogFont&)>& clientSize) {
    constexpr int kSmallestPoints = 6;
    const QRect room = WorkAreaRect().marginsRemoved(ExpectedFrameMargins());
    DialogFont font = MakeDialogFont(name, points);
    // Each round tests the current font and goes one point down if the client area is too large
    // for the room inside the frame. The 6-point font is returned untested, as nothing smaller is
    // tried, and a request for 6 points or less is kept as it is.
    for (int smaller = points - 1; smaller >= kSmallestPoints; --smaller) {
        const CSize size = clientSize(font);
        if (size.cx <= room.width() && size.cy <= room.height())
            break;
        font = MakeDialogFont(name, smaller);
    }
    return font;
}

OrvWindow* CreateDialogWindow(const CString& caption, DWORD style, DWORD exStyle,
                              const DialogFont& font, const CRect& rect, OrvWindow* parent) {
    WindowParams params;
    params.className = "#32770";
    params.text = caption;
    // The window is created hidden, so its controls can be added before RunModal shows it.
    params.style = style & ~WS_VISIBLE;
    params.exStyle = exStyle;
    params.rect = rect;
    params.parent = parent;
    params.font = &font;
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
        // Converts the edges rather than the width and height, so controls that touch in dialog
        // units also touch in pixels.
        params.rect = CRect(font.X(item.x), font.Y(item.y), font.X(item.x + item.cx),
                            font.Y(item.y + item.cy));
        params.parent = dialog;
        OrvWindow* control = CreateWindowRecord(params);
        // The first default push button in the template wins; an id of 0 means that none has been
        // found yet.
        if (dialog->dialog->defId == 0 && HasClass(control, "Button") &&
            (item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
            dialog->dialog->defId = item.id;
    }
}

void CenterOverOwner(OrvWindow* w, OrvWindow* over) {
    if (!over)
        over = w->owner;
    // Frame over frame, within the work area.
    QRect area = WorkAreaRect();
    // A hidden or absent owner leaves the work area as the place to centre in. A child window has
    // no frame of its own, so its origin and size stand in for one.
    if (over && over->widget->isVisible())
        area = over->widget->isWindow() ? FrameRectOf(over)
                                        : QRect(ScreenOrigin(over), over->widget->size());
    QRect frame = FrameRectOf(w);
    frame.moveCenter(area.center());
    PlaceFrame(w, frame, FrameRequest::PlaceOnly);
}

void RunModal(OrvWindow* w) {
    DialogState& state = *w->dialog;
    state.modal = true;
    w->widget->setWindowModality(Qt::ApplicationModal);
    ShowWindowObject(w, SW_SHOW);
    // Showing the window runs its handlers, which may already end or destroy the dialog. Entering
    // the loop then would wait for a quit that has already been and gone.
    if (!IsLive(w) || w->dialog->ended)
        return;
    QEventLoop loop;
    state.loop = &loop;
    loop.exec();
    // The loop lives on this stack, so the pointer to it must not outlast it. The state is reached
    // through w again, after the check, because the dialog may have been destroyed while the loop
    // ran.
    if (IsLive(w))
        w->dialog->loop = nullptr;
}

// Stops the loop without hiding the window, and does nothing if no loop is running.
void QuitModalLoop(OrvWindow* w) {
    if (w->dialog && w->dialog->loop) {
        w->dialog->ended = true;
        w->dialog->loop->quit();
    }
}

void EndModal(OrvWindow* w) {
    if (!w->dialog)
        return;
    DialogState& state = *w->dialog;
    // Set before the window is hidden, so RunModal sees it even when the dialog ends while being
    // shown and has no loop yet.
    state.ended = true;
    ShowWindowObject(w, SW_HIDE);
    if (state.loop)
        state.loop->quit();
}

} // namespace orv::backend
