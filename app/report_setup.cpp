//-----------------------------------------------------------------------------
// The report setup sheet run on the project (the document's command) and on
// the defaults for new projects (the main frame's command).
//-----------------------------------------------------------------------------
#include "app/report_setup.h"

#include <string>

#include "app/main_frame.h"
#include "app/orvalite_app.h"
#include "app/orvalite_document.h"
#include "model/rep_layout.h"
#include "project/def_settings.h"
#include "project/proj_data.h"
#include "report/rep_setup_sheet.h"

RepSetupEdition RepSetupEditionOf(const COrvaliteApp& app) {
    RepSetupEdition edition;
    for (int code = 1; code <= kRepComponentCount; ++code)
        edition.components[static_cast<size_t>(code)] =
            app.reportComponents[static_cast<size_t>(code)] != 0;
    edition.imaxGroup = app.reportImaxOptions != 0;
    edition.obtrusiveLightGroup = app.reportObtrusiveLightOptions != 0;
    edition.editionCode = app.GetEditionCode();
    edition.programFolder = app.DataFolder();
    return edition;
}

void COrvaliteDocument::OnReportSetup() {
    const COrvaliteApp* app = GetOrvaliteApp();
    CRepLayout& layout = m_project->GetRepLayout();
    const std::string language = layout.GetLanguage();
    CRepSetupSheet sheet(kReportSetupCaption, m_project.get(), &layout,
                         app ? RepSetupEditionOf(*app) : RepSetupEdition());
    if (EditInDialog([&sheet] { return sheet.DoModal(); }, kNoHint) &&
        layout.GetLanguage() != language)
        LoadReportTexts();
}

void COrvaliteMainFrame::OnReportSetupDefaults() {
    COrvaliteApp* app = GetOrvaliteApp();
    if (!app || !app->GetDefSettings())
        return;
    CRepSetupSheet sheet(kReportSetupDefaultsCaption, app->GetDefSettings(),
                         RepSetupEditionOf(*app));
    if (sheet.DoModal() == IDOK)
        app->SavePreferences();
}
