//-----------------------------------------------------------------------------
// Replacing a file without ever leaving it half written: the bytes go into
// a temporary file in the same folder, are flushed to the disk, and the
// temporary file is then renamed over the target in one step. When anything
// fails the target keeps its old contents and the temporary file goes.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

// True when the file now holds exactly the bytes.
bool WriteFileSafely(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);
