//-----------------------------------------------------------------------------
// The project document: what the road commands decide before and after their
// dialogs: whether an edited profile makes the road design new, and whether
// the road schemes editor may open.
//-----------------------------------------------------------------------------
#include "app/document_commands.h"
#include "app/orvalite_document.h"
#include "controls/message.h"
#include "project/proj_data.h"
#include "road/road_profile.h"
#include "road_design/profile_sheet.h"
#include "road_design/road_layer.h"
#include "road_design/schemes_editor_dlg.h"

namespace {

// Messages before the road schemes editor: no luminaire types, no R-tables.
constexpr int kMessageNoLumTypes = 184;
constexpr int kMessageNoRTables = 185;

} // namespace

bool ProfileNeedsRegeneration(const CRoadProfile& stored, const CRoadProfile& edited) {
    return edited.DiffersForDesign(stored) || edited.RequirementsDiffer(stored) ||
           edited.PositionDiffers(stored);
}

void COrvaliteDocument::TakeEditedProfile(const CRoadProfile& edited) {
    // The warning before generated objects are replaced offers only OK.
    const bool regenerate = ProfileNeedsRegeneration(m_project->GetRoadProfile(), edited) &&
                            m_roadLayer->ConfirmRegenerate(kMessageWarning) != 0;
    m_project->SetRoadProfile(edited);
    SetModifiedFlag(TRUE);
    if (regenerate)
        m_roadLayer->Regenerate();
}

void COrvaliteDocument::EditProfile() {
    CRoadProfile copy(m_project->GetRoadProfile());
    const bool application = m_services.edition && m_services.settings;
    CProfileSheet sheet(kProfileSheetProjectCaption, &copy, false, true, true,
                        application ? RequirementFilesOf(*m_services.edition, *m_services.settings,
                                                         m_services.DataFolder())
                                    : RequirementFileSetup());
    // Taking the profile marks the document modified and remakes the road
    // design when it depends on what changed.
    EditInDialog([&sheet] { return sheet.DoModal(); }, kNoHint,
                 [this, &copy] { TakeEditedProfile(copy); });
}

bool COrvaliteDocument::ConfirmSchemesEditor() {
    if (m_project->GetLumTypes().GetCount() == 0) {
        ShowMessage(kMessageWarning, kMessageNoLumTypes);
        return false;
    }
    if (m_project->GetRTables().GetCount() == 0) {
        ShowMessage(kMessageWarning, kMessageNoRTables);
        return false;
    }
    return m_roadLayer->ConfirmRegenerate(kMessageOkCancel) != 0;
}

void COrvaliteDocument::EditSchemes() {
    if (!ConfirmSchemesEditor())
        return;
    CSchemesEditorDlg editor(m_project.get(), m_roadLayer.get(), nullptr);
    editor.DoModal();
}
