//-----------------------------------------------------------------------------
// Opening local files, web and mail addresses by URL through the desktop
// services.
//-----------------------------------------------------------------------------
#include "platform/backend/shell_open.h"

#include <QDesktopServices>
#include <QUrl>
#include <filesystem>

#include "platform/qt/qt_text.h"

namespace {
// Turns a file path or an address text into a QUrl, checks it, and passes it to a replaceable
// opener or to the desktop services. Addresses go through WebOrMailUrl, which answers with an
// invalid QUrl for what it refuses, and files need an absolute path; what passes ends in Open. The
// opener is a function-level static that SetUrlOpener swaps, and while it is empty the desktop
// services are used.
UrlOpener& Opener() {
    static UrlOpener opener;
    return opener;
}

// The URL the text makes when it is a web or mail address; an invalid URL otherwise.
QUrl WebOrMailUrl(const CString& text) {
    const QUrl url(QtFromUtf8(text), QUrl::StrictMode);
    if (!url.isValid() || url.isRelative())
        return {};
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return url.host().isEmpty() ? QUrl() : url;
    if (scheme == QLatin1String("mailto")) {
        const QString address = url.path();
        // One "@" with text on both sides: "a@b" passes, "@b", "a@" and "a@b@c" do not. A query is
        // refused as well, so "mailto:a@b?subject=x" gives an invalid URL.
        return (address.count(QLatin1Char('@')) == 1 && !address.startsWith(QLatin1Char('@')) &&
                !address.endsWith(QLatin1Char('@')) && !url.hasQuery() && !url.hasFragment())
                   ? url
                   : QUrl();
    }
    return {};
}

BOOL Open(const QUrl& url) {
    if (Opener())
        return Opener()(url.toString(QUrl::FullyEncoded).toStdString()) ? TRUE : FALSE;
    return QDesktopServices::openUrl(url) ? TRUE : FALSE;
}
} // namespace

BOOL OpenFileByUrl(const CString& path) {
    if (!std::filesystem::path(path).is_absolute())
        return FALSE;
    return Open(QUrl::fromLocalFile(QtFromUtf8(path)));
}

bool IsWebOrMailUrl(const CString& url) {
    return WebOrMailUrl(url).isValid();
}

BOOL OpenWebOrMailUrl(const CString& url) {
    const QUrl checked = WebOrMailUrl(url);
    return checked.isValid() ? Open(checked) : FALSE;
}

BOOL OpenWebUrlWithQuery(const CString& base,
                         const std::vector<std::pair<std::string, CString>>& query) {
    QUrl url = WebOrMailUrl(base);
    if (!url.isValid() || url.scheme().toLower() == QLatin1String("mailto"))
        return FALSE;
    if (!query.empty()) {
        // A query of the base address is kept in front.
        QByteArray encoded = url.query(QUrl::FullyEncoded).toLatin1();
        // Names and values are encoded before they are joined, so an "&" or "=" inside a value
        // cannot split the pair. A base query "a=1" with the pair q, "x y" gives "a=1&q=x%20y".
        for (const auto& [name, value] : query) {
            if (!encoded.isEmpty())
                encoded += '&';
            encoded += QUrl::toPercentEncoding(QString::fromStdString(name));
            encoded += '=';
            encoded += QUrl::toPercentEncoding(QtFromUtf8(value));
        }
        url.setQuery(QString::fromLatin1(encoded), QUrl::StrictMode);
        if (!url.isValid())
            return FALSE;
    }
    return Open(url);
}

// Hands back the opener in force until now, so that the caller can restore it later.
UrlOpener SetUrlOpener(UrlOpener opener) {
    UrlOpener previous = std::move(Opener());
    Opener() = std::move(opener);
    return previous;
}
