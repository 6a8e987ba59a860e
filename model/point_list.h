//-----------------------------------------------------------------------------
// Point arrays and polygons. CListD3 is a growable array of 3-D points with
// its own record; CPointList owns one and adds the closed-polygon tests
// (even-odd containment, self-intersection), which work in x-y and ignore z.
// Outlines of polygonal obstacles and grid shapes, points of drawn lines.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdint>

#include "base/vector.h"

class CObjArchive;

// The most points an array holds (12 bytes each). Stored arrays are read
// only up to this size, so every array the program writes can be read back.
constexpr int32_t kMaxPointCount = 1 << 20;

class CListD3 {
public:
    static constexpr int16_t kArchiveTag = 11601;

    CListD3() = default;
    CListD3(const CVector3D* points, int n);
    CListD3(const CListD3& other);
    CListD3& operator=(const CListD3& other) {
        Copy(other);
        return *this;
    }
    virtual ~CListD3() { delete[] m_buffer; }

    int32_t GetCount() const { return m_count; }
    int32_t GetCapacity() const { return m_capacity; }
    // Point i; a bad index gives (0, 0, 0).
    CVector3D GetAt(int32_t i) const;

    // Unless it is the same array: the other's points in place of these.
    void Copy(const CListD3& other);
    // Same count and every point equal (CVector3D::operator==).
    bool IsEqual(const CListD3& other) const;
    // Count 0; the buffer stays allocated.
    void RemoveAll() { m_count = 0; }
    // Appends; the new count, or −1 when the array is full.
    int32_t Add(const CVector3D& point);
    // Appends n points; false when the array filled up on the way.
    bool AddPoints(const CVector3D* points, int n);
    // Removes point i; an index outside the array changes nothing.
    void RemoveAt(int32_t i);
    // i ≥ count appends, a valid i inserts before point i, a negative i
    // inserts nothing. False when nothing was inserted.
    bool InsertAt(int32_t i, const CVector3D& point);
    // When full: capacity × 3 / 2 + 4 zeroed slots. False at kMaxPointCount.
    bool Grow();

    // The record after its object header (tag 11601).
    [[nodiscard]] int16_t Read(CObjArchive& ar, int16_t tag);
    [[nodiscard]] int16_t Write(CObjArchive& ar) const;

private:
    int32_t m_count = 0;
    int32_t m_capacity = 0;
    CVector3D* m_buffer = nullptr;
};

class CPointList {
public:
    static constexpr int16_t kArchiveTag = 7502;
    static constexpr int16_t kArchiveTagInline = 7501;

    CPointList() : m_points(new CListD3) {}
    CPointList(const CPointList& other) : m_points(new CListD3) { Copy(other); }
    CPointList& operator=(const CPointList& other) {
        Copy(other);
        return *this;
    }
    ~CPointList() { delete m_points; }

    // The points; never null.
    CListD3& GetPoints() { return *m_points; }
    const CListD3& GetPoints() const { return *m_points; }
    int32_t GetCount() const { return m_points->GetCount(); }
    // A value kept with the points: copied, compared and stored.
    int16_t GetValue() const { return m_value; }
    void SetValue(int16_t value) { m_value = value; }

    void Copy(const CPointList& other);
    bool IsEqual(const CPointList& other) const;

    // Even-odd test of q against the closed polygon; false below 3 points.
    // Points on the left and bottom edges are outside, on the right and top
    // edges inside.
    bool Contains(const CVector3D& q) const;
    // Whether the closed outline crosses or touches itself, or has two
    // coincident consecutive points. False below 3 points.
    bool IsSelfIntersecting() const;
    // Whether segments p1-p2 and p3-p4 cross or touch in x-y. Segments on
    // one line cross where they overlap or touch end to end.
    static bool SegmentsCross(const CVector3D& p1, const CVector3D& p2, const CVector3D& p3,
                              const CVector3D& p4);

    // The record after its object header (tags 7501 and 7502).
    [[nodiscard]] int16_t Read(CObjArchive& ar, int16_t tag);
    [[nodiscard]] int16_t Write(CObjArchive& ar) const;

private:
    CListD3* m_points;
    int16_t m_value = 0;
};
