//-----------------------------------------------------------------------------
// Application fields: the derived sizes of the curved-outline sports, the
// reference point, the box test and the field record with its four older
// versions.
//-----------------------------------------------------------------------------
#include "model/field.h"

#include "base/obj_archive.h"

namespace {

// Distance of a baseball field's home corner from the outfield's edge, m.
constexpr float kBaseballHomeOffsetM = 18.0f;
// Half the length of an athletic track's straight plus the inner radius, m:
// the track's length is 2·(track width + 36.5).
constexpr float kTrackInnerHalfLengthM = 36.5f;
// An athletic track is this much wider than long, m.
constexpr float kTrackExtraWidthM = 85.0f;
// Name field of the oldest record version: 12 characters and a terminator.
constexpr int kOldNameLength = 12;

} // namespace

void CField::SetSideWidth(float widthM) {
    m_sideWidthM = widthM;
    UpdateSportSize();
}

void CField::SetSquareWidth(float widthM) {
    m_squareWidthM = widthM;
    UpdateSportSize();
}

void CField::SetRadius(float radiusM) {
    m_radiusM = radiusM;
    UpdateSportSize();
}

void CField::UpdateSportSize() {
    switch (static_cast<FieldType>(m_type)) {
    case FieldType::Softball:
        m_widthM = m_lengthM = m_radiusM + m_sideWidthM;
        break;
    case FieldType::Baseball:
        m_widthM = m_lengthM = m_radiusM + kBaseballHomeOffsetM;
        break;
    case FieldType::AthleticTrack:
        m_lengthM = 2.0f * (m_sideWidthM + kTrackInnerHalfLengthM);
        m_widthM = m_lengthM + kTrackExtraWidthM;
        break;
    default:
        m_widthM = m_lengthM = 0.0f;
        break;
    }
}

CVector3D CField::GetReferenceOffset() const {
    switch (static_cast<FieldType>(m_type)) {
    case FieldType::Softball:
        return {m_sideWidthM, m_sideWidthM, 0.0};
    case FieldType::Baseball:
        return {kBaseballHomeOffsetM, kBaseballHomeOffsetM, 0.0};
    default:
        return {m_widthM / 2.0f, m_lengthM / 2.0f, 0.0};
    }
}

CVector3D CField::RectangleToWorld(float u, float v) const {
    return m_placement.ToWorld(CVector3D(u, v, 0.0) - GetReferenceOffset());
}

int16_t CField::IsInsideBox(const CVector3D& a, const CVector3D& b) const {
    return RectangleToWorld(0.0f, 0.0f).IsInBox(a, b) &&
           RectangleToWorld(m_widthM, 0.0f).IsInBox(a, b) &&
           RectangleToWorld(0.0f, m_lengthM).IsInBox(a, b) &&
           RectangleToWorld(m_widthM, m_lengthM).IsInBox(a, b);
}

// Versions: 7305 name(21), road-generated, type, width, length, placement,
// lanes, driving side, central reserve, side width, square width, radius.
// 7304 ends after the central reserve; 7303 also lacks the road-generated
// flag; 7302 also lacks lanes, driving side and central reserve; 7301 is
// 7302 with a 13-byte name. Fields a version lacks keep their values.
int16_t CField::Read(CObjArchive& ar, int16_t tag) {
    if (tag < kArchiveTagOldest || tag > kArchiveTag)
        return 0;
    const int nameLength = tag == kArchiveTagOldest ? kOldNameLength : kFieldNameLength;
    if (!ar.ReadText(m_name, nameLength + 1, nameLength))
        return 0;
    if (tag >= 7304 && !ar.ReadShort(&m_roadGenerated))
        return 0;
    if (!ar.ReadShort(&m_type) || !ar.ReadLength(&m_widthM) || !ar.ReadLength(&m_lengthM) ||
        !m_placement.Read(ar))
        return 0;
    // The type selects sizes and defaults elsewhere by index.
    if (m_type < 0 || m_type >= kFieldTypeCount)
        return 0;
    if (tag >= 7303 && (!ar.ReadShort(&m_lanes) || !ar.ReadShort(&m_drivingSide) ||
                        !ar.ReadLength(&m_centralReserveM)))
        return 0;
    if (tag >= 7305 && (!ar.ReadLength(&m_sideWidthM) || !ar.ReadLength(&m_squareWidthM) ||
                        !ar.ReadLength(&m_radiusM)))
        return 0;
    return 1;
}

int16_t CField::Write(CObjArchive& ar) const {
    int16_t written = 0;
    if (!ar.WriteObjectHeader(this, kArchiveTag, written))
        return 0;
    if (written)
        return 1;
    return ar.WriteText(m_name, kFieldNameLength + 1) && ar.WriteShort(&m_roadGenerated) &&
           ar.WriteShort(&m_type) && ar.WriteFloat(&m_widthM) && ar.WriteFloat(&m_lengthM) &&
           m_placement.Write(ar) && ar.WriteShort(&m_lanes) && ar.WriteShort(&m_drivingSide) &&
           ar.WriteFloat(&m_centralReserveM) && ar.WriteFloat(&m_sideWidthM) &&
           ar.WriteFloat(&m_squareWidthM) && ar.WriteFloat(&m_radiusM);
}
