//-----------------------------------------------------------------------------
// Error codes of the engine and the model's checks turned into the numbers
// of the messages that explain them.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdint>
#include <initializer_list>

struct CodeMessage {
    uint32_t code;
    int message; // 0: no message
};

// The message the table gives the code; otherwise when it has none.
inline int MessageOfCode(std::initializer_list<CodeMessage> table, uint32_t code, int otherwise) {
    for (const CodeMessage& entry : table)
        if (entry.code == code)
            return entry.message;
    return otherwise;
}
