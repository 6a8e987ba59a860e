//-----------------------------------------------------------------------------
// Parsing of the command line into a shell command.
//-----------------------------------------------------------------------------
#include "platform/command_line.h"

namespace {

// The switches the command line knows: print, and print to a named printer.
constexpr const char* kSwitchWords[] = {"p", "pt"};
// The arguments a print-to takes after its file: printer, driver and port.
constexpr int kPrintToFields = 3;

bool IsSwitchWord(const CString& word) {
    for (const char* known : kSwitchWords)
        if (CompareNoCase(word, known) == 0)
            return true;
    return false;
}

} // namespace

CString CCommandLineInfo::SplitSwitch(const CString& argument, BOOL* flag) {
    *flag = FALSE;
    if (argument.size() > 1 && argument[0] == '-') {
        *flag = TRUE;
        return argument.substr(1);
    }
    if (argument.size() > 1 && argument[0] == '/' && IsSwitchWord(argument.substr(1))) {
        *flag = TRUE;
        return argument.substr(1);
    }
    return argument;
}

bool CCommandLineInfo::TakesArgumentsAsGiven() const {
    return m_nShellCommand == FilePrint || m_nShellCommand == FilePrintTo;
}

CString CCommandLineInfo::NextParam(const CString& argument, BOOL* flag) const {
    if (!TakesArgumentsAsGiven())
        return SplitSwitch(argument, flag);
    *flag = FALSE;
    return argument;
}

void CCommandLineInfo::ParseParam(const char* param, BOOL flag, BOOL last) {
    const CString text = param ? param : "";
    if (flag) {
        // Unknown switches are passed over.
        if (CompareNoCase(text, "pt") == 0)
            m_nShellCommand = FilePrintTo;
        else if (CompareNoCase(text, "p") == 0)
            m_nShellCommand = FilePrint;
    } else if (m_strFileName.empty()) {
        m_strFileName = text;
    } else if (m_nShellCommand == FilePrintTo && m_printToArguments < kPrintToFields) {
        // After the file: printer, driver and port, in this order; an empty
        // driver ("") still takes its place before the port.
        CString* const fields[kPrintToFields] = {&m_strPrinterName, &m_strDriverName,
                                                 &m_strPortName};
        *fields[m_printToArguments++] = text;
    } else if (TakesArgumentsAsGiven()) {
        m_extraArguments.push_back(text);
    }
    if (last && m_nShellCommand == FileNew && !m_strFileName.empty())
        m_nShellCommand = FileOpen;
}
