//-----------------------------------------------------------------------------
// The program's list of records: a growable array of pointers to records of
// class T, where N is T's archive class number × 100. A list never owns its
// elements; the owner of the list deletes what it removes or discards.
// Counts are 16-bit: a list holds at most 32767 elements, and Add and
// InsertAt fail on a full list.
//-----------------------------------------------------------------------------
#pragma once

#include <cassert>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "base/obj_archive.h"
#include "base/text_encoding.h"

// Tags of the list records: the current one and the older layout.
constexpr int16_t kListTag = 12401;
constexpr int16_t kListTagOld = 5202;
// The largest count a 16-bit list holds.
constexpr int16_t kMaxListCount = 32767;

// Next capacity of a full list: half again plus four, saturating at the limit.
inline int16_t GrownListCapacity(int16_t capacity) {
    const int32_t grown = capacity + capacity / 2 + 4;
    return static_cast<int16_t>(grown > kMaxListCount ? kMaxListCount : grown);
}

template <class T, int N> class CListObject {
public:
    static constexpr int16_t kElementTag = static_cast<int16_t>(N);

    CListObject() = default;
    // Room for the given number of pointers from the start (0 to 32767).
    explicit CListObject(int16_t capacity) {
        if (capacity > 0) {
            m_items = new T*[static_cast<size_t>(capacity)];
            m_capacity = capacity;
        }
    }
    CListObject(const CListObject&) = delete;
    CListObject& operator=(const CListObject&) = delete;
    virtual ~CListObject() { delete[] m_items; }

    int16_t GetCount() const { return m_count; }
    int16_t GetCapacity() const { return m_capacity; }
    bool IsEmpty() const { return m_count == 0; }

    // Appends; 0 when the list is full (or the element is null).
    virtual int16_t Add(T* element) { return InsertAt(m_count, element); }
    virtual bool Contains(const T* element) const { return Find(element) >= 0; }
    // Index of the element by identity, the highest index winning; -1 if absent.
    virtual int16_t Find(const T* element) const {
        for (int16_t i = static_cast<int16_t>(m_count - 1); i >= 0; --i)
            if (m_items[i] == element)
                return i;
        return -1;
    }
    // Index ≥ count appends, a valid index inserts before it, a negative one
    // inserts nothing. 0 when nothing was inserted.
    virtual int16_t InsertAt(int16_t index, T* element) {
        if (!element || !Grow())
            return 0;
        if (index < 0)
            return 0;
        if (index >= m_count) {
            m_items[m_count++] = element;
            return 1;
        }
        std::memmove(m_items + index + 1, m_items + index,
                     sizeof(T*) * static_cast<size_t>(m_count - index));
        m_items[index] = element;
        ++m_count;
        return 1;
    }
    // Takes the element out and returns it; null for a bad index.
    virtual T* RemoveAt(int16_t index) {
        if (index < 0 || index >= m_count)
            return nullptr;
        T* element = m_items[index];
        std::memmove(m_items + index, m_items + index + 1,
                     sizeof(T*) * static_cast<size_t>(m_count - index - 1));
        --m_count;
        return element;
    }
    virtual void RemoveAll() {
        for (int16_t i = static_cast<int16_t>(m_count - 1); i >= 0; --i)
            RemoveAt(i);
    }
    // Replaces the element and returns the old one; null for a bad index.
    virtual T* SetAt(int16_t index, T* element) {
        if (index < 0 || index >= m_count || !element)
            return nullptr;
        T* old = m_items[index];
        m_items[index] = element;
        return old;
    }
    // Checked access: null for a bad index.
    virtual T* ElementAt(int16_t index) const {
        assert(index >= 0 && index < m_count);
        return (index >= 0 && index < m_count) ? m_items[index] : nullptr;
    }
    virtual T* GetAt(int16_t index) const { return ElementAt(index); }
    // Exchanges two elements; bad indices change nothing.
    virtual void Swap(int16_t i, int16_t j) {
        assert(i >= 0 && i < m_count && j >= 0 && j < m_count);
        if (i < 0 || i >= m_count || j < 0 || j >= m_count)
            return;
        T* t = m_items[i];
        m_items[i] = m_items[j];
        m_items[j] = t;
    }

    // Reads the list record; the elements' records follow where they are
    // first seen. On failure the list holds the elements resolved so far.
    // With claim set, the list's owner becomes the owner of every element.
    [[nodiscard]] virtual int16_t Read(CObjArchive& ar, bool claim = true) {
        const int16_t tag = ar.ReadObjectHeader(this);
        if (tag != kListTag && tag != kListTagOld)
            return 0;
        delete[] m_items;
        m_items = nullptr;
        m_count = m_capacity = 0;
        int16_t count = 0, capacity = 0;
        int32_t hasItems = 0;
        if (!ar.ReadShort(&count) || !ar.ReadShort(&capacity) || !ar.ReadLong(&hasItems))
            return 0;
        if (hasItems == 0 || count <= 0)
            return 1;
        // Four bytes an id: a count the image cannot hold is refused before
        // anything is allocated.
        if (static_cast<int32_t>(count) * 4 > ar.GetRemaining())
            return 0;
        int32_t* ids = new int32_t[static_cast<size_t>(count)];
        int16_t ok = ar.ReadLongs(ids, count);
        if (ok) {
            m_items = new T*[static_cast<size_t>(count)];
            m_capacity = count;
            for (int16_t i = 0; i < count && ok; ++i) {
                T* element = static_cast<T*>(ar.ReadObject(ids[i], kElementTag));
                ok = element != nullptr && (!claim || ar.Claim(element));
                if (ok)
                    m_items[m_count++] = element;
            }
        }
        delete[] ids;
        return ok;
    }

    [[nodiscard]] virtual int16_t Write(CObjArchive& ar) const {
        int16_t written = 0;
        if (!ar.WriteObjectHeader(this, kListTag, written))
            return 0;
        if (written)
            return 1;
        // The record depends on the elements alone, so that a list read and
        // written again gives the same bytes: the capacity field holds the
        // count and "has items" is set only with elements (readers ignore the
        // one and test the other for zero).
        const int32_t hasItems = m_count > 0 ? 1 : 0;
        if (!ar.WriteShort(&m_count) || !ar.WriteShort(&m_count) || !ar.WriteLong(&hasItems))
            return 0;
        if (!hasItems)
            return 1;
        for (int16_t i = 0; i < m_count; ++i) {
            const int32_t id = ar.IdOf(m_items[i], static_cast<int16_t>(N / 100));
            if (!ar.WriteLong(&id))
                return 0;
        }
        if (!WritesElementRecords())
            return 1;
        for (int16_t i = 0; i < m_count; ++i)
            if (!m_items[i]->Write(ar))
                return 0;
        return 1;
    }

protected:
    // Lists whose owner writes the element records itself return false.
    virtual bool WritesElementRecords() const { return true; }

    // Element with the lowest index whose name (up to `width` characters)
    // equals the text; null for an empty text.
    T* FindByNamePrefix(const std::string& text, size_t width) const {
        if (text.empty())
            return nullptr;
        const std::string_view key = FirstCharacters(text, width);
        for (int16_t i = 0; i < m_count; ++i)
            if (FirstCharacters(m_items[i]->GetName(), width) == key)
                return m_items[i];
        return nullptr;
    }

private:
    // Makes room for one more element; false when the list is full.
    bool Grow() {
        if (m_count < m_capacity)
            return true;
        if (m_capacity >= kMaxListCount)
            return false;
        const int16_t capacity = GrownListCapacity(m_capacity);
        T** items = new T*[static_cast<size_t>(capacity)];
        if (m_count > 0)
            std::memcpy(items, m_items, sizeof(T*) * static_cast<size_t>(m_count));
        delete[] m_items;
        m_items = items;
        m_capacity = capacity;
        return true;
    }

    int16_t m_count = 0;
    int16_t m_capacity = 0;
    T** m_items = nullptr;
};

// Whether the test holds for an element of the list (first to last).
template <class List, class Test> bool AnyElement(const List& list, Test test) {
    for (int16_t i = 0; i < list.GetCount(); ++i)
        if (test(*list.GetAt(i)))
            return true;
    return false;
}

// Calls the operation on every element, from the first to the last.
template <class List, class Op> void ForEachElement(const List& list, Op op) {
    for (int16_t i = 0; i < list.GetCount(); ++i)
        op(*list.GetAt(i));
}
