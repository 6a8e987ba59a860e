//-----------------------------------------------------------------------------
// The project document: the Arranged Luminaires command and its list. Each
// change the list or its sheet commits updates the views and marks the
// document modified at once.
//-----------------------------------------------------------------------------
#include "app/arr_list.h"
#include "app/document_commands.h"
#include "app/orvalite_document.h"

void COrvaliteDocument::EditArrangements() {
    CArrsLinks links = ArrListLinks(m_project.get(), m_coordinator.get(), m_services);
    links.sheet.documentChanged = [this](int hint) {
        SetModifiedFlag(TRUE);
        UpdateAllViews(nullptr, hint);
    };
    links.markModified = [this] { SetModifiedFlag(TRUE); };
    // No parent: the dialog stands over whichever window is active.
    CArrsDlg dialog(links, nullptr);
    dialog.DoModal();
}
