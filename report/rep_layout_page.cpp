//-----------------------------------------------------------------------------
// CRepLayoutPage.
//-----------------------------------------------------------------------------
#include "report/rep_layout_page.h"

#include "model/rep_layout.h"

IMPLEMENT_DYNAMIC(CRepLayoutPage, COrvPropertyPage)

namespace {

constexpr int kCaptionText = 1442;

// Serves to hide the group, so the order is free; the same four boxes stand in kSwitchBoxes in
// switch order.
constexpr int kImaxBoxes[] = {12041, 12042, 12056, 12043};
constexpr int kObtrusiveControls[] = {
    CRepLayoutPage::kObtrusiveGroup, CRepLayoutPage::kShowObtrusive,
    CRepLayoutPage::kUlrInstallation, CRepLayoutPage::kUlrLuminaire};

// Pairs of control id and text number, which OnInitDialog applies.
constexpr int kTexts[][2] = {{12049, 514},
                             {12062, 2692},
                             {CRepLayoutPage::kPolarRadio, 515},
                             {CRepLayoutPage::kCartesianRadio, 1200},
                             {CRepLayoutPage::kImaxLabel, 2687},
                             {12041, 1573},
                             {12042, 1574},
                             {12056, 2559},
                             {12043, 1575},
                             {12050, 1946},
                             {12038, 1576},
                             {12036, 1577},
                             {12048, 1193},
                             {12044, 1202},
                             {12039, 1203},
                             {12040, 1204},
                             {CRepLayoutPage::kObtrusiveGroup, 2688},
                             {CRepLayoutPage::kShowObtrusive, 2689},
                             {CRepLayoutPage::kUlrInstallation, 2690},
                             {CRepLayoutPage::kUlrLuminaire, 2691},
                             {12047, 1205},
                             {12037, 512},
                             {12035, 513},
                             {12054, 510},
                             {12055, 530}};

// The date format entries: text and stored format.
constexpr int kDateTexts[][2] = {{739, 0}, {740, 1}};

// Getters and setters of the switch values, in switch order.
struct SwitchEntry {
    int16_t (CRepLayout::*get)() const;
    void (CRepLayout::*set)(int16_t);
};
// Row i belongs to check box kSwitchBoxes[i] and to m_switches[i]: row 6, for instance, goes with
// box 12059, kShowObtrusive. A row moved here alone would store one box's mark under another
// setting. A row left out would still compile, but leave null member pointers at the end for
// LoadSwitches to call.
constexpr SwitchEntry kSwitches[CRepLayoutPage::kSwitchCount] = {
    {&CRepLayout::GetImax90, &CRepLayout::SetImax90},
    {&CRepLayout::GetImax80, &CRepLayout::SetImax80},
    {&CRepLayout::GetImax85, &CRepLayout::SetImax85},
    {&CRepLayout::GetImax70, &CRepLayout::SetImax70},
    {&CRepLayout::GetShowAimingPoints, &CRepLayout::SetShowAimingPoints},
    {&CRepLayout::GetShowAimingAngles, &CRepLayout::SetShowAimingAngles},
    {&CRepLayout::GetShowObtrusiveLight, &CRepLayout::SetShowObtrusiveLight},
    {&CRepLayout::GetShowULRInstallation, &CRepLayout::SetShowULRInstallation},
    {&CRepLayout::GetShowULRLuminaire, &CRepLayout::SetShowULRLuminaire},
    {&CRepLayout::GetRotateLandscape, &CRepLayout::SetRotateLandscape},
    {&CRepLayout::GetRotatePortrait, &CRepLayout::SetRotatePortrait},
    {&CRepLayout::GetShowPageNumber, &CRepLayout::SetShowPageNumber},
    {&CRepLayout::GetShowFileName, &CRepLayout::SetShowFileName},
    {&CRepLayout::GetSortByArrangement, &CRepLayout::SetSortByArrangement},
};
// The obtrusive-light row of kSwitches; it has to follow that row if the order changes.
constexpr int kShowObtrusiveSwitch = 6;

} // namespace

// The edition is kept as a reference, so it has to outlive the page just as the layout does.
CRepLayoutPage::CRepLayoutPage(const RepSetupEdition& edition, CRepLayout* layout)
    : COrvPropertyPage(kTemplateId, kCaptionText), m_edition(edition), m_layout(layout) {}

// Each member pointer is taken out of the table before the call: the
// undefined-behaviour sanitizer of GCC 12 misreads the index of a call
// straight through a table element.
void CRepLayoutPage::LoadSwitches(const CRepLayout& layout) {
    // Has to run before the dialog is initialised, since OnInitDialog sets the boxes from
    // m_switches, which starts out as all zeros.
    for (int i = 0; i < kSwitchCount; ++i) {
        const auto get = kSwitches[i].get;
        m_switches[static_cast<size_t>(i)] = (layout.*get)();
    }
}

void CRepLayoutPage::StoreSwitches(CRepLayout& layout) const {
    // Writes the values of m_switches, not the boxes: marks changed since the last OnKillActive
    // are not included.
    for (int i = 0; i < kSwitchCount; ++i) {
        const auto set = kSwitches[i].set;
        (layout.*set)(static_cast<int16_t>(m_switches[static_cast<size_t>(i)]));
    }
}

void CRepLayoutPage::DoDataExchange(CDataExchange* dx) {
    COrvPropertyPage::DoDataExchange(dx);
    for (int i = 0; i < kSwitchCount; ++i)
        DDX_Control(dx, kSwitchBoxes[i], m_boxes[i]);
    DDX_Control(dx, kPolarRadio, m_polar);
    DDX_Control(dx, kCartesianRadio, m_cartesian);
    DDX_Control(dx, kDateCombo, m_date);
    DDX_Control(dx, kLanguageCombo, m_language);
}

BOOL CRepLayoutPage::OnInitDialog() {
    // The base call comes first because the data exchange it starts binds the button and combo box
    // members to their controls, which the code below uses.
    COrvPropertyPage::OnInitDialog();
    for (const auto& text : kTexts)
        SetControlText(text[0], text[1]);
    for (int i = 0; i < kSwitchCount; ++i)
        m_boxes[i].SetCheck(m_switches[static_cast<size_t>(i)] ? 1 : 0);
    EnableUlr(m_switches[kShowObtrusiveSwitch] != 0);

    // A stored type other than Cartesian shows as polar, so exactly one of the two radio buttons
    // is checked.
    const bool cartesian = m_layout->GetDiagramType() == kDiagramCartesian;
    m_cartesian.SetCheck(cartesian ? 1 : 0);
    m_polar.SetCheck(cartesian ? 0 : 1);

    // The hidden groups keep their check marks, which OK commits: a
    // project opened in another edition keeps these switches as stored.
    if (!m_edition.imaxGroup) {
        SetControlState(kImaxLabel, kStateHidden);
        for (int id : kImaxBoxes)
            SetControlState(id, kStateHidden);
    }
    // Done after EnableUlr, which sets the state of two of these controls, so that hidden is the
    // last state they are given.
    if (!m_edition.obtrusiveLightGroup)
        for (int id : kObtrusiveControls)
            SetControlState(id, kStateHidden);

    // The stored format travels as item data, so selecting and reading back do not depend on an
    // entry's position in the list.
    for (const auto& entry : kDateTexts)
        m_date.AddItem(GetText(entry[0]), static_cast<DWORD_PTR>(entry[1]));
    m_date.SelectItemData(m_layout->GetDateFormat());

    for (const std::string& code :
         ListReportLanguages(m_edition.programFolder, m_edition.editionCode))
        m_language.AddString(code);
    // An empty code would begin every entry: it selects none.
    if (!m_layout->GetLanguage().empty())
        m_language.SelectString(m_layout->GetLanguage());
    return TRUE;
}

// Changes just the state of the two boxes. Their check marks stay, and OnKillActive still reads
// them while they are disabled.
void CRepLayoutPage::EnableUlr(bool on) {
    SetControlState(kUlrInstallation, on ? kStateEnabled : kStateDisabled);
    SetControlState(kUlrLuminaire, on ? kStateEnabled : kStateDisabled);
}

BOOL CRepLayoutPage::OnKillActive() {
    // If neither button is checked, the stored diagram type stays.
    if (m_polar.GetCheck())
        m_layout->SetDiagramType(kDiagramPolar);
    else if (m_cartesian.GetCheck())
        m_layout->SetDiagramType(kDiagramCartesian);
    int index = -1;
    // Without a selected entry the stored date format is kept, and the language below likewise; a
    // stored language that is not in the list therefore survives.
    if (m_date.GetSelIndex(index))
        m_layout->SetDateFormat(static_cast<uint8_t>(m_date.GetItemData(index)));
    if (m_language.GetSelIndex(index))
        m_layout->SetLanguage(m_language.GetItemText(index));
    // The switches stop at m_switches here and reach the settings through StoreSwitches. Values
    // become 1 or 0, so a loaded 5 comes back as 1.
    for (int i = 0; i < kSwitchCount; ++i)
        m_switches[static_cast<size_t>(i)] = m_boxes[i].GetCheck() ? 1 : 0;
    return TRUE;
}

BOOL CRepLayoutPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    // The low word carries the control id and the high word the notification code. A click on this
    // box is fully handled here; other commands go to the base class.
    if (LOWORD(wParam) == kShowObtrusive && HIWORD(wParam) == BN_CLICKED) {
        EnableUlr(m_boxes[kShowObtrusiveSwitch].GetCheck() != 0);
        return TRUE;
    }
    return COrvPropertyPage::OnCommand(wParam, lParam);
}
