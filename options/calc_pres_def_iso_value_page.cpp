/*
 * Edits a contour density and a sorted list of iso values. Load copies density, count and values
 * from the options, and OnInitDialog fills the controls from them. While the page is open the list
 * box itself holds the current values: OnCommand routes the buttons and notifications to the
 * handlers, which change the list and then refresh the buttons. OnKillActive copies list and
 * density back into the fields that the getters return.
 */
#include "options/calc_pres_def_iso_value_page.h"

#include <cmath>
#include <cstdio>

#include "controls/iso_value_list.h"
#include "controls/message.h"

IMPLEMENT_DYNAMIC(CCalcPresDefIsoValuePage, COrvPropertyPage)

namespace {

constexpr UINT kTemplate = 8002;
constexpr int kCaptionText = 1110;

constexpr int kList = 8020;
constexpr int kValue = 8021;
constexpr int kAdd = 8022;
constexpr int kDelete = 8023;
constexpr int kDeleteAll = 8024;
constexpr int kCoarse = 8025;
constexpr int kFine = 8026;
constexpr int kMedium = 8027;
constexpr int kSpin = 8029;

constexpr int kTexts[][2] = {{8019, 708},  {kCoarse, 709}, {kMedium, 710},
                             {kFine, 711}, {8018, 476},    {8030, 480},
                             {kAdd, 481},  {kDelete, 477}, {kDeleteAll, 482}};

constexpr int kMessageTooManyValues = 203;

CString ValueText(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%12.2f", static_cast<double>(value));
    return CString(text);
}

} // namespace

CCalcPresDefIsoValuePage::CCalcPresDefIsoValuePage(const CCalcPresOpt& options,
                                                   std::function<bool()> confirmDeleteAll)
    : COrvPropertyPage(kTemplate, kCaptionText), m_confirmDeleteAll(std::move(confirmDeleteAll)) {
    Load(options);
}

void CCalcPresDefIsoValuePage::Load(const CCalcPresOpt& options) {
    // All slots are copied whatever the count says; the count is checked when the list is filled.
    m_density = options.GetDensity();
    m_count = options.GetIsoValueCount();
    for (int i = 0; i < kMaxPresIsoValues; ++i)
        m_values[static_cast<size_t>(i)] = options.GetIsoValue(i);
}

void CCalcPresDefIsoValuePage::DoDataExchange(CDataExchange* dx) {
    COrvPropertyPage::DoDataExchange(dx);
    for (int id : {kCoarse, kMedium, kFine})
        m_buttons.Attach(dx, id);
    DDX_Control(dx, kValue, m_value);
    DDX_Control(dx, kSpin, m_spin);
    DDX_Control(dx, kList, m_list);
}

BOOL CCalcPresDefIsoValuePage::OnInitDialog() {
    COrvPropertyPage::OnInitDialog();
    for (const auto& text : kTexts)
        SetControlText(text[0], text[1]);
    // The three ranges leave no gap: a density between two levels checks the lower one, and
    // OnKillActive then stores that level's constant in place of the value loaded.
    m_buttons.SetChecked(kFine, m_density >= kIsoDensityFine);
    m_buttons.SetChecked(kMedium, m_density >= kIsoDensityMedium && m_density < kIsoDensityFine);
    m_buttons.SetChecked(kCoarse, m_density < kIsoDensityMedium);
    m_value.SetValueRange(0.0, kMaxPresIsoValue, TRUE, TRUE, 5, 2, FALSE);
    m_value.SetFloat(1.0f);
    m_value.SetReturnCommand(kAdd);
    m_spin.SetBuddy(&m_value);
    // Called directly because OnCommand ignores changes of the edit until m_shown is set.
    UpdateStep();
    m_list.SetKeyCommand(VK_DELETE, kDelete);
    // A count outside 0 to the maximum shows an empty list instead of reading past the array, and
    // leaving the page then stores a count of 0.
    const int count = m_count >= 0 && m_count <= kMaxPresIsoValues ? m_count : 0;
    // Goes through Insert, so stored values that are out of order or repeated end up sorted and
    // single, without a message.
    for (int i = 0; i < count; ++i)
        Insert(m_values[static_cast<size_t>(i)], false);
    m_list.SetCurSel(-1);
    m_shown = true;
    UpdateButtons();
    FocusControl(kValue);
    // FALSE tells the dialog manager that the focus has been set here and must stay on the value
    // field.
    return FALSE;
}

int CCalcPresDefIsoValuePage::Insert(float value, bool report) {
    // The place is asked for before the limit is tested, so adding a value that is already listed
    // to a full list ends quietly and brings no message about too many values.
    const int place = IsoValuePlace(m_list, value);
    if (place < 0)
        return -1;
    if (m_list.GetCount() >= kMaxPresIsoValues) {
        if (report)
            ShowMessage(kMessageError, kMessageTooManyValues);
        return -1;
    }
    return m_list.InsertFloatItem(place, ValueText(value), value);
}

void CCalcPresDefIsoValuePage::OnAdd() {
    if (!m_value.Validate(TRUE))
        return;
    const int index = Insert(m_value.GetFloat(), true);
    if (index >= 0)
        m_list.SetCurSel(index);
    // Reached for a refused value too, so that the user can type another one straight away.
    FocusControl(kValue);
    UpdateButtons();
}

void CCalcPresDefIsoValuePage::OnDelete() {
    DeleteSelectedIsoValue(m_list);
    UpdateButtons();
}

void CCalcPresDefIsoValuePage::OnDeleteAll() {
    // Without a confirm function the list is emptied unasked.
    if (m_confirmDeleteAll && !m_confirmDeleteAll())
        return;
    m_list.DeleteAll();
    UpdateButtons();
}

void CCalcPresDefIsoValuePage::UpdateButtons() {
    EnableIsoValueButtons(*this, m_list, kAdd, kDelete, kDeleteAll);
}

// Validates without the TRUE that OnAdd and OnKillActive pass, because this runs on each change of
// the text, when a half-typed number is normal. An invalid text leaves the step as it was.
void CCalcPresDefIsoValuePage::UpdateStep() {
    if (m_value.Validate(FALSE))
        m_value.SetStep(IsoValueStep(m_value.GetFloat()));
}

BOOL CCalcPresDefIsoValuePage::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (id == kValue && code == EN_CHANGE) {
        if (m_shown)
            UpdateStep();
        return TRUE;
    }
    // The buttons depend on the list's state, so a new selection has to refresh them just as
    // adding and deleting do.
    if (id == kList && code == LBN_SELCHANGE) {
        UpdateButtons();
        return TRUE;
    }
    if (code == BN_CLICKED) {
        if (id == kAdd) {
            OnAdd();
            return TRUE;
        }
        if (id == kDelete) {
            OnDelete();
            return TRUE;
        }
        if (id == kDeleteAll) {
            OnDeleteAll();
            return TRUE;
        }
    }
    return COrvPropertyPage::OnCommand(wParam, lParam);
}

BOOL CCalcPresDefIsoValuePage::OnKillActive() {
    // The edit's value is not stored, but an invalid text keeps the page.
    if (!m_value.Validate(TRUE))
        return FALSE;
    const int count = m_list.GetCount();
    m_count = static_cast<int16_t>(count);
    for (int i = 0; i < count && i < kMaxPresIsoValues; ++i)
        m_values[static_cast<size_t>(i)] = m_list.GetItemFloat(i);
    m_density = m_buttons.IsChecked(kCoarse)   ? kIsoDensityCoarse
                : m_buttons.IsChecked(kMedium) ? kIsoDensityMedium
                                               : kIsoDensityFine;
    return TRUE;
}
