//-----------------------------------------------------------------------------
// What the program was asked to do on its command line: nothing, a new
// document, open a file, print a file (to the default printer or to a named
// one). The application hands each argument to ParseParam, with a leading
// '-' or '/' taken off when the argument is a switch. On this system an
// absolute path begins with '/', so a leading '/' makes a switch only of
// the known switch words; "/home/u/a.ovi" is a file. The arguments after
// a print switch (/p, /pt) are taken as given, never as switches: a
// project or a PDF file may be named "-plan.ovi". Those past what the
// print takes (its file; for /pt also printer, driver and port) are kept
// apart, for the application to refuse the print.
//-----------------------------------------------------------------------------
#pragma once

#include <vector>

#include "platform/strings.h"
#include "platform/win_defs.h"

class CCommandLineInfo {
public:
    enum { FileNew, FileOpen, FilePrint, FilePrintTo, FileNothing = -1 } m_nShellCommand = FileNew;
    CString m_strFileName;
    CString m_strPrinterName;
    CString m_strDriverName;
    CString m_strPortName;
    // The arguments after those the print takes, in their order.
    std::vector<CString> m_extraArguments;

    virtual ~CCommandLineInfo() = default;

    // One argument: param without its switch character, flag when it was
    // a switch, last when no argument follows.
    virtual void ParseParam(const char* param, BOOL flag, BOOL last);

    // Splits one command-line argument as the application passes it on:
    // the text without a leading '-' (or '/' before a known switch word)
    // and whether it was a switch.
    static CString SplitSwitch(const CString& argument, BOOL* flag);

    // Whether the next argument is taken as given (after /p or /pt).
    bool TakesArgumentsAsGiven() const;
    // The next argument as ParseParam takes it: SplitSwitch's, or the
    // argument itself, no switch, after a print switch.
    CString NextParam(const CString& argument, BOOL* flag) const;

private:
    // Print-to arguments taken after the file (an empty one keeps its place).
    int m_printToArguments = 0;
};
