// The individual luminaires sheet.
#include "edit_room_lum/individual_lums_sheet.h"

#include "edit_room_lum/lum_index.h"
#include "edit_room_lum/lum_page.h"
#include "edit_room_lum/lum_view_page.h"
#include "project/proj_data.h"

// Builds the sheet on copies of the project luminaires that stand in no arrangement and hands them
// to both pages. The luminaire page edits the copies in m_lums, while m_sourceLums holds the
// originals in the same order. Commit lets the active page finish, checks the copies against the
// room and only then has the luminaire page carry them over.
IMPLEMENT_DYNAMIC(CIndividualLumsSheet, CLumSheet)

namespace {

constexpr int kLumPageCaption = 1491;

} // namespace

CIndividualLumsSheet::CIndividualLumsSheet(int captionText, const CLumSheetLinks& links,
                                           CLum* select)
    : CLumSheet(captionText, links, 0, 0, kLumPageCaption) {
    const CListSwiMod& modes = m_project->GetSwiMods();
    CLum* selectCopy = nullptr;
    const CListLum& lums = m_project->GetLums();
    for (int16_t i = 0; i < lums.GetCount(); ++i) {
        CLum* lum = lums.GetAt(i);
        if (lum->GetArrangement())
            continue;
        // The copy is given the position its source is about to take in m_sourceLums, so the count
        // is read before the Add below: the first luminaire gets 0.
        auto* copy = new CLumIndex(*lum, modes.GetCount(), m_sourceLums.GetCount());
        if (!m_sourceLums.Add(lum) || !m_lums.Add(copy)) {
            delete copy;
            break;
        }
        if (lum == select)
            selectCopy = copy;
    }
    m_levels.assign(static_cast<size_t>(modes.GetCount()), 100);
    for (int16_t i = 0; i < modes.GetCount(); ++i)
        m_swiMods.Add(modes.GetAt(i));
    InitSwiModLevels();
    m_lumPage->SetLumToSelect(selectCopy);
    m_lumPage->SetRows(&m_lums);
    m_lumPage->SetSources(&m_sourceLums);
    m_viewPage->ShowLuminaires(m_lums);
    AddPage(m_lumPage.get());
    AddPage(m_viewPage.get());
}

void CIndividualLumsSheet::Commit() {
    const CommitRun run(this);
    CPropertyPage* active = GetActivePage();
    if (active && !active->OnKillActive())
        return;
    if (!CheckWorkingLums())
        return;
    m_lumPage->Commit();
    if (m_links.updateRoomGrids)
        m_links.updateRoomGrids();
    EndDialog(IDOK);
}

bool CIndividualLumsSheet::CheckWorkingLums() {
    SetRangeCheck(1);
    for (int i = 0; i < m_lums.GetCount(); ++i) {
        const CLumIndex* lum = GetWorkingLum(i);
        const int16_t code = m_project->CheckLumInRoom(*lum);
        if (code == kInRoom)
            continue;
        // Only the first luminaire outside is reported. During a commit the result is false, so
        // Commit returns before anything is carried over and the sheet stays open; otherwise the
        // result is true even though one lies outside.
        SetRangeCheck(0);
        ShowRangeMessage(*lum, code);
        return GetMessageKind() != kMessageError;
    }
    return true;
}
