//-----------------------------------------------------------------------------
// Bitmaps as Qt images, shared with the memory DCs they are selected into
// (deleting a selected bitmap leaves the DC drawing on its own copy).
// Pictures are PNG files in the bitmaps/ folder of the resource folders.
//-----------------------------------------------------------------------------
#include "platform/backend/bitmap.h"

#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QWidget>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/backend/values.h"
#include "platform/qt/dc_impl.h"
#include "platform/qt/window_impl.h"

using orv::backend::PainterDc;

namespace {

QString BitmapPath(const std::string& fileName) {
    return QString::fromStdString(FindResourceFile("bitmaps/" + fileName));
}

} // namespace

CBitmap::CBitmap() : m_impl(std::make_unique<Impl>()) {}

CBitmap::~CBitmap() = default;

BOOL CBitmap::CreateCompatibleBitmap(CDC*, int width, int height) {
    if (width <= 0 || height <= 0)
        return FALSE;
    m_impl->image = std::make_shared<QImage>(width, height, QImage::Format_RGB32);
    if (m_impl->image->isNull()) {
        m_impl->image.reset();
        return FALSE;
    }
    m_impl->image->fill(Qt::white);
    return TRUE;
}

BOOL CBitmap::LoadBitmap(const char* name) {
    if (!name || !*name)
        return FALSE;
    const QString path = BitmapPath(std::string(name) + ".png");
    QImage picture;
    if (path.isEmpty() || !picture.load(path))
        return FALSE;
    m_impl->image = std::make_shared<QImage>(picture.convertToFormat(QImage::Format_RGB32));
    return TRUE;
}

int CBitmap::GetBitmap(BITMAP* info) const {
    if (!info || !m_impl->image)
        return 0;
    info->bmWidth = m_impl->image->width();
    info->bmHeight = m_impl->image->height();
    return static_cast<int>(sizeof(BITMAP));
}

BOOL CBitmap::DeleteObject() {
    m_impl->image.reset();
    return TRUE;
}

CBitmap* PainterDc::SelectObject(CBitmap* bitmap) {
    CBitmap* old = std::exchange(this->s.bitmap, bitmap);
    std::shared_ptr<QImage> image = bitmap ? bitmap->m_impl->image : nullptr;
    if (!image) {
        image = std::make_shared<QImage>(1, 1, QImage::Format_RGB32);
        image->fill(Qt::white);
    }
    const int dpiY = this->dpiY;
    this->BindImage(image, this->dpiX);
    this->dpiY = dpiY;
    this->Refresh();
    return old;
}

const BITMAPINFOHEADER* LoadDibResource(UINT id) {
    // The packed bitmaps read so far, by id (none for a failed read).
    static std::map<UINT, std::vector<uint8_t>> loaded;
    auto found = loaded.find(id);
    if (found == loaded.end()) {
        QFile file(BitmapPath("area_" + std::to_string(id) + ".bmp"));
        std::vector<uint8_t> packed;
        // A bitmap file: a 14-byte file header, then the packed bitmap.
        constexpr qint64 kFileHeader = 14;
        if (file.open(QIODevice::ReadOnly) && file.size() > kFileHeader + 40 &&
            file.size() < (qint64{1} << 24)) {
            const QByteArray bytes = file.readAll();
            BITMAPINFOHEADER header;
            std::memcpy(&header, bytes.constData() + kFileHeader, sizeof header);
            const int64_t colours =
                header.biBitCount <= 8
                    ? (header.biClrUsed ? header.biClrUsed : int64_t{1} << header.biBitCount)
                    : 0;
            const int64_t rowBytes = (int64_t{header.biBitCount} * header.biWidth + 31) / 32 * 4;
            const int64_t rows = header.biHeight < 0 ? -int64_t{header.biHeight} : header.biHeight;
            if (bytes.startsWith("BM") && header.biSize == 40 && header.biCompression == BI_RGB &&
                header.biWidth > 0 && rows > 0 && colours <= 256 &&
                kFileHeader + 40 + colours * 4 + rowBytes * rows <= bytes.size())
                packed.assign(bytes.begin() + kFileHeader, bytes.end());
        }
        found = loaded.emplace(id, std::move(packed)).first;
    }
    return found->second.empty() ? nullptr
                                 : reinterpret_cast<const BITMAPINFOHEADER*>(found->second.data());
}

HICON LoadIconResource(UINT id) {
    static std::map<UINT, std::unique_ptr<OrvIcon>> icons;
    std::unique_ptr<OrvIcon>& icon = icons[id];
    if (!icon) {
        const QString path = BitmapPath("icon_" + std::to_string(id) + ".png");
        QImage picture;
        if (path.isEmpty() || !picture.load(path))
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
    QWidget* under = orv::backend::CursorWidget();
    if (!under)
        under = QApplication::widgetAt(QCursor::pos());
    if (under) {
        if (cursor)
            under->setCursor(cursor->shape);
        else
            under->unsetCursor();
    }
    return std::exchange(shown, cursor);
}
