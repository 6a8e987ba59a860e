//-----------------------------------------------------------------------------
// Reflectance presets: the reflectances of a room's ceiling, walls and floor
// as one value, and a fixed-capacity array of valid sets. Both are written
// inside their owner's record, without a header of their own.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdint>
#include <vector>

class CObjArchive;

// The highest reflectance a set may hold (a fraction).
constexpr float kMaxPresetReflectance = 0.95f;
// A member of this value is unset.
constexpr float kUnsetReflectance = -1.0f;

class CReflectanceSet {
public:
    float ceiling = kUnsetReflectance;
    float walls = kUnsetReflectance;
    float floor = kUnsetReflectance;

    CReflectanceSet() = default;
    // Takes the values without checking them.
    CReflectanceSet(float ceilingR, float wallsR, float floorR)
        : ceiling(ceilingR), walls(wallsR), floor(floorR) {}

    void Copy(const CReflectanceSet& other) { *this = other; }
    void Reset() { *this = CReflectanceSet(); }
    // Every member from 0 to 0.95 inclusive; unset and NaN members are not.
    int16_t IsValid() const;

    // Three floats in member order; the read takes them as stored, not a
    // number included, and checks nothing: its owner judges them (IsValid).
    [[nodiscard]] int16_t Write(CObjArchive& ar) const;
    [[nodiscard]] int16_t Read(CObjArchive& ar);
};

class CReflectanceSetArray {
public:
    // n unset places, none in use.
    explicit CReflectanceSetArray(int32_t capacity);
    CReflectanceSetArray(const CReflectanceSetArray& other) { Copy(other); }
    CReflectanceSetArray& operator=(const CReflectanceSetArray&) = delete;

    // Capacity, count and every place of the other array.
    void Copy(const CReflectanceSetArray& other);
    // Copy, then a copy of the result.
    CReflectanceSetArray Assign(const CReflectanceSetArray& other);
    // Appends a valid set when there is room; 0, changing nothing, otherwise.
    int16_t Add(const CReflectanceSet& set);
    // Every place in use becomes unset; count 0.
    void RemoveAll();
    // A copy of place i (unset from the count on); an unset set for an index
    // outside the capacity.
    CReflectanceSet GetAt(int32_t i) const;
    int32_t GetCapacity() const { return static_cast<int32_t>(m_sets.size()); }
    int32_t GetCount() const { return m_count; }

    // Every place, in use or not: capacity × 12 bytes.
    [[nodiscard]] int16_t Write(CObjArchive& ar) const;
    // Reads capacity sets and keeps the valid ones, closed up in order.
    [[nodiscard]] int16_t Read(CObjArchive& ar);

private:
    std::vector<CReflectanceSet> m_sets;
    int32_t m_count = 0;
};
