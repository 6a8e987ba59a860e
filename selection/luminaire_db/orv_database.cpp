/*
 * Opens a luminaire database, determines its schema generation and answers lookups in the way that
 * generation needs. Open must succeed first: it sets m_schemaKind from VersionText, and
 * GetGearText and GetApplicationAreaText branch on that value. Their table reads go through
 * LanguageLookup and LookupValue to Lookup, which runs a CRecSetTableLookup. Where no table text
 * is found they fall back to fixed dialog texts or to the code itself, so a failed lookup never
 * reaches the caller as an exception.
 */
#include "luminaire_db/orv_database.h"

#include <cctype>

#include "base/application_area.h"
#include "luminaire_db/dao_exception.h"
#include "luminaire_db/db_environment.h"
#include "luminaire_db/orv_recordset.h"

namespace {

// Pairs a code with the number of its dialog text.
struct CodeText {
    const char* code;
    int dialogText; // 0: the empty text
};

// "N/A" is listed with 0 so that it shows as empty; left out, it would show as the code itself.
constexpr CodeText kGearTexts[] = {{"CON", 536}, {"CON-1", 537}, {"CON-LL", 538},
                                   {"HF", 539},  {"HF-1", 540},  {"N/A", 0}};

// Codes compare exactly; a code of no entry is its own text.
template <std::size_t N>
std::string FixedText(const CodeText (&table)[N], const std::string& code) {
    // For example "CON-LL" gives dialog text 538, while "con-ll" matches no entry and comes back
    // unchanged.
    for (const CodeText& entry : table)
        if (code == entry.code)
            return entry.dialogText ? DbDialogText(entry.dialogText) : std::string();
    return code;
}

// The gear codes of the flat generation's gear letters.
std::string GearCodeOfLetter(char letter) {
    // The cast keeps a character above 127 from reaching toupper as a negative number, which is
    // undefined. Note that the letters do not follow the order of the code table: B is "CON-LL"
    // and C is "CON-1".
    switch (std::toupper(static_cast<unsigned char>(letter))) {
    case 'A':
        return "CON";
    case 'B':
        return "CON-LL";
    case 'C':
        return "CON-1";
    case 'D':
        return "HF-1";
    case 'E':
        return "HF";
    default:
        // Any other letter ends as the empty text, since FixedGearText maps "N/A" to it.
        return "N/A";
    }
}

// One column of the Version table's rows, as text.
class CRecSetVersionColumn : public COrvRecordset {
public:
    // Keeps the pointer, not a copy, so column must outlive the recordset; the callers pass string
    // literals. m_nFields has to equal the number of fields exchanged in DoFieldExchange.
    CRecSetVersionColumn(CDaoDatabase* database, const char* column)
        : COrvRecordset(database), m_column(column) {
        m_nFields = 1;
    }
    DaoQuery GetDefaultSQL() override {
        // The name enters the SQL unquoted, so it must be a plain fixed column name. The alias
        // lets one DoFieldExchange serve every column.
        return {std::string("SELECT ") + m_column + " AS FldValue FROM Version", {}};
    }
    void DoFieldExchange(CDaoFieldExchange& fx) override { DFX_Text(fx, "FldValue", m_value); }

    std::string m_value;

private:
    const char* m_column;
};

} // namespace

std::string FixedGearText(const std::string& gearCode) {
    return FixedText(kGearTexts, gearCode);
}

std::string FixedApplicationAreaText(const std::string& code) {
    // Here 0 means that the code has no dialog text, and the code is shown instead; in kGearTexts
    // 0 means the empty text.
    const int text = ApplicationAreaDialogText(code);
    return text ? DbDialogText(text) : code;
}

bool COrvDatabase::Open(const std::string& path, bool showMessages) {
    bool result = true;
    try {
        try {
            // The first try uses no password. Only a wrong-password error leads to the second try;
            // any other error is rethrown to the outer handler, which also catches a failure of
            // the second try.
            CDaoDatabase::Open(path, true, true, "");
        } catch (const CDaoException& e) {
            if (e.GetErrorNumber() != kDaoErrorWrongPassword)
                throw;
            CDaoDatabase::Open(path, true, true, ";PWD=" + DbPassword());
        }
    } catch (const CDaoException& e) {
        if (showMessages) {
            if (e.GetErrorNumber() == kDaoErrorHelperMissing)
                ReportDbMessage(kMessageDatabaseHelperMissing, e.what());
            else
                ReportDbMessage(kMessageDatabaseCannotOpen, "");
        }
        return false;
    }

    bool closeAfter = false;
    const std::string version = VersionText(&closeAfter);
    // The failure is only noted here and not returned at once, so the version checks below can
    // still show their message.
    if (closeAfter) {
        Close();
        result = false;
    }
    // Empty means that neither a readable Version table nor the full set of numbered tables was
    // found.
    if (version.empty()) {
        Close();
        if (showMessages)
            ReportDbMessage(kMessageDatabaseCannotOpen, "");
        return false;
    }
    if (version == "0.0") {
        m_schemaKind = kSchemaFlat;
    } else if (version == "1.0") {
        m_schemaKind = kSchemaRelational10;
    } else if (version == "1.1") {
        m_schemaKind = kSchemaRelational11;
    } else {
        // Kind 0 is also the value before any Open, so the kind alone does not show that a file is
        // open.
        m_schemaKind = kSchemaLaterRelational;
        // At least one character must follow "1.": "1.2" and "1.10" are accepted, "1." and "2.0"
        // are not.
        if (version.size() < 3 || version.compare(0, 2, "1.") != 0) {
            if (showMessages)
                ReportDbMessage(kMessageDatabaseUnknownVersion, path);
            Close();
            result = false;
        }
    }
    if (!result)
        return false;

    // The flat generation has no identification values. All four members are assigned either way,
    // so a second successful Open does not keep values of the file before.
    const bool relational = m_schemaKind != kSchemaFlat && TableExists("Version");
    m_countryCode = relational ? VersionValue("CountryCode") : "";
    m_preferredColour = relational ? VersionValue("PreferredColour") : "";
    m_creationDate = relational ? VersionValue("CreationDate") : "";
    m_portfolioCode = relational ? VersionValue("PortfolioCode") : "";
    return true;
}

// The version text: the Version table's (closeAfter set when it does not
// hold exactly one row), "0.0" for the six numbered tables, else empty.
std::string COrvDatabase::VersionText(bool* closeAfter) {
    // A Version table takes precedence: when it exists, the numbered tables are not looked at.
    // closeAfter is written only on this path, so the caller must set it to false beforehand.
    if (TableExists("Version")) {
        std::string version;
        int rows = 0;
        try {
            CRecSetVersionColumn recordset(this, "Version");
            recordset.Open(dbOpenSnapshot);
            // Counts the rows while keeping the text of the last one; the count is what decides
            // closeAfter.
            for (; !recordset.IsEOF(); recordset.MoveNext(), ++rows)
                version = recordset.m_value;
        } catch (const CDaoException&) {
            // An engine error is treated like an empty table: no version, and closeAfter set
            // because 0 is not 1.
            rows = 0;
            version.clear();
        }
        *closeAfter = rows != 1;
        return version;
    }
    // All six tables must be there; a single absent one makes the file unknown.
    for (const char* table : {"table1", "table2", "table3", "table4", "table5", "table6"})
        if (!TableExists(table))
            return "";
    return "0.0";
}

std::string COrvDatabase::VersionValue(const char* column) {
    try {
        CRecSetVersionColumn recordset(this, column);
        recordset.Open(dbOpenSnapshot);
        // Takes the first row, or the empty text when there is none. An engine error gives the
        // empty text too, so an identification value that cannot be read does not fail Open.
        return recordset.IsEOF() ? std::string() : recordset.m_value;
    } catch (const CDaoException&) {
        return "";
    }
}

bool COrvDatabase::TableExists(const std::string& name) const {
    if (!IsOpen())
        return false;
    try {
        // The sizes are compared first because std::equal reads as many characters from name as
        // the table name has.
        for (const std::string& table : GetTableNames())
            if (table.size() == name.size() &&
                std::equal(table.begin(), table.end(), name.begin(), [](char a, char b) {
                    return std::tolower(static_cast<unsigned char>(a)) ==
                           std::tolower(static_cast<unsigned char>(b));
                }))
                return true;
    } catch (const CDaoException&) {
    }
    return false;
}

bool COrvDatabase::Lookup(const std::string& table,
                          const std::vector<std::string>& conditionColumns,
                          const std::vector<std::string>& conditionValues,
                          const std::vector<std::string>& outputColumns,
                          std::vector<std::string>& outputValues) {
    try {
        // The constructor empties outputValues and resizes it to the number of output columns, so
        // after a false return it holds nothing from an earlier call. The lookup keeps references
        // to all the lists, which is sound because it ends within this call.
        CRecSetTableLookup lookup(this, table, conditionColumns, conditionValues, outputColumns,
                                  outputValues);
        lookup.OpenDefault();
        const bool found = !lookup.IsEOF();
        lookup.Close();
        return found;
    } catch (const CDaoException&) {
        return false;
    }
}

bool COrvDatabase::LookupValue(const std::string& table, const std::string& column,
                               const std::string& value, const std::string& outputColumn,
                               std::string& result) {
    std::vector<std::string> outputs;
    // The braced lists live until Lookup returns, as long as its recordset refers to them. A
    // separate outputs vector keeps result unchanged when no row matches.
    if (!Lookup(table, {column}, {value}, {outputColumn}, outputs))
        return false;
    // One output column was asked for, so the vector has exactly one element.
    result = outputs.front();
    return true;
}

bool COrvDatabase::LookupValue(const std::string& table, const std::string& column1,
                               const std::string& value1, const std::string& column2,
                               const std::string& value2, const std::string& outputColumn,
                               std::string& result) {
    std::vector<std::string> outputs;
    if (!Lookup(table, {column1, column2}, {value1, value2}, {outputColumn}, outputs))
        return false;
    result = outputs.front();
    return true;
}

// The text of the key in the language, else in the fallback language.
bool COrvDatabase::LanguageLookup(const char* table, const char* keyColumn, const std::string& key,
                                  const std::string& language, std::string& text) {
    // The table name serves as output column as well: the text in GearLang stands in a column also
    // called GearLang. A key without a text in the language asked for is tried again in "UK",
    // unless that was the language already tried.
    if (LookupValue(table, keyColumn, key, "LanguageCode", language, table, text))
        return true;
    return language != kFallbackLanguage &&
           LookupValue(table, keyColumn, key, "LanguageCode", kFallbackLanguage, table, text);
}

std::string COrvDatabase::GetGearText(const std::string& gearCode, const std::string& language) {
    // Only the first letter counts in the flat generation: a code starting with "b" becomes
    // "CON-LL" and then dialog text 538. The language plays no part here or in 1.0.
    if (m_schemaKind == kSchemaFlat)
        return gearCode.empty() ? std::string() : FixedGearText(GearCodeOfLetter(gearCode[0]));
    if (m_schemaKind == kSchemaRelational10)
        return FixedGearText(gearCode);
    std::string text;
    // Reached by 1.1 and later versions: the file's own text wins, and the fixed text steps in
    // when the table has none.
    if (LanguageLookup("GearLang", "GearCode", gearCode, language, text))
        return text;
    return FixedGearText(gearCode);
}

std::string COrvDatabase::GetApplicationAreaText(const std::string& applicationArea,
                                                 const std::string& language) {
    // What applicationArea holds depends on the generation: here it is already the code, while the
    // relational generations look it up as a name.
    if (m_schemaKind == kSchemaFlat)
        return FixedApplicationAreaText(applicationArea);
    std::string text;
    // Version 1.0 takes two steps: the name leads to the short code in ApplicationArea, and that
    // code to its fixed text. A name without a row is returned as it is.
    if (m_schemaKind == kSchemaRelational10)
        return LookupValue("ApplicationArea", "ApplicationAreaName", applicationArea,
                           "ApplicationAreaShort", text)
                   ? FixedApplicationAreaText(text)
                   : applicationArea;
    if (LanguageLookup("ApplicationAreaLang", "ApplicationAreaName", applicationArea, language,
                       text))
        return text;
    return applicationArea;
}

int COrvDatabase::MeasurementStatusCode(const std::string& statusText) {
    if (statusText.empty())
        return 0;
    // Only the first letter counts, in either case, so a text beginning with "D" or "d" gives 5.
    // An empty text or another letter gives 0, and 1 and 7 are never returned.
    switch (std::tolower(static_cast<unsigned char>(statusText[0]))) {
    case 'p':
        return 2;
    case 's':
        return 3;
    case 'c':
        return 4;
    case 'd':
        return 5;
    case 'r':
        return 6;
    case 'f':
        return 8;
    case 'q':
        return 9;
    case 't':
        return 10;
    default:
        return 0;
    }
}
