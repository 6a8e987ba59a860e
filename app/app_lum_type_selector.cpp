//-----------------------------------------------------------------------------
// The application's product selector for the document's commands.
//-----------------------------------------------------------------------------
#include "app/app_lum_type_selector.h"

#include "app/orvalite_product_selector.h"
#include "luminaire_db/orv_database.h"
#include "photometry/lum_type.h"
#include "selection/locate_database.h"

bool CAppLumTypeSelector::LocateDatabase(std::string& path) {
    // A missing or unreadable file lets the user browse for another; the
    // selector opens the located file itself when it runs.
    COrvDatabase database;
    return LocateLuminaireDatabase(false, path, database, m_mainWindow);
}

void CAppLumTypeSelector::Attach(CProjData& project) {
    m_selector.Attach(&project);
}

void CAppLumTypeSelector::Detach(CProjData&) {
    m_selector.Detach();
}

int32_t CAppLumTypeSelector::GetAutoOpenAreas() const {
    return m_selector.GetAutoOpenAreas() ? 1 : 0;
}

void CAppLumTypeSelector::SetAutoOpenAreas(int32_t on) {
    m_selector.SetAutoOpenAreas(on != 0);
}

void CAppLumTypeSelector::SelectLuminaireTypes(int inputFormat, const std::string& path) {
    // The run's own list only shows the selector which names this run has
    // chosen; the types it lists belong to the project (the list owns
    // none).
    CListLumType chosen;
    m_selector.SelectLuminaireTypes(static_cast<EInputFormat>(inputFormat), path, m_parent,
                                    &chosen);
}

bool CAppLumTypeSelector::IsModified() const {
    return m_selector.IsModified() != 0;
}
