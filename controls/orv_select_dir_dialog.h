//-----------------------------------------------------------------------------
// The folder dialog: the shell's folder browser with a title, an
// instruction and button texts from the dialog text table, starting at an
// initial folder; the chosen folder goes into the caller's text.
//-----------------------------------------------------------------------------
#pragma once

#include "platform/wnd.h"

class COrvSelectDirDialog {
public:
    // The kinds of text SetText sets.
    static constexpr int kOkText = 1;
    static constexpr int kCancelText = 2;
    static constexpr int kInstruction = 32769;

    // Numbers 0 leave the title and the instruction empty. result may be
    // null; it is written only when the user chooses a folder.
    COrvSelectDirDialog(int titleNumber, int instructionNumber, const CString& initialFolder,
                        CWnd* owner, CString* result);
    virtual ~COrvSelectDirDialog() = default;

    virtual void SetTitle(int textNumber);
    // kind 1 the OK button's text, 2 the Cancel button's, 32769 the
    // instruction; other kinds change nothing.
    virtual void SetText(int kind, int textNumber);
    virtual CString GetText(int textNumber);

    // True when the user chose a folder (then in the result).
    bool DoModal();

private:
    static int BrowseCallback(HWND window, UINT message, LPARAM lParam, LPARAM data);

    CString m_initialFolder;
    CString* m_result;
    CString m_title;
    CString m_instruction;
    CString m_okText;
    CString m_cancelText;
    HWND m_owner;
};
