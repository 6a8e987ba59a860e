//-----------------------------------------------------------------------------
// The project-options record and its three older layouts.
//-----------------------------------------------------------------------------
#include "project/proj_opt.h"

#include <algorithm>
#include <cmath>

#include "base/obj_archive.h"
#include "calc/switching_mode.h"

namespace {

using Switch = int16_t CCalcPresSettings::*;

// The view switches the oldest layout stores, in its order (switches 1, 2,
// 3, 5, 12, 7, 8, 9 and 10 of the view-settings record).
constexpr Switch kOldestViewSwitches[] = {
    &CCalcPresSettings::room,         &CCalcPresSettings::workingPlane,
    &CCalcPresSettings::ownGrid,      &CCalcPresSettings::reserved,
    &CCalcPresSettings::ownField,     &CCalcPresSettings::luminaires,
    &CCalcPresSettings::aimingArrows, &CCalcPresSettings::obstacles,
    &CCalcPresSettings::ownObserver,
};

// Every result of the project was computed with the factor stored.
int16_t ReadMaintenanceFactor(CObjArchive& ar, const CProjOpt& options, float& factor) {
    bool defaulted = false;
    if (!ar.ReadSetting(&factor, kMaintenanceFactorMin, kMaintenanceFactorMax,
                        kDefaultMaintenanceFactor, defaulted))
        return 0;
    ar.NoteReadChange(&options, "proj_opt.maintenance_factor", defaulted);
    return 1;
}

int16_t ReadOldestView(CObjArchive& ar, CCalcPresSettings& view) {
    for (Switch s : kOldestViewSwitches)
        if (!ar.ReadShort(&(view.*s)))
            return 0;
    return 1;
}

// The oldest layout has one switch for each own/other pair and keeps the
// report scale in the project's view value.
void CompleteOldestView(CCalcPresSettings& view, float reportScale) {
    view.otherGrids = view.ownGrid;
    view.otherObservers = view.ownObserver;
    view.otherFields = view.ownField;
    view.minReportScale = reportScale;
    view.reserved = 0;
}

} // namespace

void CProjOpt::Copy(const CProjOpt& other) {
    if (this == &other)
        return;
    shownSwiMod = other.shownSwiMod;
    view2D = other.view2D;
    view3D = other.view3D;
    aimingPlane = other.aimingPlane;
    lumSplitUp = other.lumSplitUp;
    lightRegulation = other.lightRegulation;
    interpolationMode = other.interpolationMode;
    gridStandard = other.gridStandard;
    saveResults = other.saveResults;
    maintenanceFactor = other.maintenanceFactor;
    symmetryType = other.symmetryType;
    symmetryXOriginM = other.symmetryXOriginM;
    symmetryYOriginM = other.symmetryYOriginM;
    aimingType = other.aimingType;
}

int16_t CProjOpt::Read(CObjArchive& ar) {
    const int16_t tag = ar.ReadObjectHeader(this);
    if (tag < kArchiveTagOldest || tag > kArchiveTag)
        return 0;
    if (tag == kArchiveTagOldest)
        return ReadOldest(ar);
    lightRegulation = 0;
    if (!ar.ReadShort(&lumSplitUp) || (tag == kArchiveTag && !ar.ReadShort(&lightRegulation)) ||
        !ar.ReadShort(&interpolationMode) || !ar.ReadShort(&gridStandard) ||
        !ar.ReadShort(&saveResults) || !ReadMaintenanceFactor(ar, *this, maintenanceFactor) ||
        !ar.ReadShort(&symmetryType) || !ar.ReadLength(&symmetryXOriginM) ||
        !ar.ReadLength(&symmetryYOriginM) || !ar.ReadShort(&aimingType))
        return 0;
    int32_t modeId = 0;
    if (!ar.ReadLong(&modeId))
        return 0;
    shownSwiMod = nullptr;
    if (tag == kArchiveTagPlaneVector)
        return ReadPlaneVector(ar);
    return view2D.Read(ar) && view3D.Read(ar) && aimingPlane.Read(ar) &&
           ResolveReference(ar, modeId, shownSwiMod);
}

// 6001: split-up, interpolation, grid standard, the view value, save
// results, maintenance factor, then nine switches of each view.
int16_t CProjOpt::ReadOldest(CObjArchive& ar) {
    int16_t viewValue = 0;
    lightRegulation = 0;
    shownSwiMod = nullptr;
    if (!ar.ReadShort(&lumSplitUp) || !ar.ReadShort(&interpolationMode) ||
        !ar.ReadShort(&gridStandard) || !ar.ReadShort(&viewValue) || !ar.ReadShort(&saveResults) ||
        !ReadMaintenanceFactor(ar, *this, maintenanceFactor) || !ReadOldestView(ar, view2D) ||
        !ReadOldestView(ar, view3D))
        return 0;
    // The view value is the report scale of both views, brought into the
    // scale's range.
    const float scale = std::clamp(static_cast<float>(viewValue), kReportScaleMin, kReportScaleMax);
    CompleteOldestView(view2D, scale);
    CompleteOldestView(view3D, scale);
    return 1;
}

// 6002: both views without headers in the oldest layout, then the aiming
// plane as its normal v and its distance d from the origin.
int16_t CProjOpt::ReadPlaneVector(CObjArchive& ar) {
    CVector3D normal;
    float distanceM = 0.0f;
    // The plane's distance is its position's: a coordinate.
    if (!view2D.Read(ar, 1) || !view3D.Read(ar, 1) || !ar.ReadVector3D(&normal) ||
        !ar.ReadLength(&distanceM))
        return 0;
    // A zero or non-finite normal gives no plane: the default one stays
    // rather than a plane of NaN coordinates.
    const float length = normal.Length();
    if (!(length > 0.0f) || !std::isfinite(length))
        return 1;
    normal.Normalize();
    aimingPlane.SetPosition(distanceM * normal, kAimTilt90);
    aimingPlane.SetAimPoint(-normal, kAimTilt90, 0.0);
    return 1;
}

int16_t CProjOpt::Write(CObjArchive& ar) const {
    int16_t written = 0;
    if (!ar.WriteObjectHeader(this, kArchiveTag, written))
        return 0;
    if (written)
        return 1;
    return ar.WriteShort(&lumSplitUp) && ar.WriteShort(&lightRegulation) &&
           ar.WriteShort(&interpolationMode) && ar.WriteShort(&gridStandard) &&
           ar.WriteShort(&saveResults) && ar.WriteFloat(&maintenanceFactor) &&
           ar.WriteShort(&symmetryType) && ar.WriteFloat(&symmetryXOriginM) &&
           ar.WriteFloat(&symmetryYOriginM) && ar.WriteShort(&aimingType) &&
           ar.WriteReference(shownSwiMod) && view2D.Write(ar) && view3D.Write(ar) &&
           aimingPlane.Write(ar) && (!shownSwiMod || shownSwiMod->Write(ar));
}
