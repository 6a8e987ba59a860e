//-----------------------------------------------------------------------------
// The message function and the seam through which it shows its boxes.
//-----------------------------------------------------------------------------
#include "controls/message.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "base/process_hooks.h"
#include "controls/string_table.h"
#include "platform/headless_answer.h"

namespace {

struct MessageState {
    MessageBoxHandler handler;
    std::string applicationName;
    const CStringTable* table = nullptr;
};

MessageState& State() {
    static MessageState state;
    return state;
}

[[maybe_unused]] const bool kHooksRegistered =
    RegisterProcessHook("message box handler", [] { return static_cast<bool>(State().handler); }) &&
    RegisterProcessHook("message text table", [] { return State().table != nullptr; });

int ShowBox(const std::string& text, unsigned style) {
    MessageState& s = State();
    if (s.handler)
        return s.handler(text, s.applicationName, style);
    std::fprintf(stderr, "%s: %s\n", s.applicationName.c_str(), text.c_str());
    return HeadlessAnswer(style);
}

} // namespace

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler) {
    return std::exchange(State().handler, std::move(handler));
}

void SetApplicationName(const std::string& name) {
    State().applicationName = name;
}

const std::string& GetApplicationName() {
    return State().applicationName;
}

void SetMessageTextTable(const CStringTable* table) {
    State().table = table;
}

const CStringTable* GetMessageTextTable() {
    return State().table;
}

unsigned MessageStyleOfKind(int kind, bool& shown) {
    shown = true;
    switch (kind) {
    case kMessageInformation:
        return MB_ICONINFORMATION | MB_OK;
    case kMessageWarning:
    case kMessageError:
        return MB_ICONEXCLAMATION | MB_OK;
    case kMessageFatal:
        return MB_ICONSTOP | MB_OK;
    case kMessageYesNo:
        return MB_ICONEXCLAMATION | MB_YESNO;
    case kMessageOkCancel:
        return MB_ICONEXCLAMATION | MB_OKCANCEL;
    case kMessageRetryCancel:
        return MB_ICONEXCLAMATION | MB_RETRYCANCEL;
    case kMessageYesNoCancel:
        return MB_ICONEXCLAMATION | MB_YESNOCANCEL;
    default:
        shown = false;
        return 0;
    }
}

int ShowMessageArgs(int kind, int number, std::span<const MessageArg> args) {
    bool shown = false;
    const unsigned style = MessageStyleOfKind(kind, shown);
    if (!shown)
        return 0;
    std::string format;
    if (number < 0 || number > kMaxMessageNumber)
        format = kMissingMessageText;
    else if (const CStringTable* table = State().table)
        format = table->GetText(number);
    const int pressed = ShowBox(FormatMessageText(format, args), style);
    if (kind == kMessageFatal) {
        // Unrecoverable state: end at once, as the runtime's abort does,
        // without destructors, exit handlers or saving.
        std::fputs("\nabnormal program termination\n", stderr);
        std::_Exit(3);
    }
    return kind >= kMessageYesNo ? pressed : 0;
}

void ShowPlainMessage(const std::string& text) {
    ShowBox(text, MB_OK);
}

void InstallMessageBox() {
    SetMessageBoxHandler(ShowMessageBox);
}
