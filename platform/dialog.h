//-----------------------------------------------------------------------------
// Dialogs made from templates, modal (DoModal until EndDialog) or modeless
// (Create). Template controls become child windows in template order (the
// tab order); the first BS_DEFPUSHBUTTON is the default button. OK and
// Cancel (ids 1 and 2, Enter and Escape) reach OnOK and OnCancel.
//-----------------------------------------------------------------------------
#pragma once

#include <memory>

#include "platform/wnd.h"

struct DialogTemplate;

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
public:
    CDialog();
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);
    // Destroys the dialog window if it still exists.
    ~CDialog() override;

    // Creates, initialises and shows the dialog and runs it until
    // EndDialog; the result EndDialog gave, -1 when the template is missing.
    virtual int DoModal();
    // Creates the dialog modeless (a child dialog when the template says
    // WS_CHILD), initialises it, and shows it when the template says WS_VISIBLE.
    BOOL Create(UINT templateId, CWnd* parent = nullptr);
    // Takes a template built in memory (sizes in dialog units of its font)
    // for the next DoModal, in place of a template resource; the dialog
    // keeps its own copy.
    BOOL InitModalIndirect(const DialogTemplate& dialogTemplate, CWnd* parent = nullptr);
    // Ends a modal dialog with that result (hides a modeless one).
    virtual void EndDialog(int result);
    // After the controls exist; attaches members (UpdateData (FALSE)).
    // TRUE puts the focus on the first tab stop.
    virtual BOOL OnInitDialog();
    BOOL DestroyWindow() override;

    // Converts a rectangle from this dialog's units to pixels.
    void MapDialogRect(CRect* rect) const;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The help context id.
    UINT m_nIDHelp = 0;

protected:
    // OK: UpdateData (TRUE), then EndDialog (IDOK). Cancel: EndDialog (IDCANCEL).
    virtual void OnOK();
    virtual void OnCancel();

    UINT m_templateId = 0;
    CWnd* m_pParentWnd = nullptr;
    // The points of the font the dialog is laid out in; 0: the template's.
    // A top-level dialog too large for the screen takes fewer.
    int m_fontPoints = 0;

    // Creates the window and its controls; a child dialog when asked or
    // when the template says WS_CHILD (then not modal).
    BOOL CreateFromTemplate(BOOL modal, BOOL forceChild = FALSE);

private:
    int m_modalResult = -1;
    std::unique_ptr<DialogTemplate> m_memoryTemplate;
};
