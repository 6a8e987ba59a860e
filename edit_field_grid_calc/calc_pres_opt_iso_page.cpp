//-----------------------------------------------------------------------------
// CCalcPresOptIsoValuePage.
//-----------------------------------------------------------------------------
#include "edit_field_grid_calc/calc_pres_opt_iso_page.h"

#include <algorithm>
#include <cmath>

#include "controls/iso_value_list.h"
#include "controls/message.h"
#include "controls/string_printf.h"

// Edits the relative contour density and the list of absolute iso values. The constructor copies
// the stored values, and OnInitDialog feeds them through AddValue, the same path that the Add
// button takes. From then on the list box holds the working values, until OnKillActive copies them
// back into m_values and m_count, which the getters read. OnCommand routes the control messages,
// and the handlers that change the list finish with OnListSelChange so that the buttons fit the
// new content.
IMPLEMENT_DYNAMIC(CCalcPresOptIsoValuePage, CCalcPresOptPage)

namespace {

using Page = CCalcPresOptIsoValuePage;

constexpr int kTabText = 1255;
constexpr int kNameId = 2083;
constexpr int kNameLabelId = 2097;
constexpr int kNameLabelText = 1261;

constexpr int kTexts[][2] = {{2086, 1256},
                             {Page::kCoarseId, 1254},
                             {Page::kMediumId, 1253},
                             {Page::kFineId, 1252},
                             {2085, 1257},
                             {Page::kMinimumLabelId, 478},
                             {Page::kMaximumLabelId, 479},
                             {2098, 1260},
                             {Page::kAddId, 1258},
                             {Page::kDeleteId, 1251},
                             {Page::kDeleteAllId, 1259}};

// The iso value edit's first value.
constexpr float kFirstValue = 1.0f;

// The densities at which medium and fine begin.
constexpr int16_t kMediumFrom = 5;
// Stored densities are shown by range: 4 and below as coarse, 5 to 7 as medium, 8 and above as
// fine.
constexpr int16_t kFineFrom = 8;

} // namespace

// The maximum comes before the minimum; both are floats, so swapped arguments would still compile.
CCalcPresOptIsoValuePage::CCalcPresOptIsoValuePage(std::string name, int16_t density,
                                                   const CCalcPresOpt& options, bool resultsValid,
                                                   float maximum, float minimum,
                                                   IsoValuesDeleteQuestion askDeleteAll)
    : CCalcPresOptPage(kTemplateId, kTabText, std::move(name), kNameId, kNameLabelId,
                       kNameLabelText),
      m_density(density),
      m_count(std::clamp<int16_t>(options.GetIsoValueCount(), 0, kMaxPresIsoValues)),
      m_resultsValid(resultsValid), m_maximum(maximum), m_minimum(minimum),
      m_askDeleteAll(std::move(askDeleteAll)) {
    // m_count is already clamped to the size of m_values, so a stored count of -1 copies nothing
    // and one that is too large stops at the last place.
    for (int i = 0; i < m_count; ++i)
        m_values[static_cast<std::size_t>(i)] = options.GetIsoValue(i);
}

void CCalcPresOptIsoValuePage::DoDataExchange(CDataExchange* dx) {
    CCalcPresOptPage::DoDataExchange(dx);
    DDX_Control(dx, kCoarseId, m_coarse);
    DDX_Control(dx, kMediumId, m_medium);
    DDX_Control(dx, kFineId, m_fine);
    DDX_Control(dx, kMinimumId, m_minimumEdit);
    DDX_Control(dx, kMaximumId, m_maximumEdit);
    DDX_Control(dx, kValueId, m_valueEdit);
    DDX_Control(dx, kSpinId, m_spin);
    DDX_Control(dx, kListId, m_list);
}

BOOL CCalcPresOptIsoValuePage::OnInitDialog() {
    CCalcPresOptPage::OnInitDialog();
    for (const auto& text : kTexts)
        SetControlText(text[0], text[1]);
    SetButton(m_coarse, m_density < kMediumFrom);
    SetButton(m_medium, m_density >= kMediumFrom && m_density < kFineFrom);
    SetButton(m_fine, m_density >= kFineFrom);
    for (COrvNumEdit* edit : {&m_minimumEdit, &m_maximumEdit})
        edit->SetRange("-999999.99", "999999.99", TRUE, TRUE, 6, 2, FALSE);
    // Only valid results are put into the two edits; otherwise they get no value and are greyed
    // together with their labels.
    if (m_resultsValid) {
        m_minimumEdit.SetFloat(m_minimum);
        m_maximumEdit.SetFloat(m_maximum);
        SetControlState(kMinimumId, kStateReadOnly);
        SetControlState(kMaximumId, kStateReadOnly);
    } else {
        for (const int id : {kMinimumId, kMaximumId, kMinimumLabelId, kMaximumLabelId})
            SetControlState(id, kStateDisabled);
    }
    m_valueEdit.SetValueRange(0.0, kMaxPresIsoValue, TRUE, TRUE, 5, 2, FALSE);
    m_valueEdit.SetFloat(kFirstValue);
    m_valueEdit.SetReturnCommand(kAddId);
    UpdateSpinStep();
    // Because AddValue looks up the place of each value, stored values that are out of order or
    // nearly equal end up sorted and without the near duplicates. No more than kMaxPresIsoValues
    // are offered, so the full list warning cannot come up here.
    for (int i = 0; i < m_count; ++i)
        AddValue(m_values[static_cast<std::size_t>(i)]);
    // Filled before it is first shown: the list starts at its top.
    m_list.SetTopIndex(0);
    m_list.SetKeyCommand(VK_DELETE, kDeleteId);
    ShowName();
    // Must follow the filling, since the button states depend on the list.
    OnListSelChange();
    FocusControl(kValueId);
    // The focus is set here.
    return FALSE;
}

BOOL CCalcPresOptIsoValuePage::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (id == kValueId && code == EN_CHANGE) {
        OnValueChange();
        return TRUE;
    }
    if (id == kListId && code == LBN_SELCHANGE) {
        OnListSelChange();
        return TRUE;
    }
    // BN_CLICKED is 0, so a command that carries just an id, with a zero high word, is handled
    // here as well.
    if (code == BN_CLICKED) {
        switch (id) {
        case kAddId:
            OnAdd();
            return TRUE;
        case kDeleteId:
            OnDelete();
            return TRUE;
        case kDeleteAllId:
            OnDeleteAll();
            return TRUE;
        default:
            break;
        }
    }
    return CCalcPresOptPage::OnCommand(wParam, lParam);
}

void CCalcPresOptIsoValuePage::UpdateSpinStep() {
    // While the text does not validate, the spin control keeps its last step.
    if (!m_valueEdit.Validate(FALSE))
        return;
    m_spinStep = IsoValueStep(m_valueEdit.GetFloat());
    m_valueEdit.SetStep(m_spinStep);
}

void CCalcPresOptIsoValuePage::OnValueChange() {
    UpdateSpinStep();
    SetControlState(kAddId, m_valueEdit.Validate(FALSE) ? kStateEnabled : kStateDisabled);
}

bool CCalcPresOptIsoValuePage::AddValue(float value) {
    // The place is looked up before the count is tested, so a value that is already listed counts
    // as done even when the list is full, and no warning appears.
    const int index = IsoValuePlace(m_list, value);
    if (index < 0)
        return true;
    if (m_list.GetCount() >= kMaxPresIsoValues) {
        ShowMessage(kMessageWarning, kListFullMessage);
        return false;
    }
    // The item's text has two decimals, so 12.5 reads 12.50; the float is passed beside it, and
    // OnKillActive fetches floats, not texts.
    const int added =
        m_list.InsertFloatItem(index, StringPrintf("%12.2f", static_cast<double>(value)), value);
    // A failed insertion gives a negative index, which must not reach SetCurSel: -1 would clear
    // the selection.
    if (added >= 0)
        m_list.SetCurSel(added);
    return true;
}

void CCalcPresOptIsoValuePage::OnAdd() {
    if (!m_valueEdit.Validate(TRUE))
        return;
    // The result is not needed: after the full list warning, too, the focus returns to the value
    // and the buttons are updated.
    AddValue(m_valueEdit.GetFloat());
    FocusControl(kValueId);
    OnListSelChange();
}

void CCalcPresOptIsoValuePage::OnDelete() {
    DeleteSelectedIsoValue(m_list);
    OnListSelChange();
}

void CCalcPresOptIsoValuePage::OnDeleteAll() {
    // Without a question function the list is emptied at once.
    if (m_askDeleteAll && !m_askDeleteAll())
        return;
    m_list.DeleteAll();
    OnListSelChange();
}

void CCalcPresOptIsoValuePage::OnListSelChange() {
    EnableIsoValueButtons(*this, m_list, kAddId, kDeleteId, kDeleteAllId);
}

BOOL CCalcPresOptIsoValuePage::OnKillActive() {
    if (!CCalcPresOptPage::OnKillActive())
        return FALSE;
    // Limits the copy to the places that m_values has.
    const int count = std::min<int>(m_list.GetCount(), kMaxPresIsoValues);
    for (int i = 0; i < count; ++i)
        m_values[static_cast<std::size_t>(i)] = m_list.GetItemFloat(i);
    // Places from m_count on may still hold older values: when the list shrinks from 5 to 3,
    // places 3 and 4 are not cleared, so readers must stop at the count.
    m_count = static_cast<int16_t>(count);
    // The density is reduced to one of three constants even if no button was touched: a stored 6
    // shows as medium and returns as kIsoDensityMedium.
    if (IsChecked(m_coarse))
        m_density = kIsoDensityCoarse;
    else if (IsChecked(m_medium))
        m_density = kIsoDensityMedium;
    else
        m_density = kIsoDensityFine;
    return TRUE;
}
