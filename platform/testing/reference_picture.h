//-----------------------------------------------------------------------------
// Pictures that tests write compared with the reference pictures kept in the
// repository (tests/references/<set>/<file name>). A picture matches when it
// has the reference's size and at most a few pixels differ by more than a
// few steps in a channel: the sanitizer build (clang, unoptimised) and the
// optimised build (g++) may round an edge differently, while a lost legend,
// curve or label changes hundreds of pixels; a report page is compared by
// its text too, since a changed digit changes only a dozen. docs/dev/pictures.md
// says how to accept new references after a deliberate change.
//-----------------------------------------------------------------------------
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orv::testing {

// A pixel differs when one of its channels (0..255) differs by more than
// this: antialiased edges that move by a fraction of a pixel stay below it.
inline constexpr int kPictureChannelTolerance = 64;
// How many differing pixels a picture may have: a few stray edge pixels per
// picture, and one in this many of a large picture's.
inline constexpr long kPictureStrayPixels = 40;
inline constexpr long kPictureStrayPixelShare = 4000;

// How a written picture differs from its reference.
struct PictureDifference {
    bool readable = false; // both pictures could be read
    bool sameSize = false;
    long differingPixels = 0;   // pixels beyond the channel tolerance
    long allowedPixels = 0;     // what the picture's size allows
    int largestChannelStep = 0; // the largest step of any channel
    bool Matches() const { return readable && sameSize && differingPixels <= allowedPixels; }
};

// The difference between two PNG files; nothing is written.
PictureDifference ComparePictureFiles(const std::string& written, const std::string& reference);

// Compares the PNG file written by a test with the reference of the same
// file name in referenceFolder. On a difference, or without a reference,
// the failure says what differs, writes the difference picture beside the
// written one (<name>.diff.png: differing pixels red over a faded copy of
// the written picture) and copies the written picture to toAcceptFolder,
// from where scripts/accept-pictures takes it into the references. Fails
// too when the Liberation fonts the references are drawn with are missing.
::testing::AssertionResult MatchesReference(const std::string& written,
                                            const std::string& referenceFolder,
                                            const std::string& toAcceptFolder);

// A page of a report compared twice: its picture (MatchesReference) and its
// text (the text pdftotext reads from the PDF page, or the texts the page
// draws), with the reference text <name>.txt beside the reference picture
// <name>.png. A changed digit moves a dozen pixels, fewer than a page's
// picture may differ by, so the text is what catches a wrong number. The
// text is written beside the picture (<name>.txt); on a difference, or
// without a reference, the failure names the first line that differs and
// keeps the text to accept with the picture.
::testing::AssertionResult PageMatchesReference(const std::string& written, const std::string& text,
                                                const std::string& referenceFolder,
                                                const std::string& toAcceptFolder);

// The pictures pdftoppm wrote of a PDF's pages with the prefix
// (<prefix>-1.png ..., or -01.png ... for ten pages or more), in page order.
std::vector<std::string> PagePictures(const std::string& prefix);

} // namespace orv::testing

// The folders come from orv_reference_pictures (cmake/pictures.cmake) of the
// test program: the set of references its library's tests compare with.
#define EXPECT_MATCHES_REFERENCE(png)                                                              \
    EXPECT_TRUE(                                                                                   \
        ::orv::testing::MatchesReference((png), ORV_REFERENCE_PICTURES, ORV_PICTURES_TO_ACCEPT))
// A report page: its picture and its text (PageMatchesReference).
#define EXPECT_PAGE_MATCHES_REFERENCE(png, text)                                                   \
    EXPECT_TRUE(::orv::testing::PageMatchesReference((png), (text), ORV_REFERENCE_PICTURES,        \
                                                     ORV_PICTURES_TO_ACCEPT))
