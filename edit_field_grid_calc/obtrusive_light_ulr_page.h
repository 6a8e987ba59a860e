//-----------------------------------------------------------------------------
// The upward light ratio page of the obtrusive light sheet: read-only, one
// row per switching mode with the share of its luminaires' flux that goes
// upwards.
//-----------------------------------------------------------------------------
#pragma once

#include "controls/orv_property_page.h"
#include "controls/orv_spread_sheet.h"
#include "controls/orv_subject.h"

class CListSwiMod;

class CObtrusiveLightULRPage : public COrvPropertyPage, public COrvObserver {
    DECLARE_DYNAMIC(CObtrusiveLightULRPage)
public:
    static constexpr UINT kTemplateId = 15003;
    static constexpr int kGroupId = 15010;
    static constexpr int kTableId = 15011;

    explicit CObtrusiveLightULRPage(const CListSwiMod* modes);
    ~CObtrusiveLightULRPage() override;
    CObtrusiveLightULRPage(const CObtrusiveLightULRPage&) = delete;
    CObtrusiveLightULRPage& operator=(const CObtrusiveLightULRPage&) = delete;

    COrvSpreadSheet& Table() { return m_table; }
    // The table is read-only: nothing to answer.
    void Notify(int, int, int, int) override {}

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

private:
    const CListSwiMod* m_modes;
    COrvSpreadSheet m_table{kTableId};
};
