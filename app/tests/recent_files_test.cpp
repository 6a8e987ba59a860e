// The recent-file list in the program: an entry opens its project; an
// entry whose file cannot be opened now stays, and opens it once it is back.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/orvalite_document.h"
#include "document_fixture.h"
#include "platform/command_ids.h"
#include "platform/win_app.h"

namespace {

namespace fs = std::filesystem;
using orv::testing::SendCommand;

class RecentFiles : public DocumentFixture {
protected:
    std::vector<std::string> Listed() const {
        std::vector<std::string> files;
        for (int i = 0; i < m_app->m_pRecentFileList->Count(); ++i)
            files.push_back((*m_app->m_pRecentFileList)[i]);
        return files;
    }
    // Opens the project and closes it again: it heads the recent list.
    void OpenAndClose(const fs::path& path) {
        COrvaliteDocument* doc = Open(path);
        ASSERT_NE(doc, nullptr) << path;
        doc->OnCloseDocument();
    }
    bool IsOpen(const fs::path& path) const {
        for (POSITION pos = m_app->GetFirstDocTemplatePosition(); pos;) {
            CDocTemplate* t = m_app->GetNextDocTemplate(pos);
            for (POSITION d = t->GetFirstDocPosition(); d;)
                if (t->GetNextDoc(d)->GetPathName() == path.string())
                    return true;
        }
        return false;
    }
};

TEST_F(RecentFiles, AnEntryWhoseFileCannotBeOpenedStaysAndOpensItLater) {
    const fs::path hall = m_files.Path() / "hall.OVI", office = m_files.Path() / "office.OVI";
    fs::copy_file(ORV_SAMPLES_DIR "/office.OVI", hall);
    fs::copy_file(ORV_SAMPLES_DIR "/office.OVI", office);
    OpenAndClose(hall);
    OpenAndClose(office);
    const std::vector<std::string> listed = {office.string(), hall.string()};
    ASSERT_EQ(Listed(), listed);

    // The hall's drive is away: the failure is shown (Cancel gives up
    // retrying), the entry stays.
    const fs::path away = m_files.Path() / "hall.away";
    fs::rename(hall, away);
    Answerer::Reset();
    Answerer::Press(IDCANCEL);
    SendCommand(ID_FILE_MRU_FILE1 + 1);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{Box(98, hall.string())});
    EXPECT_FALSE(IsOpen(hall));
    EXPECT_EQ(Listed(), listed);

    // Back again, the same entry opens it and moves it to the front.
    fs::rename(away, hall);
    SendCommand(ID_FILE_MRU_FILE1 + 1);
    EXPECT_TRUE(IsOpen(hall));
    EXPECT_EQ(Listed(), (std::vector<std::string>{hall.string(), office.string()}));
}

// Projects named in any script, in folders named so too: the list keeps
// their paths byte for byte, through the settings, and an entry opens its
// project under its own name.
TEST_F(RecentFiles, NamesInAnyScriptAreListedKeptAndOpened) {
    const fs::path folder = m_files.Path() / "\u00DCnterlagen";
    fs::create_directory(folder);
    const fs::path beetle = folder / "\u0416\u0443\u043A.OVI";
    const fs::path japan = m_files.Path() / "\u65E5\u672C \u20AC.OVI";
    fs::copy_file(ORV_SAMPLES_DIR "/office.OVI", beetle);
    fs::copy_file(ORV_SAMPLES_DIR "/office.OVI", japan);
    OpenAndClose(beetle);
    OpenAndClose(japan);
    const std::vector<std::string> listed = {japan.string(), beetle.string()};
    ASSERT_EQ(Listed(), listed);
    m_app->m_pRecentFileList->WriteList();
    m_app->m_pRecentFileList->ReadList();
    EXPECT_EQ(Listed(), listed) << "through the settings";

    SendCommand(ID_FILE_MRU_FILE1 + 1);
    ASSERT_TRUE(IsOpen(beetle));
    COrvaliteDocument* doc = Open(beetle);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetTitle(), "\u0416\u0443\u043A.OVI");
    EXPECT_EQ(Listed(), (std::vector<std::string>{beetle.string(), japan.string()}));
}

// A name that is no UTF-8 (Latin-1 bytes on disk, as an older system wrote
// them) is bytes like any other: listed, kept through the settings and
// opened from its entry under its own bytes.
TEST_F(RecentFiles, ANameThatIsNoUtf8IsListedKeptAndOpened) {
    const fs::path folder = m_files.Path() / "Z\xFCrich";
    fs::create_directory(folder);
    const fs::path office = folder / "B\xFCro.OVI";
    const fs::path hall = m_files.Path() / "hall.OVI";
    fs::copy_file(ORV_SAMPLES_DIR "/office.OVI", office);
    fs::copy_file(ORV_SAMPLES_DIR "/office.OVI", hall);
    OpenAndClose(office);
    OpenAndClose(hall);
    const std::vector<std::string> listed = {hall.string(), office.string()};
    ASSERT_EQ(Listed(), listed);
    m_app->m_pRecentFileList->WriteList();
    m_app->m_pRecentFileList->ReadList();
    EXPECT_EQ(Listed(), listed) << "through the settings";

    Answerer::Reset();
    SendCommand(ID_FILE_MRU_FILE1 + 1);
    EXPECT_TRUE(BoxTexts().empty());
    ASSERT_TRUE(IsOpen(office));
    EXPECT_EQ(Listed(), (std::vector<std::string>{office.string(), hall.string()}));
}

} // namespace
