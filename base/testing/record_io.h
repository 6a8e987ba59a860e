// Helpers of the record tests: images written through the system factory's
// classes, read back as an owner reads them, and raw images built field by
// field for malformed records.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/list_object.h"
#include "base/obj_archive.h"

using Bytes = std::vector<uint8_t>;

inline Bytes ImageOf(const CObjArchive& ar) {
    return Bytes(ar.GetBuffer(), ar.GetBuffer() + ar.GetLength());
}

// An archive over an image, with the system factory, for reading; as a
// file of the edition's kind (Indoor unless given).
class ImageReader {
public:
    explicit ImageReader(const Bytes& image, int32_t fileKind = kFileKindIndoor)
        : ar(kArchiveRead, "", fileKind, nullptr, 0, "") {
        ar.SetBuffer(image.data(), static_cast<int32_t>(image.size()));
    }
    CObjArchive ar;
};

inline CObjArchive RecordWriter() {
    return CObjArchive(kArchiveWrite, "", 0, nullptr, 0, "");
}

// Writes what an owner writes for a record it owns: the reference, then the
// record.
template <class T> Bytes WriteOwned(const T& record) {
    CObjArchive ar = RecordWriter();
    EXPECT_TRUE(ar.WriteReference(&record) && record.Write(ar));
    return ImageOf(ar);
}

// Reads it back as its owner; null unless the whole image was one complete
// record that left no created object without an owner.
template <class T>
std::unique_ptr<T> ReadOwned(const Bytes& image, int32_t fileKind = kFileKindIndoor) {
    ImageReader r(image, fileKind);
    T* raw = nullptr;
    if (!ReadOwnedReference(r.ar, raw))
        return nullptr;
    std::unique_ptr<T> record(raw);
    if (r.ar.CountUnclaimed() != 0 || r.ar.GetRemaining() != 0)
        return nullptr;
    return record;
}

// Writes a record that its owner writes in place (header and body).
template <class T> Bytes WriteInPlace(const T& record) {
    CObjArchive ar = RecordWriter();
    EXPECT_TRUE(record.Write(ar));
    return ImageOf(ar);
}

// Reads it back into the given record; false unless the image was the whole
// record and nothing the factory created is left without an owner.
template <class T> bool ReadInPlace(const Bytes& image, T& record) {
    ImageReader r(image);
    return record.Read(r.ar) && r.ar.GetRemaining() == 0 && r.ar.CountUnclaimed() == 0;
}

// Reads an object list that owns its elements; false unless complete.
// Whatever the list holds afterwards, even after a failure, is the caller's
// to delete (DeleteAll); the archive deletes the rest.
template <class List> bool ReadOwningList(const Bytes& image, List& list) {
    ImageReader r(image);
    return list.Read(r.ar) && r.ar.CountUnclaimed() == 0 && r.ar.GetRemaining() == 0;
}

template <class List> void DeleteAll(List& list) {
    while (!list.IsEmpty())
        delete list.RemoveAt(0);
}

// A raw image, field by field.
class RawImage {
public:
    RawImage() : m_ar(RecordWriter()) {}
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
    RawImage& Double(double v) {
        EXPECT_TRUE(m_ar.WriteDouble(&v));
        return *this;
    }
    RawImage& Vector(float x, float y, float z) { return Float(x).Float(y).Float(z); }
    RawImage& Text(const std::string& text, int32_t n) {
        EXPECT_TRUE(m_ar.WriteText(text, n));
        return *this;
    }
    RawImage& Record(int32_t id, int16_t tag) { return Long(id).Short(tag); }
    RawImage& Raw(const Bytes& bytes) {
        EXPECT_TRUE(m_ar.Write(bytes.data(), static_cast<int32_t>(bytes.size())));
        return *this;
    }
    // An object-list record with the given element ids.
    RawImage& List(int32_t id, const std::vector<int32_t>& ids) {
        Record(id, kListTag)
            .Short(static_cast<int16_t>(ids.size()))
            .Short(static_cast<int16_t>(ids.size()))
            .Long(ids.empty() ? 0 : 1);
        for (int32_t e : ids)
            Long(e);
        return *this;
    }
    Bytes Get() const { return ImageOf(m_ar); }

private:
    CObjArchive m_ar;
};

// A named image for tables of malformed records.
struct ImageCase {
    const char* name;
    Bytes image;
    friend void PrintTo(const ImageCase& c, std::ostream* os) { *os << c.name; }
};

inline std::string CaseName(const ::testing::TestParamInfo<ImageCase>& info) {
    return info.param.name;
}
