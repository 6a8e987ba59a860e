// The menu bar and the program's end driven by real mouse and key events:
// a chosen item runs its command once however often the bar was refilled,
// a second close while the first one asks its questions does nothing, and
// a message box survives the window it was shown over.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>

#include "app_fixture.h"
#include "platform/answerer.h"
#include "platform/message_box.h"
#include "platform/testing/input_driver.h"

namespace {

using orv::testing::ProcessEvents;

class MenuInput : public TestApplication {
protected:
    // Both documents changed, ready for the end's questions.
    void TwoModifiedDocuments() {
        orv::testing::SendCommand(ID_FILE_NEW);
        for (POSITION t = m_app->GetFirstDocTemplatePosition(); t;) {
            CDocTemplate* docTemplate = m_app->GetNextDocTemplate(t);
            for (POSITION d = docTemplate->GetFirstDocPosition(); d;)
                docTemplate->GetNextDoc(d)->SetModifiedFlag(TRUE);
        }
    }
    // The commands the test application ran (not the keys its view saw).
    static std::vector<std::string> Commands() {
        std::vector<std::string> commands;
        for (const std::string& entry : TestLog())
            if (entry.rfind("key ", 0) != 0)
                commands.push_back(entry);
        return commands;
    }
    int SaveQuestions() const {
        int n = 0;
        for (const AnswererQuestion& q : Answerer::Questions())
            n += q.text.rfind("Save changes", 0) == 0 ? 1 : 0;
        return n;
    }
};

struct ChooseWay {
    const char* name;
    bool (*choose)(CWnd* frame, UINT id);
};

class MenuChoice : public MenuInput, public ::testing::WithParamInterface<ChooseWay> {};

const ChooseWay kWays[] = {
    {"mouse", orv::testing::ChooseMenuCommandWithMouse},
    {"keys", orv::testing::ChooseMenuCommandWithKeys},
};

TEST_P(MenuChoice, RunsTheCommandOnceAfterTheBarWasRedrawn) {
    ASSERT_TRUE(Start());
    // Every refill of the bar once connected it again, and each connection
    // posted the command.
    Frame()->DrawMenuBar();
    Frame()->DrawMenuBar();
    ASSERT_TRUE(GetParam().choose(Frame(), ID_FRAME_ONLY));
    ProcessEvents();
    EXPECT_EQ(Commands(), std::vector<std::string>{"frame 32774"});
    ASSERT_TRUE(GetParam().choose(Frame(), ID_DOC_ONLY));
    ProcessEvents();
    EXPECT_EQ(Commands(), (std::vector<std::string>{"frame 32774", "document 32773"}));
}

TEST_P(MenuChoice, ExitWithTwoChangedDocumentsAndNoToBothEndsTheProgram) {
    ASSERT_TRUE(Start());
    TwoModifiedDocuments();
    Answerer::Press(IDNO);
    Answerer::Press(IDNO);
    ASSERT_TRUE(GetParam().choose(Frame(), ID_APP_EXIT));
    ProcessEvents();
    EXPECT_EQ(SaveQuestions(), 2);
    EXPECT_EQ(m_app->m_pMainWnd, nullptr);
    EXPECT_EQ(m_app->ExitInstance(), 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, MenuChoice, ::testing::ValuesIn(kWays),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuInput, ASecondCloseWhileTheFirstAsksDoesNothing) {
    ASSERT_TRUE(Start());
    TwoModifiedDocuments();
    Answerer::Press(IDNO);
    Answerer::Press(IDNO);
    // While the first save question waits, Exit is chosen again (a command
    // already posted, or the close button) and the window is closed.
    int seconds = 0;
    orv::testing::AtEveryPump([this, &seconds] {
        if (!qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            return false;
        ++seconds;
        orv::testing::SendCommand(ID_APP_EXIT);
        if (m_app->m_pMainWnd)
            m_app->m_pMainWnd->SendMessage(WM_CLOSE);
        return true;
    });
    ASSERT_TRUE(orv::testing::ChooseMenuCommandWithMouse(Frame(), ID_APP_EXIT));
    ProcessEvents();
    EXPECT_EQ(seconds, 1);
    EXPECT_EQ(SaveQuestions(), 2) << "each document is asked once";
    EXPECT_EQ(Answerer::PendingPresses(), 0u);
    EXPECT_EQ(m_app->m_pMainWnd, nullptr);
    EXPECT_EQ(m_app->ExitInstance(), 0);
}

TEST_F(MenuInput, CancelInTheSaveQuestionKeepsTheProgramAndLetsItEndLater) {
    ASSERT_TRUE(Start());
    TwoModifiedDocuments();
    Answerer::Press(IDCANCEL);
    ASSERT_TRUE(orv::testing::ChooseMenuCommandWithMouse(Frame(), ID_APP_EXIT));
    ProcessEvents();
    ASSERT_NE(m_app->m_pMainWnd, nullptr);
    Answerer::Press(IDNO);
    Answerer::Press(IDNO);
    ASSERT_TRUE(orv::testing::ChooseMenuCommandWithKeys(Frame(), ID_APP_EXIT));
    ProcessEvents();
    EXPECT_EQ(SaveQuestions(), 3);
    EXPECT_EQ(m_app->m_pMainWnd, nullptr);
}

TEST_F(MenuInput, AMessageBoxOutlivesTheWindowItWasShownOver) {
    ASSERT_TRUE(Start());
    ASSERT_NE(QApplication::activeWindow(), nullptr) << "the box is shown over the main window";
    bool destroyed = false;
    orv::testing::AtEveryPump([this, &destroyed] {
        if (!qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            return false;
        Frame()->DestroyWindow();
        destroyed = true;
        return true;
    });
    Answerer::Press(IDYES);
    // The box goes with its window as Escape would close it; what matters
    // is that it is not deleted on the stack under its own modal loop.
    const int answer = ShowMessageBox("Go on?", "Test", MB_YESNO);
    EXPECT_TRUE(destroyed);
    EXPECT_TRUE(answer == IDNO || answer == IDYES) << answer;
    EXPECT_EQ(m_app->m_pMainWnd, nullptr);
    Answerer::Reset();
}

} // namespace
