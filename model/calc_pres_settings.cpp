//-----------------------------------------------------------------------------
// The view-settings record: eighteen switches, the report scale, the sizing,
// the scale factor and two corners. Older versions stored the own/other
// pairs of grids, observers and fields differently.
//-----------------------------------------------------------------------------
#include "model/calc_pres_settings.h"

#include "base/obj_archive.h"

namespace {

using Switch = int16_t CCalcPresSettings::*;

// The switches in record order.
constexpr Switch kSwitches[] = {
    &CCalcPresSettings::room,           &CCalcPresSettings::workingPlane,
    &CCalcPresSettings::ownGrid,        &CCalcPresSettings::otherGrids,
    &CCalcPresSettings::reserved,       &CCalcPresSettings::drawings,
    &CCalcPresSettings::luminaires,     &CCalcPresSettings::aimingArrows,
    &CCalcPresSettings::obstacles,      &CCalcPresSettings::ownObserver,
    &CCalcPresSettings::otherObservers, &CCalcPresSettings::ownField,
    &CCalcPresSettings::otherFields,    &CCalcPresSettings::luminaireDetail,
    &CCalcPresSettings::luminaireCodes, &CCalcPresSettings::luminaireLegend,
    &CCalcPresSettings::axes,           &CCalcPresSettings::orientationSymbol,
};

// True for the first member of an own/other pair; its partner follows it.
bool StartsPair(Switch s) {
    return s == &CCalcPresSettings::ownGrid || s == &CCalcPresSettings::ownObserver ||
           s == &CCalcPresSettings::ownField;
}

} // namespace

int16_t CCalcPresSettings::IsEqual(const CCalcPresSettings& other) const {
    for (Switch s : kSwitches)
        if (s != &CCalcPresSettings::reserved && this->*s != other.*s)
            return 0;
    return minReportScale == other.minReportScale && sizing == other.sizing &&
           scaleFactor == other.scaleFactor && lowerLeft == other.lowerLeft &&
           upperRight == other.upperRight;
}

int16_t CCalcPresSettings::Read(CObjArchive& ar, int16_t headerless) {
    if (headerless)
        return ReadBody(ar, kArchiveTagOldest);
    const int16_t tag = ar.ReadObjectHeader(this);
    if (tag < kArchiveTagOldest || tag > kArchiveTag)
        return 0;
    return ReadBody(ar, tag);
}

int16_t CCalcPresSettings::ReadBody(CObjArchive& ar, int16_t tag) {
    bool scaleDefaulted = false, factorDefaulted = false;
    const int16_t ok = ReadSwitches(ar, tag) &&
                       ar.ReadSetting(&minReportScale, kReportScaleMin, kReportScaleMax,
                                      kDefaultReportScale, scaleDefaulted) &&
                       ar.ReadShort(&sizing) &&
                       ar.ReadSetting(&scaleFactor, kScaleFactorMin, kScaleFactorMax,
                                      kDefaultScaleFactor, factorDefaulted) &&
                       ar.ReadVector3DAsStored(&lowerLeft) && ar.ReadVector3DAsStored(&upperRight);
    ar.NoteReadChange(this, "calc_pres_settings.report_scale", scaleDefaulted);
    ar.NoteReadChange(this, "calc_pres_settings.scale_factor", factorDefaulted);
    // A corner no project holds reads as an empty one (0, as an older
    // program stored an empty corner edit).
    for (CVector3D* corner : {&lowerLeft, &upperRight})
        if (!IsStoredPoint(*corner))
            *corner = CVector3D();
    // The scaling pages show a sizing they do not know as full, and so it
    // reads.
    if (sizing < static_cast<int16_t>(FigureSizing::Full) ||
        sizing > static_cast<int16_t>(FigureSizing::Bounded))
        sizing = static_cast<int16_t>(FigureSizing::Full);
    reserved = 0;
    return ok;
}

int16_t CCalcPresSettings::ReadSwitches(CObjArchive& ar, int16_t tag) {
    const size_t count = sizeof(kSwitches) / sizeof(kSwitches[0]);
    for (size_t k = 0; k < count; ++k) {
        const Switch s = kSwitches[k];
        if (StartsPair(s) && tag != kArchiveTag) {
            // 7902: a short for both members, then the pair itself;
            // 7901: the one short is the pair.
            int16_t both = 0;
            if (!ar.ReadShort(&both))
                return 0;
            this->*s = this->*kSwitches[k + 1] = both;
            if (tag == kArchiveTagOldest) {
                ++k;
                continue;
            }
        }
        if (!ar.ReadShort(&(this->*s)))
            return 0;
    }
    return 1;
}

int16_t CCalcPresSettings::Write(CObjArchive& ar) const {
    int16_t written = 0;
    if (!ar.WriteObjectHeader(this, kArchiveTag, written))
        return 0;
    if (written)
        return 1;
    for (Switch s : kSwitches)
        if (!ar.WriteShort(&(this->*s)))
            return 0;
    return ar.WriteFloat(&minReportScale) && ar.WriteShort(&sizing) &&
           ar.WriteFloat(&scaleFactor) && ar.WriteVector3D(&lowerLeft) &&
           ar.WriteVector3D(&upperRight);
}
