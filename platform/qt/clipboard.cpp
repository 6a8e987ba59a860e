//-----------------------------------------------------------------------------
// The clipboard over Qt's; line ends are "\n" there.
//-----------------------------------------------------------------------------
#include "platform/backend/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "platform/qt/window_impl.h"

bool GetClipboardText(CString* text) {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data || !data->hasText())
        return false;
    *text = orv::backend::FromQt(data->text());
    return true;
}

void SetClipboardText(const CString& text) {
    QGuiApplication::clipboard()->setText(orv::backend::ToQt(text));
}
