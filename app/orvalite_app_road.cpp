//-----------------------------------------------------------------------------
// The application's side of the road profile sheet: what the requirement
// files of the run are, and the profile of the defaults for new projects.
//-----------------------------------------------------------------------------
#include "app/orvalite_app.h"
#include "project/def_settings.h"
#include "road/road_profile.h"
#include "road_design/profile_sheet.h"

RequirementFileSetup COrvaliteApp::RequirementFiles() const {
    RequirementFileSetup files;
    files.kind.signature = GetRequirementFileTitle();
    files.kind.fileKind = archiveEditionCode;
    files.kind.version = GetVersion();
    files.editionTitle = GetEditionTitle();
    files.initialFolder = GetRegString(RegRoot::PerMachine, "", "Requirement", "");
    return files;
}

void COrvaliteApp::EditProfileDefaults() {
    if (!m_defaults)
        return;
    CRoadProfile copy(m_defaults->GetRoadProfile());
    CProfileSheet sheet(kProfileSheetDefaultsCaption, &copy, true, false, false,
                        RequirementFiles());
    if (sheet.DoModal() != IDOK)
        return;
    m_defaults->SetRoadProfile(copy);
    SavePreferences();
}
