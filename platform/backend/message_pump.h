//-----------------------------------------------------------------------------
// Work that runs inside a command and keeps the program responsive: the
// messages waiting for the thread are dispatched on request, and while a
// block lives every top-level window but the one it allows takes no input.
//-----------------------------------------------------------------------------
#pragma once

#include <memory>

class CWnd;

// Dispatches every message waiting for the thread, then returns.
void PumpWaitingMessages();

class CTopLevelInputBlock {
public:
    CTopLevelInputBlock();
    CTopLevelInputBlock(const CTopLevelInputBlock&) = delete;
    CTopLevelInputBlock& operator=(const CTopLevelInputBlock&) = delete;
    // Every window it disabled is enabled again.
    ~CTopLevelInputBlock();

    // Disables every enabled top-level window but allowed (and the windows
    // it owns); windows made later are not affected.
    void Block(const CWnd* allowed);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
