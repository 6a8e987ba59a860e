/*
 * Carries the product columns of a query row into a photometric data set. Each Bind ties members
 * to column aliases, and the fill methods may run only once a row has been read into those
 * members. Nulls are looked up by a member's address, so the row passed to a fill method must be
 * the one this same object was bound to. Surface values, the intensity list and the performance
 * figures are only bound here; no fill method copies them.
 */
#include "luminaire_products/product_columns.h"

#include <cctype>

#include "luminaire_db/dao_recordset.h"
#include "luminaire_db/orv_database.h"
#include "luminaire_products/product_fill.h"
#include "photometry/lum_dat.h"
#include "photometry/lum_shape.h"

// Array index 0 holds the column numbered 1. The columns keep their database order here;
// MakeDbShape rearranges them by shape kind.
void DbShapeColumns::Bind(CDaoFieldExchange& fx) {
    DFX_Single(fx, "FldGeometricLength1", geometricLength[0]);
    DFX_Single(fx, "FldGeometricLength2", geometricLength[1]);
    DFX_Single(fx, "FldGeometricLength3", geometricLength[2]);
    DFX_Long(fx, "FldGeometricType", geometricType);
    DFX_Single(fx, "FldOpticalLength1", opticalLength[0]);
    DFX_Single(fx, "FldOpticalLength2", opticalLength[1]);
    DFX_Single(fx, "FldOpticalLength3", opticalLength[2]);
    DFX_Long(fx, "FldOpticalType", opticalType);
    DFX_Single(fx, "FldSurface76", surface76);
    DFX_Single(fx, "FldSurface85", surface85);
}

bool DbShapeColumns::FillShapes(CLumDat& data, const CDaoRecordset& row) const {
    // Takes the member by reference because its address identifies the column; a copy would have
    // another address and the null lookup would miss it.
    const auto length = [&row](const float& value) {
        return ShapeLength{value, row.IsFieldNull(&value)};
    };
    CLumShape shape;
    // One local serves both shapes, since MakeDbShape resets it first. The housing must therefore
    // be handed over before the second call.
    const bool housing = MakeDbShape(geometricType, length(geometricLength[0]),
                                     length(geometricLength[1]), length(geometricLength[2]), shape);
    data.SetGeometry(shape);
    const bool optic = MakeDbShape(opticalType, length(opticalLength[0]), length(opticalLength[1]),
                                   length(opticalLength[2]), shape);
    data.SetOpticalShape(shape);
    // Combined only at the end, so an incomplete housing does not keep the optic from being
    // filled. If both are incomplete, the message is shown twice.
    return housing && optic;
}

void DbLampColumns::Bind(CDaoFieldExchange& fx) {
    DFX_Text(fx, "FldColourName", colourName);
    DFX_Text(fx, "FldLampType", lampType);
    DFX_Single(fx, "FldLampWattage", lampWattage);
    DFX_Single(fx, "FldColourFactor", colourFactor);
    DFX_Single(fx, "FldInputVoltage", inputVoltage);
    DFX_Single(fx, "FldLampFlux", lampFlux);
    DFX_Single(fx, "FldPowerConsumption", powerConsumption);
}

// Lamp type, flux and colour name are set without a null check, while the other values can be
// cleared. DbPhotometryUsable later refuses a flux of 0.
void DbLampColumns::Fill(CLumDat& data, const CDaoRecordset& row,
                         bool negativeVoltageClears) const {
    data.SetLampType(lampType);
    if (row.IsFieldNull(&lampWattage))
        data.ClearLampWattage();
    else
        data.SetLampWattage(lampWattage);
    data.SetLampFlux(lampFlux);
    // The flag replaces the null test and does not add to it: with it, -1 clears the voltage and 0
    // is stored; without it, only null clears and -1 is stored.
    if (negativeVoltageClears ? inputVoltage < 0.0f : row.IsFieldNull(&inputVoltage))
        data.ClearInputVoltage();
    else
        data.SetInputVoltage(inputVoltage);
    data.SetColourName(colourName);
    if (row.IsFieldNull(&colourFactor))
        data.ClearColourFactor();
    else
        data.SetColourFactor(colourFactor);
    if (row.IsFieldNull(&powerConsumption))
        data.ClearPowerConsumption();
    else
        data.SetPowerConsumption(powerConsumption);
}

// The angle and intensity lists arrive as plain text. The two counts say how many numbers to
// expect in them.
void DbMeasurementColumns::Bind(CDaoFieldExchange& fx) {
    DFX_Text(fx, "FldListConeAngles", listConeAngles);
    DFX_Text(fx, "FldListIntensityValues", listIntensityValues);
    DFX_Text(fx, "FldListPlaneAngles", listPlaneAngles);
    DFX_Long(fx, "FldNrConeAngles", nrConeAngles);
    DFX_Long(fx, "FldNrPlaneAngles", nrPlaneAngles);
    DFX_Double(fx, "FldB_Angle", bAngle);
    DFX_Text(fx, "FldMeasDateLastApproved", measDateLastApproved);
    DFX_Text(fx, "FldMeasDateLastModified", measDateLastModified);
    DFX_Single(fx, "FldLumenBasis", lumenBasis);
    DFX_Text(fx, "FldMeasurementDate", measurementDate);
    DFX_Text(fx, "FldMeasurementStatus", measurementStatus);
    DFX_Long(fx, "FldSymmetryCodeCones", symmetryCodeCones);
    DFX_Long(fx, "FldSymmetryCodePlanes", symmetryCodePlanes);
    DFX_Text(fx, "FldTextualInfo", textualInfo);
    DFX_Double(fx, "FldTiltAtMeasurement", tiltAtMeasurement);
    DFX_Text(fx, "FldMeasurementSystemShort", measurementSystemShort);
    DFX_Single(fx, "FldCIE_Code1", cieCode[0]);
    DFX_Single(fx, "FldCIE_Code2", cieCode[1]);
    DFX_Single(fx, "FldCIE_Code3", cieCode[2]);
    DFX_Long(fx, "FldK_Factor", kFactor);
    DFX_Single(fx, "FldLumenDown", lumenDown);
    DFX_Single(fx, "FldLumenTotal", lumenTotal);
    DFX_Single(fx, "FldSpaceHeightRatioC", spaceHeightRatioC);
    DFX_Single(fx, "FldSpaceHeightRatioL", spaceHeightRatioL);
    DFX_Text(fx, "FldUTE_Classification", uteClassification);
    DFX_Single(fx, "FldVBA0", vba0);
    DFX_Single(fx, "FldVBA180", vba180);
}

// Fills every field even when the system letter is unknown, so the caller learns of that only from
// the result.
bool DbMeasurementColumns::FillMeasurement(CLumDat& data, const CDaoRecordset& row) const {
    data.SetMeasurementStatus(
        static_cast<int16_t>(COrvDatabase::MeasurementStatusCode(measurementStatus)));
    data.SetMeasurementDate(measurementDate);
    data.SetDateLastApproved(measDateLastApproved);
    data.SetDateLastModified(measDateLastModified);
    // Only the first letter counts, in either case. The cast to unsigned char is needed because
    // toupper is undefined for negative values. An empty text becomes a zero character, which sets
    // B-beta and gives false.
    const char system = measurementSystemShort.empty()
                            ? '\0'
                            : static_cast<char>(std::toupper(
                                  static_cast<unsigned char>(measurementSystemShort[0])));
    data.SetMeasurementSystem(system == 'C' ? kSystemCGamma : kSystemBBeta, 1);
    // The database holds degrees and the data set radians: 90 becomes about 1.5708. A null tilt or
    // B angle counts as 0.
    data.SetTiltAtMeasurement(
        row.IsFieldNull(&tiltAtMeasurement) ? 0.0 : tiltAtMeasurement * kDbRadiansPerDegree, 1);
    data.SetBAngle(row.IsFieldNull(&bAngle) ? 0.0 : bAngle * kDbRadiansPerDegree);
    data.SetLumenBasis(lumenBasis, 1);
    data.SetSymmetryCodeCones(static_cast<int16_t>(symmetryCodeCones), 1);
    data.SetSymmetryCodePlanes(static_cast<int16_t>(symmetryCodePlanes), 1);
    data.SetTextualInfo(textualInfo);
    return system == 'B' || system == 'C';
}

// Must come before the intensities are read: this allocates the table, and without one the
// intensity readers store nothing and still return true.
bool DbMeasurementColumns::FillAngles(CLumDat& data) const {
    return ReadDbTableAngles(data, nrConeAngles, nrPlaneAngles, listConeAngles, listPlaneAngles);
}
