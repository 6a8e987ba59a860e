//-----------------------------------------------------------------------------
// The individual luminaires sheet: every project luminaire that belongs to
// no arrangement as a row of the luminaire page, previewed on the view
// page. New luminaires join every switching mode at 100 % until the user
// picks other modes. OK reads the page back, checks every luminaire against
// the room and carries the set into the project; Cancel changes nothing.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdint>
#include <vector>

#include "edit_room_lum/lum_sheet.h"

class CIndividualLumsSheet : public CLumSheet {
    DECLARE_DYNAMIC(CIndividualLumsSheet)
public:
    static constexpr int kCaptionText = 1502;

    // select: the project luminaire whose row is selected, or null.
    CIndividualLumsSheet(int captionText, const CLumSheetLinks& links, CLum* select);

    const std::vector<uint32_t>& GetSwiModLevels() const override { return m_levels; }
    // The OK handler: ends the sheet with IDOK only after every check.
    virtual void Commit();
    // Every working luminaire against the room (or the project's limits):
    // false at the first one outside while a commit runs.
    bool CheckWorkingLums();

protected:
    void OnCommitButton() override { Commit(); }

private:
    std::vector<uint32_t> m_levels;
};
