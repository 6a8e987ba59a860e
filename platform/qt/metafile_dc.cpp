//-----------------------------------------------------------------------------
// Picture DCs over QPicture; the clipboard gets the picture played into an
// SVG generator and into an image.
//-----------------------------------------------------------------------------
#include "platform/backend/metafile_dc.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPicture>
#include <QSvgGenerator>
#include <cstring>

#include "platform/qt/dc_impl.h"
#include "platform/qt/qt_text.h"

using orv::backend::PainterDc;

// What an HENHMETAFILE points to here: the recorded drawing, with its size in pixels at `dpi`. The
// exports need both, since their canvas and resolution are taken from here and not from the
// recording.
struct OrvPicture {
    QPicture picture;
    QSize size;
    int dpi = 96;
    QString title;
    QString description;
};

namespace {

// Held through the DC's `keep` while recording, so the QPicture outlives the painter that draws
// into it.
struct Recording {
    OrvPicture picture;
};

// The clipboard's contents while it is open.
std::unique_ptr<QMimeData>& PendingClipboard() {
    // Null means nothing was emptied or set since the clipboard was opened; CloseClipboard then
    // leaves the system clipboard as it was.
    static std::unique_ptr<QMimeData> pending;
    return pending;
}

bool& ClipboardOpen() {
    static bool open = false;
    return open;
}

QImage PictureImage(const OrvPicture& p) {
    QImage image(p.size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    // Rounded to the nearest: 96 dpi gives 96 / 0.0254 = 3779.5, so 3780 dots per metre.
    const int dotsPerMeter = static_cast<int>(p.dpi / 0.0254 + 0.5);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    QPainter painter(&image);
    painter.drawPicture(0, 0, p.picture);
    return image;
}

QByteArray PngBytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray SvgBytes(const OrvPicture& p) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(p.size);
    svg.setViewBox(QRect(QPoint(0, 0), p.size));
    svg.setResolution(p.dpi);
    svg.setTitle(p.title);
    svg.setDescription(p.description);
    QPainter painter(&svg);
    painter.drawPicture(0, 0, p.picture);
    // The generator completes the document only when the painter ends, so this must come before
    // the buffer is read.
    painter.end();
    return buffer.data();
}

} // namespace

// Turns this DC into a recorder. Bounds count 2540 units to the inch (0.01 mm): a width of 21000
// at 96 dpi is 793.7, so 794 pixels. Without usable bounds the picture takes the reference
// device's size, or 640 x 480 without a device.
BOOL PainterDc::StartPicture(const CDC* ref, const CRect* bounds, const char* description) {
    auto recording = std::make_shared<Recording>();
    OrvPicture& p = recording->picture;
    p.dpi = ref ? ref->GetDeviceCaps(LOGPIXELSX) : 96;
    if (bounds && !bounds->IsRectEmpty())
        p.size = QSize(static_cast<int>(bounds->Width() * p.dpi / 2540.0 + 0.5),
                       static_cast<int>(bounds->Height() * p.dpi / 2540.0 + 0.5));
    else
        p.size =
            ref ? QSize(ref->GetDeviceCaps(HORZRES), ref->GetDeviceCaps(VERTRES)) : QSize(640, 480);
    // Tiny bounds can round to 0 (10 units at 96 dpi are 0.38 pixels), and an image without pixels
    // can't be painted on.
    p.size = p.size.expandedTo(QSize(1, 1));
    if (description) {
        // Two texts, each ending in a zero.
        p.title = QtFromUtf8(description);
        // Starts just past the first text's zero, so a caller must pass both texts, even if the
        // second is empty.
        p.description = QtFromUtf8(description + std::strlen(description) + 1);
    }
    // The old painter has to end before `keep` is replaced, which may free the device it draws on.
    if (ownPainter && ownPainter->isActive())
        ownPainter->end();
    keep = recording;
    recordsPicture = true;
    image.reset();
    ownPainter = std::make_unique<QPainter>(&p.picture);
    BindPainter(ownPainter.get(), &p.picture);
    size = p.size;
    dpiX = p.dpi;
    dpiY = ref ? ref->GetDeviceCaps(LOGPIXELSY) : p.dpi;
    numColors = ref ? ref->GetDeviceCaps(NUMCOLORS) : -1;
    raster = false;
    ApplyClip();
    Refresh();
    return TRUE;
}

// Ends the recording and hands the picture to the caller, who owns it. Returns null when nothing
// is being recorded, so also on a second call.
HENHMETAFILE PainterDc::EndPicture() {
    if (!recordsPicture)
        return nullptr;
    // The cast relies on `recordsPicture`: StartPicture sets it together with a Recording in
    // `keep`.
    auto picture = std::static_pointer_cast<Recording>(keep);
    if (!picture || !ownPainter || !ownPainter->isActive())
        return nullptr;
    // The QPicture is complete only once its painter has ended, so this precedes the move.
    ownPainter->end();
    auto* recorded = new OrvPicture(std::move(picture->picture));
    // Drawing after the end goes to one pixel nowhere.
    auto nowhere = std::make_shared<QImage>(1, 1, QImage::Format_RGB32);
    BindImage(nowhere, dpiX);
    keep.reset();
    recordsPicture = false;
    return recorded;
}

// The copy is separate and needs its own delete. Copying to a file isn't supported: any file name
// gives null.
HENHMETAFILE CopyEnhMetaFile(HENHMETAFILE picture, const char* fileName) {
    if (!picture || fileName)
        return nullptr;
    return new OrvPicture(*picture);
}

// Not for a picture that SetClipboardData accepted; that one is deleted there.
BOOL DeleteEnhMetaFile(HENHMETAFILE picture) {
    delete picture;
    return picture ? TRUE : FALSE;
}

CString PictureSvg(HENHMETAFILE picture) {
    if (!picture)
        return CString();
    return SvgBytes(*picture).toStdString();
}

CString PicturePng(HENHMETAFILE picture) {
    if (!picture)
        return CString();
    const QByteArray bytes = PngBytes(PictureImage(*picture));
    // The length is passed along because PNG data contains zero bytes.
    return CString(bytes.constData(), static_cast<size_t>(bytes.size()));
}

BOOL OpenClipboard(HWND) {
    if (ClipboardOpen())
        return FALSE;
    ClipboardOpen() = true;
    PendingClipboard().reset();
    return TRUE;
}

// Closing right after this publishes empty data, which clears the system clipboard.
BOOL EmptyClipboard() {
    if (!ClipboardOpen())
        return FALSE;
    PendingClipboard() = std::make_unique<QMimeData>();
    return TRUE;
}

// Takes ownership only on success; when it returns null the picture is still the caller's. The
// formats are rendered at once, so the pending data doesn't depend on the picture afterwards.
HENHMETAFILE SetClipboardData(UINT format, HENHMETAFILE picture) {
    if (!ClipboardOpen() || format != CF_ENHMETAFILE || !picture)
        return nullptr;
    if (!PendingClipboard())
        PendingClipboard() = std::make_unique<QMimeData>();
    PendingClipboard()->setData(QStringLiteral("image/svg+xml"), SvgBytes(*picture));
    const QImage image = PictureImage(*picture);
    PendingClipboard()->setData(QStringLiteral("image/png"), PngBytes(image));
    PendingClipboard()->setImageData(image);
    // The clipboard owns what it is given, until it gets the next.
    static std::unique_ptr<OrvPicture> owned;
    // Deletes the picture given before, so its handle is invalid from here on.
    owned.reset(picture);
    return picture;
}

BOOL CloseClipboard() {
    if (!ClipboardOpen())
        return FALSE;
    ClipboardOpen() = false;
    // QClipboard takes ownership of the data, hence the release; it also leaves nothing pending
    // for the next opening.
    if (PendingClipboard())
        QGuiApplication::clipboard()->setMimeData(PendingClipboard().release());
    return TRUE;
}

// Reads the system clipboard, not the pending data, so a picture just set is seen only after
// CloseClipboard. Both formats must be there; otherwise the outputs stay untouched.
bool GetClipboardPicture(CString* svg, CString* png) {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    const QString svgFormat = QStringLiteral("image/svg+xml");
    const QString pngFormat = QStringLiteral("image/png");
    if (!data || !data->hasFormat(svgFormat) || !data->hasFormat(pngFormat))
        return false;
    const QByteArray svgBytes = data->data(svgFormat);
    const QByteArray pngBytes = data->data(pngFormat);
    *svg = CString(svgBytes.constData(), static_cast<size_t>(svgBytes.size()));
    *png = CString(pngBytes.constData(), static_cast<size_t>(pngBytes.size()));
    return true;
}
