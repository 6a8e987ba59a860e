//-----------------------------------------------------------------------------
// The presentation options' general page: what the calculation's result
// views show besides the results (luminaires and their codes and legend,
// aiming arrows, drawings, the colour legend, the room, grids, fields,
// observers and obstacles) and whether iso contours follow a relative
// density or the listed absolute values. The room, observer and obstacle
// check boxes appear only in the editions that show those objects.
//-----------------------------------------------------------------------------
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "edit_field_grid_calc/calc_pres_opt_page.h"
#include "model/calc_pres_opt.h"

class CCalcPresOptGeneralPage : public CCalcPresOptPage {
    DECLARE_DYNAMIC(CCalcPresOptGeneralPage)
public:
    static constexpr UINT kTemplateId = 2004;
    static constexpr int kRelativeId = 2064;
    static constexpr int kAbsoluteId = 2063;
    static constexpr int kColorLegendId = 2048;
    static constexpr int kRoomId = 2056;
    static constexpr int kOwnObserverId = 2051;
    static constexpr int kOtherObserversId = 2059;
    static constexpr int kObstaclesId = 2066;
    // The check boxes of the view content, then the colour legend.
    static constexpr int kSwitchCount = 13;

    CCalcPresOptGeneralPage(std::string name, const CCalcPresOpt& options, bool showRoom,
                            bool showObservers, bool showObstacles);

    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;

    // The page's values: its switches into the view content, the others as
    // they are.
    void TakeSwitchesInto(CCalcPresSettings& settings) const;
    int16_t GetColorLegend() const { return m_colorLegend; }
    int16_t GetIsoMode() const { return m_isoMode; }

protected:
    void DoDataExchange(CDataExchange* dx) override;

private:
    CCalcPresSettings m_settings;
    int16_t m_colorLegend;
    int16_t m_isoMode;
    bool m_showRoom;
    bool m_showObservers;
    bool m_showObstacles;
    std::array<CButton, kSwitchCount> m_switches;
    CButton m_colorLegendBox;
    CButton m_relative;
    CButton m_absolute;
};
