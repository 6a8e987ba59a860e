//-----------------------------------------------------------------------------
// Project files: writing and reading the archive image of a project.
//-----------------------------------------------------------------------------
#include "project/project_file.h"

#include "base/obj_archive.h"
#include "base/read_stack.h"
#include "project/archive_factory.h"
#include "project/proj_data.h"

namespace {

// Turns a project into an archive image and back. Both directions set up a CObjArchive with the
// edition's signature, number and version text, attach the project class factory, and handle the
// header before the project record. Writing fills the caller's vector only after both have
// succeeded. Reading runs inside RunOnReadStack and hands over the new project as its last step.
// The kind lists serve reading alone; writing passes none.
constexpr int32_t kIndoorKinds[] = {kFileKindIndoor};
constexpr int32_t kAreaKinds[] = {kFileKindArea, kFileKindRoad};
constexpr int32_t kRoadKinds[] = {kFileKindRoad};

} // namespace

const char* ProjectSignature(int32_t edition) {
    switch (edition) {
    case kFileKindArea:
        return "Orvalite Area Project file";
    case kFileKindRoad:
        return "Orvalite Road Project file";
    default:
        return "Orvalite Indoor Project file";
    }
}

bool WriteProjectImage(const CProjData& project, int32_t edition, std::vector<uint8_t>& image,
                       bool* tooManyObjects, std::string* unstorableText) {
    image.clear();
    if (tooManyObjects)
        *tooManyObjects = false;
    if (unstorableText)
        unstorableText->clear();
    CObjArchive ar(kArchiveWrite, ProjectSignature(edition), edition, nullptr, 0,
                   kProjectVersionText);
    ar.SetClassFactory(&ProjectClassFactory());
    // The || stops at a failed header, so the project record is not written after one.
    if (ar.WriteHeader() != kHeaderOk || !project.Write(ar)) {
        // The causes are asked of the archive here, while it still exists. The object count only
        // has to have reached the limit for the size to be reported as the cause.
        if (tooManyObjects)
            *tooManyObjects = ar.ObjectCount() >= kMaxArchiveObjects;
        if (unstorableText)
            *unstorableText = ar.UnstorableText();
        return false;
    }
    image.assign(ar.GetBuffer(), ar.GetBuffer() + ar.GetLength());
    return true;
}

namespace {

int16_t ReadProjectImageHere(const uint8_t* image, int32_t length, int32_t edition,
                             std::unique_ptr<CProjData>& project, int32_t& fileKind) {
    // An edition other than Area or Road reads as Indoor, just as ProjectSignature falls back to
    // the Indoor text. kindCount must match the list chosen: 2 for Area, 1 for the others.
    const int32_t* kinds = kIndoorKinds;
    int16_t kindCount = 1;
    if (edition == kFileKindArea)
        kinds = kAreaKinds, kindCount = 2;
    else if (edition == kFileKindRoad)
        kinds = kRoadKinds;
    CObjArchive ar(kArchiveRead, ProjectSignature(edition), edition, kinds, kindCount,
                   kProjectVersionText);
    ar.SetClassFactory(&ProjectClassFactory());
    ar.SetBuffer(image, length);
    if (ar.ReadHeader() != kHeaderOk)
        return kProjectNotAccepted;
    // The fresh root is destroyed before the archive, which then deletes
    // whatever a failed load left unowned.
    auto fresh = std::make_unique<CProjData>();
    if (!fresh->Read(ar))
        return kProjectLoadFailed;
    // Both outputs are set only here, after the last step that can fail, so an early return leaves
    // the caller's project and kind alone.
    project = std::move(fresh);
    fileKind = ar.GetFileKind();
    return kProjectLoaded;
}

} // namespace

int16_t ReadProjectImage(const uint8_t* image, int32_t length, int32_t edition,
                         std::unique_ptr<CProjData>& project, int32_t& fileKind) {
    // Starts as a failure, so success is reported only if the lambda has run. The lambda captures
    // by reference and must finish before this function returns.
    int16_t result = kProjectLoadFailed;
    RunOnReadStack(
        [&] { result = ReadProjectImageHere(image, length, edition, project, fileKind); });
    return result;
}
