//-----------------------------------------------------------------------------
// The point page of the arrangement sheet: the name and the point at which
// every luminaire of the arrangement stands; new luminaires start there.
//-----------------------------------------------------------------------------
#pragma once

#include "base/vector.h"
#include "edit_room_lum/arr_type_page.h"

class CArrPointPage : public CArrTypePage {
    DECLARE_DYNAMIC(CArrPointPage)
public:
    static constexpr UINT kTemplateId = 6004;
    static constexpr int kNameEdit = 6122;
    static constexpr int kXEdit = 6124, kYEdit = 6125, kZEdit = 6126;

    CArrPointPage(CArr* arr, CArrSheet* sheet);

    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;
    virtual bool IsChanged() const;

private:
};
