//-----------------------------------------------------------------------------
// Operations on the text and selection of an edit window, for the typing
// filters of the library's edits.
//-----------------------------------------------------------------------------
#pragma once

#include "platform/wnd.h"

// The window text and the selection; returns the text's length.
int GetEditTextAndSelection(CWnd* edit, CString& text, int& start, int& end);
// Inserts ch at pos (negative: at the front; past the end: appended) and
// keeps the selection on the same characters: each selection end after pos
// moves on by one.
void InsertEditChar(CWnd* edit, int pos, char ch);
// Removes the character at pos; each selection end after pos moves back by one.
void DeleteEditChar(CWnd* edit, int pos);
// start <= pos < end.
bool IsInEditSelection(CWnd* edit, int pos);
// How many characters typing may still add when the selection is replaced:
// the maximum (65535 for 0) less the characters outside the selection.
// Negative when the text is already too long.
int GetEditRoom(CWnd* edit, int maxLength);
// True without a maximum or when there is room for one more character.
bool HasEditRoom(CWnd* edit, int maxLength);
