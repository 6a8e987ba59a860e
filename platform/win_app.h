//-----------------------------------------------------------------------------
// The application object: one per program, made as a static object before
// main runs. AfxWinMain makes the Qt application, runs InitInstance, the
// message loop with idle processing, and ExitInstance, whose result is the
// program's exit status. The application keeps the document templates, the
// recent-file list and the profile settings (in the per-user settings store
// under Software\<registry key>\<profile name>), and handles New, Open, the
// recent files and Exit at the end of the command route.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/cmd_target.h"
#include "platform/command_ids.h"
#include "platform/command_line.h"
#include "platform/strings.h"
#include "platform/win_defs.h"

class CCmdUI;
class CDocTemplate;
class CDocument;
class CWnd;

// A position in a list of templates, documents or views; null past the end.
struct OrvPosition;
using POSITION = OrvPosition*;

// The recent files, newest first, kept in a profile section as "File1",
// "File2", ...; the menu shows them from the item of the first id down.
class CRecentFileList {
public:
    CRecentFileList(UINT firstId, const char* section, const char* entryFormat, int size);

    int GetSize() const { return m_size; }
    // The file of entry index; empty past the files listed.
    const CString& operator[](int index) const;
    int Count() const { return static_cast<int>(m_files.size()); }
    // Puts the path first; the same path further down goes, the oldest
    // beyond the size drops out.
    void Add(const CString& path);
    void Remove(int index);
    void ReadList();
    void WriteList() const;
    // Fills the menu of ui with the files from ui's item on; the item stays,
    // greyed, when the list is empty.
    void UpdateMenu(CCmdUI* ui);

private:
    UINT m_firstId;
    CString m_section;
    CString m_entryFormat;
    int m_size;
    std::vector<CString> m_files;
    CString m_emptyText;
};

class CWinApp : public CCmdTarget {
    DECLARE_DYNAMIC(CWinApp)
public:
    explicit CWinApp(const char* appName = nullptr);
    ~CWinApp() override;

    // The program's name (the main window's caption), and where its profile
    // settings stand (SetRegistryKey).
    CString m_pszAppName;
    CString m_pszRegistryKey;
    CString m_pszProfileName;
    // How the main window is first shown (SW_*); SW_HIDE while printing
    // from the command line.
    int m_nCmdShow = SW_SHOWNORMAL;
    CWnd* m_pMainWnd = nullptr;
    std::unique_ptr<CRecentFileList> m_pRecentFileList;
    // The command line being processed (the print-to printer), else null.
    CCommandLineInfo* m_pCmdInfo = nullptr;
    // The printer chosen in Print Setup; empty for the default printer.
    CString m_strPrinterName;
    // The program's arguments, as main got them.
    std::vector<CString> m_arguments;

    virtual BOOL InitInstance();
    // The exit status of the program.
    virtual int ExitInstance();
    // The message loop until the main window goes; then ExitInstance.
    virtual int Run();
    // Idle work after the messages are done: the main window's command
    // updates (tool bar buttons, title). FALSE: no more idle work wanted.
    virtual BOOL OnIdle(int32_t count);

    // Keeps the profile settings in the settings store under
    // Software\<key>\<profile name>; without a key they are not kept.
    void SetRegistryKey(const char* key);
    // Reads the recent-file list (maxFiles entries, 0 for none).
    void LoadStdProfileSettings(UINT maxFiles = 4);
    virtual void AddToRecentFileList(const char* path);

    // Profile settings, as strings, 32-bit numbers or bytes. A value of
    // another type reads as the default.
    CString GetProfileString(const char* section, const char* entry, const char* defaultValue = "");
    BOOL WriteProfileString(const char* section, const char* entry, const char* value);
    UINT GetProfileInt(const char* section, const char* entry, int defaultValue);
    BOOL WriteProfileInt(const char* section, const char* entry, int value);
    BOOL GetProfileBinary(const char* section, const char* entry, std::vector<BYTE>* data);
    BOOL WriteProfileBinary(const char* section, const char* entry, const std::vector<BYTE>& data);

    // The application owns the templates.
    void AddDocTemplate(CDocTemplate* docTemplate);
    POSITION GetFirstDocTemplatePosition() const;
    CDocTemplate* GetNextDocTemplate(POSITION& pos) const;

    // Opens the file in the first template, or activates the document
    // that has it open already; null when it cannot be opened.
    virtual CDocument* OpenDocumentFile(const char* path);
    // Asks every document to save its changes; FALSE when one refused.
    virtual BOOL SaveAllModified();
    virtual void CloseAllDocuments(BOOL endSession);

    // Hands each argument to ParseParam (see CCommandLineInfo).
    void ParseCommandLine(CCommandLineInfo& info);
    // New, open, print or nothing; FALSE ends the start (printing always
    // ends it, with the exit status of the print).
    BOOL ProcessShellCommand(CCommandLineInfo& info);
    // The shell has no file types to register on this system.
    void EnableShellOpen() {}
    void RegisterShellFileTypes(BOOL = FALSE) {}

    // The exit status ExitInstance returns: 1 after a shell command failed.
    int m_nExitStatus = 0;
    // The start ended because the command line asked for a print.
    bool m_bPrintedFromCommandLine = false;
    // Set by a print job that printed nothing (cancelled, refused, or the
    // printer failed); a print on the command line then ends with a failure.
    bool m_bShellPrintFailed = false;

    // The main window is gone: the message loop ends.
    void MainWindowDestroyed(CWnd* window);

    // Commands of the application.
    void OnFileNew();
    void OnFileOpen();
    BOOL OnOpenRecentFile(UINT id);
    void OnAppExit();
    // Print Setup: the printer of the jobs from now on.
    void OnFilePrintSetup();

private:
    std::vector<std::unique_ptr<CDocTemplate>> m_templates;
    bool m_running = false;
};

// The application object and its main window.
CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
// The program's main: the Qt application (numbers with a decimal point),
// InitInstance, Run, ExitInstance; returns the exit status.
int AfxWinMain(int argc, char** argv);
