//-----------------------------------------------------------------------------
// A push button that drops down a menu of commands; with a one-item menu a
// plain button sending that command. While focused it holds the dialog's
// default role through an inner button out of sight, so that Enter opens
// its menu instead of pressing another button.
//-----------------------------------------------------------------------------
#pragma once

#include "controls/orv_popup_menu.h"
#include "platform/button.h"

class COrvMenuButton : public CButton {
    DECLARE_DYNAMIC(COrvMenuButton)
public:
    COrvMenuButton() = default;
    // Destroys the inner button, then the button.
    ~COrvMenuButton() override;

    // mode 0 opens the menu below the button, 1 at its right edge. The menu
    // stays the dialog's. Returns the item count, or with one item its id.
    int SetMenu(int mode, COrvPopupMenu* menu);
    bool IsSingleCommand() const { return m_singleCommand != 0; }
    // Takes (TRUE) or gives up (FALSE) the dialog's default role.
    void SetDefault(BOOL on);

    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnCmdMsg(UINT id, int code, CCmdUI* ui) override;
    void DrawItem(DRAWITEMSTRUCT* item) override;

    // The inner button's id, 0 when it could not be created.
    UINT GetInnerButtonId() const { return m_innerCreated ? m_innerId : 0; }

protected:
    // The popup's commands go to the dialog as its own WM_COMMAND, so that
    // they take the path of a click on one of its buttons.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void PreSubclassWindow() override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void OnSetFocus(CWnd* oldWnd) override;
    void OnKillFocus(CWnd* newWnd) override;
    void OnInitMenuPopup(CMenu* popup, UINT index, BOOL sysMenu) override;

private:
    void CreateInnerButton();
    void OpenMenu();
    void DrawContent(CDC* dc, CRect area);

    COrvPopupMenu* m_menu = nullptr;
    UINT m_singleCommand = 0;
    int m_mode = 0;
    UINT m_savedDefaultId = 0;
    BOOL m_isDefault = FALSE;
    BOOL m_innerCreated = FALSE;
    CButton m_inner;
    UINT m_innerId = 0;
};
