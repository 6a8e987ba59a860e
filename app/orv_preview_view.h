//-----------------------------------------------------------------------------
// The print preview of the report: the framework's preview with the texts
// of its bar taken from the dialog texts.
//-----------------------------------------------------------------------------
#pragma once

#include "platform/preview_view.h"

class COrvPreviewView : public CPreviewView {
    DECLARE_DYNCREATE(COrvPreviewView)
public:
    COrvPreviewView();
    // After the framework's creation: the bar's button texts.
    BOOL OnCreate() override;
};
