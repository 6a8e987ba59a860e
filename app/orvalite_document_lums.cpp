//-----------------------------------------------------------------------------
// The project document: the command that edits the individual luminaires.
//-----------------------------------------------------------------------------
#include "app/individual_lums.h"
#include "app/orvalite_document.h"
#include "controls/update_hints.h"
#include "platform/dialog.h"

void COrvaliteDocument::EditIndividualLums() {
    if (RunIndividualLumsSheet(m_project.get(), m_coordinator.get(), nullptr, m_services) != IDOK)
        return;
    SetModifiedFlag(TRUE);
    UpdateAllViews(nullptr, kHintModel);
}
