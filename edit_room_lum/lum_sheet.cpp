// The base of the luminaire sheets.
#include "edit_room_lum/lum_sheet.h"

#include <algorithm>
#include <cmath>

#include "calc/room.h"
#include "edit_room_lum/lum_details_mode.h"
#include "edit_room_lum/lum_details_sheet.h"
#include "edit_room_lum/lum_index.h"
#include "edit_room_lum/lum_page.h"
#include "edit_room_lum/lum_view_page.h"
#include "photometry/lum_type.h"
#include "project/proj_data.h"
#include "project/proj_opt.h"

// Holds what the luminaire sheets share: the working copies, the source luminaires they stand for,
// the two pages and the defaults taken from the project. The pages work on the copies, which the
// sheet owns and deletes after its window is gone. The message kind kept here decides whether a
// luminaire out of range is worded as a warning or as an error.
IMPLEMENT_DYNAMIC(CLumSheet, COrvPropertySheet)

namespace {

// Messages of a luminaire outside the room or the limits.
constexpr int kMessageOutsideRoom = 32;
constexpr int kMessageOutsideLimits = 158;
constexpr int kWarningOutsideRoom = 249;
constexpr int kWarningOutsideLimits = 248;
constexpr int kDetailsCaption = 308;

// The centre of the ceiling of the project's room; the origin without one.
CVector3D DefaultLumPosition(const CProjData& project) {
    if (!project.HasRoom() || !project.GetRoom())
        return CVector3D(0, 0, 0);
    const CRoom& room = *project.GetRoom();
    // Half the width and length and the full height are added to the room's position: a room of 4
    // by 6 by 3 at the origin gives (2, 3, 3).
    CVector3D position =
        room.GetPosition() + CVector3D(room.GetWidth() / 2, room.GetLength() / 2, room.GetHeight());
    position.Round();
    return position;
}

// A member's level (a fraction) in whole percent: halves and above round
// up; a level outside 0..1 from an old file is held to 0..100.
uint32_t LevelPercent(float level) {
    // 0.756 gives 76 and 1.2 is held to 100. The clamp comes before the cast because a negative
    // double has no defined unsigned value.
    const double percent = std::floor(static_cast<double>(level) * 100.0 + 0.5);
    return static_cast<uint32_t>(std::clamp(percent, 0.0, 100.0));
}

} // namespace

// The project in the links must not be null, as it is dereferenced here. The defaults are read
// through m_projOpt, so the class must declare that member before them.
CLumSheet::CLumSheet(int captionText, const CLumSheetLinks& links, int levelSetUp, UINT firstPage,
                     int lumPageCaption)
    : COrvPropertySheet(firstPage), m_captionText(captionText), m_project(links.project),
      m_projOpt(&links.project->GetProjOpt()), m_links(links), m_levelSetUp(levelSetUp),
      m_defaultSymmetry(m_projOpt->symmetryType), m_defaultXOrigin(m_projOpt->symmetryXOriginM),
      m_defaultYOrigin(m_projOpt->symmetryYOriginM),
      m_defaultPosition(DefaultLumPosition(*links.project)) {
    m_lumPage = std::make_unique<CLumPage>(lumPageCaption, m_project, this);
    m_viewPage = std::make_unique<CLumViewPage>(m_project, m_links.lumTypeCode);
    m_lumPage->m_nIDHelp = kLumPageHelpId;
    m_viewPage->m_nIDHelp = kLumViewPageHelpId;
}

CLumSheet::~CLumSheet() {
    // The pages go with their windows before the copies they show.
    if (GetSafeHwnd())
        DestroyWindow();
    // The sheet owns its working copies. Taking them from the end keeps the remaining indexes
    // unchanged.
    for (int16_t i = static_cast<int16_t>(m_lums.GetCount() - 1); i >= 0; --i)
        delete m_lums.RemoveAt(i);
    m_swiMods.RemoveAll();
    m_sourceLums.RemoveAll();
    m_lumPage.reset();
    m_viewPage.reset();
}

BOOL CLumSheet::OnInitDialog() {
    const BOOL result = COrvPropertySheet::OnInitDialog();
    SetCaption(m_captionText);
    return result;
}

const CPlacement& CLumSheet::GetAimingPlane() const {
    return m_projOpt->aimingPlane;
}

char CLumSheet::LumTypeCode(const CLumType* type) const {
    return m_links.lumTypeCode ? m_links.lumTypeCode(type) : ' ';
}

// The cast holds only as long as every entry of the list is a CLumIndex. An index outside the list
// gives null, which callers have to test.
CLumIndex* CLumSheet::GetWorkingLum(int i) const {
    if (i < 0 || i >= m_lums.GetCount())
        return nullptr;
    return static_cast<CLumIndex*>(m_lums.GetAt(static_cast<int16_t>(i)));
}

void CLumSheet::SetPermissions(int addDelete, int position, int symmetry) {
    m_canAddDelete = addDelete;
    m_canEditPosition = position;
    m_canEditSymmetry = symmetry;
}

void CLumSheet::ShowRangeMessage(const CLum& lum, int16_t code) const {
    // While a commit runs the sheet stays open; otherwise editing goes on.
    const bool commit = m_messageKind == kMessageError;
    // Every code other than kOutsideRoom is worded as outside the limits, so this is to be called
    // only for a luminaire that failed the check.
    const int number = code == kOutsideRoom
                           ? (commit ? kMessageOutsideRoom : kWarningOutsideRoom)
                           : (commit ? kMessageOutsideLimits : kWarningOutsideLimits);
    const CVector3D& p = lum.GetPosition(0);
    const CLumType* type = lum.GetLumType();
    ShowMessage(m_messageKind, number, type ? type->GetName().c_str() : "", p.x, p.y, p.z);
}

BOOL CLumSheet::OnCommand(WPARAM wParam, LPARAM lParam) {
    // OK is handled here and not passed to the base class, so what happens next is up to
    // OnCommitButton.
    if (LOWORD(wParam) == IDOK && HIWORD(wParam) == BN_CLICKED) {
        OnCommitButton();
        return TRUE;
    }
    return COrvPropertySheet::OnCommand(wParam, lParam);
}

void CLumSheet::ShowTypeDetails(const CLumType& type) const {
    CLumDetailsSheet sheet(kDetailsCaption, type, kLumDetailsViewOnly, &m_project->GetLumTypes(),
                           m_links.reciprocalFactors);
    sheet.DoModal();
}

void CLumSheet::UpdateView() {
    m_viewPage->ShowLuminaires(m_lums);
}

void CLumSheet::InitSwiModLevels() {
    if (m_levelSetUp)
        return;
    const CListSwiMod& modes = m_project->GetSwiMods();
    for (int16_t i = 0; i < modes.GetCount(); ++i) {
        const CSwiModMemberList<CLum>& members = modes.GetAt(i)->GetLums();
        for (int16_t j = 0; j < m_sourceLums.GetCount(); ++j) {
            // Copy j is taken to stand for source j. That holds only while both lists have the
            // same order, so the levels must be set up before rows are added, deleted or moved.
            CLumIndex* copy = GetWorkingLum(j);
            if (!copy)
                continue;
            const int16_t found = members.Find(m_sourceLums.GetAt(j));
            copy->SetInSwiMod(i, found >= 0 ? 1 : 0);
            // A luminaire outside the mode still gets 100, so that checking the mode later starts
            // from full level.
            copy->SetSwiModLevel(i, found >= 0 ? LevelPercent(members.GetLevel(found)) : 100);
        }
    }
}
