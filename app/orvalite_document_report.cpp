// Preparing the report: the road schemes, then the calculations it shows;
// what the report is made from.
#include "app/calc_controller.h"
#include "app/main_frame.h"
#include "app/model_coordinator.h"
#include "app/orvalite_app.h"
#include "app/orvalite_document.h"
#include "app/product_support.h"
#include "app/scene_builder.h"
#include "controls/message.h"
#include "project/proj_data.h"
#include "report/rep_sources.h"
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

CRepSources COrvaliteDocument::ReportSources() const {
    CRepSources sources;
    sources.project = m_project.get();
    sources.pathName = m_strPathName;
    const CModelCoordinator* coordinator = m_coordinator.get();
    sources.observerCode = [coordinator](const CObserver* observer) {
        std::string text;
        return coordinator->ObserverCode(observer, text);
    };
    sources.lumTypeCode = [coordinator](const CLumType* type) {
        return coordinator->LumTypeCode(type);
    };
    // The arrangement and switching-mode numbers of the installation data.
    sources.arrNumber = [coordinator](const CArr* arr) { return coordinator->ArrNumber(arr); };
    sources.swiModNumber = [coordinator](const CSwiMod* mode) {
        return coordinator->SwiModNumber(mode);
    };
    // Report figures take the scene the views build, for the report.
    CProjData* project = m_project.get();
    CModelCoordinator* mutableCoordinator = m_coordinator.get();
    sources.figureScene = [project, mutableCoordinator](int sceneKind, bool is3D, const CCalc* calc,
                                                        CDrawObjArray& out) {
        CDrawObjArray built;
        // The builder only reads the calculation.
        CSceneBuilder(project).BuildResultScene(sceneKind, built, is3D ? 1 : 0, 1,
                                                const_cast<CCalc*>(calc), mutableCoordinator);
        out.insert(out.end(), built.begin(), built.end());
    };
    sources.figureBounds = [project](const CCalc* calc, bool is3D, CVector3D& first,
                                     CVector3D& second) {
        const CSceneBuilder builder(project);
        if (!builder.HasSceneBounds(calc, is3D ? 1 : 0))
            return false;
        builder.GetSceneBounds(first, second, calc, is3D ? 1 : 0);
        return true;
    };
    sources.figureZoom = [project](const CCalc* calc, bool is3D) {
        return CSceneBuilder(project).GetScaleFactor(calc, is3D ? 1 : 0);
    };
    // Result figures are seen as the result views see them.
    sources.figureTransform = [](int sceneKind, const CCalc& calc, CPlacement& placement) {
        CSceneBuilder::GetResultViewTransform(placement, sceneKind, calc);
    };
    COrvaliteApp* app = GetOrvaliteApp();
    if (!app)
        return sources;
    CAppTextTables& texts = app->TextTables();
    sources.reportTexts = texts.RptTextTable();
    sources.dialogTexts = texts.DlgTextTable();
    sources.applicationText = app->GetProductName();
    sources.supportText = ReadSupplierText(app->DataFolder());
    sources.editionTitle = app->GetEditionTitle();
    sources.version = app->GetVersion();
    sources.summaryKind = app->reportKind;
    sources.useReciprocalFactors = app->UseReciprocalFactors();
    // Editions whose calculations choose direct or indirect light say which
    // in the results tables and on the result figures.
    sources.showResultTypes = app->resultTypeShown != 0;
    sources.status = [](int pane, const std::string& text) {
        const CWinApp* winApp = AfxGetApp();
        auto* frame = dynamic_cast<COrvaliteMainFrame*>(winApp ? winApp->m_pMainWnd : nullptr);
        if (frame && CWnd::IsWindow(frame->StatusBar().m_hWnd))
            frame->StatusBar().SetPaneText(pane, text.c_str());
    };
    return sources;
}
