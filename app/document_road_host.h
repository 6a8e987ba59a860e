//-----------------------------------------------------------------------------
// The project document as the road layer's host: its project and views,
// the application's defaults and texts, the progress tracker of one
// computation and the progress dialog of an optimisation.
//-----------------------------------------------------------------------------
#pragma once

#include <memory>

#include "road_design/road_layer_host.h"

class COrvaliteDocument;
class CProgressDlg;
class CProgressTracker;

class CDocumentRoadHost : public IRoadLayerHost {
public:
    explicit CDocumentRoadHost(COrvaliteDocument& document);
    ~CDocumentRoadHost() override;

    CProjData* GetProject() override;
    const CDefSettings* GetDefaults() override;
    std::string DialogText(int number) override;
    bool HasRoadSummary() override;
    void CloseResultViews() override;
    void SetModified() override;
    void UpdateAllViews() override;
    void BeginProgress(int headingText, const std::vector<float>& weights) override;
    void BeginProgressStep(const std::string& name) override;
    int SetProgress(float fraction) override;
    void EndProgress() override;
    void OpenSearchDialog(int titleText, int cancelText,
                          const std::vector<int>& lineTexts) override;
    void SetSearchLine(int line, const std::string& value, const std::string& position) override;
    int SetSearchPercent(int percent) override;
    bool SearchCancelled() override;
    void CloseSearchDialog() override;

private:
    COrvaliteDocument& m_document;
    // The built-in defaults when the program runs without an application.
    std::unique_ptr<CDefSettings> m_builtIn;
    std::unique_ptr<CProgressTracker> m_tracker;
    std::unique_ptr<CProgressDlg> m_search;
};
