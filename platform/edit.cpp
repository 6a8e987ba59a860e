//-----------------------------------------------------------------------------
// CEdit; the line metrics read the window text.
//-----------------------------------------------------------------------------
#include "platform/edit.h"

#include <algorithm>

#include "platform/qt/natives.h"

using namespace orv::qt;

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
    if (EditNative* edit = EditOf(m_hWnd))
        edit->GetSel(&start, &end);
}

void CEdit::SetSel(int start, int end, BOOL noScroll) {
    if (EditNative* edit = EditOf(m_hWnd)) {
        edit->SetSel(start, end);
        if (!noScroll)
            edit->ScrollCaret();
    }
}

void CEdit::ReplaceSel(const char* text, BOOL) {
    EditReplaceSel(m_hWnd, text ? text : "", false);
}

void CEdit::SetLimitText(UINT limit) {
    if (EditNative* edit = EditOf(m_hWnd))
        edit->limit = static_cast<int>(std::min<UINT>(limit, 0x7FFFFFFE));
}

UINT CEdit::GetLimitText() const {
    EditNative* edit = EditOf(m_hWnd);
    return edit && edit->limit > 0 ? static_cast<UINT>(edit->limit) : 0x7FFFFFFE;
}

BOOL CEdit::SetReadOnly(BOOL readOnly) {
    EditNative* edit = EditOf(m_hWnd);
    if (!edit)
        return FALSE;
    if (readOnly)
        m_hWnd->style |= ES_READONLY;
    else
        m_hWnd->style &= ~ES_READONLY;
    edit->SetReadOnly(readOnly);
    return TRUE;
}

int CEdit::GetLineCount() const { return static_cast<int>(LineStarts(GetWindowText()).size()); }

int CEdit::LineIndex(int line) const {
    const std::vector<int> starts = LineStarts(GetWindowText());
    if (line < 0)
        line = LineFromChar(-1);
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
    const size_t stop = text.find("\r\n", begin);
    return static_cast<int>((stop == CString::npos ? text.size() : stop) - begin);
}

int CEdit::LineFromChar(int position) const {
    if (position < 0) {
        int start = 0, end = 0;
        GetSel(start, end);
        position = start;
    }
    return LineOf(LineStarts(GetWindowText()), position);
}
