//-----------------------------------------------------------------------------
// The folder of the company record dialogs.
//-----------------------------------------------------------------------------
#include "app/vignette_folder.h"

#include "app/settings_store.h"

// Asks the store at each call and keeps nothing; the null test comes first because the store is
// called through the pointer.
std::string VignetteFolderOf(const ISettingsStore* settings) {
    return settings ? std::string(settings->GetString(RegRoot::PerMachine, "", "Vignette", ""))
                    : std::string();
}
