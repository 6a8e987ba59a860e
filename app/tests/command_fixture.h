// Test helper: a document command on the coordinator fixture's project,
// with the document not modified and a view that keeps the update hints;
// whether the command is enabled, and the command run with a step in its
// dialog.
#pragma once

#include <functional>

#include "coordinator_fixture.h"
#include "hint_view.h"
#include "platform/testing/ui_driver.h"

// Remembers whether the update handler enabled the command.
class EnableProbe : public CCmdUI {
public:
    void Enable(BOOL on) override { enabled = on != 0; }
    bool enabled = false;
};

class CommandFixture : public CoordinatorFixture {
protected:
    void SetUp() override {
        CoordinatorFixture::SetUp();
        m_doc->SetModifiedFlag(FALSE);
        m_doc->AddView(&m_view);
        Answerer::Reset();
    }
    void TearDown() override {
        m_doc->RemoveView(&m_view);
        CoordinatorFixture::TearDown();
    }

    // Whether the document's update handler enables the command.
    bool Enabled(UINT command) {
        EnableProbe probe;
        probe.m_nID = command;
        EXPECT_TRUE(probe.DoUpdate(m_doc, TRUE)) << "the command has an update handler";
        return probe.enabled;
    }
    // Runs the command; the step runs in its dialog, which is cancelled
    // after unless the step ended it.
    template <class Dialog> void Run(UINT command, const std::function<void(Dialog&)>& step) {
        orv::testing::PostTask([step] {
            auto* dialog = dynamic_cast<Dialog*>(orv::testing::ModalWindow());
            ASSERT_NE(dialog, nullptr);
            ASSERT_TRUE(orv::testing::ActivateWindow(dialog));
            step(*dialog);
            if (orv::testing::ModalWindow() == dialog)
                dialog->EndDialog(IDCANCEL);
        });
        EXPECT_TRUE(m_doc->OnCmdMsg(command, CN_COMMAND, nullptr));
    }

    HintView m_view;
};
