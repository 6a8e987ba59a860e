//-----------------------------------------------------------------------------
// The clipboard's plain text, in the program's code page.
//-----------------------------------------------------------------------------
#pragma once

#include "platform/backend/values.h"

// True, with the text, when the clipboard holds text.
bool GetClipboardText(CString* text);
void SetClipboardText(const CString& text);
