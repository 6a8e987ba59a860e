//-----------------------------------------------------------------------------
// The progress tracker and the engine callbacks.
//-----------------------------------------------------------------------------
#include "app/progress_tracker.h"

#include "app/progress_dlg.h"
#include "base/process_hooks.h"
#include "calc/calc_def.h"

namespace {

constexpr int kTitleText = 714;
constexpr int kCancelText = 716;
// Keeps the total above zero when every weight is 0.
constexpr long double kTinyTotal = 1e-7L;

// The engine callbacks take no context argument, so they find their tracker through this pointer.
// It owns nothing: constructing a tracker leaves it unchanged, SetCurrentProgressTracker sets it,
// and the tracker's destructor clears it.
CProgressTracker* g_currentTracker = nullptr;
[[maybe_unused]] const bool kTrackerRegistered = RegisterProcessHookValue(
    "current progress tracker", [] { return HookValue(g_currentTracker); });

} // namespace

CProgressTracker::CProgressTracker(bool userInterface, CWnd* owner)
    : m_dialog(std::make_unique<CProgressDlg>(kTitleText, kCancelText, 1, owner, userInterface)) {
    m_dialog->Create(owner);
}

CProgressTracker::~CProgressTracker() {
    // Another tracker may have become current in the meantime, and its registration must survive
    // this one's end.
    if (g_currentTracker == this)
        g_currentTracker = nullptr;
}

// Discards all earlier weights, so it has to come before SetStepWeight. The current step is -1
// because BeginStep increments first, which makes the first step index 0.
void CProgressTracker::SetStepCount(int n) {
    m_weights.assign(static_cast<size_t>(n > 0 ? n : 0), 0.0f);
    m_current = -1;
}

void CProgressTracker::SetStepWeight(int index, float weight) {
    if (index >= 0 && index < static_cast<int>(m_weights.size()))
        m_weights[static_cast<size_t>(index)] = weight;
}

void CProgressTracker::SetHeading(int dialogText) {
    m_dialog->SetLineText(0, dialogText);
}

void CProgressTracker::BeginStep(const std::string& name) {
    ++m_current;
    m_dialog->SetLineString(0, name);
}

// Finished steps count in full and the current one by its fraction. With weights 1 and 3, current
// 1 and fraction 0.25, this gives (1 + 0.75) / 4 = 43.75 %, so 44 is returned. A current step
// outside the table adds nothing of its own: -1 gives 0 %.
int CProgressTracker::Percent(const std::vector<float>& weights, int current, float fraction) {
    long double done = 0, total = kTinyTotal;
    for (size_t i = 0; i < weights.size(); ++i) {
        total += weights[i];
        if (static_cast<int>(i) < current)
            done += weights[i];
    }
    const long double weight = current >= 0 && current < static_cast<int>(weights.size())
                                   ? weights[static_cast<size_t>(current)]
                                   : 0;
    return static_cast<int>((done + fraction * weight) / total * 100 + 0.5L);
}

// The dialog may dispatch waiting messages in this call, so window handlers can run before it
// returns.
int CProgressTracker::SetProgress(float fraction) {
    return m_dialog->SetPercent(Percent(m_weights, m_current, fraction));
}

// Only the window goes; the dialog object lives on with the tracker, so its cancel flag can still
// be read.
void CProgressTracker::Close() {
    m_dialog->DestroyWindow();
}

CProgressTracker* CurrentProgressTracker() {
    return g_currentTracker;
}

void SetCurrentProgressTracker(CProgressTracker* tracker) {
    g_currentTracker = tracker;
}

int16_t ProgressCallback(float fraction) {
    return g_currentTracker ? static_cast<int16_t>(g_currentTracker->SetProgress(fraction)) : 1;
}

void StepCallback(const CCalcDef& definition) {
    if (g_currentTracker)
        g_currentTracker->BeginStep(definition.GetName());
}
