//-----------------------------------------------------------------------------
// The block page of the arrangement sheet: the name, the corner A of the
// block, the turn of the block, and how many luminaires stand along AB and
// AC at which spacings. Applied to the working arrangement when the page is
// left; a changed count makes the luminaires anew, a move keeps each
// luminaire's own settings.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdint>

#include "base/vector.h"
#include "edit_room_lum/arr_type_page.h"

class CArrBlockPage : public CArrTypePage {
    DECLARE_DYNAMIC(CArrBlockPage)
public:
    static constexpr UINT kTemplateId = 6001;
    static constexpr int kNameEdit = 6024;
    static constexpr int kXEdit = 6040, kYEdit = 6041, kZEdit = 6042;
    static constexpr int kRotEdit = 6043, kTilt90Edit = 6047, kTilt0Edit = 6046;
    static constexpr int kCountABEdit = 6038, kCountACEdit = 6039;
    static constexpr int kSpacingABEdit = 6044, kSpacingACEdit = 6045;

    CArrBlockPage(CArr* arr, CArrSheet* sheet);

    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;
    virtual bool IsChanged() const;
    virtual bool CountsChanged() const;

private:
    int16_t m_countAB, m_countAC;
    float m_spacingAB, m_spacingAC;
};
