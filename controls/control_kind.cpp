//-----------------------------------------------------------------------------
// Control kinds. Classes are recognised by their run-time class names, so
// that the kinds of controls built elsewhere (combo and list boxes, colour
// buttons, the grid) are known here without linking them.
//-----------------------------------------------------------------------------
#include "controls/control_kind.h"

#include <strings.h>

namespace {

// One row of the table below: a run-time class name and the kind reported for a control that
// answers to it.
struct ClassKind {
    const char* className;
    int kind;
};

// The library's classes, then the framework's, in the order of testing.
constexpr ClassKind kClassKinds[] = {
    {"COrvButton", kOrvButton},
    {"COrvColorButton", kOrvColorButton},
    {"COrvCheckBox", kOrvCheckBox},
    {"COrvComboBox", kOrvComboBox},
    {"COrvTxtEdit", kOrvTxtEdit},
    {"COrvNumEdit", kOrvNumEdit},
    {"COrvListBox", kOrvListBox},
    {"COrvCheckListBox", kOrvCheckListBox},
    {"COrvMenuButton", kOrvMenuButton},
    {"COrvRadioButton", kOrvRadioButton},
    {"COrvSpinButtonCtrl", kOrvSpinButton},
    {"COrvSpreadSheet", kOrvSpreadSheet},
    {"COrvStatic", kOrvStatic},
    {"CButton", kFrameworkButton},
    {"CComboBox", kFrameworkComboBox},
    {"CEdit", kFrameworkEdit},
    {"CListBox", kFrameworkListBox},
    {"CSpinButtonCtrl", kFrameworkSpin},
    {"CSpreadSheet", kFrameworkSpreadSheet},
    {"CStatic", kFrameworkStatic},
};

// The low four bits of a button's style hold its type, the rest are flags. A style of 0x50010003
// masks to 3, an automatic check box; types without a case here count as push buttons.
int ButtonWindowKind(DWORD style) {
    switch (style & 0xF) {
    case 2:
    case 3:
    case 5:
    case 6:
        return kCheckBoxWindow;
    case 4:
    case 9:
        return kRadioButtonWindow;
    case 7:
        return kGroupBoxWindow;
    default:
        return kPushButtonWindow;
    }
}

} // namespace

int GetControlKind(const CWnd* control) {
    // Null is accepted so that callers can pass the result of a parent or child lookup unchecked.
    if (!control)
        return kControlNone;
    // The first match wins. A control that answers to both a library name and a framework name
    // gets the library kind, so new library classes belong before the framework's rows.
    for (const ClassKind& entry : kClassKinds)
        if (control->IsKindOf(entry.className))
            return entry.kind;
    // Only controls that match no table row get this far, and they are judged by window class name
    // and style alone.
    if (HasWindowClass(control, "Button"))
        return ButtonWindowKind(control->GetStyle());
    if (HasWindowClass(control, "Combobox"))
        return kComboBoxWindow;
    if (HasWindowClass(control, "Edit"))
        return kEditWindow;
    if (HasWindowClass(control, "Listbox"))
        return kListBoxWindow;
    if (HasWindowClass(control, "Static"))
        return kStaticWindow;
    return kControlNone;
}

// Colour buttons, check boxes and radio buttons are not included, although they are buttons too.
bool IsPushButtonKind(int kind) {
    return kind == kPushButtonWindow || kind == kFrameworkButton || kind == kOrvButton ||
           kind == kOrvMenuButton;
}

void GetWindowClassName(const CWnd* window, CString& name) {
    // The name is overwritten even without a window, so no text from an earlier call survives in
    // it.
    name = (window && window->GetSafeHwnd()) ? window->GetClassName() : CString();
    if (name.size() > 127)
        name.resize(127);
}

bool HasWindowClass(const CWnd* window, const char* className) {
    CString name;
    GetWindowClassName(window, name);
    // The test for an empty name makes a missing window match nothing, even if className is empty
    // as well.
    return !name.empty() && strcasecmp(name.c_str(), className) == 0;
}

bool IsEditWindow(const CWnd* window) {
    return HasWindowClass(window, "Edit");
}
