//-----------------------------------------------------------------------------
// Reading a text file of outside origin with a bound: only regular files are
// opened (never a folder, a FIFO or a device, which could block or never
// end), and no more is read, or allocated, than the file holds up to a cap.
//-----------------------------------------------------------------------------
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

enum class BoundedRead {
    NotRegular, // missing, not a regular file, or not readable
    Whole,      // the whole file is in the content
    Cut,        // the file holds more than the cap; the content is its head
};

// Reads the file into content, at most maxBytes of it.
BoundedRead ReadBoundedFile(const std::filesystem::path& path, std::size_t maxBytes,
                            std::string& content);
