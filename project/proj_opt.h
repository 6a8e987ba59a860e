//-----------------------------------------------------------------------------
// Project options: the calculation switches handed to the engine, the
// maintenance factor, the defaults of new luminaires (symmetry, aiming) and
// what the 2-D and 3-D project views show. Plain data: the option sheets,
// the calculation run and the views read and set the members directly.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdint>

#include "model/calc_pres_settings.h"
#include "model/placement.h"

class CObjArchive;
class CSwiMod;

// The maintenance factor the general page takes, as itself or as its
// reciprocal (1 to 100), and a stored record holds: 0 would be no light and
// no reciprocal.
constexpr float kMaintenanceFactorMin = 0.01f;
constexpr float kMaintenanceFactorMax = 1.0f;
// What new options hold, and a stored factor outside the range reads as: no
// reduction of the light. An empty factor edit of an older program stored 0.
constexpr float kDefaultMaintenanceFactor = 1.0f;

class CProjOpt {
public:
    static constexpr int16_t kArchiveTag = 6004;
    // As 6004 without the light-regulation switch.
    static constexpr int16_t kArchiveTagNoRegulation = 6003;
    // Headerless oldest view settings and an aiming plane as normal and
    // distance.
    static constexpr int16_t kArchiveTagPlaneVector = 6002;
    // Nine switches per view, no symmetry, aiming or shown mode.
    static constexpr int16_t kArchiveTagOldest = 6001;

    // The switching mode whose luminaires the views show; null shows all.
    // Not owned: it is a mode of the same project.
    CSwiMod* shownSwiMod = nullptr;
    CCalcPresSettings view2D;
    CCalcPresSettings view3D;
    // The plane, parallel to XY, XZ or YZ, in which aim points are entered.
    CPlacement aimingPlane;
    // The engine divides luminous areas into sub-sources.
    int16_t lumSplitUp = 1;
    // Switching-mode members' dimming levels apply.
    int16_t lightRegulation = 0;
    // Passed to the intensity lookup; 1 interpolates between table angles.
    int16_t interpolationMode = 1;
    // The grid standard grid creation follows, 0 to 3.
    int16_t gridStandard = 0;
    // The calculations' values and obtrusive-light results go into the file.
    int16_t saveResults = 0;
    // Multiplies the direct light of every calculation.
    float maintenanceFactor = kDefaultMaintenanceFactor;
    // Default symmetry of new luminaires (kMirrorNone to kMirrorXY) and its
    // origin.
    int16_t symmetryType = kMirrorNone;
    float symmetryXOriginM = 0.0f;
    float symmetryYOriginM = 0.0f;
    // How new luminaires are aimed: kAimByAngles or kAimAtPoint.
    int16_t aimingType = kAimByAngles;

    CProjOpt() = default;
    CProjOpt(const CProjOpt& other) { Copy(other); }
    CProjOpt& operator=(const CProjOpt& other) {
        Copy(other);
        return *this;
    }

    // Every member; the shown mode as the same mode.
    void Copy(const CProjOpt& other);

    // The record with its header (6001 to 6004); 6004 is written. The shown
    // mode is resolved as a switching mode and is not claimed: the project's
    // switching-mode list owns it.
    [[nodiscard]] int16_t Read(CObjArchive& ar);
    // Header, fields, both view settings, the aiming plane and, the first
    // time it is written, the shown mode's record.
    [[nodiscard]] int16_t Write(CObjArchive& ar) const;

private:
    [[nodiscard]] int16_t ReadOldest(CObjArchive& ar);
    [[nodiscard]] int16_t ReadPlaneVector(CObjArchive& ar);
};
