//-----------------------------------------------------------------------------
// How many threads a calculation may use. The machine decides, unless the
// environment variable ORV_THREADS names a count: tests compare one thread
// with many through it, and a user can leave cores free for other work.
//-----------------------------------------------------------------------------
#pragma once

// The variable that sets the count.
inline constexpr const char* kWorkerThreadsVariable = "ORV_THREADS";

// Upper bound on a count taken from ORV_THREADS, so a typing slip cannot ask
// the system for a million threads.
inline constexpr int kMaxWorkerThreads = 256;

// The number of worker threads for a parallel calculation, at least 1:
// ORV_THREADS when it holds a whole number from 1 to kMaxWorkerThreads,
// otherwise the number of hardware threads (1 when unknown). Read anew on
// each call, so a test may change the variable between runs.
int WorkerThreadCount();

// The count ORV_THREADS text asks for, or 0 when the text is absent, not a
// whole number, or outside 1..kMaxWorkerThreads. Exposed for its tests.
int ParseWorkerThreads(const char* text);
