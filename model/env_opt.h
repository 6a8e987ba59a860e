//-----------------------------------------------------------------------------
// Environment options kept in the defaults: whether the application asks
// before critical operations, and whether maintenance factors are shown as
// their reciprocal.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdint>

class CObjArchive;

class CEnvOpt {
public:
    static constexpr int16_t kArchiveTag = 6604;

    // Carried through the record; nothing else reads it.
    int32_t reserved = 0;
    // 1: ask before deleting objects, overwriting files and the other
    // confirmed operations.
    int16_t confirmations = 1;
    // 1: maintenance factors are shown and entered as their reciprocal
    // (1.0 to 100.0); the stored factor stays the direct one.
    int16_t inverseMaintenanceFactor = 0;

    bool IsEqual(const CEnvOpt& other) const {
        return reserved == other.reserved && confirmations == other.confirmations &&
               inverseMaintenanceFactor == other.inverseMaintenanceFactor;
    }

    // The record with its header (6604 only): a 352-byte body of which the
    // reserved value's low byte and the two switches are used.
    [[nodiscard]] int16_t Read(CObjArchive& ar);
    [[nodiscard]] int16_t Write(CObjArchive& ar) const;
};
