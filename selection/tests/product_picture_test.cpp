// The product picture of the add-one-product dialog: the drawn rectangle
// of pictograms and photographs, the application-area pictograms by code,
// loading photographs once per code, and a photograph that cannot be
// decoded, which clears the frame instead of keeping the product before.
#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>

#include "base/application_area.h"
#include "controls/tests/jpeg_encode.h"
#include "luminaire_db/orv_database.h"
#include "luminaire_db/tests/db_fixture.h"
#include "platform/bitmap.h"
#include "platform/surface_dc.h"
#include "platform/testing/reference_picture.h"
#include "selection/luminaire_products/tests/product_fixture.h"
#include "selection/product_picture.h"

namespace {

using EText = CProductPicture::EText;

// The relational fixture with photographs: "PJ" 300 x 200 red, "PS" 30 x 20
// blue; "P1" is the fixture's picture, which does not decode.
std::string PictureDatabase() {
    DbFixture db("pictures.db");
    FillRelationalDatabase(db, "1.0", 64);
    db.Insert("Picture", {"PictureCode", "Picture"},
              {std::string("PJ"), EncodeJpeg(300, 200, TestRgb{255, 0, 0})});
    db.Insert("Picture", {"PictureCode", "Picture"},
              {std::string("PS"), EncodeJpeg(30, 20, TestRgb{0, 0, 255})});
    db.Close();
    return db.Path();
}

TEST(ProductPicture, AreaPictogramsByCode) {
    const struct {
        const char* code;
        UINT bitmap;
    } cases[] = {{"ARCH", 24016}, {"resi", 24017}, {"FLDL", 24018}, {"IntL", 24019},
                 {"INDL", 24020}, {"STRL", 24021}, {"tnnl", 24023}, {"TNNL ", 0},
                 {"", 0},         {"ROAD", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        CProductPicture picture;
        picture.SetFrameSize(100, 100);
        const CProductPicture::SUpdate update = picture.Update(nullptr, true, "", c.code);
        EXPECT_TRUE(update.repaint);
        if (c.bitmap == 0) {
            EXPECT_EQ(update.text, EText::Shown);
            EXPECT_FALSE(picture.HasImage());
            continue;
        }
        EXPECT_EQ(update.text, EText::Hidden);
        ASSERT_TRUE(picture.HasImage());
        EXPECT_EQ(picture.GetDib().GetHeader(), LoadDibResource(c.bitmap));
        EXPECT_EQ(picture.GetDib().GetSize(), CSize(32, 32));
        EXPECT_EQ(picture.GetDib().GetHeader()->biBitCount, 4);
        EXPECT_EQ(picture.GetDib().GetColourCount(), 16u);
        EXPECT_EQ(picture.GetDib().GetOwnership(), CDib::EOwnership::None);
    }
    EXPECT_EQ(LoadDibResource(24015), nullptr);
}

TEST(ProductPicture, PictogramsDrawnSideBySide) {
    // The eight pictograms in frames of 70 x 70: each drawn 64 x 64 with
    // colours of its own in the middle.
    CImageDC dc(8 * 70, 70);
    std::set<int> pictograms;
    ASSERT_EQ(std::size(kApplicationAreaCodes), 8u);
    for (UINT i = 0; i < 8; ++i) {
        CProductPicture picture;
        picture.SetFrameSize(70, 70);
        // Every area of the code table, each with the pictogram of its place.
        const ApplicationAreaCode& area = kApplicationAreaCodes[i];
        const std::string code(area.code.begin(), area.code.end());
        const CProductPicture::SUpdate update = picture.Update(nullptr, true, "", code);
        ASSERT_TRUE(picture.HasImage()) << code;
        EXPECT_EQ(update.text, EText::Hidden) << code;
        pictograms.insert(area.pictogram);
        EXPECT_EQ(picture.GetDrawRect(), CRect(3, 3, 67, 67));
        dc.SetViewportOrg(int(i) * 70, 0);
        picture.Draw(&dc);
        dc.SetViewportOrg(0, 0);
        int coloured = 0;
        for (int y = 3; y < 67; ++y)
            for (int x = 3; x < 67; ++x)
                coloured += dc.GetPixel(int(i) * 70 + x, y) != RGB(255, 255, 255);
        EXPECT_GT(coloured, 200) << code;
        EXPECT_EQ(dc.GetPixel(int(i) * 70 + 1, 1), RGB(255, 255, 255)) << "outside the picture";
    }
    EXPECT_EQ(pictograms, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7})) << "one pictogram each";
    EXPECT_TRUE(dc.SavePng(ORV_SELECTION_TEST_OUTPUT "/area_pictograms.png"));
    EXPECT_MATCHES_REFERENCE(ORV_SELECTION_TEST_OUTPUT "/area_pictograms.png");
}

TEST(ProductPicture, DrawnRectangleFitsTheFrame) {
    const std::string path = PictureDatabase();
    COrvDatabase db;
    ASSERT_TRUE(db.Open(path, false));
    const struct {
        const char* name;
        const char* pictureCode; // empty: the INTL pictogram
        int frameWidth, frameHeight;
        CRect drawn;
    } cases[] = {
        {"pictogram, frame 64 x 64", "", 64, 64, CRect(0, 0, 64, 64)},
        {"pictogram, frame 100 x 90", "", 100, 90, CRect(18, 13, 82, 77)},
        // Doubled once (narrower than the frame), then halved twice.
        {"pictogram, frame 100 x 20", "", 100, 20, CRect(42, 2, 58, 18)},
        {"photograph 300 x 200, frame 120 x 120", "PJ", 120, 120, CRect(0, 20, 120, 100)},
        {"photograph 30 x 20, frame 120 x 120", "PS", 120, 120, CRect(0, 20, 120, 100)},
        {"photograph 300 x 200, frame 60 x 100", "PJ", 60, 100, CRect(0, 30, 60, 70)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CProductPicture picture;
        picture.SetFrameSize(c.frameWidth, c.frameHeight);
        picture.Update(&db, true, c.pictureCode, "INTL");
        ASSERT_TRUE(picture.HasImage());
        EXPECT_EQ(picture.GetDrawRect(), c.drawn);
    }
    // Nothing to draw: the frame.
    CProductPicture empty;
    empty.SetFrameSize(70, 50);
    EXPECT_EQ(empty.GetDrawRect(), CRect(0, 0, 70, 50));
}

TEST(ProductPicture, PhotographDrawnCentredWithBandsLeftEmpty) {
    const std::string path = PictureDatabase();
    COrvDatabase db;
    ASSERT_TRUE(db.Open(path, false));
    CProductPicture picture;
    picture.SetFrameSize(120, 120);
    picture.Update(&db, true, "PJ", "");
    CImageDC dc(120, 120);
    picture.Draw(&dc);
    EXPECT_EQ(dc.GetPixel(60, 19), RGB(255, 255, 255));
    EXPECT_NEAR(GetRValue(dc.GetPixel(60, 20)), 255, 6);
    EXPECT_NEAR(GetGValue(dc.GetPixel(0, 99)), 0, 6);
    EXPECT_EQ(dc.GetPixel(60, 100), RGB(255, 255, 255));
}

TEST(ProductPicture, PhotographsLoadOncePerCodeAndFailuresClearTheFrame) {
    const std::string path = PictureDatabase();
    COrvDatabase db;
    ASSERT_TRUE(db.Open(path, false));
    CProductPicture picture;
    picture.SetFrameSize(120, 120);

    CProductPicture::SUpdate update = picture.Update(&db, true, "PJ", "");
    EXPECT_TRUE(update.repaint);
    EXPECT_EQ(update.text, EText::Hidden);
    EXPECT_EQ(picture.GetDib().GetSize(), CSize(300, 200));
    EXPECT_EQ(picture.GetPictureReads(), 1);

    // Another product of the same picture code: no read, no repaint.
    update = picture.Update(&db, true, "PJ", "ARCH");
    EXPECT_FALSE(update.repaint);
    EXPECT_EQ(update.text, EText::Unchanged);
    EXPECT_EQ(picture.GetPictureReads(), 1);

    // A code whose picture does not decode, and one without a picture:
    // the frame is cleared and the no-picture text shown, never the
    // photograph of the product before.
    for (const char* code : {"P1", "NONE"}) {
        SCOPED_TRACE(code);
        ASSERT_TRUE(picture.Update(&db, true, "PJ", "").repaint || picture.HasImage());
        picture.Update(&db, true, "PS", "");
        ASSERT_TRUE(picture.HasImage());
        update = picture.Update(&db, true, code, "");
        EXPECT_TRUE(update.repaint);
        EXPECT_EQ(update.text, EText::Shown);
        EXPECT_FALSE(picture.HasImage());
        EXPECT_EQ(picture.GetShownCode(), code) << "the code counts as shown";
    }

    // Housing or distributor open again: empty frame, text hidden, and a
    // repaint only when there was a picture.
    picture.Update(&db, true, "PS", "");
    update = picture.Update(&db, false, "", "");
    EXPECT_TRUE(update.repaint);
    EXPECT_EQ(update.text, EText::Hidden);
    EXPECT_FALSE(picture.HasImage());
    EXPECT_EQ(picture.GetShownCode(), "");
    update = picture.Update(&db, false, "", "");
    EXPECT_FALSE(update.repaint);

    // A database error while reading counts as no picture.
    db.Close();
    update = picture.Update(&db, true, "PJ", "");
    EXPECT_EQ(update.text, EText::Shown);
    EXPECT_FALSE(picture.HasImage());
}

} // namespace
