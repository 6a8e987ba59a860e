//-----------------------------------------------------------------------------
// Legacy text projects of the older product generation: lines of a keyword,
// a colon and a value, describing one rectangular room lit by one block of
// identical luminaires from the luminaire database. The reader only parses
// and range-checks; building the project is the application's business.
// The file is outside input: its size is capped and every value bounded.
//-----------------------------------------------------------------------------
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Files above this size are refused unread: a real one holds a few lines.
constexpr std::size_t kMaxLegacyProjectBytes = 64 * 1024;
// Longest line; a longer one is continued as the next line.
constexpr std::size_t kLegacyLineLength = 79;
// Longest value kept.
constexpr std::size_t kLegacyValueLength = 80;

struct LegacyProject {
    // Metres: RWIDTH is the room's extent along y, RLENGTH along x.
    float rwidth = 0.0f;
    float rlength = 0.0f;
    float height = 0.0f;
    float workingPlane = 0.0f;
    // Percent.
    float wall = 0.0f;
    float ceiling = 0.0f;
    float floor = 0.0f;
    // Luminaires along x and along y.
    int32_t lumsAlongX = 1;
    int32_t lumsAlongY = 1;
    std::string database;
    // Product keys of the database lookup.
    std::string adjPosition;
    std::string brandCode;
    std::string gearCode;
    std::string colourCode;
    std::string housing;
    std::string lampName;
    std::string optic;
    int32_t nrOfLamps = 0;
    std::string projectName;
};

// Parses the text into out. False as soon as a number's value is empty,
// does not convert, is not finite or lies outside its range.
bool ParseLegacyProject(std::string_view text, LegacyProject& out);

// Reads and parses the file; false when it cannot be read, is larger than
// kMaxLegacyProjectBytes or does not parse.
bool ReadLegacyProjectFile(const std::string& path, LegacyProject& out);
