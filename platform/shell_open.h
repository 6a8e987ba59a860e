//-----------------------------------------------------------------------------
// Opening a local file (the help pages) in the desktop's viewer for its type,
// by a file URL: the path is never handed to a shell or a command line.
// Tests put their own opener in place of the desktop's.
//-----------------------------------------------------------------------------
#pragma once

#include <functional>
#include <string>

#include "platform/strings.h"
#include "platform/win_defs.h"

// Opens the file at the absolute path by its file URL; FALSE when the path
// is not absolute or the desktop cannot open it.
BOOL OpenFileByUrl(const CString& path);

// Receives the URL instead of the desktop (null restores the desktop);
// returns the previous opener.
using UrlOpener = std::function<bool(const std::string& url)>;
UrlOpener SetUrlOpener(UrlOpener opener);
