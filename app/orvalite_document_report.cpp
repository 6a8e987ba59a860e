// Preparing the report: the road schemes, then the calculations it shows;
// what the report is made from.
#include "app/calc_controller.h"
#include "app/edition.h"
#include "app/main_frame.h"
#include "app/model_coordinator.h"
#include "app/orvalite_document.h"
#include "app/product_support.h"
#include "app/scene_builder.h"
#include "app/text_tables.h"
#include "controls/message.h"
#include "project/proj_data.h"
#include "report/rep_sources.h"
#include "road_design/road_layer.h"

namespace {
// "The project has no road schemes. Print anyway?"
constexpr int kMessageNoRoadSchemes = 192;

// The summary chapter of the edition's report.
SummaryKind SummaryOf(ReportKind kind) {
    switch (kind) {
    case ReportKind::RoomSummary:
        break;
    case ReportKind::GeneralSummary:
        return SummaryKind::General;
    case ReportKind::RoadChapters:
        return SummaryKind::Road;
    }
    return SummaryKind::Room;
}
} // namespace

BOOL COrvaliteDocument::PrepareReport() {
    CWnd* window = m_services.MainWindow();
    if (m_services.Flags().RoadReportCheck && m_project->GetRoadSchemes().GetCount() == 0 &&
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
    if (!m_services.edition || !m_services.texts)
        return sources;
    const CEdition& edition = *m_services.edition;
    const CAppTextTables& texts = *m_services.texts;
    sources.reportTexts = texts.RptTextTable();
    sources.dialogTexts = texts.DlgTextTable();
    sources.applicationText = CEdition::ProductName();
    sources.supportText = ReadSupplierText(m_services.DataFolder());
    sources.editionTitle = edition.Title();
    sources.version = edition.Version();
    sources.summaryKind = SummaryOf(edition.Flags().reportKind);
    sources.useReciprocalFactors = m_services.ReciprocalFactors();
    // Editions whose calculations choose direct or indirect light say which
    // in the results tables and on the result figures.
    sources.showResultTypes = edition.Flags().resultTypeShown != 0;
    sources.status = [services = m_services](int pane, const std::string& text) {
        auto* frame = dynamic_cast<COrvaliteMainFrame*>(services.MainWindow());
        if (frame && CWnd::IsWindow(frame->StatusBar().m_hWnd))
            frame->StatusBar().SetPaneText(pane, text.c_str());
    };
    return sources;
}
