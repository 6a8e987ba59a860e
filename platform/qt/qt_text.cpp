//-----------------------------------------------------------------------------
// The program's UTF-8 texts and Qt's strings.
//-----------------------------------------------------------------------------
#include "platform/qt/qt_text.h"

#include <QByteArray>

QString QtFromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string Utf8FromQt(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}
