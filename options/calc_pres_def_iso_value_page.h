//-----------------------------------------------------------------------------
// The iso values page of the calculation presentation defaults: the
// relative density of iso contours and the ascending list of up to 20
// absolute iso values, added through the value edit and deleted singly or
// all at once. The page keeps density, count and values itself.
//-----------------------------------------------------------------------------
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "controls/orv_list_box.h"
#include "controls/orv_num_edit.h"
#include "controls/orv_property_page.h"
#include "controls/orv_spin_button.h"
#include "model/calc_pres_opt.h"
#include "options/page_buttons.h"

class CCalcPresDefIsoValuePage : public COrvPropertyPage {
    DECLARE_DYNAMIC(CCalcPresDefIsoValuePage)
public:
    // confirmDeleteAll: the question before the list is emptied; true to go on.
    CCalcPresDefIsoValuePage(const CCalcPresOpt& options, std::function<bool()> confirmDeleteAll);

    void Load(const CCalcPresOpt& options);
    int16_t GetDensity() const { return m_density; }
    int16_t GetCount() const { return m_count; }
    const std::array<float, kMaxPresIsoValues>& GetValues() const { return m_values; }

    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    CPageButtons m_buttons;
    // Inserts the value at its place unless one within 0.001 is listed;
    // with 20 listed, message 203 (when report is set). The index of the new
    // entry, or -1.
    int Insert(float value, bool report);
    // Add, also Return in the value field: the value is inserted and the
    // field keeps the focus with its text selected.
    void OnAdd();
    void OnDelete();
    void OnDeleteAll();
    void UpdateButtons();
    void UpdateStep();

    std::function<bool()> m_confirmDeleteAll;
    int16_t m_density = kIsoDensityMedium;
    int16_t m_count = 0;
    std::array<float, kMaxPresIsoValues> m_values{};
    bool m_shown = false;
    COrvNumEdit m_value;
    COrvSpinButtonCtrl m_spin;
    COrvListBox m_list;
};
