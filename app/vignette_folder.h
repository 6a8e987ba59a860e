//-----------------------------------------------------------------------------
// The folder the company record dialogs open in: the per-machine setting
// "Vignette" under the application key (empty when not set).
//-----------------------------------------------------------------------------
#pragma once

#include <string>

class COrvaliteApp;

// Empty without an application.
std::string VignetteFolderOf(const COrvaliteApp* app);
