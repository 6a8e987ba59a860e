//-----------------------------------------------------------------------------
// The room defaults dialog: the reflectances, reflectance presets, working
// plane, border zones and UGR switch that new rooms start with. It writes
// into the caller's working copies while it runs; the caller makes them the
// defaults when the dialog ends with OK.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdint>

#include "controls/orv_dialog.h"
#include "controls/orv_list_box.h"
#include "controls/orv_num_edit.h"
#include "model/reflectance_set.h"
#include "platform/button.h"

class CRoomDefaultDialog : public COrvDialog {
public:
    static constexpr UINT kTemplateId = 8008;
    static constexpr int kUseZonesId = 8130;
    static constexpr int kPresetsId = 8133;
    static constexpr int kCeilingId = 8134;
    static constexpr int kFloorId = 8135;
    static constexpr int kHeightId = 8136;
    static constexpr int kWallsId = 8137;
    static constexpr int kZoneWidthId = 8138;
    static constexpr int kAddId = 8139;
    static constexpr int kDeleteId = 8140;
    static constexpr int kSelectId = 8141;
    static constexpr int kUgrId = 8151;

    // Every pointer is the caller's and outlives the dialog.
    CRoomDefaultDialog(CReflectanceSet* reflectances, CReflectanceSetArray* presets,
                       float* workingPlaneHeight, float* zoneWidth, int16_t* useZones,
                       int16_t* computeUgr, CWnd* parent);

    void OnOK() override;

    void OnSelect();
    void OnAdd();
    void OnDelete();
    void UpdateButtons();

    COrvListBox& Presets() { return m_presets; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    // Adds the triple's entry unless its text is listed already; the entry
    // with that text becomes the selected one.
    void AddPreset(const CReflectanceSet& set);
    // The array again from the list, in list order.
    void RebuildPresets();
    // The edit's value into its place when the edit holds a valid number;
    // with report, an invalid one shows its message and takes the focus.
    bool StoreEdit(int id, BOOL report);
    COrvNumEdit* EditOf(int id);

    CReflectanceSet* m_reflectances;
    CReflectanceSetArray* m_presetArray;
    float* m_height;
    float* m_zoneWidth;
    int16_t* m_useZones;
    int16_t* m_computeUgr;

    COrvNumEdit m_ceilingEdit;
    COrvNumEdit m_wallsEdit;
    COrvNumEdit m_floorEdit;
    COrvNumEdit m_heightEdit;
    COrvNumEdit m_zoneWidthEdit;
    COrvListBox m_presets;
    CButton m_useZonesCheck;
    CButton m_ugrCheck;
};
