#include "photometry/lum_dat_check.h"

#include <cfloat>
#include <cmath>

#include "photometry/lum_dat.h"
#include "photometry/lum_shape.h"

namespace {

SLumDatFault ShapeFault(const CLumShape& shape, LumDatField field) {
    for (int i = 0; i < shape.UsedLengths(); ++i)
        if (!(shape.length[i] >= 0.0f && shape.length[i] <= kMaxLumShapeLengthM))
            return {field, i};
    return {};
}

// The table's values, scaled to 1000 lm with the correction factor, stay
// single-precision numbers either way. A value below 0 is a number the
// lookup takes as no light; infinity or not a number is damage.
bool TableUsable(const CLumDat& d) {
    const double scale = d.GetCorrectionFactor() * 1000.0 / d.GetLumenBasis();
    if (!(scale >= 0.0 && scale <= FLT_MAX))
        return false;
    for (int16_t i = 0; i < d.GetNrConeAngles(); ++i)
        for (int16_t j = 0; j < d.GetNrPlaneAngles(); ++j) {
            const double size = std::fabs(d.GetRow(i)[j]);
            if (!(size <= FLT_MAX && size * scale <= FLT_MAX))
                return false;
        }
    return true;
}

// The light output ratio the table gives, computed on a copy: the data
// set's own figures (a database product's stored ones) stay as they are.
// The copy takes every value by its size, so that a table whose negative
// values are as absurd as a positive one would be is refused as well.
bool LightOutputRatioUsable(const CLumDat& d) {
    CLumDat copy(d);
    for (int16_t i = 0; i < copy.GetNrConeAngles(); ++i)
        for (int16_t j = 0; j < copy.GetNrPlaneAngles(); ++j)
            copy.GetRow(i)[j] = std::fabs(copy.GetRow(i)[j]);
    copy.InvalidateDerived();
    copy.ComputeCIECodes();
    const double ratio = copy.GetUnroundedLightOutputRatio();
    return ratio >= 0.0 && ratio <= kMaxLightOutputRatio;
}

} // namespace

std::string FaultFieldName(const SLumDatFault& fault) {
    switch (fault.field) {
    case LumDatField::None:
        break;
    case LumDatField::LumenBasis:
        return "LumenBasis";
    case LumDatField::LampFlux:
        return "LampFlux";
    case LumDatField::PowerConsumption:
        return "PowerConsumption";
    case LumDatField::Intensities:
        return "Intensities";
    case LumDatField::HousingLength:
        return "HousingLength" + std::to_string(fault.length + 1);
    case LumDatField::LuminousAreaLength:
        return "LuminousAreaLength" + std::to_string(fault.length + 1);
    }
    return "";
}

SLumDatFault FindPhotometryFault(const CLumDat& d) {
    if (const SLumDatFault housing = ShapeFault(d.GetGeometry(), LumDatField::HousingLength))
        return housing;
    if (const SLumDatFault area = ShapeFault(d.GetOpticalShape(), LumDatField::LuminousAreaLength))
        return area;
    const float flux = d.GetLampFlux();
    if (d.HasLampFlux() && !(flux >= 0.0f && flux <= kMaxLampFluxLm))
        return {LumDatField::LampFlux};
    // Infinity and a value that is no number are beyond the bound too.
    if (d.HasPowerConsumption() && !(d.GetPowerConsumption() <= kMaxLuminairePowerW))
        return {LumDatField::PowerConsumption};
    if (!d.HasTable())
        return {};
    const double basis = d.GetLumenBasis();
    if (!(basis > 0.0 && basis <= FLT_MAX))
        return {LumDatField::LumenBasis};
    if (!TableUsable(d) || !LightOutputRatioUsable(d))
        return {LumDatField::Intensities};
    return {};
}

void CompleteDerivedFigures(CLumDat& d) {
    if (!d.HasLightOutputRatio())
        d.ComputeCIECodes();
}

void HoldPowerConsumption(CLumDat& d) {
    if (d.HasPowerConsumption() && d.GetPowerConsumption() < 0.0f)
        d.SetPowerConsumption(0.0f);
}

SLumDatFault CompleteLumDat(CLumDat& d) {
    const SLumDatFault fault = FindPhotometryFault(d);
    if (!fault) {
        CompleteDerivedFigures(d);
        HoldPowerConsumption(d);
    }
    return fault;
}
