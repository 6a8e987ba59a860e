//-----------------------------------------------------------------------------
// The polar page of the arrangement sheet: the name, the centre of the
// arcs and the turn of their plane, the luminaires per arc with the angle
// between them (or the total arc they cover), and the number of concentric
// arcs with their spacing and the radius of the first.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdint>

#include "base/vector.h"
#include "edit_room_lum/arr_type_page.h"

class CArrPolarPage : public CArrTypePage {
    DECLARE_DYNAMIC(CArrPolarPage)
public:
    static constexpr UINT kTemplateId = 6005;
    static constexpr int kNameEdit = 6132;
    static constexpr int kXEdit = 6145, kYEdit = 6146, kZEdit = 6147;
    static constexpr int kRotEdit = 6140, kTilt90Edit = 6143, kTilt0Edit = 6142;
    static constexpr int kPerArcEdit = 6138, kAngleStepEdit = 6141, kTotalArcEdit = 6144;
    static constexpr int kArcsEdit = 6136, kArcSpacingEdit = 6137, kRadiusEdit = 6139;

    CArrPolarPage(CArr* arr, CArrSheet* sheet);

    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;
    virtual bool IsChanged() const;
    virtual bool CountsChanged() const;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void OnEditChange(int id);

    int16_t m_perArc;
    float m_angleStep;
    float m_totalArc;
    int16_t m_arcs;
    float m_arcSpacing;
    float m_radius;
};
