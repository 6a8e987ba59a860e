//-----------------------------------------------------------------------------
// The text edit: a maximum length, empty allowed or not, single-line (no
// leading blanks by typing, trailing ones dropped once the user edited it)
// or multi-line (line length and line count limits). Typing and pasting are
// filtered; a text over the limits (read from a file) can still be
// shortened. A paste takes the clipboard's lines (a single-line edit its
// first) up to the limits and says why when it takes nothing. Validate
// checks the text when the dialog's OK is pressed. Lengths count
// characters, not the bytes of their UTF-8. A character that
// the files cannot store (outside Windows-1252) is refused when the field
// is left and at the OK, with a message naming it.
//-----------------------------------------------------------------------------
#pragma once

#include "platform/edit.h"

class COrvTxtEdit : public CEdit {
    DECLARE_DYNAMIC(COrvTxtEdit)
public:
    // Single-line; maximumLength 0 means no limit.
    void SetLimits(int maximumLength, BOOL emptyAllowed);
    void SetMultiLine(int maximumLength, int maximumLineLength, int maximumLines,
                      BOOL emptyAllowed);

    // Multi-line: lines separated by "\n". Single-line: trailing blanks
    // dropped unless the text was set by SetText and not edited since.
    virtual CString GetText();
    // "\n" and "\r\n" both become line breaks.
    virtual void SetText(const CString& text);
    // The selection, or the whole text when nothing is selected, without "\r".
    virtual CString GetSelText();
    virtual void ClearText();
    // 2 refuses a control character, 0 accepts any other.
    virtual int CheckChar(UINT ch);
    // 2 refuses a character at the caret (see the class comment), 0 accepts.
    virtual int CheckCharAtCaret(UINT ch);

    // Message 261 (empty not allowed) when report is set and it fails.
    BOOL IsFilled(BOOL report);
    // False when the text holds a character that Windows-1252 (the code
    // page of the files) lacks; with report: message 292 naming it and the
    // focus on the edit. A read-only edit passes.
    BOOL IsStorable(BOOL report);
    // The length, filling and character checks; on failure with report:
    // message 262 (with the maximum length), 261 or 292, and the focus on
    // the edit.
    BOOL Validate(BOOL report);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    void OnChar(UINT ch, UINT repeat, UINT flags) override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    // A character the files cannot keep is refused as the focus leaves for
    // another control of the dialog that is not a push button or the tabs
    // of a sheet: message 292.
    void OnKillFocus(CWnd* newWnd) override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    // The clipboard's text in place of the selection, as far as the limits
    // take it (a beep when some is left out); when nothing fits, a message
    // says why.
    void PasteClipboard();
    // Length of the line that deleting from `from` to `to` would make.
    int JoinedLineLength(const CString& text, int from, int to) const;
    // Whether deleting from `from` to `to` makes a line longer than the
    // line limit and than each line it joins.
    bool DeletionMakesLineTooLong(const CString& text, int from, int to) const;
    bool LineTooLong(int length) const { return m_maxLineLength > 0 && length > m_maxLineLength; }

    int m_maxLength = 0;
    BOOL m_emptyAllowed = FALSE;
    BOOL m_programSet = FALSE;
    int m_maxLines = -1;
    BOOL m_multiLine = FALSE;
    int m_maxLineLength = 0;
    BOOL m_reporting = FALSE;
};

// The first enabled text edit within window (at any depth, shown within it
// though the window itself may be hidden) whose text the files cannot keep;
// null when there is none.
COrvTxtEdit* FirstUnstorableTextEdit(CWnd* window);
// The OK of a dialog: every shown, enabled text edit within window (at any
// depth) whose text the files can keep; else message 292 for the first
// that cannot, the focus on it, and FALSE.
BOOL TextEditsStorable(CWnd* window);
