//-----------------------------------------------------------------------------
// The main window's defaults commands whose sheets exist: the project
// options for new projects and the calculation presentation defaults.
//-----------------------------------------------------------------------------
#include "app/main_frame.h"
#include "app/options_services.h"
#include "app/orvalite_app.h"
#include "options/proj_opt_sheet.h"
#include "project/def_settings.h"

namespace {

constexpr UINT kProjOptDefaultsCommand = 33026;
constexpr int kProjOptDefaultsCaption = 1185;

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
        sheet.m_pParentWnd = this;
        if (sheet.DoModal() == IDOK)
            app->SavePreferences();
    });
    MapUpdate(kProjOptDefaultsCommand, enabled);
}
