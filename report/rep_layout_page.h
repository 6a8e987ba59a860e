//-----------------------------------------------------------------------------
// The layout page of the report setup: the luminaire type information's
// diagram and Imax values, the installation data's sorting and aiming, the
// obtrusive-light figures, rotating the presentation, page number, file
// name, date format and report language. The page keeps fourteen switch
// values of its own, which the sheet loads and commits; the diagram type,
// date format and language go into the working settings when the page is
// left.
//-----------------------------------------------------------------------------
#pragma once

#include <array>

#include "controls/orv_combo_box.h"
#include "controls/orv_property_page.h"
#include "platform/button.h"
#include "report/rep_setup_edition.h"

class CRepLayout;

class CRepLayoutPage : public COrvPropertyPage {
    DECLARE_DYNAMIC(CRepLayoutPage)
public:
    static constexpr UINT kTemplateId = 12002;
    static constexpr int kPolarRadio = 12053;
    static constexpr int kCartesianRadio = 12051;
    static constexpr int kImaxLabel = 12057;
    static constexpr int kObtrusiveGroup = 12058;
    static constexpr int kShowObtrusive = 12059;
    static constexpr int kUlrInstallation = 12060;
    static constexpr int kUlrLuminaire = 12061;
    static constexpr int kDateCombo = 12045;
    static constexpr int kLanguageCombo = 12046;
    // The check boxes of the switch values, in switch order: Imax90,
    // Imax80, Imax85, Imax70, aiming points, aiming angles, obtrusive light,
    // ULR of the installation, ULR per luminaire, rotate for landscape,
    // rotate for portrait, page number, file name, sort by arrangement.
    static constexpr int kSwitchCount = 14;
    static constexpr int kSwitchBoxes[kSwitchCount] = {12043, 12042, 12056, 12041, 12040,
                                                       12039, 12059, 12060, 12061, 12036,
                                                       12038, 12037, 12035, 12044};

    // layout is the sheet's working copy; it outlives the page.
    CRepLayoutPage(const RepSetupEdition& edition, CRepLayout* layout);

    // The fourteen switch values from the settings, and back.
    void LoadSwitches(const CRepLayout& layout);
    void StoreSwitches(CRepLayout& layout) const;
    int GetSwitch(int index) const { return m_switches[static_cast<size_t>(index)]; }

    BOOL OnInitDialog() override;
    // Always succeeds.
    BOOL OnKillActive() override;

    COrvComboBox& DateCombo() { return m_date; }
    COrvComboBox& LanguageCombo() { return m_language; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void EnableUlr(bool on);

    const RepSetupEdition& m_edition;
    CRepLayout* m_layout;
    std::array<int, kSwitchCount> m_switches{};
    CButton m_boxes[kSwitchCount];
    CButton m_polar;
    CButton m_cartesian;
    COrvComboBox m_date;
    COrvComboBox m_language;
};
