//-----------------------------------------------------------------------------
// Captures the luminaire database's messages and gives its fixed texts as
// "text <number>", for as long as the object lives.
//-----------------------------------------------------------------------------
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "luminaire_db/db_environment.h"

class DbMessageCapture {
public:
    DbMessageCapture() {
        m_sink = SetDbMessageSink([this](int number, const std::string& argument) {
            messages.emplace_back(number, argument);
        });
        m_texts = SetDbTextSource([](int number) { return "text " + std::to_string(number); });
    }
    ~DbMessageCapture() {
        SetDbMessageSink(m_sink);
        SetDbTextSource(m_texts);
    }
    DbMessageCapture(const DbMessageCapture&) = delete;
    DbMessageCapture& operator=(const DbMessageCapture&) = delete;

    std::vector<std::pair<int, std::string>> messages;

private:
    DbMessageSink m_sink;
    DbTextSource m_texts;
};
