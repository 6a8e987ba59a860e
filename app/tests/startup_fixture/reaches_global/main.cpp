// The program's main may reach the framework's application.
#include "platform/win_app.h"

int Run() {
    return AfxGetApp() ? 0 : 1;
}
