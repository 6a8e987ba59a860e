//-----------------------------------------------------------------------------
// The presentation options' iso contour page: the relative density (coarse,
// medium or fine) and the list of absolute iso values, at most twenty,
// ascending and at least 0.001 apart. The calculation's smallest and
// largest result are shown beside the list while its results are valid.
//-----------------------------------------------------------------------------
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "controls/orv_list_box.h"
#include "controls/orv_num_edit.h"
#include "controls/orv_spin_button.h"
#include "edit_field_grid_calc/calc_pres_opt_page.h"
#include "edit_field_grid_calc/calc_pres_services.h"
#include "model/calc_pres_opt.h"

class CCalcPresOptIsoValuePage : public CCalcPresOptPage {
    DECLARE_DYNAMIC(CCalcPresOptIsoValuePage)
public:
    static constexpr UINT kTemplateId = 2006;
    static constexpr int kCoarseId = 2091;
    static constexpr int kMediumId = 2093;
    static constexpr int kFineId = 2092;
    static constexpr int kMinimumId = 2082;
    static constexpr int kMaximumId = 2081;
    static constexpr int kMinimumLabelId = 2096;
    static constexpr int kMaximumLabelId = 2095;
    static constexpr int kValueId = 2084;
    static constexpr int kSpinId = 2094;
    static constexpr int kListId = 2087;
    static constexpr int kAddId = 2088;
    static constexpr int kDeleteId = 2089;
    static constexpr int kDeleteAllId = 2090;
    // The warning when a value is added to a full list.
    static constexpr int kListFullMessage = 63;

    // minimum and maximum: the calculation's results, shown only when
    // resultsValid.
    CCalcPresOptIsoValuePage(std::string name, int16_t density, const CCalcPresOpt& options,
                             bool resultsValid, float maximum, float minimum,
                             IsoValuesDeleteQuestion askDeleteAll);

    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;

    // Add, also Return in the iso value field: the value is added and the
    // field keeps the focus with its text selected.
    void OnAdd();
    void OnDelete();
    void OnDeleteAll();
    void OnValueChange();
    void OnListSelChange();
    // Inserts the value in its place and selects it, unless a listed value
    // lies within 0.001 of it (that counts as done); false after message 63
    // when the list is full.
    bool AddValue(float value);
    // The spin control's step by the size of the edit's valid value.
    void UpdateSpinStep();

    COrvListBox& List() { return m_list; }
    COrvNumEdit& ValueEdit() { return m_valueEdit; }
    const CString& GetSpinStep() const { return m_spinStep; }
    // The page's values: the density, and the count of listed values.
    int16_t GetDensity() const { return m_density; }
    int16_t GetValueCount() const { return m_count; }
    float GetValue(int i) const { return m_values[static_cast<std::size_t>(i)]; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    int16_t m_density;
    int16_t m_count;
    std::array<float, kMaxPresIsoValues> m_values{};
    bool m_resultsValid;
    float m_maximum;
    float m_minimum;
    IsoValuesDeleteQuestion m_askDeleteAll;
    CString m_spinStep;
    CButton m_coarse;
    CButton m_medium;
    CButton m_fine;
    COrvNumEdit m_minimumEdit;
    COrvNumEdit m_maximumEdit;
    COrvNumEdit m_valueEdit;
    COrvSpinButtonCtrl m_spin;
    COrvListBox m_list;
};
