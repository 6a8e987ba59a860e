//-----------------------------------------------------------------------------
// The program's list of plain values: 32-bit integers, floats or doubles,
// persisted with its own record (tag 12501). CListFloat and CListDouble find
// values with a tolerance of 2^-23; CListFloat also reads an older layout.
//-----------------------------------------------------------------------------
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

#include "base/list_object.h"
#include "base/numbers.h"
#include "base/obj_archive.h"

constexpr int16_t kScalarListTag = 12501;
// Class number of the older float-list layout.
constexpr int16_t kOldFloatListClass = 52;
// Tolerance of CListFloat::Find and CListDouble::Find: 2^-23.
constexpr double kScalarFindTolerance = kFloatEpsilon;

template <class T> class CListScalar {
    static_assert(sizeof(T) == 4 || sizeof(T) == 8, "values are stored as 4 or 8 bytes");

public:
    CListScalar() = default;
    CListScalar(const CListScalar& other) { Copy(other); }
    virtual ~CListScalar() { delete[] m_values; }

    virtual CListScalar& operator=(const CListScalar& other) {
        if (this != &other)
            Copy(other);
        return *this;
    }
    virtual bool operator==(const CListScalar& other) const {
        if (m_count != other.m_count)
            return false;
        for (int16_t i = 0; i < m_count; ++i)
            if (!(m_values[i] == other.m_values[i]))
                return false;
        return true;
    }

    int16_t GetCount() const { return m_count; }
    int16_t GetCapacity() const { return m_capacity; }
    // The value at a valid index; 0 for a bad one.
    T GetAt(int16_t index) const {
        return (index >= 0 && index < m_count) ? m_values[index] : T(0);
    }
    T operator[](int16_t index) const { return GetAt(index); }

    virtual void Clear() { RemoveAll(); }
    virtual void RemoveAll() {
        for (int16_t i = static_cast<int16_t>(m_count - 1); i >= 0; --i)
            RemoveAt(i);
    }
    virtual T RemoveAt(int16_t index) {
        if (index < 0 || index >= m_count)
            return T(0);
        const T value = m_values[index];
        std::memmove(m_values + index, m_values + index + 1,
                     sizeof(T) * static_cast<size_t>(m_count - index - 1));
        --m_count;
        return value;
    }
    // Removes the values at the given indices, largest index first, and
    // returns them in that order. Bad and repeated indices are ignored; the
    // caller's array holds only -1 afterwards.
    virtual CListScalar* RemoveIndices(int16_t n, int16_t* indices) {
        auto* removed = new CListScalar();
        const int16_t countBefore = m_count;
        int16_t last = -1;
        for (int16_t pass = 0; pass < n; ++pass) {
            int16_t best = -1;
            for (int16_t k = 0; k < n; ++k)
                if (best < 0 || indices[k] > indices[best])
                    best = k;
            const int16_t index = indices[best];
            indices[best] = -1;
            if (index < 0 || index >= countBefore || index == last)
                continue;
            last = index;
            removed->Add(RemoveAt(index));
        }
        return removed;
    }
    virtual T SetAt(int16_t index, T value) {
        if (index < 0 || index >= m_count)
            return T(0);
        const T old = m_values[index];
        m_values[index] = value;
        return old;
    }
    virtual int16_t InsertAt(int16_t index, T value) {
        if (!Grow() || index < 0)
            return 0;
        if (index >= m_count) {
            m_values[m_count++] = value;
            return 1;
        }
        std::memmove(m_values + index + 1, m_values + index,
                     sizeof(T) * static_cast<size_t>(m_count - index));
        m_values[index] = value;
        ++m_count;
        return 1;
    }
    virtual int16_t Add(T value) { return InsertAt(m_count, value); }
    virtual void Merge(const CListScalar& other) {
        for (int16_t i = 0; i < other.m_count; ++i)
            if (!Contains(other.m_values[i]))
                Add(other.m_values[i]);
    }
    virtual void Swap(int16_t i, int16_t j) {
        if (i < 0 || i >= m_count || j < 0 || j >= m_count)
            return;
        const T t = m_values[i];
        m_values[i] = m_values[j];
        m_values[j] = t;
    }
    // Ascending selection sort; the first of equal smallest values moves.
    virtual void Sort() {
        for (int16_t i = 0; i < m_count; ++i) {
            int16_t smallest = i;
            for (int16_t k = static_cast<int16_t>(i + 1); k < m_count; ++k)
                if (m_values[k] < m_values[smallest])
                    smallest = k;
            Swap(i, smallest);
        }
    }
    // Lowest index of an exactly equal value; -1 when none.
    virtual int16_t Find(T value) const {
        for (int16_t i = 0; i < m_count; ++i)
            if (m_values[i] == value)
                return i;
        return -1;
    }
    virtual bool Contains(T value) const { return Find(value) >= 0; }

    [[nodiscard]] virtual int16_t Read(CObjArchive& ar) {
        const int16_t tag = ar.ReadObjectHeader(this);
        return tag != 0 && ReadBody(ar, tag);
    }
    [[nodiscard]] virtual int16_t Write(CObjArchive& ar) const {
        int16_t written = 0;
        if (!ar.WriteObjectHeader(this, kScalarListTag, written))
            return 0;
        if (written)
            return 1;
        // The count stands in the capacity field (readers skip it), so that a
        // list read and written again gives the same bytes.
        if (!ar.WriteShort(&m_count) || !ar.WriteShort(&m_count))
            return 0;
        for (int16_t i = 0; i < m_count; ++i)
            if (!WriteValue(ar, m_values[i]))
                return 0;
        return 1;
    }
    virtual void Copy(const CListScalar& other) {
        if (this == &other)
            return;
        delete[] m_values;
        m_values = nullptr;
        m_count = other.m_count;
        m_capacity = other.m_capacity;
        if (m_capacity > 0) {
            m_values = new T[static_cast<size_t>(m_capacity)];
            std::memcpy(m_values, other.m_values, sizeof(T) * static_cast<size_t>(m_count));
        }
    }
    [[nodiscard]] virtual int16_t ReadBody(CObjArchive& ar, int16_t tag) {
        return ReadListBody(ar, tag, false);
    }

protected:
    void Free() {
        delete[] m_values;
        m_values = nullptr;
        m_count = m_capacity = 0;
    }
    // The body of the current layout; asStored as for ReadValues.
    [[nodiscard]] int16_t ReadListBody(CObjArchive& ar, int16_t tag, bool asStored) {
        if (tag != kScalarListTag)
            return 0;
        Free();
        int16_t count = 0;
        if (!ar.ReadShort(&count) || !ar.Skip(2))
            return 0;
        if (count <= 0)
            return 1;
        return ReadValues(ar, count, asStored);
    }
    // Reads count values into an emptied list, refusing a count the image
    // cannot hold before allocating. With asStored, floats are taken as
    // their bytes hold them, not a number included, for an owner that
    // judges them (a list of results).
    [[nodiscard]] int16_t ReadValues(CObjArchive& ar, int16_t count, bool asStored = false) {
        if (static_cast<int32_t>(count) * static_cast<int32_t>(sizeof(T)) > ar.GetRemaining())
            return 0;
        m_values = new T[static_cast<size_t>(count)];
        m_capacity = count;
        for (int16_t i = 0; i < count; ++i) {
            T value;
            if (!ReadValue(ar, value, asStored))
                return 0;
            m_values[m_count++] = value;
        }
        return 1;
    }
    [[nodiscard]] static int16_t WriteValue(CObjArchive& ar, T value) {
        if constexpr (std::is_same_v<T, double>)
            return ar.WriteDouble(&value);
        else if constexpr (std::is_same_v<T, float>)
            return ar.WriteFloat(&value);
        else {
            const int32_t v = static_cast<int32_t>(value);
            return ar.WriteLong(&v);
        }
    }
    [[nodiscard]] static int16_t ReadValue(CObjArchive& ar, T& value, bool asStored) {
        if constexpr (std::is_same_v<T, double>)
            return ar.ReadDouble(&value);
        else if constexpr (std::is_same_v<T, float>)
            return asStored ? ar.ReadFloatAsStored(&value) : ar.ReadFloat(&value);
        else {
            int32_t v = 0;
            if (!ar.ReadLong(&v))
                return 0;
            value = static_cast<T>(v);
            return 1;
        }
    }

    int16_t m_count = 0;
    int16_t m_capacity = 0;
    T* m_values = nullptr;

private:
    bool Grow() {
        if (m_count < m_capacity)
            return true;
        if (m_capacity >= kMaxListCount)
            return false;
        const int16_t capacity = GrownListCapacity(m_capacity);
        T* values = new T[static_cast<size_t>(capacity)];
        if (m_count > 0)
            std::memcpy(values, m_values, sizeof(T) * static_cast<size_t>(m_count));
        delete[] m_values;
        m_values = values;
        m_capacity = capacity;
        return true;
    }
};

// Finds with the scalar tolerance instead of exact equality.
template <class T> class CListTolerant : public CListScalar<T> {
public:
    using CListScalar<T>::CListScalar;
    int16_t Find(T value) const override {
        for (int16_t i = 0; i < this->m_count; ++i)
            if (std::fabs(static_cast<double>(this->m_values[i]) - static_cast<double>(value)) <
                kScalarFindTolerance)
                return i;
        return -1;
    }
};

class CListInt : public CListScalar<int32_t> {
public:
    using CListScalar<int32_t>::CListScalar;
};

class CListDouble : public CListTolerant<double> {
public:
    using CListTolerant<double>::CListTolerant;
};

class CListFloat : public CListTolerant<float> {
public:
    using CListTolerant<float>::CListTolerant;
    // Also takes the older layout of class 52.
    [[nodiscard]] int16_t Read(CObjArchive& ar) override;
    // As Read, with every value as its bytes hold it (ReadFloatAsStored):
    // for a list of results its owner judges.
    [[nodiscard]] int16_t ReadAsStored(CObjArchive& ar);

private:
    [[nodiscard]] int16_t ReadEitherLayout(CObjArchive& ar, bool asStored);
};
