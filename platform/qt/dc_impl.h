//-----------------------------------------------------------------------------
// Device contexts over a Qt painter (private to platform/).
//-----------------------------------------------------------------------------
#pragma once

#include <QFont>
#include <memory>

#include "platform/dc.h"

class QPainter;
class QWidget;

struct CFont::Impl {
    QFont font;
};

namespace orv::qt {
// A device context drawing with painter on widget (both stay the caller's).
std::unique_ptr<CDC> DCForPainter(QPainter* painter, QWidget* widget);
// Asks the parent of an owner-drawn control to draw it (WM_DRAWITEM).
void OwnerDraw(OrvWindow* w, QWidget* widget, UINT controlType, UINT state);
// Sends WM_PAINT to the window with painter on its widget; a CPaintDC of
// the window made meanwhile draws with that painter.
void PaintWindow(OrvWindow* w, QPainter* painter);
} // namespace orv::qt
