// The object archive: header layout and acceptance, primitives, image
// growth, object graphs with shared and self references, and malformed
// images that must fail cleanly.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <functional>
#include <iterator>
#include <limits>
#include <new>
#include <string>
#include <vector>

#include "base/error_box.h"
#include "base/obj_archive.h"
#include "base/read_stack.h"
#include "base/testing/archive_test_graph.h"
#include "base/testing/small_stack.h"
#include "base/testing/truncations.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Captures error boxes for the life of a test.
class ErrorBoxCapture {
public:
    // The handler holds a pointer to this object, so the object must stay where it is while the
    // handler is installed. The earlier handler is kept to be put back at the end.
    ErrorBoxCapture() {
        m_previous = SetErrorBoxHandler([this](const std::string& text, const char* caption) {
            texts.push_back(text);
            EXPECT_STREQ(caption, "KVT");
            return 1;
        });
    }
    // Without this the installed handler would still point at a destroyed object when a later test
    // raises an error box.
    ~ErrorBoxCapture() { SetErrorBoxHandler(m_previous); }
    std::vector<std::string> texts;

private:
    ErrorBoxHandler m_previous;
};

// A writer gets no list of accepted kinds, as only reading a header judges the kind. The kind
// given here is the one WriteHeader stores.
CObjArchive MakeWriter(const char* signature = kTestSignature, int32_t kind = 0) {
    return CObjArchive(kArchiveWrite, signature, kind, nullptr, 0, "4.5b");
}

// Makes a copy, because the buffer belongs to the archive and the bytes are used after the archive
// is gone.
Bytes ImageOf(const CObjArchive& ar) {
    return Bytes(ar.GetBuffer(), ar.GetBuffer() + ar.GetLength());
}

// Writes the header and then the root's record, the order in which ReadGraph takes them. Records
// reached through references are written along with the root.
Bytes WriteGraph(const TestRoot& root) {
    CObjArchive ar = MakeWriter();
    ar.SetClassFactory(&TestClassFactory());
    EXPECT_EQ(ar.WriteHeader(), kHeaderOk);
    EXPECT_TRUE(root.Write(ar));
    return ImageOf(ar);
}

// Reads an image into a fresh root; the root is kept only on success.
bool ReadGraph(const Bytes& image, TestRoot*& out) {
    CObjArchive ar(kArchiveRead, kTestSignature, 0, kTestAccepted, 1, "4.5b");
    ar.SetClassFactory(&TestClassFactory());
    ar.SetBuffer(image.data(), static_cast<int32_t>(image.size()));
    auto* root = new TestRoot;
    // The header comes first, since it leaves the cursor at the root's record; if it is refused,
    // no record is read. A root that was only partly read is deleted below, so a caller sees
    // either a whole graph or null.
    const bool ok = ar.ReadHeader() == kHeaderOk && root->Read(ar);
    if (!ok) {
        delete root;
        root = nullptr;
    }
    out = root;
    return ok;
}

int16_t HeaderResult(const Bytes& image, const char* signature, std::vector<int32_t> accepted,
                     int32_t* kindAfter = nullptr, int32_t* cursorAfter = nullptr) {
    // The reader starts with kind 7, which none of the test headers store. A 7 after ReadHeader
    // therefore means that the header carried no kind of its own.
    CObjArchive ar(kArchiveRead, signature, 7, accepted.data(),
                   static_cast<int16_t>(accepted.size()), "4.5b");
    ar.SetBuffer(image.data(), static_cast<int32_t>(image.size()));
    const int16_t r = ar.ReadHeader();
    if (kindAfter)
        *kindAfter = ar.GetFileKind();
    if (cursorAfter)
        *cursorAfter = ar.GetCursor();
    return r;
}

// The kind is unsigned 16-bit, as wide as its field in the header, so that 0xFFFF can be passed as
// it is.
Bytes Header(const std::string& signature, uint16_t kind) {
    CObjArchive ar = MakeWriter(signature.c_str(), kind);
    EXPECT_EQ(ar.WriteHeader(), kHeaderOk);
    return ImageOf(ar);
}

} // namespace

TEST(ObjArchiveHeader, IndoorProjectHeaderByteForByte) {
    const Bytes h = Header("Orvalite Indoor Project file", 0);
    // 28 bytes of signature and 37 more: line end and 0x1A (3), the bytes 01 00 (2), the kind (2),
    // and the version text filled with zeros to 30. The buffer starts as zeros, so the fill is
    // compared too.
    ASSERT_EQ(h.size(), 65u);
    Bytes expected(h.size(), 0);
    std::memcpy(expected.data(), "Orvalite Indoor Project file", 28);
    const uint8_t tail[] = {0x0D, 0x0A, 0x1A, 0x01, 0x00, 0x00, 0x00, '4', '.', '5', 'b'};
    std::memcpy(expected.data() + 28, tail, sizeof tail);
    EXPECT_EQ(h, expected);
    // The low byte of the kind stands after 30 bytes of signature, 2 of line end, 1 for 0x1A and 2
    // more, that is at index 35.
    EXPECT_EQ(Header("Orvalite Road Requirement file", 2)[30 + 2 + 1 + 2], 0x02);
}

TEST(ObjArchiveHeader, AcceptanceTable) {
    const Bytes current = Header("Anything at all", 1);
    int32_t kind = -1, cursor = -1;
    // A current header is judged by its kind only.
    EXPECT_EQ(HeaderResult(current, "Orvalite Area Project file", {1, 2}, &kind, &cursor),
              kHeaderOk);
    EXPECT_EQ(kind, 1);
    // The signature has 15 characters and the rest of the header 37, so records begin at 52.
    EXPECT_EQ(cursor, 15 + kArchiveHeaderExtra);
    // The reverse of the case above: the signature matches, but kind 1 is not in the list, and
    // that decides.
    EXPECT_EQ(HeaderResult(current, "Anything at all", {0}), kHeaderNotAccepted);
    // A kind above 0x7FFF is taken as unsigned, not as a negative number.
    EXPECT_EQ(HeaderResult(Header("X", 0xFFFF), "X", {65535}), kHeaderOk);

    // An older header: signature, further text, 0x1A; records follow at once.
    Bytes older = {'S', 'I', 'G', ' ', 'v', '1', 0x1A, 0xAB};
    // The text up to 0x1A is "SIG v1", and the signature need only be its beginning. The cursor
    // ends at 7, after six characters and the 0x1A, where the byte 0xAB would start the records.
    // "SIGX" fails at the fourth character, which is a space.
    EXPECT_EQ(HeaderResult(older, "SIG", {0}, &kind, &cursor), kHeaderOk);
    EXPECT_EQ(kind, 7);
    EXPECT_EQ(cursor, 7);
    EXPECT_EQ(HeaderResult(older, "SIGX", {0}), kHeaderNotAccepted);

    // A current header cut short after its line end and 0x1A.
    Bytes cut = current;
    // That makes 51 bytes, one less than the full 52. The signature would match as an older
    // header, but the line end before 0x1A marks a current one, which must be whole.
    cut.resize(15 + 3 + 33);
    EXPECT_EQ(HeaderResult(cut, "Anything at all", {1}), kHeaderNotAccepted);

    // Empty text: accepted only for an empty signature.
    const Bytes empty = {0x1A, 0, 0};
    EXPECT_EQ(HeaderResult(empty, "SIG", {0}), kHeaderNotAccepted);
    EXPECT_EQ(HeaderResult(empty, "", {0}), kHeaderOk);

    // No 0x1A in 64 bytes: 64 bytes are consumed, the first 63 are the text.
    Bytes noEnd(100, 'A');
    EXPECT_EQ(HeaderResult(noEnd, std::string(63, 'A').c_str(), {0}, nullptr, &cursor), kHeaderOk);
    EXPECT_EQ(cursor, 64);
    // The image has a hundred A's, yet only 63 are kept as text, so a signature of 64 is longer
    // than what it is compared with.
    EXPECT_EQ(HeaderResult(noEnd, std::string(64, 'A').c_str(), {0}), kHeaderNotAccepted);

    // A zero byte ends the text.
    Bytes zero = {'S', 'I', 'G', 0, 'Z', 0x1A};
    EXPECT_EQ(HeaderResult(zero, "SIG", {0}), kHeaderOk);
    // The Z stands behind the zero byte and is not joined to the text, which stays "SIG".
    EXPECT_EQ(HeaderResult(zero, "SIGZ", {0}), kHeaderNotAccepted);
}

TEST(ObjArchivePrimitives, LittleEndianLayoutAndRoundTrip) {
    CObjArchive w = MakeWriter();
    const uint8_t b = 0xFE;
    const int16_t s = -2;
    const int32_t l = 0x01020304;
    const float f = 1.5f;
    const double d = -0.25;
    const CVector3D v(1, 2, 3);
    const CVector2D v2(4, 5);
    // The last two texts show both ways a field is fitted: "ABCDEFG" is cut to 4 bytes without a
    // terminator, and "x" is filled up to 3.
    ASSERT_TRUE(w.WriteByte(&b) && w.WriteShort(&s) && w.WriteLong(&l) && w.WriteFloat(&f) &&
                w.WriteDouble(&d) && w.WriteVector3D(&v) && w.WriteVector2D(&v2) &&
                w.WritePadding(3) && w.WriteText("ABCDEFG", 4) && w.WriteText("x", 3));
    const Bytes img = ImageOf(w);
    // The sizes also give the offsets below: the byte at 0, the short at 1, the long at 3, the
    // float at 7. -2 is 0xFFFE, so its low byte FE comes first at 1, and 0x01020304 starts with 04
    // at 3 and ends with 01 at 6.
    ASSERT_EQ(img.size(), 1u + 2 + 4 + 4 + 8 + 12 + 8 + 3 + 4 + 3);
    EXPECT_EQ(img[1], 0xFE);
    EXPECT_EQ(img[3], 0x04);
    EXPECT_EQ(img[6], 0x01);
    EXPECT_EQ(img[7 + 3], 0x3F); // 1.5f = 0x3FC00000

    CObjArchive r(kArchiveRead, "", 0, nullptr, 0, "");
    r.SetBuffer(img.data(), static_cast<int32_t>(img.size()));
    uint8_t b2;
    int16_t s2;
    int32_t l2;
    float f2;
    double d2;
    CVector3D v3;
    CVector2D v4;
    std::string t1, t2;
    // The image carries no marks between values, so the reads must repeat the order and sizes of
    // the writes, with Skip in the place of the padding. ReadText takes the field's length in the
    // image and then the longest text the member holds.
    ASSERT_TRUE(r.ReadByte(&b2) && r.ReadShort(&s2) && r.ReadLong(&l2) && r.ReadFloat(&f2) &&
                r.ReadDouble(&d2) && r.ReadVector3D(&v3) && r.ReadVector2D(&v4) && r.Skip(3) &&
                r.ReadText(t1, 4, 3) && r.ReadText(t2, 3, 10));
    EXPECT_EQ(b2, b);
    EXPECT_EQ(s2, s);
    EXPECT_EQ(l2, l);
    EXPECT_EQ(f2, f);
    EXPECT_EQ(d2, d);
    EXPECT_TRUE(v3 == v);
    EXPECT_EQ(v4, v2);
    EXPECT_EQ(t1, "ABC"); // four bytes without terminator, cut to the member's three
    EXPECT_EQ(t2, "x");
    EXPECT_EQ(r.GetRemaining(), 0);
}

// Texts are UTF-8 in memory and Windows-1252 in the image: a field's
// length counts characters, and every byte of a field reads back and is
// written again unchanged.
TEST(ObjArchivePrimitives, TextFieldsAreWindows1252InTheImage) {
    CObjArchive w = MakeWriter();
    // The first text has 9 characters but 16 bytes in UTF-8. It fits the field of 12 only because
    // characters are counted, and three zeros fill the rest. Of the five letters in the second,
    // three are kept.
    ASSERT_TRUE(w.WriteText("B\u00FCro \u20AC\u201Cx\u201D", 12) &&
                w.WriteText("\u00C5\u00C6\u00D8\u00E5\u00E6", 3));
    const Bytes img = ImageOf(w);
    const std::string bytes(img.begin(), img.end());
    EXPECT_EQ(bytes, std::string("B\xFCro \x80\x93x\x94\0\0\0", 12) + "\xC5\xC6\xD8");

    std::string all;
    // Zero is left out because it ends a text. The others include the five bytes to which
    // Windows-1252 gives no character, such as 0x81; they too must come back unchanged.
    for (int b = 1; b < 256; ++b)
        all += static_cast<char>(b);
    CObjArchive r(kArchiveRead, "", 0, nullptr, 0, "");
    r.SetBuffer(reinterpret_cast<const uint8_t*>(all.data()), static_cast<int32_t>(all.size()));
    std::string text;
    ASSERT_TRUE(r.ReadText(text, 255, 255));
    CObjArchive again = MakeWriter();
    ASSERT_TRUE(again.WriteText(text, 255));
    const Bytes back = ImageOf(again);
    EXPECT_EQ(std::string(back.begin(), back.end()), all);
    // A member's length cuts at characters, not inside one.
    CObjArchive cut(kArchiveRead, "", 0, nullptr, 0, "");
    cut.SetBuffer(img.data(), static_cast<int32_t>(img.size()));
    // The member takes 5 of the characters, which are 6 bytes in memory, but the read still passes
    // the whole field of 12. Otherwise the next text would not start at its own first letter.
    ASSERT_TRUE(cut.ReadText(text, 12, 5) && cut.ReadText(all, 3, 2));
    EXPECT_EQ(text, "B\u00FCro ");
    EXPECT_EQ(all, "\u00C5\u00C6");
}

TEST(ObjArchivePrimitives, ATextTheImageCannotHoldFailsAndIsNamed) {
    CObjArchive w = MakeWriter();
    ASSERT_TRUE(w.WriteText("plain", 8));
    EXPECT_EQ(w.UnstorableText(), "");
    // The length is taken before the failing write, to show that a text is converted as a whole
    // before a byte of it goes into the image.
    const int32_t before = w.GetLength();
    EXPECT_FALSE(w.WriteText("\u0416\u0443\u043A.ies", 20));
    EXPECT_EQ(w.GetLength(), before) << "nothing of the field is written";
    EXPECT_FALSE(w.WriteText("\u65E5\u672C", 20));
    EXPECT_EQ(w.UnstorableText(), "\u0416\u0443\u043A.ies") << "the first one is named";
    // A character beyond the field's length never reaches the image.
    EXPECT_TRUE(w.WriteText("abc\u65E5", 3));
}

TEST(ObjArchivePrimitives, ReadsPastTheEndFailWithoutMoving) {
    const uint8_t img[5] = {1, 2, 3, 4, 5};
    CObjArchive r(kArchiveRead, "", 0, nullptr, 0, "");
    r.SetBuffer(img, 5);
    uint8_t out[8] = {9, 9, 9, 9, 9, 9, 9, 9};
    EXPECT_TRUE(r.Skip(0));
    EXPECT_TRUE(r.Read(out, 2));
    // Two of five bytes are used, so three are left and a read of four must be refused whole: the
    // cursor stays at 2 and no byte of the target changes. The read of three afterwards ends
    // exactly at the end.
    EXPECT_FALSE(r.Read(out, 4));
    EXPECT_EQ(r.GetCursor(), 2);
    EXPECT_EQ(out[2], 9);
    EXPECT_TRUE(r.Read(out, 3));
    uint8_t one;
    EXPECT_FALSE(r.ReadByte(&one));
    EXPECT_FALSE(r.Skip(1));
    int32_t longs[2];
    r.SetBuffer(img, 5);
    // Two longs need 8 bytes and the image has 5. The call fails although the first long would
    // fit; a count of zero asks for nothing and succeeds.
    EXPECT_FALSE(r.ReadLongs(longs, 2));
    EXPECT_TRUE(r.ReadLongs(longs, 0));
}

// Every read of floats or doubles refuses a value that is not a number or
// infinite, as it refuses a short image: the value and the cursor stay. The
// largest finite values and the smallest subnormals still read.
TEST(ObjArchivePrimitives, NonFiniteValuesFailEveryFloatRead) {
    const float fNaN = std::numeric_limits<float>::quiet_NaN();
    const float fInf = std::numeric_limits<float>::infinity();
    const double dNaN = std::numeric_limits<double>::quiet_NaN();
    const double dInf = std::numeric_limits<double>::infinity();
    // Each read gets an image of good values with one bad value last, and
    // stops before the bad one.
    const struct {
        const char* name;
        // Offset of the cursor after the failed read. A single value leaves it in place, but an
        // array or a vector keeps the good numbers it has already passed: 8 for two floats ahead
        // of the bad third, 12 for one whole vector.
        int32_t stopsAt;
        std::function<bool(CObjArchive&)> write;
        // Gives true if the read succeeds or if it changes its target, so that the one check for
        // false in the loop covers both faults. The single-value cases start the target at 7 to
        // make a change visible.
        std::function<bool(CObjArchive&)> read;
    } cases[] = {
        {"float_nan", 0, [&](CObjArchive& w) { return w.WriteFloat(&fNaN); },
         [](CObjArchive& r) {
             float v = 7.0f;
             return r.ReadFloat(&v) || v != 7.0f;
         }},
        {"float_minus_infinity", 0,
         [&](CObjArchive& w) {
             const float v = -fInf;
             return w.WriteFloat(&v);
         },
         [](CObjArchive& r) {
             float v = 7.0f;
             return r.ReadFloat(&v) || v != 7.0f;
         }},
        {"double_nan", 0, [&](CObjArchive& w) { return w.WriteDouble(&dNaN); },
         [](CObjArchive& r) {
             double v = 7.0;
             return r.ReadDouble(&v) || v != 7.0;
         }},
        {"double_infinity", 0, [&](CObjArchive& w) { return w.WriteDouble(&dInf); },
         [](CObjArchive& r) {
             double v = 7.0;
             return r.ReadDouble(&v) || v != 7.0;
         }},
        {"float_array_last", 8,
         [&](CObjArchive& w) {
             const float v[3] = {1.0f, FLT_MAX, fInf};
             return w.WriteFloats(v, 3);
         },
         [](CObjArchive& r) {
             float v[3];
             return r.ReadFloats(v, 3) != 0;
         }},
        {"double_array_last", 8,
         [&](CObjArchive& w) {
             const double v[2] = {-DBL_MAX, dNaN};
             return w.WriteDoubles(v, 2);
         },
         [](CObjArchive& r) {
             double v[2];
             return r.ReadDoubles(v, 2) != 0;
         }},
        {"vector_2d_y", 4,
         [&](CObjArchive& w) {
             const CVector2D v(1.0f, fNaN);
             return w.WriteVector2D(&v);
         },
         [](CObjArchive& r) {
             CVector2D v;
             return r.ReadVector2D(&v) != 0;
         }},
        {"vector_3d_z", 8,
         [&](CObjArchive& w) {
             const CVector3D v(1.0f, 2.0f, -fInf);
             return w.WriteVector3D(&v);
         },
         [](CObjArchive& r) {
             CVector3D v;
             return r.ReadVector3D(&v) != 0;
         }},
        {"vectors_second", 12,
         [&](CObjArchive& w) {
             const CVector3D v[2] = {{1, 2, 3}, {fNaN, 0, 0}};
             return w.WriteVector3Ds(v, 2);
         },
         [](CObjArchive& r) {
             CVector3D v[2];
             return r.ReadVector3Ds(v, 2) != 0;
         }},
        {"angle", 0,
         [&](CObjArchive& w) {
             const double v = -dInf;
             return w.WriteDouble(&v);
         },
         [](CObjArchive& r) {
             double v;
             return r.ReadAngle(&v) != 0;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Writing does not judge the value: an infinity or a NaN goes into the image, and the
        // refusal belongs to the reading side alone.
        CObjArchive w = MakeWriter();
        ASSERT_TRUE(c.write(w));
        const Bytes img = ImageOf(w);
        CObjArchive r(kArchiveRead, "", 0, nullptr, 0, "");
        r.SetBuffer(img.data(), static_cast<int32_t>(img.size()));
        EXPECT_FALSE(c.read(r));
        EXPECT_EQ(r.GetCursor(), c.stopsAt);
    }
    // The finite extremes read as they were written.
    CObjArchive w = MakeWriter();
    const float floats[3] = {FLT_MAX, -FLT_MAX, std::numeric_limits<float>::denorm_min()};
    const double doubles[2] = {DBL_MAX, -std::numeric_limits<double>::denorm_min()};
    ASSERT_TRUE(w.WriteFloats(floats, 3) && w.WriteDoubles(doubles, 2));
    const Bytes img = ImageOf(w);
    CObjArchive r(kArchiveRead, "", 0, nullptr, 0, "");
    r.SetBuffer(img.data(), static_cast<int32_t>(img.size()));
    float f[3];
    double d[2];
    ASSERT_TRUE(r.ReadFloats(f, 3) && r.ReadDoubles(d, 2));
    // The bytes are compared, not the numbers, so a subnormal that came back as zero shows even
    // where the processor treats subnormals as zero in comparisons.
    EXPECT_EQ(std::memcmp(f, floats, sizeof f), 0);
    EXPECT_EQ(std::memcmp(d, doubles, sizeof d), 0);
}

TEST(ObjArchivePrimitives, BoundedReadsTakeTheirBoundsAndNothingBeyond) {
    // These are the floats next to the bounds on the outside, the closest values that must be
    // refused. 1 and 4 themselves are taken.
    const float below1 = std::nextafter(1.0f, 0.0f), above4 = std::nextafter(4.0f, 5.0f);
    const float floats[] = {1.0f, 4.0f, 2.5f, below1, above4, -0.0f};
    const bool floatReads[] = {true, true, true, false, false, false};
    const int16_t shorts[] = {-3, 7, 0, -4, 8, INT16_MIN};
    const bool shortReads[] = {true, true, true, false, false, false};
    for (size_t i = 0; i < std::size(floats); ++i) {
        SCOPED_TRACE(i);
        CObjArchive w = MakeWriter();
        ASSERT_TRUE(w.WriteFloat(&floats[i]) && w.WriteShort(&shorts[i]));
        const Bytes img = ImageOf(w);
        CObjArchive r(kArchiveRead, "", 0, nullptr, 0, "");
        r.SetBuffer(img.data(), static_cast<int32_t>(img.size()));
        float f = 0.0f;
        EXPECT_EQ(r.ReadFloatWithin(&f, 1.0f, 4.0f) != 0, floatReads[i]);
        // The short is read from a buffer of its own that starts behind the float's four bytes. It
        // does not depend on where the cursor stands when the float was refused.
        r.SetBuffer(img.data() + 4, static_cast<int32_t>(img.size()) - 4);
        int16_t s = 0;
        EXPECT_EQ(r.ReadShortWithin(&s, -3, 7) != 0, shortReads[i]);
    }
}

// A number a dialog bounds is held at the nearer bound; a setting outside
// its range or not a number is its default; both say whether they changed
// the value, and a flag once set stays set. A stored result reads as its
// bytes hold it, for its reader to judge. Only a short image fails them.
TEST(ObjArchivePrimitives, HeldSettingAndResultReads) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        float stored;
        bool heldReads;
        float held;    // ReadFloatHeld within 1 to 4
        // The two reads part where the stored value is out of range. 1e30 is held at the near
        // bound 4 but as a setting falls back to 2; 0 gives 1 and 2. A NaN has no nearer bound, so
        // the held read fails, while the setting still becomes 2.
        float setting; // ReadSetting within 1 to 4, default 2
    };
    const Case cases[] = {
        {"inside", 2.5f, true, 2.5f, 2.5f},
        {"at_low", 1.0f, true, 1.0f, 1.0f},
        {"at_high", 4.0f, true, 4.0f, 4.0f},
        {"zero", 0.0f, true, 1.0f, 2.0f},
        {"just_below", std::nextafter(1.0f, 0.0f), true, 1.0f, 2.0f},
        {"far_above", 1e30f, true, 4.0f, 2.0f},
        {"negative", -7.0f, true, 1.0f, 2.0f},
        {"not_a_number", nan, false, 0.0f, 2.0f},
        {"infinite", inf, false, 0.0f, 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CObjArchive w = MakeWriter();
        ASSERT_TRUE(w.WriteFloat(&c.stored));
        const Bytes img = ImageOf(w);
        CObjArchive r(kArchiveRead, "", 0, nullptr, 0, "");
        r.SetBuffer(img.data(), static_cast<int32_t>(img.size()));
        float held = 0.0f;
        bool heldChanged = false;
        EXPECT_EQ(r.ReadFloatHeld(&held, 1.0f, 4.0f, heldChanged) != 0, c.heldReads);
        if (c.heldReads) {
            EXPECT_EQ(held, c.held);
            // The flag starts false for each case, so it must tell exactly whether the value
            // moved: 2.5 leaves it false, 0 held at 1 sets it.
            EXPECT_EQ(heldChanged, held != c.stored);
        }
        // Setting the same buffer again puts the cursor back to its start, so each kind of read
        // sees the same four bytes.
        r.SetBuffer(img.data(), static_cast<int32_t>(img.size()));
        float setting = 0.0f;
        bool settingDefaulted = false;
        ASSERT_TRUE(r.ReadSetting(&setting, 1.0f, 4.0f, 2.0f, settingDefaulted));
        EXPECT_EQ(setting, c.setting);
        EXPECT_EQ(settingDefaulted, std::memcmp(&setting, &c.stored, 4) != 0);
        r.SetBuffer(img.data(), static_cast<int32_t>(img.size()));
        // Starts true to show that a good value does not clear the flag. One flag can thus be
        // passed to a row of reads and tell at the end whether one of them changed something.
        bool gathered = true;
        ASSERT_TRUE(r.ReadSetting(&setting, 1.0f, 4.0f, 2.0f, gathered));
        EXPECT_TRUE(gathered);
        r.SetBuffer(img.data(), static_cast<int32_t>(img.size()));
        float result = 0.0f;
        ASSERT_TRUE(r.ReadFloatAsStored(&result));
        // A NaN is not equal to itself, so only a comparison of the bytes can show that it came
        // through unchanged.
        EXPECT_EQ(std::memcmp(&result, &c.stored, 4), 0);
        // Three bytes are no float of any kind.
        r.SetBuffer(img.data(), 3);
        EXPECT_FALSE(r.ReadSetting(&setting, 1.0f, 4.0f, 2.0f, settingDefaulted));
        EXPECT_FALSE(r.ReadFloatAsStored(&result));
    }
    // Each pair is the stored value and what the range -3 to 7 makes of it: -4 and the smallest
    // short go to -3, 8 goes to 7, and the bounds stay.
    const int16_t shorts[][2] = {{-3, -3}, {7, 7}, {0, 0}, {-4, -3}, {8, 7}, {INT16_MIN, -3}};
    for (const auto& [stored, held] : shorts) {
        SCOPED_TRACE(stored);
        CObjArchive w = MakeWriter();
        ASSERT_TRUE(w.WriteShort(&stored));
        const Bytes img = ImageOf(w);
        CObjArchive r(kArchiveRead, "", 0, nullptr, 0, "");
        r.SetBuffer(img.data(), static_cast<int32_t>(img.size()));
        int16_t s = 0;
        bool changed = false;
        ASSERT_TRUE(r.ReadShortHeld(&s, -3, 7, changed));
        EXPECT_EQ(s, held);
        EXPECT_EQ(changed, held != stored);
    }
}

// Points of stored results read as their bytes hold them; a project holds
// those whose every coordinate is a number within ±kMaxCoordinateM.
TEST(ObjArchivePrimitives, PointsOfResultsAsStoredAndJudged) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        const char* name;
        CVector3D p;
        bool held;
    } cases[] = {
        {"origin", {0, 0, 0}, true},
        {"at_the_limit", {kMaxCoordinateM, -kMaxCoordinateM, 2.5f}, true},
        {"beyond_the_limit", {0, std::nextafter(kMaxCoordinateM, inf), 0}, false},
        {"not_a_number", {1, 2, nan}, false},
        {"infinite", {-inf, 0, 0}, false},
    };
    CObjArchive w = MakeWriter();
    for (const auto& c : cases)
        ASSERT_TRUE(w.WriteVector3D(&c.p));
    const Bytes img = ImageOf(w);
    CObjArchive r(kArchiveRead, "", 0, nullptr, 0, "");
    r.SetBuffer(img.data(), static_cast<int32_t>(img.size()));
    std::vector<CVector3D> read(std::size(cases));
    // One call reads the five points together. The NaN in the fourth must not stop it, or the last
    // point would be missing; judging is left to IsStoredPoint.
    ASSERT_TRUE(r.ReadVector3DsAsStored(read.data(), static_cast<int32_t>(read.size())));
    EXPECT_EQ(r.GetRemaining(), 0);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(std::memcmp(&read[i], &cases[i].p, sizeof(CVector3D)), 0);
        EXPECT_EQ(IsStoredPoint(read[i]), cases[i].held);
    }
    // A point is three floats, 12 bytes, so with 11 even the read that takes values as stored has
    // to fail.
    r.SetBuffer(img.data(), 11);
    CVector3D p;
    EXPECT_FALSE(r.ReadVector3DAsStored(&p));
}

TEST(ObjArchivePrimitives, ImageGrowsInSteps) {
    CObjArchive w = MakeWriter();
    EXPECT_TRUE(w.WritePadding(0));
    // Nothing is allocated until the first byte is written.
    EXPECT_EQ(w.GetCapacity(), 0);
    EXPECT_TRUE(w.WritePadding(1023));
    EXPECT_EQ(w.GetCapacity(), 1024);
    EXPECT_TRUE(w.WritePadding(1));
    // The length is now 1024, and the image has grown although the bytes would just have fitted:
    // the capacity stays above the length. The 5000 bytes below bring the length to 6024, which
    // needs several steps at once.
    EXPECT_EQ(w.GetCapacity(), 2048);
    EXPECT_TRUE(w.WritePadding(5000));
    EXPECT_EQ(w.GetCapacity() % 1024, 0);
    EXPECT_GT(w.GetCapacity(), w.GetLength());
}

TEST(ObjArchiveGraph, SharedSelfAndNullReferencesRoundTrip) {
    TestRoot root;
    auto* a = new TestNode("A", 1);
    auto* b = new TestNode("B", 2);
    auto* c = new TestNode("C", 3);
    a->m_other = b; // forward: B's record is written inside A's
    b->m_other = b; // self
    c->m_other = b; // shared: only the id
    a->m_child = new TestLeaf(0.5f);
    b->m_leaves.Add(new TestLeaf(1.0f));
    b->m_leaves.Add(new TestLeaf(2.0f));
    root.m_nodes.Add(a);
    root.m_nodes.Add(b);
    root.m_nodes.Add(c);
    const Bytes image = WriteGraph(root);

    // Written once each: 3 nodes, 3 leaves, 1 root, 1 node list, 3 leaf lists.
    CObjArchive counter = MakeWriter();
    counter.SetClassFactory(&TestClassFactory());
    EXPECT_EQ(counter.WriteHeader(), kHeaderOk);
    EXPECT_TRUE(root.Write(counter));
    EXPECT_EQ(counter.ObjectCount(), 11);

    TestRoot* back = nullptr;
    // While A is read, its reference creates B, and B's reference to itself meets an object whose
    // record is still being read. When the list comes to B, the object is already there. The
    // checks below therefore compare addresses, not contents.
    ASSERT_TRUE(ReadGraph(image, back));
    ASSERT_EQ(back->m_nodes.GetCount(), 3);
    TestNode* a2 = back->m_nodes.GetAt(0);
    TestNode* b2 = back->m_nodes.GetAt(1);
    TestNode* c2 = back->m_nodes.GetAt(2);
    EXPECT_EQ(a2->m_name, "A");
    EXPECT_EQ(c2->m_value, 3);
    EXPECT_EQ(a2->m_other, b2);
    EXPECT_EQ(b2->m_other, b2);
    EXPECT_EQ(c2->m_other, b2);
    EXPECT_EQ(c2->m_child, nullptr);
    ASSERT_NE(a2->m_child, nullptr);
    EXPECT_EQ(a2->m_child->m_value, 0.5f);
    ASSERT_EQ(b2->m_leaves.GetCount(), 2);
    EXPECT_EQ(b2->m_leaves.GetAt(1)->m_value, 2.0f);
    // A read list keeps count as its capacity; from then on a round trip
    // gives the same image byte for byte.
    const Bytes again = WriteGraph(*back);
    // The first rewrite is held only to the size of the original. The comparison byte by byte is
    // made one round later, between two images written from graphs that were read.
    EXPECT_EQ(again.size(), image.size());
    TestRoot* third = nullptr;
    ASSERT_TRUE(ReadGraph(again, third));
    EXPECT_EQ(WriteGraph(*third), again);
    delete third;
    delete back;
}

TEST(ObjArchiveGraph, ObjectTableLimit) {
    ErrorBoxCapture boxes;
    // One leaf more than the object table has entries. They are separate objects, so each one
    // written for the first time takes an entry and the last finds none.
    std::vector<TestLeaf> leaves(kMaxArchiveObjects + 1);
    CObjArchive w = MakeWriter();
    for (int i = 0; i < kMaxArchiveObjects; ++i)
        ASSERT_TRUE(leaves[static_cast<size_t>(i)].Write(w));
    EXPECT_TRUE(boxes.texts.empty());
    // Writing an object again needs no new entry.
    EXPECT_TRUE(leaves[0].Write(w));
    EXPECT_FALSE(leaves.back().Write(w));
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts[0], "Maximum number of objects to be archived exceeded");
}

// --- malformed images ---------------------------------------------------

namespace {

// Writes raw records after an Indoor header.
class RawImage {
public:
    // The archive serves only as a byte writer here. Ids, tags and counts go in as the test gives
    // them, so an image can contradict itself. The calls return the builder so that records chain
    // in the order in which they stand in the image.
    RawImage() : m_ar(MakeWriter()) { EXPECT_EQ(m_ar.WriteHeader(), kHeaderOk); }
    RawImage& Long(int32_t v) {
        EXPECT_TRUE(m_ar.WriteLong(&v));
        return *this;
    }
    RawImage& Short(int16_t v) {
        EXPECT_TRUE(m_ar.WriteShort(&v));
        return *this;
    }
    RawImage& Float(float v) {
        EXPECT_TRUE(m_ar.WriteFloat(&v));
        return *this;
    }
    RawImage& Record(int32_t id, int16_t tag) { return Long(id).Short(tag); }
    // Writes id, list tag, count, a capacity equal to the count, a flag that is 0 for an empty
    // list, and the ids. The records of the elements are not part of this: the test adds them
    // after the list, in the order in which a reader meets them.
    RawImage& List(int32_t id, std::vector<int32_t> ids) {
        Record(id, kListTag)
            .Short(static_cast<int16_t>(ids.size()))
            .Short(static_cast<int16_t>(ids.size()))
            .Long(ids.empty() ? 0 : 1);
        for (int32_t e : ids)
            Long(e);
        return *this;
    }
    RawImage& EmptyList(int32_t id) { return List(id, {}); }
    // A node body: name, value, other id, child id, then its leaf list.
    RawImage& Node(int32_t id, int32_t other, int32_t child, int32_t leafListId) {
        Record(id, TestNode::kArchiveTag);
        EXPECT_TRUE(m_ar.WriteText("N", 24));
        // An id of 0 is a null reference. Records named by the other id and then the child id
        // follow after the leaf list, unless they have been read before. The value 7 has no part
        // in the cases.
        return Long(7).Long(other).Long(child).EmptyList(leafListId);
    }
    // The tag can be replaced to make a record of a class that the factory does not know.
    RawImage& Leaf(int32_t id, int16_t tag = TestLeaf::kArchiveTag) {
        return Record(id, tag).Float(1.0f);
    }
    Bytes Get() const { return ImageOf(m_ar); }

private:
    CObjArchive m_ar;
};

struct MalformedCase {
    const char* name;
    Bytes image;
    // Lets a failed test print the case's name in place of the bytes of its image. GoogleTest
    // finds the function by its name and argument type.
    friend void PrintTo(const MalformedCase& c, std::ostream* os) { *os << c.name; }
};

std::vector<MalformedCase> MalformedCases() {
    std::vector<MalformedCase> cases;
    // The root's list holds nodes, but the record that follows for its element 10 is a leaf.
    cases.push_back({"list_element_of_wrong_class_forward",
                     RawImage().Record(1, TestRoot::kArchiveTag).List(2, {10}).Leaf(10).Get()});
    // Here the leaf 20 is first read correctly as the child of node 10. The list then names 20 as
    // a node, with no new record and so no tag to look at; the class of the existing object has to
    // be checked.
    cases.push_back(
        {"list_element_of_wrong_class_back_reference", RawImage()
                                                           .Record(1, TestRoot::kArchiveTag)
                                                           .List(2, {10, 20})
                                                           .Node(10, 0, 20, 11)
                                                           .Leaf(20)
                                                           .Get()});
    // Id 2 is the list that holds the node. It is known by then, but it is not a node, so the
    // reference must fail.
    cases.push_back(
        {"other_reference_of_wrong_class_back_reference",
         RawImage().Record(1, TestRoot::kArchiveTag).List(2, {10}).Node(10, 2, 0, 11).Get()});
    cases.push_back({"unresolvable_id_record_missing",
                     RawImage().Record(1, TestRoot::kArchiveTag).List(2, {10}).Get()});
    // The record in place is sound, but it has id 11 where the list asked for 10. It must not be
    // taken for the element.
    cases.push_back(
        {"unresolvable_id_other_record_follows",
         RawImage().Record(1, TestRoot::kArchiveTag).List(2, {10}).Node(11, 0, 0, 12).Get()});
    cases.push_back(
        {"class_the_factory_does_not_create",
         RawImage().Record(1, TestRoot::kArchiveTag).List(2, {10}).Leaf(10, 32001).Get()});
    // The count claims 30000 elements while two ids are left in the image.
    cases.push_back({"count_above_what_the_image_holds", RawImage()
                                                             .Record(1, TestRoot::kArchiveTag)
                                                             .Record(2, kListTag)
                                                             .Short(30000)
                                                             .Short(4)
                                                             .Long(1)
                                                             .Long(10)
                                                             .Long(11)
                                                             .Get()});
    // The second 10 refers back to a node that the list already owns. Accepted, the node would be
    // deleted twice with the list.
    cases.push_back(
        {"one_element_owned_twice",
         RawImage().Record(1, TestRoot::kArchiveTag).List(2, {10, 10}).Node(10, 0, 0, 11).Get()});
    // Leaf 30 is claimed by node 10 first. Node 20 then names it as its own child, and that second
    // claim must fail.
    cases.push_back({"leaf_owned_by_two_nodes", RawImage()
                                                    .Record(1, TestRoot::kArchiveTag)
                                                    .List(2, {10, 20})
                                                    .Node(10, 0, 30, 11)
                                                    .Leaf(30)
                                                    .Node(20, 0, 30, 21)
                                                    .Get()});
    // Node 20 is reached only through the other reference of node 10, which does not own its
    // target, and the list does not name it. At the end of the load it would be left with no owner
    // to free it.
    cases.push_back({"object_created_but_owned_by_nobody", RawImage()
                                                               .Record(1, TestRoot::kArchiveTag)
                                                               .List(2, {10})
                                                               .Node(10, 20, 0, 11)
                                                               .Node(20, 0, 30, 21)
                                                               .Leaf(30)
                                                               .Get()});
    // What follows the root's tag is a proper empty list, so the tag is the one thing wrong.
    cases.push_back({"wrong_root_tag", RawImage().Record(1, 30302).EmptyList(2).Get()});
    cases.push_back({"wrong_list_tag", RawImage()
                                           .Record(1, TestRoot::kArchiveTag)
                                           .Record(2, 12402)
                                           .Short(0)
                                           .Short(0)
                                           .Long(0)
                                           .Get()});
    return cases;
}

} // namespace

class MalformedImage : public ::testing::TestWithParam<MalformedCase> {};

// ReadGraph deletes the partly read root on the way out, so each case also runs the clean-up. A
// double delete or a leak there shows when the test runs under a memory checker.
TEST_P(MalformedImage, FailsCleanly) {
    TestRoot* root = nullptr;
    EXPECT_FALSE(ReadGraph(GetParam().image, root));
    EXPECT_EQ(root, nullptr);
}

INSTANTIATE_TEST_SUITE_P(ObjArchive, MalformedImage, ::testing::ValuesIn(MalformedCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ObjArchiveMalformed, ValidRawImageLoads) {
    // The same builder makes a valid image, so the cases above fail for
    // their one defect only.
    TestRoot* root = nullptr;
    // Nodes 10 and 20 refer to each other. Node 20 is read inside node 10's record and points back
    // to it, so an object has to be known by its id before its own record has been read to the
    // end.
    ASSERT_TRUE(ReadGraph(RawImage()
                              .Record(1, TestRoot::kArchiveTag)
                              .List(2, {10, 20})
                              .Node(10, 20, 30, 11)
                              .Node(20, 10, 0, 21)
                              .Leaf(30)
                              .Get(),
                          root));
    EXPECT_EQ(root->m_nodes.GetAt(0)->m_other, root->m_nodes.GetAt(1));
    EXPECT_EQ(root->m_nodes.GetAt(1)->m_other, root->m_nodes.GetAt(0));
    delete root;
}

TEST(ObjArchiveMalformed, TruncatedAtEveryByteFails) {
    TestRoot root;
    auto* a = new TestNode("A", 1);
    a->m_other = a;
    // The self reference, the child, the leaf list and the second node put a null and a used
    // reference, a filled and an empty list into the image, so the cuts fall into each kind of
    // record.
    a->m_child = new TestLeaf(3.0f);
    a->m_leaves.Add(new TestLeaf(4.0f));
    root.m_nodes.Add(a);
    root.m_nodes.Add(new TestNode("B", 2));
    const Bytes image = WriteGraph(root);
    // The function tells whether a cut image loaded, which counts as a failure of the test.
    // ReadGraph leaves null behind when it fails, so there is nothing to free here.
    ExpectTruncationsFail(image, [](const Bytes& cut) {
        TestRoot* back = nullptr;
        return ReadGraph(cut, back);
    });
    // The full image must load, or the failures above would prove nothing about the cuts.
    TestRoot* whole = nullptr;
    EXPECT_TRUE(ReadGraph(image, whole));
    delete whole;
}

TEST(ObjArchiveMalformed, MoreObjectsThanTheTableHoldsFail) {
    // A root list of 16000 nodes: with the root and the lists the image
    // holds more than 16000 objects.
    RawImage raw;
    std::vector<int32_t> ids;
    for (int i = 0; i < 8000; ++i)
        ids.push_back(100 + i);
    raw.Record(1, TestRoot::kArchiveTag).List(2, ids);
    // Each of the 8000 nodes brings a leaf list, which makes 16000 objects, and the root and its
    // list make 16002. Node ids run from 100 to 8099 and list ids from 100000, so no two records
    // share an id and only the number of objects is at fault.
    for (int i = 0; i < 8000; ++i)
        raw.Node(100 + i, 0, 0, 100000 + i);
    TestRoot* root = nullptr;
    EXPECT_FALSE(ReadGraph(raw.Get(), root));
}

// --- object identity while reading ---------------------------------------

namespace {

// A leaf whose objects come from one slot while the slot is free, so that a
// freed leaf's address comes back at the next creation in every build.
class PooledLeaf {
public:
    static constexpr int16_t kClassNumber = 305;
    static constexpr int16_t kArchiveTag = 30501;
    // The tag has been taken from the image before this call, so only the value is left to read.
    // Another tag or a missing value gives 0.
    int16_t Read(CObjArchive& ar, int16_t tag) {
        return tag == kArchiveTag && ar.ReadFloat(&m_value);
    }
    float m_value = 0.0f;
};

// Plain bytes with the alignment of a leaf, because leaves are constructed in place here. The flag
// below tells whether one is alive in them.
alignas(PooledLeaf) unsigned char g_slot[sizeof(PooledLeaf)];
bool g_slotTaken = false;

// Gives the slot if it is free and otherwise a leaf from the heap. When the first leaf stays
// alive, the second gets another address; when it has been freed, the second gets the same one.
void* CreatePooledLeaf() {
    if (g_slotTaken)
        return new PooledLeaf;
    g_slotTaken = true;
    return new (g_slot) PooledLeaf;
}

// The address tells where the leaf came from. One from the heap is deleted; one in the slot only
// has its destructor run, since the bytes are static, and the slot is then free for the next
// creation.
void DestroyPooledLeaf(void* object) {
    auto* leaf = static_cast<PooledLeaf*>(object);
    if (object != g_slot) {
        delete leaf;
        return;
    }
    leaf->~PooledLeaf();
    g_slotTaken = false;
}

// A faulty record: claims its first child and, when told to, frees it at
// once, then reads its second child.
class ChildDropper {
public:
    static constexpr int16_t kArchiveTag = 30401;
    explicit ChildDropper(bool freeFirst) : m_freeFirst(freeFirst) {}
    // Frees the children this record has claimed. One that was freed during the read has been set
    // to null and is passed over.
    ~ChildDropper() {
        if (m_first)
            DestroyPooledLeaf(m_first);
        if (m_second)
            DestroyPooledLeaf(m_second);
    }
    int16_t Read(CObjArchive& ar) {
        int32_t firstId = 0, secondId = 0;
        // Both ids are read before the first child is resolved, because the child records come
        // after the two ids. Resolving the first moves the cursor past its record to that of the
        // second.
        if (ar.ReadObjectHeader(this) != kArchiveTag || !ar.ReadLong(&firstId) ||
            !ar.ReadLong(&secondId) || !ResolveOwnedReference(ar, firstId, m_first))
            return 0;
        if (m_freeFirst) {
            // From here on the archive still has id 10 entered for an address at which no leaf
            // lives. The next creation returns that same address for id 11.
            DestroyPooledLeaf(m_first);
            m_first = nullptr;
        }
        return ResolveOwnedReference(ar, secondId, m_second) && ar.CountUnclaimed() == 0;
    }
    bool m_freeFirst;
    PooledLeaf* m_first = nullptr;
    PooledLeaf* m_second = nullptr;
};

const CClassFactory& PooledFactory() {
    static const CClassFactory factory = [] {
        CClassFactory f;
        ArchiveClassInfo info = MakeArchiveClass<PooledLeaf>(PooledLeaf::kClassNumber);
        // Both functions are replaced together. A leaf made in the slot must not reach an ordinary
        // delete, which the archive would otherwise use for objects it has to free itself.
        info.create = CreatePooledLeaf;
        info.destroy = DestroyPooledLeaf;
        f.Add(info);
        return f;
    }();
    return factory;
}

} // namespace

TEST(ObjArchiveIdentity, AddressComingBackDuringALoadIsRefused) {
    const Bytes image = RawImage()
                            .Record(1, ChildDropper::kArchiveTag)
                            .Long(10)
                            .Long(11)
                            .Record(10, PooledLeaf::kArchiveTag)
                            .Float(1.0f)
                            .Record(11, PooledLeaf::kArchiveTag)
                            .Float(2.0f)
                            .Get();
    for (const bool freeFirst : {false, true}) {
        SCOPED_TRACE(freeFirst ? "first child freed mid-read" : "well-behaved reader");
        ErrorBoxCapture boxes;
        bool ok = false;
        {
            CObjArchive ar(kArchiveRead, kTestSignature, 0, kTestAccepted, 1, "4.5b");
            ar.SetClassFactory(&PooledFactory());
            ar.SetBuffer(image.data(), static_cast<int32_t>(image.size()));
            // Declared after the archive, so it is destroyed first and frees its claimed leaves
            // while the archive still exists. Both are gone at the end of the inner block, before
            // the slot is checked.
            ChildDropper record(freeFirst);
            ok = ar.ReadHeader() == kHeaderOk && record.Read(ar);
            if (ok) {
                EXPECT_EQ(record.m_first->m_value, 1.0f);
                EXPECT_EQ(record.m_second->m_value, 2.0f);
            } else {
                // The second leaf came back at the freed one's address and
                // was refused: no record holds it.
                EXPECT_EQ(record.m_second, nullptr);
            }
        }
        // Whatever the load did, every leaf is freed with the archive and
        // the record, and none twice.
        EXPECT_FALSE(g_slotTaken);
        // The same image loads with the reader that keeps its first child. The refusal thus comes
        // from the address that returned and not from the bytes.
        EXPECT_EQ(ok, !freeFirst);
        if (freeFirst)
            EXPECT_EQ(boxes.texts,
                      std::vector<std::string>{"Object address reused while the file was read"});
        else
            EXPECT_TRUE(boxes.texts.empty());
    }
}

// --- nesting depth --------------------------------------------------------

TEST(ObjArchiveDepth, ReferenceChainsLoadUpToTheLimitAndFailBeyond) {
    // Node i refers to node i + 1, whose whole record follows inside node
    // i's: a chain of n nodes nests n records deep.
    for (const int n : {kMaxArchiveReadDepth, kMaxArchiveReadDepth + 1}) {
        SCOPED_TRACE(n);
        ErrorBoxCapture boxes;
        TestRoot root;
        std::vector<TestNode*> nodes;
        for (int i = 0; i < n; ++i) {
            nodes.push_back(new TestNode("N" + std::to_string(i), i));
            root.m_nodes.Add(nodes.back());
        }
        // The root's list names all the nodes too, so that each has an owner. On reading, node 0
        // pulls in the whole chain, and the list finds the others already made. The last node
        // refers to nothing.
        for (int i = 0; i + 1 < n; ++i)
            nodes[static_cast<size_t>(i)]->m_other = nodes[static_cast<size_t>(i) + 1];
        TestRoot* back = nullptr;
        const bool ok = ReadGraph(WriteGraph(root), back);
        EXPECT_EQ(ok, n <= kMaxArchiveReadDepth);
        if (ok) {
            EXPECT_EQ(back->m_nodes.GetAt(0)->m_other, back->m_nodes.GetAt(1));
            // The last node's record is the deepest one, so its value shows that the chain was
            // read down to its end.
            EXPECT_EQ(back->m_nodes.GetAt(static_cast<int16_t>(n - 1))->m_value, n - 1);
            EXPECT_TRUE(boxes.texts.empty());
        } else {
            // The refusal passes back through all the open records but is reported once, at the
            // level where the limit is met.
            EXPECT_EQ(boxes.texts,
                      std::vector<std::string>{"Objects in the file nested more than 256 deep"});
        }
        delete back;
    }
}

// A load started on a small stack (a program's 1 MiB main stack, or less)
// runs on the read stack: the deepest chain loads and one level more is
// refused with its message, in every build.
TEST(ObjArchiveDepth, ALoadFromASmallStackReachesTheLimitOnTheReadStack) {
    for (const int n : {kMaxArchiveReadDepth, kMaxArchiveReadDepth + 1}) {
        SCOPED_TRACE(n);
        TestRoot root;
        std::vector<TestNode*> nodes;
        for (int i = 0; i < n; ++i) {
            nodes.push_back(new TestNode("N" + std::to_string(i), i));
            root.m_nodes.Add(nodes.back());
        }
        for (int i = 0; i + 1 < n; ++i)
            nodes[static_cast<size_t>(i)]->m_other = nodes[static_cast<size_t>(i) + 1];
        // The image is made on the normal stack, because writing a chain nests as reading does.
        // Only the load is under test on the small one.
        const Bytes image = WriteGraph(root);
        ErrorBoxCapture boxes;
        TestRoot* back = nullptr;
        bool ok = false;
        // The outer call provides a stack of 64 KiB, and from there the inner one moves the load
        // to the read stack. Both must have finished when the call returns, since the result and
        // the root are captured by reference and used right after.
        ASSERT_TRUE(RunOnSmallStack(std::size_t{64} << 10,
                                    [&] { RunOnReadStack([&] { ok = ReadGraph(image, back); }); }));
        EXPECT_EQ(ok, n <= kMaxArchiveReadDepth);
        // A refusal raised on the read stack must still reach the handler installed here, and just
        // once.
        EXPECT_EQ(boxes.texts.size(), ok ? 0u : 1u);
        delete back;
    }
}
