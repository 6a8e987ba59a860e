//-----------------------------------------------------------------------------
// The main window's defaults commands whose sheets exist: the project
// options for new projects, the calculation presentation defaults and the
// miscellaneous defaults.
//-----------------------------------------------------------------------------
#include "app/main_frame.h"
#include "app/options_services.h"
#include "app/orvalite_app.h"
#include "app/vignette_folder.h"
#include "options/calc_pres_def_sheet.h"
#include "options/misc_def_sheet.h"
#include "options/proj_opt_sheet.h"
#include "project/def_settings.h"

namespace {

constexpr UINT kProjOptDefaultsCommand = 33026;
constexpr int kProjOptDefaultsCaption = 1185;
constexpr UINT kCalcPresDefaultsCommand = 33028;
constexpr int kCalcPresDefaultsCaption = 1135;
// The miscellaneous defaults: designer, company and finance.
constexpr UINT kMiscDefaultsCommand = 33024;
constexpr int kMiscDefaultsCaption = 904;

} // namespace

void COrvaliteMainFrame::MapOptionsCommands() {
    const auto enabled = [](CCmdUI* ui) {
        const COrvaliteApp* app = GetOrvaliteApp();
        ui->Enable(app && app->GetDefSettings());
    };
    MapCommand(kProjOptDefaultsCommand, [this] {
        COrvaliteApp* app = GetOrvaliteApp();
        if (!app || !app->GetDefSettings())
            return;
        CProjOptDefSheet sheet(kProjOptDefaultsCaption, app->GetDefSettings(),
                               ProjOptEditionOf(*app), OptionsServicesOf(app));
        if (sheet.DoModal() == IDOK)
            app->SavePreferences();
    });
    MapUpdate(kProjOptDefaultsCommand, enabled);
    MapCommand(kCalcPresDefaultsCommand, [] {
        COrvaliteApp* app = GetOrvaliteApp();
        if (!app || !app->GetDefSettings())
            return;
        CCalcPresDefSheet sheet(kCalcPresDefaultsCaption, app->GetDefSettings(),
                                CalcPresEditionOf(*app), OptionsServicesOf(app));
        if (sheet.DoModal() == IDOK)
            app->SavePreferences();
    });
    MapUpdate(kCalcPresDefaultsCommand, enabled);
    // The miscellaneous defaults sheet.
    MapCommand(kMiscDefaultsCommand, [] {
        COrvaliteApp* app = GetOrvaliteApp();
        if (!app || !app->GetDefSettings())
            return;
        CMiscDefSheet sheet(kMiscDefaultsCaption, app->GetDefSettings(), VignetteFolderOf(app));
        if (sheet.DoModal() == IDOK)
            app->SavePreferences();
    });
    MapUpdate(kMiscDefaultsCommand, enabled);
}
