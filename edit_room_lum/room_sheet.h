//-----------------------------------------------------------------------------
// The room sheet: edits a working copy of the project's room (or a new room
// from the defaults) on a definition and an advanced page. OK runs the
// active page's check and the room's dimension check, asks whether the
// project's objects still fit the new room, and only then lets the project
// take the copy. Cancel leaves the project untouched.
//-----------------------------------------------------------------------------
#pragma once

#include <functional>
#include <memory>

#include "controls/orv_property_sheet.h"

class CDefSettings;
class CProjData;
class CRoom;
class CRoomAdvancedPage;
class CRoomDefinitionPage;

// The model's check of a room change: 1 when the project's objects may
// follow the new room (after the user agreed), 0 to keep the sheet open.
using RoomChangeCheck = std::function<int(const CRoom& newRoom)>;

class CRoomSheet : public COrvPropertySheet {
    DECLARE_DYNAMIC(CRoomSheet)
public:
    CRoomSheet(int captionNumber, RoomChangeCheck checkRoomChange, CProjData* project,
               const CDefSettings* defaults);
    ~CRoomSheet() override;

    BOOL OnInitDialog() override;
    // The OK handler: ends the sheet with IDOK only after every check. A
    // room OK leaves exactly as it was stored ends the sheet without asking
    // about the project's objects and without touching the project.
    virtual void Commit();
    // After IDOK: whether the project took a changed room.
    bool ChangedRoom() const { return m_changedRoom; }

    CRoom& GetWorkingRoom() { return *m_room; }
    CRoomDefinitionPage& GetDefinitionPage() { return *m_definition; }
    CRoomAdvancedPage& GetAdvancedPage() { return *m_advanced; }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    std::unique_ptr<CRoom> m_room;
    RoomChangeCheck m_checkRoomChange;
    CProjData* m_project;
    const CDefSettings* m_defaults;
    int m_captionNumber;
    bool m_changedRoom = false;
    std::unique_ptr<CRoomDefinitionPage> m_definition;
    std::unique_ptr<CRoomAdvancedPage> m_advanced;
};
