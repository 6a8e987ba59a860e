// Only a regular file opens as a luminaire database: a pipe named as the
// database is refused at once (an open for reading would wait for a writer
// for ever), as are a folder and a device, with the database message.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "db_message_capture.h"
#include "luminaire_db/dao_exception.h"
#include "luminaire_db/file_lock.h"
#include "luminaire_db/orv_database.h"

namespace {

namespace fs = std::filesystem;

// The open in a child process, so a hang shows as a failure and not as a
// test that never ends: 0 refused, 1 opened, 2 hung (killed), 3 other end.
int OpenInChild(const std::string& path, bool exclusive) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        SetDbMessageSink([](int, const std::string&) {});
        COrvDatabase db;
        ::_exit(db.Open(path, exclusive) ? 1 : 0);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return 2;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 3;
}

class DatabaseFileKind : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "orv_dbkind_XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
        m_fifo = (m_folder / "luminaires.db").string();
        ASSERT_EQ(::mkfifo(m_fifo.c_str(), 0600), 0);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(m_folder, ec);
    }

    fs::path m_folder;
    std::string m_fifo;
};

TEST_F(DatabaseFileKind, APipeAFolderOrADeviceIsRefusedWithoutWaiting) {
    const fs::path link = m_folder / "linked.db";
    fs::create_symlink(m_fifo, link);
    for (const std::string& path :
         {m_fifo, link.string(), m_folder.string(), std::string("/dev/zero")})
        for (bool exclusive : {true, false})
            EXPECT_EQ(OpenInChild(path, exclusive), 0) << path << (exclusive ? " exclusive" : "");
}

TEST_F(DatabaseFileKind, TheRefusalSaysWhyAndTheUserSeesTheDatabaseMessage) {
    COrvDatabase db;
    try {
        db.CDaoDatabase::Open(m_fifo, false, true);
        ADD_FAILURE() << "a pipe opened as a database";
    } catch (const CDaoException& e) {
        EXPECT_EQ(e.GetErrorNumber(), kDaoErrorNotDatabase);
        EXPECT_NE(std::string(e.what()).find("not a regular file"), std::string::npos)
            << std::string(e.what());
    }
    DbMessageCapture capture;
    EXPECT_FALSE(db.Open(m_fifo, true));
    ASSERT_EQ(capture.messages.size(), 1u);
    EXPECT_EQ(capture.messages[0].first, kMessageDatabaseCannotOpen);
    EXPECT_FALSE(db.IsOpen());
}

// The lock alone never waits on a pipe either.
TEST_F(DatabaseFileKind, TheFileLockRefusesAPipe) {
    FileLock lock;
    bool missing = true;
    bool busy = true;
    EXPECT_FALSE(lock.Acquire(m_fifo, &missing, &busy));
    EXPECT_FALSE(missing);
    EXPECT_FALSE(busy);
    EXPECT_FALSE(lock.IsHeld());
}

} // namespace
