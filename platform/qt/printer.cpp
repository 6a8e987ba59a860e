//-----------------------------------------------------------------------------
// Printers over Qt's print support, and the print job of a printer DC.
//-----------------------------------------------------------------------------
#include "platform/backend/printer.h"

#include <QBuffer>
#include <QHashSeed>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>

#include "platform/qt/dc_impl.h"
#include "platform/qt/window_impl.h"

using orv::backend::FromQt;
using orv::backend::PainterDc;
using orv::backend::ToQt;

namespace {

// The printer list tests set, in place of the system's.
struct TestPrinters {
    std::vector<CString> names;
    CString defaultName;
};

std::optional<TestPrinters>& TestList() {
    static std::optional<TestPrinters> list;
    return list;
}

std::vector<CString> SystemPrinterNames() {
    if (TestList())
        return TestList()->names;
    std::vector<CString> names;
    for (const QString& name : QPrinterInfo::availablePrinterNames())
        names.push_back(FromQt(name));
    return names;
}

// Resolution of PDF pages.
constexpr int kPdfDpi = 600;

} // namespace

std::vector<CString> GetPrinterNames() {
    std::vector<CString> names = SystemPrinterNames();
    // "PDF" only once, even if a system printer is called so.
    names.erase(std::remove(names.begin(), names.end(), CString(kPdfPrinterName)), names.end());
    names.push_back(kPdfPrinterName);
    return names;
}

CString GetDefaultPrinterName() {
    const CString name =
        TestList() ? TestList()->defaultName : FromQt(QPrinterInfo::defaultPrinterName());
    return !name.empty() && IsKnownPrinter(name) ? name : CString(kPdfPrinterName);
}

bool IsKnownPrinter(const CString& name) {
    const std::vector<CString> names = GetPrinterNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

namespace orv::testing {
void SetSystemPrinters(const std::vector<CString>& names, const CString& defaultName) {
    TestList() = TestPrinters{names, defaultName};
}
void UseRealPrinters() {
    TestList().reset();
}
} // namespace orv::testing

//-----------------------------------------------------------------------------
// Printer DCs
//-----------------------------------------------------------------------------

namespace {

// While a print job lives, the hashes Qt makes take a fixed seed. Qt's PDF
// engine writes the fonts of a document in the order of a hash of them,
// which with the seed Qt draws at random in each process changes from run
// to run: two prints of one report would differ in more than their date.
// The seed is Qt's own again once no job lives.
class FixedHashOrder {
public:
    FixedHashOrder() {
        if (s_jobs++ == 0)
            QHashSeed::setDeterministicGlobalSeed();
    }
    ~FixedHashOrder() {
        if (--s_jobs == 0)
            QHashSeed::resetRandomGlobalSeed();
    }
    FixedHashOrder(const FixedHashOrder&) = delete;
    FixedHashOrder& operator=(const FixedHashOrder&) = delete;

private:
    static inline int s_jobs = 0;
};

} // namespace

struct PrintJob {
    // The printer's page and resolution; a job on a system printer draws on it.
    QPrinter printer{QPrinter::HighResolution};
    bool pdf = false;
    // A printer that tests named: nothing can be printed on it.
    bool pretended = false;
    CString port;
    ABORTPROC abort = nullptr;
    bool inDoc = false;
    int pages = 0;
    // A job that writes a file (a PDF, or a print to file) draws with the
    // writer into the buffer, on the printer's page; EndDoc hands the bytes
    // over and the framework writes the file. Qt never opens the file.
    CString output;
    QBuffer buffer;
    std::unique_ptr<QPdfWriter> writer;
    // From the start of the job to its end.
    std::optional<FixedHashOrder> hashOrder;
};

namespace {

// Until the job starts, and after it, the DC draws on one pixel nowhere
// but keeps the printer's metrics.
void DrawNowhere(PainterDc& impl) {
    PrintJob& job = *impl.job;
    if (impl.ownPainter && impl.ownPainter->isActive())
        impl.ownPainter->end();
    auto image = std::make_shared<QImage>(1, 1, QImage::Format_RGB32);
    const int dpi = job.printer.resolution();
    impl.BindImage(image, dpi);
    const QRect area = job.printer.pageLayout().paintRectPixels(dpi);
    impl.size = area.size();
    impl.dpiX = impl.dpiY = dpi;
    impl.printing = true;
    impl.raster = false;
    impl.Refresh();
}

void EndJob(PrintJob& job) {
    job.hashOrder.reset();
    job.inDoc = false;
    job.pages = 0;
    job.output.clear();
}

// The device the job's pages are drawn on.
QPagedPaintDevice& PageDevice(PrintJob& job) {
    if (job.writer)
        return *job.writer;
    return job.printer;
}

// A new writer into the emptied buffer, with the printer's page and
// resolution, so that the pages come out as the printer's metrics say.
bool StartWriter(PrintJob& job, const QString& title) {
    job.writer.reset();
    job.buffer.close();
    job.buffer.setData(QByteArray());
    if (!job.buffer.open(QIODevice::WriteOnly))
        return false;
    job.writer = std::make_unique<QPdfWriter>(&job.buffer);
    job.writer->setResolution(job.printer.resolution());
    job.writer->setPageLayout(job.printer.pageLayout());
    job.writer->setTitle(title);
    job.writer->setCreator(QStringLiteral("Orvalite"));
    return true;
}

// The writer and its bytes go; the next job makes its own.
void DropWriter(PrintJob& job) {
    job.writer.reset();
    job.buffer.close();
    job.buffer.setData(QByteArray());
}

} // namespace

std::unique_ptr<DcSurface> orv::backend::NewPrinterSurface(const char* device, const char* port) {
    const CString name = device ? CString(device) : CString();
    if (!IsKnownPrinter(name))
        return nullptr;
    auto impl = std::make_unique<PainterDc>();
    impl->job = std::make_shared<PrintJob>();
    PrintJob& job = *impl->job;
    job.pdf = name == kPdfPrinterName;
    job.pretended = !job.pdf && TestList().has_value();
    job.port = port ? CString(port) : CString();
    if (job.pdf) {
        job.printer.setOutputFormat(QPrinter::PdfFormat);
        job.printer.setResolution(kPdfDpi);
        job.printer.setPageSize(QPageSize(QPageSize::A4));
        job.printer.setFullPage(true);
        job.printer.setPageMargins(QMarginsF(0, 0, 0, 0));
    } else if (!job.pretended) {
        job.printer.setPrinterName(ToQt(name));
        if (!job.printer.isValid())
            return nullptr;
    } else {
        job.printer.setResolution(kPdfDpi);
        job.printer.setPageSize(QPageSize(QPageSize::A4));
    }
    impl->SetDefaults();
    DrawNowhere(*impl);
    return impl;
}

int PainterDc::StartDoc(const DOCINFO* info) {
    if (!this->job || this->job->inDoc || this->job->pretended)
        return SP_ERROR;
    PrintJob& job = *this->job;
    const CString name = info && info->lpszDocName ? CString(info->lpszDocName) : CString();
    job.printer.setDocName(ToQt(name));
    job.printer.setCreator(QStringLiteral("Orvalite"));
    CString output = info && info->lpszOutput ? CString(info->lpszOutput) : CString();
    if (job.pdf && output.empty())
        output = job.port;
    if (job.pdf && output.empty())
        return SP_ERROR;
    // A PDF, or a print to file on a system printer (written as PDF). The
    // name stays bytes: the framework writes the file.
    // The fixed hash order from before the writer exists.
    job.hashOrder.emplace();
    if (!output.empty() && !StartWriter(job, ToQt(name))) {
        job.hashOrder.reset();
        return SP_ERROR;
    }
    job.output = output;
    job.inDoc = true;
    job.pages = 0;
    return 1;
}

int PainterDc::StartPage() {
    if (!this->job || !this->job->inDoc)
        return SP_ERROR;
    PrintJob& job = *this->job;
    if (job.pages == 0) {
        // The first page opens the output.
        this->ownPainter = std::make_unique<QPainter>();
        QPagedPaintDevice& device = PageDevice(job);
        if (!this->ownPainter->begin(&device)) {
            DrawNowhere(*this);
            return SP_ERROR;
        }
        const int dpi = job.printer.resolution();
        this->BindPainter(this->ownPainter.get(), &device);
        this->dpiX = this->dpiY = dpi;
        this->raster = false;
        this->ApplyClip();
        this->Refresh();
    } else if (!PageDevice(job).newPage()) {
        return SP_ERROR;
    }
    ++job.pages;
    return 1;
}

int PainterDc::EndPage(CDC* dc) {
    if (!this->job || !this->job->inDoc || this->job->pages == 0)
        return SP_ERROR;
    PrintJob& job = *this->job;
    if (job.abort && !job.abort(dc, 0))
        return SP_APPABORT;
    return 1;
}

CString PainterDc::DocumentFile() const {
    return this->job && this->job->inDoc ? this->job->output : CString();
}

int PainterDc::EndDoc(std::vector<uint8_t>* bytes) {
    if (!this->job || !this->job->inDoc)
        return SP_ERROR;
    PrintJob& job = *this->job;
    const bool drawn = job.pages > 0;
    // Ending the painter ends the writer's document.
    DrawNowhere(*this);
    EndJob(job);
    if (job.writer && drawn && bytes) {
        const QByteArray& data = job.buffer.data();
        bytes->assign(data.begin(), data.end());
    }
    DropWriter(job);
    return drawn ? 1 : SP_ERROR;
}

int PainterDc::AbortDoc() {
    if (!this->job || !this->job->inDoc)
        return SP_ERROR;
    PrintJob& job = *this->job;
    if (!job.writer && job.pages > 0)
        job.printer.abort();
    DrawNowhere(*this);
    EndJob(job);
    DropWriter(job);
    return 1;
}

int PainterDc::SetAbortProc(ABORTPROC proc) {
    if (!this->job)
        return SP_ERROR;
    this->job->abort = proc;
    return 1;
}

CString PdfPathBeside(const CString& documentPath) {
    std::filesystem::path pdf(documentPath);
    pdf.replace_extension(".pdf");
    return pdf.string();
}
