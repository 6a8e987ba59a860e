// Windows-1252 to Qt and back.
#include <gtest/gtest.h>

#include <string>

#include "platform/qt/qt_text.h"

namespace {

TEST(QtText, EveryByteRoundTrips) {
    std::string all;
    for (int b = 1; b < 256; ++b)
        all += static_cast<char>(b);
    EXPECT_EQ(ToWindows1252(FromWindows1252(all)), all);
}

TEST(QtText, MapsTheTypographicRange) {
    EXPECT_EQ(FromWindows1252("\x80"), QString(QChar(0x20AC)));
    EXPECT_EQ(FromWindows1252("m\xB2"), QString::fromUtf8("m\u00B2"));
    EXPECT_EQ(FromWindows1252("\x93x\x94"), QString::fromUtf8("\u201Cx\u201D"));
    EXPECT_EQ(ToWindows1252(QString::fromUtf8("\u2013 \u00E9 \u65E5")), "\x96 \xE9 ?");
}

} // namespace
