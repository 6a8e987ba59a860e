// The copy of a maker's Jet file: the table source's values converted to the
// schema's types, the helper's comma-separated text, and damaged files that
// must neither crash nor hang the program nor leave a helper running.
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sqlite3.h>
#include <sys/wait.h>

#include "base/testing/missing_input.h"
#include "db_fixture.h"
#include "db_message_capture.h"
#include "luminaire_db/child_process.h"
#include "luminaire_db/dao_exception.h"
#include "luminaire_db/jet_copy.h"
#include "luminaire_db/mdb_tools_source.h"
#include "luminaire_db/orv_database.h"
#include "luminaire_db/orv_recordset.h"

namespace {

using Cell = std::optional<std::string>;

class FakeTableSource : public JetTableSource {
public:
    std::map<std::string, JetTableData> tables;
    std::vector<std::string> TableNames() override {
        std::vector<std::string> names;
        for (const auto& [name, data] : tables)
            names.push_back(name);
        return names;
    }
    JetTableData ReadTable(const std::string& name) override { return tables.at(name); }
};

// The one value of a query on the copy, as text (null: "NULL").
std::string Value(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr), SQLITE_OK) << sql;
    std::string value = "no row";
    if (statement && sqlite3_step(statement) == SQLITE_ROW)
        value = sqlite3_column_type(statement, 0) == SQLITE_NULL
                    ? "NULL"
                    : std::string(static_cast<const char*>(sqlite3_column_blob(statement, 0)),
                                  sqlite3_column_bytes(statement, 0));
    sqlite3_finalize(statement);
    return value;
}

TEST(JetCopy, ConvertsTheSourceValuesToTheSchemaTypes) {
    const std::string memo(30000, 'm');
    const std::string picture("\xff\xd8\x00\x01jpeg\x00", 9);
    FakeTableSource source;
    source.tables["VERSION"] = {{"version", "CountryCode", "Unused"},
                                {{Cell("1.1"), Cell("GB"), Cell("x")}}};
    source.tables["photometricproduct"] = {
        {"BrandCode", "NrOfLamps", "CorrectionFactor", "Measured", "ReleaseStatus"},
        {{Cell("Stra\xc3\x9f"
               "e \xe2\x82\xac \xe2\x86\x92"),
          Cell("2"), Cell("0.75"), Cell("-1"), Cell("")},
         {Cell("B"), std::nullopt, std::nullopt, Cell("0"), std::nullopt},
         {Cell("C"), Cell("3"), Cell("1e-1"), std::nullopt, Cell("R")}}};
    source.tables["IntensityTable"] = {{"MeasurementCode", "ListIntensityValues"},
                                       {{Cell("M1"), Cell(memo)}}};
    source.tables["Picture"] = {{"PictureCode", "Picture"}, {{Cell("P1"), Cell(picture)}}};
    source.tables["Unrelated"] = {{"a"}, {{Cell("1")}}};

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    const JetCopyReport report = CopyJetTables(source, db);
    // The one text that lost a character is told, as the source gave it.
    EXPECT_EQ(report.textsChanged, 1);
    EXPECT_EQ(report.firstChanged, "Stra\xc3\x9f"
                                   "e \xe2\x82\xac \xe2\x86\x92");
    EXPECT_EQ(Value(db, "SELECT Version FROM Version"), "1.1");
    EXPECT_EQ(Value(db, "SELECT count(*) FROM sqlite_master WHERE name = 'Unrelated'"), "0");
    // Only the schema's columns the source has: no AdjPosition, no Unused.
    EXPECT_EQ(Value(db, "SELECT count(*) FROM pragma_table_info('PhotometricProduct')"), "5");
    EXPECT_EQ(Value(db, "SELECT count(*) FROM pragma_table_info('Version')"), "2");
    // Windows-1252 bytes; the arrow has no place in that code page.
    EXPECT_EQ(Value(db, "SELECT BrandCode FROM PhotometricProduct WHERE rowid = 1"), "Stra\xdf"
                                                                                     "e \x80 ?");
    EXPECT_EQ(Value(db, "SELECT typeof(NrOfLamps) || NrOfLamps FROM PhotometricProduct "
                        "WHERE rowid = 1"),
              "integer2");
    EXPECT_EQ(Value(db, "SELECT CorrectionFactor FROM PhotometricProduct WHERE rowid = 1"), "0.75");
    EXPECT_EQ(Value(db, "SELECT CorrectionFactor FROM PhotometricProduct WHERE rowid = 3"), "0.1");
    EXPECT_EQ(Value(db, "SELECT Measured FROM PhotometricProduct WHERE rowid = 1"), "1");
    EXPECT_EQ(Value(db, "SELECT Measured FROM PhotometricProduct WHERE rowid = 2"), "0");
    EXPECT_EQ(Value(db, "SELECT Measured FROM PhotometricProduct WHERE rowid = 3"), "NULL");
    EXPECT_EQ(Value(db, "SELECT NrOfLamps FROM PhotometricProduct WHERE rowid = 2"), "NULL");
    EXPECT_EQ(Value(db, "SELECT ReleaseStatus FROM PhotometricProduct WHERE rowid = 1"), "");
    EXPECT_EQ(Value(db, "SELECT ReleaseStatus FROM PhotometricProduct WHERE rowid = 2"), "NULL");
    EXPECT_EQ(Value(db, "SELECT ListIntensityValues FROM IntensityTable"), memo);
    EXPECT_EQ(Value(db, "SELECT Picture FROM Picture"), picture);
    EXPECT_EQ(Value(db, "SELECT typeof(Picture) FROM Picture"), "blob");
    sqlite3_close(db);
}

TEST(JetCopy, Windows1252OfUtf8) {
    const std::pair<std::string, std::string> cases[] = {
        {"plain", "plain"},
        {"caf\xc3\xa9", "caf\xe9"},
        {"\xe2\x80\x9cquoted\xe2\x80\x9d", "\x93quoted\x94"},
        {"\xe2\x82\xac 5", "\x80 5"},
        {"\xe4\xb8\xad", "?"},
        {"lone \xe9 byte", "lone \xe9 byte"}, // not UTF-8: kept
        {"cut \xc3", "cut \xc3"},
    };
    for (const auto& [utf8, cp1252] : cases)
        EXPECT_EQ(Utf8ToWindows1252(utf8), cp1252) << utf8;
    // Texts that lose a character are counted, the first one kept; those
    // kept whole (or not UTF-8, kept as they are) are not.
    JetCopyReport report;
    for (const char* text :
         {"caf\xc3\xa9", "\xe4\xb8\xad\xe6\x96\x87", "lone \xe9 byte", "A \xe2\x86\x92 B"})
        Utf8ToWindows1252(text, &report);
    EXPECT_EQ(report.textsChanged, 2);
    EXPECT_EQ(report.firstChanged, "\xe4\xb8\xad\xe6\x96\x87");
}

TEST(JetCopy, HelperTextSplitsIntoCells) {
    using Rows = std::vector<std::vector<Cell>>;
    const std::pair<std::string, Rows> cases[] = {
        {"a,b\n", {{Cell("a"), Cell("b")}}},
        {"\"\",,\"x\"\"y\"\n", {{Cell(""), std::nullopt, Cell("x\"y")}}},
        {"\"two\nlines\",1\r\n2,\"c,d\"",
         {{Cell("two\nlines"), Cell("1")}, {Cell("2"), Cell("c,d")}}},
        {"", {}},
    };
    for (const auto& [text, rows] : cases)
        EXPECT_EQ(ParseMdbCsv(text), rows) << text;
    EXPECT_THROW(ParseMdbCsv("\"open,1\n"), CDaoException);
}

class CRecSetPictureBytes : public COrvRecordset {
public:
    using COrvRecordset::COrvRecordset;
    DaoQuery GetDefaultSQL() override {
        return {"SELECT Picture AS FldPicture FROM Picture WHERE PictureCode = ?",
                {std::string("P1")}};
    }
    void DoFieldExchange(CDaoFieldExchange& fx) override { DFX_Bytes(fx, "FldPicture", m_picture); }
    std::vector<uint8_t> m_picture;
};

// No child of this process is left, running or unreaped.
bool NoChildLeft() {
    int status = 0;
    return waitpid(-1, &status, WNOHANG) == -1 && errno == ECHILD;
}

TEST(JetCopy, DamagedJetFilesGiveMessage160) {
    const std::string folder = TestFolder();
    const std::string header("\x00\x01\x00\x00Standard Jet DB\x00", 20);
    std::ofstream(folder + "/truncated.mdb", std::ios::binary) << header;
    std::string garbage = header;
    for (int i = 0; i < 8192; ++i)
        garbage += static_cast<char>((i * 131 + 17) % 256);
    std::ofstream(folder + "/garbage.mdb", std::ios::binary) << garbage;
    for (const char* name : {"truncated.mdb", "garbage.mdb"}) {
        ExpectRefusedWith160(folder + "/" + name);
        EXPECT_TRUE(NoChildLeft());
    }
}

TEST(JetCopy, RealMakerFileOpens) {
    std::vector<std::filesystem::path> files;
    const std::filesystem::path root = ORV_TESTDATA_DIR;
    if (!std::filesystem::is_directory(root))
        MISSING_TEST_INPUT() << "shared test data not found at " << root;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        if (entry.is_regular_file() && entry.path().extension() == ".mdb")
            files.push_back(entry.path());
    // The public data holds no maker's database so far: one dropped into
    // the folder is opened too.
    if (files.empty())
        GTEST_SKIP() << "no maker's .mdb file under " << root;
    for (const auto& file : files) {
        SCOPED_TRACE(file.string());
        DbMessageCapture capture;
        COrvDatabase db;
        EXPECT_TRUE(db.Open(file.string(), true));
        EXPECT_TRUE(db.TableExists("Version") || db.GetSchemaKind() == kSchemaFlat);
        EXPECT_TRUE(capture.messages.empty());
        EXPECT_TRUE(NoChildLeft());
    }
}

} // namespace

namespace {

// The helper runner's limits: a helper that overruns its time or its output
// is killed and reaped; one that cannot start is told apart.
TEST(JetCopy, HelpersNeverOutliveTheirLimits) {
    const ChildResult slow = RunChild({"sleep", "5"}, 200, 1024);
    EXPECT_TRUE(slow.started);
    EXPECT_FALSE(slow.finished);
    EXPECT_TRUE(NoChildLeft());
    const ChildResult talkative = RunChild({"yes"}, 5000, 4096);
    EXPECT_TRUE(talkative.started);
    EXPECT_FALSE(talkative.finished);
    EXPECT_TRUE(NoChildLeft());
    const ChildResult missing = RunChild({"orv-no-such-helper"}, 1000, 1024);
    EXPECT_FALSE(missing.started);
    const ChildResult fine = RunChild({"printf", "a\\nb"}, 5000, 1024);
    EXPECT_TRUE(fine.finished);
    EXPECT_EQ(fine.exitCode, 0);
    EXPECT_EQ(fine.output, "a\nb");
    // Helpers write numbers in the C locale, whatever the user's.
    setenv("LC_ALL", "de_DE.UTF-8", 1);
    const ChildResult locale = RunChild({"printenv", "LC_ALL"}, 5000, 1024);
    unsetenv("LC_ALL");
    EXPECT_EQ(locale.output, "C.UTF-8\n");
}

} // namespace

namespace {

// Stand-ins for the mdbtools helpers, first on the search path while the
// object lives: they give a small "1.1" database whose gear text is gearText
// (printf's octal escapes for its UTF-8 bytes).
class FakeMdbTools {
public:
    explicit FakeMdbTools(const std::string& folder,
                          const std::string& gearText = "Vorschaltger\\303\\244t")
        : m_path(getenv("PATH")) {
        Write(
            folder + "/mdb-tables",
            "[ \"$1\" = -1 ] || exit 2\nprintf 'Version\\nGearLang\\nPicture\\nMSysObjects\\n'\n");
        Write(folder + "/mdb-export",
              "[ \"$1\" = -b ] && [ \"$2\" = hex ] || exit 3\n"
              "for a; do t=$a; done\n"
              "case \"$t\" in\n"
              "Version) printf 'Version,CountryCode,CreationDate\\n\"1.1\",\"GB\",\\n' ;;\n"
              "GearLang) printf "
              "'GearCode,LanguageCode,GearLang\\n\"HF\",\"UK\",\"" +
                  gearText +
                  "\"\\n' ;;\n"
                  "Picture) printf 'PictureCode,Picture\\n\"P1\",\"FFD80001\"\\n' ;;\n"
                  "*) exit 1 ;;\n"
                  "esac\n");
        setenv("PATH", (folder + ":" + m_path).c_str(), 1);
    }
    ~FakeMdbTools() { setenv("PATH", m_path.c_str(), 1); }
    FakeMdbTools(const FakeMdbTools&) = delete;
    FakeMdbTools& operator=(const FakeMdbTools&) = delete;

private:
    static void Write(const std::string& path, const std::string& body) {
        std::ofstream(path) << "#!/bin/sh\n" << body;
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    }
    std::string m_path;
};

TEST(JetCopy, JetFileOpensThroughTheHelpers) {
    const std::string folder = TestFolder();
    const std::string file = folder + "/maker.mdb";
    std::ofstream(file, std::ios::binary)
        << std::string("\x00\x01\x00\x00Standard Jet DB\x00", 20) << std::string(2048, '\0');
    FakeMdbTools tools(folder);
    DbMessageCapture capture;
    COrvDatabase db;
    ASSERT_TRUE(db.Open(file, true));
    EXPECT_TRUE(capture.messages.empty());
    EXPECT_EQ(db.GetSchemaKind(), kSchemaRelational11);
    EXPECT_EQ(db.GetCountryCode(), "GB");
    EXPECT_EQ(db.GetCreationDate(), ""); // null in the file
    EXPECT_FALSE(db.TableExists("MSysObjects"));
    EXPECT_EQ(db.GetGearText("HF", "DE"), "Vorschaltger\u00e4t");
    CRecSetPictureBytes picture(&db);
    picture.OpenDefault();
    ASSERT_FALSE(picture.IsEOF());
    EXPECT_EQ(picture.m_picture, (std::vector<uint8_t>{0xFF, 0xD8, 0x00, 0x01}));
    picture.Close();
    db.Close();
    EXPECT_TRUE(NoChildLeft());
}

// A text with characters Windows-1252 lacks is kept with "?" in their place,
// and the open says so once, naming the first such text.
TEST(JetCopy, TextsTheCopyCannotKeepAreTold) {
    const std::string folder = TestFolder();
    const std::string file = folder + "/maker.mdb";
    std::ofstream(file, std::ios::binary)
        << std::string("\x00\x01\x00\x00Standard Jet DB\x00", 20) << std::string(2048, '\0');
    FakeMdbTools tools(folder, "\\320\\237\\320\\240\\320\\220 HF");
    DbMessageCapture capture;
    COrvDatabase db;
    ASSERT_TRUE(db.Open(file, true));
    EXPECT_EQ(capture.messages, (std::vector<std::pair<int, std::string>>{
                                    {kMessageDatabaseTextsChanged, "\u041F\u0420\u0410 HF"}}));
    EXPECT_EQ(db.GetGearText("HF", "DE"), "??? HF");
    db.Close();
    EXPECT_TRUE(NoChildLeft());
}

} // namespace

namespace {

// A maker's Jet file while a helper is missing from the search path: the
// message names the missing helper (the package that brings it is in the
// message's text), not the general 160.
TEST(JetCopy, MissingHelperIsNamed) {
    const std::string folder = TestFolder();
    const std::string file = folder + "/maker.mdb";
    std::ofstream(file, std::ios::binary)
        << std::string("\x00\x01\x00\x00Standard Jet DB\x00", 20) << std::string(2048, '\0');
    // The stand-ins alone on the path; then the one the case removes.
    const std::string tools = folder + "/tools";
    std::filesystem::create_directories(tools);
    FakeMdbTools stand_ins(tools);
    const std::string path = getenv("PATH");
    setenv("PATH", tools.c_str(), 1);
    const struct {
        const char* removed;
        std::vector<std::pair<int, std::string>> messages;
    } cases[] = {
        {"mdb-export", {{kMessageDatabaseHelperMissing, "mdb-export"}}},
        {"mdb-tables", {{kMessageDatabaseHelperMissing, "mdb-tables"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.removed);
        std::filesystem::remove(tools + "/" + c.removed);
        DbMessageCapture capture;
        COrvDatabase db;
        EXPECT_FALSE(db.Open(file, true));
        EXPECT_FALSE(db.IsOpen());
        EXPECT_EQ(capture.messages, c.messages);
        EXPECT_FALSE(db.Open(file, false));
        EXPECT_EQ(capture.messages.size(), 1u) << "silent without messages";
    }
    setenv("PATH", path.c_str(), 1);
    EXPECT_TRUE(NoChildLeft());
}

} // namespace
