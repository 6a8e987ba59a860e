/*
 * Passes the road layer's requests on to one document and holds the two progress displays that a
 * computation may use, a tracker and a search dialog. Each display exists from its opening call to
 * its closing call, and the step, line and percent calls reach it only in between. Outside that
 * span they do nothing or answer with a fixed value, so the layer can call them without asking
 * whether a display is open.
 */
#include "app/document_road_host.h"

#include "app/edition_flags.h"
#include "app/orvalite_document.h"
#include "app/progress_dlg.h"
#include "app/progress_tracker.h"
#include "controls/control_text.h"
#include "controls/update_hints.h"
#include "project/def_settings.h"

CDocumentRoadHost::CDocumentRoadHost(COrvaliteDocument& document) : m_document(document) {}

// Defined here rather than in the header because the unique_ptr members need the full types to
// delete, and the header only declares the tracker and dialog classes.
CDocumentRoadHost::~CDocumentRoadHost() = default;

CProjData* CDocumentRoadHost::GetProject() {
    return m_document.GetProject();
}

const CDefSettings* CDocumentRoadHost::GetDefaults() {
    if (const CDefSettings* defaults = m_document.GetDefSettings())
        return defaults;
    // Made on the first request that finds no document settings and then kept, so later calls get
    // the same object and the pointer lasts as long as this host.
    if (!m_builtIn)
        m_builtIn = std::make_unique<CDefSettings>();
    return m_builtIn.get();
}

std::string CDocumentRoadHost::DialogText(int number) {
    return GetControlText(number);
}

bool CDocumentRoadHost::HasRoadSummary() {
    return m_document.Services().Flags().reportKind == ReportKind::RoadChapters;
}

void CDocumentRoadHost::CloseResultViews() {
    m_document.CloseResultViews(nullptr);
}

void CDocumentRoadHost::SetModified() {
    m_document.SetModifiedFlag(TRUE);
}

void CDocumentRoadHost::UpdateAllViews() {
    // The null sender means that no view is left out of the update.
    m_document.UpdateAllViews(nullptr, kHintRebuild);
}

void CDocumentRoadHost::BeginProgress(int headingText, const std::vector<float>& weights) {
    m_tracker = std::make_unique<CProgressTracker>(m_document.Services().UserInterface(),
                                                   m_document.Services().MainWindow());
    // The engine callbacks and the tests find the tracker of the run.
    SetCurrentProgressTracker(m_tracker.get());
    m_tracker->SetHeading(headingText);
    // The count goes in before the weights, whose indices run below it: three weights give a count
    // of 3 and indices 0, 1 and 2.
    m_tracker->SetStepCount(static_cast<int>(weights.size()));
    for (size_t i = 0; i < weights.size(); ++i)
        m_tracker->SetStepWeight(static_cast<int>(i), weights[i]);
}

void CDocumentRoadHost::BeginProgressStep(const std::string& name) {
    if (m_tracker)
        m_tracker->BeginStep(name);
}

int CDocumentRoadHost::SetProgress(float fraction) {
    // Without a tracker the answer is 1, as in SetSearchPercent without a dialog.
    return m_tracker ? m_tracker->SetProgress(fraction) : 1;
}

void CDocumentRoadHost::EndProgress() {
    if (m_tracker)
        m_tracker->Close();
    m_tracker.reset();
}

void CDocumentRoadHost::OpenSearchDialog(int titleText, int cancelText,
                                         const std::vector<int>& lineTexts) {
    CWnd* parent = m_document.Services().MainWindow();
    m_search =
        std::make_unique<CProgressDlg>(titleText, cancelText, static_cast<int>(lineTexts.size()),
                                       parent, m_document.Services().UserInterface());
    m_search->Create(parent);
    for (size_t i = 0; i < lineTexts.size(); ++i)
        m_search->SetLineText(static_cast<int>(i), lineTexts[i]);
}

void CDocumentRoadHost::SetSearchLine(int line, const std::string& value,
                                      const std::string& position) {
    if (m_search)
        m_search->SetLineValues(line, value, position);
}

int CDocumentRoadHost::SetSearchPercent(int percent) {
    return m_search ? m_search->SetPercent(percent) : 1;
}

// A click on the cancel button waits in the message queue while the search computes, so the queue
// is worked off before the flag is read. Other message handlers can therefore run inside this
// call.
bool CDocumentRoadHost::SearchCancelled() {
    if (!m_search)
        return false;
    m_search->PumpMessages();
    return m_search->IsCancelled();
}

void CDocumentRoadHost::CloseSearchDialog() {
    // The window goes first, while its object still exists to receive the messages of its
    // destruction. A second call finds no dialog and does nothing.
    if (m_search)
        m_search->DestroyWindow();
    m_search.reset();
}
