// Test helper: the image of a sample project with every result taken out,
// so that a shipped sample and one built afresh compare by their model:
// results differ in their last bits between optimised and debug builds.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "project/proj_data.h"

// Marks every result of the project (calculations, room results, obtrusive
// light, road schemes) not computed, zeroes the values, and writes the
// project as the edition writes it.
std::vector<uint8_t> ModelImage(CProjData& project, int32_t edition);

// The file's bytes; empty when it cannot be read.
std::vector<uint8_t> ReadFileBytes(const std::string& path);
