#include "platform/headless_answer.h"

#include "platform/message_box.h"

int HeadlessAnswer(unsigned style) {
    switch (style & MB_TYPEMASK) {
    case MB_RETRYCANCEL:
        return IDCANCEL;
    case MB_YESNO:
    case MB_YESNOCANCEL:
        return IDYES;
    default:
        return IDOK;
    }
}
