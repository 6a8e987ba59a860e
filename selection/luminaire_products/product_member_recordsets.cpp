/*
 * Builds the queries for one product of a relational database and copies the fetched row into a
 * CLumDat. Each recordset keeps the key values given to its constructor, turns them into
 * conditions in GetDefaultSQL, and receives the columns in DoFieldExchange. The three product
 * parts then write to the same data set through Fill, and their order matters: the measurement
 * part reads the correction factor that the housing part has stored. The housing part also runs
 * the picture query while it fills. On a flat database each GetDefaultSQL returns an empty query.
 */
#include "luminaire_products/product_member_recordsets.h"

#include <cctype>

#include "luminaire_db/dao_exception.h"
#include "luminaire_db/orv_database.h"
#include "luminaire_db/query_conditions.h"
#include "luminaire_db/selection_recordsets.h"
#include "luminaire_products/product_fill.h"
#include "photometry/lum_dat.h"
#include "photometry/lum_shape.h"

namespace {

// The conditions on the product row shared by the housing/optics and the
// measurement query.
void AddProductConditions(const COrvRecordset& recordset, DaoConditions& conditions,
                          const std::string& adjPosition, const std::string& brandCode,
                          const std::string& gearCode, const std::string& housingName,
                          const std::string& lampName, int32_t nrOfLamps,
                          const std::string& opticName) {
    // The position narrows the selection only where HasAdjPosition reports it for this recordset.
    // Elsewhere the adjPosition argument has no effect on the rows found.
    if (HasAdjPosition(recordset))
        conditions.Equal("PhotometricProduct.AdjPosition", adjPosition);
    conditions.Equal("PhotometricProduct.BrandCode", brandCode);
    conditions.Equal("PhotometricProduct.GearCode", gearCode);
    conditions.Equal("PhotometricProduct.HousingName", housingName);
    conditions.Equal("PhotometricProduct.LampName", lampName);
    conditions.Equal("PhotometricProduct.NrOfLamps", int64_t{nrOfLamps});
    conditions.Equal("PhotometricProduct.OpticName", opticName);
}

} // namespace

// --- housing and optic ---

CRecSetProductHousingOptics::CRecSetProductHousingOptics(
    CDaoDatabase* database, std::string languageCode, std::string adjPosition,
    std::string brandCode, std::string gearCode, std::string housingName, std::string lampName,
    int32_t nrOfLamps, std::string opticName)
    : COrvRecordset(database), m_languageCode(std::move(languageCode)),
      m_adjPosition(std::move(adjPosition)), m_brandCode(std::move(brandCode)),
      m_gearCode(std::move(gearCode)), m_housingName(std::move(housingName)),
      m_lampName(std::move(lampName)), m_nrOfLamps(nrOfLamps), m_opticName(std::move(opticName)) {
    // Equals the number of columns in the SELECT list of GetDefaultSQL. A column added there or
    // taken away changes this count and DoFieldExchange with it.
    m_nFields = 20;
}

DaoQuery CRecSetProductHousingOptics::GetDefaultSQL() {
    if (IsFlatDatabase(*this))
        return {};
    DaoQuery query{
        "SELECT Brand.BrandName AS FldBrandName, CommercialFamily.FamilyCode AS FldFamilyCode, "
        "CommercialFamily.FamilyName AS FldFamilyName, "
        "CommercialFamily.MainApplicationArea AS FldApplicationAreaCode, "
        "Housing.GeometricLength1 AS FldGeometricLength1, "
        "Housing.GeometricLength2 AS FldGeometricLength2, "
        "Housing.GeometricLength3 AS FldGeometricLength3, "
        "Housing.GeometricType AS FldGeometricType, "
        "HousingOptics.OpticalLength1 AS FldOpticalLength1, "
        "HousingOptics.OpticalLength2 AS FldOpticalLength2, "
        "HousingOptics.OpticalLength3 AS FldOpticalLength3, "
        "HousingOptics.OpticalType AS FldOpticalType, HousingOptics.Surface76 AS FldSurface76, "
        "HousingOptics.Surface85 AS FldSurface85, HousingOptics.PictureCode AS FldPictureCode, "
        "PhotometricProduct.CorrectionFactor AS FldCorrectionFactor, "
        "PhotometricProduct.DateLastModified AS FldProdDateLastModified, "
        "PhotometricProduct.Measured AS FldMeasured, "
        "PhotometricProduct.MeasurementCode AS FldMeasurementCode, "
        "PhotometricProduct.ReleaseStatus AS FldReleaseStatus "
        "FROM Brand, CommercialFamily, Housing, HousingOptics, PhotometricProduct",
        {}};
    DaoConditions conditions;
    AddProductConditions(*this, conditions, m_adjPosition, m_brandCode, m_gearCode, m_housingName,
                         m_lampName, m_nrOfLamps, m_opticName);
    // The same key values are set on each table instead of joining the tables to
    // PhotometricProduct. A key left out for one table would pair the product with unrelated rows
    // of that table.
    conditions.Equal("HousingOptics.BrandCode", m_brandCode);
    conditions.Equal("HousingOptics.HousingName", m_housingName);
    conditions.Equal("HousingOptics.OpticName", m_opticName);
    conditions.Equal("Housing.BrandCode", m_brandCode);
    conditions.Equal("Housing.HousingName", m_housingName);
    conditions.Equal("CommercialFamily.BrandCode", m_brandCode);
    // The caller does not know the family code, so it comes from the Housing row. The brand
    // condition above is needed as well, because the join compares the family code alone.
    conditions.Join("Housing.FamilyCode", "CommercialFamily.FamilyCode");
    conditions.Equal("Brand.BrandCode", m_brandCode);
    conditions.AppendTo(query);
    return query;
}

// The names are the AS aliases of the SELECT list, not the table columns, so an alias and its name
// here have to change together. The geometric, optical and surface columns are left to m_shapes.
void CRecSetProductHousingOptics::DoFieldExchange(CDaoFieldExchange& fx) {
    DFX_Text(fx, "FldBrandName", m_brandName);
    DFX_Text(fx, "FldFamilyCode", m_familyCode);
    DFX_Text(fx, "FldFamilyName", m_familyName);
    DFX_Text(fx, "FldApplicationAreaCode", m_applicationAreaCode);
    m_shapes.Bind(fx);
    DFX_Text(fx, "FldPictureCode", m_pictureCode);
    DFX_Single(fx, "FldCorrectionFactor", m_correctionFactor);
    DFX_Text(fx, "FldProdDateLastModified", m_prodDateLastModified);
    DFX_Bool(fx, "FldMeasured", m_measured);
    DFX_Text(fx, "FldMeasurementCode", m_measurementCode);
    DFX_Text(fx, "FldReleaseStatus", m_releaseStatus);
}

bool CRecSetProductHousingOptics::Fill(CLumDat& data) {
    COrvDatabase* database = GetDatabase();
    std::string statusLetter;
    // The release status is turned into its short letter by a table lookup, and the letter into a
    // code. Without a database, or when the lookup finds no row, the status code in the data set
    // stays as it was.
    if (database && database->LookupValue("MeasurementStatus", "MeasurementStatus", m_releaseStatus,
                                          "MeasurementStatusShort", statusLetter))
        data.SetStatusCode(static_cast<int16_t>(COrvDatabase::MeasurementStatusCode(statusLetter)));
    data.SetProdDateLastModified(m_prodDateLastModified);
    data.SetBrandName(m_brandName);
    data.SetFamilyCode(m_familyCode);
    data.SetFamilyName(m_familyName);
    if (database)
        data.SetApplicationArea(
            database->GetApplicationAreaText(m_applicationAreaCode, m_languageCode));
    // Each incomplete shape makes the result false; the fill goes on.
    const bool result = m_shapes.FillShapes(data, *this);
    // A NULL surface is cleared rather than stored, so that it stays distinct from a measured
    // surface of 0. IsFieldNull identifies the column by the address of its bound member, so it
    // needs the member itself and not a copy.
    if (IsFieldNull(&m_shapes.surface76))
        data.ClearSurface76();
    else
        data.SetSurface76(m_shapes.surface76);
    if (IsFieldNull(&m_shapes.surface85))
        data.ClearSurface85();
    else
        data.SetSurface85(m_shapes.surface85);
    data.SetMeasurementCode(m_measurementCode);
    // The relational measurement code is stored whole, with an empty sequence. Only the flat fill
    // in CRecSetProduct splits a code into two parts.
    data.SetMeasurementCodeSequence("");
    data.SetMeasured(m_measured ? 1 : 0);
    // CRecSetProductMeasurement::Fill reads this factor back from the data set for the fifth CIE
    // code, so this fill has to run before that one.
    data.SetCorrectionFactor(m_correctionFactor);
    // A product without a picture code costs no query. A code without a Picture row ends at once
    // in IsEOF and leaves the data set's picture untouched.
    if (!m_pictureCode.empty()) {
        // Declared before the recordset because CRecSetPicture keeps a reference to it and writes
        // the fetched picture there. It has to outlive the recordset.
        std::vector<uint8_t> bytes;
        try {
            CRecSetPicture picture(m_pDatabase, m_pictureCode, bytes);
            picture.OpenDefault();
            if (!picture.IsEOF())
                data.SetBlob(static_cast<int32_t>(bytes.size()), bytes.data());
            picture.Close();
        } catch (const CDaoException&) {
            // A picture that cannot be read leaves the data set without one.
        }
    }
    // Comes after the last setter, so that values just read from the database do not count as
    // changes to the data set. The shape result plays no part in this.
    data.ClearModified();
    return result;
}

// --- lamp ---

CRecSetProductLamp::CRecSetProductLamp(CDaoDatabase* database, std::string languageCode,
                                       std::string gearCode, std::string colourCode,
                                       std::string lampName, int32_t nrOfLamps)
    : COrvRecordset(database), m_languageCode(std::move(languageCode)),
      m_gearCode(std::move(gearCode)), m_colourCode(std::move(colourCode)),
      m_lampName(std::move(lampName)), m_nrOfLamps(nrOfLamps) {
    // One for each column selected below, to be kept in step with that list.
    m_nFields = 7;
}

DaoQuery CRecSetProductLamp::GetDefaultSQL() {
    if (IsFlatDatabase(*this))
        return {};
    // LampGear supplies no column. Its place in the FROM list still matters: a gear code without a
    // LampGear row yields no result at all.
    DaoQuery query{"SELECT Colour.ColourName AS FldColourName, Lamp.LampType AS FldLampType, "
                   "Lamp.Wattage AS FldLampWattage, LampClass.ColourFactor AS FldColourFactor, "
                   "LampClass.InputVoltage AS FldInputVoltage, LampFlux.LampFlux AS FldLampFlux, "
                   "LampPower.PowerConsumption AS FldPowerConsumption "
                   "FROM LampClass, Lamp, LampGear, Colour, LampFlux, LampPower",
                   {}};
    DaoConditions conditions;
    // Power depends on gear, lamp and number of lamps, while flux depends on gear, lamp and
    // colour. The number of lamps is therefore set on LampPower only, and the colour on LampFlux
    // and Colour.
    conditions.Equal("LampPower.GearCode", m_gearCode);
    conditions.Equal("LampPower.LampName", m_lampName);
    conditions.Equal("LampPower.NrOfLamps", int64_t{m_nrOfLamps});
    conditions.Equal("LampFlux.GearCode", m_gearCode);
    conditions.Equal("LampFlux.LampName", m_lampName);
    conditions.Equal("LampFlux.ColourCode", m_colourCode);
    conditions.Equal("Colour.ColourCode", m_colourCode);
    conditions.Equal("LampGear.GearCode", m_gearCode);
    conditions.Equal("Lamp.LampName", m_lampName);
    // The lamp class is not among the constructor's keys. It is reached through the type of the
    // Lamp row that the lamp name selects.
    conditions.Join("Lamp.LampType", "LampClass.LampType");
    conditions.AppendTo(query);
    return query;
}

void CRecSetProductLamp::DoFieldExchange(CDaoFieldExchange& fx) {
    m_columns.Bind(fx);
}

bool CRecSetProductLamp::Fill(CLumDat& data) {
    // The gear name is not part of the query. It is looked up by gear code in the wanted language,
    // and is left unset when there is no database.
    if (COrvDatabase* database = GetDatabase())
        data.SetGearName(database->GetGearText(m_gearCode, m_languageCode));
    // The last argument tells the shared lamp columns that the row is not from a flat database;
    // CRecSetProduct passes true for its flat rows.
    m_columns.Fill(data, *this, false);
    data.ClearModified();
    return true;
}

// --- measurement ---

CRecSetProductMeasurement::CRecSetProductMeasurement(CDaoDatabase* database,
                                                     std::string adjPosition, std::string brandCode,
                                                     std::string gearCode, std::string housingName,
                                                     std::string lampName, int32_t nrOfLamps,
                                                     std::string opticName)
    : COrvRecordset(database), m_adjPosition(std::move(adjPosition)),
      m_brandCode(std::move(brandCode)), m_gearCode(std::move(gearCode)),
      m_housingName(std::move(housingName)), m_lampName(std::move(lampName)),
      m_nrOfLamps(nrOfLamps), m_opticName(std::move(opticName)) {
    // Again the length of the SELECT list, which spans four of the five joined tables.
    m_nFields = 27;
}

DaoQuery CRecSetProductMeasurement::GetDefaultSQL() {
    if (IsFlatDatabase(*this))
        return {};
    DaoQuery query{
        "SELECT IntensityTable.ListConeAngles AS FldListConeAngles, "
        "IntensityTable.ListIntensityValues AS FldListIntensityValues, "
        "IntensityTable.ListPlaneAngles AS FldListPlaneAngles, "
        "IntensityTable.NrConeAngles AS FldNrConeAngles, "
        "IntensityTable.NrPlaneAngles AS FldNrPlaneAngles, Measurement.B_Angle AS FldB_Angle, "
        "Measurement.DateLastApproved AS FldMeasDateLastApproved, "
        "Measurement.DateLastModified AS FldMeasDateLastModified, "
        "Measurement.LumenBasis AS FldLumenBasis, "
        "Measurement.MeasurementDate AS FldMeasurementDate, "
        "Measurement.MeasurementStatus AS FldMeasurementStatus, "
        "Measurement.SymmetryCodeCones AS FldSymmetryCodeCones, "
        "Measurement.SymmetryCodePlanes AS FldSymmetryCodePlanes, "
        "Measurement.TextualInfo AS FldTextualInfo, "
        "Measurement.TiltAtMeasurement AS FldTiltAtMeasurement, "
        "MeasurementSystem.MeasurementSystemShort AS FldMeasurementSystemShort, "
        "PhotometricPerformance.CIE_code1 AS FldCIE_Code1, "
        "PhotometricPerformance.CIE_code2 AS FldCIE_Code2, "
        "PhotometricPerformance.CIE_code3 AS FldCIE_Code3, "
        "PhotometricPerformance.K_Factor AS FldK_Factor, "
        "PhotometricPerformance.LumenDown AS FldLumenDown, "
        "PhotometricPerformance.LumenTotal AS FldLumenTotal, "
        "PhotometricPerformance.SpaceHeightRatioC AS FldSpaceHeightRatioC, "
        "PhotometricPerformance.SpaceHeightRatioL AS FldSpaceHeightRatioL, "
        "PhotometricPerformance.UTE_Classification AS FldUTE_Classification, "
        "PhotometricPerformance.VBA0 AS FldVBA0, PhotometricPerformance.VBA180 AS FldVBA180 "
        "FROM PhotometricProduct, IntensityTable, PhotometricPerformance, MeasurementSystem, "
        "Measurement",
        {}};
    DaoConditions conditions;
    AddProductConditions(*this, conditions, m_adjPosition, m_brandCode, m_gearCode, m_housingName,
                         m_lampName, m_nrOfLamps, m_opticName);
    // PhotometricProduct adds no column here. The product keys find its row, and that row's
    // measurement code leads to the intensity table, the performance figures and the measurement.
    conditions.Join("PhotometricProduct.MeasurementCode", "IntensityTable.MeasurementCode");
    conditions.Join("PhotometricProduct.MeasurementCode", "PhotometricPerformance.MeasurementCode");
    conditions.Join("PhotometricProduct.MeasurementCode", "Measurement.MeasurementCode");
    // The measurement row holds only a key for its system. The short letter that FillMeasurement
    // needs stands in MeasurementSystem.
    conditions.Join("MeasurementSystem.MeasurementSystem", "Measurement.MeasurementSystem");
    conditions.AppendTo(query);
    return query;
}

void CRecSetProductMeasurement::DoFieldExchange(CDaoFieldExchange& fx) {
    m_columns.Bind(fx);
}

bool CRecSetProductMeasurement::Fill(CLumDat& data) {
    const DbMeasurementColumns& m = m_columns;
    // A system letter other than B or C makes the result false; the fill goes on.
    const bool result = m.FillMeasurement(data, *this);
    // The angles are read before the intensities, and the first failure ends the fill. The data
    // set is then only partly filled and its modified state is not cleared, so the caller should
    // discard it.
    if (!m.FillAngles(data) || !ReadDbIntensityTokens(data, m.listIntensityValues))
        return false;
    // Runs once both the angles and the intensities are in the data set, as it works on the
    // finished table.
    data.UpdateTableFlags();
    if (IsFieldNull(&m.spaceHeightRatioL))
        data.ClearSpaceHeightRatioL();
    else
        data.SetSpaceHeightRatioL(m.spaceHeightRatioL);
    if (IsFieldNull(&m.spaceHeightRatioC))
        data.ClearSpaceHeightRatioC();
    else
        data.SetSpaceHeightRatioC(m.spaceHeightRatioC);
    // The codes are set or cleared as a group: one missing input clears them. The two zero tests
    // protect the divisions below, by lumenTotal for code 4 and by lumenBasis for code 5.
    const bool cieMissing = IsFieldNull(&m.cieCode[0]) || IsFieldNull(&m.cieCode[1]) ||
                            IsFieldNull(&m.cieCode[2]) || IsFieldNull(&m.lumenBasis) ||
                            IsFieldNull(&m.lumenDown) || IsFieldNull(&m.lumenTotal) ||
                            m.lumenTotal == 0.0f || m.lumenBasis == 0.0f;
    if (cieMissing) {
        data.ClearCIECodes();
    } else {
        for (int k = 0; k < 3; ++k)
            data.SetCIECode(k + 1, m.cieCode[k]);
        // Code 4 is the downward share of the light, and code 5 the corrected output against the
        // lumen basis. With 2400 lumens down, 3000 in total, a basis of 4000 and a factor of 0.9,
        // they become 0.8 and 0.9 * 3000 / 4000 = 0.675.
        data.SetCIECode(4, m.lumenDown / m.lumenTotal);
        data.SetCIECode(5, data.GetCorrectionFactor() * m.lumenTotal / m.lumenBasis);
    }
    // The database holds this angle in degrees and the data set in radians, so 90 is stored as
    // about 1.571. The same holds for vba180 below.
    if (IsFieldNull(&m.vba0))
        data.ClearVBA0();
    else
        data.SetVBA0(static_cast<float>(m.vba0 * kDbRadiansPerDegree));
    if (IsFieldNull(&m.vba180))
        data.ClearVBA180();
    else
        data.SetVBA180(static_cast<float>(m.vba180 * kDbRadiansPerDegree));
    if (IsFieldNull(&m.kFactor))
        data.ClearKFactor();
    else
        data.SetKFactor(static_cast<int16_t>(m.kFactor));
    data.SetUTEClassification(m.uteClassification);
    data.ClearModified();
    return result;
}

// --- picture ---

CRecSetPicture::CRecSetPicture(CDaoDatabase* database, std::string pictureCode,
                               std::vector<uint8_t>& bytes)
    : COrvRecordset(database), m_pictureCode(std::move(pictureCode)), m_bytes(bytes) {
    m_nFields = 1;
    // Emptied before the query runs, so that a code without a row cannot leave the caller with the
    // bytes of an earlier picture.
    m_bytes.clear();
}

DaoQuery CRecSetPicture::GetDefaultSQL() {
    if (IsFlatDatabase(*this))
        return {};
    DaoQuery query{"SELECT DISTINCT Picture.Picture AS FldPictureData FROM Picture", {}};
    DaoConditions conditions;
    conditions.Equal("Picture.PictureCode", m_pictureCode);
    conditions.AppendTo(query);
    return query;
}

void CRecSetPicture::DoFieldExchange(CDaoFieldExchange& fx) {
    // Writes straight into the caller's vector through the reference, so the bytes are there as
    // soon as a row has been fetched.
    DFX_Bytes(fx, "FldPictureData", m_bytes);
}
