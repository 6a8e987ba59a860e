//-----------------------------------------------------------------------------
// How many threads a calculation may use. The cores the process may run on
// decide (its processor affinity and its control group's processor quota),
// unless the environment variable ORV_THREADS names a count: tests compare
// one thread with many through it, and a user can leave cores free for
// other work.
// The threads themselves are base/worker_pool.h's.
//-----------------------------------------------------------------------------
#pragma once

// The variable that sets the count.
inline constexpr const char* kWorkerThreadsVariable = "ORV_THREADS";

// Upper bound on a count taken from ORV_THREADS, so a typing slip cannot ask
// the system for a million threads.
inline constexpr int kMaxWorkerThreads = 256;

// The number of worker threads for a parallel calculation, at least 1:
// ORV_THREADS when it holds a whole number from 1 to kMaxWorkerThreads,
// otherwise UsableCores(). Read anew on each call, so a test may change the
// variable between runs.
int WorkerThreadCount();

// The count ORV_THREADS text asks for, or 0 when the text is absent, not a
// whole number, or outside 1..kMaxWorkerThreads. Exposed for its tests.
int ParseWorkerThreads(const char* text);

// The cores the process may use, at least 1: the processors of its
// affinity mask (the hardware threads when unknown), no more than its
// control group's processor quota rounded up (read once).
int UsableCores();

// The cores a control group's "cpu.max" text ("max 100000", or the quota
// and period in microseconds, "250000 100000") allows, rounded up; 0 for
// no limit or a text that is not of that form. Exposed for its tests.
int ParseCgroupCpuMax(const char* text);
