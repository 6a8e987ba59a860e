// Preparing the report: the road schemes, then the calculations it shows.
#include "app/calc_controller.h"
#include "app/orvalite_app.h"
#include "app/orvalite_document.h"
#include "controls/message.h"
#include "project/proj_data.h"
#include "road_design/road_layer.h"

namespace {
// "The project has no road schemes. Print anyway?"
constexpr int kMessageNoRoadSchemes = 192;
} // namespace

BOOL COrvaliteDocument::PrepareReport() {
    COrvaliteApp* app = GetOrvaliteApp();
    CWnd* window = app ? app->m_pMainWnd : nullptr;
    if (app && app->RoadReportCheck && m_project->GetRoadSchemes().GetCount() == 0 &&
        ShowMessage(kMessageYesNo, kMessageNoRoadSchemes) != IDYES)
        return FALSE;
    if (!m_roadLayer->ComputeForReport(window))
        return FALSE;
    return m_calcController->ComputeForReport(window) ? TRUE : FALSE;
}
