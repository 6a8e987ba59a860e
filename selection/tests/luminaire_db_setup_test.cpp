// The luminaire database in the program: its messages as boxes of the
// shipped texts, its fixed names from the dialog table, its password from
// the per-machine settings.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/process_hooks.h"

#include "controls/message.h"
#include "controls/settings_store.h"
#include "controls/string_table.h"
#include "controls/tests/message_capture.h"
#include "luminaire_db/db_environment.h"
#include "luminaire_db/orv_database.h"
#include "luminaire_db/tests/db_environment_guard.h"
#include "selection/luminaire_db_setup.h"

namespace {

TEST(LuminaireDbSetup, MessagesAndTextsComeFromTheShippedTables) {
    const DbEnvironmentGuard dbEnvironment;
    MessageCapture capture;
    CStringTable messages, dialogs;
    ASSERT_TRUE(messages.Load(std::filesystem::path(ORV_TEXT_DIR), "OVI_UK.ERR"));
    ASSERT_TRUE(dialogs.Load(std::filesystem::path(ORV_TEXT_DIR), "OVI_UK.DLG"));
    SetMessageTextTable(&messages);
    InstallLuminaireDbSetup(&dialogs, nullptr);

    COrvDatabase db;
    EXPECT_FALSE(db.Open("/nonexistent/luminaires.mdb", true));
    ReportDbMessage(kMessageDatabaseUnknownVersion, "/data/lum.mdb");
    ReportDbMessage(kMessageDatabaseHelperMissing, "mdb-export");
    ASSERT_EQ(capture.boxes.size(), 3u);
    EXPECT_EQ(capture.boxes[0].text, "The luminaire database cannot be opened.\nIt may be "
                                     "missing, in use by another program, or damaged.");
    EXPECT_EQ(capture.boxes[1].text,
              "The luminaire database /data/lum.mdb has a version this program cannot read.");
    EXPECT_EQ(capture.boxes[2].text,
              "The luminaire database cannot be opened: the helper program mdb-export is "
              "missing.\nIt comes with the package mdbtools; install that package and try again.");
    EXPECT_EQ(FixedGearText("CON-LL"), "Conventional, low loss");
    EXPECT_EQ(FixedApplicationAreaText("TNNL"), "Tunnel lighting");
    for (int number : {230, 231, 232, 233, 234, 235, 236, 237, 536, 537, 538, 539, 540})
        EXPECT_FALSE(dialogs.GetText(number).empty()) << number;
}

// An incomplete product shape is a warning (the product is taken all the
// same); the database's other messages are errors.
TEST(LuminaireDbSetup, OnlyTheIncompleteShapeIsAWarning) {
    const struct {
        int number;
        int kind;
    } cases[] = {{90, kMessageWarning},
                 {kMessageDatabaseUnknownVersion, kMessageError},
                 {50, kMessageError},
                 {228, kMessageError}};
    for (const auto& c : cases)
        EXPECT_EQ(LuminaireDbMessageKind(c.number), c.kind) << c.number;
}

// Read from the store as each connection asks, so a password set later is
// used; another key's value of the same name is not the password.
TEST(LuminaireDbSetup, PasswordIsAPerMachineSettingEmptyByDefault) {
    const DbEnvironmentGuard dbEnvironment;
    CMemorySettingsStore settings;
    InstallLuminaireDbSetup(nullptr, &settings);
    EXPECT_EQ(DbPassword(), "");

    settings.SetMachineText("Software\\Orvalite\\Other", kDatabasePasswordValue, "nope");
    EXPECT_EQ(DbPassword(), "");
    settings.SetMachineText(kDatabaseSettingsKey, kDatabasePasswordValue, "Wq7e");
    EXPECT_EQ(DbPassword(), "Wq7e");

    InstallLuminaireDbSetup(nullptr, nullptr);
    EXPECT_EQ(DbPassword(), "");
}

// What the setup installs are hooks of the process: while set, each is
// seen by name by the tests' check against what a test leaves behind.
TEST(LuminaireDbSetup, InstallsThreeHooksListedByName) {
    const DbEnvironmentGuard dbEnvironment;
    const auto listed = [](const char* name) {
        const std::vector<std::string> set = ProcessHooksSet();
        return std::find(set.begin(), set.end(), name) != set.end();
    };
    const char* const names[] = {"database message sink", "database text source",
                                 "database password source"};
    InstallLuminaireDbSetup(nullptr, nullptr);
    for (const char* name : names)
        EXPECT_TRUE(listed(name)) << name;
    SetDbMessageSink(nullptr);
    SetDbTextSource(nullptr);
    SetDbPasswordSource(nullptr);
    for (const char* name : names)
        EXPECT_FALSE(listed(name)) << name;
}

} // namespace
