/*
 * Shows the view settings, the colour legend and the iso mode as check boxes and radio choices.
 * The view settings are edited through a pointer to an object the page does not own, while legend
 * and mode are kept in the page and fetched with its getters. Both kinds pass to the controls in
 * OnInitDialog and come back in OnKillActive, with a table of member pointers linking each view
 * box to its setting.
 */
#include "options/calc_pres_def_general_page.h"

#include "model/calc_pres_settings.h"

IMPLEMENT_DYNAMIC(CCalcPresDefGeneralPage, COrvPropertyPage)

namespace {

constexpr UINT kTemplate = 8001;
constexpr int kCaptionText = 1094;

// The same number as the template is no clash: dialog templates and the controls inside a dialog
// are numbered separately.
constexpr int kColorLegend = 8001;
constexpr int kRoom = 8009;
constexpr int kOwnObserver = 8004;
constexpr int kOtherObservers = 8012;
constexpr int kObstacles = 8017;
constexpr int kRelative = 8016;
constexpr int kAbsolute = 8015;

constexpr int kTexts[][2] = {
    {8014, 460}, {8013, 1101}, {kRelative, 467}, {kAbsolute, 468}, {kColorLegend, 1100}};

// The thirteen boxes of the view settings: control, text, switch.
struct SettingsBox {
    int id;
    int text;
    int16_t CCalcPresSettings::*member;
};
// Attaching, filling and reading back all run over this table, so a new setting needs a row here
// and a control in the template. The row order has no effect on which setting a box edits.
constexpr SettingsBox kBoxes[] = {
    {kRoom, 2007, &CCalcPresSettings::room},
    {8003, 1586, &CCalcPresSettings::ownGrid},
    {8011, 1587, &CCalcPresSettings::otherGrids},
    {8005, 463, &CCalcPresSettings::drawings},
    {8008, 462, &CCalcPresSettings::luminaires},
    {8000, 1097, &CCalcPresSettings::aimingArrows},
    {kObstacles, 2142, &CCalcPresSettings::obstacles},
    {kOwnObserver, 1588, &CCalcPresSettings::ownObserver},
    {kOtherObservers, 1589, &CCalcPresSettings::otherObservers},
    {8002, 1584, &CCalcPresSettings::ownField},
    {8010, 1585, &CCalcPresSettings::otherFields},
    {8006, 1096, &CCalcPresSettings::luminaireCodes},
    {8007, 464, &CCalcPresSettings::luminaireLegend},
};

constexpr int kHidden = 3;

} // namespace

// The settings object must outlive the page, which keeps the pointer and writes through it.
CCalcPresDefGeneralPage::CCalcPresDefGeneralPage(CCalcPresSettings* settings,
                                                 const CalcPresEdition& edition,
                                                 int16_t colorLegend, int16_t isoMode)
    : COrvPropertyPage(kTemplate, kCaptionText), m_settings(settings), m_edition(edition) {
    Load(colorLegend, isoMode);
}

// Takes no view settings: whoever reloads the page also renews the object behind m_settings. The
// controls pick up the new values in OnInitDialog.
void CCalcPresDefGeneralPage::Load(int16_t colorLegend, int16_t isoMode) {
    m_colorLegend = colorLegend;
    m_isoMode = isoMode;
}

void CCalcPresDefGeneralPage::DoDataExchange(CDataExchange* dx) {
    COrvPropertyPage::DoDataExchange(dx);
    for (const SettingsBox& box : kBoxes)
        m_buttons.Attach(dx, box.id);
    for (int id : {kColorLegend, kRelative, kAbsolute})
        m_buttons.Attach(dx, id);
}

BOOL CCalcPresDefGeneralPage::OnInitDialog() {
    COrvPropertyPage::OnInitDialog();
    for (const auto& text : kTexts)
        SetControlText(text[0], text[1]);
    for (const SettingsBox& box : kBoxes) {
        SetControlText(box.id, box.text);
        m_buttons.SetChecked(box.id, m_settings->*box.member != 0);
    }
    m_buttons.SetChecked(kColorLegend, m_colorLegend != 0);
    m_buttons.SetChecked(kAbsolute, m_isoMode != 0);
    m_buttons.SetChecked(kRelative, m_isoMode == 0);
    // Hiding comes after the boxes got their state, so a hidden box still carries its setting when
    // OnKillActive reads it.
    if (!m_edition.room)
        SetControlState(kRoom, kHidden);
    if (!m_edition.observers) {
        SetControlState(kOwnObserver, kHidden);
        SetControlState(kOtherObservers, kHidden);
    }
    if (!m_edition.obstacles)
        SetControlState(kObstacles, kHidden);
    return TRUE;
}

BOOL CCalcPresDefGeneralPage::OnKillActive() {
    for (const SettingsBox& box : kBoxes)
        m_settings->*box.member = m_buttons.Switch(box.id);
    m_colorLegend = m_buttons.Switch(kColorLegend);
    // The mode comes back as 0 or 1 whatever was loaded: a stored 2 checks the absolute button and
    // returns as 1.
    m_isoMode = m_buttons.IsChecked(kRelative) ? 0 : 1;
    return TRUE;
}
