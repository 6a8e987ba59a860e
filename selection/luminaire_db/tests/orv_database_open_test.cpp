// Opening the luminaire database: the generation of the file, the messages
// of a file the program cannot use, the password retry and the exclusive
// hold on the file.
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "db_fixture.h"
#include "db_message_capture.h"
#include "luminaire_db/dao_exception.h"
#include "luminaire_db/orv_database.h"
#include "luminaire_db/tests/db_environment_guard.h"

namespace {

// One file to open and what must follow. A message of 0 does not imply success: the file with two
// Version rows is refused without any message.
struct OpenCase {
    const char* name;
    std::function<void(DbFixture&)> build;
    bool opens;
    int kind;      // when it opens
    int message;   // 0: none
    bool idsGiven; // the Version values are read
};

// The tables get one meaningless column, so a file built here can be recognised by its table names
// only, not by its columns.
void FlatWithNames(DbFixture& db, std::vector<std::string> names) {
    for (const std::string& name : names)
        db.Exec("CREATE TABLE " + DbQuoteName(name) + " (x INTEGER)");
}

TEST(OrvDatabaseOpen, TellsTheGenerationOrRefusesTheFile) {
    // Versions "1.0", "1.1" and "1.2" give kinds 2, 3 and 0. A version that is read but not
    // supported, such as "2.0" or a bare "1", gives message 47, while a file whose generation
    // cannot be told gives 160.
    const std::vector<OpenCase> cases = {
        {"flat", [](DbFixture& db) { db.CreateSchema(DbGeneration::Flat); }, true, 1, 0, false},
        {"version 1.0", [](DbFixture& db) { db.MakeRelational("1.0"); }, true, 2, 0, true},
        {"version 1.1", [](DbFixture& db) { db.MakeRelational("1.1"); }, true, 3, 0, true},
        {"version 1.2", [](DbFixture& db) { db.MakeRelational("1.2"); }, true, 0, 0, true},
        {"version 2.0", [](DbFixture& db) { db.MakeRelational("2.0"); }, false, 0, 47, false},
        {"version 1", [](DbFixture& db) { db.MakeRelational("1"); }, false, 0, 47, false},
        {"no Version, no table6",
         [](DbFixture& db) {
             // Five of the six numbered tables are not enough to count as a flat file.
             FlatWithNames(db, {"Table1", "Table2", "Table3", "Table4", "Table5"});
         },
         false, 0, 160, false},
        {"Version without rows", [](DbFixture& db) { db.CreateSchema(DbGeneration::Relational); },
         false, 0, 160, false},
        {"Version with two rows",
         [](DbFixture& db) {
             db.MakeRelational("1.1");
             // The second row repeats the same version, so the refusal comes from the number of
             // rows and not from values that contradict each other.
             db.Insert("Version", {"Version"}, {std::string("1.1")});
         },
         false, 0, 0, false},
        {"numbered tables in other letter cases",
         [](DbFixture& db) {
             FlatWithNames(db, {"TABLE1", "table2", "TaBlE3", "Table4", "tABLE5", "TABLE6"});
         },
         true, 1, 0, false},
        {"Version table in capitals",
         [](DbFixture& db) {
             // Table and column names are spelled in other cases than usual, yet both the version
             // and the four identification values must still be read.
             db.Exec("CREATE TABLE VERSION (VERSION TEXT, countrycode TEXT, "
                     "PREFERREDCOLOUR TEXT, CreationDate TEXT, PortfolioCode TEXT)");
             db.Insert(
                 "VERSION",
                 {"VERSION", "countrycode", "PREFERREDCOLOUR", "CreationDate", "PortfolioCode"},
                 {std::string("1.1"), std::string("GB"), std::string("830"),
                  std::string("2024-05-01"), std::string("P7")});
         },
         true, 3, 0, true},
    };
    for (const OpenCase& c : cases) {
        SCOPED_TRACE(c.name);
        DbFixture fixture(std::string(c.name) + ".db");
        c.build(fixture);
        // The fixture lives until the end of the loop body, so it must be closed by hand before
        // the connection under test asks for the file.
        fixture.Close();
        DbMessageCapture capture;
        COrvDatabase db;
        EXPECT_EQ(db.Open(fixture.Path(), true), c.opens);
        EXPECT_EQ(db.IsOpen(), c.opens);
        if (c.opens) {
            // The kind is compared for opened files only. 0 is a real kind, that of version "1.2",
            // so the 0 in the refused cases is a mere filler.
            EXPECT_EQ(db.GetSchemaKind(), c.kind);
        }
        if (c.message == 0) {
            EXPECT_TRUE(capture.messages.empty());
        } else {
            // An assertion that stops the test, since the next lines read the first message and
            // would reach past an empty list.
            ASSERT_EQ(capture.messages.size(), 1u);
            EXPECT_EQ(capture.messages[0].first, c.message);
            // Message 47 carries the path of the file; message 160 comes with an empty text.
            EXPECT_EQ(capture.messages[0].second, c.message == 47 ? fixture.Path() : "");
        }
        // A refused file leaves these values empty, even version "2.0", whose Version row could be
        // read far enough to be turned down.
        EXPECT_EQ(db.GetCountryCode(), c.idsGiven ? "GB" : "");
        EXPECT_EQ(db.GetPreferredColour(), c.idsGiven ? "830" : "");
        EXPECT_EQ(db.GetCreationDate(), c.idsGiven ? "2024-05-01" : "");
        EXPECT_EQ(db.GetPortfolioCode(), c.idsGiven ? "P7" : "");
    }
}

TEST(OrvDatabaseOpen, FilesThatAreNoDatabaseGiveMessage160AndNoMessageWhenAskedFor) {
    const std::string folder = TestFolder();
    std::ofstream(folder + "/notes.mdb") << "Not a database at all, just some text.\n";
    // The explicit length of 16 keeps the zero byte that ends the SQLite signature; without it the
    // string would stop before that byte. The file thus starts like a real database and goes wrong
    // only after the signature.
    std::ofstream(folder + "/damaged.db")
        << std::string("SQLite format 3\0", 16) << std::string(200, '\x5a');
    // The third name is never created, so a missing file is held to the same result as an
    // unreadable one.
    for (const std::string name : {"notes.mdb", "damaged.db", "missing.db"})
        ExpectRefusedWith160(folder + "/" + name);
}

TEST(OrvDatabaseOpen, ReopeningOnAFlatFileEmptiesTheIdentificationValues) {
    DbFixture relational("relational.db");
    relational.MakeRelational("1.1");
    relational.Close();
    DbFixture flat("flat.db");
    flat.CreateSchema(DbGeneration::Flat);
    flat.Close();

    COrvDatabase db;
    ASSERT_TRUE(db.Open(relational.Path(), true));
    // Checked first so that there is a value to lose: without it, the empty strings after the
    // second open would prove nothing.
    EXPECT_EQ(db.GetCountryCode(), "GB");
    db.Close();
    db.Close(); // closing twice is harmless
    ASSERT_TRUE(db.Open(flat.Path(), true));
    EXPECT_EQ(db.GetSchemaKind(), 1);
    EXPECT_EQ(db.GetCountryCode(), "");
    EXPECT_EQ(db.GetPreferredColour(), "");
    EXPECT_EQ(db.GetCreationDate(), "");
    EXPECT_EQ(db.GetPortfolioCode(), "");
}

// An engine that asks for a password: refuses every open whose connect
// string does not carry the right one, with the wrong-password number.
class PasswordEngine {
public:
    explicit PasswordEngine(std::string password) {
        // The gate is shared by all CDaoDatabase opens, so the former one is kept and put back by
        // the destructor. The lambda holds a pointer to this object, which therefore has to stay
        // in place while the gate is set.
        m_previousGate = CDaoDatabase::SetOpenGate(
            [this, password](const std::string&, const std::string& connect) {
                // Recorded before the check, so that refused attempts are counted too.
                connects.push_back(connect);
                if (connect != ";PWD=" + password)
                    throw CDaoException(kDaoErrorWrongPassword, "not a valid password");
            });
    }
    ~PasswordEngine() { CDaoDatabase::SetOpenGate(m_previousGate); }
    std::vector<std::string> connects;

private:
    DaoOpenGate m_previousGate;
};

TEST(OrvDatabaseOpen, RetriesUnderThePasswordSetting) {
    DbFixture fixture("protected.db");
    fixture.MakeRelational("1.1");
    fixture.Close();
    const DbEnvironmentGuard dbEnvironment;
    SetDbPasswordSource([] { return std::string("Kq4z"); });
    {
        PasswordEngine engine("Kq4z");
        DbMessageCapture capture;
        COrvDatabase db;
        EXPECT_TRUE(db.Open(fixture.Path(), true));
        // The first attempt goes without a password, and only its refusal brings the second one
        // with the configured password.
        EXPECT_EQ(engine.connects, (std::vector<std::string>{"", ";PWD=Kq4z"}));
        EXPECT_TRUE(capture.messages.empty());
    }
    {
        PasswordEngine engine("other");
        DbMessageCapture capture;
        COrvDatabase db;
        EXPECT_FALSE(db.Open(fixture.Path(), true));
        EXPECT_FALSE(db.IsOpen());
        // The configured password is wrong for this engine. There is one retry and no more, and
        // the two failed attempts together give a single message.
        EXPECT_EQ(engine.connects.size(), 2u);
        ASSERT_EQ(capture.messages.size(), 1u);
        EXPECT_EQ(capture.messages[0].first, 160);
    }
    // Another refusal is not retried (without a password).
    SetDbPasswordSource(nullptr);
    int opens = 0;
    // This gate has no guard object, so it is put back by hand at the end. The checks in between
    // are EXPECTs, which do not leave the test early and skip that step.
    const DaoOpenGate previousGate =
        CDaoDatabase::SetOpenGate([&opens](const std::string&, const std::string&) {
            ++opens;
            throw CDaoException(kDaoErrorNotDatabase, "unrecognised");
        });
    COrvDatabase db;
    DbMessageCapture capture;
    EXPECT_FALSE(db.Open(fixture.Path(), true));
    EXPECT_EQ(opens, 1);
    EXPECT_EQ(capture.messages.size(), 1u);
    CDaoDatabase::SetOpenGate(previousGate);
}

// Opens the file in a child process; true when that open succeeded.
bool OpensInAnotherProcess(const std::string& path) {
    // POSIX file locks belong to a process, so a refusal inside this one does not show that other
    // programs are kept out. A real second process does.
    const pid_t pid = fork();
    if (pid == 0) {
        // The child has its own copy of the memory, so replacing the message sink here does not
        // disturb the capture in the parent.
        SetDbMessageSink([](int, const std::string&) {});
        COrvDatabase db;
        // Leaves at once without running exit handlers or flushing output buffers inherited from
        // the test runner, which would otherwise act twice. The exit code carries the result, 0
        // for opened.
        _exit(db.Open(path, true) ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A child that ended by a signal counts as not having opened the file.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(OrvDatabaseOpen, HoldsTheFileExclusively) {
    DbFixture fixture("held.db");
    fixture.MakeRelational("1.1");
    fixture.Close();
    DbMessageCapture capture;
    COrvDatabase first;
    ASSERT_TRUE(first.Open(fixture.Path(), true));
    COrvDatabase second;
    EXPECT_FALSE(second.Open(fixture.Path(), true));
    ASSERT_EQ(capture.messages.size(), 1u);
    EXPECT_EQ(capture.messages[0].first, 160);
    EXPECT_FALSE(OpensInAnotherProcess(fixture.Path()));

    first.Close();
    // The helper waits for the child to end, so the child's hold on the file is gone before the
    // second connection tries again. That connection failed earlier and must be usable now.
    EXPECT_TRUE(OpensInAnotherProcess(fixture.Path()));
    EXPECT_TRUE(second.Open(fixture.Path(), true));
}

} // namespace
