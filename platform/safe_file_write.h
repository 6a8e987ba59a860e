//-----------------------------------------------------------------------------
// Replacing a file without ever leaving it half written: the bytes go into
// a temporary file in the same folder, are flushed to the disk, and the
// temporary file is then renamed over the target in one step. When anything
// fails the target keeps its old contents and the temporary file goes.
// Every file the program writes for the user goes through here.
//-----------------------------------------------------------------------------
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

// True when the file now holds exactly the bytes. An existing target that
// may not be written is refused, and so is a folder in the target's place.
bool WriteFileSafely(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);

// For tests: the next WriteFileSafely fails after writing this many bytes
// to its temporary file, as a full disk would.
void FailNextSafeWriteAfter(std::size_t bytes);
