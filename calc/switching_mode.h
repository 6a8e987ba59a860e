//-----------------------------------------------------------------------------
// Switching modes: named states of the installation, each with the
// luminaires and arrangements switched on and their dimming levels, the
// annual burning hours and the room results computed for that state; and
// the project's list of them. Members are referred to, never owned.
//-----------------------------------------------------------------------------
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "base/list_object.h"
#include "base/obj_archive.h"
#include "base/text_encoding.h"

class CArr;
class CLum;
class CRoom;
class CRoomResults;

// Longest switching-mode name; the record's field holds it with a terminator.
constexpr int kSwiModNameLength = 24;
// A member's dimming level: the pages take its light from 0 to 100 %.
constexpr float kMaxDimmingLevel = 1.0f;
// Annual burning hours lie in 0 to this (a leap year).
constexpr float kMaxBurningHours = 8784.0f;

// The members of one kind (CLum or CArr) of a switching mode, each with its
// dimming level (a fraction; 1.0 is full output) and dimming flag (0: full
// output whatever the level). At most 32767 members.
template <class T> class CSwiModMemberList {
    static_assert(std::is_same_v<T, CLum> || std::is_same_v<T, CArr>);

public:
    // Record tags: current and older (no dimming flags).
    static constexpr int16_t kArchiveTag = std::is_same_v<T, CLum> ? 6302 : 5102;
    static constexpr int16_t kOldArchiveTag = std::is_same_v<T, CLum> ? 6301 : 5101;

    CSwiModMemberList() = default;
    CSwiModMemberList(const CSwiModMemberList& other) { Append(other); }
    CSwiModMemberList& operator=(const CSwiModMemberList& other) {
        if (this != &other) {
            RemoveAll();
            Append(other);
        }
        return *this;
    }

    int16_t GetCount() const { return m_count; }
    int16_t GetCapacity() const { return static_cast<int16_t>(m_entries.size()); }
    // Appends; 0 when the list is full or the member null.
    int16_t Add(T* object, float level, int16_t flag) {
        if (!object)
            return 0;
        if (m_count == GetCapacity()) {
            if (GetCapacity() >= kMaxListCount)
                return 0;
            m_entries.resize(static_cast<size_t>(GrownListCapacity(GetCapacity())));
        }
        m_entries[static_cast<size_t>(m_count++)] = Entry{level, flag, object};
        return 1;
    }
    // Removes a valid index; any other changes nothing.
    void RemoveAt(int16_t index) {
        if (index < 0 || index >= m_count)
            return;
        for (int16_t i = index; i + 1 < m_count; ++i)
            m_entries[static_cast<size_t>(i)] = m_entries[static_cast<size_t>(i) + 1];
        m_entries[static_cast<size_t>(--m_count)] = Entry{};
    }
    void RemoveAll() {
        for (int16_t i = static_cast<int16_t>(m_count - 1); i >= 0; --i)
            RemoveAt(i);
    }
    // Index of the member, searching from the last; -1 when absent.
    int16_t Find(const T* object) const {
        for (int16_t i = static_cast<int16_t>(m_count - 1); i >= 0; --i)
            if (m_entries[static_cast<size_t>(i)].object == object)
                return i;
        return -1;
    }
    // Per index; a bad index gives null, level 1.0 and flag 0 and sets nothing.
    T* GetAt(int16_t i) const { return Valid(i) ? At(i).object : nullptr; }
    float GetLevel(int16_t i) const { return Valid(i) ? At(i).level : 1.0f; }
    void SetLevel(int16_t i, float level) {
        if (Valid(i))
            At(i).level = level;
    }
    int16_t GetFlag(int16_t i) const { return Valid(i) ? At(i).flag : 0; }
    void SetFlag(int16_t i, int16_t flag) {
        if (Valid(i))
            At(i).flag = flag;
    }
    // Of a member; a non-member is at full output: level 1.0, flag 0.
    float GetLevelOf(const T* object) const { return GetLevel(Find(object)); }
    int16_t GetFlagOf(const T* object) const { return GetFlag(Find(object)); }

    // levelsHeld is set when a level was held within its range.
    [[nodiscard]] int16_t ReadLums(CObjArchive& ar,
                                   bool& levelsHeld) requires std::is_same_v<T, CLum> {
        return Read(ar, levelsHeld);
    }
    [[nodiscard]] int16_t WriteLums(CObjArchive& ar) const requires std::is_same_v<T, CLum> {
        return Write(ar);
    }
    [[nodiscard]] int16_t ReadArrs(CObjArchive& ar,
                                   bool& levelsHeld) requires std::is_same_v<T, CArr> {
        return Read(ar, levelsHeld);
    }
    [[nodiscard]] int16_t WriteArrs(CObjArchive& ar) const requires std::is_same_v<T, CArr> {
        return Write(ar);
    }

private:
    struct Entry {
        float level = 1.0f;
        int16_t flag = 0;
        T* object = nullptr;
    };

    bool Valid(int16_t i) const { return i >= 0 && i < m_count; }
    const Entry& At(int16_t i) const { return m_entries[static_cast<size_t>(i)]; }
    Entry& At(int16_t i) { return m_entries[static_cast<size_t>(i)]; }
    void Append(const CSwiModMemberList& other) {
        for (int16_t i = 0; i < other.m_count; ++i)
            Add(other.At(i).object, other.At(i).level, other.At(i).flag);
    }

    // The record, after its object header; members' records follow the
    // entries where they are first written.
    [[nodiscard]] int16_t Read(CObjArchive& ar, bool& levelsHeld) {
        const int16_t tag = ar.ReadObjectHeader(this);
        if (tag != kArchiveTag && tag != kOldArchiveTag)
            return 0;
        m_entries.clear();
        m_count = 0;
        int16_t count = 0, capacity = 0;
        int32_t hasEntries = 0;
        if (!ar.ReadShort(&count) || !ar.ReadShort(&capacity) || !ar.ReadLong(&hasEntries))
            return 0;
        if (hasEntries == 0)
            return 1;
        const bool withFlags = tag == kArchiveTag;
        const int32_t entryBytes = withFlags ? 10 : 8;
        if (count < 0 || static_cast<int32_t>(count) * entryBytes > ar.GetRemaining())
            return 0;
        // Room for the stored capacity, but never more than one growth step
        // beyond the count: a small image cannot demand a large array.
        const int16_t room = std::min(capacity, GrownListCapacity(count));
        m_entries.resize(static_cast<size_t>(std::max(count, room)));
        std::vector<int32_t> ids(static_cast<size_t>(count));
        for (int16_t i = 0; i < count; ++i) {
            Entry& e = At(i);
            if (!ar.ReadFloatHeld(&e.level, 0.0f, kMaxDimmingLevel, levelsHeld) ||
                (withFlags && !ar.ReadShort(&e.flag)) || !ar.ReadLong(&ids[static_cast<size_t>(i)]))
                return 0;
        }
        // Members are resolved in entry order; a member seen for the first
        // time has its record next. The count covers only resolved members.
        for (int16_t i = 0; i < count; ++i) {
            T* object = nullptr;
            if (ids[static_cast<size_t>(i)] == 0 ||
                !ResolveReference(ar, ids[static_cast<size_t>(i)], object))
                return 0;
            At(i).object = object;
            m_count = static_cast<int16_t>(i + 1);
        }
        return 1;
    }
    [[nodiscard]] int16_t Write(CObjArchive& ar) const {
        int16_t written = 0;
        if (!ar.WriteObjectHeader(this, kArchiveTag, written))
            return 0;
        if (written)
            return 1;
        // The record depends on the members alone: the count stands in the
        // capacity field, and "has entries" is set only with members.
        const int32_t hasEntries = m_count > 0 ? 1 : 0;
        if (!ar.WriteShort(&m_count) || !ar.WriteShort(&m_count) || !ar.WriteLong(&hasEntries))
            return 0;
        if (!hasEntries)
            return 1;
        for (int16_t i = 0; i < m_count; ++i)
            if (!ar.WriteFloat(&At(i).level) || !ar.WriteShort(&At(i).flag) ||
                !ar.WriteReference(At(i).object))
                return 0;
        for (int16_t i = 0; i < m_count; ++i)
            if (At(i).object && !At(i).object->Write(ar))
                return 0;
        return 1;
    }

    int16_t m_count = 0;
    // As many places as the capacity; none until the first growth.
    std::vector<Entry> m_entries;
};

class CSwiMod {
public:
    static constexpr int16_t kClassNumber = 72;
    static constexpr int16_t kArchiveTag = 7204;
    static constexpr int16_t kFirstArchiveTag = 7201;

    // Empty name, no room results, no members (the class factory's).
    CSwiMod();
    // With room results for the room when one is given.
    CSwiMod(CRoom* room, const std::string& name, float hours, int16_t dimming);
    // Name, hours, switch and members; new, not yet computed room results
    // for the same room when the other has results.
    CSwiMod(const CSwiMod& other);
    CSwiMod& operator=(const CSwiMod&) = delete;
    ~CSwiMod();

    const std::string& GetName() const { return m_name; }
    // Keeps at most 24 characters.
    void SetName(const std::string& name) {
        m_name = std::string(FirstCharacters(name, kSwiModNameLength));
    }
    float GetHours() const { return m_hours; }
    void SetHours(float hours) { m_hours = hours; }
    int16_t GetDimming() const { return m_dimming; }
    void SetDimming(int16_t on) { m_dimming = on; }
    CSwiModMemberList<CLum>& GetLums() { return m_lums; }
    const CSwiModMemberList<CLum>& GetLums() const { return m_lums; }
    CSwiModMemberList<CArr>& GetArrs() { return m_arrs; }
    const CSwiModMemberList<CArr>& GetArrs() const { return m_arrs; }

    // New results for the room (none for no room).
    void SetRoom(CRoom* room);
    CRoomResults* GetRoomResults() const { return m_roomResults.get(); }
    void InvalidateRoomResults();

    // Every luminaire's power is known and none is dimmed.
    bool IsPowerKnown() const;
    // Power of the luminaire members, W, without dimming.
    double GetTotalPower() const;
    // Upward share of the flux of the luminaire members, dimmed, 0 to 1.
    float GetUpwardLightRatio() const;

    // The record (class 72): 7201 to 7204 are read, 7204 is written.
    [[nodiscard]] int16_t Read(CObjArchive& ar, int16_t tag);
    [[nodiscard]] int16_t Write(CObjArchive& ar) const;

private:
    std::string m_name;
    std::unique_ptr<CRoomResults> m_roomResults;
    float m_hours = 0.0f;
    int16_t m_dimming = 0;
    CSwiModMemberList<CLum> m_lums;
    CSwiModMemberList<CArr> m_arrs;
};

// The project's switching modes. The list does not own them.
class CListSwiMod : public CListObject<CSwiMod, 7200> {
public:
    // The mode of lowest index whose name matches in its first 24
    // characters; null for an empty text or none.
    virtual CSwiMod* FindByName(const std::string& name) const {
        return FindByNamePrefix(name, kSwiModNameLength);
    }
    // Marks the room results of every mode as not computed.
    virtual void InvalidateRoomResults();
};
