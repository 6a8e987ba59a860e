//-----------------------------------------------------------------------------
// Opening local files by URL through the desktop services.
//-----------------------------------------------------------------------------
#include "platform/shell_open.h"

#include <QDesktopServices>
#include <QUrl>
#include <filesystem>


namespace {
UrlOpener& Opener() {
    static UrlOpener opener;
    return opener;
}
} // namespace

BOOL OpenFileByUrl(const CString& path) {
    if (!std::filesystem::path(path).is_absolute())
        return FALSE;
    const QUrl url = QUrl::fromLocalFile(QString::fromLocal8Bit(path.c_str()));
    if (Opener())
        return Opener()(url.toString(QUrl::FullyEncoded).toStdString()) ? TRUE : FALSE;
    return QDesktopServices::openUrl(url) ? TRUE : FALSE;
}

UrlOpener SetUrlOpener(UrlOpener opener) {
    UrlOpener previous = std::move(Opener());
    Opener() = std::move(opener);
    return previous;
}
