//-----------------------------------------------------------------------------
// The road profile sheet: the options page and the requirements page over
// the caller's copy of a road profile. The project's Profile command shows
// the road position and hides the optimisation's value lists; the defaults'
// command does the opposite. OK ends the sheet only when the active page
// may be left; the caller then takes the copy, and discards it on Cancel.
//-----------------------------------------------------------------------------
#pragma once

#include <memory>

#include "controls/orv_property_sheet.h"
#include "road_design/profile_quality_fig_page.h"

class CProfileOptPage;
class CRoadProfile;

// Captions of the two uses.
inline constexpr int kProfileSheetProjectCaption = 1869;
inline constexpr int kProfileSheetDefaultsCaption = 1905;

class CProfileSheet : public COrvPropertySheet {
    DECLARE_DYNAMIC(CProfileSheet)
public:
    CProfileSheet(int captionNumber, CRoadProfile* profile, bool optimisationShown,
                  bool positionShown, bool projectUse, RequirementFileSetup files);
    ~CProfileSheet() override;

    BOOL OnInitDialog() override;
    // The OK handler: ends with IDOK once the active page was left.
    void Commit();

    CProfileOptPage& GetOptionsPage() { return *m_options; }
    CProfileQualityFigPage& GetRequirementsPage() { return *m_requirements; }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    int m_captionNumber;
    std::unique_ptr<CProfileOptPage> m_options;
    std::unique_ptr<CProfileQualityFigPage> m_requirements;
};
