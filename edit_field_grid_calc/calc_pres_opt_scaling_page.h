//-----------------------------------------------------------------------------
// The presentation options' scaling page: the smallest scale a report
// figure of the calculation uses, and how the figure is sized: the full
// grid, zoomed relative to the grid by a factor, or bound by a lower-left
// and an upper-right corner. Only the edits the sizing uses are editable.
//-----------------------------------------------------------------------------
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "controls/orv_combo_box.h"
#include "controls/orv_num_edit.h"
#include "edit_field_grid_calc/calc_pres_opt_page.h"
#include "model/calc_pres_settings.h"

class CCalcPresOptScalingPage : public CCalcPresOptPage {
    DECLARE_DYNAMIC(CCalcPresOptScalingPage)
public:
    static constexpr UINT kTemplateId = 2008;
    static constexpr int kScaleId = 2105;
    static constexpr int kFactorId = 2106;
    static constexpr int kFactorLabelId = 2121;
    static constexpr int kFullId = 2118;
    static constexpr int kZoomedId = 2119;
    static constexpr int kBoundId = 2117;
    // Lower-left x, y, z, then upper-right x, y, z.
    static constexpr std::array<int, 6> kCornerIds = {2107, 2108, 2109, 2112, 2113, 2114};
    // The corner rows' labels and the column labels x, y, z.
    static constexpr std::array<int, 5> kCornerLabelIds = {2122, 2124, 2125, 2126, 2127};

    // scaleSeries: the standard scales the list offers.
    CCalcPresOptScalingPage(std::string name, const CCalcPresSettings& settings,
                            std::vector<float> scaleSeries);

    BOOL OnInitDialog() override;
    // The scale, the factor and the six corner values are checked in that
    // order (with the edits' messages); the first failure keeps the page.
    BOOL OnKillActive() override;

    void OnFull();
    void OnZoomed();
    void OnBound();
    void UpdateSizingControls();

    // The page's scale, sizing, factor and corners into the view content.
    void TakeScalingInto(CCalcPresSettings& settings) const;
    int16_t GetSizing() const { return m_sizing; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void SetSizing(FigureSizing sizing);

    float m_scale;
    int16_t m_sizing;
    float m_factor;
    CVector3D m_lowerLeft;
    CVector3D m_upperRight;
    std::vector<float> m_scaleSeries;
    COrvComboBox m_scaleBox;
    COrvNumEdit m_factorEdit;
    std::array<COrvNumEdit, 6> m_cornerEdits;
    CButton m_full;
    CButton m_zoomed;
    CButton m_bound;
};
