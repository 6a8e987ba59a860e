//-----------------------------------------------------------------------------
// The folder the company record dialogs open in: the per-machine setting
// "Vignette" under the application key (empty when not set).
//-----------------------------------------------------------------------------
#pragma once

#include <string>

class ISettingsStore;

// Empty without a store.
std::string VignetteFolderOf(const ISettingsStore* settings);
