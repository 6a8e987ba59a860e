//-----------------------------------------------------------------------------
// Bitmaps as Qt images, shared with the memory DCs they are selected into
// (deleting a selected bitmap leaves the DC drawing on its own copy).
// Pictures are PNG files in resources/bitmaps/.
//-----------------------------------------------------------------------------
#include "platform/bitmap.h"

#include <QApplication>
#include <QCursor>
#include <QWidget>
#include <map>

#include "platform/qt/dc_impl.h"
#include "platform/qt/window_impl.h"

namespace {

// Keeps pictures as reference-counted RGB32 images that a CBitmap and the DCs it is selected into
// draw on together, and hands out icons and cursors from static storage. A bitmap has no image
// until a create or load succeeds. SelectObject then binds that image to the DC, so later drawing
// lands in the bitmap. Icons and the hand cursor live in function statics, so callers must not
// delete the handles.
QString BitmapPath(const QString& name) {
    return QStringLiteral(ORV_RESOURCE_DIR "/bitmaps/") + name + QStringLiteral(".png");
}

} // namespace

CBitmap::CBitmap() : m_impl(std::make_unique<Impl>()) {}

CBitmap::~CBitmap() = default;

BOOL CBitmap::CreateCompatibleBitmap(CDC*, int width, int height) {
    if (width <= 0 || height <= 0)
        return FALSE;
    m_impl->image = std::make_shared<QImage>(width, height, QImage::Format_RGB32);
    if (m_impl->image->isNull()) {
        // A failed allocation leaves the bitmap empty rather than holding a null image, so
        // GetBitmap returns 0 afterwards.
        m_impl->image.reset();
        return FALSE;
    }
    m_impl->image->fill(Qt::white);
    return TRUE;
}

BOOL CBitmap::LoadBitmap(const char* name) {
    if (!name || !*name)
        return FALSE;
    QImage picture(BitmapPath(QString::fromUtf8(name)));
    if (picture.isNull())
        return FALSE;
    // The old image is replaced only after the file has been read; a failed load leaves it in
    // place.
    m_impl->image = std::make_shared<QImage>(picture.convertToFormat(QImage::Format_RGB32));
    return TRUE;
}

int CBitmap::GetBitmap(BITMAP* info) const {
    if (!info || !m_impl->image)
        return 0;
    // Only the width and height are filled in; the other fields keep the caller's values.
    info->bmWidth = m_impl->image->width();
    info->bmHeight = m_impl->image->height();
    return static_cast<int>(sizeof(BITMAP));
}

BOOL CBitmap::DeleteObject() {
    m_impl->image.reset();
    return TRUE;
}

CBitmap* CDC::SelectObject(CBitmap* bitmap) {
    CBitmap* old = std::exchange(GetImpl()->s.bitmap, bitmap);
    std::shared_ptr<QImage> image = bitmap ? bitmap->m_impl->image : nullptr;
    // With no bitmap, or one without an image, the DC gets a single white pixel so that it still
    // has a surface to draw on.
    if (!image) {
        image = std::make_shared<QImage>(1, 1, QImage::Format_RGB32);
        image->fill(Qt::white);
    }
    // BindImage is given only the horizontal resolution, so the vertical one is saved here and put
    // back before Refresh.
    const int dpiY = GetImpl()->dpiY;
    GetImpl()->BindImage(image, GetImpl()->dpiX);
    GetImpl()->dpiY = dpiY;
    GetImpl()->Refresh();
    return old;
}

HICON LoadIconResource(UINT id) {
    static std::map<UINT, std::unique_ptr<OrvIcon>> icons;
    // A picture that fails to load leaves a null entry, so the next call for that id tries the
    // file again.
    std::unique_ptr<OrvIcon>& icon = icons[id];
    if (!icon) {
        QImage picture(BitmapPath(QStringLiteral("icon_%1").arg(id)));
        if (picture.isNull())
            return nullptr;
        icon = std::make_unique<OrvIcon>(
            OrvIcon{picture.convertToFormat(QImage::Format_ARGB32_Premultiplied)});
    }
    return icon.get();
}

// The hand cursor's id among the program's resources.
constexpr UINT kHandCursor = 1917;

HCURSOR LoadCursorResource(UINT id) {
    // Cursors are the system's shapes.
    static OrvCursor hand{Qt::PointingHandCursor};
    return id == kHandCursor ? &hand : nullptr;
}

HCURSOR SetCursor(HCURSOR cursor) {
    static HCURSOR shown = nullptr;
    QWidget* under = orv::qt::CursorWidget();
    if (!under)
        under = QApplication::widgetAt(QCursor::pos());
    if (under) {
        if (cursor)
            under->setCursor(cursor->shape);
        else
            under->unsetCursor();
    }
    // The new cursor is recorded even when no widget is under the mouse, so the next call still
    // returns it.
    return std::exchange(shown, cursor);
}
