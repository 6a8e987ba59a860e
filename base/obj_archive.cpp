//-----------------------------------------------------------------------------
// The object archive: header, object table, class factory and primitives.
// Multi-byte values are little-endian, unaligned, without padding.
//-----------------------------------------------------------------------------
#include "base/obj_archive.h"

#include "base/text_encoding.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "base/error_box.h"

namespace {

// Header bytes: line end and end-of-text.
constexpr uint8_t kCr = 0x0D;
constexpr uint8_t kLf = 0x0A;
constexpr uint8_t kEndOfText = 0x1A;
// Longest header text scanned for the end-of-text byte.
constexpr int kHeaderScan = 64;
// Width of the version text in the header.
constexpr int kVersionBytes = 30;
// Limits of the signature and version texts kept by the archive.
constexpr size_t kMaxSignature = 80;
constexpr size_t kMaxVersion = 30;
// The image grows in steps of this many bytes.
constexpr int32_t kGrowthStep = 1024;
// Largest image, a multiple of the step that a 32-bit length can hold.
constexpr int64_t kMaxImage = INT32_MAX / kGrowthStep * kGrowthStep;

template <class T> void StoreLittle(uint8_t* out, T value) {
    for (size_t i = 0; i < sizeof(T); ++i)
        out[i] = static_cast<uint8_t>(static_cast<uint64_t>(value) >> (8 * i));
}

template <class T> T LoadLittle(const uint8_t* in) {
    uint64_t v = 0;
    for (size_t i = 0; i < sizeof(T); ++i)
        v |= static_cast<uint64_t>(in[i]) << (8 * i);
    return static_cast<T>(v);
}

} // namespace

const ArchiveClassInfo* CClassFactory::Find(int16_t classNumber) const {
    auto it = m_classes.find(classNumber);
    return it == m_classes.end() ? nullptr : &it->second;
}

int16_t CClassFactory::FamilyRoot(int16_t classNumber) const {
    for (int depth = 0; depth < 8; ++depth) {
        const ArchiveClassInfo* info = Find(classNumber);
        if (!info || info->baseClassNumber == 0)
            break;
        classNumber = info->baseClassNumber;
    }
    return classNumber;
}

bool CClassFactory::IsA(int16_t classNumber, int16_t expected) const {
    // Families are shallow; the bound guards against a cycle in the table.
    for (int depth = 0; depth < 8 && classNumber != 0; ++depth) {
        if (classNumber == expected)
            return true;
        const ArchiveClassInfo* info = Find(classNumber);
        classNumber = info ? info->baseClassNumber : 0;
    }
    return false;
}

CObjArchive::CObjArchive(int32_t mode, const char* signature, int32_t fileKind,
                         const int32_t* acceptedKinds, int16_t acceptedCount, const char* version)
    : m_mode(mode), m_fileKind(fileKind), m_factory(&SystemClassFactory()) {
    m_signature = std::string(signature ? signature : "").substr(0, kMaxSignature);
    m_version = std::string(version ? version : "").substr(0, kMaxVersion);
    if (acceptedKinds && acceptedCount > 0)
        m_acceptedKinds.assign(acceptedKinds, acceptedKinds + acceptedCount);
    m_entries.reserve(256);
}

CObjArchive::~CObjArchive() {
    // Objects the factory created that no owner claimed belong to nobody:
    // they come only from images that failed to load.
    for (auto it = m_createdOrder.rbegin(); it != m_createdOrder.rend(); ++it) {
        const Created& c = m_created.at(*it);
        if (!c.claimed)
            c.info->destroy(*it);
    }
    if (m_capacity > 0)
        delete[] m_buffer;
    // The kept records (m_dropped) go with the members, freeing what they
    // claimed.
}

int16_t CObjArchive::WriteHeader() {
    const uint8_t lineEnd[3] = {kCr, kLf, kEndOfText};
    const int16_t kind = static_cast<int16_t>(m_fileKind & 0xFFFF);
    char version[kVersionBytes] = {};
    std::memcpy(version, m_version.data(), std::min(m_version.size(), sizeof version));
    const bool ok = Write(m_signature.data(), static_cast<int32_t>(m_signature.size())) &&
                    Write(lineEnd, 3) && WriteShort(&m_formatNumber) && WriteShort(&kind) &&
                    Write(version, kVersionBytes);
    return ok ? kHeaderOk : kHeaderWriteFailed;
}

int16_t CObjArchive::ReadHeader() {
    uint8_t text[kHeaderScan] = {};
    int count = 0;
    bool sawEnd = false;
    while (count < kHeaderScan) {
        uint8_t b;
        if (!ReadByte(&b))
            break;
        if (b == kEndOfText) {
            sawEnd = true;
            break;
        }
        text[count++] = b;
    }
    // Without an end-of-text byte the 64th byte read is dropped.
    int textLen = (!sawEnd && count == kHeaderScan) ? kHeaderScan - 1 : count;
    const uint8_t* zero = static_cast<const uint8_t*>(std::memchr(text, 0, textLen));
    if (zero)
        textLen = static_cast<int>(zero - text);

    if (textLen >= 2 && text[textLen - 2] == kCr && text[textLen - 1] == kLf) {
        int16_t format = 0, kind = 0;
        char version[kVersionBytes];
        if (!ReadShort(&format) || !ReadShort(&kind) || !Read(version, kVersionBytes))
            return kHeaderNotAccepted;
        const int32_t fileKind = static_cast<uint16_t>(kind);
        if (std::find(m_acceptedKinds.begin(), m_acceptedKinds.end(), fileKind) ==
            m_acceptedKinds.end())
            return kHeaderNotAccepted;
        m_fileKind = fileKind;
        return kHeaderOk;
    }
    // An older header: the text must begin with the whole signature.
    if (static_cast<size_t>(textLen) >= m_signature.size() &&
        std::memcmp(text, m_signature.data(), m_signature.size()) == 0)
        return kHeaderOk;
    return kHeaderNotAccepted;
}

void CObjArchive::SetBuffer(const uint8_t* buffer, int32_t length) {
    if (m_capacity > 0)
        delete[] m_buffer;
    // The caller's buffer is only read; capacity 0 marks it as not ours.
    m_buffer = const_cast<uint8_t*>(buffer);
    m_length = buffer ? std::max<int32_t>(length, 0) : 0;
    m_capacity = 0;
    m_cursor = 0;
}

int16_t CObjArchive::AddObject(int32_t id, void* object, int16_t classNumber) {
    if (m_entryCount >= kMaxArchiveObjects) {
        ErrorBox("Maximum number of objects to be archived exceeded");
        return 0;
    }
    m_entries.push_back({id, object, classNumber});
    m_latestById[id] = m_entries.size() - 1;
    ++m_entryCount;
    return 1;
}

void* CObjArchive::FindObject(int32_t id) const {
    auto it = m_latestById.find(id);
    return it == m_latestById.end() ? nullptr : m_entries[it->second].object;
}

int32_t CObjArchive::IdOf(const void* object, int16_t classNumber) {
    if (!object)
        return 0;
    const ObjectKey key{object, m_factory->FamilyRoot(classNumber)};
    auto [it, inserted] = m_idByObject.try_emplace(key, m_nextId);
    if (inserted)
        ++m_nextId;
    return it->second;
}

int16_t CObjArchive::WriteObjectHeader(const void* object, int16_t tag, int16_t& alreadyWritten) {
    const int32_t id = IdOf(object, static_cast<int16_t>(tag / 100));
    auto it = m_latestById.find(id);
    if (it != m_latestById.end()) {
        alreadyWritten = 1;
        return 1;
    }
    alreadyWritten = 0;
    // While writing, an entry marks the object as written.
    if (!AddObject(id, const_cast<void*>(object), static_cast<int16_t>(tag / 100)))
        return 0;
    return WriteLong(&id) && WriteShort(&tag);
}

int16_t CObjArchive::ReadObjectHeader(void* object) {
    const int32_t start = m_cursor;
    int32_t id = 0;
    int16_t tag = 0;
    if (!ReadLong(&id) || !ReadShort(&tag)) {
        m_cursor = start;
        return 0;
    }
    // A record that cannot be entered could not be referred to later: fail.
    if (!AddObject(id, object, static_cast<int16_t>(tag / 100)))
        return 0;
    return tag;
}

void* CObjArchive::ReadObject(int32_t id, int16_t expectedTag) {
    if (id == 0)
        return nullptr;
    const int16_t expectedClass = static_cast<int16_t>(expectedTag / 100);
    auto known = m_latestById.find(id);
    if (known != m_latestById.end()) {
        const Entry& e = m_entries[known->second];
        if (expectedClass != 0 && !m_factory->IsA(e.classNumber, expectedClass))
            return nullptr;
        return e.object;
    }
    const int32_t start = m_cursor;
    int32_t storedId = 0;
    int16_t tag = 0;
    if (!ReadLong(&storedId) || !ReadShort(&tag) || storedId != id) {
        m_cursor = start;
        return nullptr;
    }
    const int16_t classNumber = static_cast<int16_t>(tag / 100);
    const ArchiveClassInfo* info = m_factory->Find(classNumber);
    if ((expectedClass != 0 && !m_factory->IsA(classNumber, expectedClass)) || !info ||
        m_entryCount >= kMaxArchiveObjects) {
        m_cursor = start;
        return nullptr;
    }
    // Each level costs stack frames of several readers: a crafted chain of
    // references must end in a refusal, not in a stack overflow.
    if (m_readDepth >= kMaxArchiveReadDepth) {
        m_cursor = start;
        ErrorBox("Objects in the file nested more than %d deep", kMaxArchiveReadDepth);
        return nullptr;
    }
    void* object = info->create();
    // An address the load registered already belongs to an object that was
    // freed while the load ran: keeping either entry would let a claim or a
    // reference reach the wrong object.
    if (!m_created.emplace(object, Created{info, false}).second) {
        info->destroy(object);
        m_cursor = start;
        ErrorBox("Object address reused while the file was read");
        return nullptr;
    }
    m_createdOrder.push_back(object);
    // Entered before its body, so references back to it resolve to it.
    if (!AddObject(id, object, classNumber))
        return nullptr;
    ++m_readDepth;
    const int16_t read = info->read(object, *this, tag);
    --m_readDepth;
    return read ? object : nullptr;
}

int16_t CObjArchive::Claim(const void* object) {
    auto it = m_created.find(object);
    if (it == m_created.end() || it->second.claimed)
        return 0;
    it->second.claimed = true;
    return 1;
}

int CObjArchive::CountUnclaimed() const {
    return static_cast<int>(std::count_if(m_created.begin(), m_created.end(),
                                          [](const auto& c) { return !c.second.claimed; }));
}

int16_t CObjArchive::Write(const void* bytes, int32_t n) {
    if (n <= 0)
        return 1;
    const int64_t needed = static_cast<int64_t>(std::max(m_length, m_cursor)) + n;
    if (needed >= kMaxImage)
        return 0;
    if (needed >= m_capacity) {
        // Steps of 1024 bytes, but at least half the capacity at a time: a
        // project image of a megabyte is not copied a thousand times.
        int64_t capacity = m_capacity;
        while (needed >= capacity)
            capacity += std::max<int64_t>(kGrowthStep, capacity / 2 / kGrowthStep * kGrowthStep);
        capacity = std::min(capacity, kMaxImage);
        uint8_t* grown = new uint8_t[static_cast<size_t>(capacity)];
        if (m_length > 0)
            std::memcpy(grown, m_buffer, static_cast<size_t>(m_length));
        if (m_capacity > 0)
            delete[] m_buffer;
        m_buffer = grown;
        m_capacity = capacity;
    }
    std::memcpy(m_buffer + m_cursor, bytes, static_cast<size_t>(n));
    m_cursor += n;
    m_length = std::max(m_length, m_cursor);
    return 1;
}

int16_t CObjArchive::Read(void* bytes, int32_t n) {
    if (n < 0 || n > m_length - m_cursor)
        return 0;
    if (n > 0)
        std::memcpy(bytes, m_buffer + m_cursor, static_cast<size_t>(n));
    m_cursor += n;
    return 1;
}

int16_t CObjArchive::WriteChars(const char* field, int32_t n) {
    return Write(field, n);
}
int16_t CObjArchive::ReadChars(char* field, int32_t n) {
    return Read(field, n);
}

int16_t CObjArchive::WriteText(const std::string& text, int32_t n) {
    if (n <= 0)
        return 1;
    // Only what the field holds must be storable; a character cut off
    // would not reach the file anyway.
    const std::string_view kept = FirstCharacters(text, static_cast<size_t>(n));
    const std::optional<std::string> stored = Windows1252FromUtf8(kept);
    if (!stored) {
        if (m_unstorableText.empty())
            m_unstorableText = text;
        return 0;
    }
    std::vector<char> field(static_cast<size_t>(n), '\0');
    std::memcpy(field.data(), stored->data(), std::min(stored->size(), field.size()));
    return Write(field.data(), n);
}

int16_t CObjArchive::ReadText(std::string& text, int32_t n, int32_t maxLength) {
    if (n <= 0) {
        text.clear();
        return 1;
    }
    if (n > GetRemaining())
        return 0;
    const char* field = reinterpret_cast<const char*>(m_buffer + m_cursor);
    size_t len = strnlen(field, static_cast<size_t>(n));
    len = std::min(len, static_cast<size_t>(std::max(maxLength, 0)));
    text = Utf8FromWindows1252(std::string_view(field, len));
    m_cursor += n;
    return 1;
}

int16_t CObjArchive::WriteShort(const int16_t* v) {
    uint8_t b[2];
    StoreLittle(b, static_cast<uint16_t>(*v));
    return Write(b, 2);
}

int16_t CObjArchive::ReadShort(int16_t* v) {
    uint8_t b[2];
    if (!Read(b, 2))
        return 0;
    *v = static_cast<int16_t>(LoadLittle<uint16_t>(b));
    return 1;
}

int16_t CObjArchive::WriteLong(const int32_t* v) {
    uint8_t b[4];
    StoreLittle(b, static_cast<uint32_t>(*v));
    return Write(b, 4);
}

int16_t CObjArchive::ReadLong(int32_t* v) {
    uint8_t b[4];
    if (!Read(b, 4))
        return 0;
    *v = static_cast<int32_t>(LoadLittle<uint32_t>(b));
    return 1;
}

int16_t CObjArchive::WriteFloat(const float* v) {
    int32_t bits;
    std::memcpy(&bits, v, 4);
    return WriteLong(&bits);
}

// No record holds a value that is not a number or infinite: the markers of
// values not given or not computed are -1 (photometry/not_given.h, the road
// schemes' kNoRoadValue), and the start values of statistics over no point
// are finite. Such a value comes only from a damaged file, and a float read
// that meets one fails as a short image does, leaving value and cursor.
// Stored results and settings are read with ReadFloatAsStored and ReadSetting
// instead: their readers drop what no computation or dialog could give and
// keep the project.
int16_t CObjArchive::ReadFloat(float* v) {
    const int32_t start = m_cursor;
    int32_t bits;
    if (!ReadLong(&bits))
        return 0;
    float value;
    std::memcpy(&value, &bits, 4);
    if (!std::isfinite(value)) {
        m_cursor = start;
        return 0;
    }
    *v = value;
    return 1;
}

int16_t CObjArchive::WriteDouble(const double* v) {
    uint64_t bits;
    std::memcpy(&bits, v, 8);
    uint8_t b[8];
    StoreLittle(b, bits);
    return Write(b, 8);
}

int16_t CObjArchive::ReadDouble(double* v) {
    uint8_t b[8];
    if (!Read(b, 8))
        return 0;
    const uint64_t bits = LoadLittle<uint64_t>(b);
    double value;
    std::memcpy(&value, &bits, 8);
    // As ReadFloat: not a number or infinite only in a damaged file.
    if (!std::isfinite(value)) {
        m_cursor -= 8;
        return 0;
    }
    *v = value;
    return 1;
}

int16_t CObjArchive::WriteLongs(const int32_t* v, int32_t n) {
    for (int32_t i = 0; i < n; ++i)
        if (!WriteLong(&v[i]))
            return 0;
    return 1;
}

int16_t CObjArchive::ReadLongs(int32_t* v, int32_t n) {
    for (int32_t i = 0; i < n; ++i)
        if (!ReadLong(&v[i]))
            return 0;
    return 1;
}

int16_t CObjArchive::WriteFloats(const float* v, int32_t n) {
    for (int32_t i = 0; i < n; ++i)
        if (!WriteFloat(&v[i]))
            return 0;
    return 1;
}

int16_t CObjArchive::ReadFloats(float* v, int32_t n) {
    for (int32_t i = 0; i < n; ++i)
        if (!ReadFloat(&v[i]))
            return 0;
    return 1;
}

int16_t CObjArchive::WriteDoubles(const double* v, int32_t n) {
    for (int32_t i = 0; i < n; ++i)
        if (!WriteDouble(&v[i]))
            return 0;
    return 1;
}

int16_t CObjArchive::ReadDoubles(double* v, int32_t n) {
    for (int32_t i = 0; i < n; ++i)
        if (!ReadDouble(&v[i]))
            return 0;
    return 1;
}

int16_t CObjArchive::WriteVector2D(const CVector2D* v) {
    return WriteFloat(&v->x) && WriteFloat(&v->y);
}
int16_t CObjArchive::ReadVector2D(CVector2D* v) {
    return ReadFloat(&v->x) && ReadFloat(&v->y);
}

int16_t CObjArchive::WriteVector3D(const CVector3D* v) {
    return WriteFloat(&v->x) && WriteFloat(&v->y) && WriteFloat(&v->z);
}

int16_t CObjArchive::ReadVector3D(CVector3D* v) {
    return ReadFloat(&v->x) && ReadFloat(&v->y) && ReadFloat(&v->z);
}

int16_t CObjArchive::WriteVector3Ds(const CVector3D* v, int32_t n) {
    for (int32_t i = 0; i < n; ++i)
        if (!WriteVector3D(&v[i]))
            return 0;
    return 1;
}

int16_t CObjArchive::ReadVector3Ds(CVector3D* v, int32_t n) {
    for (int32_t i = 0; i < n; ++i)
        if (!ReadVector3D(&v[i]))
            return 0;
    return 1;
}

int16_t CObjArchive::ReadFloatWithin(float* v, float low, float high) {
    return ReadFloat(v) && *v >= low && *v <= high;
}

int16_t CObjArchive::ReadShortWithin(int16_t* v, int16_t low, int16_t high) {
    return ReadShort(v) && *v >= low && *v <= high;
}

int16_t CObjArchive::ReadFloatHeld(float* v, float low, float high, bool& changed) {
    float stored = 0.0f;
    if (!ReadFloat(&stored))
        return 0;
    *v = std::clamp(stored, low, high);
    changed = changed || *v != stored;
    return 1;
}

int16_t CObjArchive::ReadShortHeld(int16_t* v, int16_t low, int16_t high, bool& changed) {
    int16_t stored = 0;
    if (!ReadShort(&stored))
        return 0;
    *v = std::clamp(stored, low, high);
    changed = changed || *v != stored;
    return 1;
}

int16_t CObjArchive::ReadSetting(float* v, float low, float high, float fallback, bool& defaulted) {
    float stored = 0.0f;
    if (!ReadFloatAsStored(&stored))
        return 0;
    const bool inRange = stored >= low && stored <= high;
    *v = inRange ? stored : fallback;
    defaulted = defaulted || !inRange;
    return 1;
}

int16_t CObjArchive::ReadFloatAsStored(float* v) {
    int32_t bits;
    if (!ReadLong(&bits))
        return 0;
    std::memcpy(v, &bits, 4);
    return 1;
}

int16_t CObjArchive::ReadFloatsAsStored(float* v, int32_t n) {
    for (int32_t i = 0; i < n; ++i)
        if (!ReadFloatAsStored(&v[i]))
            return 0;
    return 1;
}

int16_t CObjArchive::ReadVector3DAsStored(CVector3D* v) {
    return ReadFloatAsStored(&v->x) && ReadFloatAsStored(&v->y) && ReadFloatAsStored(&v->z);
}

int16_t CObjArchive::ReadVector3DsAsStored(CVector3D* v, int32_t n) {
    for (int32_t i = 0; i < n; ++i)
        if (!ReadVector3DAsStored(&v[i]))
            return 0;
    return 1;
}

bool IsStoredPoint(const CVector3D& p) {
    // NaN fails the comparison.
    return std::fabs(p.x) <= kMaxCoordinateM && std::fabs(p.y) <= kMaxCoordinateM &&
           std::fabs(p.z) <= kMaxCoordinateM;
}

int16_t CObjArchive::ReadLength(float* v) {
    return ReadFloat(v) && std::fabs(*v) <= kMaxCoordinateM;
}

int16_t CObjArchive::ReadPoint2D(CVector2D* v) {
    return ReadLength(&v->x) && ReadLength(&v->y);
}

int16_t CObjArchive::ReadPoint3D(CVector3D* v) {
    return ReadLength(&v->x) && ReadLength(&v->y) && ReadLength(&v->z);
}

int16_t CObjArchive::ReadPoints3D(CVector3D* v, int32_t n) {
    for (int32_t i = 0; i < n; ++i)
        if (!ReadPoint3D(&v[i]))
            return 0;
    return 1;
}

int16_t CObjArchive::ReadAngle(double* v) {
    return ReadDouble(v);
}

int16_t CObjArchive::WritePadding(int32_t n) {
    if (n <= 0)
        return 1;
    std::vector<uint8_t> zeros(static_cast<size_t>(n), 0);
    return Write(zeros.data(), n);
}

int16_t CObjArchive::Skip(int32_t n) {
    if (n <= 0)
        return 1;
    if (n > m_length - m_cursor)
        return 0;
    m_cursor += n;
    return 1;
}
