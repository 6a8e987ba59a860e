//-----------------------------------------------------------------------------
// The common dialogs the framework's classes and calls show: what each asks
// of the backend's own dialog, in plain values. The framework keeps the
// dialogs' records and their overridable checks; the backend runs the
// dialog, modally, under the scripted answerer when a test has one.
//-----------------------------------------------------------------------------
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/backend/values.h"

// The colour chooser over the owner's window: it starts at initial and
// shows the customCount custom colours (all white when custom is null).
// OK first asks accept with the colour shown, which returns false to keep
// the chooser open. True when a colour was accepted; then custom (when not
// null) holds the custom colours as the user left them. False at once
// without a user interface.
bool RunColourChooser(HWND owner, COLORREF initial, COLORREF* custom, int customCount,
                      const std::function<bool(COLORREF)>& accept);

// The folder browser's window answers these messages: the status text
// (lParam const char*), and the folder to select (wParam TRUE, lParam the
// path as const char*).
inline constexpr UINT kFolderBrowserSetStatusText = WM_USER + 100;
inline constexpr UINT kFolderBrowserSetSelection = WM_USER + 103;

// The folder browser over the owner's window: the instruction above the
// folders and, with statusLine, a status line below. initialised hears the
// browser's window once it stands, changed the window and the path of each
// new selection (either may be empty). The chosen folder, absolute; empty
// when the user cancelled, and at once without a user interface.
CString RunFolderBrowser(HWND owner, const CString& instruction, bool statusLine,
                         const std::function<void(HWND)>& initialised,
                         const std::function<void(HWND, const CString&)>& changed);

// The choice the print form shows and, when the user leaves it with OK,
// holds: the printer, print to file, and the page range (range: from..to
// rather than all pages, each page within minPage..maxPage).
struct PrintFormChoice {
    CString printer;
    bool toFile = false;
    bool range = false;
    UINT minPage = 1;
    UINT maxPage = 0xFFFF;
    UINT from = 1;
    UINT to = 0xFFFF;
};
// How the print form was left: cancelled (or never shown, without a user
// interface), with the user's choice, or with the scripted answerer's,
// which the caller's apply took.
enum class PrintFormResult { Cancelled, Chosen, Answered };
// The print form over the owner's window: with setup only the printer
// (Print Setup), else print to file and the range too, the range offered
// only with pages. Under the scripted answerer it asks a "print dialog" (or
// "print setup dialog") question whose value answerText gives, and hands
// an answer's value to apply, which false refuses (a complaint, and the
// form cancelled).
PrintFormResult RunPrintForm(HWND owner, bool setup, bool pages, PrintFormChoice& choice,
                             const std::function<std::string()>& answerText,
                             const std::function<bool(const std::string&)>& apply);

// Requests to the common dialog (sent to the parent of the dialog object's
// window). CDM_GETSPEC (the text of the file-name field), CDM_GETFILEPATH
// (the full path of the file named there; the folder shown when it is
// empty) and CDM_GETFOLDERPATH (the folder shown): wParam the buffer size,
// lParam the char buffer; returns the size the text needs with its
// terminating zero (the text is copied only when it fits), negative on
// failure. CDM_SETCONTROLTEXT: wParam the id, lParam the text.
// CDM_HIDECONTROL: wParam the id.
constexpr UINT CDM_FIRST = WM_USER + 100;
constexpr UINT CDM_GETSPEC = CDM_FIRST + 0;
constexpr UINT CDM_GETFILEPATH = CDM_FIRST + 1;
constexpr UINT CDM_GETFOLDERPATH = CDM_FIRST + 2;
constexpr UINT CDM_SETCONTROLTEXT = CDM_FIRST + 4;
constexpr UINT CDM_HIDECONTROL = CDM_FIRST + 5;

// Notifications of the common dialog to the dialog object (WM_NOTIFY).
constexpr int CDN_INITDONE = -601;
constexpr int CDN_SELCHANGE = -602;
constexpr int CDN_FOLDERCHANGE = -603;
constexpr int CDN_FILEOK = -606;
constexpr int CDN_TYPECHANGE = -607;

// What the file chooser is asked: open or save, one file or several, the
// name filters (as NameFilters gives them), the title, the folder and the
// file name it starts with, the default extension, the checks of OK, and
// whether the dialog object's window holds a child template's controls.
struct FileChooserRequest {
    bool open = true;
    bool multiple = false;
    std::vector<CString> filters;
    CString title;
    CString initialFolder;
    CString fileName;
    CString defaultExtension;
    bool pathMustExist = false;
    bool fileMustExist = false;
    bool overwritePrompt = false;
    bool withTemplate = false;
};
// What the file chooser asks of the dialog object. makePane makes the
// object's window as a child of the chooser's window (top) and gives it;
// initialise sends it WM_INITDIALOG; takePath makes the path the chosen one
// and gives the one before, which comes back when the object keeps the
// chooser open; destroyPane destroys the window before the chooser goes.
struct FileChooserHooks {
    std::function<HWND(HWND top)> makePane;
    std::function<void()> initialise;
    std::function<CString(const CString& path)> takePath;
    std::function<void()> destroyPane;
};
// The file chooser over the owner's window, its window answering the CDM_*
// requests and the pane hearing the CDN_* notifications (WM_NOTIFY, from
// the chooser's window). True when a file was taken (by takePath); false
// when cancelled, and at once without a user interface.
bool RunFileChooser(HWND owner, const FileChooserRequest& request, const FileChooserHooks& hooks);
