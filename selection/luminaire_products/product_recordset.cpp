/*
 * Reads a product by its key values and turns the current row into a CLumType, hiding from the
 * caller which database generation holds it. For a flat database the object is itself the
 * recordset, with one query over Table1, Table2 and, for a listed ballast, Table5. For a
 * relational one it stays closed and drives three member recordsets side by side. The caller opens
 * it, checks IsAtEnd, takes the type from CreateLumType and steps with MoveNextAll. Both paths end
 * with the same checks on the photometry before a type is given out.
 */
#include "luminaire_products/product_recordset.h"

#include <memory>

#include "luminaire_db/db_environment.h"
#include "luminaire_db/orv_database.h"
#include "luminaire_db/query_conditions.h"
#include "luminaire_db/selection_recordsets.h"
#include "luminaire_products/product_fill.h"
#include "photometry/lum_dat.h"
#include "photometry/lum_dat_check.h"
#include "photometry/lum_shape.h"
#include "photometry/lum_type.h"

namespace {

// The power column of Table5 for a number of lamps.
const char* FlatPowerColumn(int32_t nrOfLamps) {
    // The column name goes into the SQL text, so it is picked from fixed strings. One lamp uses
    // p1, and so does any number outside 2 to 4.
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
    // Only a value equal to the whole marker becomes empty; one that merely contains it is kept.
    return value == none ? std::string() : value;
}

// A row the database's rules accept ends as every data set from outside
// ends (CompleteLumDat). A product that fails it (a lumen basis misstated
// as a few lumens makes its table give hundreds of times its lamps' light)
// is refused by name here, rather than entering a project whose every save
// would then be refused.
bool CompleteProduct(CLumType& type) {
    // CompleteLumDat returns a nonzero value on failure, so the test reads the opposite way to the
    // result of this function.
    if (!CompleteLumDat(*type.GetLumDat()))
        return true;
    ReportDbMessage(kMessageProductPhotometryInvalid, type.FormatName(kLumTypeNameLength + 1));
    return false;
}

} // namespace

// The three member recordsets are built from the m_ members and not from the parameters, which
// have been moved from by then. C++ initialises members in the order of their declaration, so the
// key members have to be declared before the recordsets.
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
    // Closes the member recordsets too, while they still exist. It also runs after an explicit
    // Close by the caller, so closing twice has to be harmless.
    Close();
}

bool CRecSetProduct::IsFlat() const {
    return IsFlatDatabase(*this);
}

DaoQuery CRecSetProduct::GetDefaultSQL() {
    // The reverse of the member recordsets: here the relational generation gets the empty query,
    // because its rows come through them.
    if (!IsFlat())
        return {};
    // A listed ballast takes gear, flux and power from Table5; otherwise flux and power come from
    // Table1 and the gear column is empty.
    const bool listed = m_ballastListed != 0;
    DaoQuery query;
    // Values that the flat tables lack are selected as '' or NULL under the usual aliases. The
    // column groups bound in DoFieldExchange thus find their names in flat rows as well.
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
        // These equalities also drop the rows for which the LEFT JOIN found no partner in Table5,
        // so a lamp that is not listed there gives no product.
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
    // In both variants the gear code only has to occur somewhere within blset, while housing and
    // optics must match exactly.
    conditions.Like("Table1.blset", DaoLikeContains(m_gearCode));
    conditions.Equal("Table1.housing", m_housingName);
    conditions.Equal("Table1.optics", m_opticName);
    conditions.AppendTo(query);
    return query;
}

void CRecSetProduct::DoFieldExchange(CDaoFieldExchange& fx) {
    DFX_Text(fx, "FldApplicationAreaShort", m_applicationAreaShort);
    DFX_Text(fx, "FldBrandName", m_brandName);
    DFX_Text(fx, "FldFamilyName", m_familyName);
    DFX_Text(fx, "FldGearShort", m_gearShort);
    m_shapes.Bind(fx);
    m_lampColumns.Bind(fx);
    m_measurementColumns.Bind(fx);
    DFX_Single(fx, "FldCIE_Code4", m_cieCode4);
    DFX_Single(fx, "FldCIE_Code5", m_cieCode5);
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
    // The arguments of Open are not used for a relational database. Each member opens with its own
    // default query, and this recordset itself stays closed.
    m_lamp.OpenDefault();
    m_housingOptics.OpenDefault();
    m_measurement.OpenDefault();
}

void CRecSetProduct::Close() {
    // Closes all four whatever the generation, though only one side was opened. Close therefore
    // has to accept a recordset that was never opened.
    COrvRecordset::Close();
    m_housingOptics.Close();
    m_lamp.Close();
    m_measurement.Close();
}

bool CRecSetProduct::IsAtEnd() const {
    if (IsFlat())
        return IsEOF();
    // A product needs a row from each of the three parts, so the first one to run out ends the
    // whole.
    return m_housingOptics.IsEOF() || m_lamp.IsEOF() || m_measurement.IsEOF();
}

void CRecSetProduct::MoveNextAll() {
    if (IsFlat()) {
        MoveNext();
        return;
    }
    // The three move in step, so that rows at the same position are taken together. Nothing here
    // tests for the end; ask IsAtEnd first.
    m_housingOptics.MoveNext();
    m_lamp.MoveNext();
    m_measurement.MoveNext();
}

std::string CRecSetProduct::GetFamilyName() const {
    // The flat query selects an empty family name, and FillFromFlat replaces it. For a flat row
    // the name is therefore known only after CreateLumType.
    return IsFlat() ? m_familyName : m_housingOptics.GetFamilyName();
}

CLumType* CRecSetProduct::CreateLumType() {
    // The smart pointer frees the type when a fill fails or throws. On success, release passes
    // ownership to the caller, who has to delete it.
    auto type = std::make_unique<CLumType>(new CLumDat());
    const bool filled = IsFlat() ? FillFromFlat(*type) : FillFromRelational(*type);
    // A row that could not be read whole makes no type.
    return filled ? type.release() : nullptr;
}

void CRecSetProduct::SetKeyValues(CLumDat& data, bool flat) const {
    data.SetBrandCode(m_brandCode);
    // "N/A" stands for no colour in both generations, whereas "---" for no optic is translated for
    // flat rows only. The members keep the original text, which the queries have to match.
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
    // Flat rows carry no family, so it is derived from the housing name and serves as both name
    // and code.
    m_familyName = FlatFamilyOfHousing(m_housingName);
    data.SetFamilyName(m_familyName);
    data.SetFamilyCode(m_familyName);
    COrvDatabase* database = GetDatabase();
    if (database)
        data.SetApplicationArea(database->GetApplicationAreaText(m_applicationAreaShort, ""));
    // An incomplete shape is shown (message 90) and set; the row stays usable.
    m_shapes.FillShapes(data, *this);
    // In flat rows -1 marks a missing value, where the relational fill tests for NULL. The exact
    // comparison works because a float holds -1 without rounding.
    if (m_shapes.surface76 == -1.0f)
        data.ClearSurface76();
    else
        data.SetSurface76(m_shapes.surface76);
    data.ClearSurface85();
    m_lampColumns.Fill(data, *this, true);
    if (database)
        data.SetGearName(database->GetGearText(m_gearCode, m_languageCode));
    // Ten characters of measurement, then two of sequence.
    data.SetMeasurementCode(m_measurementCode.substr(0, 10));
    // With "ABCDEFGHIJ00" the code becomes "ABCDEFGHIJ" and the sequence "00", which sets measured
    // to 1. A text shorter than two characters is used whole, because the subtraction would
    // otherwise wrap below zero.
    const std::string sequence = m_measurementCode.size() >= 2
                                     ? m_measurementCode.substr(m_measurementCode.size() - 2)
                                     : m_measurementCode;
    data.SetMeasurementCodeSequence(sequence);
    data.SetMeasured(sequence == "00" ? 1 : 0);
    // Any letter but C is B-beta here, without failing.
    const DbMeasurementColumns& m = m_measurementColumns;
    m.FillMeasurement(data, *this);
    if (!m.FillAngles(data) || !ReadDbIntensityFields(data, m.listIntensityValues))
        return false;
    data.UpdateTableFlags();
    if (m.spaceHeightRatioL == -1.0f)
        data.ClearSpaceHeightRatioL();
    else
        data.SetSpaceHeightRatioL(m.spaceHeightRatioL);
    if (m.spaceHeightRatioC == -1.0f)
        data.ClearSpaceHeightRatioC();
    else
        data.SetSpaceHeightRatioC(m.spaceHeightRatioC);
    for (int k = 0; k < 3; ++k)
        data.SetCIECode(k + 1, m.cieCode[k]);
    data.SetCIECode(4, m_cieCode4);
    // Flat rows store the fifth code ready-made, so only the correction factor is applied. The
    // query fixes that factor at 1.0, and 0.75 stays 0.75.
    data.SetCIECode(5, m_cieCode5 * m_correctionFactor);
    data.ClearVBA0();
    data.ClearVBA180();
    data.ClearKFactor();
    data.SetUTEClassification("");
    data.SetCorrectionFactor(m_correctionFactor);
    data.SetOrigCountry(m_origCountry);
    data.SetFromDatabase();
    data.ClearModified();
    // Damaged photometry gives no type, as a damaged file does.
    return DbPhotometryUsable(data) && CompleteProduct(type);
}

bool CRecSetProduct::FillFromRelational(CLumType& type) {
    CLumDat& data = *type.GetLumDat();
    SetKeyValues(data, false);
    // Each step runs only if the one before succeeded. Unlike in a flat row, an incomplete shape
    // therefore stops the chain here and no type results. The housing part comes first because the
    // measurement part needs its correction factor.
    const bool filled = m_housingOptics.Fill(data) && m_lamp.Fill(data) &&
                        m_measurement.Fill(data) && DbPhotometryUsable(data) &&
                        CompleteProduct(type);
    // These two run even when the chain has stopped early, which does no harm because
    // CreateLumType then discards the type.
    data.SetFromDatabase();
    data.ClearModified();
    return filled;
}
