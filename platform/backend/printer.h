//-----------------------------------------------------------------------------
// Printers and print jobs. The printers are the system's (through the
// toolkit's print support) and one named "PDF" that writes a PDF file; the default
// is the system's default printer, else "PDF". Driver, printer and port
// are only names looked up in the printer list, never commands or paths
// to run. A printer DC (CDC::CreateDC) reports the printer's resolution and
// printable area and draws its pages between StartDoc and EndDoc; a PDF
// job keeps its bytes until EndDoc, where the file is written as every file
// the program writes (platform/safe_file_write.h), so an aborted or failed
// job leaves no file, and no half-written one.
//-----------------------------------------------------------------------------
#pragma once

#include <vector>

#include "platform/backend/values.h"

// The printer that writes PDF files.
inline constexpr char kPdfPrinterName[] = "PDF";

// The printers to choose from: the system's, then "PDF".
std::vector<CString> GetPrinterNames();
// The system's default printer, else "PDF".
CString GetDefaultPrinterName();
// Whether the name is one of GetPrinterNames.
bool IsKnownPrinter(const CString& name);
// The PDF a document's print writes beside it: its path with the
// extension ".pdf" in place of its own.
CString PdfPathBeside(const CString& documentPath);

namespace orv::testing {
// Tests see these system printers (and "PDF") instead of the system's, with
// that default ("" for none: the default becomes "PDF"). Never reaches a
// real printer: jobs on these printers fail to start.
void SetSystemPrinters(const std::vector<CString>& names, const CString& defaultName);
// Back to the system's printers.
void UseRealPrinters();
} // namespace orv::testing
