//-----------------------------------------------------------------------------
// Real input for tests: mouse clicks and key presses that travel the window
// system's own path (as a person's would) to the menu bar and its pop-ups,
// tool bar buttons, dialog buttons, grid cells and the file dialog's list;
// and a log of the dialogs that showed, so a test can count them.
// A command reached this way runs through every layer a user's does: a menu
// that posts its command twice, or a list that answers with the previous
// selection, shows here and nowhere else.
//-----------------------------------------------------------------------------
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/wnd.h"

class CToolBar;

namespace orv::testing {

// --- The menu bar -----------------------------------------------------------

// Opens the pop-up at that position of the frame's menu bar with a click on
// its title; false when there is no such title or no pop-up opened.
bool ClickMenuTitle(CWnd* frame, int position);
// Clicks the item of that command in the open pop-up; false when the pop-up
// holds no such item or it is greyed.
bool ClickPopupItem(UINT id);
// The pop-up of the frame's menu bar whose items hold the command (as the
// running frame built them), -1 for none.
int MenuPopupOf(CWnd* frame, UINT id);
// Chooses the command from the frame's menu bar with the mouse: the title
// of the pop-up that holds it, then the item. False when no pop-up holds
// it or it is greyed (the pop-up is closed again).
bool ChooseMenuCommandWithMouse(CWnd* frame, UINT id);
// The same with the keyboard: Alt with the title's underlined letter, then
// the item's underlined letter, or Down to it and Return when its letter is
// missing or shared.
bool ChooseMenuCommandWithKeys(CWnd* frame, UINT id);
// Escape until no pop-up is open.
void CloseMenus();
// Chooses the item of that command in the open pop-up with the keyboard:
// its underlined letter, or Down to it and Return when its letter is
// missing or shared. False when the pop-up holds no such item or it is greyed.
bool ChoosePopupItemWithKeys(UINT id);

// --- Keys and the mouse -----------------------------------------------------

// A key (VK_*, or a letter or digit) pressed and released at the open
// pop-up, else the focused control, else the active window.
void KeyClick(UINT key, bool shift = false, bool control = false, bool alt = false);
// A key pressed and released at the window: at its focused control when
// the focus is in its window, else at its window. It arrives also when the
// window takes no input, as a key the window system hands to the window
// that kept the focus: what the program then does with it is the test.
void KeyClickAt(CWnd* w, UINT key, bool shift = false, bool control = false, bool alt = false);
// Each character typed, as KeyClick delivers it.
void KeyClicks(const std::string& text);
// A left click in the middle of the window or at (x, y) of its client area
// (on the child shown there); a double click.
void MouseClick(CWnd* w);
void MouseClickAt(CWnd* w, int x, int y);
void MouseDoubleClickAt(CWnd* w, int x, int y);
// The mouse wheel turned by notches (positive away from the user) over
// (x, y) of the window's client area, with Shift held when shift.
void MouseWheelAt(CWnd* w, int x, int y, int notches, bool shift = false);
// A click on the dialog's control of that id (a push button, say); false
// when there is none or it is hidden or greyed.
bool ClickDialogControl(CWnd* dialog, int id);
// Alt with the underlined letter of the dialog's control of that id (a
// button opens its menu or clicks); false when its text has none, another
// control of the dialog shares it, or it is hidden or greyed.
bool PressDialogMnemonic(CWnd* dialog, int id);
// A click on the tool bar's button of that command; false without a shown one.
bool ClickToolButton(CToolBar* bar, UINT id);
// A click on the Maximise button in the title bar of a child frame of a
// multiple-document frame; false when it has none or is not maximised after.
bool ClickMaximizeButton(CWnd* childFrame);

// --- Grid cells (row 0 and column 0 are the headers) -------------------------

// A double click on the cell, its editor's text replaced by the typed text;
// then Return when endWithReturn. False when no editor opened.
bool TypeIntoCell(CWnd* sheet, int col, int row, const std::string& text,
                  bool endWithReturn = true);

// --- The open file dialog ------------------------------------------------------

// A click (or double click) on the entry of that name in the file list of
// the file dialog that is open; false when none is open or the list does
// not show the name.
bool ClickFileInDialog(const std::string& name);
bool DoubleClickFileInDialog(const std::string& name);
// The file-name field's text replaced by the typed text.
bool TypeFileNameInDialog(const std::string& text);
// A click on the file dialog's OK (Open or Save) or Cancel button.
bool ClickFileDialogButton(bool ok);

// --- Dialogs shown -----------------------------------------------------------

// Counts the dialog windows (dialogs, property sheets, message boxes and
// the common dialogs) that show while it lives. With closeEach, every
// dialog of the program's own (not a message box or a common dialog,
// which the scripted answerer answers) is closed with the Escape key once
// it waits for the user.
class ShownDialogLog {
public:
    explicit ShownDialogLog(bool closeEach = true);
    ~ShownDialogLog();
    ShownDialogLog(const ShownDialogLog&) = delete;
    ShownDialogLog& operator=(const ShownDialogLog&) = delete;

    int Count() const;
    // The captions in the order the dialogs showed.
    std::vector<std::string> Captions() const;
    // With closeEach, for each dialog closed in the order they closed: the
    // window class ("Edit", "SysTabControl32", ...) of the control with the
    // focus as it waited for the user, where the first key typed goes; ""
    // when the dialog itself had it.
    std::vector<std::string> FocusClasses() const;

private:
    class Filter;
    std::unique_ptr<Filter> m_filter;
};

} // namespace orv::testing
