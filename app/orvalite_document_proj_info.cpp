//-----------------------------------------------------------------------------
// The project document: the project information sheet.
//-----------------------------------------------------------------------------
#include "app/orvalite_document.h"
#include "app/vignette_folder.h"
#include "options/proj_info_sheet.h"
#include "project/proj_data.h"

namespace {

constexpr int kProjInfoCaption = 854;

} // namespace

void COrvaliteDocument::EditProjectInfo() {
    CProjInfoSheet sheet(kProjInfoCaption, m_project.get(), VignetteFolderOf(m_services.settings));
    EditInDialog([&sheet] { return sheet.DoModal(); }, kNoHint,
                 [this, &sheet] { m_project->GetProjInfo() = *sheet.GetProjInfo(); });
}
