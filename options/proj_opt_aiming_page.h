//-----------------------------------------------------------------------------
// The aiming page of the project options: the plane, parallel to XY, XZ or
// YZ, in which aim points are entered, its position along its normal, and
// how new luminaires are aimed. The plane radios turn the plane at once.
//-----------------------------------------------------------------------------
#pragma once

#include "controls/orv_num_edit.h"
#include "controls/orv_property_page.h"
#include "options/page_buttons.h"

class CPlacement;
class CProjOpt;

// The world axis (0 X, 1 Y, 2 Z) the plane's normal lies along; -1 when it
// lies along none (a component counts as zero below 0.00001).
int AimingPlaneNormalAxis(const CPlacement& plane);

class CProjOptAimingPage : public COrvPropertyPage {
    DECLARE_DYNAMIC(CProjOptAimingPage)
public:
    explicit CProjOptAimingPage(CProjOpt* options);

    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    CPageButtons m_buttons;
    CProjOpt* m_options;
    COrvNumEdit m_position;
};
