/*
 * Describes both generations of the luminaire database as constant table lists and turns them into
 * SQLite statements. Creating a schema walks one list, builds a "CREATE TABLE" text for each entry
 * and runs it. Inserting a row takes a separate path: it prepares a statement with one mark per
 * column, binds the values and steps it once. Names go into the SQL text through the quoting
 * function, while row values are bound as parameters. Engine failures on either path leave as
 * CDaoException.
 */
#include "luminaire_db/db_schema.h"

#include <sqlite3.h>
#include <strings.h>

#include <optional>
#include <string>

#include "base/text_encoding.h"
#include "luminaire_db/dao_exception.h"

namespace {

using T = DbColumnType;

// The list is built on the first call and lives until the program ends, so references to it and
// pointers to its entries stay valid. The order of entries is the order of creation.
const std::vector<DbTable>& FlatTables() {
    static const std::vector<DbTable> tables = {
        {"Table1", {{"housing", T::Text},   {"optics", T::Text},    {"lamp", T::Text},
                    {"nlps", T::Long},      {"blset", T::Text},     {"lampcol", T::Text},
                    {"appl", T::Text},      {"mcod", T::Text},      {"geotype", T::Long},
                    {"geol1", T::Single},   {"geol2", T::Single},   {"geol3", T::Single},
                    {"opttype", T::Long},   {"optl1", T::Single},   {"optl2", T::Single},
                    {"optl3", T::Single},   {"sidea", T::Any},      {"topa", T::Any},
                    {"surf76", T::Single},  {"invo", T::Single},    {"laflux", T::Single},
                    {"inpw", T::Single},    {"luba", T::Single},    {"date", T::Text},
                    {"status", T::Text},    {"txts", T::Text},      {"ciecod1", T::Single},
                    {"ciecod2", T::Single}, {"ciecod3", T::Single}, {"ciecod4", T::Single},
                    {"ciecod5", T::Single}, {"shc", T::Single},     {"shl", T::Single},
                    {"orig", T::Text}}},
        {"Table2",
         {{"mcod", T::Text},
          {"ptyp", T::Text},
          {"symcon", T::Long},
          {"symplane", T::Long},
          {"tlme", T::Double},
          {"bangle", T::Double},
          {"ncon", T::Long},
          {"npla", T::Long},
          {"cona", T::Text},
          {"plana", T::Text},
          {"itable", T::Text}}},
        {"Table3", {{"appl", T::Text}}},
        {"Table4", {{"housing", T::Text}, {"appl", T::Text}}},
        {"Table5",
         {{"lamp", T::Text},
          {"lampcol", T::Text},
          {"ballast", T::Text},
          {"laflux", T::Single},
          {"p1", T::Single},
          {"p2", T::Single},
          {"p3", T::Single},
          {"p4", T::Single}}},
        // Must exist; nothing is read from it.
        {"table6", {}},
    };
    return tables;
}

// Same lifetime as the flat list. Tables refer to each other by columns of equal name, such as
// MeasurementCode in PhotometricProduct, Measurement and IntensityTable; the list declares no
// keys, so a renamed column must be changed in each table that shares it.
const std::vector<DbTable>& RelationalTables() {
    static const std::vector<DbTable> tables = {
        {"Version",
         {{"Version", T::Text},
          {"CountryCode", T::Text},
          {"PreferredColour", T::Text},
          {"CreationDate", T::Text},
          {"PortfolioCode", T::Text}}},
        {"Brand", {{"BrandCode", T::Text}, {"BrandName", T::Text}, {"BrandSequence", T::Long}}},
        {"CommercialFamily",
         {{"BrandCode", T::Text},
          {"FamilyCode", T::Text},
          {"FamilyName", T::Text},
          {"MainApplicationArea", T::Text}}},
        {"Housing",
         {{"BrandCode", T::Text},
          {"HousingName", T::Text},
          {"FamilyCode", T::Text},
          {"GeometricType", T::Long},
          {"GeometricLength1", T::Single},
          {"GeometricLength2", T::Single},
          {"GeometricLength3", T::Single}}},
        {"HousingOptics",
         {{"BrandCode", T::Text},
          {"HousingName", T::Text},
          {"OpticName", T::Text},
          {"OpticalType", T::Long},
          {"OpticalLength1", T::Single},
          {"OpticalLength2", T::Single},
          {"OpticalLength3", T::Single},
          {"Surface76", T::Single},
          {"Surface85", T::Single},
          {"PictureCode", T::Text}}},
        // AdjPosition belongs to the generation "1.0" only.
        {"PhotometricProduct",
         {{"BrandCode", T::Text},
          {"HousingName", T::Text},
          {"OpticName", T::Text},
          {"LampName", T::Text},
          {"NrOfLamps", T::Long},
          {"GearCode", T::Text},
          {"AdjPosition", T::Text},
          {"MeasurementCode", T::Text},
          {"CorrectionFactor", T::Single},
          {"DateLastModified", T::Text},
          {"Measured", T::Boolean},
          {"ReleaseStatus", T::Text}}},
        {"Measurement",
         {{"MeasurementCode", T::Text},
          {"MeasurementSystem", T::Any},
          {"MeasurementStatus", T::Text},
          {"MeasurementDate", T::Text},
          {"DateLastApproved", T::Text},
          {"DateLastModified", T::Text},
          {"LumenBasis", T::Single},
          {"SymmetryCodeCones", T::Long},
          {"SymmetryCodePlanes", T::Long},
          {"TextualInfo", T::Text},
          {"TiltAtMeasurement", T::Double},
          {"B_Angle", T::Double}}},
        {"MeasurementSystem", {{"MeasurementSystem", T::Any}, {"MeasurementSystemShort", T::Text}}},
        {"IntensityTable",
         {{"MeasurementCode", T::Text},
          {"NrConeAngles", T::Long},
          {"NrPlaneAngles", T::Long},
          {"ListConeAngles", T::Text},
          {"ListPlaneAngles", T::Text},
          {"ListIntensityValues", T::Text}}},
        {"PhotometricPerformance",
         {{"MeasurementCode", T::Text},
          {"CIE_code1", T::Single},
          {"CIE_code2", T::Single},
          {"CIE_code3", T::Single},
          {"LumenDown", T::Single},
          {"LumenTotal", T::Single},
          {"K_Factor", T::Long},
          {"SpaceHeightRatioC", T::Single},
          {"SpaceHeightRatioL", T::Single},
          {"UTE_Classification", T::Text},
          {"VBA0", T::Single},
          {"VBA180", T::Single}}},
        {"Lamp", {{"LampName", T::Text}, {"LampType", T::Text}, {"Wattage", T::Single}}},
        {"LampClass",
         {{"LampType", T::Text}, {"ColourFactor", T::Single}, {"InputVoltage", T::Single}}},
        {"LampGear", {{"GearCode", T::Text}}},
        {"Colour", {{"ColourCode", T::Text}, {"ColourName", T::Text}}},
        {"LampFlux",
         {{"LampName", T::Text},
          {"GearCode", T::Text},
          {"ColourCode", T::Text},
          {"LampFlux", T::Single}}},
        {"LampPower",
         {{"LampName", T::Text},
          {"GearCode", T::Text},
          {"NrOfLamps", T::Long},
          {"PowerConsumption", T::Single}}},
        {"Picture", {{"PictureCode", T::Text}, {"Picture", T::Bytes}}},
        {"GearLang", {{"GearCode", T::Text}, {"LanguageCode", T::Text}, {"GearLang", T::Text}}},
        {"ApplicationArea", {{"ApplicationAreaName", T::Text}, {"ApplicationAreaShort", T::Text}}},
        {"ApplicationAreaLang",
         {{"ApplicationAreaName", T::Text},
          {"LanguageCode", T::Text},
          {"ApplicationAreaLang", T::Text}}},
        {"MeasurementStatus",
         {{"MeasurementStatus", T::Text}, {"MeasurementStatusShort", T::Text}}},
    };
    return tables;
}

// Column types of the engine. Text compares without regard to letter case,
// as the Jet engine compares.
const char* SqlType(DbColumnType type) {
    // The declared type also sets SQLite's column affinity, which converts on storing: an integer
    // 5 put into a Single column is kept as 5.0, and the text "12" put into a Long column becomes
    // the integer 12.
    switch (type) {
    case T::Text:
        return "TEXT COLLATE NOCASE";
    case T::Long:
    case T::Boolean:
        return "INTEGER";
    case T::Single:
    case T::Double:
        return "REAL";
    case T::Bytes:
        return "BLOB";
    // Without a declared type SQLite converts nothing, so the text "1" stays a text and does not
    // become equal to the integer 1.
    case T::Any:
        return "";
    }
    // Reached only by a value outside the enumerators, which is then treated like Any.
    return "";
}

} // namespace

// Returns the shared list itself, not a copy.
const std::vector<DbTable>& DbSchemaTables(DbGeneration generation) {
    return generation == DbGeneration::Flat ? FlatTables() : RelationalTables();
}

// Compares whole names, so "TABLE6" finds "table6" but "Table" finds nothing. The flat list is
// searched first and would win if a name were ever added to both. The pointer leads into the
// static lists: the caller must not free it.
const DbTable* FindDbTable(const std::string& name) {
    for (DbGeneration generation : {DbGeneration::Flat, DbGeneration::Relational})
        for (const DbTable& table : DbSchemaTables(generation))
            if (strcasecmp(table.name, name.c_str()) == 0)
                return &table;
    return nullptr;
}

// Doubling an inner quote keeps it from ending the identifier early: a"b becomes "a""b". Names
// that are SQL keywords or hold spaces also pass as plain identifiers this way.
std::string DbQuoteName(const std::string& name) {
    std::string quoted = "\"";
    for (char c : name) {
        quoted += c;
        if (c == '"')
            quoted += '"';
    }
    return quoted + "\"";
}

// Writes names and types only, with no keys or constraints, so the tables accept duplicate rows
// and nulls. For Table4 with no columns given the result is CREATE TABLE "Table4" ("housing" TEXT
// COLLATE NOCASE, "appl" TEXT COLLATE NOCASE). Given columns replace the table's own and are not
// compared with them.
std::string DbCreateTableSql(const DbTable& table, const std::vector<DbColumn>& columns) {
    const std::vector<DbColumn>& chosen = columns.empty() ? table.columns : columns;
    std::string sql = "CREATE TABLE " + DbQuoteName(table.name) + " (";
    if (chosen.empty()) // a table needs one column; the flat sixth table has none we read
        sql += "\"id\" INTEGER";
    for (std::size_t i = 0; i < chosen.size(); ++i) {
        sql += (i ? ", " : "") + DbQuoteName(chosen[i].name);
        const std::string type = SqlType(chosen[i].type);
        // A column of type Any is written as its name alone, as "sidea" in Table1.
        if (!type.empty())
            sql += " " + type;
    }
    return sql + ")";
}

// Any result rows are dropped, since no callback is given.
void ExecDbStatement(sqlite3* db, const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        // SQLite allocates the message, so it is copied first and freed before the throw. It can
        // be null, for instance when memory runs out, hence the fixed text.
        const std::string text = error ? error : "database statement failed";
        sqlite3_free(error);
        throw CDaoException(kDaoErrorEngine, text);
    }
}

// The statements have no IF NOT EXISTS, so a table that is already there makes this throw. Tables
// created before a failure remain unless the caller has a transaction open and rolls it back.
void CreateDbSchema(sqlite3* db, DbGeneration generation) {
    for (const DbTable& table : DbSchemaTables(generation))
        ExecDbStatement(db, DbCreateTableSql(table));
}

namespace {

// Binds a UTF-8 text in the database's code page, Windows-1252; a text that
// code page cannot hold is refused rather than stored with '?'.
void BindStoredText(sqlite3_stmt* statement, int index, const std::string& text) {
    const std::optional<std::string> stored = Windows1252FromUtf8(text);
    if (!stored) {
        // The exception passes over the finalize in InsertDbRow, so the statement is released
        // here; the caller must not touch it afterwards.
        sqlite3_finalize(statement);
        throw CDaoException(kDaoErrorEngine,
                            "the text \"" + text + "\" cannot be stored in the database");
    }
    // SQLITE_TRANSIENT makes SQLite take its own copy, needed because the converted text is gone
    // when this function returns, before the statement is stepped. The length is that of the
    // converted bytes: "é" is two bytes in UTF-8 but one, E9, here.
    sqlite3_bind_text(statement, index, stored->data(), static_cast<int>(stored->size()),
                      SQLITE_TRANSIENT);
}

} // namespace

// The value at a position belongs to the column at the same position, so both lists need the same
// length and order. Columns "housing" and "appl" of Table4 give INSERT INTO "Table4" ("housing",
// "appl") VALUES (?, ?). At least one column is needed, as SQLite rejects an empty list. The table
// name is not looked up in the lists above, and a column left out gets its default, null in tables
// created here.
void InsertDbRow(sqlite3* db, const std::string& table, const std::vector<std::string>& columns,
                 const std::vector<DbValue>& values) {
    std::string sql = "INSERT INTO " + DbQuoteName(table) + " (";
    std::string marks;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        sql += (i ? ", " : "") + DbQuoteName(columns[i]);
        marks += i ? ", ?" : "?";
    }
    sql += ") VALUES (" + marks + ")";
    sqlite3_stmt* statement = nullptr;
    // A failed prepare leaves the statement null, so there is nothing to finalize before throwing.
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
        throw CDaoException(kDaoErrorEngine, sqlite3_errmsg(db));
    for (std::size_t i = 0; i < values.size(); ++i) {
        // SQLite numbers its parameters from 1, the vector from 0.
        const int index = static_cast<int>(i) + 1;
        const DbValue& value = values[i];
        // The alternative the variant holds picks the bind call, whatever type the column
        // declares; a nullptr value matches none of the tests and ends in the last branch as null.
        if (const auto* integer = std::get_if<int64_t>(&value))
            sqlite3_bind_int64(statement, index, *integer);
        else if (const auto* real = std::get_if<double>(&value))
            sqlite3_bind_double(statement, index, *real);
        else if (const auto* text = std::get_if<std::string>(&value))
            BindStoredText(statement, index, *text);
        else if (const auto* bytes = std::get_if<std::vector<uint8_t>>(&value))
            sqlite3_bind_blob(statement, index, bytes->data(), static_cast<int>(bytes->size()),
                              SQLITE_TRANSIENT);
        else
            sqlite3_bind_null(statement, index);
    }
    // An INSERT without a RETURNING clause yields no rows, so success is SQLITE_DONE on the first
    // step. The result is saved so that the statement is finalized on success and failure alike
    // before the check; the error text belongs to the connection and is still readable then.
    const int step = sqlite3_step(statement);
    sqlite3_finalize(statement);
    if (step != SQLITE_DONE)
        throw CDaoException(kDaoErrorEngine, sqlite3_errmsg(db));
}
