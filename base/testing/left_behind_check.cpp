//-----------------------------------------------------------------------------
// The check against what a test leaves behind, and the probes of the process.
//-----------------------------------------------------------------------------
#include "base/testing/left_behind_check.h"

#include <unistd.h>

#include <algorithm>
#include <cfenv>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iterator>
#include <sstream>
#include <system_error>

#include "base/process_hooks.h"

extern char** environ;

namespace {

// The beginning of the name of a test program's own temporary folder.
constexpr const char* kOwnFolderPrefix = "orv_tests_";

std::vector<std::string> SignalHandlers() {
    // The signals a program might catch; the sanitizers' own handlers are in
    // place before main and stay.
    static const struct {
        int number;
        const char* name;
    } kSignals[] = {{SIGHUP, "SIGHUP"},   {SIGINT, "SIGINT"},   {SIGQUIT, "SIGQUIT"},
                    {SIGILL, "SIGILL"},   {SIGABRT, "SIGABRT"}, {SIGFPE, "SIGFPE"},
                    {SIGSEGV, "SIGSEGV"}, {SIGALRM, "SIGALRM"}, {SIGTERM, "SIGTERM"},
                    {SIGUSR1, "SIGUSR1"}, {SIGUSR2, "SIGUSR2"}, {SIGBUS, "SIGBUS"}};
    std::vector<std::string> items;
    for (const auto& s : kSignals) {
        struct sigaction action {};
        if (sigaction(s.number, nullptr, &action) != 0)
            continue;
        const void* handler = (action.sa_flags & SA_SIGINFO)
                                  ? reinterpret_cast<const void*>(action.sa_sigaction)
                                  : reinterpret_cast<const void*>(action.sa_handler);
        if (handler == reinterpret_cast<const void*>(SIG_DFL))
            continue;
        std::ostringstream item;
        item << s.name << " handled by " << handler;
        items.push_back(item.str());
    }
    return items;
}

std::vector<std::string> FloatingPointState() {
    std::ostringstream item;
    item << "traps " << fegetexcept() << ", rounding " << fegetround();
    return {item.str()};
}

std::vector<std::string> TerminateHandler() {
    std::ostringstream item;
    item << reinterpret_cast<const void*>(std::get_terminate());
    return {item.str()};
}

std::vector<std::string> WorkingFolder() {
    char path[4096];
    return {getcwd(path, sizeof path) ? path : "(unknown)"};
}

std::vector<std::string> NumericLocale() {
    const char* name = std::setlocale(LC_NUMERIC, nullptr);
    return {name ? name : "(none)"};
}

std::vector<std::string> Environment() {
    std::vector<std::string> items;
    for (char** e = environ; e && *e; ++e)
        items.emplace_back(*e);
    return items;
}

// What the program's tests make in the temporary folder begins so.
constexpr const char* kOwnPrefix = "orv_";

std::vector<std::string> TemporaryEntries() {
    std::vector<std::string> items;
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::temp_directory_path(error);
    if (error)
        return items;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(kOwnPrefix, 0) == 0)
            items.push_back(name);
    }
    return items;
}

void RemoveTemporaryEntries(const std::vector<std::string>& added) {
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::temp_directory_path(error);
    if (error)
        return;
    for (const std::string& name : added)
        std::filesystem::remove_all(folder / name, error);
}

// The test program's own temporary folder, made in the shared one and
// given to the program and its child processes through TMPDIR (and
// TEST_TMPDIR when set, which GoogleTest reads first), so that what
// another test program makes in the shared folder at the same time is not
// taken for this one's. Removed at the end with whatever it holds; a child
// of fork leaves it to the parent, and a test program started by another
// (a death test's child runs the program again) keeps its parent's.
void UseOwnTemporaryFolder() {
    std::error_code error;
    const std::filesystem::path shared = std::filesystem::temp_directory_path(error);
    if (error || shared.filename().string().rfind(kOwnFolderPrefix, 0) == 0)
        return;
    std::string folder = (shared / (std::string(kOwnFolderPrefix) + "XXXXXX")).string();
    if (!mkdtemp(folder.data()))
        return;
    setenv("TMPDIR", folder.c_str(), 1);
    if (std::getenv("TEST_TMPDIR"))
        setenv("TEST_TMPDIR", folder.c_str(), 1);
    static const struct Remover {
        std::filesystem::path folder;
        pid_t owner;
        ~Remover() {
            std::error_code ignored;
            if (getpid() == owner)
                std::filesystem::remove_all(folder, ignored);
        }
    } remover{folder, getpid()};
}

std::string Join(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items)
        text += "\n    " + item;
    return text;
}

} // namespace

LeftBehindCheck::LeftBehindCheck() {
    AddProbe("process hooks set", ProcessHooksSet);
    AddProbe("signal handlers", SignalHandlers);
    AddProbe("floating-point environment", FloatingPointState);
    AddProbe("terminate handler", TerminateHandler);
    AddProbe("working folder", WorkingFolder);
    AddProbe("numeric locale", NumericLocale);
    AddProbe("environment", Environment);
    AddProbe("files in the temporary folder", TemporaryEntries, RemoveTemporaryEntries);
}

void LeftBehindCheck::AddProbe(std::string name, Probe probe, Tidy tidy) {
    m_probes.push_back({std::move(name), std::move(probe), std::move(tidy), {}});
}

void LeftBehindCheck::OnTestStart(const ::testing::TestInfo&) {
    for (Entry& e : m_probes) {
        e.atStart = e.probe();
        std::sort(e.atStart.begin(), e.atStart.end());
    }
}

void LeftBehindCheck::OnTestEnd(const ::testing::TestInfo&) {
    for (Entry& e : m_probes) {
        std::vector<std::string> atEnd = e.probe();
        std::sort(atEnd.begin(), atEnd.end());
        std::vector<std::string> added, removed;
        std::set_difference(atEnd.begin(), atEnd.end(), e.atStart.begin(), e.atStart.end(),
                            std::back_inserter(added));
        std::set_difference(e.atStart.begin(), e.atStart.end(), atEnd.begin(), atEnd.end(),
                            std::back_inserter(removed));
        if (added.empty() && removed.empty())
            continue;
        ADD_FAILURE() << "the test leaves its " << e.name << " changed; the tests after it "
                      << "would see the change." << (added.empty() ? "" : "\n  added:")
                      << Join(added) << (removed.empty() ? "" : "\n  taken away:") << Join(removed);
        if (e.tidy && !added.empty())
            e.tidy(added);
    }
}

LeftBehindCheck& InstallLeftBehindCheck() {
    UseOwnTemporaryFolder();
    auto* check = new LeftBehindCheck;
    ::testing::UnitTest::GetInstance()->listeners().Append(check);
    return *check;
}
