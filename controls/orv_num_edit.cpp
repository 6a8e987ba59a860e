//-----------------------------------------------------------------------------
// COrvNumEdit.
//-----------------------------------------------------------------------------
#include "controls/orv_num_edit.h"

#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "base/decimal_text.h"
#include "base/numeric.h"
#include "controls/control_ops.h"
#include "controls/edit_paste.h"
#include "controls/edit_text_ops.h"
#include "controls/message.h"

// Keeps a number as text from key press to check. Typed characters pass CheckChar and then
// InsertChar, and pasted text goes through PasteThroughFilter with CheckChar. Losing the focus
// rounds the text, Validate judges it against bounds that are texts too, and Step moves it within
// them. GetNumberText and SetNumberText are the border between the window's local decimal point
// and the form the decimal helpers and C conversions work on. Validate fails until SetRange,
// directly or through SetValueRange or SetFactorRange, has run.
IMPLEMENT_DYNAMIC(COrvNumEdit, CEdit)

namespace {

// A plain range test on the code, so it takes any UINT and does not depend on the locale.
bool IsDigit(UINT ch) {
    return ch >= '0' && ch <= '9';
}

// snprintf cuts the text at 511 characters. The largest double has 309 digits before the point,
// which leaves room for about 200 decimals.
CString Printf(const char* format, auto... values) {
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, format, values...);
    return buffer;
}

// strtol holds the value at the limits of long (atol's overflow is undefined).
long ToLong(const CString& text) {
    return std::strtol(text.c_str(), nullptr, 10);
}

// Where long is wider than int, "3000000000" is brought down to 2147483647 here; where both have
// 32 bits, strtol has already stopped at that value.
int ToInt(const CString& text) {
    const long v = ToLong(text);
    return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v);
}

} // namespace

void COrvNumEdit::SetRange(const CString& minimum, const CString& maximum, BOOL minimumInclusive,
                           BOOL maximumInclusive, int digits, int decimals, BOOL emptyAllowed) {
    m_minimum = minimum;
    m_hasMinimum = !minimum.empty();
    m_minimumInclusive = minimumInclusive;
    m_maximum = maximum;
    m_hasMaximum = !maximum.empty();
    m_maximumInclusive = maximumInclusive;
    m_digits = digits;
    m_decimals = decimals;
    m_emptyAllowed = emptyAllowed;
    m_rangeSet = TRUE;
    // Five digits and two decimals give (5 + 2) * 2 + 2 = 16 characters. The limit is also kept in
    // a member because OnChar and the paste filter check the room themselves.
    m_textLimit = (digits + decimals) * 2 + 2;
    SetLimitText(static_cast<UINT>(m_textLimit));
}

void COrvNumEdit::SetValueRange(double minimum, double maximum, BOOL minimumInclusive,
                                BOOL maximumInclusive, int digits, int decimals,
                                BOOL emptyAllowed) {
    // Bounds are rounded to the field's decimals on the way: 0.004 with two decimals becomes
    // "0.00". Printed numbers are never empty, so both sides are bounded.
    SetRange(Printf("%.*f", decimals, minimum), Printf("%.*f", decimals, maximum), minimumInclusive,
             maximumInclusive, digits, decimals, emptyAllowed);
}

void COrvNumEdit::SetFactorRange(double minimum, double maximum, bool reciprocal, int digits,
                                 int decimals) {
    // Taking reciprocals swaps the ends: 0.5 to 4 becomes 0.25 to 2. A bound of 0 would divide by
    // zero.
    const double low = reciprocal ? 1.0 / maximum : minimum;
    const double high = reciprocal ? 1.0 / minimum : maximum;
    char lowText[32], highText[32];
    // %g writes six significant digits without trailing zeros: 0.25 stays "0.25", and a third
    // becomes "0.333333".
    std::snprintf(lowText, sizeof lowText, "%g", low);
    std::snprintf(highText, sizeof highText, "%g", high);
    SetRange(lowText, highText, TRUE, TRUE, digits, decimals, FALSE);
}

void COrvNumEdit::SetStep(const CString& step) {
    // The number test comes first, so DecimalGreater compares numbers. A refused step leaves the
    // former one in force.
    if (IsDecimalNumber(step) && DecimalGreater(step, "0.0"))
        m_step = step;
}

BOOL COrvNumEdit::CheckNumber(BOOL report) {
    if (IsDecimalNumber(GetNumberText()))
        return TRUE;
    if (report) {
        ShowMessage(kMessageError, 251);
        FocusControlWindow(this);
    }
    return FALSE;
}

BOOL COrvNumEdit::IsBlank() {
    // An empty text never enters the loop and counts as blank. The cast matters because isspace is
    // undefined for a negative char.
    for (char c : GetWindowText())
        if (!std::isspace(static_cast<unsigned char>(c)))
            return FALSE;
    return TRUE;
}

BOOL COrvNumEdit::InRange(const CString& text) const {
    // An inclusive side refuses what lies beyond the bound, an exclusive one also the bound
    // itself: with minimum "0", the text "0" passes the first form and fails the second. Validate
    // makes sure beforehand that the text is a number.
    if (m_hasMinimum &&
        (m_minimumInclusive ? DecimalLess(text, m_minimum) : !DecimalGreater(text, m_minimum)))
        return FALSE;
    if (m_hasMaximum &&
        (m_maximumInclusive ? DecimalGreater(text, m_maximum) : !DecimalLess(text, m_maximum)))
        return FALSE;
    return TRUE;
}

void COrvNumEdit::ShowRangeMessage() {
    // Copies are padded and localised, since the stored bounds must keep the form that InRange
    // compares.
    CString minimum = m_minimum, maximum = m_maximum;
    PadDecimals(minimum, m_decimals);
    PadDecimals(maximum, m_decimals);
    ToLocalDecimalPoint(minimum);
    ToLocalDecimalPoint(maximum);
    // Two bounds give 252 when both are inclusive, 253 when just the maximum is exclusive, 254
    // when just the minimum is, and 255 when both are.
    if (m_hasMinimum && m_hasMaximum)
        ShowMessage(kMessageError,
                    252 + (m_minimumInclusive ? 0 : 2) + (m_maximumInclusive ? 0 : 1), minimum,
                    maximum);
    else if (m_hasMinimum)
        ShowMessage(kMessageError, m_minimumInclusive ? 256 : 257, minimum);
    else if (m_hasMaximum)
        ShowMessage(kMessageError, m_maximumInclusive ? 258 : 259, maximum);
}

BOOL COrvNumEdit::Validate(BOOL report) {
    // With no range set even a blank fails, and no message is shown.
    if (!m_rangeSet)
        return FALSE;
    if (m_emptyAllowed && IsBlank())
        return TRUE;
    if (!CheckNumber(report))
        return FALSE;
    const CString text = GetNumberText();
    if (!InRange(text)) {
        if (report) {
            ShowRangeMessage();
            FocusControlWindow(this);
        }
        return FALSE;
    }
    // OnKillFocus does not round a field without decimals, and a field that still has the focus is
    // not rounded yet, so "1.5" can get this far and be refused.
    if (!HasAtMostDecimals(text, m_decimals)) {
        if (report) {
            ShowMessage(kMessageError, 250, m_decimals);
            FocusControlWindow(this);
        }
        return FALSE;
    }
    return TRUE;
}

void COrvNumEdit::SetFloat(float value) {
    SetDouble(value);
}

void COrvNumEdit::SetDouble(double value) {
    // A value that rounds to zero shows as "0.00", not "-0.00".
    SetNumberText(Printf("%1.*f", m_decimals, UnsignedIfPrintsAsZero(value, m_decimals)));
}

// The field's decimals play no part for integers: 5 is written as "5" even with two decimals.
void COrvNumEdit::SetInt(int value) {
    SetNumberText(Printf("%1d", value));
}

void COrvNumEdit::SetLong(long value) {
    SetNumberText(Printf("%1ld", value));
}

void COrvNumEdit::SetShort(short value) {
    SetNumberText(Printf("%1hd", value));
}

float COrvNumEdit::GetFloat() {
    return static_cast<float>(GetDouble());
}

// With a local decimal comma, atof on the raw window text would stop at the comma in the default C
// locale and read "1,5" as 1.
double COrvNumEdit::GetDouble() {
    return std::atof(GetNumberText().c_str());
}

int COrvNumEdit::GetInt() {
    return ToInt(GetNumberText());
}

long COrvNumEdit::GetLong() {
    return ToLong(GetNumberText());
}

short COrvNumEdit::GetShort() {
    return static_cast<short>(ToInt(GetNumberText()));
}

void COrvNumEdit::SetNumberText(CString text) {
    ToLocalDecimalPoint(text);
    SetWindowText(text);
}

CString COrvNumEdit::GetNumberText() {
    CString text = GetWindowText();
    FromLocalDecimalPoint(text);
    return text;
}

int COrvNumEdit::FindSign() {
    const CString text = GetWindowText();
    size_t pos = text.find('+');
    if (pos == CString::npos)
        pos = text.find('-');
    return pos == CString::npos ? -1 : static_cast<int>(pos);
}

int COrvNumEdit::FindDecimalPoint() {
    const size_t pos = GetWindowText().find(GetDecimalPoint());
    return pos == CString::npos ? -1 : static_cast<int>(pos);
}

int COrvNumEdit::CheckChar(UINT ch) {
    if (IsDigit(ch) || ch == static_cast<unsigned char>(GetDecimalPoint()))
        return 0;
    // The sign of a bound decides which signs can be typed: a range of "-5" to "0" takes "-" and
    // refuses "+". A bound that is not a decimal number lets no sign through.
    if (ch == '-' && IsDecimalNumber(m_minimum) && DecimalLess(m_minimum, "0"))
        return 0;
    if (ch == '+' && IsDecimalNumber(m_maximum) && DecimalGreater(m_maximum, "0"))
        return 0;
    return 2;
}

int COrvNumEdit::CheckCharAtCaret(UINT ch) {
    CString text;
    int start = 0, end = 0;
    GetEditTextAndSelection(this, text, start, end);
    if (ch == '+' || ch == '-') {
        const int sign = FindSign();
        return (start == 0 && (sign < 0 || IsInEditSelection(this, sign))) ? 0 : 2;
    }
    if (ch == static_cast<unsigned char>(GetDecimalPoint())) {
        const int point = FindDecimalPoint();
        return (point < 0 || IsInEditSelection(this, point)) ? 0 : 2;
    }
    return 0;
}

int COrvNumEdit::InsertChar(UINT ch) {
    const int sign = FindSign();
    CString text;
    int start = 0, end = 0;
    GetEditTextAndSelection(this, text, start, end);
    // A digit or point may not land in front of the sign. In "-5" a caret at 0 is refused, while a
    // caret at 1, or a selection that covers the sign, is accepted.
    const bool afterSign = sign < 0 || end > sign;
    if (IsDigit(ch))
        return afterSign ? 0 : 2;
    if (ch == static_cast<unsigned char>(GetDecimalPoint())) {
        if (m_decimals == 0 || !afterSign)
            return 2;
        const int point = FindDecimalPoint();
        // A second point replaces the first: "12.5" is cut to "125" before the edit inserts the
        // new one. A selected point needs no deletion, as the typing overwrites it.
        if (point >= 0 && !IsInEditSelection(this, point))
            DeleteEditChar(this, point);
        return 0;
    }
    if (ch == '+' || ch == '-') {
        // In these cases the edit's own insertion puts the sign in front, and a selection from 0
        // overwrites a sign that stands there.
        if ((start == 0 && end > start) || text.empty() || (start == 0 && end == 0 && sign < 0))
            return 0;
        // Elsewhere the old sign goes first, so "-5" never holds two signs. Returning 1 then keeps
        // OnChar from inserting the character again.
        if (sign >= 0)
            DeleteEditChar(this, sign);
        InsertEditChar(this, -1, static_cast<char>(ch));
        return 1;
    }
    return 2;
}

void COrvNumEdit::OnChar(UINT ch, UINT repeat, UINT flags) {
    // Control characters such as Backspace skip the filter, or editing keys would only beep.
    if (ch < 32) {
        CEdit::OnChar(ch, repeat, flags);
        return;
    }
    // Both tests must precede InsertChar, which may already delete a sign or point and could not
    // take that back on a refusal.
    if (!HasEditRoom(this, m_textLimit) || CheckChar(ch) == 2) {
        MessageBeep(0);
        return;
    }
    switch (InsertChar(ch)) {
    case 0:
        CEdit::OnChar(ch, repeat, flags);
        break;
    case 1:
        break;
    default:
        MessageBeep(0);
        break;
    }
}

void COrvNumEdit::OnKillFocus(CWnd* newWnd) {
    CEdit::OnKillFocus(newWnd);
    if (m_decimals < 1 || (m_emptyAllowed && IsBlank()))
        return;
    CString text = GetNumberText();
    if (RoundDecimals(text, m_decimals))
        SetNumberText(text);
}

void COrvNumEdit::Step(int count) {
    CString value = GetNumberText();
    if (m_step.empty() || !IsDecimalNumber(value))
        return;
    CString next;
    // The last value in range is kept and the first one outside dropped. From 9.8 with step 0.1,
    // inclusive maximum 10 and count 5, the steps are 9.9, 10.0 and 10.1; the last is refused and
    // 10.0 is written. A value outside the range moves only if a single step brings it inside.
    while (count > 0) {
        DecimalAdd(value, m_step, next);
        --count;
        if (!InRange(next))
            break;
        value = next;
    }
    while (count < 0) {
        DecimalSubtract(value, m_step, next);
        ++count;
        if (!InRange(next))
            break;
        value = next;
    }
    SetNumberText(value);
}

BOOL COrvNumEdit::PreTranslateMessage(MSG* msg) {
    // Return with Ctrl or Alt, in a read-only field or in a blank one takes the normal route to
    // the dialog.
    if (m_returnCommand == 0 || msg->message != WM_KEYDOWN || msg->wParam != VK_RETURN ||
        msg->hwnd != m_hWnd || GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0 ||
        (GetStyle() & ES_READONLY) || IsBlank())
        return CEdit::PreTranslateMessage(msg);
    CWnd* parent = GetParent();
    if (!parent)
        return CEdit::PreTranslateMessage(msg);
    CWnd* button = parent->GetDlgItem(m_returnCommand);
    // Sent even while the button is greyed for a value it cannot take: its
    // handler then says why.
    parent->SendMessage(WM_COMMAND, MAKEWPARAM(m_returnCommand, BN_CLICKED),
                        reinterpret_cast<LPARAM>(button ? button->GetSafeHwnd() : nullptr));
    // The handler may have ended the dialog, or sent the focus elsewhere (to
    // a field it refused): only a field that kept the focus is selected.
    if (GetSafeHwnd() && CWnd::GetFocus() == this)
        SetSel(0, -1);
    // TRUE marks the key as handled, so the dialog's default button is not pressed as well.
    return TRUE;
}

LRESULT COrvNumEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PASTE) {
        // The base class must not see WM_PASTE, or it would insert the clipboard text unfiltered.
        PasteThroughFilter(this, m_textLimit, [this](UINT ch) { return CheckChar(ch); });
        return 0;
    }
    return CEdit::WindowProc(message, wParam, lParam);
}
