//-----------------------------------------------------------------------------
// The conversion of a project written by the Road edition when the Area
// edition opens it: the road design is removed or turned into its Area
// equivalent, and every step is written into a log for the open-file log.
//-----------------------------------------------------------------------------
#pragma once

#include "platform/strings.h"

class COrvaliteDocument;

// The path built again with the extension (without its dot) in place of
// its own, or added when it has none.
void ReplaceExtension(const CString& path, const CString& extension, CString& result);

// Converts the document's project and appends the log of the steps; 1 (a
// conversion always changes something). The document takes the path with
// the project extension unless that names an existing file: then it keeps
// no path, so that the first save asks for a name instead of replacing
// another project.
int ConvertRoadProjectToArea(COrvaliteDocument& document, const CString& extension, CString& log);
