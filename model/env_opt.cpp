//-----------------------------------------------------------------------------
// The environment-options record: mostly reserved space around two switches.
//-----------------------------------------------------------------------------
#include "model/env_opt.h"

#include "base/obj_archive.h"

namespace {

// Reserved bytes between the reserved value and the switches (11, five
// blocks of 65, 1) and after the switches.
constexpr int32_t kReservedBefore = 11 + 5 * 65 + 1;
constexpr int32_t kReservedAfter = 10;

} // namespace

int16_t CEnvOpt::Read(CObjArchive& ar) {
    if (ar.ReadObjectHeader(this) != kArchiveTag)
        return 0;
    uint8_t low = 0;
    if (!ar.ReadByte(&low) || !ar.Skip(kReservedBefore) || !ar.ReadShort(&confirmations) ||
        !ar.ReadShort(&inverseMaintenanceFactor) || !ar.Skip(kReservedAfter))
        return 0;
    reserved = static_cast<int8_t>(low);
    return 1;
}

int16_t CEnvOpt::Write(CObjArchive& ar) const {
    int16_t written = 0;
    if (!ar.WriteObjectHeader(this, kArchiveTag, written))
        return 0;
    if (written)
        return 1;
    const uint8_t low = static_cast<uint8_t>(reserved & 0xFF);
    return ar.WriteByte(&low) && ar.WritePadding(kReservedBefore) &&
           ar.WriteShort(&confirmations) && ar.WriteShort(&inverseMaintenanceFactor) &&
           ar.WritePadding(kReservedAfter);
}
