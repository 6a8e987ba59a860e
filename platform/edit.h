//-----------------------------------------------------------------------------
// Edit controls of the "Edit" window class. Positions count the characters
// of the window text; a multi-line edit separates its lines by "\r\n" (two
// positions) and does not wrap them, so a line is a line of the text.
//-----------------------------------------------------------------------------
#pragma once

#include "platform/wnd.h"

class CEdit : public CWnd {
    DECLARE_DYNAMIC(CEdit)
public:
    BOOL Create(DWORD style, const CRect& rect, CWnd* parent, UINT id);

    // Selection start and end (start <= end); the caret is at one of them.
    void GetSel(int& start, int& end) const;
    // end -1 selects to the end of the text, start -1 removes the selection.
    void SetSel(int start, int end, BOOL noScroll = FALSE);
    // Replaces the selection as typing would (the limit applies).
    void ReplaceSel(const char* text, BOOL canUndo = FALSE);
    // The most characters the user may enter; 0 for no limit.
    void SetLimitText(UINT limit);
    UINT GetLimitText() const;
    BOOL SetReadOnly(BOOL readOnly = TRUE);

    int GetLineCount() const;
    // Position of the first character of the line; -1 the caret's line.
    int LineIndex(int line = -1) const;
    // Length of the line that holds the position; -1 the caret's line.
    int LineLength(int position = -1) const;
    // The line that holds the position; -1 the caret's line.
    int LineFromChar(int position = -1) const;

    void Copy() { SendMessage(WM_COPY); }
    void Cut() { SendMessage(WM_CUT); }
    void Paste() { SendMessage(WM_PASTE); }
};
