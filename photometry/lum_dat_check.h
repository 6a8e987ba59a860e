//-----------------------------------------------------------------------------
// The bounds of a photometric data set that every way in shares (the file
// readers, the luminaire database, the project file), and the step that
// completes a data set read from outside.
//-----------------------------------------------------------------------------
#pragma once

#include <string>

class CLumDat;

// The light output ratio a table may give at most: a luminaire emits no
// more than its lamps, and a table that claims a hundred times more (where
// a badly stated lamp flux is long passed) is damaged.
constexpr double kMaxLightOutputRatio = 100.0;

// The power consumption of a luminaire, W, as the description page takes it
// typed. A photometric file or the database may give more (a high mast's
// floodlights), up to kMaxLuminairePowerW, and that value is kept.
constexpr float kMaxPowerConsumptionW = 10000.0f;

// The power consumption of a luminaire, W, that every way in holds it to:
// the largest floodlights draw a few kilowatts, and a megawatt lies far
// beyond any of them, so a power above it is a damaged value (a file's
// 1e30 W would print an energy cost of 1e31 a year, 3e38 W an infinite
// one). The report's totals of many luminaires at this bound still fit
// their columns.
constexpr float kMaxLuminairePowerW = 1000000.0f;

// The flux of one lamp, lm, as the description page takes it and every
// way in holds it; -1 is "not given".
constexpr float kMaxLampFluxLm = 1000000.0f;

// The part of a data set a check found at fault.
enum class LumDatField {
    None,
    LumenBasis,
    LampFlux,
    PowerConsumption,
    Intensities,
    HousingLength,
    LuminousAreaLength,
};

struct SLumDatFault {
    LumDatField field = LumDatField::None;
    // For a housing or luminous-area length: its index in CLumShape::length.
    int length = 0;

    explicit operator bool() const { return field != LumDatField::None; }
};

// The name of the value at fault, as the messages show it: LumenBasis,
// LampFlux, PowerConsumption, Intensities, HousingLength1 to 3 or
// LuminousAreaLength1 to 3; empty for none.
std::string FaultFieldName(const SLumDatFault& fault);

// The first fault of the data set, or none: a lamp flux, when given, from 0
// to kMaxLampFluxLm; a power consumption, when given, of at most
// kMaxLuminairePowerW (one below 0 is held, HoldPowerConsumption); a lumen
// basis above 0; table
// values that stay single-precision numbers per 1000 lm with the correction
// factor and, taken by their size, give a light output ratio of at most
// kMaxLightOutputRatio (a finite value below 0 is usable: the intensity
// lookup takes it as no light); housing and luminous-area lengths from 0 to
// kMaxLumShapeLengthM. A data set without a table has only its lengths
// checked.
SLumDatFault FindPhotometryFault(const CLumDat& data);

// The figures derived from the table that a data set from outside lacks:
// the light output ratio and the CIE flux codes when it has none (a
// database product keeps its own).
void CompleteDerivedFigures(CLumDat& data);

// A given power consumption below 0 reads as 0; one from 0 to
// kMaxLuminairePowerW is kept as the source gives it (FindPhotometryFault
// refuses a larger one).
void HoldPowerConsumption(CLumDat& data);

// Checks a data set read from a photometric file (FindPhotometryFault) and
// completes a usable one (CompleteDerivedFigures), its power read as
// HoldPowerConsumption says. Returns the fault that makes it unusable, or
// none. The texts need nothing: every setter cuts them to their capacity
// (CLumDat::GetTextCapacity).
SLumDatFault CompleteLumDat(CLumDat& data);
