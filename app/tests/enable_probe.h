// Test helper: a command update target that remembers whether the update
// handler enabled the command.
#pragma once

#include "platform/cmd_target.h"

class EnableProbe : public CCmdUI {
public:
    void Enable(BOOL on) override { enabled = on != 0; }
    bool enabled = false;
};
