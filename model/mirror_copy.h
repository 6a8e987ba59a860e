//-----------------------------------------------------------------------------
// The mirror copies of obstacles (in world x-y) and of grid shapes (in the
// grid's frame): the object itself, then its mirror image about x = x0,
// about y = y0 and about both. Drawing and calculation take them from here,
// so that a copy is drawn where it casts its shadow or cuts out its points.
//-----------------------------------------------------------------------------
#pragma once

#include <array>
#include <cstdint>

#include "base/vector.h"

// One copy: a point (x, y, z) becomes (offset + factor · (x, y), z). Every
// copy is its own inverse, so a point of the copy maps back to the object by
// the same step.
struct MirrorCopy {
    CVector2D offset;
    CVector2D factor;
    CVector3D Apply(const CVector3D& p) const {
        return {offset.x + factor.x * p.x, offset.y + factor.y * p.y, p.z};
    }
    CVector2D Apply(const CVector2D& p) const {
        return {offset.x + factor.x * p.x, offset.y + factor.y * p.y};
    }
};

// The copies of a symmetry, in this order: the object, the mirror in x (1
// or 3), the mirror in y (2 or 3), both (3). A symmetry outside 0 to 3 has
// none: such an object neither shows nor acts. Held in place: the light
// test asks for them for every ray.
class MirrorCopies {
public:
    MirrorCopies(int16_t symmetry, const CVector2D& origin) {
        if (symmetry < 0 || symmetry > 3)
            return;
        const float x2 = 2.0f * origin.x, y2 = 2.0f * origin.y;
        m_copies[m_count++] = {{0.0f, 0.0f}, {1.0f, 1.0f}};
        if (symmetry == 1 || symmetry == 3)
            m_copies[m_count++] = {{x2, 0.0f}, {-1.0f, 1.0f}};
        if (symmetry == 2 || symmetry == 3)
            m_copies[m_count++] = {{0.0f, y2}, {1.0f, -1.0f}};
        if (symmetry == 3)
            m_copies[m_count++] = {{x2, y2}, {-1.0f, -1.0f}};
    }
    const MirrorCopy* begin() const { return m_copies.data(); }
    const MirrorCopy* end() const { return m_copies.data() + m_count; }
    int size() const { return m_count; }
    bool empty() const { return m_count == 0; }

private:
    std::array<MirrorCopy, 4> m_copies{};
    int m_count = 0;
};
