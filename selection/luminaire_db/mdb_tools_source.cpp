/*
 * Reads a Jet file by running the mdbtools programs and parsing what they print. Run starts a
 * helper under the limits and turns its failures into CDaoException. TableNames splits the plain
 * listing into names, while ReadTable sends the export through ParseMdbCsv, takes the first row as
 * column names and decodes the hex of binary columns through FromHex. Nothing is kept between
 * calls but the path, so each call starts a helper anew.
 */
#include "luminaire_db/mdb_tools_source.h"

#include "luminaire_db/child_process.h"
#include "luminaire_db/dao_exception.h"
#include "luminaire_db/db_schema.h"

#include <strings.h>

namespace {

// Gives 0 to 15, or -1 for a character that is no hex digit; FromHex relies on the negative value.
int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Hex text of a binary column back to its bytes; null when it is not hex.
std::optional<std::string> FromHex(const std::string& hex) {
    // Two digits make one byte, so an odd length cannot be hex. An empty text passes and gives an
    // empty value, not null.
    if (hex.size() % 2 != 0)
        return std::nullopt;
    std::string bytes;
    bytes.reserve(hex.size() / 2);
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int high = HexDigit(hex[i]);
        const int low = HexDigit(hex[i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        // For example "4A" gives 4 * 16 + 10 = 74.
        bytes += static_cast<char>(high * 16 + low);
    }
    return bytes;
}

} // namespace

// Walks the text once, one character at a time, with the quote flags as its state. The line a,"",
// yields three cells: the text a, an empty text, and null.
std::vector<std::vector<std::optional<std::string>>> ParseMdbCsv(const std::string& text) {
    std::vector<std::vector<std::optional<std::string>>> rows;
    std::vector<std::optional<std::string>> row;
    std::string cell;
    bool quoted = false;   // the cell had quotes
    bool inQuotes = false; // inside them now
    bool rowStarted = false;
    // Needs the quoted flag because cell is empty both for nothing at all and for a pair of
    // quotes; only the former becomes null.
    auto endCell = [&] {
        if (quoted || !cell.empty())
            row.emplace_back(cell);
        else
            row.emplace_back(std::nullopt);
        cell.clear();
        quoted = false;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inQuotes) {
            // The doubled quote must be tested before the single one, or the first of the pair
            // would end the quoted part. Inside quotes, commas and line ends fall through to the
            // cell as ordinary characters.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                cell += '"';
                ++i;
            } else if (c == '"') {
                inQuotes = false;
            } else {
                cell += c;
            }
            continue;
        }
        // Marks that a row has begun, so a text ending in a line end does not gain an extra row.
        // An empty line still counts as a row, with one null cell.
        rowStarted = true;
        if (c == '"') {
            inQuotes = true;
            quoted = true;
        } else if (c == ',') {
            endCell();
        } else if (c == '\n') {
            endCell();
            rows.push_back(std::move(row));
            // The move leaves row in an unspecified state, so it is cleared before it is filled
            // again.
            row.clear();
            rowStarted = false;
        } else if (c != '\r') {
            cell += c;
        }
    }
    // An open quote means the last cell is incomplete, so the whole text is refused rather than
    // returned in part.
    if (inQuotes)
        throw CDaoException(kDaoErrorNotDatabase, "the table text ends inside quotes");
    // The last row may lack its line end; it is completed here.
    if (rowStarted) {
        endCell();
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string MdbToolsSource::Run(const std::vector<std::string>& argv) {
    const ChildResult result = RunChild(argv, kTimeLimitMs, kOutputLimitBytes);
    // Tested first because a helper that is not installed has its own error number, for which
    // COrvDatabase::Open shows its own message with the program's name.
    if (result.notFound)
        throw CDaoException(kDaoErrorHelperMissing, argv[0]);
    if (!result.started)
        throw CDaoException(kDaoErrorNotDatabase, "cannot start " + argv[0]);
    // Output of a helper that did not finish or that reported an error is dropped, so no caller
    // sees part of a table.
    if (!result.finished || result.exitCode != 0)
        throw CDaoException(kDaoErrorNotDatabase, argv[0] + " cannot read " + m_path);
    return result.output;
}

std::vector<std::string> MdbToolsSource::TableNames() {
    const std::string listing = Run({"mdb-tables", "-1", m_path});
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start < listing.size()) {
        std::size_t end = listing.find('\n', start);
        if (end == std::string::npos)
            end = listing.size();
        std::string name = listing.substr(start, end - start);
        // Only trailing blanks and carriage returns are cut; spaces within or before a name stay,
        // since the name is later passed back to the export.
        while (!name.empty() && (name.back() == '\r' || name.back() == ' '))
            name.pop_back();
        if (!name.empty())
            names.push_back(name);
        // When the last line has no line end, end is the size, so start passes it and the loop
        // stops.
        start = end + 1;
    }
    if (names.empty())
        throw CDaoException(kDaoErrorNotDatabase, "no tables in " + m_path);
    return names;
}

JetTableData MdbToolsSource::ReadTable(const std::string& name) {
    // Both date options get the same pattern, so dates with and without a time come out alike,
    // year first and zero-padded, and sort by time even as text.
    auto rows = ParseMdbCsv(Run({"mdb-export", "-b", "hex", "-D", "%Y-%m-%d %H:%M:%S", "-T",
                                 "%Y-%m-%d %H:%M:%S", m_path, name}));
    JetTableData data;
    if (rows.empty())
        throw CDaoException(kDaoErrorNotDatabase, "no header for table " + name);
    // The names must be taken before the header row is erased below. An empty header cell becomes
    // an empty name, which keeps the column positions in line with the cells.
    for (const auto& cell : rows.front())
        data.columns.push_back(cell.value_or(""));
    rows.erase(rows.begin());
    // The schema's binary columns came as hex; back to their bytes.
    if (const DbTable* table = FindDbTable(name))
        for (const DbColumn& column : table->columns) {
            // The export does not mark which cells are hex, so the schema decides. A table unknown
            // to the schema keeps its hex text, and a cell that is not valid hex becomes null.
            if (column.type != DbColumnType::Bytes)
                continue;
            for (std::size_t c = 0; c < data.columns.size(); ++c)
                if (strcasecmp(column.name, data.columns[c].c_str()) == 0)
                    for (auto& row : rows)
                        if (c < row.size() && row[c])
                            row[c] = FromHex(*row[c]);
        }
    data.rows = std::move(rows);
    return data;
}
