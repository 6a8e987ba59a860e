// The program's UTF-8 texts to Qt and back.
#include <gtest/gtest.h>

#include <string>

#include "platform/qt/qt_text.h"

namespace {

TEST(QtText, TextsOfEveryScriptRoundTrip) {
    for (const char* text : {"Ausgabe B\u00FCro.pdf", "\u0416\u0443\u043A\u20AC.pdf",
                             "\u65E5\u672C/\u00DCnterlagen", "m\u00B2 \u201Cx\u201D \U0001F600"}) {
        const QString q = QtFromUtf8(text);
        EXPECT_EQ(Utf8FromQt(q), text);
    }
    // A round trip alone would also pass if both directions erred alike, so the decoded form is
    // checked too.
    EXPECT_EQ(QtFromUtf8("\u0416\u0443\u043A"), QString::fromUtf16(u"\u0416\u0443\u043A"));
    // Three UTF-8 bytes become one UTF-16 unit.
    EXPECT_EQ(QtFromUtf8("\u20AC").size(), 1);
}

TEST(QtText, BytesThatAreNotUtf8ShowAsReplacementCharacters) {
    // FC cannot occur in UTF-8, so it alone is replaced; its neighbours stay.
    EXPECT_EQ(QtFromUtf8("B\xFCro"), QString::fromUtf16(u"B\uFFFDro"));
}

} // namespace
