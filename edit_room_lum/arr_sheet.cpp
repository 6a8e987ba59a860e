// The arrangement sheet: construction, pages and the commit. The operations
// on the working luminaires are in arr_sheet_lums.cpp.
#include "edit_room_lum/arr_sheet.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/numeric.h"
#include "base/obj_archive.h"
#include "controls/message.h"
#include "edit_room_lum/arr_block_page.h"
#include "edit_room_lum/arr_free_page.h"
#include "edit_room_lum/arr_line_page.h"
#include "edit_room_lum/arr_point_page.h"
#include "edit_room_lum/arr_polar_page.h"
#include "edit_room_lum/arr_r1_line_page.h"
#include "edit_room_lum/arr_room_block_page.h"
#include "edit_room_lum/lum_definition_page.h"
#include "edit_room_lum/lum_index.h"
#include "edit_room_lum/lum_page.h"
#include "edit_room_lum/lum_view_page.h"
#include "project/file_object_count.h"
#include "project/proj_data.h"
#include "project/proj_opt.h"

// Builds the sheet that edits one arrangement and writes the result into the project on commit.
// The constructors copy the arrangement into m_working and collect copies of its luminaires in
// m_lums, and AddPages hands these shared copies to the pages. Commit first lets the active page
// apply its edits, then checks, and after that replaces the edited arrangement, its levels and its
// luminaires in this order. m_levels runs parallel to the project's list of CSwiMod objects, so an
// index into one is an index into the other.
IMPLEMENT_DYNAMIC(CArrSheet, CLumSheet)

namespace {

constexpr int kLumPageCaption = 1451;
constexpr int kDuplicateLumPageCaption = 1491;
// The luminaire page in the page order type, definition, luminaires, view.
constexpr UINT kLumPageIndex = 2;

// Help context ids by arrangement kind: type page, definition page,
// luminaire page, view page.
struct HelpIds {
    ArrKind kind;
    UINT type, definition, lums, view;
};
constexpr HelpIds kHelpIds[] = {
    {ArrKind::Block, 26010, 26012, 26000, 26023},  {ArrKind::Polar, 26022, 26018, 26007, 26030},
    {ArrKind::Line, 26011, 26015, 26004, 26027},   {ArrKind::Point, 26021, 26017, 26006, 26029},
    {ArrKind::Free, 26020, 26013, 26001, 26024},   {ArrKind::RoomBlock, 26033, 26014, 26002, 26025},
    {ArrKind::R1Line, 26032, 26019, 26008, 26031},
};

// Returns null for a kind without a row; AddPages then leaves the help ids of the pages untouched.
const HelpIds* HelpOf(int16_t kind) {
    for (const HelpIds& h : kHelpIds)
        if (static_cast<int16_t>(h.kind) == kind)
            return &h;
    return nullptr;
}

bool IsKind(int16_t kind, ArrKind k) {
    return kind == static_cast<int16_t>(k);
}

// More objects than a project file holds: the arrangement's luminaires and
// that limit.
constexpr int kMessageTooManyLums = 89;

// The records that the arrangement (when given) and the luminaires add to a
// file that holds their types already: themselves and their placements.
int RecordsOf(const CArr* arr, const std::vector<const CLum*>& lums) {
    CFileObjectCount counter;
    if (arr)
        counter.Write(arr->GetLumType());
    for (const CLum* lum : lums)
        counter.Write(lum->GetLumType());
    // The types are written first and their count is taken off at the end. This relies on the
    // counter counting a type once, however many luminaires name it.
    const int types = counter.Count();
    counter.Write(arr);
    for (const CLum* lum : lums)
        counter.Write(lum);
    return counter.Count() - types;
}

} // namespace

// The base sheet gets its links without the grid callback and so cannot call it. The sheet keeps
// the callback in m_updateRoomGrids for Commit, which uses it when the height has changed.
CLumSheetLinks CArrSheet::WithoutRefit(const CLumSheetLinks& links) {
    CLumSheetLinks own = links;
    own.updateRoomGrids = nullptr;
    return own;
}

// For a new arrangement the luminaires are generated from its rule; for an existing one they are
// copied from the project. A given luminaire opens the sheet on the luminaire page, except for
// R1Line, whose sheet does not have that page.
CArrSheet::CArrSheet(int captionText, const CLumSheetLinks& links, int isNew, CArr* arr,
                     CLum* select)
    : CLumSheet(captionText, WithoutRefit(links), isNew ? 1 : 0,
                select && !IsKind(arr->GetKind(), ArrKind::R1Line) ? kLumPageIndex : 0,
                kLumPageCaption),
      m_updateRoomGrids(links.updateRoomGrids), m_working(*arr), m_edited(arr),
      m_kind(arr->GetKind()) {
    // Must come before the branches below, which write into m_levels by index.
    CreateLevels();
    const int modeCount = m_project->GetSwiMods().GetCount();
    if (isNew) {
        GenerateWorkingLums();
    } else {
        const CListLum& lums = m_project->GetLums();
        for (int16_t i = 0; i < lums.GetCount(); ++i) {
            CLum* lum = lums.GetAt(i);
            if (lum->GetArrangement() != arr)
                continue;
            // The third argument is the place the source is about to take in m_sourceLums: the
            // first copy gets 0, the second 1. It links each copy to the luminaire it stands for.
            auto* copy = new CLumIndex(*lum, modeCount, m_sourceLums.GetCount());
            if (!m_sourceLums.Add(lum) || !m_lums.Add(copy)) {
                delete copy;
                break;
            }
            // The caller names a luminaire of the project, but the pages list copies, so the
            // matching copy is remembered.
            if (lum == select)
                m_select = copy;
        }
    }
    // A new arrangement is in no mode yet, so it starts as a member of each one at 100 percent.
    if (isNew) {
        const CListSwiMod& modes = m_project->GetSwiMods();
        for (int16_t i = 0; i < modes.GetCount(); ++i) {
            m_swiMods.Add(modes.GetAt(i));
            m_arrSwiMods.Add(modes.GetAt(i));
            m_levels[static_cast<size_t>(i)] = 100;
        }
    } else {
        TakeSwiModsOf(arr);
    }
    InitSwiModLevels();
    // Single luminaires can be moved in a Free arrangement; in the other kinds the rule places
    // them.
    SetPermissions(0, IsKind(m_kind, ArrKind::Free) ? 1 : 0, 1);
    AddPages();
    // Has to follow AddPages, which gives the luminaire page the rows to select from.
    m_lumPage->SetLumToSelect(m_select);
}

// Edits a duplicate: the luminaires and levels are read from the source, while the arrangement
// being edited is the copy.
CArrSheet::CArrSheet(int captionText, const CLumSheetLinks& links, CArr* copy, const CArr* source)
    : CLumSheet(captionText, WithoutRefit(links), 0, 0, kDuplicateLumPageCaption),
      m_updateRoomGrids(links.updateRoomGrids), m_working(*copy), m_edited(copy),
      m_kind(copy->GetKind()) {
    CreateLevels();
    const int modeCount = m_project->GetSwiMods().GetCount();
    const CListLum& lums = m_project->GetLums();
    for (int16_t i = 0; i < lums.GetCount(); ++i) {
        CLum* lum = lums.GetAt(i);
        if (lum->GetArrangement() != source)
            continue;
        // The index -1 says that no luminaire of the project stands behind this one.
        auto* working = new CLumIndex(*lum, modeCount, -1);
        working->SetRoadGenerated(0);
        if (!m_sourceLums.Add(lum) || !m_lums.Add(working)) {
            delete working;
            break;
        }
    }
    // Levels are looked up under the source, whose memberships the duplicate takes over.
    TakeSwiModsOf(source);
    // Runs while m_sourceLums still lists the luminaires of the source; the list is emptied right
    // after.
    CLumSheet::InitSwiModLevels();
    // The source keeps its luminaires: every working one is new.
    m_sourceLums.RemoveAll();
    SetPermissions(0, IsKind(m_kind, ArrKind::Free) ? 1 : 0, 1);
    AddPages();
}

CArrSheet::~CArrSheet() {
    // The pages go with their windows before the copies they show.
    if (GetSafeHwnd())
        DestroyWindow();
    // The pages point at m_working and at this sheet, so they are released while both still exist.
    m_typePage.reset();
    m_definitionPage.reset();
    m_arrSwiMods.RemoveAll();
}

void CArrSheet::CreateLevels() {
    // One slot for each mode in project order, starting at 0; the constructors fill in the real
    // percentages.
    m_levels.assign(static_cast<size_t>(m_project->GetSwiMods().GetCount()), 0);
}

void CArrSheet::TakeSwiModsOf(const CArr* arr) {
    const CListSwiMod& modes = m_project->GetSwiMods();
    for (int16_t i = 0; i < modes.GetCount(); ++i) {
        CSwiMod* mode = modes.GetAt(i);
        const int16_t at = mode->GetArrs().Find(arr);
        if (at < 0) {
            // The level is preset to 100 for the case that the user adds the mode later. Without
            // an entry in m_arrSwiMods it has no effect on commit.
            m_levels[static_cast<size_t>(i)] = 100;
            continue;
        }
        m_swiMods.Add(mode);
        m_arrSwiMods.Add(mode);
        // A float level of 0.7 times 100 is 69.9999988, which the cast alone would cut to 69;
        // rounding gives 70. The clamp comes before the cast because a negative value has no
        // defined conversion to an unsigned type.
        const double percent =
            RoundNearest(static_cast<double>(mode->GetArrs().GetLevel(at)) * 100.0);
        m_levels[static_cast<size_t>(i)] = static_cast<uint32_t>(std::clamp(percent, 0.0, 100.0));
    }
}

void CArrSheet::AddPages() {
    const HelpIds* help = HelpOf(m_kind);
    switch (static_cast<ArrKind>(m_kind)) {
    case ArrKind::Block:
        m_typePage = std::make_unique<CArrBlockPage>(&m_working, this);
        break;
    case ArrKind::Line:
        m_typePage = std::make_unique<CArrLinePage>(&m_working, this);
        break;
    case ArrKind::Point:
        m_typePage = std::make_unique<CArrPointPage>(&m_working, this);
        // Changes the first permission and passes the other two on as they were set by the
        // constructor.
        SetPermissions(1, CanEditPosition(), CanEditSymmetry());
        m_defaultPosition = m_working.GetPlacement().GetPosition();
        break;
    case ArrKind::Polar:
        m_typePage = std::make_unique<CArrPolarPage>(&m_working, this);
        break;
    case ArrKind::Free:
        m_typePage = std::make_unique<CArrFreePage>(&m_working, this);
        SetPermissions(1, CanEditPosition(), CanEditSymmetry());
        break;
    case ArrKind::R1Line:
        m_typePage = std::make_unique<CArrR1LinePage>(&m_working, m_project, this);
        break;
    case ArrKind::RoomBlock:
        m_typePage = std::make_unique<CArrRoomBlockPage>(&m_working, this);
        break;
    default:
        break;
    }
    if (m_typePage) {
        if (help)
            m_typePage->m_nIDHelp = help->type;
        AddPage(m_typePage.get());
    }
    // Created for R1Line as well, though not added there, so the code below can set its help id
    // without asking for the kind.
    m_definitionPage = std::make_unique<CLumDefinitionPage>(
        this, &m_working, m_project, IsKind(m_kind, ArrKind::RoomBlock) ? 0 : 1);
    m_lumPage->SetArrangement(&m_working);
    m_lumPage->SetTypeToPreselect(m_working.GetLumType());
    // The page gets the addresses of the sheet's lists and not copies, so both lists must live as
    // long as the page uses them.
    m_lumPage->SetRows(&m_lums);
    m_lumPage->SetSources(&m_sourceLums);
    m_viewPage->ShowLuminaires(m_lums);
    if (help) {
        m_definitionPage->m_nIDHelp = help->definition;
        m_lumPage->m_nIDHelp = help->lums;
        m_viewPage->m_nIDHelp = help->view;
    }
    // R1Line shows the type and view pages alone. For the other kinds the order of these calls
    // must match kLumPageIndex: type 0, definition 1, luminaires 2.
    if (!IsKind(m_kind, ArrKind::R1Line)) {
        AddPage(m_definitionPage.get());
        AddPage(m_lumPage.get());
    }
    AddPage(m_viewPage.get());
}

void CArrSheet::GetProjOpt(CProjOpt& into) const {
    into = m_project->GetProjOpt();
}

void CArrSheet::SetProjOpt(const CProjOpt& from) {
    m_project->GetProjOpt() = from;
}

int CArrSheet::Commit() {
    const CommitRun run(this);
    CPropertyPage* active = GetActivePage();
    // The active page may hold values that are still just in its edits. If it refuses them, the
    // commit stops before the project is touched.
    if (active && !active->OnKillActive())
        return 0;
    if (!CheckArrangement(m_working, nullptr) || !FitsProjectFile())
        return 0;
    // Read before the assignment below overwrites it, since the old height is needed to decide
    // about the grids.
    const float oldHeight = m_edited->GetPlacement().GetPosition().z;
    *m_edited = m_working;
    // m_working goes with the sheet, so the luminaires must name the lasting arrangement before
    // the luminaire page commits them.
    for (int16_t i = 0; i < m_lums.GetCount(); ++i)
        m_lums.GetAt(i)->SetArrangement(m_edited);
    ApplySwiModLevels(m_edited, m_arrSwiMods);
    m_lumPage->Commit();
    // The grids are refitted when the height of the arrangement differs at all; a move in plan or
    // a new rotation does not call for it.
    if (m_edited->GetPlacement().GetPosition().z != oldHeight && m_updateRoomGrids)
        m_updateRoomGrids();
    if (m_links.documentChanged)
        m_links.documentChanged(0);
    EndDialog(IDOK);
    return 1;
}

bool CArrSheet::FitsProjectFile() const {
    std::vector<const CLum*> working, replaced;
    for (int16_t i = 0; i < m_lums.GetCount(); ++i)
        working.push_back(m_lums.GetAt(i));
    const CListLum& lums = m_project->GetLums();
    for (int16_t i = 0; i < lums.GetCount(); ++i)
        if (lums.GetAt(i)->GetArrangement() == m_edited)
            replaced.push_back(lums.GetAt(i));
    // The project as it is, less the edited arrangement (when the project
    // holds it) and its luminaires, plus the working ones in their place.
    CFileObjectCount project;
    project.Write(m_project);
    // A new arrangement is not in the project yet, so nothing may be taken off for it.
    const bool held = m_project->GetArrs().Contains(m_edited);
    // If the project counts 1000 records, the old arrangement with its luminaires 21 and the
    // working ones 41, the file would hold 1000 - 21 + 41 = 1020. Exactly kMaxArchiveObjects still
    // fits.
    const int after = project.Count() - RecordsOf(held ? m_edited : nullptr, replaced) +
                      RecordsOf(&m_working, working);
    if (after <= kMaxArchiveObjects)
        return true;
    ShowMessage(kMessageError, kMessageTooManyLums, static_cast<int>(working.size()),
                kMaxArchiveObjects);
    return false;
}

// Brings the membership of the arrangement in each mode of the project in line with the given
// list. A mode that neither holds nor wants it is left alone.
void CArrSheet::ApplySwiModLevels(CArr* arr, const CListSwiMod& modes) {
    const CListSwiMod& all = m_project->GetSwiMods();
    for (int16_t i = 0; i < all.GetCount(); ++i) {
        CSwiMod* mode = all.GetAt(i);
        const size_t at = static_cast<size_t>(i);
        // Turns percent into a factor, 70 into 0.7. A mode beyond the end of m_levels, one added
        // after the table was made, counts as 100 percent.
        const float level = static_cast<float>(at < m_levels.size() ? m_levels[at] : 100) * 0.01f;
        const int16_t member = mode->GetArrs().Find(arr);
        const bool wanted = modes.Contains(mode);
        if (member >= 0) {
            // An existing member just gets its new level, which keeps its place in the list of the
            // mode.
            if (wanted)
                mode->GetArrs().SetLevel(member, level);
            else
                m_project->RemoveArrFromSwiMod(i, arr);
        } else if (wanted) {
            // The level is handed over together with the new membership, since the arrangement has
            // no index in this mode for SetLevel yet.
            m_project->AddArrToSwiMod(arr, i, level);
        }
    }
}
