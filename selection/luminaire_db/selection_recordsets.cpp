/*
 * Supplies the lists of a luminaire selection, from brands and application areas to families,
 * gears and colours, and the schema helpers shared with the product recordsets. Each recordset
 * picks its SQL by schema in GetDefaultSQL and keeps the same aliases for DoFieldExchange. Where
 * flat rows do not match the items of a list one to one, the cursor methods are overridden: brands
 * report an empty list, families merge neighbouring housings, and gears are gathered into flags
 * during Open. Callers can thus loop with IsEOF and MoveNext in the same way for both schemas.
 */
#include "luminaire_db/selection_recordsets.h"

#include "luminaire_db/orv_database.h"
#include "luminaire_db/query_conditions.h"

namespace {

// Slot i of m_letters stands for letter i here, so the array must not be longer than this text.
// The order is also the order in which flat gears are given out.
constexpr char kGearLetters[] = "ABCDE";

// The family part of Table1.housing in the engine: the flat families in
// order, so that the housings of one family follow each other.
constexpr const char* kFlatFamilyOrder =
    " ORDER BY CASE WHEN instr(housing, '/') > 1 THEN substr(housing, 1, instr(housing, '/') - 1)"
    " ELSE housing END COLLATE BINARY";

} // namespace

// Without a database the answer is false, so callers then take the relational branch.
bool IsFlatDatabase(const COrvRecordset& recordset) {
    const COrvDatabase* database = recordset.GetDatabase();
    return database && database->GetSchemaKind() == kSchemaFlat;
}

bool HasAdjPosition(const COrvRecordset& recordset) {
    const COrvDatabase* database = recordset.GetDatabase();
    return database && database->GetSchemaKind() == kSchemaRelational10;
}

// "ABC/2" gives "ABC"; "ABC" and "/2" come back whole, as a slash in first place has no family
// before it. kFlatFamilyOrder makes the same cut in SQL, where positions count from 1, and the two
// have to stay in step.
std::string FlatFamilyOfHousing(const std::string& housing) {
    const std::size_t slash = housing.find('/');
    return slash != std::string::npos && slash > 0 ? housing.substr(0, slash) : housing;
}

// An empty gear code is not one of these: it counts as a gear here.
bool IsNoGearLetter(const std::string& gearCode) {
    return gearCode == "X" || gearCode == "-";
}

// Needs Housing and CommercialFamily in the query's FROM list. A given code is bound on both
// tables, which also ties them together; without one, the join does that and keeps unrelated
// families and housings from being combined. An empty name puts no limit on the name.
void AddFamilyConditions(DaoConditions& conditions, const std::string& familyName,
                         const std::string& familyCode) {
    if (!familyCode.empty()) {
        conditions.Equal("Housing.FamilyCode", familyCode);
        conditions.Equal("CommercialFamily.FamilyCode", familyCode);
    } else {
        conditions.Join("CommercialFamily.FamilyCode", "Housing.FamilyCode");
    }
    if (!familyName.empty())
        conditions.Equal("CommercialFamily.FamilyName", familyName);
}

// --- brands ---

CRecSetBrand::CRecSetBrand(CDaoDatabase* database) : COrvRecordset(database) {
    m_nFields = 3;
}

// The flat schema has no brand query, so nothing is opened, Close has nothing to undo and IsEOF is
// true from the start.
void CRecSetBrand::OpenDefault() {
    if (!IsFlatDatabase(*this))
        COrvRecordset::OpenDefault();
}

void CRecSetBrand::Close() {
    if (!IsFlatDatabase(*this))
        COrvRecordset::Close();
}

bool CRecSetBrand::IsEOF() const {
    return IsFlatDatabase(*this) || COrvRecordset::IsEOF();
}

DaoQuery CRecSetBrand::GetDefaultSQL() {
    if (IsFlatDatabase(*this))
        return {};
    return {"SELECT DISTINCT BrandCode AS FldBrandCode, BrandName AS FldBrandName, "
            "BrandSequence AS FldBrandSequence FROM Brand ORDER BY BrandSequence",
            {}};
}

void CRecSetBrand::DoFieldExchange(CDaoFieldExchange& fx) {
    DFX_Text(fx, "FldBrandName", m_brandName);
    DFX_Text(fx, "FldBrandCode", m_brandCode);
    DFX_Long(fx, "FldBrandSequence", m_brandSequence);
}

// --- application areas ---

CRecSetApplAreaPerBrand::CRecSetApplAreaPerBrand(CDaoDatabase* database, std::string brandCode)
    : COrvRecordset(database), m_brandCode(std::move(brandCode)) {
    m_nFields = 1;
}

DaoQuery CRecSetApplAreaPerBrand::GetDefaultSQL() {
    // The brand plays no part here: the flat list covers the areas of the whole database.
    if (IsFlatDatabase(*this))
        return {"SELECT DISTINCT appl AS FldApplicationAreaCode FROM Table3", {}};
    DaoQuery query{"SELECT DISTINCT MainApplicationArea AS FldApplicationAreaCode "
                   "FROM CommercialFamily",
                   {}};
    DaoConditions conditions;
    conditions.Equal("CommercialFamily.BrandCode", m_brandCode);
    conditions.AppendTo(query);
    return query;
}

void CRecSetApplAreaPerBrand::DoFieldExchange(CDaoFieldExchange& fx) {
    DFX_Text(fx, "FldApplicationAreaCode", m_applicationAreaCode);
}

// --- families ---

CRecSetFamily::CRecSetFamily(CDaoDatabase* database, std::string brandCode,
                             const std::vector<std::string>& areas)
    : COrvRecordset(database), m_brandCode(std::move(brandCode)), m_areas(areas) {
    m_nFields = 2;
}

DaoQuery CRecSetFamily::GetDefaultSQL() {
    DaoConditions conditions;
    if (IsFlatDatabase(*this)) {
        // A row without a housing names no family.
        DaoQuery query{
            "SELECT DISTINCT housing AS FldFamilyCode, NULL AS FldFamilyName FROM Table4", {}};
        // An empty list of areas matches no family, rather than lifting the filter.
        conditions.EqualAny("appl", m_areas);
        conditions.Holds("length(housing) > 0");
        conditions.AppendTo(query);
        // Added after AppendTo because ORDER BY has to follow WHERE. MoveNext relies on this order
        // to meet each family once; the binary collation agrees with its exact string comparison.
        query.sql += kFlatFamilyOrder;
        return query;
    }
    DaoQuery query{"SELECT DISTINCT FamilyName AS FldFamilyName, FamilyCode AS FldFamilyCode "
                   "FROM CommercialFamily",
                   {}};
    conditions.Equal("CommercialFamily.BrandCode", m_brandCode);
    conditions.EqualAny("CommercialFamily.MainApplicationArea", m_areas);
    conditions.AppendTo(query);
    return query;
}

void CRecSetFamily::DoFieldExchange(CDaoFieldExchange& fx) {
    DFX_Text(fx, "FldFamilyCode", m_familyCode);
    DFX_Text(fx, "FldFamilyName", m_familyName);
}

// In the flat schema m_familyCode holds the full housing text, so read the family through this
// method and not from the field.
std::string CRecSetFamily::GetFamilyCode() const {
    return IsFlatDatabase(*this) ? FlatFamilyOfHousing(m_familyCode) : m_familyCode;
}

// Flat rows are housings, and several can share a family. From "ABC/1", with "ABC/2" and "DEF/1"
// following, one call lands on "DEF/1".
void CRecSetFamily::MoveNext() {
    if (!IsFlatDatabase(*this)) {
        COrvRecordset::MoveNext();
        return;
    }
    // Copied before the move, which overwrites the field it is derived from.
    const std::string family = GetFamilyCode();
    COrvRecordset::MoveNext();
    while (!COrvRecordset::IsEOF() && GetFamilyCode() == family)
        COrvRecordset::MoveNext();
}

// --- gears ---

CRecSetBallast::CRecSetBallast(CDaoDatabase* database, std::string brandCode,
                               std::string familyName, std::string familyCode)
    : COrvRecordset(database), m_brandCode(std::move(brandCode)),
      m_familyName(std::move(familyName)), m_familyCode(std::move(familyCode)) {
    m_nFields = 1;
}

DaoQuery CRecSetBallast::GetDefaultSQL() {
    DaoConditions conditions;
    if (IsFlatDatabase(*this)) {
        DaoQuery query{"SELECT DISTINCT blset AS FldGearCode FROM Table1", {}};
        conditions.Like("housing", DaoLikeBeginsWith(m_familyCode));
        conditions.AppendTo(query);
        return query;
    }
    DaoQuery query{"SELECT DISTINCT PhotometricProduct.GearCode AS FldGearCode "
                   "FROM Housing, PhotometricProduct, CommercialFamily",
                   {}};
    conditions.Equal("PhotometricProduct.BrandCode", m_brandCode);
    AddFamilyConditions(conditions, m_familyName, m_familyCode);
    conditions.Join("Housing.HousingName", "PhotometricProduct.HousingName");
    conditions.Join("Housing.BrandCode", "PhotometricProduct.BrandCode");
    conditions.AppendTo(query);
    // The flat branch needs no ORDER BY, since its gears are given out in the order of
    // kGearLetters.
    query.sql += " ORDER BY PhotometricProduct.GearCode";
    return query;
}

void CRecSetBallast::DoFieldExchange(CDaoFieldExchange& fx) {
    DFX_Text(fx, "FldGearCode", m_gearCode);
}

// For the flat schema this reads all rows at once and keeps only which letters occur: sets "AB"
// and "BD" set the flags of A, B and D. A set without such a letter, like "X", adds no gear.
// Clearing the flags first keeps a second open from inheriting letters.
void CRecSetBallast::Open(int openType, const DaoQuery* query, int options) {
    m_letters.fill(false);
    COrvRecordset::Open(openType, query, options);
    if (!IsFlatDatabase(*this))
        return;
    // The base methods are named explicitly because the class's own IsEOF looks at the flags,
    // which are still clear, and would end the loop before the first row.
    for (; !COrvRecordset::IsEOF(); COrvRecordset::MoveNext())
        for (std::size_t i = 0; i < m_letters.size(); ++i)
            if (m_gearCode.find(kGearLetters[i]) != std::string::npos)
                m_letters[i] = true;
}

bool CRecSetBallast::IsEOF() const {
    if (!IsFlatDatabase(*this))
        return COrvRecordset::IsEOF();
    for (bool letter : m_letters)
        if (letter)
            return false;
    return true;
}

// The flat gear is the first flag still set. It is written to m_gearCode, which after Open holds
// only what is left from reading the rows, so call this before using the field.
std::string CRecSetBallast::GetGearCode() {
    if (IsFlatDatabase(*this)) {
        for (std::size_t i = 0; i < m_letters.size(); ++i)
            if (m_letters[i]) {
                m_gearCode = std::string(1, kGearLetters[i]);
                break;
            }
    }
    return m_gearCode;
}

// Clearing the first set flag is the step forward: with A, B and D set, one call leaves B as the
// current gear.
void CRecSetBallast::MoveNext() {
    if (!IsFlatDatabase(*this)) {
        COrvRecordset::MoveNext();
        return;
    }
    for (bool& letter : m_letters)
        if (letter) {
            letter = false;
            return;
        }
}

// --- colours ---

CRecSetColour::CRecSetColour(CDaoDatabase* database, std::string brandCode, std::string familyName,
                             std::string familyCode, std::string gearCode)
    : COrvRecordset(database), m_brandCode(std::move(brandCode)),
      m_familyName(std::move(familyName)), m_familyCode(std::move(familyCode)),
      m_gearCode(std::move(gearCode)) {
    m_nFields = 1;
}

DaoQuery CRecSetColour::GetDefaultSQL() {
    if (IsFlatDatabase(*this)) {
        DaoConditions product;
        // These conditions are shared by both halves of the UNION below. Each AppendTo adds its
        // own copy of the values, so the two patterns are bound twice, in the order of the
        // placeholders.
        product.Like("Table1.housing", DaoLikeBeginsWith(m_familyCode));
        product.Like("Table1.blset", DaoLikeContains(m_gearCode));
        if (IsNoGearLetter(m_gearCode)) {
            DaoQuery query{"SELECT DISTINCT Table1.lampcol AS FldColourCode FROM Table1", {}};
            product.AppendTo(query);
            return query;
        }
        // The lamp's colours listed in Table5, and the product's own colour
        // when its lamp has none there.
        const std::string join = " FROM Table1 LEFT JOIN Table5 ON Table1.lamp = Table5.lamp";
        DaoQuery query{"SELECT Table5.lampcol AS FldColourCode" + join, {}};
        product.AppendTo(query);
        // UNION also removes duplicates, within each half and between them, so neither SELECT
        // needs DISTINCT.
        query.sql += " UNION SELECT Table1.lampcol AS FldColourCode" + join;
        // Works on a copy, so the extra condition stays out of the shared ones.
        DaoConditions unlisted = product;
        unlisted.Holds("Table5.lampcol IS NULL");
        unlisted.AppendTo(query);
        return query;
    }
    DaoQuery query{"SELECT DISTINCT LampFlux.ColourCode AS FldColourCode "
                   "FROM Housing, PhotometricProduct, LampFlux, CommercialFamily",
                   {}};
    DaoConditions conditions;
    conditions.Join("Housing.BrandCode", "PhotometricProduct.BrandCode");
    conditions.Join("Housing.HousingName", "PhotometricProduct.HousingName");
    conditions.Join("PhotometricProduct.LampName", "LampFlux.LampName");
    conditions.Join("PhotometricProduct.GearCode", "LampFlux.GearCode");
    AddFamilyConditions(conditions, m_familyName, m_familyCode);
    // An empty gear code gives the colours for all gears of the family.
    if (!m_gearCode.empty())
        conditions.Equal("PhotometricProduct.GearCode", m_gearCode);
    conditions.Equal("PhotometricProduct.BrandCode", m_brandCode);
    conditions.AppendTo(query);
    return query;
}

void CRecSetColour::DoFieldExchange(CDaoFieldExchange& fx) {
    DFX_Text(fx, "FldColourCode", m_colourCode);
}
