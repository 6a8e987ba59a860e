//-----------------------------------------------------------------------------
// CEdit; the line metrics read the window text.
//-----------------------------------------------------------------------------
#include "platform/edit.h"

#include <algorithm>

// Passes the selection, limit and read-only calls on to the control as EM_* messages, but works
// out the line metrics itself from the window text. The metric calls build a fresh table of line
// starts each time, so nothing has to be kept in step with typing.
IMPLEMENT_DYNAMIC(CEdit, CWnd)

namespace {

// Start positions of the lines of a text whose lines end with "\r\n".
std::vector<int> LineStarts(const CString& text) {
    std::vector<int> starts{0};
    for (size_t i = 0; i + 1 < text.size(); ++i)
        if (text[i] == '\r' && text[i + 1] == '\n')
            starts.push_back(static_cast<int>(i) + 2);
    return starts;
}

int LineOf(const std::vector<int>& starts, int position) {
    const auto it = std::upper_bound(starts.begin(), starts.end(), position);
    return static_cast<int>(it - starts.begin()) - 1;
}

} // namespace

BOOL CEdit::Create(DWORD style, const CRect& rect, CWnd* parent, UINT id) {
    return CreateEx(0, "Edit", "", style, rect, parent, id);
}

void CEdit::GetSel(int& start, int& end) const {
    start = end = 0;
    const_cast<CEdit*>(this)->SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                                          reinterpret_cast<LPARAM>(&end));
}

void CEdit::SetSel(int start, int end, BOOL noScroll) {
    SendMessage(EM_SETSEL, static_cast<WPARAM>(start), end);
    if (!noScroll)
        SendMessage(EM_SCROLLCARET);
}

void CEdit::ReplaceSel(const char* text, BOOL) {
    SendMessage(EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(text));
}

void CEdit::SetLimitText(UINT limit) {
    SendMessage(EM_LIMITTEXT, limit);
}

UINT CEdit::GetLimitText() const {
    return static_cast<UINT>(const_cast<CEdit*>(this)->SendMessage(EM_GETLIMITTEXT));
}

BOOL CEdit::SetReadOnly(BOOL readOnly) {
    return static_cast<BOOL>(SendMessage(EM_SETREADONLY, static_cast<WPARAM>(readOnly)));
}

int CEdit::GetLineCount() const {
    return static_cast<int>(LineStarts(GetWindowText()).size());
}

int CEdit::LineIndex(int line) const {
    const std::vector<int> starts = LineStarts(GetWindowText());
    if (line < 0)
        line = LineFromChar(-1);
    // A line beyond the last gives -1.
    return line < static_cast<int>(starts.size()) ? starts[static_cast<size_t>(line)] : -1;
}

int CEdit::LineLength(int position) const {
    const CString text = GetWindowText();
    const std::vector<int> starts = LineStarts(text);
    if (position < 0) {
        int start = 0, end = 0;
        GetSel(start, end);
        position = start;
    }
    const int line = LineOf(starts, position);
    const size_t begin = static_cast<size_t>(starts[static_cast<size_t>(line)]);
    // The break does not count: in "ab\r\ncd" position 1 gives 2 - 0 = 2, position 5 gives 6 - 4 =
    // 2.
    const size_t stop = text.find("\r\n", begin);
    return static_cast<int>((stop == CString::npos ? text.size() : stop) - begin);
}

int CEdit::LineFromChar(int position) const {
    // A negative position stands for the start of the selection, even when the caret is at its
    // end.
    if (position < 0) {
        int start = 0, end = 0;
        GetSel(start, end);
        position = start;
    }
    return LineOf(LineStarts(GetWindowText()), position);
}
