// Helpers of the road tests: record images built byte by byte from the
// record layouts (independent of the writers), archives over such images,
// luminaire-type records and temporary folders.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "base/numbers.h"
#include "base/obj_archive.h"
#include "photometry/lum_type.h"

using Bytes = std::vector<uint8_t>;

// Little-endian record bytes.
class RawBytes {
public:
    RawBytes& Short(int16_t v) { return Little(static_cast<uint16_t>(v), 2); }
    RawBytes& Long(int32_t v) { return Little(static_cast<uint32_t>(v), 4); }
    RawBytes& Float(float v) {
        uint32_t bits;
        std::memcpy(&bits, &v, 4);
        return Little(bits, 4);
    }
    RawBytes& Double(double v) {
        uint64_t bits;
        std::memcpy(&bits, &v, 8);
        return Little(bits, 8);
    }
    RawBytes& Vec(float x, float y, float z) { return Float(x).Float(y).Float(z); }
    // A fixed n-byte text field, zero-filled.
    RawBytes& Text(const std::string& text, size_t n) {
        for (size_t i = 0; i < n; ++i)
            m_bytes.push_back(i < text.size() ? static_cast<uint8_t>(text[i]) : 0);
        return *this;
    }
    RawBytes& Pad(size_t n) { return Text("", n); }
    RawBytes& Record(int32_t id, int16_t tag) { return Long(id).Short(tag); }
    RawBytes& Append(const Bytes& more) {
        m_bytes.insert(m_bytes.end(), more.begin(), more.end());
        return *this;
    }
    const Bytes& Get() const { return m_bytes; }

private:
    RawBytes& Little(uint64_t v, int n) {
        for (int i = 0; i < n; ++i)
            m_bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
        return *this;
    }
    Bytes m_bytes;
};

// The record of a luminaire type (tag 6503) with the given name, no data
// set and the defaults of a new type, as CLumType writes it.
inline RawBytes& AppendLumType(RawBytes& b, int32_t id, const std::string& name) {
    b.Record(id, 6503).Pad(2).Text(name, 46).Long(0).Pad(24).Float(1).Float(1).Pad(4);
    return b.Short(1).Double(-kPi).Double(kPi).Float(0).Float(0).Float(0).Float(0).Float(1).Long(0);
}

// The system's road classes and the luminaire type.
const CClassFactory& RoadTestFactory();

// An archive reading a headerless image of records.
class ImageReader {
public:
    explicit ImageReader(const Bytes& image)
        : m_image(image), m_ar(kArchiveRead, "", 0, nullptr, 0, "") {
        m_ar.SetClassFactory(&RoadTestFactory());
        m_ar.SetBuffer(m_image.data(), static_cast<int32_t>(m_image.size()));
    }
    CObjArchive& Archive() { return m_ar; }
    bool AtEnd() const { return m_ar.GetRemaining() == 0; }

private:
    Bytes m_image;
    CObjArchive m_ar;
};

// An archive writing records without a header.
class ImageWriter {
public:
    ImageWriter() : m_ar(kArchiveWrite, "", 0, nullptr, 0, "") {
        m_ar.SetClassFactory(&RoadTestFactory());
    }
    CObjArchive& Archive() { return m_ar; }
    Bytes Image() const { return Bytes(m_ar.GetBuffer(), m_ar.GetBuffer() + m_ar.GetLength()); }

private:
    CObjArchive m_ar;
};

// A fresh folder under the system's temporary folder, removed afterwards.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return m_path; }
    // Writes the bytes to a file of the folder and returns its path.
    std::string Write(const std::string& name, const std::string& content) const;

private:
    std::filesystem::path m_path;
};
