//-----------------------------------------------------------------------------
// The main window's defaults commands whose sheets exist: the project
// options for new projects, the calculation presentation defaults and the
// miscellaneous defaults.
//-----------------------------------------------------------------------------
#include "app/main_frame.h"
#include "app/options_services.h"
#include "app/orvalite_app.h"
#include "app/vignette_folder.h"
#include "luminaire_db/orv_database.h"
#include "options/appl_field_def_sheet.h"
#include "options/calc_pres_def_sheet.h"
#include "options/env_opt_sheet.h"
#include "options/misc_def_sheet.h"
#include "options/proj_opt_sheet.h"
#include "options/room_default_dlg.h"
#include "project/def_settings.h"
#include "selection/locate_database.h"

namespace {

constexpr UINT kProjOptDefaultsCommand = 33026;
constexpr int kProjOptDefaultsCaption = 1185;
constexpr UINT kCalcPresDefaultsCommand = 33028;
constexpr int kCalcPresDefaultsCaption = 1135;
// The miscellaneous defaults: designer, company and finance.
constexpr UINT kMiscDefaultsCommand = 33024;
constexpr int kMiscDefaultsCaption = 904;
// Room defaults.
constexpr UINT kRoomDefaultsCommand = 33029;
// Application-field defaults.
constexpr UINT kApplFieldDefaultsCommand = 33023;
constexpr int kApplFieldDefaultsCaption = 1136;
// Environment options.
constexpr UINT kEnvOptCommand = 33030;
constexpr int kEnvOptCaption = 923;
constexpr const char* kRTablesSetting = "RTables";

} // namespace

void COrvaliteMainFrame::MapOptionsCommands() {
    const auto enabled = [](CCmdUI* ui) {
        const COrvaliteApp* app = GetOrvaliteApp();
        ui->Enable(app && app->GetDefSettings());
    };
    MapCommand(kProjOptDefaultsCommand, [] {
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
    // Room defaults: the dialog edits working copies, OK makes them the
    // defaults of new rooms.
    MapCommand(kRoomDefaultsCommand, [this] {
        COrvaliteApp* app = GetOrvaliteApp();
        if (!app || !app->GetDefSettings())
            return;
        CDefSettings& defaults = *app->GetDefSettings();
        CReflectanceSet reflectances = defaults.GetRoomReflectances();
        CReflectanceSetArray presets(defaults.GetReflectancePresets());
        float height = defaults.workingPlaneHeightM;
        float zoneWidth = defaults.borderZoneWidthM;
        int16_t useZones = defaults.borderZones;
        int16_t computeUgr = defaults.computeUGR;
        CRoomDefaultDialog dialog(&reflectances, &presets, &height, &zoneWidth, &useZones,
                                  &computeUgr, this);
        if (dialog.DoModal() != IDOK)
            return;
        defaults.SetRoomReflectances(reflectances);
        defaults.SetReflectancePresets(presets);
        defaults.workingPlaneHeightM = height;
        defaults.borderZoneWidthM = zoneWidth;
        defaults.borderZones = useZones;
        defaults.computeUGR = computeUgr;
        app->SavePreferences();
    });
    MapUpdate(kRoomDefaultsCommand, enabled);
    // Application-field defaults: the sheet shows the edition's field types.
    MapCommand(kApplFieldDefaultsCommand, [] {
        COrvaliteApp* app = GetOrvaliteApp();
        if (!app || !app->GetDefSettings())
            return;
        ApplFieldTypesOffered offered{};
        for (std::size_t type = 0; type < offered.size(); ++type)
            offered[type] = app->fieldTypes[type] != 0;
        CApplFieldDefSheet sheet(kApplFieldDefaultsCaption, app->GetDefSettings(), offered);
        if (sheet.DoModal() == IDOK)
            app->SavePreferences();
    });
    MapUpdate(kApplFieldDefaultsCommand, enabled);
    // Environment options: per-machine folders and database file; the open
    // projects reload their R-tables when the R-table folder changed.
    MapCommand(kEnvOptCommand, [this] {
        COrvaliteApp* app = GetOrvaliteApp();
        if (!app || !app->GetDefSettings())
            return;
        EnvOptServices services;
        services.readSetting = [app](const char* name) {
            return app->GetRegString(RegRoot::PerMachine, "", name, "");
        };
        services.writeSetting = [app](const char* name, const CString& value) {
            return app->SetRegString(RegRoot::PerMachine, "", name, value);
        };
        // Browsing for the database always browses, starting at the current
        // file, and takes only a file that opens as a luminaire database.
        services.browseDatabase = [this](CString& path) {
            std::string located = path;
            COrvDatabase database;
            if (!LocateLuminaireDatabase(true, located, database, this))
                return false;
            path = located;
            return true;
        };
        EnvOptEdition edition;
        edition.rTableFolder = app->rTableFolderOption != 0;
        edition.requirementFolder = app->requirementFolderOption != 0;
        const CString rTables = app->GetRegString(RegRoot::PerMachine, "", kRTablesSetting, "");
        CEnvOptSheet sheet(kEnvOptCaption, app->GetDefSettings(), edition, services);
        if (sheet.DoModal() != IDOK)
            return;
        if (app->GetRegString(RegRoot::PerMachine, "", kRTablesSetting, "") != rTables)
            app->ReloadRTables();
        app->SavePreferences();
    });
    MapUpdate(kEnvOptCommand, enabled);
}
