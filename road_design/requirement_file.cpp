/*
 * Turns a requirement set into a byte image and back. Both directions use a CObjArchive set up
 * with the same signature, file kind and version. Reading passes through stages: bounded load,
 * header, record, then HoldsValidValues, and each stage that fails has its own result code.
 */
#include "road_design/requirement_file.h"

#include <cmath>
#include <limits>

#include "base/bounded_file.h"
#include "base/obj_archive.h"
#include "road/requirement_set.h"

namespace {

// True when every value of the set is one the program can show and use:
// one of the grid rules and the single-observer choice 0 or 1.
bool HoldsValidValues(const CRequirementSet& set) {
    if (set.GetGridRule() < 0 || set.GetGridRule() >= kRoadGridRuleCount)
        return false;
    if (set.GetSingleObserver() != 0 && set.GetSingleObserver() != 1)
        return false;
    for (int i = 0; i < kRequirementCount; ++i) {
        const CRequirementEntry e = set.GetEntry(i);
        if (e.comparison < kCompareGreater || e.comparison > kCompareNotEqual)
            return false;
        if (!std::isfinite(e.level1) || !std::isfinite(e.level2))
            return false;
    }
    return true;
}

} // namespace

bool WriteRequirementImage(const CRequirementSet& set, const RequirementFileKind& kind,
                           std::vector<uint8_t>& image) {
    // Cleared first, so a refused write leaves an empty image and not the bytes of an earlier one.
    image.clear();
    CObjArchive ar(kArchiveWrite, kind.signature.c_str(), kind.fileKind, nullptr, 0,
                   kind.version.c_str());
    if (ar.WriteHeader() != kHeaderOk || !set.Write(ar))
        return false;
    image.assign(ar.GetBuffer(), ar.GetBuffer() + ar.GetLength());
    return true;
}

RequirementRead ReadRequirementImage(const uint8_t* image, std::size_t length,
                                     const RequirementFileKind& kind, CRequirementSet& set) {
    // The archive takes its length as int32_t; a larger size would be changed by the cast below,
    // so it is refused here.
    if (length > static_cast<std::size_t>(std::numeric_limits<int32_t>::max()))
        return RequirementRead::CannotRead;
    CObjArchive ar(kArchiveRead, kind.signature.c_str(), kind.fileKind, &kind.fileKind, 1,
                   kind.version.c_str());
    ar.SetBuffer(image, static_cast<int32_t>(length));
    if (ar.ReadHeader() != kHeaderOk)
        return RequirementRead::NotAccepted;
    // The record is read into a local set because Read may fail halfway and the value check comes
    // only afterwards. The caller's set is assigned once both have passed.
    CRequirementSet fresh;
    if (!fresh.Read(ar) || !HoldsValidValues(fresh))
        return RequirementRead::BadRecord;
    set = fresh;
    return RequirementRead::Read;
}

RequirementRead ReadRequirementFile(const std::filesystem::path& path,
                                    const RequirementFileKind& kind, CRequirementSet& set) {
    std::string content;
    if (ReadBoundedFile(path, kRequirementFileMaxBytes, content) != BoundedRead::Whole)
        return RequirementRead::CannotRead;
    return ReadRequirementImage(reinterpret_cast<const uint8_t*>(content.data()), content.size(),
                                kind, set);
}
