//-----------------------------------------------------------------------------
// Project files: the archive image of a whole project (header and project
// record). A load reads into a fresh project root and hands it over only
// when everything was read, so a failed load never leaves a half-read
// project behind.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CProjData;

// Version text of the header of every image this program writes.
constexpr const char* kProjectVersionText = "4.5b";

// Results of ReadProjectImage.
constexpr int16_t kProjectLoaded = 0;
constexpr int16_t kProjectLoadFailed = 1;
constexpr int16_t kProjectNotAccepted = 2;

// The header's signature text of the edition's project files
// (kFileKindIndoor, kFileKindArea or kFileKindRoad); Indoor for any other.
const char* ProjectSignature(int32_t edition);

// The whole image of the project as the edition writes it; false, with the
// image emptied, when the project cannot be written. tooManyObjects, when
// given, tells whether the cause was a project of more objects than a
// project file holds (kMaxArchiveObjects). unstorableText, when given,
// receives a text the project file cannot hold (its texts are Windows-1252),
// when that was the cause, and is emptied otherwise.
bool WriteProjectImage(const CProjData& project, int32_t edition, std::vector<uint8_t>& image,
                       bool* tooManyObjects = nullptr, std::string* unstorableText = nullptr);

// Reads an image in the edition: Indoor accepts Indoor projects, Area
// accepts Area and Road projects, Road accepts Road projects. On
// kProjectLoaded `project` holds the new project and fileKind the edition
// that wrote it; otherwise both are left as they were.
[[nodiscard]] int16_t ReadProjectImage(const uint8_t* image, int32_t length, int32_t edition,
                                       std::unique_ptr<CProjData>& project, int32_t& fileKind);
