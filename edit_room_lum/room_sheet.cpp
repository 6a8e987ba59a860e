/*
 * Runs the two-page room dialog on a private copy of the project's room, or on a new room built
 * from the defaults. Both pages write into that one copy, and the project stays untouched until OK
 * leads to Commit. Commit checks the active page, then the room as a whole, then asks the caller's
 * check, and only then hands the room to the project. A failure at any of these steps leaves the
 * dialog open with the entries kept.
 */
#include "edit_room_lum/room_sheet.h"

#include "calc/room.h"
#include "controls/message.h"
#include "edit_room_lum/room_advanced_page.h"
#include "edit_room_lum/room_definition_page.h"
#include "project/def_settings.h"
#include "project/proj_data.h"

IMPLEMENT_DYNAMIC(CRoomSheet, COrvPropertySheet)

namespace {

constexpr int kWidthEdit = 4415;
constexpr int kLengthEdit = 4412;
constexpr int kLeftZoneEdit = 4450;
constexpr int kFrontZoneEdit = 4448;

// Surfaces of the room's reflectances.
constexpr int kFloor = 0;
constexpr int kCeiling = 1;

// A new room from the defaults for new projects.
std::unique_ptr<CRoom> NewRoom(const CDefSettings* defaults) {
    auto room = std::make_unique<CRoom>();
    if (!defaults)
        return room;
    room->SetWorkingPlaneHeight(defaults->workingPlaneHeightM);
    const CReflectanceSet& r = defaults->GetRoomReflectances();
    room->SetReflectance(kCeiling, r.ceiling);
    // Surfaces 2 to 5 are the four walls, which share one default value.
    for (int wall = 2; wall <= 5; ++wall)
        room->SetReflectance(wall, r.walls);
    room->SetReflectance(kFloor, r.floor);
    room->SetBorderZones(defaults->borderZones);
    for (int side = 0; side < 4; ++side)
        room->SetZone(side, defaults->borderZoneWidthM);
    room->SetComputeUGR(defaults->computeUGR);
    return room;
}

} // namespace

CRoomSheet::CRoomSheet(int captionNumber, RoomChangeCheck checkRoomChange, CProjData* project,
                       const CDefSettings* defaults)
    : COrvPropertySheet(0), m_checkRoomChange(std::move(checkRoomChange)), m_project(project),
      m_defaults(defaults), m_captionNumber(captionNumber) {
    if (project && project->HasRoom() && project->GetRoom())
        m_room = std::make_unique<CRoom>(*project->GetRoom());
    else
        m_room = NewRoom(defaults);
    // The pages hold plain pointers to the working room, so it must exist before them and outlive
    // them.
    m_definition = std::make_unique<CRoomDefinitionPage>(m_room.get(), project, defaults);
    m_advanced = std::make_unique<CRoomAdvancedPage>(m_room.get());
    AddPage(m_definition.get());
    AddPage(m_advanced.get());
}

CRoomSheet::~CRoomSheet() {
    // The pages go with their windows before the room they show.
    if (GetSafeHwnd())
        DestroyWindow();
    m_advanced.reset();
    m_definition.reset();
    m_room->FreePatches();
}

BOOL CRoomSheet::OnInitDialog() {
    const BOOL result = COrvPropertySheet::OnInitDialog();
    SetCaption(m_captionNumber);
    return result;
}

BOOL CRoomSheet::OnCommand(WPARAM wParam, LPARAM lParam) {
    // OK is not passed to the base class; Commit alone decides whether the dialog closes.
    if (LOWORD(wParam) == IDOK && HIWORD(wParam) == BN_CLICKED) {
        Commit();
        return TRUE;
    }
    return COrvPropertySheet::OnCommand(wParam, lParam);
}

void CRoomSheet::Commit() {
    CPropertyPage* active = GetActivePage();
    // Only the active page is checked here; the pages' own checks otherwise run when a page is
    // left.
    if (active && !active->OnKillActive())
        return;
    int16_t code = kRoomDimensionsOk;
    if (!m_room->CheckDimensions(code)) {
        // The focus has to go to an edit on the visible page. For zones too wide that is the room
        // width on the first page or the left zone on the second.
        const bool definition = active == m_definition.get();
        if (code == kRoomZonesTooWide) {
            ShowMessage(kMessageWarning, 70);
            if (definition)
                m_definition->FocusControl(kWidthEdit);
            else
                m_advanced->FocusControl(kLeftZoneEdit);
        } else if (code == kRoomZonesTooLong) {
            ShowMessage(kMessageWarning, 71);
            if (definition)
                m_definition->FocusControl(kLengthEdit);
            else
                m_advanced->FocusControl(kFrontZoneEdit);
        } else if (!definition && SetActivePage(m_definition.get())) {
            // Dimensions not yet given (checked on the other page): the
            // definition page's check says which.
            m_definition->OnKillActive();
        }
        return;
    }
    const CRoom* stored = m_project ? m_project->GetRoom() : nullptr;
    // With the same settings as the stored room the dialog closes with IDOK, but the caller is not
    // asked, the project is not changed and m_changedRoom is not set.
    if (stored && m_project->HasRoom() && stored->HasSameSettings(*m_room)) {
        EndDialog(IDOK);
        return;
    }
    // The caller can refuse the new room; the dialog then stays open.
    if (m_checkRoomChange && !m_checkRoomChange(*m_room))
        return;
    if (m_project)
        m_project->ChangeRoom(*m_room);
    // Also set when there is no project to take the room.
    m_changedRoom = true;
    EndDialog(IDOK);
}
