//-----------------------------------------------------------------------------
// Filtered paste.
//-----------------------------------------------------------------------------
#include "controls/edit_paste.h"

#include "base/text_encoding.h"
#include "controls/edit_text_ops.h"
#include "platform/clipboard.h"

void PasteThroughFilter(CWnd* edit, int limit, const std::function<int(UINT)>& checkChar) {
    CString text;
    if (!edit || !GetClipboardText(&text))
        return;
    // A text already longer than the limit leaves no room (never a negative one).
    int room = limit > 0 ? GetEditRoom(edit, limit) : static_cast<int>(text.size());
    bool beep = false;
    size_t i = 0;
    // Each character goes as its code, as typed.
    for (size_t next = 0; i < text.size() && room > 0; i = next) {
        const char32_t ch = NextCodePoint(text, next);
        if (ch == '\r' || ch == '\n') {
            beep = true;
            break;
        }
        if (ch < 32 || checkChar(ch) == 2) {
            beep = true;
            continue;
        }
        edit->SendMessage(WM_CHAR, static_cast<WPARAM>(ch), 1);
        --room;
    }
    if (room <= 0 && i < text.size())
        beep = true;
    if (beep)
        MessageBeep(0);
}
