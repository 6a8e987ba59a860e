//-----------------------------------------------------------------------------
// Captures the luminaire database's messages and gives its fixed texts as
// "text <number>", for as long as the object lives; puts back what it found.
//-----------------------------------------------------------------------------
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "luminaire_db/db_environment.h"
#include "luminaire_db/tests/db_environment_guard.h"

class DbMessageCapture {
public:
    DbMessageCapture() {
        SetDbMessageSink([this](int number, const std::string& argument) {
            messages.emplace_back(number, argument);
        });
        SetDbTextSource([](int number) { return "text " + std::to_string(number); });
    }
    DbMessageCapture(const DbMessageCapture&) = delete;
    DbMessageCapture& operator=(const DbMessageCapture&) = delete;

    std::vector<std::pair<int, std::string>> messages;

private:
    DbEnvironmentGuard m_restore;
};
