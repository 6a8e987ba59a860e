/*
 * Starts a helper program with its standard output on a pipe, reads that pipe until it ends, and
 * then waits for the process itself. One deadline covers both the reading and the waiting, and
 * passing it or the output limit leads to a kill. The child is reaped before the result goes back,
 * and the result's flags tell a failed start, an overrun and a normal end apart.
 */
#include "luminaire_db/child_process.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// The caller's environment with the locale fixed to C.UTF-8, so that a
// helper writes numbers with a decimal point whatever the user's locale.
std::vector<std::string> HelperEnvironment() {
    std::vector<std::string> env;
    for (char** entry = environ; entry && *entry; ++entry) {
        const std::string text = *entry;
        // These variables are dropped so that the LC_ALL entry added below is the one locale
        // setting left. The equals sign in "LANG=" keeps other names that merely begin with LANG.
        if (text.rfind("LC_", 0) != 0 && text.rfind("LANG=", 0) != 0 &&
            text.rfind("LANGUAGE=", 0) != 0)
            env.push_back(text);
    }
    env.push_back("LC_ALL=C.UTF-8");
    return env;
}

} // namespace

ChildResult RunChild(const std::vector<std::string>& argv, int timeLimitMs,
                     std::size_t outputLimitBytes) {
    ChildResult result;
    int pipeFds[2];
    // Close-on-exec keeps the original pipe ends out of the child; the copy made for its standard
    // output does not carry the flag. A write end left open in some child would delay the end of
    // output.
    if (argv.empty() || ::pipe2(pipeFds, O_CLOEXEC) != 0)
        return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    std::vector<char*> args;
    // The pointers refer to the texts in argv and envTexts, so neither may change before the spawn
    // call.
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    std::vector<std::string> envTexts = HelperEnvironment();
    std::vector<char*> env;
    for (std::string& text : envTexts)
        env.push_back(text.data());
    env.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), env.data());
    // The parent's write end has to be closed next, since the read loop sees no end of output
    // while any write end is open.
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (spawned != 0) {
        ::close(pipeFds[0]);
        // posix_spawnp returns the error number itself and does not report through errno.
        result.notFound = spawned == ENOENT;
        return result;
    }
    result.started = true;

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeLimitMs);
    bool overrun = false;
    char buffer[65536];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              deadline - std::chrono::steady_clock::now())
                              .count();
        if (left <= 0) {
            overrun = true;
            break;
        }
        pollfd poller{pipeFds[0], POLLIN, 0};
        const int ready = ::poll(&poller, 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR)
            continue;
        // A timeout gives 0, and the next pass finds no time left and marks the overrun.
        if (ready <= 0)
            continue; // the deadline check above ends the wait
        const ssize_t got = ::read(pipeFds[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break; // end of output
        result.output.append(buffer, static_cast<std::size_t>(got));
        // The test follows the append, so the output can exceed the limit by up to one buffer.
        // With a limit of 100000 bytes it can reach 165536, and it is not trimmed.
        if (result.output.size() > outputLimitBytes) {
            overrun = true;
            break;
        }
    }
    ::close(pipeFds[0]);
    // A helper that closed its output may still run: it gets until the
    // deadline to end.
    int status = 0;
    pid_t ended = 0;
    // Asks without blocking, with 2 ms between tries, so that the deadline still applies. An error
    // from waitpid ends the loop as well.
    while (!overrun && (ended = ::waitpid(pid, &status, WNOHANG)) == 0) {
        if (std::chrono::steady_clock::now() >= deadline)
            overrun = true;
        else
            ::usleep(2000);
    }
    if (overrun) {
        ::kill(pid, SIGKILL);
        // The blocking wait reaps the killed child so that no zombie stays behind; an interrupted
        // wait is repeated.
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    result.finished = !overrun;
    // A helper ended by a signal counts as finished but keeps the exit code -1.
    if (!overrun && WIFEXITED(status))
        result.exitCode = WEXITSTATUS(status);
    return result;
}
