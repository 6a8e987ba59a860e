//-----------------------------------------------------------------------------
// The room sheet's second page: the inter-reflection accuracy with the patch
// divisions of the Free level, the border zones and the UGR switch.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdint>

#include "calc/room.h"
#include "controls/orv_num_edit.h"
#include "controls/orv_property_page.h"
#include "platform/button.h"

class CRoomAdvancedPage : public COrvPropertyPage {
    DECLARE_DYNAMIC(CRoomAdvancedPage)
public:
    explicit CRoomAdvancedPage(CRoom* room);

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;

    int16_t GetAccuracy() const { return m_accuracy; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    // Level, radio button, divisions shown and their enabled state.
    void ShowAccuracy();
    void ShowDivisions();
    void EnableZones(bool on);
    COrvNumEdit& Edit(int id);
    BOOL CheckDivision(int id, BOOL report);
    BOOL CheckZone(int id, BOOL report);

    CRoom* m_room;
    int16_t m_accuracy = kRoomAccuracyNormal;
    bool m_shown = false;
    COrvNumEdit m_edits[7];
    // The zone widths as the page wrote them and the widths they stand
    // for: while an edit shows its text the room keeps its own (perhaps
    // finer) width.
    CString m_zoneTexts[4];
    float m_zoneWidths[4] = {};
    // Normal, Medium, High, Free.
    CButton m_levels[4];
    CButton m_useZones;
    CButton m_computeUGR;
};
