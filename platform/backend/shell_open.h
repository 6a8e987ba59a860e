//-----------------------------------------------------------------------------
// Opening a local file (the help pages) in the desktop's viewer for its type,
// by a file URL, and a web or mail address in the desktop's browser or mail
// program: nothing is ever handed to a shell or a command line. Tests put
// their own opener in place of the desktop's.
//-----------------------------------------------------------------------------
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/backend/values.h"

// Opens the file at the absolute path by its file URL; FALSE when the path
// is not absolute or the desktop cannot open it.
BOOL OpenFileByUrl(const CString& path);

// True when the text is a well-formed http, https or mailto URL: a web
// address with a host, or a mail address (one '@', no query) after
// "mailto:". Other schemes (file, javascript, ...) are refused.
bool IsWebOrMailUrl(const CString& url);
// Opens such a URL; FALSE for any other text or when the desktop cannot.
BOOL OpenWebOrMailUrl(const CString& url);

// Opens an http or https address (a host required) with the query appended
// as name=value pairs joined by '&', each value percent-encoded as UTF-8 so
// that no value changes the address; FALSE for any other address or when
// the desktop cannot open it. An empty query adds nothing.
BOOL OpenWebUrlWithQuery(const CString& base,
                         const std::vector<std::pair<std::string, CString>>& query);

// Receives the URL instead of the desktop (null restores the desktop);
// returns the previous opener.
using UrlOpener = std::function<bool(const std::string& url)>;
UrlOpener SetUrlOpener(UrlOpener opener);
