// The comparison of written pictures with their references: what it lets
// pass (the same picture, a few stray pixels, every pixel a few steps off)
// and what it rejects (a lost line, another size, no reference), and what a
// failure leaves for the developer: the difference picture beside the
// written one and the copy kept for accepting it; and a report page with
// one changed digit, which its picture alone lets pass and its text catches.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "platform/surface_dc.h"
#include "platform/testing/pdf_tools.h"
#include "platform/testing/reference_picture.h"

namespace {

namespace fs = std::filesystem;

// A fresh folder, removed with its contents at the end.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "orv_pictures_XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            m_path = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(m_path, ec);
    }
    const fs::path& Path() const { return m_path; }

private:
    fs::path m_path;
};

std::string Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

constexpr int kWidth = 300, kHeight = 200;

// A small scene: a filled box, a diagonal and a label.
void DrawScene(CDC& dc, COLORREF box = RGB(60, 120, 200)) {
    dc.FillSolidRect(CRect(40, 30, 120, 90), box);
    CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
    CPen* old = dc.SelectObject(&pen);
    dc.MoveTo(10, 190);
    dc.LineTo(290, 110);
    dc.SelectObject(old);
    dc.TextOut(150, 40, "Legend 100 lx");
}

struct Alteration {
    const char* name;
    int width, height;
    std::function<void(CDC&)> alter;
    bool matches;
};

const Alteration kAlterations[] = {
    {"the same picture", kWidth, kHeight, [](CDC&) {}, true},
    {"a few stray pixels", kWidth, kHeight,
     [](CDC& dc) {
         for (int i = 0; i < 20; ++i)
             dc.FillSolidRect(CRect(5 + 7 * i, 5, 6 + 7 * i, 6), RGB(255, 0, 0));
     },
     true},
    {"every pixel a few steps darker", kWidth, kHeight,
     [](CDC& dc) {
         // Drawn again on a grey ground, the box 40 steps darker too.
         dc.FillSolidRect(CRect(0, 0, kWidth, kHeight), RGB(215, 215, 215));
         DrawScene(dc, RGB(20, 80, 160));
     },
     true},
    {"a line more", kWidth, kHeight,
     [](CDC& dc) {
         CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
         CPen* old = dc.SelectObject(&pen);
         dc.MoveTo(10, 150);
         dc.LineTo(290, 150);
         dc.SelectObject(old);
     },
     false},
    {"the box in another colour", kWidth, kHeight,
     [](CDC& dc) { dc.FillSolidRect(CRect(40, 30, 120, 90), RGB(200, 60, 60)); }, false},
    {"the label lost", kWidth, kHeight,
     [](CDC& dc) { dc.FillSolidRect(CRect(140, 30, 300, 70), RGB(255, 255, 255)); }, false},
    {"another size", kWidth, kHeight + 1, [](CDC&) {}, false},
};

TEST(ReferencePicture, ToleratesRoundingAndRejectsALostOrChangedElement) {
    TempFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    const fs::path references = folder.Path() / "references";
    const fs::path toAccept = folder.Path() / "to_accept";
    fs::create_directories(references);
    CImageDC reference(kWidth, kHeight);
    DrawScene(reference);
    ASSERT_TRUE(reference.SavePng((references / "scene.png").string().c_str()));
    for (const Alteration& a : kAlterations) {
        SCOPED_TRACE(a.name);
        const std::string written = (folder.Path() / "scene.png").string();
        const fs::path diff = folder.Path() / "scene.diff.png";
        CImageDC dc(a.width, a.height);
        DrawScene(dc);
        a.alter(dc);
        ASSERT_TRUE(dc.SavePng(written.c_str()));
        const ::testing::AssertionResult result =
            orv::testing::MatchesReference(written, references.string(), toAccept.string());
        EXPECT_EQ(bool(result), a.matches) << result.message();
        if (a.matches) {
            // Nothing is left behind by a match, nor kept from an earlier failure.
            EXPECT_FALSE(fs::exists(diff));
            EXPECT_FALSE(fs::exists(toAccept / "scene.png"));
            continue;
        }
        // The failure names the difference picture, which is written, and
        // keeps the picture to accept, a copy of the written one.
        const std::string message = result.message();
        EXPECT_NE(message.find(diff.string()), std::string::npos) << message;
        EXPECT_NE(message.find("scripts/accept-pictures"), std::string::npos) << message;
        EXPECT_TRUE(fs::exists(diff));
        EXPECT_EQ(Contents(toAccept / "scene.png"), Contents(written));
    }
}

TEST(ReferencePicture, DifferencePictureMarksTheDifferingPixelsRed) {
    TempFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    const fs::path references = folder.Path() / "references";
    fs::create_directories(references);
    CImageDC reference(kWidth, kHeight);
    DrawScene(reference);
    ASSERT_TRUE(reference.SavePng((references / "scene.png").string().c_str()));
    CImageDC dc(kWidth, kHeight);
    DrawScene(dc);
    dc.FillSolidRect(CRect(200, 150, 260, 170), RGB(0, 0, 0));
    const std::string written = (folder.Path() / "scene.png").string();
    ASSERT_TRUE(dc.SavePng(written.c_str()));
    const orv::testing::PictureDifference d =
        orv::testing::ComparePictureFiles(written, (references / "scene.png").string());
    EXPECT_TRUE(d.readable && d.sameSize);
    EXPECT_EQ(d.differingPixels, 60 * 20);
    EXPECT_EQ(d.largestChannelStep, 255);
    EXPECT_FALSE(orv::testing::MatchesReference(written, references.string(),
                                                (folder.Path() / "to_accept").string()));
    CImageDC diff(1, 1);
    ASSERT_TRUE(diff.LoadPng(CString(Contents(folder.Path() / "scene.diff.png"))));
    EXPECT_EQ(diff.GetPixel(230, 160), RGB(255, 0, 0));
    EXPECT_EQ(diff.GetPixel(230, 140), RGB(255, 255, 255));
    // The unchanged box shows faded, not red.
    const COLORREF box = diff.GetPixel(80, 60);
    EXPECT_NE(box, RGB(255, 0, 0));
    EXPECT_GT(GetRValue(box), 200);
}

TEST(ReferencePicture, AMissingReferenceFailsAndSaysHowToAcceptIt) {
    TempFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    const fs::path toAccept = folder.Path() / "to_accept";
    CImageDC dc(kWidth, kHeight);
    DrawScene(dc);
    const std::string written = (folder.Path() / "new_view.png").string();
    ASSERT_TRUE(dc.SavePng(written.c_str()));
    const ::testing::AssertionResult result = orv::testing::MatchesReference(
        written, (folder.Path() / "references").string(), toAccept.string());
    ASSERT_FALSE(result);
    const std::string message = result.message();
    EXPECT_NE(message.find("no reference picture"), std::string::npos) << message;
    EXPECT_NE(message.find("scripts/accept-pictures"), std::string::npos) << message;
    EXPECT_EQ(Contents(toAccept / "new_view.png"), Contents(written));
    // Nor does a picture that was never written pass.
    EXPECT_FALSE(orv::testing::MatchesReference((folder.Path() / "none.png").string(),
                                                (folder.Path() / "references").string(),
                                                toAccept.string()));
}

// A page of results as a report prints it: A4 at 300 dpi, 10-point lines,
// rendered by pdftoppm at 60 dpi as the report tests render theirs.
std::string PrintResultsPage(const fs::path& folder, const std::string& name, const char* average) {
    const std::string pdf = (folder / (name + ".pdf")).string();
    {
        CPdfDC dc(pdf.c_str(), 2100, 2970, 300);
        CFont font;
        // 10 points at 300 dpi.
        font.CreateFont(-42, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, "Arial");
        CFont* old = dc.SelectObject(&font);
        const std::string lines[] = {"Working plane, 0.80 m above the floor",
                                     std::string("Average illuminance ") + average + " lx",
                                     "Minimum illuminance 301 lx", "Uniformity 0.59"};
        int y = 300;
        for (const std::string& line : lines) {
            dc.TextOut(250, y, line.c_str());
            y += 60;
        }
        dc.SelectObject(old);
        EXPECT_TRUE(dc.EndDoc());
    }
    const std::string png = (folder / name).string();
    EXPECT_EQ(std::system(("pdftoppm -r 60 -png -singlefile '" + pdf + "' '" + png + "'").c_str()),
              0);
    return pdf;
}

TEST(ReferencePicture, AReportPageWithOneChangedDigitFails) {
    SKIP_WITHOUT_POPPLER();
    TempFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    const fs::path references = folder.Path() / "references";
    const fs::path written = folder.Path() / "written";
    const std::string toAccept = (folder.Path() / "to_accept").string();
    fs::create_directories(references);
    fs::create_directories(written);
    const std::string referencePdf = PrintResultsPage(references, "results", "512");
    {
        std::ofstream text(references / "results.txt", std::ios::binary);
        text << orv::testing::PdfText(referencePdf, 1);
    }
    const std::string png = (written / "results.png").string();

    // The same page matches, picture and text.
    std::string pdf = PrintResultsPage(written, "results", "512");
    const ::testing::AssertionResult same = orv::testing::PageMatchesReference(
        png, orv::testing::PdfText(pdf, 1), references.string(), toAccept);
    EXPECT_TRUE(same) << same.message();

    // 512 lx printed as 513 lx: a dozen pixels of the picture change, fewer
    // than a page's picture may differ by, so the picture alone passes...
    pdf = PrintResultsPage(written, "results", "513");
    const orv::testing::PictureDifference d =
        orv::testing::ComparePictureFiles(png, (references / "results.png").string());
    EXPECT_GT(d.differingPixels, 0);
    EXPECT_TRUE(d.Matches()) << d.differingPixels << " of " << d.allowedPixels;
    // ... and the page fails by its text, naming the line.
    const ::testing::AssertionResult changed = orv::testing::PageMatchesReference(
        png, orv::testing::PdfText(pdf, 1), references.string(), toAccept);
    ASSERT_FALSE(changed);
    const std::string message = changed.message();
    EXPECT_NE(message.find("reads \"Average illuminance 513 lx\", the reference's \"Average "
                           "illuminance 512 lx\""),
              std::string::npos)
        << message;
    // The page's text is kept to accept, as its picture would be.
    EXPECT_EQ(Contents(fs::path(toAccept) / "results.txt"), Contents(written / "results.txt"));
    EXPECT_NE(Contents(written / "results.txt").find("513 lx"), std::string::npos);
}

TEST(ReferencePicture, APageWithoutReferenceTextOrWithoutTextFails) {
    TempFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    const fs::path references = folder.Path() / "references";
    fs::create_directories(references);
    CImageDC dc(kWidth, kHeight);
    DrawScene(dc);
    ASSERT_TRUE(dc.SavePng((references / "page.png").string().c_str()));
    const std::string written = (folder.Path() / "page.png").string();
    ASSERT_TRUE(dc.SavePng(written.c_str()));
    const std::string toAccept = (folder.Path() / "to_accept").string();
    // The picture matches, but no reference text was accepted for it.
    ::testing::AssertionResult result = orv::testing::PageMatchesReference(
        written, "Legend 100 lx\n", references.string(), toAccept);
    ASSERT_FALSE(result);
    EXPECT_NE(std::string(result.message()).find("no reference text"), std::string::npos)
        << result.message();
    EXPECT_EQ(Contents(fs::path(toAccept) / "page.txt"), "Legend 100 lx\n");
    // A page read as no text checks nothing: it fails, even against an empty reference.
    std::ofstream(references / "page.txt", std::ios::binary) << "";
    result = orv::testing::PageMatchesReference(written, "\f", references.string(), toAccept);
    ASSERT_FALSE(result);
    EXPECT_NE(std::string(result.message()).find("no text was read"), std::string::npos)
        << result.message();
}

} // namespace
