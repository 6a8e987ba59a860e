//-----------------------------------------------------------------------------
// Fails a test that leaves behind what the tests after it would see: a
// process-wide hook still set, a signal handler, floating-point traps, a
// terminate handler, another working folder, numeric locale or environment,
// files or folders named orv_... in the temporary folder (removed again).
// Each probe lists the items it finds; the items a test added or took away
// between its start and its end are reported as a failure of that test
// (after its TearDown). The UI tests add probes of their own (windows left
// open, Qt's message handler).
//-----------------------------------------------------------------------------
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

class LeftBehindCheck : public ::testing::EmptyTestEventListener {
public:
    // Items found, in any order; a test may not change them.
    using Probe = std::function<std::vector<std::string>()>;
    // Called with the items a test added, after they were reported: may put
    // them away so that one test's leftovers do not fail the next.
    using Tidy = std::function<void(const std::vector<std::string>& added)>;

    // With the probes of the process (see above).
    LeftBehindCheck();

    void AddProbe(std::string name, Probe probe, Tidy tidy = {});

    void OnTestStart(const ::testing::TestInfo& test) override;
    void OnTestEnd(const ::testing::TestInfo& test) override;

private:
    struct Entry {
        std::string name;
        Probe probe;
        Tidy tidy;
        std::vector<std::string> atStart;
    };
    std::vector<Entry> m_probes;
};

// Gives the test program a temporary folder of its own (TMPDIR, removed at
// the program's end), appends a LeftBehindCheck to GoogleTest's listeners
// and returns it (owned by GoogleTest).
LeftBehindCheck& InstallLeftBehindCheck();
