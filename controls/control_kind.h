//-----------------------------------------------------------------------------
// Classification of control windows into the control library's kinds: the
// library's own classes first, then the framework's control classes, then
// the window class name and button style of a bare template control.
//-----------------------------------------------------------------------------
#pragma once

#include "platform/wnd.h"

enum ControlKind : int {
    kControlNone = 0,
    kPushButtonWindow = 1,
    kFrameworkButton = 2,
    kOrvButton = 3,
    kOrvColorButton = 4,
    kCheckBoxWindow = 5,
    kOrvCheckBox = 6,
    kComboBoxWindow = 7,
    kFrameworkComboBox = 8,
    kOrvComboBox = 9,
    kEditWindow = 10,
    kFrameworkEdit = 11,
    kGroupBoxWindow = 12,
    kListBoxWindow = 13,
    kFrameworkListBox = 14,
    kOrvListBox = 15,
    kOrvCheckListBox = 16,
    kOrvMenuButton = 17,
    kOrvNumEdit = 19,
    kRadioButtonWindow = 20,
    kOrvRadioButton = 21,
    kFrameworkSpin = 22,
    kOrvSpinButton = 23,
    kFrameworkSpreadSheet = 24,
    kOrvSpreadSheet = 25,
    kStaticWindow = 26,
    kFrameworkStatic = 27,
    kOrvStatic = 28,
    kOrvTxtEdit = 29,
};

// The kind of the control window; 0 for null or an unknown window.
int GetControlKind(const CWnd* control);
// Push buttons as the default-button rules see them: kinds 1, 2, 3 and 17.
bool IsPushButtonKind(int kind);

// The window class name, at most 127 characters; empty without a window.
void GetWindowClassName(const CWnd* window, CString& name);
// Case-insensitive comparison of the window class name.
bool HasWindowClass(const CWnd* window, const char* className);
bool IsEditWindow(const CWnd* window);
