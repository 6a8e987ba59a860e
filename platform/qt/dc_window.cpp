//-----------------------------------------------------------------------------
// The DCs of windows: paint and client DCs, the backing pictures of windows
// that paint themselves, and owner drawing.
//-----------------------------------------------------------------------------
#include "platform/backend/dc.h"

#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#include "platform/backend/controls.h"
#include "platform/qt/dc_impl.h"
#include "platform/qt/window_impl.h"

using orv::backend::PainterDc;
using orv::backend::ToQRect;

namespace {

using orv::backend::IsLive;

// The picture of a window that paints itself, with the parts still to be
// painted; a child object of its widget, so it goes with it.
class Backing : public QObject {
public:
    // The object name is what SurfaceOf searches for, so it must be set before the first lookup.
    explicit Backing(QWidget* widget) : QObject(widget) { setObjectName(kName); }
    static constexpr const char* kName = "orv-backing";
    // Shared with the DCs that draw on it, so replacing it here does not take the picture away
    // from a DC still open.
    std::shared_ptr<QImage> image;
    QRegion invalid;
    // Whether the background goes first where the window paints next.
    bool erase = false;

    // The image at the widget's size; a new one is all invalid, to be erased.
    void Fit(const QWidget* widget) {
        // At least one pixel each way, because a QImage of zero size is null and cannot be painted
        // on.
        const QSize size(std::max(1, widget->width()), std::max(1, widget->height()));
        if (image && image->size() == size)
            return;
        image = std::make_shared<QImage>(size, QImage::Format_RGB32);
        image->fill(Qt::white);
        invalid = QRegion(image->rect());
        erase = true;
    }
};

// What a client DC draws on a window that does not paint itself, shown over
// the window's own drawing.
class Overlay : public QWidget {
public:
    // The overlay lies on top of the window, so it lets the mouse through and refuses the focus;
    // otherwise the window beneath would lose its input.
    explicit Overlay(QWidget* widget) : QWidget(widget) {
        setObjectName(kName);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }
    static constexpr const char* kName = "orv-overlay";
    std::shared_ptr<QImage> image;

protected:
    void paintEvent(QPaintEvent*) override {
        if (image) {
            QPainter painter(this);
            painter.drawImage(0, 0, *image);
        }
    }
};

// Finds the surface by its object name and casts without a check, so each name must belong to one
// class only. The search stops at direct children, which keeps it from returning the surface of a
// nested window. Gives null when there is none.
template <class T> T* SurfaceOf(OrvWindow* w) {
    return static_cast<T*>(
        w->widget->findChild<QObject*>(QLatin1String(T::kName), Qt::FindDirectChildrenOnly));
}

// Creates the backing on first use and fits it on every call, so whoever asks first after a resize
// gets a new image that is invalid all over. The window must be live.
Backing* BackingOf(OrvWindow* w) {
    Backing* b = SurfaceOf<Backing>(w);
    if (!b)
        b = new Backing(w->widget);
    b->Fit(w->widget);
    return b;
}

// The windows being painted, innermost last, with their painters, images
// and update regions.
struct Paint {
    OrvWindow* window;
    // Points to a painter on the stack of PaintWindow, so it is valid only while the entry is on
    // the list.
    QPainter* painter;
    std::shared_ptr<QImage> image;
    QRegion region;
};

std::vector<Paint>& Painting() {
    static std::vector<Paint> painting;
    return painting;
}

// Looks for the window among the paints in progress and borrows that painter, so drawing in
// WM_PAINT lands in the backing image. The search runs from the back to find the innermost paint
// of the window.
std::unique_ptr<PainterDc> PaintImpl(CWnd* window) {
    HWND w = orv::backend::HandleOf(window);
    auto impl = std::make_unique<PainterDc>();
    for (auto it = Painting().rbegin(); it != Painting().rend(); ++it)
        if (it->window == w) {
            impl->widget = w->widget;
            impl->image = it->image;
            impl->BindPainter(it->painter, it->image.get());
            impl->dpiX = w->widget->logicalDpiX();
            impl->dpiY = w->widget->logicalDpiY();
            // Keeps drawing within the region this paint was started for.
            impl->systemClip = it->region;
            return impl;
        }
    // Outside a paint the drawing goes off screen.
    return orv::backend::OffscreenImpl(w);
}

} // namespace

std::unique_ptr<DcSurface> orv::backend::NewPaintSurface(CWnd* window) {
    std::unique_ptr<PainterDc> dc = PaintImpl(window);
    dc->StartState();
    return dc;
}

std::unique_ptr<DcSurface> orv::backend::NewClientSurface(CWnd* window) {
    std::unique_ptr<PainterDc> dc = orv::backend::ClientImpl(orv::backend::HandleOf(window));
    dc->StartState();
    return dc;
}

namespace orv::backend {

// Sends WM_PAINT only when part of the backing is invalid, and then copies the whole image to the
// widget. A repaint with nothing invalid therefore costs one drawImage and runs no window code.
void PaintWindow(OrvWindow* w, QPainter* painter) {
    Backing* b = BackingOf(w);
    if (!b->invalid.isEmpty()) {
        // A client DC still drawing keeps the old image.
        if (b->image->paintingActive())
            b->image = std::make_shared<QImage>(b->image->copy());
        // The region is taken out before WM_PAINT is sent, so whatever the handler invalidates is
        // collected for the next paint.
        const QRegion region = std::exchange(b->invalid, QRegion());
        QPainter onImage(b->image.get());
        onImage.setClipRegion(region);
        const HBRUSH background = ClassBackground(w->className);
        // The flag is cleared even if the class has no background. The brush handle carries a
        // system colour index plus one, so a value of 6 fills with GetSysColor(5). The clip set
        // above limits the fill to the invalid region.
        if (std::exchange(b->erase, false) && background)
            onImage.fillRect(b->image->rect(), ToColor(GetSysColor(static_cast<int>(
                                                   reinterpret_cast<uintptr_t>(background) - 1))));
        Painting().push_back(Paint{w, &onImage, b->image, region});
        Send(w, WM_PAINT);
        Painting().pop_back();
    }
    painter->drawImage(0, 0, *b->image);
}

// A null rectangle invalidates everything. The erase flag is only ever raised here, so a later
// call without it does not cancel an earlier request.
void InvalidateSurface(OrvWindow* w, const CRect* rect, bool erase) {
    if (!IsLive(w))
        return;
    if (PaintsItself(w)) {
        Backing* b = BackingOf(w);
        b->invalid += rect ? ToQRect(*rect) : b->image->rect();
        b->erase = b->erase || erase;
    }
    w->widget->update();
}

void ScrollSurface(OrvWindow* w, int dx, int dy, const CRect* rect) {
    if (!IsLive(w))
        return;
    std::shared_ptr<QImage> image;
    Backing* backing = nullptr;
    if (PaintsItself(w)) {
        backing = BackingOf(w);
        image = backing->image;
    } else if (Overlay* overlay = SurfaceOf<Overlay>(w)) {
        image = overlay->image;
    }
    // Without an image there is nothing to move, and a second painter cannot open on one that is
    // being painted.
    if (!image || image->paintingActive())
        return;
    const QRect area = rect ? ToQRect(*rect).intersected(image->rect()) : image->rect();
    // Source and target overlap, so the pixels are copied out before they are drawn at their new
    // place.
    const QImage moved = image->copy(area);
    // The part of the area that the moved picture no longer covers. For an area 100 wide and 50
    // high scrolled by dy = -10, these are rows 40 to 49.
    const QRegion uncovered = QRegion(area).subtracted(QRegion(area.translated(dx, dy)));
    {
        QPainter painter(image.get());
        painter.setClipRect(area);
        // Source mode replaces pixels together with their alpha. With normal blending, transparent
        // parts of an overlay would leave the old picture visible, and the transparent fill below
        // would do nothing.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(area.topLeft() + QPoint(dx, dy), moved);
        if (!backing)
            for (const QRect& r : uncovered)
                painter.fillRect(r, Qt::transparent);
    }
    // The window paints what came into view.
    if (backing) {
        backing->invalid += uncovered;
        backing->erase = true;
    }
    w->widget->update();
}

// A DC over an image of its own, which is never shown: it serves for measuring, and its drawing
// goes when it does. Without a live window it is a single pixel at 96 dpi.
std::unique_ptr<PainterDc> OffscreenImpl(OrvWindow* w) {
    auto impl = std::make_unique<PainterDc>();
    impl->widget = IsLive(w) ? w->widget : nullptr;
    const QSize size = impl->widget ? impl->widget->size() : QSize(1, 1);
    auto image = std::make_shared<QImage>(std::max(1, size.width()), std::max(1, size.height()),
                                          QImage::Format_ARGB32_Premultiplied);
    image->fill(Qt::transparent);
    impl->BindImage(image, impl->widget ? impl->widget->logicalDpiX() : 96);
    impl->dpiY = impl->widget ? impl->widget->logicalDpiY() : 96;
    return impl;
}

std::unique_ptr<PainterDc> ClientImpl(OrvWindow* w) {
    if (!IsLive(w))
        return OffscreenImpl(nullptr);
    auto impl = std::make_unique<PainterDc>();
    impl->widget = w->widget;
    const int dpi = w->widget->logicalDpiX();
    if (PaintsItself(w)) {
        Backing* b = BackingOf(w);
        if (b->image->paintingActive())
            // Another client DC is open on the window: this one draws aside.
            return OffscreenImpl(w);
        impl->BindImage(b->image, dpi);
        // The window may be destroyed before the DC is released, so the callback checks that it is
        // live before using it.
        impl->onRelease = [w](PainterDc& dc) {
            if (dc.touched && IsLive(w))
                w->widget->update();
        };
    } else {
        Overlay* overlay = SurfaceOf<Overlay>(w);
        std::shared_ptr<QImage> image = overlay ? overlay->image : nullptr;
        // Starting from the overlay's current image lets successive client DCs add to one picture.
        // If that image is busy, a blank one is used.
        if (!image || image->paintingActive()) {
            image = std::make_shared<QImage>(std::max(1, w->widget->width()),
                                             std::max(1, w->widget->height()),
                                             QImage::Format_ARGB32_Premultiplied);
            image->fill(Qt::transparent);
        }
        impl->BindImage(image, dpi);
        // The overlay comes only when something is drawn (not for measuring).
        impl->onRelease = [w, image](PainterDc& dc) {
            if (!dc.touched || !IsLive(w))
                return;
            Overlay* shown = SurfaceOf<Overlay>(w);
            if (!shown)
                shown = new Overlay(w->widget);
            // The callback holds a share in the image, so the picture outlives the DC and passes
            // to the overlay here.
            shown->image = image;
            shown->setGeometry(QRect(QPoint(0, 0), image->size()));
            shown->raise();
            shown->show();
            shown->update();
        };
    }
    // BindImage was given the horizontal resolution only, so the vertical one is set afterwards.
    impl->dpiY = w->widget->logicalDpiY();
    return impl;
}

// Null for a window that is gone; otherwise the caller owns the new CDC.
CDC* ClientDC(OrvWindow* w) {
    if (!IsLive(w))
        return nullptr;
    std::unique_ptr<PainterDc> dc = ClientImpl(w);
    dc->StartState();
    return new CDC(std::move(dc));
}

// The painter is borrowed, so it must stay open for as long as the returned CDC is in use.
std::unique_ptr<CDC> DCForPainter(QPainter* painter, QWidget* widget) {
    auto impl = std::make_unique<PainterDc>();
    impl->widget = widget;
    impl->BindPainter(painter, widget);
    impl->StartState();
    return std::make_unique<CDC>(std::move(impl));
}

void OwnerDraw(OrvWindow* w, QWidget* widget, UINT controlType, UINT state) {
    if (!w->parent)
        return;
    QPainter painter(widget);
    // Declared after the painter, so it is destroyed first and the painter is still there when the
    // DC ends. The item and its pDC are valid only during the WM_DRAWITEM call.
    std::unique_ptr<CDC> dc = DCForPainter(&painter, widget);
    DRAWITEMSTRUCT item;
    item.CtlType = controlType;
    item.CtlID = static_cast<UINT>(w->id);
    item.itemAction = ODA_DRAWENTIRE;
    item.itemState = state;
    item.hwndItem = w;
    item.pDC = dc.get();
    item.rcItem = CRect(0, 0, widget->width(), widget->height());
    Send(w->parent, WM_DRAWITEM, static_cast<WPARAM>(w->id), reinterpret_cast<LPARAM>(&item));
}

} // namespace orv::backend
