/*
 * Builds the queries for a family's products and for one product's gear, colour and lamp flux
 * combinations, and steps through their rows. Each recordset has separate SQL for the flat and the
 * relational schemas, but with the same column aliases, so one DoFieldExchange serves both.
 * Relational rows are taken as the base cursor gives them. The flat SQL does not compare a Table5
 * row's gear with the one wanted, so CRecSetLuminaires and CRecSetLampFlux filter rows after the
 * open and after each move. Their getters then choose between Table5 and Table1 values, which
 * makes the open a precondition for reading.
 */
#include "luminaire_db/product_list_recordsets.h"

#include <algorithm>
#include <cctype>

#include "luminaire_db/orv_database.h"
#include "luminaire_db/query_conditions.h"
#include "luminaire_db/selection_recordsets.h"

// --- products of a family for one gear ---

CRecSetLuminaires::CRecSetLuminaires(CDaoDatabase* database, std::string brandCode,
                                     std::string familyName, std::string familyCode,
                                     std::string gearCode)
    : COrvRecordset(database), m_brandCode(std::move(brandCode)),
      m_familyName(std::move(familyName)), m_familyCode(std::move(familyCode)),
      m_gearCode(std::move(gearCode)) {
    // Equal to the number of DFX calls in DoFieldExchange; a column added there has to be counted
    // here too.
    m_nFields = 8;
}

// Filtering needs the Table5 ballast column, which the flat query selects only for a real gear.
// For "X" or "-" that column is a constant NULL and there is nothing to compare.
bool CRecSetLuminaires::SkipsGears() const {
    return IsFlatDatabase(*this) && !IsNoGearLetter(m_gearCode);
}

DaoQuery CRecSetLuminaires::GetDefaultSQL() {
    DaoConditions conditions;
    if (IsFlatDatabase(*this)) {
        // The flat tables have no family or gear key of their own, so both are matched as patterns
        // on the housing and blset texts.
        conditions.Like("Table1.housing", DaoLikeBeginsWith(m_familyCode));
        conditions.Like("Table1.blset", DaoLikeContains(m_gearCode));
        const std::string common = "SELECT DISTINCT Table1.housing AS FldHousingName, "
                                   "Table1.optics AS FldOpticName, ";
        const std::string lamp = "Table1.nlps AS FldNrOfLamps, Table1.lamp AS FldLampName, "
                                 "Table1.lampcol AS FldColourCode, ";
        DaoQuery query;
        // Without a gear the join is left out, so a product is not repeated for the Table5 rows of
        // its lamp. With a gear, LEFT JOIN keeps a product whose lamp has no Table5 row; its
        // ballast code is then null. A lamp listed for gears A and B gives two rows whichever gear
        // was asked for, and SkipOtherGears passes over the wrong one.
        if (IsNoGearLetter(m_gearCode))
            query.sql = common + "'' AS FldAdjPosition, " + lamp +
                        "NULL AS FldColourCode5, NULL AS FldBallastCode5 FROM Table1";
        else
            query.sql = common + "NULL AS FldAdjPosition, " + lamp +
                        "Table5.lampcol AS FldColourCode5, Table5.ballast AS FldBallastCode5 "
                        "FROM Table1 LEFT JOIN Table5 ON Table1.lamp = Table5.lamp";
        conditions.AppendTo(query);
        return query;
    }
    // Schemas without a position column get a constant in its place, which keeps the column list
    // the same. The two Table5 aliases are NULL because GetValues reads them only for the flat
    // schema.
    DaoQuery query{
        "SELECT DISTINCT PhotometricProduct.HousingName AS FldHousingName, "
        "PhotometricProduct.OpticName AS FldOpticName, " +
            std::string(HasAdjPosition(*this) ? "PhotometricProduct.AdjPosition" : "''") +
            " AS FldAdjPosition, PhotometricProduct.NrOfLamps AS FldNrOfLamps, "
            "PhotometricProduct.LampName AS FldLampName, "
            "LampFlux.ColourCode AS FldColourCode, NULL AS FldColourCode5, "
            "NULL AS FldBallastCode5 "
            "FROM Housing, PhotometricProduct, LampFlux, CommercialFamily",
        {}};
    AddFamilyConditions(conditions, m_familyName, m_familyCode);
    conditions.Equal("PhotometricProduct.GearCode", m_gearCode);
    conditions.Equal("PhotometricProduct.BrandCode", m_brandCode);
    conditions.Join("PhotometricProduct.BrandCode", "Housing.BrandCode");
    conditions.Join("PhotometricProduct.HousingName", "Housing.HousingName");
    // Lamp and gear together select the LampFlux rows, so a product comes back once for each
    // colour its lamp has with this gear.
    conditions.Join("PhotometricProduct.LampName", "LampFlux.LampName");
    conditions.Join("PhotometricProduct.GearCode", "LampFlux.GearCode");
    conditions.AppendTo(query);
    return query;
}

void CRecSetLuminaires::DoFieldExchange(CDaoFieldExchange& fx) {
    DFX_Text(fx, "FldHousingName", m_housingName);
    DFX_Text(fx, "FldOpticName", m_opticName);
    DFX_Text(fx, "FldAdjPosition", m_adjPosition);
    DFX_Long(fx, "FldNrOfLamps", m_nrOfLamps);
    DFX_Text(fx, "FldLampName", m_lampName);
    DFX_Text(fx, "FldColourCode", m_colourCode);
    DFX_Text(fx, "FldColourCode5", m_colourCode5);
    DFX_Text(fx, "FldBallastCode5", m_ballastCode5);
}

// Moves forward to the next row that is either unlisted (null ballast code) or listed for the
// wanted gear. With gear B and rows A, B, C it passes A and stops on B; the next call, from C,
// runs to the end. It steps with the base MoveNext, since the class's own would call back into
// this method.
void CRecSetLuminaires::SkipOtherGears() {
    if (!SkipsGears())
        return;
    // At the end of the rows the code reads null, which ends the loop.
    while (!IsFieldNull(&m_ballastCode5) && m_ballastCode5 != m_gearCode && !IsEOF())
        COrvRecordset::MoveNext();
}

// MoveNext filters only the rows it moves to, so the first row has to be filtered here.
void CRecSetLuminaires::OpenDefault() {
    COrvRecordset::OpenDefault();
    if (!IsFlatDatabase(*this))
        return;
    SkipOtherGears();
    if (IsEOF()) {
        // Every row is listed for another gear: the first row stands in, as
        // not listed. An empty result stays empty.
        MoveFirst();
        // Nulling the ballast code makes GetValues report the Table1 colour and ballastListed 0
        // for this row. The remaining rows are all for other gears, so the next MoveNext runs to
        // the end and the caller sees exactly one row.
        if (!IsEOF() && !IsFieldNull(&m_ballastCode5) && m_ballastCode5 != m_gearCode)
            SetFieldNull(&m_ballastCode5);
    }
}

void CRecSetLuminaires::MoveNext() {
    COrvRecordset::MoveNext();
    SkipOtherGears();
}

// Colour and flag are chosen by the same test, so a caller can tell from ballastListed which table
// the colour came from. The null state of m_ballastCode5 decides, not its text, which is why
// OpenDefault can turn a row into an unlisted one.
void CRecSetLuminaires::GetValues(std::string& housing, std::string& optic,
                                  std::string& adjPosition, int32_t& nrOfLamps,
                                  std::string& lampName, std::string& colour,
                                  int32_t& ballastListed) const {
    housing = m_housingName;
    optic = m_opticName;
    adjPosition = m_adjPosition;
    nrOfLamps = m_nrOfLamps;
    lampName = m_lampName;
    if (IsFlatDatabase(*this) && !IsFieldNull(&m_ballastCode5)) {
        colour = m_colourCode5;
        ballastListed = 1;
    } else {
        colour = m_colourCode;
        ballastListed = 0;
    }
}

// --- products of a family with family and picture ---

CRecSetLuminaires1::CRecSetLuminaires1(CDaoDatabase* database, const std::string& brandCode,
                                       const std::string& familyName, const std::string& familyCode)
    : COrvRecordset(database), m_brandCode(brandCode), m_keyFamilyName(familyName),
      m_keyFamilyCode(familyCode) {
    m_nFields = 9;
}

// The flat query has no family or picture to offer and selects NULL for them; GetFamilyName and
// GetFamilyCode fall back on the key. The application area is the reverse case, filled only from
// the flat schema.
DaoQuery CRecSetLuminaires1::GetDefaultSQL() {
    DaoConditions conditions;
    if (IsFlatDatabase(*this)) {
        DaoQuery query{"SELECT DISTINCT Table1.housing AS FldHousingName, "
                       "Table1.optics AS FldOpticName, NULL AS FldAdjPosition, "
                       "Table1.nlps AS FldNrOfLamps, Table1.lamp AS FldLampName, "
                       "NULL AS FldFamilyCode, NULL AS FldFamilyName, NULL AS FldPictureCode, "
                       "Table1.appl AS FldApplAreaShort FROM Table1",
                       {}};
        conditions.Like("Table1.housing", DaoLikeBeginsWith(m_keyFamilyCode));
        conditions.AppendTo(query);
        return query;
    }
    DaoQuery query{
        "SELECT DISTINCT PhotometricProduct.HousingName AS FldHousingName, "
        "PhotometricProduct.OpticName AS FldOpticName, " +
            std::string(HasAdjPosition(*this) ? "PhotometricProduct.AdjPosition" : "NULL") +
            " AS FldAdjPosition, PhotometricProduct.NrOfLamps AS FldNrOfLamps, "
            "PhotometricProduct.LampName AS FldLampName, "
            "CommercialFamily.FamilyCode AS FldFamilyCode, "
            "CommercialFamily.FamilyName AS FldFamilyName, "
            "HousingOptics.PictureCode AS FldPictureCode, NULL AS FldApplAreaShort "
            "FROM Housing, PhotometricProduct, CommercialFamily, HousingOptics",
        {}};
    // The brand is fixed by value on three tables and reaches HousingOptics through its join.
    // Housing names are joined without the brand, so dropping one of these conditions could let in
    // another brand's housing of the same name.
    conditions.Equal("Housing.BrandCode", m_brandCode);
    AddFamilyConditions(conditions, m_keyFamilyName, m_keyFamilyCode);
    conditions.Equal("PhotometricProduct.BrandCode", m_brandCode);
    conditions.Join("Housing.HousingName", "PhotometricProduct.HousingName");
    // An inner match on brand, housing and optic: a product without such a HousingOptics row is
    // left out of the result.
    conditions.Join("HousingOptics.BrandCode", "PhotometricProduct.BrandCode");
    conditions.Join("HousingOptics.HousingName", "PhotometricProduct.HousingName");
    conditions.Join("HousingOptics.OpticName", "PhotometricProduct.OpticName");
    conditions.Equal("CommercialFamily.BrandCode", m_brandCode);
    conditions.AppendTo(query);
    return query;
}

void CRecSetLuminaires1::DoFieldExchange(CDaoFieldExchange& fx) {
    DFX_Text(fx, "FldHousingName", m_housingName);
    DFX_Text(fx, "FldOpticName", m_opticName);
    DFX_Text(fx, "FldAdjPosition", m_adjPosition);
    // Kept as text, unlike in CRecSetLuminaires; CRecSetLampFlux takes the number of lamps as text
    // and parses it itself.
    DFX_Text(fx, "FldNrOfLamps", m_nrOfLamps);
    DFX_Text(fx, "FldLampName", m_lampName);
    DFX_Text(fx, "FldFamilyName", m_familyName);
    DFX_Text(fx, "FldFamilyCode", m_familyCode);
    DFX_Text(fx, "FldPictureCode", m_pictureCode);
    DFX_Text(fx, "FldApplAreaShort", m_applAreaShort);
}

std::string CRecSetLuminaires1::GetFamilyName() const {
    return IsFlatDatabase(*this) ? m_keyFamilyCode : m_familyName;
}

std::string CRecSetLuminaires1::GetFamilyCode() const {
    return IsFlatDatabase(*this) ? m_keyFamilyCode : m_familyCode;
}

// --- gear, colour and lamp flux of one product ---

CRecSetLampFlux::CRecSetLampFlux(CDaoDatabase* database, const std::string& brandCode,
                                 const std::string& housingName, const std::string& opticName,
                                 const std::string& adjPosition, const std::string& nrOfLamps,
                                 const std::string& lampName)
    : COrvRecordset(database), m_brandCode(brandCode), m_housingName(housingName),
      m_opticName(opticName), m_adjPosition(adjPosition), m_nrOfLamps(nrOfLamps),
      m_lampName(lampName) {
    m_nFields = 6;
}

// The lamp count is parsed first because both schemas compare it as a number. "2" binds 2, while
// an empty text or "2x" adds a condition that is never true, so the query stays valid and returns
// no rows.
DaoQuery CRecSetLampFlux::GetDefaultSQL() {
    DaoConditions conditions;
    int32_t lamps = 0;
    const bool lampsValid = ParseDecimalInt(m_nrOfLamps, lamps);
    if (IsFlatDatabase(*this)) {
        // Selects the values of both sources side by side, since the choice between Table5 and
        // Table1 is made only after the first row is read.
        DaoQuery query{"SELECT DISTINCT Table5.ballast AS FldBallastCode, "
                       "Table5.lampcol AS FldColourCode, Table5.laflux AS FldLampFlux, "
                       "Table1.laflux AS FldLampFluxFromTable1, "
                       "Table1.lampcol AS FldColourCodeFromTable1, Table1.blset AS FldBallastSet "
                       "FROM Table1 LEFT JOIN Table5 ON Table1.lamp = Table5.lamp",
                       {}};
        conditions.Equal("Table1.housing", m_housingName);
        conditions.Equal("Table1.optics", m_opticName);
        conditions.Equal("Table1.lamp", m_lampName);
        if (lampsValid)
            conditions.Equal("Table1.nlps", int64_t{lamps});
        else
            conditions.Never();
        conditions.AppendTo(query);
        return query;
    }
    DaoQuery query{"SELECT DISTINCT LampFlux.GearCode AS FldBallastCode, "
                   "LampFlux.ColourCode AS FldColourCode, LampFlux.LampFlux AS FldLampFlux, "
                   "NULL AS FldLampFluxFromTable1, NULL AS FldColourCodeFromTable1, "
                   "NULL AS FldBallastSet FROM LampFlux, PhotometricProduct",
                   {}};
    conditions.Equal("LampFlux.LampName", m_lampName);
    conditions.Join("LampFlux.GearCode", "PhotometricProduct.GearCode");
    conditions.Equal("PhotometricProduct.BrandCode", m_brandCode);
    conditions.Equal("PhotometricProduct.HousingName", m_housingName);
    conditions.Equal("PhotometricProduct.OpticName", m_opticName);
    // The position is compared only where the column exists; naming it in another schema would
    // make the query fail.
    if (HasAdjPosition(*this))
        conditions.Equal("PhotometricProduct.AdjPosition", m_adjPosition);
    if (lampsValid)
        conditions.Equal("PhotometricProduct.NrOfLamps", int64_t{lamps});
    else
        conditions.Never();
    conditions.Equal("PhotometricProduct.LampName", m_lampName);
    conditions.AppendTo(query);
    return query;
}

void CRecSetLampFlux::DoFieldExchange(CDaoFieldExchange& fx) {
    DFX_Text(fx, "FldBallastCode", m_ballastCode);
    DFX_Text(fx, "FldColourCode", m_colourCode);
    DFX_Text(fx, "FldColourCodeFromTable1", m_colourCodeFromTable1);
    DFX_Text(fx, "FldBallastSet", m_ballastSet);
    DFX_Single(fx, "FldLampFlux", m_lampFlux);
    DFX_Single(fx, "FldLampFluxFromTable1", m_lampFluxFromTable1);
}

// Letter mode means the gears come from the letters of m_ballastSet, and colour and flux from
// Table1, while the cursor stays on its row. Otherwise each row is one combination.
bool CRecSetLampFlux::InLetterMode() const {
    return IsFlatDatabase(*this) && m_ballastListed == 0;
}

void CRecSetLampFlux::Open(int openType, const DaoQuery* query, int options) {
    // Both flags are reset before the base open, so that a reopened recordset does not carry over
    // the letter mode of its last run and IsEOF asks the cursor again.
    m_modeChosen = 0;
    m_ballastListed = 1;
    COrvRecordset::Open(openType, query, options);
    if (!IsFlatDatabase(*this))
        return;
    // The open stands on the first row already; an empty result has none,
    // its columns read null and the letter mode then has no set to give.
    ChooseMode();
    // Has to follow ChooseMode, as it does nothing in letter mode.
    SkipGearsOutsideSet();
}

// Settles the mode once per open, from the row the cursor stands on. Later rows do not change it,
// so the getters keep to one source for the whole run.
void CRecSetLampFlux::ChooseMode() {
    if (m_modeChosen)
        return;
    m_modeChosen = 1;
    // Set "ABC" with ballast code "B" is listed, and so is an empty code. Set "ABC" with code "E",
    // a null code, or a set of "-" or "X" leads to letter mode.
    const bool setNamesGears = !m_ballastSet.empty() && m_ballastSet != "-" && m_ballastSet != "X";
    const bool listed =
        !IsFieldNull(&m_ballastCode) && setNamesGears &&
        (m_ballastCode.empty() || m_ballastSet.find(m_ballastCode) != std::string::npos);
    m_ballastListed = listed ? 1 : 0;
}

// An empty ballast code belongs to no particular gear and is let through. With set "AB", rows for
// A, C and B are seen as A and B.
void CRecSetLampFlux::SkipGearsOutsideSet() {
    if (InLetterMode())
        return;
    while (!COrvRecordset::IsEOF() && !m_ballastCode.empty() &&
           m_ballastSet.find(m_ballastCode) == std::string::npos)
        COrvRecordset::MoveNext();
}

// In letter mode the end is reached when the set is used up, whatever rows the cursor still has.
bool CRecSetLampFlux::IsEOF() const {
    return InLetterMode() ? m_ballastSet.empty() : COrvRecordset::IsEOF();
}

void CRecSetLampFlux::MoveNext() {
    if (!IsFlatDatabase(*this)) {
        COrvRecordset::MoveNext();
        return;
    }
    if (InLetterMode()) {
        // Letter mode consumes the set from the front: "ABC" gives A, then B, then C, and is then
        // empty, which IsEOF reports as the end. m_ballastSet therefore no longer holds the
        // column's full text after a move.
        if (!m_ballastSet.empty())
            m_ballastSet.erase(0, 1);
        return;
    }
    COrvRecordset::MoveNext();
    SkipGearsOutsideSet();
}

// In letter mode the current gear is the first letter left in the set. A set of "-", "X" or "x"
// gives the single gear "X".
std::string CRecSetLampFlux::GetBallastCode() const {
    if (!InLetterMode())
        return m_ballastCode;
    std::string upper = m_ballastSet;
    // Upper case serves only the comparison; the letter returned keeps its own case. The unsigned
    // char parameter matters because std::toupper is undefined for negative values.
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (!upper.empty() && upper != "-" && upper != "X")
        return m_ballastSet.substr(0, 1);
    return "X";
}

// Colour and flux switch on the same mode as the gear, so the three always describe one source.
std::string CRecSetLampFlux::GetColourCode() const {
    return InLetterMode() ? m_colourCodeFromTable1 : m_colourCode;
}

float CRecSetLampFlux::GetLampFlux() const {
    return InLetterMode() ? m_lampFluxFromTable1 : m_lampFlux;
}
