//-----------------------------------------------------------------------------
// Comparison of the pictures tests write with their references.
//-----------------------------------------------------------------------------
#include "platform/testing/reference_picture.h"

#include <QFontDatabase>
#include <QImage>
#include <QString>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>
#include <utility>

namespace orv::testing {
namespace {

namespace fs = std::filesystem;

QImage Read(const std::string& path) {
    QImage image(QString::fromStdString(path));
    return image.isNull() ? image : image.convertToFormat(QImage::Format_RGB32);
}

// The largest step of the three channels between two pixels.
int ChannelStep(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

long AllowedPixels(const QImage& image) {
    const long pixels = static_cast<long>(image.width()) * image.height();
    return std::max(kPictureStrayPixels, pixels / kPictureStrayPixelShare);
}

// The written picture faded towards white, the pixels that differ from the
// reference (or lie outside it) in red.
QImage DifferencePicture(const QImage& written, const QImage& reference) {
    QImage diff(written.size(), QImage::Format_RGB32);
    for (int y = 0; y < written.height(); ++y)
        for (int x = 0; x < written.width(); ++x) {
            const QRgb w = written.pixel(x, y);
            const bool inside = x < reference.width() && y < reference.height();
            if (!inside || ChannelStep(w, reference.pixel(x, y)) > kPictureChannelTolerance) {
                diff.setPixel(x, y, qRgb(255, 0, 0));
            } else {
                const int grey = 255 - (255 - qGray(w)) / 3;
                diff.setPixel(x, y, qRgb(grey, grey, grey));
            }
        }
    return diff;
}

std::string DiffPath(const std::string& written) {
    fs::path path(written);
    path.replace_extension(".diff.png");
    return path.string();
}

// The written picture kept for scripts/accept-pictures.
std::string KeepToAccept(const std::string& written, const fs::path& toAccept) {
    std::error_code error;
    fs::create_directories(toAccept, error);
    const fs::path copy = toAccept / fs::path(written).filename();
    fs::copy_file(written, copy, fs::copy_options::overwrite_existing, error);
    return error ? "could not be kept in " + toAccept.string() + ": " + error.message()
                 : "kept as " + copy.string();
}

std::string HowToAccept() {
    return "; if the change is deliberate, look at it and run scripts/accept-pictures "
           "(docs/dev/pictures.md)";
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Where two texts first differ: the line's number (from 1) and both lines.
std::string FirstDifference(const std::string& written, const std::string& reference) {
    const std::vector<std::string> a = Lines(written), b = Lines(reference);
    size_t n = 0;
    while (n < a.size() && n < b.size() && a[n] == b[n])
        ++n;
    std::ostringstream out;
    out << "line " << n + 1 << " reads \"" << (n < a.size() ? a[n] : std::string("<end>"))
        << "\", the reference's \"" << (n < b.size() ? b[n] : std::string("<end>")) << "\"";
    return out.str();
}

bool HaveLiberationFonts() {
    const QStringList families = QFontDatabase::families();
    return families.contains(QStringLiteral("Liberation Sans")) &&
           families.contains(QStringLiteral("Liberation Serif")) &&
           families.contains(QStringLiteral("Liberation Mono"));
}

} // namespace

PictureDifference ComparePictureFiles(const std::string& written, const std::string& reference) {
    PictureDifference d;
    const QImage a = Read(written);
    const QImage b = Read(reference);
    d.readable = !a.isNull() && !b.isNull();
    if (!d.readable)
        return d;
    d.sameSize = a.size() == b.size();
    d.allowedPixels = AllowedPixels(b);
    if (!d.sameSize)
        return d;
    for (int y = 0; y < a.height(); ++y) {
        const auto* rowA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* rowB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const int step = ChannelStep(rowA[x], rowB[x]);
            d.largestChannelStep = std::max(d.largestChannelStep, step);
            d.differingPixels += step > kPictureChannelTolerance;
        }
    }
    return d;
}

::testing::AssertionResult MatchesReference(const std::string& written,
                                            const std::string& referenceFolder,
                                            const std::string& toAcceptFolder) {
    if (!HaveLiberationFonts())
        return ::testing::AssertionFailure()
               << "the reference pictures are drawn with the Liberation fonts (Sans, Serif, "
                  "Mono), which are not installed (scripts/install-deps)";
    const fs::path name = fs::path(written).filename();
    const fs::path reference = fs::path(referenceFolder) / name;
    const fs::path toAccept(toAcceptFolder);
    std::error_code error;
    if (!fs::exists(written, error))
        return ::testing::AssertionFailure() << "no picture was written at " << written;
    if (!fs::exists(reference, error))
        return ::testing::AssertionFailure()
               << "no reference picture " << reference.string() << " for " << written << "; "
               << KeepToAccept(written, toAccept) << HowToAccept();
    const PictureDifference d = ComparePictureFiles(written, reference.string());
    if (d.Matches()) {
        // A picture kept from an earlier failing run is no longer to accept.
        fs::remove(toAccept / name, error);
        fs::remove(DiffPath(written), error);
        return ::testing::AssertionSuccess();
    }
    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    failure << written << " differs from " << reference.string() << ": ";
    if (!d.readable) {
        failure << "one of them is not a readable PNG";
    } else if (!d.sameSize) {
        const QImage a = Read(written), b = Read(reference.string());
        failure << "its size is " << a.width() << "x" << a.height() << ", the reference's "
                << b.width() << "x" << b.height();
    } else {
        failure << d.differingPixels << " pixels differ by more than " << kPictureChannelTolerance
                << " in a channel (" << d.allowedPixels << " allowed)";
    }
    if (d.readable) {
        const std::string diff = DiffPath(written);
        if (DifferencePicture(Read(written), Read(reference.string()))
                .save(QString::fromStdString(diff), "PNG"))
            failure << "; difference picture " << diff;
    }
    failure << "; " << KeepToAccept(written, toAccept) << HowToAccept();
    return failure;
}

::testing::AssertionResult PageMatchesReference(const std::string& written, const std::string& text,
                                                const std::string& referenceFolder,
                                                const std::string& toAcceptFolder) {
    const ::testing::AssertionResult picture =
        MatchesReference(written, referenceFolder, toAcceptFolder);
    fs::path textPath(written);
    textPath.replace_extension(".txt");
    const fs::path name = textPath.filename();
    const fs::path reference = fs::path(referenceFolder) / name;
    const fs::path toAccept(toAcceptFolder);
    std::error_code error;
    {
        std::ofstream out(textPath, std::ios::binary);
        out << text;
        if (!out)
            return ::testing::AssertionFailure() << "could not write " << textPath.string();
    }
    std::string textFailure;
    if (text.find_first_not_of(" \t\r\n\f") == std::string::npos) {
        // An empty page text would compare equal to an empty reference and
        // check nothing: the page was not read.
        textFailure = "no text was read from the page of " + written;
    } else if (!fs::exists(reference, error)) {
        textFailure = "no reference text " + reference.string() + " for " + textPath.string() +
                      "; " + KeepToAccept(textPath.string(), toAccept) + HowToAccept();
    } else if (const std::string expected = ReadFile(reference); expected != text) {
        textFailure = "the text of " + written + " differs from " + reference.string() + ": " +
                      FirstDifference(text, expected) + "; " +
                      KeepToAccept(textPath.string(), toAccept) + HowToAccept();
    } else {
        fs::remove(toAccept / name, error);
    }
    if (picture && textFailure.empty())
        return ::testing::AssertionSuccess();
    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    if (!picture)
        failure << picture.message();
    if (!picture && !textFailure.empty())
        failure << "\n";
    failure << textFailure;
    return failure;
}

std::vector<std::string> PagePictures(const std::string& prefix) {
    const fs::path folder = fs::path(prefix).parent_path();
    const std::string stem = fs::path(prefix).filename().string() + "-";
    std::vector<std::pair<int, std::string>> pages;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name.size() <= stem.size() + 4 || name.compare(0, stem.size(), stem) != 0 ||
            entry.path().extension() != ".png")
            continue;
        const std::string number = name.substr(stem.size(), name.size() - stem.size() - 4);
        if (number.find_first_not_of("0123456789") == std::string::npos)
            pages.emplace_back(std::stoi(number), entry.path().string());
    }
    std::sort(pages.begin(), pages.end());
    std::vector<std::string> paths;
    for (const auto& page : pages)
        paths.push_back(page.second);
    return paths;
}

} // namespace orv::testing
