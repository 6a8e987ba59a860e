// A view that writes the status line through the framework's main window.
#include "platform/win_app.h"

void ShowStatus() {
    CWnd* frame = AfxGetMainWnd();
    (void)frame;
}
