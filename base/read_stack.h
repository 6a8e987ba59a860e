//-----------------------------------------------------------------------------
// The stack of archive loads. Reading nests one call chain per record held
// inside another, up to the archive's nesting limit; how deep a frame is
// depends on the build (a sanitizer build's frames are several times an
// optimised build's). Loads of whole files therefore run on a thread of
// their own whose stack holds the limit in every build, whatever stack the
// caller has left.
//-----------------------------------------------------------------------------
#pragma once

#include <cstddef>
#include <functional>

// The stack of a load's thread: room for the deepest nesting the archive
// reads, with a wide margin, in any build.
inline constexpr std::size_t kReadStackBytes = std::size_t{16} << 20;

// Runs the work on a thread with kReadStackBytes of stack and waits for it;
// an exception of the work comes back to the caller. When no thread can be
// made, the work runs on the caller's own stack.
void RunOnReadStack(const std::function<void()>& work);
