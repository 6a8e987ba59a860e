//-----------------------------------------------------------------------------
// The "Edit" window class. Every change of the text goes through the class's
// own messages (characters, Backspace, Delete, paste, cut; Ctrl+V and
// Shift+Insert paste), so the control code's typing filter sees each; Qt
// only moves caret and selection. A multi-line edit separates lines by
// "\r\n" and does not wrap.
//-----------------------------------------------------------------------------
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <algorithm>
#include <climits>

#include "base/text_encoding.h"
#include "platform/backend/app.h"
#include "platform/backend/controls.h"
#include "platform/backend/desktop.h"
#include "platform/qt/event_router.h"
#include "platform/qt/window_impl.h"

namespace orv::backend {
namespace {

// EN_UPDATE goes out before EN_CHANGE. Callers notify only after the new text and caret are in
// place, so a parent that reads them back gets the new state.
void NotifyChange(OrvWindow* w) {
    NotifyParent(w, EN_UPDATE);
    NotifyParent(w, EN_CHANGE);
}

// Positions of the framework are byte offsets in the UTF-8 window text;
// Qt counts its own units.
int Utf8Offset(const QString& text, int units) {
    // Encoding the part before the position gives its byte offset: in "aé", 2 units become 3
    // bytes.
    return static_cast<int>(text.left(units).toUtf8().size());
}
// A byte inside a character counts as that character's start.
int QtUnits(const CString& text, int offset) {
    size_t at = static_cast<size_t>(std::clamp(offset, 0, static_cast<int>(text.size())));
    // Continuation bytes have the form 10xxxxxx. For "é" (C3 A9), offset 1 falls on A9 and moves
    // back to 0. An offset equal to the size is already a boundary and is not read.
    while (at > 0 && at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80)
        --at;
    // A character outside the basic plane takes 4 bytes but 2 Qt units, so the prefix is converted
    // and measured rather than counted by character.
    return static_cast<int>(ToQt(text.substr(0, at)).size());
}
// The offset of the character before offset, or of the line break.
int PreviousCharacter(const CString& text, int offset) {
    // A line break is one step: in "a\r\n", offset 3 gives 1, so neither half of the pair is left
    // behind.
    if (offset >= 2 && text.compare(static_cast<size_t>(offset) - 2, 2, "\r\n") == 0)
        return offset - 2;
    // The offset must be above 0, or the subtraction wraps round; Backspace returns at 0 before it
    // calls this.
    size_t at = static_cast<size_t>(offset) - 1;
    while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80)
        --at;
    return static_cast<int>(at);
}
// The offset after the character or line break at offset.
int NextCharacter(const CString& text, int offset) {
    // The offset must lie before the end of the text, which Delete checks first.
    if (text.compare(static_cast<size_t>(offset), 2, "\r\n") == 0)
        return offset + 2;
    size_t at = static_cast<size_t>(offset);
    NextCodePoint(text, at);
    return static_cast<int>(at);
}

// Dropping every '\r' and expanding every '\n' gives the same result for both kinds of input:
// "a\nb" and "a\r\nb" both become "a\r\nb", with no doubled '\r'. A '\r' without a '\n' vanishes.
CString ToWindowLines(CString text) {
    CString out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r')
            continue;
        if (text[i] == '\n')
            out += "\r\n";
        else
            out.push_back(text[i]);
    }
    return out;
}

// Behaviour of both edit widgets on the window form of the text.
class EditBase : public EditNative {
public:
    // Setting the whole text checks neither the limit nor ES_READONLY; those bind only edits that
    // come in through messages. The caret goes to the start, and only a single-line edit notifies
    // its parent here, whereas Replace notifies for both kinds.
    void SetText(OrvWindow* w, const CString& text) override {
        SetRaw(text);
        SetSel(0, 0);
        if (!(w->style & ES_MULTILINE))
            NotifyChange(w);
    }

    LRESULT DefProc(OrvWindow* w, UINT message, WPARAM wParam, LPARAM lParam,
                    bool* handled) override {
        *handled = true;
        switch (message) {
        case WM_CHAR:
            Char(w, static_cast<UINT>(wParam));
            return 0;
        case WM_KEYDOWN:
            KeyDown(w, static_cast<UINT>(wParam));
            return 0;
        case WM_PASTE:
            Paste(w);
            return 0;
        case WM_COPY:
            Copy(w);
            return 0;
        // A read-only edit still copies; only the removal is skipped.
        case WM_CUT:
            Copy(w);
            if (!ReadOnly(w))
                ReplaceSelection(w, "");
            return 0;
        case EM_GETSEL:
        case EM_SETSEL:
        case EM_SCROLLCARET: {
            LRESULT result = 0;
            SelectionMessage(message, wParam, lParam, &result);
            return result;
        }
        // A null lParam counts as empty text. A refusal is silent here, unlike for typing and
        // pasting.
        case EM_REPLACESEL:
            EditReplaceSel(w, lParam ? reinterpret_cast<const char*>(lParam) : "", false);
            return 0;
        // The value is capped before it is narrowed, so a huge wParam cannot become a negative
        // int. A limit of 0 means none: EditReplaceSel then allows INT_MAX characters, and
        // EM_GETLIMITTEXT reports 0x7FFFFFFE.
        case EM_LIMITTEXT:
            limit = static_cast<int>(std::min<WPARAM>(wParam, 0x7FFFFFFE));
            return 0;
        case EM_GETLIMITTEXT:
            return limit > 0 ? limit : 0x7FFFFFFE;
        // The state is held twice and both must agree: the style bit, which the editing code
        // tests, and the Qt widget's own flag.
        case EM_SETREADONLY:
            if (wParam)
                w->style |= ES_READONLY;
            else
                w->style &= ~ES_READONLY;
            ApplyReadOnly(wParam != 0);
            return TRUE;
        default:
            *handled = false;
            return 0;
        }
    }

    // Replaces [start, end) by text and puts the caret after it.
    void Replace(OrvWindow* w, int start, int end, const CString& text) {
        // The whole text is rebuilt and set again: in "abcd", replacing [1, 3) by "X" gives "aXd"
        // with the caret at 2. Neither read-only nor the limit is checked here, so callers must do
        // that first.
        CString all = GetText(w);
        start = std::clamp(start, 0, static_cast<int>(all.size()));
        end = std::clamp(end, start, static_cast<int>(all.size()));
        all.replace(static_cast<size_t>(start), static_cast<size_t>(end - start), text);
        // Setting the text makes Qt move its caret, so the selection has to be set afterwards.
        SetRaw(all);
        const int caret = start + static_cast<int>(text.size());
        SetSel(caret, caret);
        ScrollCaret();
        NotifyChange(w);
    }

    // Like Replace, this checks nothing. Text to insert should come through EditReplaceSel, which
    // applies read-only and the limit.
    void ReplaceSelection(OrvWindow* w, const CString& text) {
        int start = 0, end = 0;
        GetSel(&start, &end);
        Replace(w, start, end, text);
    }

protected:
    virtual void SetRaw(const CString& text) = 0;
    virtual void ApplyReadOnly(bool readOnly) = 0;
    static bool ReadOnly(const OrvWindow* w) { return w->style & ES_READONLY; }

private:
    // Ctrl plus a letter arrives as the letter's place in the alphabet, so Ctrl+C is 3 and Ctrl+V
    // is 0x16. Copy, paste and cut are sent on as messages instead of being called directly, so
    // the control code sees them too.
    void Char(OrvWindow* w, UINT ch) {
        switch (ch) {
        case 0x01:
            // A negative end stands for the end of the text, so this selects everything.
            SetSel(0, -1);
            return;
        case 0x03:
            Send(w, WM_COPY);
            return;
        case 0x16:
            Send(w, WM_PASTE);
            return;
        case 0x18:
            Send(w, WM_CUT);
            return;
        case VK_BACK:
            Backspace(w);
            return;
        // A single-line edit swallows Return without inserting anything.
        case VK_RETURN:
            if (w->style & ES_MULTILINE)
                EditReplaceSel(w, "\r\n", true);
            return;
        default:
            break;
        }
        // A character is its code (texts are UTF-8).
        if (ch < 0x20 || (ch >= 0x7F && ch < 0xA0) || ch > 0x10FFFF ||
            (ch >= 0xD800 && ch <= 0xDFFF))
            return;
        // Control codes, surrogate halves and values above 0x10FFFF have returned by now, so the
        // code can be encoded: 0xE9 becomes the two bytes C3 A9.
        CString typed;
        AppendUtf8(typed, static_cast<char32_t>(ch));
        EditReplaceSel(w, typed, true);
    }

    void Backspace(OrvWindow* w) {
        if (ReadOnly(w)) {
            Beep();
            return;
        }
        int start = 0, end = 0;
        GetSel(&start, &end);
        // With no selection, the range grows back by one character or line break; at the start of
        // the text nothing happens and the parent is not notified.
        if (start == end) {
            if (start == 0)
                return;
            start = PreviousCharacter(GetText(w), start);
        }
        Replace(w, start, end, "");
    }

    // Unlike Backspace, Delete does not beep on a read-only edit.
    void Delete(OrvWindow* w) {
        if (ReadOnly(w))
            return;
        int start = 0, end = 0;
        GetSel(&start, &end);
        if (start == end) {
            const CString text = GetText(w);
            // At the end there is nothing to delete, and NextCharacter needs an offset inside the
            // text.
            if (start >= static_cast<int>(text.size()))
                return;
            end = NextCharacter(text, start);
        }
        Replace(w, start, end, "");
    }

    void KeyDown(OrvWindow* w, UINT key) {
        // The edit field of a combo box leaves the list keys to the combo box.
        if ((key == VK_UP || key == VK_DOWN || key == VK_F4) && HasClass(w->parent, "ComboBox") &&
            ComboEditKey(w, key))
            return;
        switch (key) {
        case VK_DELETE:
            Delete(w);
            return;
        case VK_INSERT:
            // Shift+Insert pastes, as Ctrl+V does.
            if (GetKeyState(VK_SHIFT) < 0 && GetKeyState(VK_CONTROL) >= 0)
                Send(w, WM_PASTE);
            return;
        case VK_UP:
        case VK_DOWN:
            // An attached up-down control takes the arrows: Up steps by 1 and Down by -1, and the
            // caret stays where it is. Without a live one, Qt moves the caret.
            if (IsLive(upDown)) {
                SpinStep(upDown, key == VK_UP ? 1 : -1);
                return;
            }
            ForwardKeyToQt(w, WM_KEYDOWN, key);
            return;
        case VK_LEFT:
        case VK_RIGHT:
        case VK_HOME:
        case VK_END:
        case VK_PRIOR:
        case VK_NEXT:
            ForwardKeyToQt(w, WM_KEYDOWN, key);
            return;
        // Only caret keys are forwarded to Qt. Other keys stop here, so Qt cannot change the text
        // itself; typed text arrives as WM_CHAR.
        default:
            return;
        }
    }

    void Paste(OrvWindow* w) {
        CString text = FromQt(QGuiApplication::clipboard()->text());
        if (w->style & ES_MULTILINE) {
            text = ToWindowLines(text);
        } else {
            // A single-line edit takes just the first line: "ab\ncd" pastes "ab". If the clipboard
            // starts with a line break nothing is left, and the selection stays untouched.
            const size_t lineEnd = text.find_first_of("\r\n");
            if (lineEnd != CString::npos)
                text.resize(lineEnd);
        }
        if (!text.empty())
            EditReplaceSel(w, text, true);
    }

    void Copy(OrvWindow* w) {
        int start = 0, end = 0;
        GetSel(&start, &end);
        // An empty selection leaves the clipboard as it was.
        if (start == end)
            return;
        CString selected =
            GetText(w).substr(static_cast<size_t>(start), static_cast<size_t>(end - start));
        // The selection is cut out in UTF-8, because GetSel counts bytes there. The clipboard gets
        // plain "\n" breaks, which Paste turns back into "\r\n" for a multi-line edit.
        QString text = ToQt(selected);
        text.replace("\r\n", "\n");
        QGuiApplication::clipboard()->setText(text);
    }
};

class LineEdit : public QLineEdit, public EditBase {
public:
    // Drops, Qt's context menu and input methods would change the text inside Qt, past the class's
    // messages, so they are turned off.
    explicit LineEdit(QWidget* parent) : QLineEdit(parent) {
        setFocusPolicy(Qt::ClickFocus);
        setContextMenuPolicy(Qt::NoContextMenu);
        setAcceptDrops(false);
        setDragEnabled(false);
        setAttribute(Qt::WA_InputMethodEnabled, false);
        // Qt's default maximum of 32767 would cut longer texts in setText. The edit's own limit is
        // applied in EditReplaceSel.
        setMaxLength(INT_MAX);
    }
    CString GetText(const OrvWindow*) const override { return FromQt(text()); }
    void StyleChanged(OrvWindow* w) override {
        setFrame((w->style & WS_BORDER) || (w->exStyle & WS_EX_CLIENTEDGE));
        setReadOnly(w->style & ES_READONLY);
        // Each alignment needs its bit alone; neither or both gives left.
        const DWORD align = w->style & (ES_CENTER | ES_RIGHT);
        setAlignment((align == ES_CENTER  ? Qt::AlignHCenter
                      : align == ES_RIGHT ? Qt::AlignRight
                                          : Qt::AlignLeft) |
                     Qt::AlignVCenter);
    }
    void GetSel(int* start, int* end) const override {
        const QString shown = text();
        // Qt reports a selection start of -1 when nothing is selected, so the caret position
        // serves as both ends.
        if (hasSelectedText()) {
            const int first = selectionStart();
            *start = Utf8Offset(shown, first);
            *end = Utf8Offset(shown, first + static_cast<int>(selectedText().size()));
        } else {
            *start = *end = Utf8Offset(shown, cursorPosition());
        }
    }
    void SetSel(int start, int end) override {
        const CString all = FromQt(text());
        const int length = static_cast<int>(all.size());
        // A negative start only drops the selection and leaves the caret. Otherwise an end that is
        // negative or too large becomes the length.
        if (start < 0) {
            deselect();
            return;
        }
        if (end < 0 || end > length)
            end = length;
        start = std::min(start, length);
        const int first = QtUnits(all, start);
        const int last = QtUnits(all, end);
        if (first == last)
            setCursorPosition(first);
        else
            setSelection(first, last - first);
    }
    void ScrollCaret() override {}

protected:
    void SetRaw(const CString& text) override { setText(ToQt(text)); }
    void ApplyReadOnly(bool readOnly) override { setReadOnly(readOnly); }
};

// Qt keeps "\n" between lines while the window text has "\r\n". GetText and SetRaw convert the
// text, WindowPos and QtPos the positions; an offset that skips them is off by one for each line
// break before it.
class PlainEdit : public QPlainTextEdit, public EditBase {
public:
    explicit PlainEdit(QWidget* parent) : QPlainTextEdit(parent) {
        setFocusPolicy(Qt::ClickFocus);
        setContextMenuPolicy(Qt::NoContextMenu);
        setAcceptDrops(false);
        viewport()->setAcceptDrops(false);
        setAttribute(Qt::WA_InputMethodEnabled, false);
        setLineWrapMode(QPlainTextEdit::NoWrap);
    }
    CString GetText(const OrvWindow*) const override {
        QString text = toPlainText();
        text.replace("\n", "\r\n");
        return FromQt(text);
    }
    void StyleChanged(OrvWindow* w) override {
        const bool frame = (w->style & WS_BORDER) || (w->exStyle & WS_EX_CLIENTEDGE);
        setFrameShape(frame ? QFrame::StyledPanel : QFrame::NoFrame);
        setReadOnly(w->style & ES_READONLY);
        setVerticalScrollBarPolicy((w->style & WS_VSCROLL) ? Qt::ScrollBarAlwaysOn
                                                           : Qt::ScrollBarAlwaysOff);
        setHorizontalScrollBarPolicy((w->style & WS_HSCROLL) ? Qt::ScrollBarAlwaysOn
                                                             : Qt::ScrollBarAlwaysOff);
        // A multi-line edit that neither scrolls sideways nor has a
        // horizontal scroll bar wraps its lines at its width, at a blank
        // where there is one, else anywhere (a long path); the lines of its
        // text stay what they are.
        const bool wraps = !(w->style & (ES_AUTOHSCROLL | WS_HSCROLL));
        setLineWrapMode(wraps ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
        setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    }
    void GetSel(int* start, int* end) const override {
        // Two conversions are needed, first for line breaks, then for bytes: with "a\nb" and the
        // caret before "b", Qt's 2 becomes 3 in the window text, which is also byte 3.
        const QTextCursor cursor = textCursor();
        const QString window = ToQt(GetText(nullptr));
        *start = Utf8Offset(window, WindowPos(cursor.selectionStart()));
        *end = Utf8Offset(window, WindowPos(cursor.selectionEnd()));
    }
    void SetSel(int start, int end) override {
        QTextCursor cursor = textCursor();
        const CString all = GetText(nullptr);
        const int length = static_cast<int>(all.size());
        if (start < 0) {
            cursor.clearSelection();
            setTextCursor(cursor);
            return;
        }
        if (end < 0 || end > length)
            end = length;
        start = std::min(start, length);
        // The first call moves caret and anchor together; the second keeps the anchor, so the
        // range between them is selected and the caret sits at end.
        cursor.setPosition(QtPos(QtUnits(all, start)));
        cursor.setPosition(QtPos(QtUnits(all, end)), QTextCursor::KeepAnchor);
        setTextCursor(cursor);
    }
    void ScrollCaret() override { ensureCursorVisible(); }

protected:
    void SetRaw(const CString& text) override {
        QString q = ToQt(text);
        q.replace("\r\n", "\n");
        setPlainText(q);
    }
    void ApplyReadOnly(bool readOnly) override { setReadOnly(readOnly); }

private:
    // A position of the window text: every line break before it counts 2.
    int WindowPos(int qtPos) const {
        const QString text = toPlainText();
        int breaks = 0;
        // A break at qtPos itself is not counted, since it comes after the position.
        for (int i = 0; i < qtPos && i < text.size(); ++i)
            breaks += text[i] == QLatin1Char('\n');
        return qtPos + breaks;
    }
    // The Qt position of a position in the window text's units; inside a
    // "\r\n" it is the break.
    int QtPos(int windowPos) const {
        const QString text = ToQt(GetText(nullptr));
        int pairs = 0;
        // In "a\r\nb", position 3 has one pair before it and gives 2. Position 2, between '\r' and
        // '\n', also counts the pair and gives 1, the break itself.
        for (int i = 0; i + 1 < static_cast<int>(text.size()) && i < windowPos; ++i)
            pairs += text[i] == QLatin1Char('\r') && text[i + 1] == QLatin1Char('\n');
        return windowPos - pairs;
    }
};

} // namespace

// The return value tells whether the message was one of these three; the work goes to the widget's
// own GetSel, SetSel and ScrollCaret.
bool EditNative::SelectionMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    switch (message) {
    case EM_GETSEL: {
        int start = 0, end = 0;
        GetSel(&start, &end);
        // Both pointers are optional and receive full ints. The result has only 16 bits for each
        // end: 3 and 7 give 0x00070003, and offsets above 65535 are readable only through the
        // pointers.
        if (wParam)
            *reinterpret_cast<int*>(wParam) = start;
        if (lParam)
            *reinterpret_cast<int*>(lParam) = end;
        *result = MAKELRESULT(static_cast<unsigned>(start), static_cast<unsigned>(end));
        return true;
    }
    case EM_SETSEL:
        // The signed conversion keeps -1 as -1, which SetSel needs to recognise "no selection" and
        // "to the end".
        SetSel(static_cast<int>(static_cast<intptr_t>(wParam)), static_cast<int>(lParam));
        *result = 0;
        return true;
    case EM_SCROLLCARET:
        ScrollCaret();
        *result = 0;
        return true;
    default:
        return false;
    }
}

QWidget* CreateEditWidget(OrvWindow* w, QWidget* parent) {
    if (w->style & ES_MULTILINE) {
        auto* edit = new PlainEdit(parent);
        w->native = edit;
        return edit;
    }
    auto* edit = new LineEdit(parent);
    w->native = edit;
    return edit;
}

// Gives null for a window that is no longer live or whose native widget is not an edit, so callers
// must test the result.
EditNative* EditOf(OrvWindow* w) {
    return IsLive(w) ? dynamic_cast<EditNative*>(w->native) : nullptr;
}

// The gate for typed, pasted and EM_REPLACESEL text: read-only is checked first, then the limit.
// False means the text and selection are unchanged; true is also returned when only the part that
// fits went in.
bool EditReplaceSel(OrvWindow* w, const CString& text, bool beepOnRefuse) {
    auto* edit = dynamic_cast<EditBase*>(EditOf(w));
    if (!edit)
        return false;
    if (w->style & ES_READONLY) {
        if (beepOnRefuse)
            Beep();
        return false;
    }
    int start = 0, end = 0;
    edit->GetSel(&start, &end);
    // The limit counts characters.
    const CString all = edit->GetText(w);
    const int length = static_cast<int>(CountCharacters(all));
    const int selected = static_cast<int>(CountCharacters(std::string_view(all).substr(
        static_cast<size_t>(start), static_cast<size_t>(end - start))));
    // The selected characters are about to go, so they count as free: with a limit of 10, 9
    // characters and 2 of them selected, room is 3, and a paste of 5 is cut to 3.
    const int room = edit->limit > 0 ? edit->limit - (length - selected) : INT_MAX;
    CString insert = text;
    if (room < static_cast<int>(CountCharacters(insert))) {
        if (beepOnRefuse)
            Beep();
        // Room can be negative, because SetText may have stored more than the limit allows.
        if (room <= 0)
            return false;
        insert = CString(FirstCharacters(insert, static_cast<size_t>(room)));
    }
    edit->ReplaceSelection(w, insert);
    return true;
}

} // namespace orv::backend
