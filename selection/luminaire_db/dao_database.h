//-----------------------------------------------------------------------------
// A read-only database connection in the manner of the framework's DAO
// database, over SQLite. A SQLite file is opened as it is; a maker's Jet
// file is copied (the tables and columns the program reads) into a database
// in memory. The file is held under an exclusive advisory lock while the
// connection is open. Failures throw CDaoException.
//-----------------------------------------------------------------------------
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "luminaire_db/file_lock.h"

struct sqlite3;

// Runs before every open with the path and the connect string; refuses the
// open by throwing CDaoException. Tests stand in for an engine that asks for
// a password; neither SQLite nor the Jet copy does.
using DaoOpenGate = std::function<void(const std::string& path, const std::string& connect)>;

class CDaoDatabase {
public:
    CDaoDatabase() = default;
    virtual ~CDaoDatabase();
    CDaoDatabase(const CDaoDatabase&) = delete;
    CDaoDatabase& operator=(const CDaoDatabase&) = delete;

    // Opens the file. The layer only reads, so a file is always opened
    // read-only; exclusive takes the lock that keeps a second open out.
    // The connect string (";PWD=...") goes to the gate only.
    virtual void Open(const std::string& path, bool exclusive = false, bool readOnly = true,
                      const std::string& connect = "");
    // Closes the connection; harmless when it is closed.
    virtual void Close();
    bool IsOpen() const { return m_db != nullptr; }

    // Names of the tables of the open database.
    std::vector<std::string> GetTableNames() const;

    sqlite3* GetHandle() const { return m_db; }

    // Installs the gate (an empty one removes it) and returns the previous one.
    static DaoOpenGate SetOpenGate(DaoOpenGate gate);

private:
    sqlite3* m_db = nullptr;
    FileLock m_lock;
};
