//-----------------------------------------------------------------------------
// Top-level windows placed by their frame (private to platform/qt/): the
// window rectangle of a top-level window is its frame, as the window
// manager draws it around the client area, and a decorated window is kept
// within the work area the window manager leaves free (_NET_WORKAREA, Qt's
// available geometry of the screen), so that its caption can be dragged
// and its every control reached.
//-----------------------------------------------------------------------------
#pragma once

#ifndef ORV_PLATFORM_QT_BACKEND
#error "A private header of the Qt backend: the framework reaches it through platform/backend/."
#endif

#include <QMargins>
#include <QRect>
#include <optional>

class QWidget;
struct OrvWindow;

namespace orv::backend {

// The work area of the primary screen, or the one a test set.
QRect WorkAreaRect();
// Tests: a work area in place of the screen's (nullopt: the screen's again).
void SetWorkAreaOverride(std::optional<QRect> area);
// Tests: while framing is held, a top-level window has no frame reported,
// as before a window manager framed it, until FrameByHand is called for it;
// from then on it has the platform's.
void HoldFraming(bool hold);
void FrameByHand(const QWidget* top);

// Whether the window is top-level with a frame of the window manager (a
// caption); pop-ups and children have none.
bool IsDecorated(const OrvWindow* w);
// The frame the window manager gives a decorated window: that of a shown
// decorated window, the active one first; none without.
QMargins ExpectedFrameMargins();
// The frame's widths around the client area: those the window system
// reports for the window once it knows them, else those of another shown
// decorated window (the frame the window manager will give it), else those
// the platform gives every decorated window (offscreen), else none.
QMargins FrameMarginsOf(const OrvWindow* w);
// The window rectangle of a top-level window in screen coordinates.
QRect FrameRectOf(const OrvWindow* w);
// Places a top-level window by its frame. A decorated window in its normal
// state is pulled into the work area, and made no larger than it. When the
// window system later reports other frame widths than the ones used here
// (the window manager framed the window as it was shown), the window is
// placed again: by the same frame, or, when only its place was asked for
// (centred, kept on the screen), with its client size kept and the frame's
// centre where it was asked for.
enum class FrameRequest { PlaceAndSize, PlaceOnly };
void PlaceFrame(OrvWindow* w, const QRect& frame,
                FrameRequest request = FrameRequest::PlaceAndSize);
// As a top-level window is shown: a decorated one whose frame is not within
// the work area is pulled into it.
void KeepInWorkArea(OrvWindow* w);

} // namespace orv::backend
