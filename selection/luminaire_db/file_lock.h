//-----------------------------------------------------------------------------
// An exclusive advisory lock on a file (flock): held while the lock object
// lives. A second lock of the same file fails, from this process (another
// open of the file) as from another one.
//-----------------------------------------------------------------------------
#pragma once

#include <string>

class FileLock {
public:
    FileLock() = default;
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Opens the file for reading and locks it. False when the file cannot be
    // opened (missing set), is no regular file (a folder, a pipe, a device;
    // neither set) or another holder has it locked (busy set). Never waits.
    bool Acquire(const std::string& path, bool* missing, bool* busy);
    // Gives the lock up; harmless when none is held.
    void Release();
    bool IsHeld() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};
