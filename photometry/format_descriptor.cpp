//-----------------------------------------------------------------------------
// Records of the output and input format descriptors: the own fields of a
// descriptor, then the common part of its family, which opens with a marker.
//-----------------------------------------------------------------------------
#include "photometry/format_descriptor.h"

#include "base/obj_archive.h"

namespace {

// Markers that open the common parts.
constexpr int32_t kOutputCommonMarker = 11701;
constexpr int32_t kInputCommonMarker = 12601;
// Field widths: the member's length and a terminator.
constexpr int32_t kNameField = kFormatNameLength + 1;
constexpr int32_t kPathField = kFormatPathLength + 1;

} // namespace

int16_t COutputFormat::Read(CObjArchive& ar) {
    const int16_t tag = ar.ReadObjectHeader(this);
    return tag != 0 && ReadBody(ar, tag);
}

int16_t COutputFormat::ReadCommon(CObjArchive& ar) {
    int32_t marker = 0;
    return ar.ReadLong(&marker) && marker == kOutputCommonMarker && ar.ReadShort(&m_selector) &&
           ar.ReadText(m_name, kNameField, kFormatNameLength) &&
           ar.ReadText(m_path, kPathField, kFormatPathLength);
}

int16_t COutputFormat::WriteCommon(CObjArchive& ar) const {
    const int32_t marker = kOutputCommonMarker;
    return ar.WriteLong(&marker) && ar.WriteShort(&m_selector) &&
           ar.WriteText(m_name, kNameField) && ar.WriteText(m_path, kPathField);
}

int16_t COutputFormat::ReadBody(CObjArchive& ar, int16_t tag) {
    int16_t* option = Option();
    return tag == OwnTag() && (!option || ar.ReadShort(option)) && ReadCommon(ar);
}

int16_t COutputFormat::Write(CObjArchive& ar) const {
    int16_t written = 0;
    if (!ar.WriteObjectHeader(this, OwnTag(), written))
        return 0;
    if (written)
        return 1;
    const int16_t* option = Option();
    return (!option || ar.WriteShort(option)) && WriteCommon(ar);
}

int16_t COutputFormatITable::ReadBody(CObjArchive& ar, int16_t tag) {
    if (tag != kArchiveTag && tag != kArchiveTagNoBase)
        return 0;
    uint8_t separator = 0;
    if (!ar.ReadByte(&separator))
        return 0;
    m_separator = static_cast<char>(separator);
    m_base = kDefaultBase;
    return (tag == kArchiveTagNoBase || ar.ReadShort(&m_base)) && ReadCommon(ar);
}

int16_t COutputFormatITable::Write(CObjArchive& ar) const {
    int16_t written = 0;
    if (!ar.WriteObjectHeader(this, kArchiveTag, written))
        return 0;
    if (written)
        return 1;
    const uint8_t separator = static_cast<uint8_t>(m_separator);
    return ar.WriteByte(&separator) && ar.WriteShort(&m_base) && WriteCommon(ar);
}

int16_t CInputFormat::Read(CObjArchive& ar) {
    const int16_t tag = ar.ReadObjectHeader(this);
    return tag != 0 && ReadBody(ar, tag);
}

int16_t CInputFormat::ReadCommon(CObjArchive& ar) {
    int32_t marker = 0;
    return ar.ReadLong(&marker) && marker == kInputCommonMarker &&
           ar.ReadText(m_path, kPathField, kFormatPathLength);
}

int16_t CInputFormat::WriteCommon(CObjArchive& ar) const {
    const int32_t marker = kInputCommonMarker;
    return ar.WriteLong(&marker) && ar.WriteText(m_path, kPathField);
}

int16_t CInputFormatDatabase::ReadBody(CObjArchive& ar, int16_t tag) {
    return tag == kArchiveTag && ar.ReadText(m_databasePath, kPathField, kFormatPathLength) &&
           ReadCommon(ar);
}

int16_t CInputFormatDatabase::Write(CObjArchive& ar) const {
    int16_t written = 0;
    if (!ar.WriteObjectHeader(this, kArchiveTag, written))
        return 0;
    if (written)
        return 1;
    return ar.WriteText(m_databasePath, kPathField) && WriteCommon(ar);
}

int16_t CInputFormatZanphot::ReadBody(CObjArchive& ar, int16_t tag) {
    return tag == kArchiveTag && ReadCommon(ar);
}

int16_t CInputFormatZanphot::Write(CObjArchive& ar) const {
    int16_t written = 0;
    if (!ar.WriteObjectHeader(this, kArchiveTag, written))
        return 0;
    if (written)
        return 1;
    return WriteCommon(ar);
}
