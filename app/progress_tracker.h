//-----------------------------------------------------------------------------
// Weighted steps of a long computation shown as one percentage in the
// progress dialog, and the two plain callbacks through which the engine
// reports its progress to the tracker of the run in progress.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CCalcDef;
class CProgressDlg;
class CWnd;

class CProgressTracker {
public:
    // Shows the dialog ("Calculating", one line, Cancel).
    // userInterface: whether its dialog shows (app/progress_dlg.h); owner:
    // the window it disables while it shows (the main window).
    CProgressTracker(bool userInterface, CWnd* owner);
    CProgressTracker(const CProgressTracker&) = delete;
    CProgressTracker& operator=(const CProgressTracker&) = delete;
    ~CProgressTracker();

    // n steps of weight 0; no step begun.
    void SetStepCount(int n);
    void SetStepWeight(int index, float weight);
    // The label of the first line.
    void SetHeading(int dialogText);
    // The next step, its name shown on the first line.
    void BeginStep(const std::string& name);
    // The fraction (0..1) of the current step: the dialog's percentage;
    // 1 to go on, 0 after Cancel.
    int SetProgress(float fraction);
    void Close();

    int GetCurrentStep() const { return m_current; }
    CProgressDlg& Dialog() { return *m_dialog; }

    // The whole percentage of a run with these weights, at fraction of
    // step current (rounded; not clamped).
    static int Percent(const std::vector<float>& weights, int current, float fraction);

private:
    std::vector<float> m_weights;
    int m_current = -1;
    std::unique_ptr<CProgressDlg> m_dialog;
};

// The tracker the engine callbacks report to; null while no run is in progress.
CProgressTracker* CurrentProgressTracker();
void SetCurrentProgressTracker(CProgressTracker* tracker);

// The engine's progress: the current tracker's SetProgress; 1 without a run.
int16_t ProgressCallback(float fraction);
// The engine begins another weighted pass of the calculation.
void StepCallback(const CCalcDef& definition);
