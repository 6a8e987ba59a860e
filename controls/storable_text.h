//-----------------------------------------------------------------------------
// The check of a text the user typed against what the files can keep: the
// project files store their texts in Windows-1252, so a character outside
// it is refused where it is entered (a text field, a text cell of a grid).
//-----------------------------------------------------------------------------
#pragma once

#include "platform/strings.h"

// Whether the files can keep every character of the text; else, with
// report, message 292 naming the first character they cannot.
bool IsStorableText(const CString& text, bool report);
