/*
 * Shows ten check boxes for what a view displays and carries them to and from the switches of a
 * CCalcPresSettings. The table kContents and the control ids in boxes run in parallel, so one
 * index gives the text, the switches and the box of a content. OnInitDialog loads the boxes and
 * OnKillActive stores them; in between the settings stay unchanged by this page. The 2-D and 3-D
 * classes differ only in their template, caption and ids.
 */
#include "options/proj_opt_view_page.h"

#include <cstdint>

#include "model/calc_pres_settings.h"

IMPLEMENT_DYNAMIC(CProjOptViewPage, COrvPropertyPage)
IMPLEMENT_DYNAMIC(CProjOpt2DViewPage, CProjOptViewPage)
IMPLEMENT_DYNAMIC(CProjOpt3DViewPage, CProjOptViewPage)

namespace {

using Switch = int16_t CCalcPresSettings::*;

// Positions in kContents and boxes of the contents that depend on the edition; they must move
// along when rows are inserted or reordered.
enum Content { kObservers = 4, kObstacles = 5, kWorkingPlane = 9 };

// Per content: its dialog text and the one or two switches it stands for.
struct ContentRow {
    int text;
    Switch first;
    // Null where the content has a single switch; it is tested before each use.
    Switch second;
};
constexpr ContentRow kContents[10] = {
    {560, &CCalcPresSettings::luminaires, nullptr},
    {967, &CCalcPresSettings::luminaireCodes, nullptr},
    {968, &CCalcPresSettings::luminaireLegend, nullptr},
    {969, &CCalcPresSettings::aimingArrows, nullptr},
    {970, &CCalcPresSettings::ownObserver, &CCalcPresSettings::otherObservers},
    {2141, &CCalcPresSettings::obstacles, nullptr},
    {575, &CCalcPresSettings::ownGrid, &CCalcPresSettings::otherGrids},
    {561, &CCalcPresSettings::ownField, &CCalcPresSettings::otherFields},
    {971, &CCalcPresSettings::drawings, nullptr},
    {1959, &CCalcPresSettings::workingPlane, nullptr},
};
constexpr int kGroupText = 984;

// An id needs to be unique only within its own page: 10023 is the obstacles box here and the
// aiming arrows box on the 3-D page.
constexpr ProjOptViewControls k2DControls = {
    {10019, 10017, 10018, 10013, 10020, 10023, 10016, 10015, 10014, 10021}, 10022};
constexpr ProjOptViewControls k3DControls = {
    {10029, 10027, 10028, 10023, 10030, 10033, 10026, 10025, 10024, 10031}, 10032};

constexpr int kHidden = 3;

} // namespace

CProjOptViewPage::CProjOptViewPage(UINT templateId, int captionNumber,
                                   const ProjOptViewControls& controls, CCalcPresSettings* settings,
                                   const ProjOptEdition& edition)
    : COrvPropertyPage(templateId, captionNumber), m_controls(controls), m_settings(settings),
      m_edition(edition) {}

void CProjOptViewPage::DoDataExchange(CDataExchange* dx) {
    COrvPropertyPage::DoDataExchange(dx);
    m_buttons.AttachAll(dx, m_controls.boxes);
}

BOOL CProjOptViewPage::OnInitDialog() {
    COrvPropertyPage::OnInitDialog();
    SetControlText(m_controls.group, kGroupText);
    for (int c = 0; c < 10; ++c) {
        const ContentRow& row = kContents[c];
        const int id = m_controls.boxes[c];
        SetControlText(id, row.text);
        const bool on = m_settings->*row.first != 0 || (row.second && m_settings->*row.second != 0);
        m_buttons.SetChecked(id, on);
    }
    if (!m_edition.observers)
        SetControlState(m_controls.boxes[kObservers], kHidden);
    if (!m_edition.obstacles)
        SetControlState(m_controls.boxes[kObstacles], kHidden);
    if (!m_edition.workingPlane)
        SetControlState(m_controls.boxes[kWorkingPlane], kHidden);
    return TRUE;
}

// Hidden boxes are stored too, with the state they were loaded with. A pair is evened out even if
// the user touched nothing: ownGrid 1 and otherGrids 0 load as a checked box, and both switches
// are then set from it.
BOOL CProjOptViewPage::OnKillActive() {
    for (int c = 0; c < 10; ++c) {
        const ContentRow& row = kContents[c];
        const int16_t on = m_buttons.Switch(m_controls.boxes[c]);
        m_settings->*row.first = on;
        if (row.second)
            m_settings->*row.second = on;
    }
    return TRUE;
}

CProjOpt2DViewPage::CProjOpt2DViewPage(CCalcPresSettings* settings, const ProjOptEdition& edition)
    : CProjOptViewPage(10001, 966, k2DControls, settings, edition) {}

CProjOpt3DViewPage::CProjOpt3DViewPage(CCalcPresSettings* settings, const ProjOptEdition& edition)
    : CProjOptViewPage(10002, 1007, k3DControls, settings, edition) {}
