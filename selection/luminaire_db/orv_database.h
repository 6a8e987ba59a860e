//-----------------------------------------------------------------------------
// The connection to the luminaire database: opens the maker's file
// read-only and exclusively (a second try under the database password when
// the engine asks for one), tells which generation of tables it follows,
// reads its identification values, and gives the lookups and display texts
// of gears, application areas and measurement states.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "luminaire_db/dao_database.h"

// Schema kinds: the generation of the open file.
inline constexpr int32_t kSchemaLaterRelational = 0; // another "1." version, read as kind 3
inline constexpr int32_t kSchemaFlat = 1;            // numbered tables, version "0.0"
inline constexpr int32_t kSchemaRelational10 = 2;    // "1.0", with AdjPosition
inline constexpr int32_t kSchemaRelational11 = 3;    // "1.1", texts per language

// The language whose texts stand in for a missing one.
inline constexpr const char* kFallbackLanguage = "UK";

class COrvDatabase : public CDaoDatabase {
public:
    COrvDatabase() = default;

    // True when the file is open and its generation is known; messages 160
    // and 47 (kind 3) with showMessages. Callers close an open connection
    // first.
    bool Open(const std::string& path, bool showMessages);
    // The plain open of the layer. Its second argument has no default here,
    // so a call with a path and one flag always means the open above (the
    // base's defaults made such a call ambiguous).
    void Open(const std::string& path, bool exclusive, bool readOnly,
              const std::string& connect = "") override {
        CDaoDatabase::Open(path, exclusive, readOnly, connect);
    }

    int32_t GetSchemaKind() const { return m_schemaKind; }
    std::string GetCountryCode() const { return m_countryCode; }
    std::string GetPreferredColour() const { return m_preferredColour; }
    std::string GetCreationDate() const { return m_creationDate; }
    std::string GetPortfolioCode() const { return m_portfolioCode; }

    // Whether the open database has a table of that name, letter case
    // ignored; false when closed or on any engine error.
    bool TableExists(const std::string& name) const;

    // The first row of the table whose condition columns equal the values;
    // true when there is one, and outputValues then holds its output
    // columns. Engine errors count as no row.
    bool Lookup(const std::string& table, const std::vector<std::string>& conditionColumns,
                const std::vector<std::string>& conditionValues,
                const std::vector<std::string>& outputColumns,
                std::vector<std::string>& outputValues);
    // One output column by one or two conditions; result is set only when a
    // row matches.
    bool LookupValue(const std::string& table, const std::string& column, const std::string& value,
                     const std::string& outputColumn, std::string& result);
    bool LookupValue(const std::string& table, const std::string& column1,
                     const std::string& value1, const std::string& column2,
                     const std::string& value2, const std::string& outputColumn,
                     std::string& result);

    std::string GetGearText(const std::string& gearCode, const std::string& language);
    std::string GetApplicationAreaText(const std::string& applicationArea,
                                       const std::string& language);
    // The measurement status number of a status text, by its first letter.
    static int MeasurementStatusCode(const std::string& statusText);

private:
    std::string VersionText(bool* closeAfter);
    std::string VersionValue(const char* column);
    bool LanguageLookup(const char* table, const char* keyColumn, const std::string& key,
                        const std::string& language, std::string& text);

    int32_t m_schemaKind = 0;
    std::string m_countryCode;
    std::string m_preferredColour;
    std::string m_creationDate;
    std::string m_portfolioCode;
};

// The fixed display text of a gear code and of an application-area code.
std::string FixedGearText(const std::string& gearCode);
std::string FixedApplicationAreaText(const std::string& code);
