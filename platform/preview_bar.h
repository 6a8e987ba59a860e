//-----------------------------------------------------------------------------
// The bar of the print preview: a child dialog across the top of the
// preview whose buttons' commands go to the preview. Its buttons flow in
// rows: a preview narrower than one row wraps them onto more, so every
// button stays in sight and reachable at any size. The keys that move
// through the pages (Page Up and Down, Home, End, the arrows) reach the
// preview also while a button has the focus; Escape closes it.
//-----------------------------------------------------------------------------
#pragma once

#include <vector>

#include "platform/dialog.h"

class CPreviewView;

class CPreviewBar : public CDialog {
public:
    explicit CPreviewBar(CPreviewView* preview) : m_preview(preview) {}

    // Made from the template, then laid out by Arrange.
    BOOL Create(UINT templateId, CWnd* parent);
    // Places the buttons in rows within the width and sizes the bar to
    // them, at the top left of its parent.
    void Arrange(int width);

    BOOL OnCmdMsg(UINT id, int code, CCmdUI* ui) override;
    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    void OnOK() override {}
    // Escape closes the preview.
    void OnCancel() override;

private:
    struct Button {
        CWnd* wnd;
        CRect placed;
    };
    CPreviewView* m_preview;
    // The buttons in template order where the template puts them, the
    // template's margin around its row and the gap between two.
    std::vector<Button> m_buttons;
    CSize m_margin;
    int m_gap = 0;
};
