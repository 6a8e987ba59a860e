//-----------------------------------------------------------------------------
// The stack of archive loads. Reading nests one call chain per record held
// inside another, up to the archive's nesting limit; how deep a frame is
// depends on the build (a sanitizer build's frames are several times an
// optimised build's). Loads of whole files therefore run on a thread of
// their own whose stack holds the limit in every build, whatever stack the
// caller has left.
//
// Each load makes its thread and ends it, which costs little beside a load
// from a file but dominates a run of thousands of small loads (a fuzz
// target, a test over many files). Such a run keeps one reading thread
// (`ReadThread`) for as long as it lives, and every load takes it.
//-----------------------------------------------------------------------------
#pragma once

#include <cstddef>
#include <functional>
#include <memory>

// The stack of a load's thread: room for the deepest nesting the archive
// reads, with a wide margin, in any build.
inline constexpr std::size_t kReadStackBytes = std::size_t{16} << 20;

// Runs the work on a thread with kReadStackBytes of stack and waits for it;
// an exception of the work comes back to the caller. The work runs on the
// kept reading thread when there is one and it is free, right away when it
// is called from a reading thread already, and on a new thread otherwise;
// when no thread can be made, on the caller's own stack.
void RunOnReadStack(const std::function<void()>& work);

// While it lives, one thread with kReadStackBytes of stack serves the
// RunOnReadStack calls of the process, one load at a time; a call that finds
// it busy makes a thread of its own as without it. At most one lives at a
// time; a second one made meanwhile keeps no thread and changes nothing.
class ReadThread {
public:
    ReadThread();
    ~ReadThread();
    ReadThread(const ReadThread&) = delete;
    ReadThread& operator=(const ReadThread&) = delete;

    // Whether this one holds the kept thread.
    bool IsKept() const;

    struct State;

private:
    std::unique_ptr<State> m_state;
};
