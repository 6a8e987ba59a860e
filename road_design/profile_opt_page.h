//-----------------------------------------------------------------------------
// The options page of the road profile sheet: driving side, requirements
// usage, costs, the optimise flags with their design-value lists (shown for
// the defaults) and the road's position (shown for a project). The page
// writes into the caller's profile copy when it is left.
//-----------------------------------------------------------------------------
#pragma once

#include <array>

#include "controls/orv_num_edit.h"
#include "controls/orv_property_page.h"
#include "platform/button.h"

class CRoadProfile;

class CProfileOptPage : public COrvPropertyPage {
    DECLARE_DYNAMIC(CProfileOptPage)
public:
    static constexpr UINT kTemplateId = 13002;
    static constexpr int kCosts = 13030;
    static constexpr int kOptimiseHeights = 13031;
    static constexpr int kOptimiseOverhangs = 13032;
    static constexpr int kOptimiseSpacings = 13033;
    static constexpr int kOptimiseTilts = 13034;
    static constexpr int kOptimisationGroup = 13036;
    static constexpr int kPositionGroup = 13037;
    static constexpr int kPositionX = 13039;
    static constexpr int kPositionY = 13040;
    static constexpr int kSetupHeights = 13041;
    static constexpr int kSetupOverhangs = 13042;
    static constexpr int kSetupSpacings = 13043;
    static constexpr int kSetupTilts = 13044;
    static constexpr int kDualLevel = 13045;
    static constexpr int kLeftHand = 13046;
    static constexpr int kNoRequirements = 13047;
    static constexpr int kRightHand = 13048;
    static constexpr int kSingleLevel = 13049;

    CProfileOptPage(CRoadProfile* profile, bool optimisationShown, bool positionShown);

    BOOL OnInitDialog() override;
    // Commits into the profile; FALSE (after the edit's message) for a bad
    // position, which keeps the page.
    BOOL OnKillActive() override;
    // A Setup button's list dialog (kind as in CChangeDesignSetup).
    void OnSetup(int kind);

protected:
    void DoDataExchange(CDataExchange* dx) override;

private:
    CButton* Button(int id);
    bool IsChecked(int id);
    void SetChecked(int id, bool on);
    // The optimise box of the kind follows its list: cleared and disabled
    // when the list is empty, enabled otherwise.
    void FollowList(int kind);

    CRoadProfile* m_profile;
    bool m_optimisationShown;
    bool m_positionShown;
    COrvNumEdit m_x;
    COrvNumEdit m_y;
    // The radio buttons and check boxes, in the order of kButtonIds.
    std::array<CButton, 10> m_buttons;
};
