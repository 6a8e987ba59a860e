//-----------------------------------------------------------------------------
// The binary object archive of project files, the defaults image and road
// requirement files. The whole image lives in memory: a writer appends to a
// growing buffer, a reader is handed the whole file content at once.
//
// Records are (object id, tag = class number × 100 + version, body).
// References are object ids; the referenced object's full record is written
// only the first time. Ids come from a per-archive counter, never from
// addresses. Every reference a reader resolves is checked against the class
// the reader expects, back references included.
//
// Ownership on reading: every object the class factory creates must be
// claimed (Claim) by exactly one owner. Claiming an object twice fails, and
// objects nobody claimed are deleted with the archive, so a malformed image
// can neither leak nor free an object twice. An object the archive created
// keeps one identity for the whole load: readers free nothing the load
// entered before it ends (KeepUntilEnd), so no reference resolves to a freed
// object, and a second object the factory hands out at a registered address
// fails the load instead of taking over a stale entry. See docs/dev/archive.md.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/vector.h"

class CObjArchive;

// Archive modes, stored for the caller.
constexpr int32_t kArchiveRead = 1;
constexpr int32_t kArchiveWrite = 2;

// File kinds: the editions of the application.
constexpr int32_t kFileKindIndoor = 0;
constexpr int32_t kFileKindArea = 1;
constexpr int32_t kFileKindRoad = 2;

// Results of WriteHeader and ReadHeader.
constexpr int16_t kHeaderOk = 0;
constexpr int16_t kHeaderNotAccepted = 2;
constexpr int16_t kHeaderWriteFailed = 3;

// The largest coordinate or length a project holds, metres: a thousand
// kilometres, far beyond any site, yet small enough that rounding to the
// centimetre, the drawings' projections and the engine's squared distances
// stay well within float and int. A value beyond it, or not a number, can
// only come from a damaged or foreign file.
constexpr float kMaxCoordinateM = 1.0e6f;
// The widest coordinate the dialogs take, metres, either way: well inside
// what a project file holds.
constexpr float kMaxEnteredCoordinateM = 1000.0f;

// Whether a point is one a project holds: every coordinate a number within
// ±kMaxCoordinateM, as ReadPoint3D reads them.
bool IsStoredPoint(const CVector3D& p);

// The largest project file: the open refuses a larger file before reading
// it, and the save refuses to write one, so that every saved project opens.
constexpr std::uintmax_t kMaxProjectFileBytes = 256u * 1024u * 1024u;
// Room of the object table; a 16001st object fails.
constexpr int kMaxArchiveObjects = 16000;
// Deepest nesting of records read through references (a record whose
// reference brings the next record's full body, and so on): far above any
// real project, far below what the stack holds. A deeper chain fails the load.
constexpr int kMaxArchiveReadDepth = 256;
// The header's fixed part after the signature: line end, 0x1A, format
// number, file kind and the 30-byte version text.
constexpr int kArchiveHeaderExtra = 37;

// One class the factory can create from a stored tag. A class of a family
// (one virtual Read) names the family's root class number as its base, so a
// reference that expects the root accepts every member; its create and
// destroy work on pointers to the root type.
struct ArchiveClassInfo {
    int16_t classNumber = 0;
    int16_t baseClassNumber = 0;
    void* (*create)() = nullptr;
    int16_t (*read)(void* object, CObjArchive& ar, int16_t tag) = nullptr;
    void (*destroy)(void* object) = nullptr;
};

// Makes the factory entry of class T (held through pointers to Root).
template <class T, class Root = T>
ArchiveClassInfo MakeArchiveClass(int16_t classNumber, int16_t baseClassNumber = 0) {
    ArchiveClassInfo info;
    info.classNumber = classNumber;
    info.baseClassNumber = baseClassNumber;
    info.create = []() -> void* { return static_cast<Root*>(new T()); };
    info.read = [](void* p, CObjArchive& ar, int16_t tag) -> int16_t {
        return static_cast<T*>(static_cast<Root*>(p))->Read(ar, tag);
    };
    info.destroy = [](void* p) { delete static_cast<Root*>(p); };
    return info;
}

// The table of classes an archive can create.
class CClassFactory {
public:
    void Add(const ArchiveClassInfo& info) { m_classes[info.classNumber] = info; }
    const ArchiveClassInfo* Find(int16_t classNumber) const;
    // True when classNumber is expected or a member of expected's family.
    bool IsA(int16_t classNumber, int16_t expected) const;
    // The root class of the family the class belongs to (itself if none).
    int16_t FamilyRoot(int16_t classNumber) const;

private:
    std::unordered_map<int16_t, ArchiveClassInfo> m_classes;
};

// The factory an archive uses unless it is given another: the one installed
// with SetSystemClassFactory, empty before. Each library adds its own
// classes to a factory (AddPhotometryClasses, AddModelClasses, ...);
// ProjectClassFactory of the project layer holds every persistent class.
const CClassFactory& SystemClassFactory();
// The factory must outlive every archive made while it is installed.
void SetSystemClassFactory(const CClassFactory& factory);

class CObjArchive {
public:
    CObjArchive(int32_t mode, const char* signature, int32_t fileKind, const int32_t* acceptedKinds,
                int16_t acceptedCount, const char* version);
    ~CObjArchive();
    CObjArchive(const CObjArchive&) = delete;
    CObjArchive& operator=(const CObjArchive&) = delete;

    // Replaces the class factory (tests use their own classes).
    void SetClassFactory(const CClassFactory* factory) { m_factory = factory; }

    int32_t GetMode() const { return m_mode; }
    int32_t GetFileKind() const { return m_fileKind; }

    // kHeaderOk, or kHeaderWriteFailed.
    [[nodiscard]] int16_t WriteHeader();
    // kHeaderOk when the image is accepted, kHeaderNotAccepted otherwise.
    [[nodiscard]] int16_t ReadHeader();

    const uint8_t* GetBuffer() const { return m_buffer; }
    int32_t GetLength() const { return m_length; }
    int32_t GetCapacity() const { return m_capacity; }
    int32_t GetCursor() const { return m_cursor; }
    int32_t GetRemaining() const { return m_length - m_cursor; }
    // Attaches the caller's image for reading; the archive never frees it.
    void SetBuffer(const uint8_t* buffer, int32_t length);

    // --- object table ---
    // Enters (id, object of the class) as the next entry; fails with the
    // error box when the table is full.
    [[nodiscard]] int16_t AddObject(int32_t id, void* object, int16_t classNumber);
    // The most recent object stored under the id; null when none.
    void* FindObject(int32_t id) const;
    int ObjectCount() const { return static_cast<int>(m_entryCount); }

    // --- writing ---
    // The id under which the object of the class (or of its family) is, or
    // will be, written; 0 for null. Objects are told apart by address and
    // class, since a record and its first member can share an address.
    int32_t IdOf(const void* object, int16_t classNumber);
    // Sets alreadyWritten to 1 and writes nothing when the object was written
    // before; otherwise enters it and appends its id and the tag.
    [[nodiscard]] int16_t WriteObjectHeader(const void* object, int16_t tag,
                                            int16_t& alreadyWritten);
    // Appends the id of the referenced object of class T (0 for none).
    template <class T> [[nodiscard]] int16_t WriteReference(const T* object) {
        const int32_t id = IdOf(object, static_cast<int16_t>(T::kArchiveTag / 100));
        return WriteLong(&id);
    }

    // --- reading ---
    // Reads an id and a tag and enters (id, object). The tag, or 0 when the
    // image ends first or the table is full.
    [[nodiscard]] int16_t ReadObjectHeader(void* object);
    // Resolves an id just read: null for 0; the earlier object when the id is
    // known; otherwise creates and reads the record that must follow. The
    // object's class must be expectedTag / 100 or a member of its family
    // (any class when expectedTag is 0). Null on any failure, and when the
    // record would lie deeper than kMaxArchiveReadDepth; a record that was
    // not read leaves the cursor where it was.
    void* ReadObject(int32_t id, int16_t expectedTag);
    // Records that the caller owns an object the factory created. Fails when
    // the object is not one the factory created here or is owned already.
    [[nodiscard]] int16_t Claim(const void* object);
    // Number of created objects nobody claimed; a complete load has none.
    int CountUnclaimed() const;
    // Keeps a record that a reader reads and then drops (a surplus entry, an
    // old record's leftovers) alive until the archive is destroyed, with
    // whatever it claimed: its address and its objects' addresses stay
    // taken, so none can come back under another record while the load runs.
    template <class T> T& KeepUntilEnd(std::unique_ptr<T> record) {
        T& kept = *record;
        m_dropped.push_back(std::shared_ptr<void>(std::move(record)));
        return kept;
    }

    // --- values the read changed ---
    // A value a record's read did not take as its bytes hold it (held at a
    // bound, a setting's default, one the record replaced): the record and
    // the field, named as its row of the table of bounded fields
    // (project/bounded_fields.h). The reader of a whole project leaves the
    // results the value fed not computed, as an edit of it would.
    struct ReadChange {
        const void* record;
        const char* field;
    };
    // Notes the field when changed is set.
    void NoteReadChange(const void* record, const char* field, bool changed = true) {
        if (changed)
            m_readChanges.push_back({record, field});
    }
    const std::vector<ReadChange>& GetReadChanges() const { return m_readChanges; }

    // --- primitives ---
    [[nodiscard]] int16_t Write(const void* bytes, int32_t n);
    [[nodiscard]] int16_t Read(void* bytes, int32_t n);
    [[nodiscard]] int16_t WriteChars(const char* field, int32_t n);
    [[nodiscard]] int16_t ReadChars(char* field, int32_t n);
    // A fixed n-byte text field from a UTF-8 text, stored in Windows-1252:
    // cut at n characters, zero-filled. Fails, writing nothing, for a text
    // with a character that code page lacks; UnstorableText() names it.
    [[nodiscard]] int16_t WriteText(const std::string& text, int32_t n);
    // A fixed n-byte Windows-1252 text field into a UTF-8 text: cut at the
    // first zero byte or n, then at maxLength characters.
    [[nodiscard]] int16_t ReadText(std::string& text, int32_t n, int32_t maxLength);
    // The first text WriteText could not store, empty when there was none.
    const std::string& UnstorableText() const { return m_unstorableText; }
    [[nodiscard]] int16_t WriteByte(const uint8_t* v) { return Write(v, 1); }
    [[nodiscard]] int16_t ReadByte(uint8_t* v) { return Read(v, 1); }
    [[nodiscard]] int16_t WriteShort(const int16_t* v);
    [[nodiscard]] int16_t ReadShort(int16_t* v);
    [[nodiscard]] int16_t WriteLong(const int32_t* v);
    [[nodiscard]] int16_t ReadLong(int32_t* v);
    [[nodiscard]] int16_t WriteFloat(const float* v);
    // Fails, leaving the value and the cursor, for a stored value that is
    // not a number or infinite; so do every read of floats or doubles below
    // (arrays, vectors, lengths, points, angles), which all go through these.
    [[nodiscard]] int16_t ReadFloat(float* v);
    [[nodiscard]] int16_t WriteDouble(const double* v);
    [[nodiscard]] int16_t ReadDouble(double* v);
    [[nodiscard]] int16_t WriteLongs(const int32_t* v, int32_t n);
    [[nodiscard]] int16_t ReadLongs(int32_t* v, int32_t n);
    [[nodiscard]] int16_t WriteFloats(const float* v, int32_t n);
    [[nodiscard]] int16_t ReadFloats(float* v, int32_t n);
    [[nodiscard]] int16_t WriteDoubles(const double* v, int32_t n);
    [[nodiscard]] int16_t ReadDoubles(double* v, int32_t n);
    [[nodiscard]] int16_t WriteVector2D(const CVector2D* v);
    [[nodiscard]] int16_t ReadVector2D(CVector2D* v);
    [[nodiscard]] int16_t WriteVector3D(const CVector3D* v);
    [[nodiscard]] int16_t ReadVector3D(CVector3D* v);
    [[nodiscard]] int16_t WriteVector3Ds(const CVector3D* v, int32_t n);
    [[nodiscard]] int16_t ReadVector3Ds(CVector3D* v, int32_t n);
    // A value with bounds (a scale, a factor, a count): as ReadFloat or
    // ReadShort, and fails for a value below low or above high.
    [[nodiscard]] int16_t ReadFloatWithin(float* v, float low, float high);
    [[nodiscard]] int16_t ReadShortWithin(int16_t* v, int16_t low, int16_t high);
    // A number a dialog bounds: as ReadFloat or ReadShort, and a value below
    // low or above high is held at the nearer of the two. changed is set
    // when the value was held (and left as it was otherwise), so that one
    // flag can gather several reads.
    [[nodiscard]] int16_t ReadFloatHeld(float* v, float low, float high, bool& changed);
    [[nodiscard]] int16_t ReadShortHeld(int16_t* v, int16_t low, int16_t high, bool& changed);
    // A setting (a factor, a scale): a value outside low to high, not a
    // number or infinite, reads as the setting's default, and sets
    // defaulted (which, like changed above, may gather several reads).
    // Fails only for a short image.
    [[nodiscard]] int16_t ReadSetting(float* v, float low, float high, float fallback,
                                      bool& defaulted);
    // Floats as their bytes hold them, not a number and infinite included,
    // for readers that judge them: a stored result no computation could
    // have given reads as not computed, a setting's value outside its range
    // as the setting's default.
    [[nodiscard]] int16_t ReadFloatAsStored(float* v);
    [[nodiscard]] int16_t ReadFloatsAsStored(float* v, int32_t n);
    // Points of stored results (where a figure was found), as their bytes
    // hold them; IsStoredPoint judges them.
    [[nodiscard]] int16_t ReadVector3DAsStored(CVector3D* v);
    [[nodiscard]] int16_t ReadVector3DsAsStored(CVector3D* v, int32_t n);
    // A coordinate or length in metres, as ReadFloat; fails for a value that
    // is not finite or lies beyond ±kMaxCoordinateM.
    [[nodiscard]] int16_t ReadLength(float* v);
    // Points in metres (positions, not directions): every component as
    // ReadLength.
    [[nodiscard]] int16_t ReadPoint2D(CVector2D* v);
    [[nodiscard]] int16_t ReadPoint3D(CVector3D* v);
    [[nodiscard]] int16_t ReadPoints3D(CVector3D* v, int32_t n);
    // An angle in radians, as ReadDouble.
    [[nodiscard]] int16_t ReadAngle(double* v);
    [[nodiscard]] int16_t WritePadding(int32_t n);
    [[nodiscard]] int16_t Skip(int32_t n);

private:
    struct Entry {
        int32_t id;
        void* object;
        int16_t classNumber;
    };
    struct Created {
        const ArchiveClassInfo* info;
        bool claimed;
    };

    int32_t m_mode;
    std::string m_signature;
    std::string m_version;
    std::string m_unstorableText;
    std::vector<int32_t> m_acceptedKinds;
    int32_t m_fileKind;
    int16_t m_formatNumber = 1;

    // Object table: entries in order, with lookups by id (most recent entry
    // wins) and, while writing, ids given to objects.
    std::vector<Entry> m_entries;
    int16_t m_entryCount = 0;
    std::unordered_map<int32_t, size_t> m_latestById;
    struct ObjectKey {
        const void* object;
        int16_t familyClass;
        bool operator==(const ObjectKey&) const = default;
    };
    struct ObjectKeyHash {
        size_t operator()(const ObjectKey& k) const {
            return std::hash<const void*>()(k.object) ^ (static_cast<size_t>(k.familyClass) << 1);
        }
    };
    std::unordered_map<ObjectKey, int32_t, ObjectKeyHash> m_idByObject;
    int32_t m_nextId = 1;
    // Records being read through ReadObject, one inside the other.
    int m_readDepth = 0;
    std::unordered_map<const void*, Created> m_created;
    std::vector<void*> m_createdOrder;
    const CClassFactory* m_factory;
    // Records kept by KeepUntilEnd; freed after the unclaimed objects.
    std::vector<std::shared_ptr<void>> m_dropped;
    std::vector<ReadChange> m_readChanges;

    uint8_t* m_buffer = nullptr;
    int32_t m_length = 0;
    int32_t m_capacity = 0;
    int32_t m_cursor = 0;
};

// Reads a reference (id) and resolves it to an object of class T, which
// declares kArchiveTag. Fails when the id is nonzero and does not resolve.
template <class T> [[nodiscard]] int16_t ReadReference(CObjArchive& ar, T*& object) {
    int32_t id = 0;
    object = nullptr;
    if (!ar.ReadLong(&id))
        return 0;
    if (id == 0)
        return 1;
    object = static_cast<T*>(ar.ReadObject(id, T::kArchiveTag));
    return object != nullptr;
}

// Resolves an id read earlier to an object of class T. Fails when the id is
// nonzero and does not resolve.
template <class T> [[nodiscard]] int16_t ResolveReference(CObjArchive& ar, int32_t id, T*& object) {
    object = id ? static_cast<T*>(ar.ReadObject(id, T::kArchiveTag)) : nullptr;
    return id == 0 || object != nullptr;
}

// As ResolveReference, and the caller becomes the object's owner.
template <class T>
[[nodiscard]] int16_t ResolveOwnedReference(CObjArchive& ar, int32_t id, T*& object) {
    if (!ResolveReference(ar, id, object))
        return 0;
    if (object && !ar.Claim(object)) {
        object = nullptr;
        return 0;
    }
    return 1;
}

// As ReadReference, and the caller becomes the object's owner.
template <class T> [[nodiscard]] int16_t ReadOwnedReference(CObjArchive& ar, T*& object) {
    if (!ReadReference(ar, object))
        return 0;
    if (object && !ar.Claim(object)) {
        object = nullptr;
        return 0;
    }
    return 1;
}

// For a record that always owns an object of class T: a nonzero id replaces
// the owned object by the one it resolves to (now owned); an id of 0 keeps
// the owned one. Fails, keeping the owned object, when the id does not
// resolve.
template <class T>
[[nodiscard]] int16_t ReplaceOwnedReference(CObjArchive& ar, int32_t id, T*& owned) {
    if (id == 0)
        return 1;
    T* object = nullptr;
    if (!ResolveOwnedReference(ar, id, object))
        return 0;
    delete owned;
    owned = object;
    return 1;
}
