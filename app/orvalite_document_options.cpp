//-----------------------------------------------------------------------------
// The project document: the project options sheet.
//-----------------------------------------------------------------------------
#include "app/model_coordinator.h"
#include "app/options_services.h"
#include "app/orvalite_document.h"
#include "controls/update_hints.h"
#include "options/proj_opt_sheet.h"
#include "project/proj_data.h"

namespace {

constexpr int kProjOptCaption = 557;

} // namespace

void COrvaliteDocument::EditProjectOptions() {
    const ProjOptEdition edition =
        m_services.edition ? ProjOptEditionOf(m_services.Flags()) : ProjOptEdition{};
    CProjOptSheet sheet(kProjOptCaption, m_project.get(), edition,
                        OptionsServicesOf(m_services.edition, m_services.preferences),
                        [this] { m_coordinator->UpdateAllRoomGrids(); });
    EditInDialog([&sheet] { return sheet.DoModal(); }, kHintModel);
}
