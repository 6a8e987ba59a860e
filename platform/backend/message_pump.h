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

// A run that pumps messages itself (a computation with its progress dialog,
// a print job) holds the windows that were there before it, so that nothing
// dispatched meanwhile starts other work. From Block until it goes:
// - every enabled top-level window but allowed (and the windows it owns)
//   is disabled; a disabled window takes no keys and no close request;
// - a command (WM_COMMAND) posted to a held window is dropped, as the click
//   that would have sent it; the other messages posted to a held window
//   wait and are posted again when the block goes, in their order;
// - a popup menu of a held window does not open.
// Windows made during the run (its progress dialog, its messages) are the
// run's own and take input; so do allowed and the windows it owns. Blocks
// nest: the innermost one decides.
class CTopLevelInputBlock {
public:
    CTopLevelInputBlock();
    CTopLevelInputBlock(const CTopLevelInputBlock&) = delete;
    CTopLevelInputBlock& operator=(const CTopLevelInputBlock&) = delete;
    // Every window it disabled is enabled again; the held messages are
    // posted again.
    ~CTopLevelInputBlock();

    // Starts holding: disables every enabled top-level window but allowed
    // (and the windows it owns); windows made later are not affected.
    void Block(const CWnd* allowed);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// The window active as it is made (with the child frame active in it and
// the control that has the keyboard focus) is made active and given the
// focus again as it goes: a modal dialog or a run that ends leaves the
// window it started from active, with the focus where it was, also without
// a window manager to do it. A window gone meanwhile is left alone, and so
// is the activation while another modal window is open.
class CActivationReturn {
public:
    CActivationReturn();
    CActivationReturn(const CActivationReturn&) = delete;
    CActivationReturn& operator=(const CActivationReturn&) = delete;
    ~CActivationReturn();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
