//-----------------------------------------------------------------------------
// The child window that holds one view of a project document. Its title
// names the document, the object the view shows and the view's kind and
// direction; its tool tips are the main frame's.
//-----------------------------------------------------------------------------
#pragma once

#include "platform/mdi.h"

class COrvView;

class COrvaliteChildWindow : public CMDIChildWnd {
    DECLARE_DYNCREATE(COrvaliteChildWindow)
public:
    // "(document) object : kind[ direction]", after the framework's title.
    void OnUpdateFrameTitle(BOOL addToTitle) override;
    // The main frame's tool tip of the command, else the framework's.
    BOOL OnToolTipText(UINT id, NMHDR* nmhdr, LRESULT* result) override;

    // The title of a view of the document titled documentTitle.
    static CString ViewTitle(const CString& documentTitle, COrvView& view);

private:
    // The active view, or the view a print preview stands in for; null
    // without an active document and view.
    COrvView* ShownView();
};
