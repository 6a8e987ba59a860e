// Start-up code may reach the application through the framework.
#include "platform/win_app.h"

int Run() {
    return AfxGetApp() && AfxGetMainWnd() ? 0 : 1;
}
