// Test helper: a view that remembers the update hints it was given.
#pragma once

#include <vector>

#include "platform/view.h"

class HintView : public CView {
public:
    void OnUpdate(CView*, LPARAM hint, CObject*) override { hints.push_back(hint); }
    void OnDraw(CDC*) override {}
    std::vector<LPARAM> hints;
};
