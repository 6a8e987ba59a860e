//-----------------------------------------------------------------------------
// The folder of the company record dialogs.
//-----------------------------------------------------------------------------
#include "app/vignette_folder.h"

#include "app/orvalite_app.h"

std::string VignetteFolderOf(const COrvaliteApp* app) {
    return app ? std::string(app->GetRegString(RegRoot::PerMachine, "", "Vignette", ""))
               : std::string();
}
