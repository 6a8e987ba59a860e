// Test helper: a fixture with the program's dialog and message texts loaded
// and in use, and given up again at the end, where a text looked up that
// the tables lack fails the test.
#pragma once

#include <gtest/gtest.h>

#include "controls/control_text.h"
#include "controls/message.h"
#include "controls/string_table.h"
#include "controls/tests/missing_texts.h"

class TextTablesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dialogTexts.Load(ORV_TEXT_DIR, "OVI_UK.DLG"));
        ASSERT_TRUE(m_messageTexts.Load(ORV_TEXT_DIR, "OVI_UK.ERR"));
        SetControlTextTable(&m_dialogTexts);
        SetMessageTextTable(&m_messageTexts);
    }
    // A dialog that showed a text its table lacks fails its test.
    void TearDown() override {
        SetControlTextTable(nullptr);
        SetMessageTextTable(nullptr);
        ExpectNoMissingTexts(m_dialogTexts);
        ExpectNoMissingTexts(m_messageTexts);
    }

    CStringTable m_dialogTexts;
    CStringTable m_messageTexts;
};
