// The working copy of a luminaire.
#include "edit_room_lum/lum_index.h"

namespace {

constexpr uint32_t kFullLevel = 100;

// A negative count becomes 0. Cast directly, -1 would turn into a huge vector size.
size_t ModeCount(int modeCount) {
    return static_cast<size_t>(modeCount > 0 ? modeCount : 0);
}

} // namespace

// Both vectors get the same size here and in the copying constructor. HasMode tests the size of
// m_inMode alone, so m_levels must never be shorter.
CLumIndex::CLumIndex(const CVector3D& position, CLumType* type, int modeCount, int32_t sourceIndex)
    : CLum(position, type), m_sourceIndex(sourceIndex), m_inMode(ModeCount(modeCount), 0),
      m_levels(ModeCount(modeCount), kFullLevel) {}

CLumIndex::CLumIndex(const CLum& lum, int modeCount, int32_t sourceIndex)
    : CLum(lum), m_sourceIndex(sourceIndex), m_inMode(ModeCount(modeCount), 0),
      m_levels(ModeCount(modeCount), kFullLevel) {}

void CLumIndex::SetInSwiMod(int mode, uint32_t flag) {
    if (HasMode(mode))
        m_inMode[static_cast<size_t>(mode)] = flag;
}

bool CLumIndex::IsInSwiMod(int mode) const {
    return HasMode(mode) && m_inMode[static_cast<size_t>(mode)] == 1;
}

void CLumIndex::SetSwiModLevel(int mode, uint32_t percent) {
    if (HasMode(mode))
        m_levels[static_cast<size_t>(mode)] = percent;
}

uint32_t CLumIndex::GetSwiModLevel(int mode) const {
    return HasMode(mode) ? m_levels[static_cast<size_t>(mode)] : kFullLevel;
}

bool AxisAimPoint(const CLum& lum, const CPlacement& aimingPlane, CVector3D& point) {
    if (lum.GetAxisHitPoint(0, aimingPlane, point))
        return true;
    // The point (0, 0, -1) in the placement's own frame lies 1 m down its axis. It is written on
    // failure too, so callers may use the point without looking at the result.
    point = lum.GetPlacement(0).ToWorld(CVector3D(0, 0, -1));
    return false;
}
