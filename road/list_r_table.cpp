//-----------------------------------------------------------------------------
// R-table lookup by name and the folder loader.
//-----------------------------------------------------------------------------
#include "road/list_r_table.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <vector>

#include "base/text_encoding.h"

namespace {

// Fills the project's R-table list from a folder: the files with the right extension are gathered
// and sorted, each is parsed, and a table joins the list only if its name is new. The name lookup
// serves both as the public search and as the loader's duplicate test, so the two agree on when
// names match. As files are taken in path order, the first of two tables with equal names wins.
bool HasRTableExtension(const std::filesystem::path& path) {
    std::string ext = path.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".rtb";
}

// The folder's R-table files (folders skipped) in name order; none when it
// cannot be listed.
std::vector<std::filesystem::path> RTableFiles(const std::string& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // The error_code forms report a missing folder through error instead of throwing; a failure
    // midway ends the loop and keeps the files found so far.
    std::filesystem::directory_iterator it(folder, error), end;
    for (; !error && it != end; it.increment(error)) {
        // A folder named like a table is no file to report.
        std::error_code kindError;
        if (HasRTableExtension(it->path()) && !it->is_directory(kindError))
            files.push_back(it->path());
    }
    // Directory iteration has no specified order; without the sort, the winner among equal names
    // could vary.
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

int16_t CListRTable::FindIndexByName(const std::string& text) const {
    const std::string key = std::string(FirstCharacters(text, kRTableNameLength));
    for (int16_t i = 0; i < GetCount(); ++i)
        if (std::string(FirstCharacters(GetAt(i)->GetName(), kRTableNameLength)) == key)
            return i;
    return -1;
}

int16_t LoadRTableFolder(const std::string& folder, CListRTable& tables,
                         const RTableWarning& warn) {
    int16_t added = 0;
    for (const std::filesystem::path& file : RTableFiles(folder)) {
        auto* table = new CRTable;
        int16_t code = kRTableFileOk;
        int32_t line = 0;
        if (!table->ReadTextFile(file.string(), code, line)) {
            // An empty std::function throws when called, so callers may pass none to skip the
            // warnings.
            if (warn)
                warn(code == kRTableFileCannotOpen ? kMsgRTableCannotOpen : kMsgRTableInvalid,
                     kRTableWarningKind, file.string(), line);
            delete table;
            continue;
        }
        // The lookup must precede Add, or the table would find itself. Until Add succeeds the loop
        // still owns the table, hence the deletes.
        if (tables.FindIndexByName(table->GetName()) >= 0 || !tables.Add(table)) {
            delete table;
            continue;
        }
        ++added;
    }
    return added;
}
