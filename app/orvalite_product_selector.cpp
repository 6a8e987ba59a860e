//-----------------------------------------------------------------------------
// The application's product selector hooks.
//-----------------------------------------------------------------------------
#include "app/orvalite_product_selector.h"

#include "edit_room_lum/lum_details_sheet.h"
#include "edit_room_lum/lumen_method.h"
#include "photometry/lum_type.h"
#include "project/proj_data.h"

namespace {

// The details sheet's caption when it only shows a type.
constexpr int kDetailsViewCaption = 308;

} // namespace

void COrvaliteProductSelector::Attach(CProjData* project) {
    m_project = project;
    m_added = 0;
    SetProjectHasRoom(project && project->HasRoom() != 0);
}

void COrvaliteProductSelector::Detach() {
    m_project = nullptr;
}

bool COrvaliteProductSelector::AddLuminaireType(CLumType* type) {
    // A refused type stays with the selector, which destroys it: the
    // project never holds it, so it is freed exactly once.
    if (!m_project || !m_project->AddLumType(type))
        return false;
    m_added = 1;
    return true;
}

bool COrvaliteProductSelector::ReplaceLuminaireType(CLumType*, CLumType*) {
    return false;
}

void COrvaliteProductSelector::ShowDetails(const CLumType& type) {
    CLumDetailsSheet sheet(kDetailsViewCaption, type, kLumDetailsViewOnly,
                           m_project ? &m_project->GetLumTypes() : nullptr, GetReciprocalFactors());
    sheet.DoModal();
}

double COrvaliteProductSelector::GetLumTypeValue(const CLumType& type) {
    return m_project ? LumenMethodEstimate(*m_project, type) : 0.0;
}

void COrvaliteProductSelector::GetLumTypeNames(std::vector<std::string>& names) {
    names.clear();
    if (!m_project)
        return;
    const CListLumType& types = m_project->GetLumTypes();
    for (int16_t i = 0; i < types.GetCount(); ++i)
        names.push_back(types.GetAt(i)->GetName());
}

bool COrvaliteProductSelector::LumTypeExists(const std::string& name) {
    return m_project && m_project->GetLumTypes().FindByName(name) != nullptr;
}
