//-----------------------------------------------------------------------------
// The road line page of the arrangement sheet: the name, the position of
// the first luminaire, the number of luminaires and their spacing, their
// luminaire type and their aiming. The frame always lies along the road
// (Rot 90 degrees, no tilts); the angles are the luminaires' own. Every
// change makes the luminaires anew when the page is left.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdint>

#include "base/vector.h"
#include "controls/orv_combo_box.h"
#include "edit_room_lum/arr_type_page.h"

class CLumType;
class CProjData;

class CArrR1LinePage : public CArrTypePage {
    DECLARE_DYNAMIC(CArrR1LinePage)
public:
    static constexpr UINT kTemplateId = 6007;
    static constexpr int kNameEdit = 6186;
    static constexpr int kXEdit = 6194, kYEdit = 6195, kZEdit = 6196;
    static constexpr int kCountEdit = 6189, kSpacingEdit = 6191;
    static constexpr int kTypeCombo = 6185, kDetailsButton = 6197;
    static constexpr int kRotEdit = 6190, kTilt90Edit = 6193, kTilt0Edit = 6192;

    CArrR1LinePage(CArr* arr, CProjData* project, CArrSheet* sheet);

    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;
    virtual void FillEdits();

    COrvComboBox& TypeCombo() { return m_types; }
    int IsDirty() const { return m_dirty; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void OnEditChange(int id);
    void OnDetails();
    void ReadEdits();

    CProjData* m_project;
    COrvComboBox m_types;
    int16_t m_count;
    float m_spacing;
    // m_rot, m_tilt90 and m_tilt0 are the luminaires' aiming here.
    int m_dirty = 0;
};
