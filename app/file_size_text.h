//-----------------------------------------------------------------------------
// A file size as the messages show it: in mebibytes (1024 × 1024 bytes,
// "MiB") when it is a whole number of them, else in bytes.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdint>
#include <string>

std::string FileSizeText(std::uintmax_t bytes);
