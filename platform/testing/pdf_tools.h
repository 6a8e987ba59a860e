//-----------------------------------------------------------------------------
// Reading the PDF files that print tests write, through poppler's programs
// (pdfinfo, pdftotext, pdftoppm from poppler-utils). Without them the tests
// skip, or fail where ORV_REQUIRE_TESTDATA is on.
//-----------------------------------------------------------------------------
#pragma once

#include <string>

#include "base/testing/missing_input.h"

namespace orv::testing {

// Whether the program can be run from the path.
bool HaveTool(const char* tool);
// Whether pdfinfo, pdftotext and pdftoppm can be run.
bool HavePoppler();
// What the shell command wrote to its standard output.
std::string CommandOutput(const std::string& command);
// The value of a "Name: value" line of pdfinfo; empty when there is none.
std::string PdfInfo(const std::string& pdf, const std::string& name);
// The text of the page (from 1), or of every page for 0.
std::string PdfText(const std::string& pdf, int page = 0);

} // namespace orv::testing

#define SKIP_WITHOUT_POPPLER()                                                                     \
    if (!orv::testing::HavePoppler())                                                              \
    MISSING_TEST_INPUT() << "poppler-utils (pdfinfo, pdftotext, pdftoppm) are not installed"
