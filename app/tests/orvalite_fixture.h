// Test helper: an application object of the program with its settings in a
// temporary folder (as XDG_CONFIG_HOME would put them), the scripted
// answerer reset, and the boxes it was asked read back.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/orvalite_app.h"
#include "controls/message.h"
#include "controls/tests/message_state_guard.h"
#include "controls/tests/missing_texts.h"
#include "controls/tests/temp_folder.h"
#include "platform/answerer.h"
#include "platform/registry.h"

class OrvaliteFixture : public ::testing::Test {
protected:
    void SetUp() override {
        orv::registry::UseFolder((m_config.Path() / "orvalite").string());
        Answerer::Reset();
        InstallMessageBox();
        m_app = std::make_unique<COrvaliteApp>();
    }

    void TearDown() override {
        // What the program showed or printed: no text looked up that its
        // table lacks.
        if (m_app && m_checkTexts) {
            const CAppTextTables& tables = m_app->TextTables();
            for (const CStringTable* table :
                 {tables.DlgTextTable(), tables.ErrTextTable(), tables.RptTextTable()})
                if (table)
                    ExpectNoMissingTexts(*table);
        }
        m_app.reset();
        orv::registry::UseMemory();
        Answerer::Reset();
    }

    // A test's edition: the running edition's flags changed; whatever was
    // given the edition sees the change.
    void ChangeFlags(const std::function<void(EditionFlags&)>& change) {
        EditionFlags flags = m_app->Edition().Flags();
        change(flags);
        m_app->ReplaceEditionFlags(flags);
    }

    // The texts of the boxes shown since the last reset.
    static std::vector<std::string> BoxTexts() {
        std::vector<std::string> texts;
        for (const AnswererQuestion& q : Answerer::Questions())
            if (q.kind == "message box")
                texts.push_back(q.text);
        return texts;
    }

    // The message's text as the table holds it, for comparing with a box.
    static std::string Message(int number) { return GetMessageTextTable()->GetText(number); }

    TempFolder m_config;
    // Gone after the application: puts back the message box handler and
    // the text tables that the application and the test installed.
    MessageStateGuard m_messageState;
    std::unique_ptr<COrvaliteApp> m_app;
    // Cleared by tests that give the program text tables of their own.
    bool m_checkTexts = true;
};
