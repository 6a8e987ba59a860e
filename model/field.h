//-----------------------------------------------------------------------------
// Application fields: sports courts and pitches, roads and general areas
// placed in the project, and the project's list of them. A field is the
// rectangle [0, width] × [0, length] of its local frame, shifted so that the
// placement's position is the field's reference point.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdint>
#include <string>

#include "base/list_object.h"
#include "base/text_encoding.h"
#include "base/vector.h"
#include "model/placement.h"

// Field types; stored values.
enum class FieldType : int16_t {
    General = 0,
    Football = 1,
    Tennis = 2,
    Basketball = 3,
    Volleyball = 4,
    Hockey = 5,
    SingleCarriageway = 6,
    DualCarriageway = 7,
    TableTennis = 8,
    Handball = 9,
    Korfball = 10,
    Squash = 11,
    Badminton = 12,
    IndoorHockey = 13,
    IceHockey = 14,
    FiveASideFootball = 15,
    Softball = 16,
    Baseball = 17,
    AthleticTrack = 18,
};
constexpr int16_t kFieldTypeCount = 19;

// Longest field name; the record's field holds it with a terminator.
constexpr int kFieldNameLength = 20;

class CField {
public:
    static constexpr int16_t kArchiveTag = 7305;
    static constexpr int16_t kArchiveTagOldest = 7301;

    const std::string& GetName() const { return m_name; }
    // Keeps at most 20 characters.
    void SetName(const std::string& name) {
        m_name = std::string(FirstCharacters(name, kFieldNameLength));
    }
    int16_t GetRoadGenerated() const { return m_roadGenerated; }
    void SetRoadGenerated(int16_t flag) { m_roadGenerated = flag; }
    int16_t GetType() const { return m_type; }
    void SetType(int16_t type) { m_type = type; }
    void SetType(FieldType type) { m_type = static_cast<int16_t>(type); }
    float GetWidth() const { return m_widthM; }
    void SetWidth(float widthM) { m_widthM = widthM; }
    float GetLength() const { return m_lengthM; }
    void SetLength(float lengthM) { m_lengthM = lengthM; }
    CPlacement& GetPlacement() { return m_placement; }
    const CPlacement& GetPlacement() const { return m_placement; }
    void SetPlacement(const CPlacement& placement) { m_placement = placement; }
    int16_t GetLanes() const { return m_lanes; }
    void SetLanes(int16_t lanes) { m_lanes = lanes; }
    // 0 right-hand traffic, 1 left-hand traffic.
    int16_t GetDrivingSide() const { return m_drivingSide; }
    void SetDrivingSide(int16_t side) { m_drivingSide = side; }
    float GetCentralReserve() const { return m_centralReserveM; }
    void SetCentralReserve(float widthM) { m_centralReserveM = widthM; }

    // Sizes of the fields with a curved outline; each setter derives width
    // and length again (UpdateSportSize).
    float GetSideWidth() const { return m_sideWidthM; }
    void SetSideWidth(float widthM);
    float GetSquareWidth() const { return m_squareWidthM; }
    void SetSquareWidth(float widthM);
    float GetRadius() const { return m_radiusM; }
    void SetRadius(float radiusM);
    // Width and length from the sport sizes: softball R + s square, baseball
    // R + 18 square, athletic track 2·(s + 36.5) long and 85 m longer wide;
    // 0 × 0 for every other type.
    void UpdateSportSize();

    // The reference point in the field's unshifted local coordinates: the
    // home corner's offset for softball (s, s) and baseball (18, 18), the
    // centre for every other type.
    CVector3D GetReferenceOffset() const;
    // The world point of the unshifted local point (u, v) of the field's
    // rectangle: (0, 0) to (width, length) are its corners.
    CVector3D RectangleToWorld(float u, float v) const;
    // 1 when the four corners of the field lie in the box (1 mm slack).
    int16_t IsInsideBox(const CVector3D& a, const CVector3D& b) const;

    // The record after its object header (tags 7301 to 7305). A type
    // outside 0 to 18 fails the read.
    [[nodiscard]] int16_t Read(CObjArchive& ar, int16_t tag);
    [[nodiscard]] int16_t Write(CObjArchive& ar) const;

private:
    std::string m_name;
    int16_t m_roadGenerated = 0;
    int16_t m_type = static_cast<int16_t>(FieldType::General);
    float m_widthM = 0.0f;
    float m_lengthM = 0.0f;
    CPlacement m_placement;
    int16_t m_lanes = 2;
    int16_t m_drivingSide = 0;
    float m_centralReserveM = 1.0f;
    float m_sideWidthM = 0.0f;
    float m_squareWidthM = 0.0f;
    float m_radiusM = 0.0f;
};

class CListField : public CListObject<CField, 7300> {
public:
    // The first field whose name matches over 20 characters; null for an
    // empty text.
    CField* FindByName(const std::string& name) const {
        return FindByNamePrefix(name, kFieldNameLength);
    }
};
