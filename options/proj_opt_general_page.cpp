/*
 * Shows and stores the general project options: calculation switches, maintenance factor, grid
 * standard and the switching mode on view. The edition decides which controls are visible, and the
 * services decide whether the factor is shown as its reciprocal. Values stay in the controls until
 * OnKillActive passes them through the Store methods. The defaults page reuses everything but
 * passes no modes, which hides the mode controls, and stores in a different order.
 */
#include "options/proj_opt_general_page.h"

#include "calc/switching_mode.h"
#include "controls/string_printf.h"
#include "project/proj_opt.h"

IMPLEMENT_DYNAMIC(CProjOptGeneralPage, COrvPropertyPage)
IMPLEMENT_DYNAMIC(CProjOptDefGeneralPage, CProjOptGeneralPage)

namespace {

constexpr UINT kTemplate = 10000;
constexpr int kCaptionText = 558;

constexpr int kLumSplitUp = 10000;
constexpr int kSaveResults = 10001;
constexpr int kLightRegulation = 10002;
constexpr int kModeNames = 10003;
constexpr int kGridStandard = 10004;
constexpr int kFactor = 10005;
constexpr int kMiscGroup = 10007;
constexpr int kModeGroup = 10008;
constexpr int kAllModes = 10009;
constexpr int kSelectedMode = 10010;
constexpr int kFactorLabel = 10011;
constexpr int kGridStandardLabel = 10012;

// The factor label is not listed because OnInitDialog chooses between the two texts that follow.
constexpr int kTexts[][2] = {
    {10006, 848},       {kSaveResults, 563},        {kLumSplitUp, 573},
    {kMiscGroup, 1952}, {kGridStandardLabel, 1953}, {kLightRegulation, 1958},
    {kModeGroup, 963},  {kAllModes, 964},           {kSelectedMode, 965}};
constexpr int kFactorText = 961;
constexpr int kReciprocalFactorText = 962;
// Items of the grid standards 0 to 3.
constexpr int kGridStandardTexts[] = {1954, 1955, 1956, 1957};

// States for SetControlState, used to hide what the edition lacks and to block the list of modes.
constexpr int kEnabled = 0;
constexpr int kDisabled = 2;
constexpr int kHidden = 3;

} // namespace

// The choice of factor or reciprocal is fixed here, so OnInitDialog and StoreFactor agree on what
// the edit holds.
CProjOptGeneralPage::CProjOptGeneralPage(CProjOpt* options, const CListSwiMod* modes,
                                         const ProjOptEdition& edition,
                                         const OptionsServices& services)
    : COrvPropertyPage(kTemplate, kCaptionText), m_options(options), m_modes(modes),
      m_edition(edition), m_reciprocal(services.Reciprocal()) {}

// Without a list of modes, ShowSwitchingModes hides its controls and StoreSwitchingMode has
// nothing to look up.
CProjOptGeneralPage::CProjOptGeneralPage(CProjOpt* options, const ProjOptEdition& edition,
                                         const OptionsServices& services)
    : CProjOptGeneralPage(options, nullptr, edition, services) {}

void CProjOptGeneralPage::DoDataExchange(CDataExchange* dx) {
    COrvPropertyPage::DoDataExchange(dx);
    for (int id : {kSaveResults, kLumSplitUp, kLightRegulation, kAllModes, kSelectedMode})
        m_buttons.Attach(dx, id);
    DDX_Control(dx, kFactor, m_factor);
    DDX_Control(dx, kGridStandard, m_gridStandard);
    DDX_Control(dx, kModeNames, m_modeNames);
}

BOOL CProjOptGeneralPage::OnInitDialog() {
    COrvPropertyPage::OnInitDialog();
    for (const auto& text : kTexts)
        SetControlText(text[0], text[1]);
    m_buttons.SetChecked(kSaveResults, m_options->saveResults != 0);
    m_buttons.SetChecked(kLumSplitUp, m_options->lumSplitUp != 0);
    m_buttons.SetChecked(kLightRegulation, m_options->lightRegulation != 0);

    // Neither form of the factor may be left empty: 0 is no factor and has
    // no reciprocal.
    const float factor = m_options->maintenanceFactor;
    if (m_reciprocal) {
        // The limits change places: the reciprocal of the largest factor is the lower limit and
        // that of the smallest the upper. A stored factor of 0.8 is shown as 1 / 0.8 = 1.25.
        SetControlText(kFactorLabel, kReciprocalFactorText);
        m_factor.SetRange(StringPrintf("%.1f", 1.0 / kMaintenanceFactorMax).c_str(),
                          StringPrintf("%.1f", 1.0 / kMaintenanceFactorMin).c_str(), TRUE, TRUE, 3,
                          2, FALSE);
        // Guards the division; a factor of 0 or less puts no number in the edit.
        if (factor > 0.0f)
            m_factor.SetFloat(1.0f / factor);
    } else {
        SetControlText(kFactorLabel, kFactorText);
        m_factor.SetRange(StringPrintf("%.2f", static_cast<double>(kMaintenanceFactorMin)).c_str(),
                          StringPrintf("%.2f", static_cast<double>(kMaintenanceFactorMax)).c_str(),
                          TRUE, TRUE, 1, 2, FALSE);
        m_factor.SetFloat(factor);
    }

    // Each item carries its standard as item data. Selecting and storing go by that number, so
    // neither depends on the item's place in the list.
    for (int standard = 0; standard < 4; ++standard)
        m_gridStandard.AddItem(GetText(kGridStandardTexts[standard]),
                               static_cast<DWORD_PTR>(standard));
    m_gridStandard.SelectItemData(static_cast<DWORD_PTR>(m_options->gridStandard));
    // Hidden controls have been filled all the same. StoreSwitches reads them too, so an option
    // the edition does not show goes back with the value it came with.
    if (!m_edition.gridStandard) {
        SetControlState(kGridStandardLabel, kHidden);
        SetControlState(kGridStandard, kHidden);
    }
    if (!m_edition.lightRegulation)
        SetControlState(kLightRegulation, kHidden);
    // The group frame goes only when both of its options are hidden.
    if (!m_edition.gridStandard && !m_edition.lightRegulation)
        SetControlState(kMiscGroup, kHidden);
    ShowSwitchingModes();
    return TRUE;
}

// A choice needs at least two modes; with fewer, or with no list, the controls are hidden. The
// result is kept in m_modeControls because StoreSwitchingMode must know whether the buttons mean
// anything.
void CProjOptGeneralPage::ShowSwitchingModes() {
    m_modeControls = m_modes && m_modes->GetCount() >= 2;
    if (!m_modeControls) {
        for (int id : {kAllModes, kSelectedMode, kModeNames, kModeGroup})
            SetControlState(id, kHidden);
        return;
    }
    for (int16_t i = 0; i < m_modes->GetCount(); ++i)
        m_modeNames.AddString(m_modes->GetAt(i)->GetName().c_str());
    // A null mode means that all modes are shown.
    const CSwiMod* shown = m_options->shownSwiMod;
    m_buttons.SetChecked(kSelectedMode, shown != nullptr);
    m_buttons.SetChecked(kAllModes, shown == nullptr);
    if (shown) {
        m_modeNames.SelectString(shown->GetName().c_str());
        SetControlState(kModeNames, kEnabled);
    } else {
        // The first name is selected even while the list is blocked, so a click on the
        // selected-mode button finds a mode ready.
        m_modeNames.SetCurSel(0);
        SetControlState(kModeNames, kDisabled);
    }
}

// Just opens or blocks the list of names; the mode itself is stored when the page is left.
BOOL CProjOptGeneralPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED && (id == kAllModes || id == kSelectedMode)) {
        SetControlState(kModeNames, id == kSelectedMode ? kEnabled : kDisabled);
        return TRUE;
    }
    return COrvPropertyPage::OnCommand(wParam, lParam);
}

// Nothing here can be refused, so unlike StoreFactor it returns no result.
void CProjOptGeneralPage::StoreSwitches() {
    m_options->saveResults = m_buttons.Switch(kSaveResults);
    m_options->lumSplitUp = m_buttons.Switch(kLumSplitUp);
    m_options->lightRegulation = m_buttons.Switch(kLightRegulation);
    m_options->gridStandard = static_cast<int16_t>(m_gridStandard.GetSelItemData());
}

// Stores the plain factor in both forms: 1.25 entered as a reciprocal becomes 1 / 1.25 = 0.8. On a
// refusal the option keeps its old value.
BOOL CProjOptGeneralPage::StoreFactor() {
    if (!m_factor.Validate(TRUE))
        return FALSE;
    const float value = m_factor.GetFloat();
    // The range keeps a reciprocal at 1 or more.
    m_options->maintenanceFactor = m_reciprocal ? 1.0f / value : value;
    return TRUE;
}

// Looks the mode up by the selected name, not by its index. Hidden controls, the all-modes button
// or an empty selection each store null.
void CProjOptGeneralPage::StoreSwitchingMode() {
    CSwiMod* mode = nullptr;
    if (m_modeControls && !m_buttons.IsChecked(kAllModes)) {
        int index = -1;
        if (m_modeNames.GetSelIndex(index))
            mode = m_modes->FindByName(std::string(m_modeNames.GetItemText(index)));
    }
    m_options->shownSwiMod = mode;
}

// The switches are stored before the factor is checked, so they are already in the options when
// the factor is refused. The mode is stored last, after the factor has passed.
BOOL CProjOptGeneralPage::OnKillActive() {
    StoreSwitches();
    if (!StoreFactor())
        return FALSE;
    StoreSwitchingMode();
    return TRUE;
}

CProjOptDefGeneralPage::CProjOptDefGeneralPage(CProjOpt* options, const ProjOptEdition& edition,
                                               const OptionsServices& services)
    : CProjOptGeneralPage(options, edition, services) {}

// Checks the factor before storing anything, so a refusal leaves the options untouched. The shown
// mode is not written at all.
BOOL CProjOptDefGeneralPage::OnKillActive() {
    if (!StoreFactor())
        return FALSE;
    StoreSwitches();
    return TRUE;
}
