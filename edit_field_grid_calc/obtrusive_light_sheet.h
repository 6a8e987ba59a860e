//-----------------------------------------------------------------------------
// The obtrusive light sheet: the maximum intensity and threshold increment
// calculations and, read-only, the upward light ratio of every switching
// mode. The pages work on two working lists that the caller copied from
// the project and takes back after OK; OK and Cancel end the sheet at
// once, as every change is already in the working lists.
//-----------------------------------------------------------------------------
#pragma once

#include <memory>

#include "controls/orv_property_sheet.h"
#include "edit_field_grid_calc/obtrusive_light_table.h"

class CListMICalculation;
class CListTICalculation;
class CObtrusiveLightMIPage;
class CObtrusiveLightTIPage;
class CObtrusiveLightULRPage;
class CProjData;

class CObtrusiveLightSheet : public COrvPropertySheet {
    DECLARE_DYNAMIC(CObtrusiveLightSheet)
public:
    static constexpr int kCaptionText = 2695;

    // The working lists stay the caller's; editLum opens the editor of a
    // luminaire from the maximum intensity page.
    CObtrusiveLightSheet(int captionText, CProjData* project, CListMICalculation* mi,
                         CListTICalculation* ti, LumEditRun editLum);
    ~CObtrusiveLightSheet() override;
    CObtrusiveLightSheet(const CObtrusiveLightSheet&) = delete;
    CObtrusiveLightSheet& operator=(const CObtrusiveLightSheet&) = delete;

    BOOL OnInitDialog() override;
    virtual void EndWithOk();
    virtual void EndWithCancel();

    CObtrusiveLightMIPage& GetMIPage() { return *m_miPage; }
    CObtrusiveLightTIPage& GetTIPage() { return *m_tiPage; }
    CObtrusiveLightULRPage& GetULRPage() { return *m_ulrPage; }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    // After a luminaire editor committed into the project: every working
    // threshold increment is recomputed from it.
    void LumsChanged();

    int m_captionText;
    CListTICalculation* m_ti;
    std::unique_ptr<CObtrusiveLightMIPage> m_miPage;
    std::unique_ptr<CObtrusiveLightTIPage> m_tiPage;
    std::unique_ptr<CObtrusiveLightULRPage> m_ulrPage;
};
