/*
 * Wraps a window pointer, null until set, and forwards show commands to ShowWidget.
 */
#pragma once

#include "platform/backend/window.h"

class CWnd {
public:
    OrvWindow* m_hWnd = nullptr;
    void ShowWindow(UINT cmd) { ShowWidget(m_hWnd, cmd); }
};
