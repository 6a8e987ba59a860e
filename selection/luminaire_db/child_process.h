//-----------------------------------------------------------------------------
// Runs a helper program with an argument vector (never through a shell) and
// collects what it writes to standard output, within a time and a size
// limit. A helper that overruns either is killed; none is left running when
// the call returns.
//-----------------------------------------------------------------------------
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct ChildResult {
    bool started = false;  // the program could be started
    bool notFound = false; // no program of that name on the search path
    bool finished = false; // it ended by itself within the limits
    int exitCode = -1;     // its exit code when finished normally, else -1
    std::string output;    // its standard output
};

ChildResult RunChild(const std::vector<std::string>& argv, int timeLimitMs,
                     std::size_t outputLimitBytes);
