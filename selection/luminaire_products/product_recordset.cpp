#include "luminaire_products/product_recordset.h"

#include <cctype>
#include <memory>

#include "luminaire_db/orv_database.h"
#include "luminaire_db/query_conditions.h"
#include "luminaire_db/selection_recordsets.h"
#include "luminaire_products/product_fill.h"
#include "photometry/lum_dat.h"
#include "photometry/lum_shape.h"
#include "photometry/lum_type.h"

namespace {

// The power column of Table5 for a number of lamps.
const char* FlatPowerColumn(int32_t nrOfLamps) {
    switch (nrOfLamps) {
    case 2:
        return "Table5.p2";
    case 3:
        return "Table5.p3";
    case 4:
        return "Table5.p4";
    default:
        return "Table5.p1";
    }
}

std::string NoneAsEmpty(const std::string& value, const char* none) {
    return value == none ? std::string() : value;
}

} // namespace

CRecSetProduct::CRecSetProduct(CDaoDatabase* database, std::string languageCode,
                               std::string adjPosition, std::string brandCode, std::string gearCode,
                               std::string colourCode, std::string housingName,
                               std::string lampName, int32_t nrOfLamps, std::string opticName,
                               int32_t ballastListed)
    : COrvRecordset(database), m_languageCode(std::move(languageCode)),
      m_adjPosition(std::move(adjPosition)), m_brandCode(std::move(brandCode)),
      m_gearCode(std::move(gearCode)), m_colourCode(std::move(colourCode)),
      m_housingName(std::move(housingName)), m_lampName(std::move(lampName)),
      m_nrOfLamps(nrOfLamps), m_opticName(std::move(opticName)), m_ballastListed(ballastListed),
      m_housingOptics(database, m_languageCode, m_adjPosition, m_brandCode, m_gearCode,
                      m_housingName, m_lampName, m_nrOfLamps, m_opticName),
      m_lamp(database, m_languageCode, m_gearCode, m_colourCode, m_lampName, m_nrOfLamps),
      m_measurement(database, m_adjPosition, m_brandCode, m_gearCode, m_housingName, m_lampName,
                    m_nrOfLamps, m_opticName) {
    m_nFields = 56;
}

CRecSetProduct::~CRecSetProduct() {
    Close();
}

bool CRecSetProduct::IsFlat() const {
    return IsFlatDatabase(*this);
}

DaoQuery CRecSetProduct::GetDefaultSQL() {
    if (!IsFlat())
        return {};
    const bool listed = m_ballastListed != 0;
    DaoQuery query;
    query.sql =
        std::string("SELECT Table1.appl AS FldApplicationAreaShort, '' AS FldBrandName, "
                    "'' AS FldColourName, '' AS FldFamilyName, '' AS FldMainApplicationArea, ") +
        (listed ? "Table5.ballast" : "''") +
        " AS FldGearShort, Table1.geol1 AS FldGeometricLength1, "
        "Table1.geol2 AS FldGeometricLength2, Table1.geol3 AS FldGeometricLength3, "
        "Table1.geotype AS FldGeometricType, Table1.sidea AS FldTiltAngleSide, "
        "Table1.topa AS FldTiltAngleTop, Table1.optl1 AS FldOpticalLength1, "
        "Table1.optl2 AS FldOpticalLength2, Table1.optl3 AS FldOpticalLength3, "
        "Table1.opttype AS FldOpticalType, Table1.surf76 AS FldSurface76, "
        "NULL AS FldSurface85, Table2.cona AS FldListConeAngles, "
        "Table2.itable AS FldListIntensityValues, Table2.plana AS FldListPlaneAngles, "
        "Table2.ncon AS FldNrConeAngles, Table2.npla AS FldNrPlaneAngles, "
        "'' AS FldLampType, NULL AS FldLampWattage, NULL AS FldColourFactor, "
        "Table1.invo AS FldInputVoltage, " +
        (listed ? "Table5" : "Table1") + std::string(".laflux AS FldLampFlux, ") +
        (listed ? FlatPowerColumn(m_nrOfLamps) : "Table1.inpw") +
        " AS FldPowerConsumption, Table2.bangle AS FldB_Angle, "
        "'' AS FldMeasDateLastApproved, '' AS FldMeasDateLastModified, "
        "Table1.luba AS FldLumenBasis, Table1.\"date\" AS FldMeasurementDate, "
        "Table1.status AS FldMeasurementStatus, Table2.symcon AS FldSymmetryCodeCones, "
        "Table2.symplane AS FldSymmetryCodePlanes, Table1.txts AS FldTextualInfo, "
        "Table2.tlme AS FldTiltAtMeasurement, Table2.ptyp AS FldMeasurementSystemShort, "
        "Table1.ciecod1 AS FldCIE_Code1, Table1.ciecod2 AS FldCIE_Code2, "
        "Table1.ciecod3 AS FldCIE_Code3, Table1.ciecod4 AS FldCIE_Code4, "
        "Table1.ciecod5 AS FldCIE_Code5, NULL AS FldK_Factor, NULL AS FldLumenDown, "
        "NULL AS FldLumenTotal, Table1.shc AS FldSpaceHeightRatioC, "
        "Table1.shl AS FldSpaceHeightRatioL, '' AS FldUTE_Classification, NULL AS FldVBA0, "
        "NULL AS FldVBA180, 1.0 AS FldCorrectionFactor, '' AS FldProdDateLastModified, "
        "'' AS FldMeasured, Table1.mcod AS FldMeasurementCode, '' AS FldReleaseStatus, "
        "Table1.orig AS FldOrigCountry";
    DaoConditions conditions;
    if (listed) {
        query.sql += " FROM (Table1 LEFT JOIN Table5 ON Table1.lamp = Table5.lamp) "
                     "INNER JOIN Table2 ON Table1.mcod = Table2.mcod";
        conditions.Equal("Table5.lamp", m_lampName);
        conditions.Equal("Table5.lampcol", m_colourCode);
        conditions.Equal("Table5.ballast", m_gearCode);
        // The 1- and 2-lamp versions of a product are rows of their own.
        conditions.Equal("Table1.nlps", int64_t{m_nrOfLamps});
    } else {
        query.sql += " FROM Table1 INNER JOIN Table2 ON Table1.mcod = Table2.mcod";
        conditions.Equal("Table1.lamp", m_lampName);
        conditions.Equal("Table1.nlps", int64_t{m_nrOfLamps});
    }
    conditions.Like("Table1.blset", DaoLikeContains(m_gearCode));
    conditions.Equal("Table1.housing", m_housingName);
    conditions.Equal("Table1.optics", m_opticName);
    conditions.AppendTo(query);
    return query;
}

void CRecSetProduct::DoFieldExchange(CDaoFieldExchange& fx) {
    DFX_Text(fx, "FldApplicationAreaShort", m_applicationAreaShort);
    DFX_Text(fx, "FldBrandName", m_brandName);
    DFX_Text(fx, "FldColourName", m_colourName);
    DFX_Text(fx, "FldFamilyName", m_familyName);
    DFX_Text(fx, "FldGearShort", m_gearShort);
    DFX_Single(fx, "FldGeometricLength1", m_geometricLength[0]);
    DFX_Single(fx, "FldGeometricLength2", m_geometricLength[1]);
    DFX_Single(fx, "FldGeometricLength3", m_geometricLength[2]);
    DFX_Long(fx, "FldGeometricType", m_geometricType);
    DFX_Single(fx, "FldOpticalLength1", m_opticalLength[0]);
    DFX_Single(fx, "FldOpticalLength2", m_opticalLength[1]);
    DFX_Single(fx, "FldOpticalLength3", m_opticalLength[2]);
    DFX_Long(fx, "FldOpticalType", m_opticalType);
    DFX_Single(fx, "FldSurface76", m_surface76);
    DFX_Single(fx, "FldSurface85", m_surface85);
    DFX_Text(fx, "FldListConeAngles", m_listConeAngles);
    DFX_Text(fx, "FldListIntensityValues", m_listIntensityValues);
    DFX_Text(fx, "FldListPlaneAngles", m_listPlaneAngles);
    DFX_Long(fx, "FldNrConeAngles", m_nrConeAngles);
    DFX_Long(fx, "FldNrPlaneAngles", m_nrPlaneAngles);
    DFX_Text(fx, "FldLampType", m_lampType);
    DFX_Single(fx, "FldLampWattage", m_lampWattage);
    DFX_Single(fx, "FldColourFactor", m_colourFactor);
    DFX_Single(fx, "FldInputVoltage", m_inputVoltage);
    DFX_Single(fx, "FldLampFlux", m_lampFlux);
    DFX_Single(fx, "FldPowerConsumption", m_powerConsumption);
    DFX_Double(fx, "FldB_Angle", m_bAngle);
    DFX_Text(fx, "FldMeasDateLastApproved", m_measDateLastApproved);
    DFX_Text(fx, "FldMeasDateLastModified", m_measDateLastModified);
    DFX_Single(fx, "FldLumenBasis", m_lumenBasis);
    DFX_Text(fx, "FldMeasurementDate", m_measurementDate);
    DFX_Text(fx, "FldMeasurementStatus", m_measurementStatus);
    DFX_Long(fx, "FldSymmetryCodeCones", m_symmetryCodeCones);
    DFX_Long(fx, "FldSymmetryCodePlanes", m_symmetryCodePlanes);
    DFX_Text(fx, "FldTextualInfo", m_textualInfo);
    DFX_Double(fx, "FldTiltAtMeasurement", m_tiltAtMeasurement);
    DFX_Text(fx, "FldMeasurementSystemShort", m_measurementSystemShort);
    DFX_Single(fx, "FldCIE_Code1", m_cieCode[0]);
    DFX_Single(fx, "FldCIE_Code2", m_cieCode[1]);
    DFX_Single(fx, "FldCIE_Code3", m_cieCode[2]);
    DFX_Single(fx, "FldCIE_Code4", m_cieCode[3]);
    DFX_Single(fx, "FldCIE_Code5", m_cieCode[4]);
    DFX_Long(fx, "FldK_Factor", m_kFactor);
    DFX_Single(fx, "FldLumenDown", m_lumenDown);
    DFX_Single(fx, "FldLumenTotal", m_lumenTotal);
    DFX_Single(fx, "FldSpaceHeightRatioC", m_spaceHeightRatioC);
    DFX_Single(fx, "FldSpaceHeightRatioL", m_spaceHeightRatioL);
    DFX_Text(fx, "FldUTE_Classification", m_uteClassification);
    DFX_Single(fx, "FldVBA0", m_vba0);
    DFX_Single(fx, "FldVBA180", m_vba180);
    DFX_Single(fx, "FldCorrectionFactor", m_correctionFactor);
    DFX_Text(fx, "FldProdDateLastModified", m_prodDateLastModified);
    DFX_Bool(fx, "FldMeasured", m_measured);
    DFX_Text(fx, "FldMeasurementCode", m_measurementCode);
    DFX_Text(fx, "FldReleaseStatus", m_releaseStatus);
    DFX_Text(fx, "FldOrigCountry", m_origCountry);
}

void CRecSetProduct::Open(int openType, const DaoQuery* query, int options) {
    if (IsFlat()) {
        COrvRecordset::Open(openType, query, options);
        return;
    }
    m_lamp.OpenDefault();
    m_housingOptics.OpenDefault();
    m_measurement.OpenDefault();
}

void CRecSetProduct::Close() {
    COrvRecordset::Close();
    m_housingOptics.Close();
    m_lamp.Close();
    m_measurement.Close();
}

bool CRecSetProduct::IsAtEnd() const {
    if (IsFlat())
        return IsEOF();
    return m_housingOptics.IsEOF() || m_lamp.IsEOF() || m_measurement.IsEOF();
}

void CRecSetProduct::MoveNextAll() {
    if (IsFlat()) {
        MoveNext();
        return;
    }
    m_housingOptics.MoveNext();
    m_lamp.MoveNext();
    m_measurement.MoveNext();
}

std::string CRecSetProduct::GetFamilyName() const {
    return IsFlat() ? m_familyName : m_housingOptics.GetFamilyName();
}

CLumType* CRecSetProduct::CreateLumType() {
    auto type = std::make_unique<CLumType>(new CLumDat());
    const bool filled = IsFlat() ? FillFromFlat(*type) : FillFromRelational(*type);
    // A row that could not be read whole makes no type.
    return filled ? type.release() : nullptr;
}

void CRecSetProduct::SetKeyValues(CLumDat& data, bool flat) const {
    data.SetBrandCode(m_brandCode);
    data.SetColourCode(NoneAsEmpty(m_colourCode, "N/A"));
    data.SetHousingName(m_housingName);
    data.SetLampName(m_lampName);
    data.SetNrOfLamps(static_cast<int16_t>(m_nrOfLamps));
    data.SetOpticName(flat ? NoneAsEmpty(m_opticName, "---") : m_opticName);
    data.SetOptDPos(m_adjPosition);
}

bool CRecSetProduct::FillFromFlat(CLumType& type) {
    CLumDat& data = *type.GetLumDat();
    SetKeyValues(data, true);
    data.SetStatusCode(0);
    data.SetProdDateLastModified(m_prodDateLastModified);
    data.SetBrandName(m_brandName);
    m_familyName = FlatFamilyOfHousing(m_housingName);
    data.SetFamilyName(m_familyName);
    data.SetFamilyCode(m_familyName);
    COrvDatabase* database = GetDatabase();
    if (database)
        data.SetApplicationArea(database->GetApplicationAreaText(m_applicationAreaShort, ""));
    // An incomplete shape is shown (message 90) and set; the row stays usable.
    const auto length = [this](float& value) { return ShapeLength{value, IsFieldNull(&value)}; };
    CLumShape shape;
    MakeDbShape(m_geometricType, length(m_geometricLength[0]), length(m_geometricLength[1]),
                length(m_geometricLength[2]), shape);
    data.SetGeometry(shape);
    MakeDbShape(m_opticalType, length(m_opticalLength[0]), length(m_opticalLength[1]),
                length(m_opticalLength[2]), shape);
    data.SetOpticalShape(shape);
    if (m_surface76 == -1.0f)
        data.ClearSurface76();
    else
        data.SetSurface76(m_surface76);
    data.ClearSurface85();
    data.SetLampType(m_lampType);
    if (IsFieldNull(&m_lampWattage))
        data.ClearLampWattage();
    else
        data.SetLampWattage(m_lampWattage);
    data.SetLampFlux(m_lampFlux);
    if (m_inputVoltage < 0.0f)
        data.ClearInputVoltage();
    else
        data.SetInputVoltage(m_inputVoltage);
    data.SetColourName(m_colourName);
    if (IsFieldNull(&m_colourFactor))
        data.ClearColourFactor();
    else
        data.SetColourFactor(m_colourFactor);
    if (IsFieldNull(&m_powerConsumption))
        data.ClearPowerConsumption();
    else
        data.SetPowerConsumption(m_powerConsumption);
    if (database)
        data.SetGearName(database->GetGearText(m_gearCode, m_languageCode));
    // Ten characters of measurement, then two of sequence.
    data.SetMeasurementCode(m_measurementCode.substr(0, 10));
    data.SetMeasurementCodeSequence(m_measurementCode.size() >= 2
                                        ? m_measurementCode.substr(m_measurementCode.size() - 2)
                                        : m_measurementCode);
    data.SetMeasurementStatus(
        static_cast<int16_t>(COrvDatabase::MeasurementStatusCode(m_measurementStatus)));
    data.SetMeasurementDate(m_measurementDate);
    data.SetDateLastApproved(m_measDateLastApproved);
    data.SetDateLastModified(m_measDateLastModified);
    const char system = m_measurementSystemShort.empty()
                            ? '\0'
                            : static_cast<char>(std::toupper(
                                  static_cast<unsigned char>(m_measurementSystemShort[0])));
    data.SetMeasurementSystem(system == 'C' ? kSystemCGamma : kSystemBBeta, 1);
    data.SetTiltAtMeasurement(
        IsFieldNull(&m_tiltAtMeasurement) ? 0.0 : m_tiltAtMeasurement * kDbRadiansPerDegree, 1);
    data.SetBAngle(IsFieldNull(&m_bAngle) ? 0.0 : m_bAngle * kDbRadiansPerDegree);
    data.SetLumenBasis(m_lumenBasis, 1);
    data.SetSymmetryCodeCones(static_cast<int16_t>(m_symmetryCodeCones), 1);
    data.SetSymmetryCodePlanes(static_cast<int16_t>(m_symmetryCodePlanes), 1);
    data.SetTextualInfo(m_textualInfo);
    if (!ReadDbTableAngles(data, m_nrConeAngles, m_nrPlaneAngles, m_listConeAngles,
                           m_listPlaneAngles) ||
        !ReadDbIntensityFields(data, m_listIntensityValues))
        return false;
    data.UpdateTableFlags();
    if (m_spaceHeightRatioL == -1.0f)
        data.ClearSpaceHeightRatioL();
    else
        data.SetSpaceHeightRatioL(m_spaceHeightRatioL);
    if (m_spaceHeightRatioC == -1.0f)
        data.ClearSpaceHeightRatioC();
    else
        data.SetSpaceHeightRatioC(m_spaceHeightRatioC);
    for (int k = 0; k < 4; ++k)
        data.SetCIECode(k + 1, m_cieCode[k]);
    data.SetCIECode(5, m_cieCode[4] * m_correctionFactor);
    data.ClearVBA0();
    data.ClearVBA180();
    data.ClearKFactor();
    data.SetUTEClassification("");
    data.SetCorrectionFactor(m_correctionFactor);
    data.SetOrigCountry(m_origCountry);
    data.SetFromDatabase();
    data.ClearModified();
    return true;
}

bool CRecSetProduct::FillFromRelational(CLumType& type) {
    CLumDat& data = *type.GetLumDat();
    SetKeyValues(data, false);
    const bool filled = m_housingOptics.Fill(data) && m_lamp.Fill(data) && m_measurement.Fill(data);
    data.SetFromDatabase();
    data.ClearModified();
    return filled;
}
