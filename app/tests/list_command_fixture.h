// Test helper: a document command that runs a modal list dialog on the
// project of a coordinator fixture's document, with a view that records the
// update hints and the document's modified flag cleared before.
#pragma once

#include <functional>

#include "command_fixture.h"

template <class ListDialog> class ListCommandFixture : public CommandFixture {
protected:
    // The command, and the button that closes the list.
    ListCommandFixture(UINT command, int closeId) : m_command(command), m_closeId(closeId) {}

    bool CommandEnabled() { return m_doc->OnCmdMsg(m_command, CN_QUERY_COMMAND, nullptr); }
    // Runs the command; the step runs in the list, which is closed after.
    void Run(const std::function<void(ListDialog&)>& step) {
        const int closeId = m_closeId;
        orv::testing::PostTask([step, closeId] {
            auto* list = dynamic_cast<ListDialog*>(orv::testing::ModalWindow());
            ASSERT_NE(list, nullptr);
            ASSERT_TRUE(orv::testing::ActivateWindow(list));
            step(*list);
            orv::testing::Click(list->GetDlgItem(closeId));
        });
        EXPECT_TRUE(m_doc->OnCmdMsg(m_command, CN_COMMAND, nullptr));
    }

private:
    UINT m_command;
    int m_closeId;
};
