//-----------------------------------------------------------------------------
// Poppler's programs run on the PDF files of tests.
//-----------------------------------------------------------------------------
#include "platform/testing/pdf_tools.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace orv::testing {

bool HaveTool(const char* tool) {
    return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

bool HavePoppler() {
    return HaveTool("pdfinfo") && HaveTool("pdftotext") && HaveTool("pdftoppm");
}

std::string CommandOutput(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[512];
        while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
            out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

std::string PdfInfo(const std::string& pdf, const std::string& name) {
    std::istringstream lines(CommandOutput("pdfinfo '" + pdf + "' 2>/dev/null"));
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(name + ":", 0) == 0) {
            const size_t value = line.find_first_not_of(' ', name.size() + 1);
            return value == std::string::npos ? "" : line.substr(value);
        }
    return "";
}

std::string PdfText(const std::string& pdf, int page) {
    const std::string n = std::to_string(page);
    const std::string pages = page > 0 ? "-f " + n + " -l " + n + " " : "";
    return CommandOutput("pdftotext " + pages + "'" + pdf + "' - 2>/dev/null");
}

} // namespace orv::testing
