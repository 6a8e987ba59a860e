// Test helper: captures the boxes of ShowMessage and the loader, answers
// them with scripted buttons, and restores the message state afterwards:
// the handler and text tables as it found them, no application name, no
// message table loaded.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "controls/message.h"
#include "controls/string_table.h"
#include "controls/tests/message_state_guard.h"

struct CapturedBox {
    std::string text;
    std::string caption;
    unsigned style = 0;
};

class MessageCapture {
public:
    MessageCapture() {
        SetMessageBoxHandler(
            [this](const std::string& text, const std::string& caption, unsigned style) {
                boxes.push_back({text, caption, style});
                if (presses.empty())
                    return IDOK;
                const int pressed = presses.front();
                presses.pop_front();
                return pressed;
            });
    }
    ~MessageCapture() {
        SetApplicationName("");
        ErrTextTableLoaded = 0;
    }
    MessageCapture(const MessageCapture&) = delete;
    MessageCapture& operator=(const MessageCapture&) = delete;

    // The texts of the boxes shown so far, and forget them.
    std::vector<std::string> TakeTexts() {
        std::vector<std::string> texts;
        for (const CapturedBox& box : boxes)
            texts.push_back(box.text);
        boxes.clear();
        return texts;
    }

    std::vector<CapturedBox> boxes;
    std::deque<int> presses; // buttons the next boxes return, in order

private:
    MessageStateGuard m_restore;
};
