//-----------------------------------------------------------------------------
// CCalcPresOptGeneralPage.
//-----------------------------------------------------------------------------
#include "edit_field_grid_calc/calc_pres_opt_general_page.h"

// Edits the view content switches, the colour legend flag and the iso mode on fields of the page's
// own, copied from the calculation's options at construction. OnInitDialog puts these fields into
// the buttons and OnKillActive reads the buttons back when the page is left. TakeSwitchesInto and
// the getters hand out the fields and not the controls, so they give the state of the last
// successful OnKillActive. One table ties each check box to its text and its settings member, and
// every loop over the switches follows it.
IMPLEMENT_DYNAMIC(CCalcPresOptGeneralPage, CCalcPresOptPage)

namespace {

constexpr int kTabText = 1221;
constexpr int kNameId = 2060;
constexpr int kNameLabelId = 2065;
constexpr int kNameLabelText = 1223;

// A check box of the view content: its control, its text and the switch.
struct ViewSwitch {
    int id;
    int text;
    int16_t CCalcPresSettings::*field;
};

// A row's position is also the position of its button in m_switches. A new row needs kSwitchCount
// raised with it; a count above the number of rows would leave entries with id 0 and a null member
// pointer.
constexpr ViewSwitch kViewSwitches[CCalcPresOptGeneralPage::kSwitchCount] = {
    {2055, 1217, &CCalcPresSettings::luminaires},
    {2053, 1214, &CCalcPresSettings::luminaireCodes},
    {2054, 1209, &CCalcPresSettings::luminaireLegend},
    {2047, 1219, &CCalcPresSettings::aimingArrows},
    {2052, 1218, &CCalcPresSettings::drawings},
    {CCalcPresOptGeneralPage::kRoomId, 2006, &CCalcPresSettings::room},
    {2049, 1578, &CCalcPresSettings::ownField},
    {2057, 1579, &CCalcPresSettings::otherFields},
    {2050, 1580, &CCalcPresSettings::ownGrid},
    {2058, 1581, &CCalcPresSettings::otherGrids},
    {CCalcPresOptGeneralPage::kOwnObserverId, 1582, &CCalcPresSettings::ownObserver},
    {CCalcPresOptGeneralPage::kOtherObserversId, 1583, &CCalcPresSettings::otherObservers},
    {CCalcPresOptGeneralPage::kObstaclesId, 2143, &CCalcPresSettings::obstacles},
};

// Group boxes, the colour legend and the method's radio buttons.
constexpr int kTexts[][2] = {{2062, 1213},
                             {CCalcPresOptGeneralPage::kColorLegendId, 1220},
                             {2061, 1212},
                             {CCalcPresOptGeneralPage::kRelativeId, 1210},
                             {CCalcPresOptGeneralPage::kAbsoluteId, 1211}};

constexpr int16_t kRelative = static_cast<int16_t>(IsoMode::Relative);
constexpr int16_t kAbsolute = static_cast<int16_t>(IsoMode::Absolute);

} // namespace

CCalcPresOptGeneralPage::CCalcPresOptGeneralPage(std::string name, const CCalcPresOpt& options,
                                                 bool showRoom, bool showObservers,
                                                 bool showObstacles)
    : CCalcPresOptPage(kTemplateId, kTabText, std::move(name), kNameId, kNameLabelId,
                       kNameLabelText),
      m_settings(options.GetSettings()), m_colorLegend(options.GetColorLegend()),
      m_isoMode(options.GetIsoMode()), m_showRoom(showRoom), m_showObservers(showObservers),
      m_showObstacles(showObstacles) {}

void CCalcPresOptGeneralPage::DoDataExchange(CDataExchange* dx) {
    CCalcPresOptPage::DoDataExchange(dx);
    // The buttons have to be attached here before SetButton or IsChecked can use them.
    for (int i = 0; i < kSwitchCount; ++i)
        DDX_Control(dx, kViewSwitches[i].id, m_switches[static_cast<std::size_t>(i)]);
    DDX_Control(dx, kColorLegendId, m_colorLegendBox);
    DDX_Control(dx, kRelativeId, m_relative);
    DDX_Control(dx, kAbsoluteId, m_absolute);
}

BOOL CCalcPresOptGeneralPage::OnInitDialog() {
    CCalcPresOptPage::OnInitDialog();
    for (const auto& text : kTexts)
        SetControlText(text[0], text[1]);
    ShowName();
    for (int i = 0; i < kSwitchCount; ++i) {
        const ViewSwitch& view = kViewSwitches[i];
        SetControlText(view.id, view.text);
        SetButton(m_switches[static_cast<std::size_t>(i)], m_settings.*view.field != 0);
    }
    SetButton(m_colorLegendBox, m_colorLegend != 0);
    SetButton(m_relative, m_isoMode == kRelative);
    // Any mode other than relative shows as absolute, so one of the two buttons is on whatever was
    // stored.
    SetButton(m_absolute, m_isoMode != kRelative);
    // A hidden box was still filled above, so OnKillActive reads its switch back as it came.
    if (!m_showRoom)
        SetControlState(kRoomId, kStateHidden);
    if (!m_showObservers) {
        SetControlState(kOwnObserverId, kStateHidden);
        SetControlState(kOtherObserversId, kStateHidden);
    }
    if (!m_showObstacles)
        SetControlState(kObstaclesId, kStateHidden);
    return TRUE;
}

BOOL CCalcPresOptGeneralPage::OnKillActive() {
    if (!CCalcPresOptPage::OnKillActive())
        return FALSE;
    // Switches come back as exactly 0 or 1: a stored 2 is shown as checked and returns as 1.
    for (int i = 0; i < kSwitchCount; ++i)
        m_settings.*kViewSwitches[i].field =
            IsChecked(m_switches[static_cast<std::size_t>(i)]) ? 1 : 0;
    m_colorLegend = IsChecked(m_colorLegendBox) ? 1 : 0;
    m_isoMode = IsChecked(m_relative) ? kRelative : kAbsolute;
    return TRUE;
}

// Writes only the members named in the table. The scaling members of the same settings, such as
// sizing and scaleFactor, keep what the caller has in them.
void CCalcPresOptGeneralPage::TakeSwitchesInto(CCalcPresSettings& settings) const {
    for (const ViewSwitch& view : kViewSwitches)
        settings.*view.field = m_settings.*view.field;
}
