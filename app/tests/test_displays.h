//-----------------------------------------------------------------------------
// Displays for tests that run a program as its user would, each on a free
// X display number: an X server (Xvfb) that takes every client, one that
// refuses a client without its authority file, and a socket that takes the
// connection and never answers. Each ends with the object.
//-----------------------------------------------------------------------------
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <sys/types.h>

enum class TestDisplayKind { None, Working, Refusing, Silent };

const char* TestDisplayKindName(TestDisplayKind kind);

// True when the X server the working and refusing displays need is there.
bool CanStartTestXServer();

class TestDisplay {
public:
    // A display of the kind, its files in folder; null with why filled in
    // when it cannot be made.
    static std::unique_ptr<TestDisplay>
    Start(TestDisplayKind kind, const std::filesystem::path& folder, std::string& why);
    ~TestDisplay();
    TestDisplay(const TestDisplay&) = delete;
    TestDisplay& operator=(const TestDisplay&) = delete;

    TestDisplayKind Kind() const { return m_kind; }
    // The variables a client gets (shell words): DISPLAY and XAUTHORITY, the
    // latter naming a file the client does not have; empty for None.
    std::string Environment() const;
    // What the server answers a connection set up without authorization:
    // 1 accepted, 0 refused, 2 asks for more, -1 no answer within seconds
    // (or nobody there).
    int SetupAnswer(int seconds) const;

private:
    explicit TestDisplay(TestDisplayKind kind) : m_kind(kind) {}

    TestDisplayKind m_kind;
    int m_number = -1;
    pid_t m_server = -1;  // the Xvfb process
    int m_listener = -1;  // the silent display's socket
    std::string m_socket; // its file
    std::filesystem::path m_clientAuthority;
};
