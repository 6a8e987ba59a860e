//-----------------------------------------------------------------------------
// Device contexts over a Qt painter (private to platform/).
//-----------------------------------------------------------------------------
#pragma once

#include <memory>

#include "platform/dc.h"

class QPainter;
class QWidget;

namespace orv::qt {
// A device context drawing with painter on widget (both stay the caller's).
std::unique_ptr<CDC> DCForPainter(QPainter* painter, QWidget* widget);
// Asks the parent of an owner-drawn control to draw it (WM_DRAWITEM).
void OwnerDraw(OrvWindow* w, QWidget* widget, UINT controlType, UINT state);
} // namespace orv::qt
