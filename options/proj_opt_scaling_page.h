//-----------------------------------------------------------------------------
// The 2-D and 3-D scaling pages of the project options: the sizing of a
// view (whole project, zoomed by a factor, or bounded by a box) and, for
// the 2-D views, the smallest scale of a report figure. The sizing radios
// store their mode at once and switch the edits they govern.
//-----------------------------------------------------------------------------
#pragma once

#include <vector>

#include "controls/orv_combo_box.h"
#include "controls/orv_num_edit.h"
#include "controls/orv_property_page.h"
#include "options/page_buttons.h"

class CCalcPresSettings;

// The control ids of one of the two pages.
struct ScalingControls {
    int scale; // 0 on the 3-D page
    int full, zoomed, bound;
    int factorLabel, factor;
    // Lower left X, Y, Z, then upper right X, Y, Z.
    int corners[6];
    // Lower left, upper right, and the column labels X, Y, Z.
    int cornerLabels[5];
    int sizingGroup;
};

class CProjOptScalingPage : public COrvPropertyPage {
    DECLARE_DYNAMIC(CProjOptScalingPage)
public:
    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;

protected:
    CProjOptScalingPage(UINT templateId, int captionNumber, const ScalingControls& controls,
                        CCalcPresSettings* settings, int zoomedText);

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // The smallest report scale on the 2-D page; nothing on the 3-D page.
    virtual void ShowScale() {}
    virtual BOOL StoreScale() { return TRUE; }

    CCalcPresSettings* m_settings;
    const ScalingControls& m_controls;

private:
    CPageButtons m_buttons;
    void ShowSizingStates();

    int m_zoomedText;
    COrvNumEdit m_factor;
    COrvNumEdit m_corners[6];
};

class CProjOpt2DScalingPage : public CProjOptScalingPage {
    DECLARE_DYNAMIC(CProjOpt2DScalingPage)
public:
    // A nonzero labelFlag names the zoomed sizing "zoomed to the grid", as
    // the result views of a calculation are zoomed. scales: the standard
    // scale denominators the combo box offers.
    CProjOpt2DScalingPage(CCalcPresSettings* settings, int captionNumber, int labelFlag,
                          std::vector<float> scales);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void ShowScale() override;
    BOOL StoreScale() override;

private:
    std::vector<float> m_scales;
    COrvComboBox m_scale;
};

class CProjOpt3DScalingPage : public CProjOptScalingPage {
    DECLARE_DYNAMIC(CProjOpt3DScalingPage)
public:
    explicit CProjOpt3DScalingPage(CCalcPresSettings* settings);
};

// A scale denominator as the combo box lists it: "%.1f" without a
// trailing ".0".
CString ScaleText(float denominator);
