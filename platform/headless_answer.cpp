#include "platform/headless_answer.h"

#include "platform/message_box.h"

namespace {
bool g_unattended = false;
} // namespace

void RunUnattended() {
    g_unattended = true;
}

bool IsRunUnattended() {
    return g_unattended;
}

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
