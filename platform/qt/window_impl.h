//-----------------------------------------------------------------------------
// Inside of the stand-in's windows (private to platform/qt/): what the
// backend adds to the window record of window_record.h, in Qt's terms.
//-----------------------------------------------------------------------------
#pragma once

#ifndef ORV_PLATFORM_QT_BACKEND
#error "A private header of the Qt backend: the framework reaches it through platform/backend/."
#endif

#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/dialogs.h"
#include "platform/backend/window.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/window_record.h"

class QMouseEvent;

namespace orv::backend {

// Text conversion between the program's UTF-8 texts and Qt.
inline QString ToQt(const CString& text) {
    return QtFromUtf8(text);
}
inline CString FromQt(const QString& text) {
    return Utf8FromQt(text);
}

// Rectangles between the framework's values and Qt.
inline QRect ToQtRect(const CRect& r) {
    return QRect(r.left, r.top, r.Width(), r.Height());
}
inline CRect FromQtRect(const QRect& r) {
    return CRect(r.x(), r.y(), r.x() + r.width(), r.y() + r.height());
}
// The Qt font of a dialog font.
QFont QtFont(const DialogFont& f);

// Window records.
// A record over a widget Qt made: parent is the parent record of a WS_CHILD
// window, else the owner. The widget stays Qt's.
OrvWindow* AdoptWidget(QWidget* widget, std::unique_ptr<NativeWindow> native,
                       const std::string& className, DWORD style, int id, OrvWindow* parent);
// Moves and sizes the window as the window class allows.
void SetWindowGeometry(OrvWindow* w, const QRect& rect);
OrvWindow* RecordOf(const QObject* widget);
// Sends a mouse message for the event: the point in the widget's
// coordinates, the buttons held and MK_SHIFT, MK_CONTROL.
void SendMouse(OrvWindow* w, UINT message, const QMouseEvent* event);
// The widget whose cursor is being asked for, null outside AskCursor.
QWidget* CursorWidget();

// The origin of the window's client area in screen coordinates.
QPoint ScreenOrigin(const OrvWindow* w);

} // namespace orv::backend
