//-----------------------------------------------------------------------------
// Command routing. A command target keeps handlers for commands (menu items,
// button clicks, control notifications) and for command-update requests,
// which set the state of a menu item before the menu shows. Classes register
// their handlers in their constructors, in place of a static message map.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <utility>

#include "platform/object.h"
#include "platform/win_defs.h"

class CMenu;
class CCmdTarget;

// Codes of OnCmdMsg: a command (or a notification code of a control), or a
// command-update request.
constexpr int CN_COMMAND = 0;
constexpr int CN_UPDATE_COMMAND_UI = -1;
// Asks whether a command handler exists, without running it (a frame
// greys the menu items and buttons whose commands nobody handles).
constexpr int CN_QUERY_COMMAND = INT32_MIN;

// One command-update request: the item of a menu that is being updated.
class CCmdUI {
public:
    UINT m_nID = 0;
    UINT m_nIndex = 0;
    CMenu* m_pMenu = nullptr;
    // The sub-menu when the item opens one (the update is for its first item).
    CMenu* m_pSubMenu = nullptr;

    virtual ~CCmdUI() = default;
    virtual void Enable(BOOL on = TRUE);
    virtual void SetCheck(int check = 1);
    // Replaces the item's text.
    virtual void SetText(const char* text);
    // Asks the target's update handler; when there is none and
    // disableIfNoHandler is set, greys the item. True when a handler ran.
    BOOL DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler);

private:
    bool m_enableChanged = false;
};

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    // Runs the handler of (id, code): a command or control notification, or
    // with CN_UPDATE_COMMAND_UI the update handler given ui. True if one ran.
    virtual BOOL OnCmdMsg(UINT id, int code, CCmdUI* ui);

    // The wait cursor, counted: each begin needs one end.
    void BeginWaitCursor();
    void EndWaitCursor();

protected:
    // Handler of a command (a menu item or a button's click).
    void MapCommand(UINT id, std::function<void()> handler) {
        MapNotify(id, CN_COMMAND, std::move(handler));
    }
    // Handler of a notification code of the control id.
    void MapNotify(UINT id, int code, std::function<void()> handler);
    // Command-update handler of the command id.
    void MapUpdate(UINT id, std::function<void(CCmdUI*)> handler);

private:
    std::map<std::pair<UINT, int>, std::function<void()>> m_commands;
    std::map<UINT, std::function<void(CCmdUI*)>> m_updates;
};
