//-----------------------------------------------------------------------------
// The line page of the arrangement sheet: the name, the first point, the
// number of luminaires and their spacing, and the turn of the line. The
// last point follows from them as they are typed, and typing a last point
// sets the spacing and the direction instead.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdint>

#include "base/vector.h"
#include "edit_room_lum/arr_type_page.h"

class CArrLinePage : public CArrTypePage {
    DECLARE_DYNAMIC(CArrLinePage)
public:
    static constexpr UINT kTemplateId = 6002;
    static constexpr int kNameEdit = 6061;
    static constexpr int kFirstX = 6064, kFirstY = 6065, kFirstZ = 6066;
    static constexpr int kLastX = 6067, kLastY = 6068, kLastZ = 6069;
    static constexpr int kCountEdit = 6070, kSpacingEdit = 6072;
    static constexpr int kRotEdit = 6071, kTilt90Edit = 6074, kTilt0Edit = 6073;

    CArrLinePage(CArr* arr, CArrSheet* sheet);

    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;
    virtual bool IsChanged() const;
    // Every member into its edit except the one with the focus.
    virtual void FillEdits();

    const CVector3D& GetLastPoint() const { return m_last; }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void OnEditChange(int id);
    // Count, spacing and angles from their edits.
    void ReadShape();
    // The member of the edit into it, formatted.
    void ShowMember(int id);
    // Last point from the first point, count, spacing and angles.
    void ComputeLastPoint();
    // Spacing (and with `direction` the angles) from the two points.
    void ComputeSpacing(bool direction);

    // m_position is the first point.
    CVector3D m_last;
    int16_t m_count;
    float m_spacing;
};
