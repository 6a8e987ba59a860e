//-----------------------------------------------------------------------------
// The free page of the arrangement sheet: only the arrangement's name; its
// luminaires are placed one by one on the luminaire page.
//-----------------------------------------------------------------------------
#pragma once

#include "edit_room_lum/arr_type_page.h"

class CArrFreePage : public CArrTypePage {
    DECLARE_DYNAMIC(CArrFreePage)
public:
    static constexpr UINT kTemplateId = 6003;
    static constexpr int kNameEdit = 6120;

    CArrFreePage(CArr* arr, CArrSheet* sheet);

    BOOL OnKillActive() override;
    virtual bool IsChanged();
};
