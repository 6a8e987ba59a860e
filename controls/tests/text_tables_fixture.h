// Test helper: a fixture with the program's dialog and message texts loaded
// and in use, and given up again at the end.
#pragma once

#include <gtest/gtest.h>

#include "controls/control_text.h"
#include "controls/message.h"
#include "controls/string_table.h"

class TextTablesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dialogTexts.Load(ORV_TEXT_DIR, "OVI_UK.DLG"));
        ASSERT_TRUE(m_messageTexts.Load(ORV_TEXT_DIR, "OVI_UK.ERR"));
        SetControlTextTable(&m_dialogTexts);
        SetMessageTextTable(&m_messageTexts);
    }
    void TearDown() override { SetControlTextTable(nullptr); }

    CStringTable m_dialogTexts;
    CStringTable m_messageTexts;
};
