//-----------------------------------------------------------------------------
// The working copy of a luminaire that the luminaire sheets edit: the
// luminaire itself, where it came from in the sheet's source list, and its
// membership and dimming level (percent) in each of the project's switching
// modes, indexed as the project's switching-mode list.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdint>
#include <vector>

#include "model/luminaire.h"

class CLumIndex : public CLum {
public:
    // A new luminaire: one placement at the position, aimed straight down,
    // quantity 1; member of no mode, every level 100.
    CLumIndex(const CVector3D& position, CLumType* type, int modeCount, int32_t sourceIndex);
    // A full copy of the luminaire.
    CLumIndex(const CLum& lum, int modeCount, int32_t sourceIndex);

    // Mode indices outside the project's modes set nothing and read as a
    // non-member at 100 %.
    void SetInSwiMod(int mode, uint32_t flag);
    // True only when the entry is exactly 1.
    bool IsInSwiMod(int mode) const;
    void SetSwiModLevel(int mode, uint32_t percent);
    uint32_t GetSwiModLevel(int mode) const;
    int GetSwiModCount() const { return static_cast<int>(m_inMode.size()); }

    // Place of the source luminaire in the sheet's source list; -1 for a
    // luminaire made in the sheet.
    int32_t GetSourceIndex() const { return m_sourceIndex; }

private:
    bool HasMode(int mode) const { return mode >= 0 && mode < GetSwiModCount(); }

    int32_t m_sourceIndex;
    std::vector<uint32_t> m_inMode;
    std::vector<uint32_t> m_levels;
};

// Where the downward axis of the luminaire's first placement meets the
// aiming plane (z = 0 of the frame): true. When the axis does not reach it,
// the point 1 m along the axis, and false.
bool AxisAimPoint(const CLum& lum, const CPlacement& aimingPlane, CVector3D& point);
