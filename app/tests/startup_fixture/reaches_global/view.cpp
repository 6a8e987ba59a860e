// A view that asks the framework for the application.
#include "platform/win_app.h"

bool ShellPrint() {
    return AfxGetApp() != nullptr;
}
