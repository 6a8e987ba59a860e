//-----------------------------------------------------------------------------
// The program's own worker threads, on which the calculations share out
// their work.
//
// The threads start when a run first needs them and stay for the next;
// the calling thread of a run takes part as thread 0 and returns when every
// thread of the run has finished. A thread without work waits briefly,
// spinning, for the next run, then sleeps until it is given one, so a
// waiting thread takes nothing from a busy machine's cores.
// Runs may go on at once from several threads: each takes its own workers.
// An exception thrown inside a run is carried out of it: the caller gets it
// once every thread of the run has stopped.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdint>
#include <functional>

// Calls body(thread, threads) once on each of `threads` threads at once
// (thread from 0 to threads − 1, 0 the calling thread), so a thread may
// wait for another. `threads` is at least 1; when the system refuses more
// threads, fewer run, each told how many. Rethrows the exception of the
// lowest thread that threw.
void RunOnThreads(int threads, const std::function<void(int thread, int threads)>& body);

// Calls body(first, last, thread) for the chunks [first, last) of [0, count),
// `chunk` items each (the last may be shorter), on up to `threads` threads
// (thread as for RunOnThreads); each chunk goes, in increasing order, to
// whichever thread is free. A worker the system has not woken by the time
// the calling thread finds no chunk left takes no part, and is not waited
// for. After a chunk throws no chunk is started; the exception of the
// lowest chunk that threw is rethrown, the one a single thread would have
// thrown.
void RunChunks(int64_t count, int64_t chunk, int threads,
               const std::function<void(int64_t first, int64_t last, int thread)>& body);

// Whether the calling thread is running a part of a run of more than one
// thread: work started there stays on that thread.
bool InParallelPart();
