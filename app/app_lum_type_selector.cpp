//-----------------------------------------------------------------------------
// The application's product selector for the document's commands.
//-----------------------------------------------------------------------------
#include "app/app_lum_type_selector.h"

#include <filesystem>
#include <system_error>

#include "app/orvalite_product_selector.h"
#include "photometry/lum_type.h"

bool CAppLumTypeSelector::LocateDatabase(std::string& path) {
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(path, error);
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
