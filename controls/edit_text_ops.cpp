//-----------------------------------------------------------------------------
// Edit text operations.
//-----------------------------------------------------------------------------
#include "controls/edit_text_ops.h"

#include <algorithm>
#include <string_view>

#include "base/text_encoding.h"

namespace {

void SetTextAndSelection(CWnd* edit, const CString& text, int start, int end) {
    edit->SetWindowText(text);
    edit->SendMessage(EM_SETSEL, static_cast<WPARAM>(start), end);
    edit->SendMessage(EM_SCROLLCARET);
}

} // namespace

int GetEditTextAndSelection(CWnd* edit, CString& text, int& start, int& end) {
    text = edit->GetWindowText();
    start = end = 0;
    edit->SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return static_cast<int>(text.size());
}

void InsertEditChar(CWnd* edit, int pos, char ch) {
    CString text;
    int start = 0, end = 0;
    const int length = GetEditTextAndSelection(edit, text, start, end);
    const int at = pos < 0 ? 0 : pos > length ? length : pos;
    text.insert(static_cast<size_t>(at), 1, ch);
    SetTextAndSelection(edit, text, start > pos ? start + 1 : start, end > pos ? end + 1 : end);
}

void DeleteEditChar(CWnd* edit, int pos) {
    CString text;
    int start = 0, end = 0;
    const int length = GetEditTextAndSelection(edit, text, start, end);
    if (pos < 0 || pos >= length)
        return;
    text.erase(static_cast<size_t>(pos), 1);
    SetTextAndSelection(edit, text, start > pos ? start - 1 : start, end > pos ? end - 1 : end);
}

bool IsInEditSelection(CWnd* edit, int pos) {
    CString text;
    int start = 0, end = 0;
    GetEditTextAndSelection(edit, text, start, end);
    return start <= pos && pos < end;
}

int GetEditRoom(CWnd* edit, int maxLength) {
    CString text;
    int start = 0, end = 0;
    GetEditTextAndSelection(edit, text, start, end);
    // Characters, not the bytes of their UTF-8.
    const std::string_view all(text);
    const auto length = static_cast<int>(CountCharacters(all));
    const auto selected = static_cast<int>(CountCharacters(
        all.substr(static_cast<size_t>(start), static_cast<size_t>(std::max(end - start, 0)))));
    return (maxLength ? maxLength : 65535) - (length - selected);
}

bool HasEditRoom(CWnd* edit, int maxLength) {
    return maxLength == 0 || GetEditRoom(edit, maxLength) >= 1;
}
