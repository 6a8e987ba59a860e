//-----------------------------------------------------------------------------
// COrvTxtEdit.
//-----------------------------------------------------------------------------
#include "controls/orv_txt_edit.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "base/text_encoding.h"
#include "controls/control_kind.h"
#include "controls/control_ops.h"
#include "controls/edit_text_ops.h"
#include "controls/message.h"
#include "controls/storable_text.h"
#include "controls/text_paste.h"
#include "platform/clipboard.h"

IMPLEMENT_DYNAMIC(COrvTxtEdit, CEdit)

namespace {

bool IsBlank(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

bool AllBlank(const CString& text) {
    for (char c : text)
        if (!IsBlank(c))
            return false;
    return true;
}

CString WithoutCarriageReturns(CString text) {
    std::erase(text, '\r');
    return text;
}

// Start of the line that holds pos, and its end (before its "\r\n").
int LineStart(const CString& text, int pos) {
    const size_t before = pos > 0 ? text.rfind('\n', static_cast<size_t>(pos) - 1) : CString::npos;
    return before == CString::npos ? 0 : static_cast<int>(before) + 1;
}

int LineEnd(const CString& text, int pos) {
    const size_t end = text.find("\r\n", static_cast<size_t>(pos));
    return end == CString::npos ? static_cast<int>(text.size()) : static_cast<int>(end);
}

// The characters (not bytes) of text from byte from to byte to.
int CharactersBetween(const CString& text, int from, int to) {
    return to <= from ? 0
                      : static_cast<int>(CountCharacters(std::string_view(text).substr(
                            static_cast<size_t>(from), static_cast<size_t>(to - from))));
}

// The bytes of the character that ends at byte pos (at least 1).
int BytesOfCharacterBefore(const CString& text, int pos) {
    int n = 1;
    while (n < pos &&
           (static_cast<unsigned char>(text[static_cast<size_t>(pos - n)]) & 0xC0) == 0x80)
        ++n;
    return n;
}

// The bytes of the character that starts at byte pos (at least 1).
int BytesOfCharacterAt(const CString& text, int pos) {
    size_t next = static_cast<size_t>(pos);
    NextCodePoint(text, next);
    return std::max(1, static_cast<int>(next) - pos);
}

// The window (dialog or sheet) that holds a control: its first ancestor
// that is not a child window.
CWnd* HoldingWindow(CWnd* control) {
    CWnd* w = control;
    while ((w->GetStyle() & WS_CHILD) && w->GetParent())
        w = w->GetParent();
    return w;
}

// A paste that takes nothing says why.
constexpr int kMessagePasteNoText = 327;
constexpr int kMessagePasteTextFull = 300;
constexpr int kMessagePasteLineFull = 303;
constexpr int kMessagePasteLinesFull = 312;
constexpr int kMessagePasteNothingTaken = 315;

} // namespace

void COrvTxtEdit::SetLimits(int maximumLength, BOOL emptyAllowed) {
    m_multiLine = FALSE;
    m_maxLength = maximumLength;
    m_maxLineLength = maximumLength;
    m_emptyAllowed = emptyAllowed;
}

void COrvTxtEdit::SetMultiLine(int maximumLength, int maximumLineLength, int maximumLines,
                               BOOL emptyAllowed) {
    m_multiLine = TRUE;
    m_maxLength = maximumLength;
    m_maxLineLength = maximumLineLength;
    m_maxLines = maximumLines;
    m_emptyAllowed = emptyAllowed;
}

CString COrvTxtEdit::GetText() {
    CString text = GetWindowText();
    if (m_multiLine)
        return WithoutCarriageReturns(text);
    if (!m_programSet)
        while (!text.empty() && IsBlank(text.back()))
            text.pop_back();
    return text;
}

void COrvTxtEdit::SetText(const CString& text) {
    CString windowText;
    for (char c : text) {
        if (c == '\r')
            continue;
        if (c == '\n')
            windowText += "\r\n";
        else
            windowText.push_back(c);
    }
    SetWindowText(windowText);
    m_programSet = TRUE;
}

CString COrvTxtEdit::GetSelText() {
    CString text;
    int start = 0, end = 0;
    GetEditTextAndSelection(this, text, start, end);
    if (start != end)
        text = text.substr(static_cast<size_t>(start), static_cast<size_t>(end - start));
    return WithoutCarriageReturns(text);
}

void COrvTxtEdit::ClearText() {
    SetWindowText("");
}

int COrvTxtEdit::CheckChar(UINT ch) {
    return (ch < 32 || ch == 127) ? 2 : 0;
}

int COrvTxtEdit::CheckCharAtCaret(UINT ch) {
    CString text;
    int start = 0, end = 0;
    GetEditTextAndSelection(this, text, start, end);
    if (m_multiLine) {
        // A line limit of 0 means no limit.
        const int length = CharactersBetween(text, LineStart(text, start), LineEnd(text, start));
        return (start == end && m_maxLineLength > 0 && length >= m_maxLineLength) ? 2 : 0;
    }
    if (ch >= 0x80 || !IsBlank(static_cast<char>(ch)))
        return 0;
    return AllBlank(text.substr(0, static_cast<size_t>(start))) ? 2 : 0;
}

int COrvTxtEdit::JoinedLineLength(const CString& text, int from, int to) const {
    return CharactersBetween(text, LineStart(text, from), from) +
           CharactersBetween(text, to, LineEnd(text, to));
}

bool COrvTxtEdit::DeletionMakesLineTooLong(const CString& text, int from, int to) const {
    const int joined = JoinedLineLength(text, from, to);
    if (!LineTooLong(joined))
        return false;
    // A line that is already too long (a text from a file, say) may still
    // be shortened: only a line longer than each line it is made of is
    // refused.
    const int first = CharactersBetween(text, LineStart(text, from), LineEnd(text, from));
    const int last = CharactersBetween(text, LineStart(text, to), LineEnd(text, to));
    return joined > std::max(first, last);
}

void COrvTxtEdit::OnChar(UINT ch, UINT repeat, UINT flags) {
    if (ch < 32) {
        if (m_multiLine && ch == VK_BACK) {
            CString text;
            int start = 0, end = 0;
            GetEditTextAndSelection(this, text, start, end);
            int from = start;
            if (start == end && start > 0)
                from -= (start >= 2 && text.compare(static_cast<size_t>(start) - 2, 2, "\r\n") == 0)
                            ? 2
                            : BytesOfCharacterBefore(text, start);
            if ((from < start || start != end) && DeletionMakesLineTooLong(text, from, end)) {
                MessageBeep(0);
                return;
            }
        }
        if (m_multiLine && ch == VK_RETURN && m_maxLines >= 0 && GetLineCount() >= m_maxLines) {
            MessageBeep(0);
            return;
        }
        CEdit::OnChar(ch, repeat, flags);
        return;
    }
    if (!HasEditRoom(this, m_maxLength) || CheckChar(ch) == 2 || CheckCharAtCaret(ch) == 2) {
        MessageBeep(0);
        return;
    }
    CEdit::OnChar(ch, repeat, flags);
}

void COrvTxtEdit::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    if (m_multiLine && key == VK_DELETE) {
        CString text;
        int start = 0, end = 0;
        const int length = GetEditTextAndSelection(this, text, start, end);
        int to = end;
        if (start == end && start < length)
            to += text.compare(static_cast<size_t>(start), 2, "\r\n") == 0
                      ? 2
                      : BytesOfCharacterAt(text, start);
        if ((start == end && start >= length) || length == 0 ||
            DeletionMakesLineTooLong(text, start, to)) {
            MessageBeep(0);
            return;
        }
    }
    CEdit::OnKeyDown(key, repeat, flags);
}

BOOL COrvTxtEdit::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    // Any change of the text, the user's or the program's, ends the
    // program-set state; SetText sets it again after writing.
    if (message == WM_COMMAND && HIWORD(wParam) == EN_UPDATE)
        m_programSet = FALSE;
    return CEdit::OnChildNotify(message, wParam, lParam, result);
}

LRESULT COrvTxtEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PASTE) {
        PasteClipboard();
        return 0;
    }
    return CEdit::WindowProc(message, wParam, lParam);
}

void COrvTxtEdit::PasteClipboard() {
    if (GetStyle() & ES_READONLY) {
        MessageBeep(0);
        return;
    }
    CString clip;
    if (!GetClipboardText(&clip))
        clip.clear();
    CString text;
    int start = 0, end = 0;
    GetEditTextAndSelection(this, text, start, end);
    TextEditLimits limits;
    limits.maxLength = m_maxLength;
    limits.multiLine = m_multiLine != FALSE;
    limits.maxLineLength = m_maxLineLength;
    limits.maxLines = m_maxLines;
    limits.noLeadingBlanks = !m_multiLine;
    const TextPasteFit fit = FitTextPaste(text, start, end, clip, limits);
    switch (fit.refusal) {
    case TextPasteRefusal::None:
        ReplaceSel(fit.insert.c_str(), TRUE);
        if (fit.leftOut)
            MessageBeep(0);
        return;
    case TextPasteRefusal::NoText:
        ShowMessage(kMessageWarning, kMessagePasteNoText);
        break;
    case TextPasteRefusal::TextFull:
        ShowMessage(kMessageWarning, kMessagePasteTextFull, m_maxLength);
        break;
    case TextPasteRefusal::LineFull:
        ShowMessage(kMessageWarning, kMessagePasteLineFull, m_maxLineLength);
        break;
    case TextPasteRefusal::LinesFull:
        ShowMessage(kMessageWarning, kMessagePasteLinesFull, m_maxLines);
        break;
    case TextPasteRefusal::NothingTaken:
        ShowMessage(kMessageWarning, kMessagePasteNothingTaken);
        break;
    }
    // The box took the focus; the user goes on where the paste was refused.
    SetFocus();
}

BOOL COrvTxtEdit::IsFilled(BOOL report) {
    if (m_programSet)
        return TRUE;
    const CString text = GetWindowText();
    bool filled = true;
    if (text.empty())
        filled = m_emptyAllowed;
    else if (AllBlank(text))
        filled = m_multiLine && m_emptyAllowed;
    if (!filled && report)
        ShowMessage(kMessageError, 261);
    return filled;
}

BOOL COrvTxtEdit::IsStorable(BOOL report) {
    // A read-only edit shows a text; it takes none from the user.
    if (GetStyle() & ES_READONLY)
        return TRUE;
    if (IsStorableText(GetWindowText(), report != FALSE))
        return TRUE;
    if (report)
        FocusControlWindow(this);
    return FALSE;
}

void COrvTxtEdit::OnKillFocus(CWnd* newWnd) {
    CEdit::OnKillFocus(newWnd);
    // Refused as the user leaves the field for another field of the same
    // dialog. Not for a push button: its action checks what it takes (OK
    // every text edit) and Cancel keeps nothing; nor for the tabs of a
    // property sheet: the page left checks its fields, and the sheet's OK
    // those of every page; nor for another window or as the dialog closes.
    // The message takes the focus itself, so it is shown once.
    if (m_reporting || !newWnd || !IsWindowVisible() || IsPushButtonKind(GetControlKind(newWnd)) ||
        HasWindowClass(newWnd, "SysTabControl32") || !HoldingWindow(this)->IsChild(newWnd))
        return;
    m_reporting = TRUE;
    IsStorable(TRUE);
    m_reporting = FALSE;
}

COrvTxtEdit* FirstUnstorableTextEdit(CWnd* window) {
    for (CWnd* child = window ? window->GetWindow(GW_CHILD) : nullptr; child;
         child = child->GetWindow(GW_HWNDNEXT)) {
        // Shown within the window: a page of a sheet that another page
        // hides is looked into all the same.
        if (!(child->GetStyle() & WS_VISIBLE) || !child->IsWindowEnabled())
            continue;
        if (auto* edit = dynamic_cast<COrvTxtEdit*>(child)) {
            if (!edit->IsStorable(FALSE))
                return edit;
        } else if (COrvTxtEdit* inner = FirstUnstorableTextEdit(child)) {
            return inner;
        }
    }
    return nullptr;
}

BOOL TextEditsStorable(CWnd* window) {
    COrvTxtEdit* edit = FirstUnstorableTextEdit(window);
    return edit ? edit->IsStorable(TRUE) : TRUE;
}

BOOL COrvTxtEdit::Validate(BOOL report) {
    const int length = static_cast<int>(CountCharacters(GetWindowText()));
    if ((m_maxLength == 0 || length <= m_maxLength) && IsFilled(FALSE))
        return IsStorable(report);
    if (report) {
        if (m_maxLength > 0)
            ShowMessage(kMessageError, 262, m_maxLength);
        else
            ShowMessage(kMessageError, 261);
        FocusControlWindow(this);
    }
    return FALSE;
}
