/*
 * Opens a database file for reading and gives the rest of the layer one SQLite handle, whatever
 * the file's kind. The file's first bytes decide the way: a SQLite file is opened directly, while
 * a Jet file is copied into a database in memory. Gate, file check and lock come before the
 * content is read, and the handle is stored once everything has worked, so a failed open leaves
 * the connection closed.
 */
#include "luminaire_db/dao_database.h"

#include <cstring>
#include <fstream>
#include <sqlite3.h>
#include <sys/stat.h>

#include "luminaire_db/dao_exception.h"
#include "luminaire_db/db_environment.h"
#include "luminaire_db/jet_copy.h"
#include "luminaire_db/mdb_tools_source.h"

namespace {

// One gate serves all connections of the program; it is made on first use.
DaoOpenGate& Gate() {
    static DaoOpenGate gate;
    return gate;
}

enum class FileKind { Sqlite, Jet, Other };

// Tells the file by its first bytes: SQLite's header string, or the Jet
// engine's format name at offset 4 ("Standard Jet DB", or "Standard ACE DB"
// of the later engine).
FileKind KindOfFile(const std::string& path) {
    // Twenty bytes cover the longest test, 15 characters from offset 4, which needs 19. A missing,
    // unreadable or shorter file fails the length checks and ends as Other.
    char head[20] = {};
    std::ifstream in(path, std::ios::binary);
    in.read(head, sizeof head);
    const std::streamsize got = in.gcount();
    // Comparing 16 bytes includes the zero that ends the 15-character header text.
    if (got >= 16 && std::memcmp(head, "SQLite format 3", 16) == 0)
        return FileKind::Sqlite;
    if (got >= 19 && (std::memcmp(head + 4, "Standard Jet DB", 15) == 0 ||
                      std::memcmp(head + 4, "Standard ACE DB", 15) == 0))
        return FileKind::Jet;
    return FileKind::Other;
}

} // namespace

CDaoDatabase::~CDaoDatabase() {
    Close();
}

// Returning the previous gate lets a caller put it back when done.
DaoOpenGate CDaoDatabase::SetOpenGate(DaoOpenGate gate) {
    DaoOpenGate previous = std::move(Gate());
    Gate() = std::move(gate);
    return previous;
}

void CDaoDatabase::Open(const std::string& path, bool exclusive, bool /*readOnly*/,
                        const std::string& connect) {
    // Releases the lock of an earlier open too, so opening the same file again does not meet this
    // connection's own lock.
    Close();
    if (Gate())
        Gate()(path, connect);
    // A pipe, a device or a folder is refused before anything opens it: a
    // pipe without a writer would keep the open waiting for ever.
    if (struct stat st{}; ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        throw CDaoException(kDaoErrorNotDatabase, "not a regular file: " + path);
    // Taken before the file is looked at, so the kind is read from a file already held. An open
    // without exclusive takes no lock.
    if (exclusive) {
        bool missing = false;
        bool busy = false;
        if (!m_lock.Acquire(path, &missing, &busy)) {
            if (busy)
                throw CDaoException(kDaoErrorFileInUse, "the file is in use: " + path);
            throw CDaoException(kDaoErrorFileNotFound, "cannot open the file: " + path);
        }
    }
    sqlite3* db = nullptr;
    JetCopyReport copied;
    try {
        const FileKind kind = KindOfFile(path);
        if (kind == FileKind::Other)
            throw CDaoException(kDaoErrorNotDatabase, "not a database file: " + path);
        const bool jet = kind == FileKind::Jet;
        // The database in memory must be writable because the copy creates its tables there; a
        // SQLite file on disk is opened read-only.
        const int flags = jet ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY : SQLITE_OPEN_READONLY;
        if (sqlite3_open_v2(jet ? ":memory:" : path.c_str(), &db, flags, nullptr) != SQLITE_OK)
            throw CDaoException(kDaoErrorNotDatabase, "cannot open the database: " + path);
        // SQLite can report a successful open before it has read the file. The count over
        // sqlite_master makes it read the schema, so a damaged file is refused here and not at the
        // first query.
        if (jet) {
            MdbToolsSource source(path);
            copied = CopyJetTables(source, db);
        } else if (sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr,
                                nullptr) != SQLITE_OK) {
            throw CDaoException(kDaoErrorNotDatabase, "not a database file: " + path);
        }
    } catch (...) {
        // SQLite may hand out a handle even when the open fails, so it is closed here; closing a
        // null handle does nothing.
        sqlite3_close(db);
        m_lock.Release();
        throw;
    }
    m_db = db;
    // Reported after the handle is stored, when the connection is already usable.
    if (copied.textsChanged > 0)
        ReportDbMessage(kMessageDatabaseTextsChanged, copied.firstChanged);
}

void CDaoDatabase::Close() {
    if (m_db) {
        // SQLite refuses this close while prepared statements remain, so recordsets on this
        // database have to be closed first.
        sqlite3_close(m_db);
        m_db = nullptr;
    }
    m_lock.Release();
}

std::vector<std::string> CDaoDatabase::GetTableNames() const {
    if (!m_db)
        throw CDaoException(kDaoErrorNotOpen, "the database is not open");
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(m_db, "SELECT name FROM sqlite_master WHERE type = 'table'", -1,
                           &statement, nullptr) != SQLITE_OK)
        throw CDaoException(kDaoErrorEngine, sqlite3_errmsg(m_db));
    std::vector<std::string> names;
    int step = SQLITE_OK;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW)
        names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    // Finalized before the result is checked, so the statement is freed on the error path too. The
    // last step's result tells a complete list from one cut short.
    sqlite3_finalize(statement);
    if (step != SQLITE_DONE)
        throw CDaoException(kDaoErrorEngine, sqlite3_errmsg(m_db));
    return names;
}
