// The comparison of written pictures with their references: what it lets
// pass (the same picture, a few stray pixels, every pixel a few steps off)
// and what it rejects (a lost line, another size, no reference), and what a
// failure leaves for the developer: the difference picture beside the
// written one and the copy kept for accepting it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "platform/surface_dc.h"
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

} // namespace
