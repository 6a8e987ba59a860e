//-----------------------------------------------------------------------------
// Arrangements: named rules that place many luminaires of one type at once
// (block, room block, line, R1 line, polar arcs, point, free), and the
// project's list of them. The arrangement keeps the rule; GenerateLums makes
// the luminaires, which then live in the project's luminaire list.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdint>
#include <string>

#include "base/list_object.h"
#include "base/text_encoding.h"
#include "base/vector.h"
#include "model/placement.h"

class CLumType;
class CListLum;
class CObjArchive;

// Kinds of arrangement; stored values.
enum class ArrKind : int16_t {
    None = 0,
    OldBlock = 2, // occurs only in old files
    Block = 1,
    Polar = 3,
    Line = 4,
    Point = 5,
    Free = 6,
    RoomBlock = 7,
    R1Line = 8,
};

// Longest arrangement name; the record's field holds it with a terminator.
constexpr int kArrNameLength = 24;

class CArr {
public:
    static constexpr int16_t kClassNumber = 50;
    static constexpr int16_t kArchiveTag = 5006;
    static constexpr int16_t kFirstArchiveTag = 5001;

    CArr() = default;
    CArr(const CArr& other) { Copy(other); }
    CArr& operator=(const CArr& other) {
        Copy(other);
        return *this;
    }

    const std::string& GetName() const { return m_name; }
    // Keeps at most 24 characters.
    void SetName(const std::string& name) {
        m_name = std::string(FirstCharacters(name, kArrNameLength));
    }
    int16_t IsRoadGenerated() const { return m_roadGenerated; }
    void SetRoadGenerated(int16_t on) { m_roadGenerated = on; }
    int16_t GetKind() const { return m_kind; }
    // Block: luminaires along AB; line: luminaires; polar: arcs; point:
    // luminaires at the point.
    int16_t GetCount1() const { return m_count1; }
    // Block: rows along AC; polar: luminaires per arc; 1 otherwise.
    int16_t GetCount2() const { return m_count2; }
    // Block: spacing along AB; line: spacing; polar: distance between arcs.
    float GetSpacing1() const { return m_spacing1; }
    // Block: spacing along AC; polar: angle step (radians).
    float GetSpacing2() const { return m_spacing2; }
    float GetFirstRadius() const { return m_firstRadius; }
    CLumType* GetLumType() const { return m_lumType; }
    void SetLumType(CLumType* type) { m_lumType = type; }
    const CPlacement& GetPlacement() const { return m_placement; }
    void SetPlacement(const CPlacement& placement) { m_placement = placement; }
    const CPlacement& GetLumPlacement() const { return m_lumPlacement; }
    void SetLumPlacement(const CPlacement& placement) { m_lumPlacement = placement; }
    int16_t GetArrangementFlag() const { return m_arrangementFlag; }
    void SetArrangementFlag(int16_t flag) { m_arrangementFlag = flag; }
    int16_t GetSymmetry() const { return m_symmetry; }
    float GetXOrigin() const { return m_xOrigin; }
    float GetYOrigin() const { return m_yOrigin; }
    // Symmetry 0 to 3 and the mirror origins, handed to every luminaire.
    void SetSymmetry(int16_t symmetry, float xOrigin, float yOrigin) {
        m_symmetry = symmetry, m_xOrigin = xOrigin, m_yOrigin = yOrigin;
    }
    int16_t GetQuantity() const { return m_quantity; }
    void SetQuantity(int16_t quantity) { m_quantity = quantity; }

    void SetBlock(int16_t countAB, float spacingAB, int16_t countAC, float spacingAC);
    void SetRoomBlock(int16_t countAB, float spacingAB, int16_t countAC, float spacingAC);
    void SetLine(int16_t n, float spacing);
    void SetR1Line(int16_t n, float spacing);
    void SetPoint(int16_t n);
    void SetPolar(int16_t arcs, float arcDistance, int16_t perArc, float angleStep,
                  float firstRadius);
    void SetFree();
    // Aiming of the luminaires by angles (aim mode 0).
    void SetLumAngles(float rot, float tilt90, float tilt0, float spin);
    // Aiming of the luminaires at a point, under the type's convention.
    void SetLumAimPoint(const CVector3D& point, float spin);

    // Number of luminaires GenerateLums makes.
    int32_t GetLumCount() const;
    // Appends the luminaires of the rule to the list; the caller owns them.
    // Refuses, adding nothing, when they would not fit into the list.
    bool GenerateLums(CListLum& list);
    // Whether the luminaire positions of the rule lie in the box.
    bool IsInsideBox(const CVector3D& a, const CVector3D& b) const;

    // The record (class 50): 5001 to 5006 are read, 5006 is written.
    [[nodiscard]] int16_t Read(CObjArchive& ar, int16_t tag);
    [[nodiscard]] int16_t Write(CObjArchive& ar) const;

private:
    void Copy(const CArr& other);
    void SetCounts(ArrKind kind, int16_t count1, float spacing1, int16_t count2, float spacing2);
    int16_t Convention() const;
    // World position of a point of the frame, rounded to centimetres.
    CVector3D FramePoint(float x, float y) const;

    std::string m_name;
    int16_t m_roadGenerated = 0;
    int16_t m_kind = 0;
    int16_t m_count1 = 0;
    int16_t m_count2 = 0;
    float m_spacing1 = 0.0f;
    float m_spacing2 = 0.0f;
    float m_firstRadius = 0.0f;
    CLumType* m_lumType = nullptr;
    CPlacement m_placement;
    CPlacement m_lumPlacement;
    int16_t m_arrangementFlag = 0;
    int16_t m_symmetry = 0;
    float m_xOrigin = 0.0f;
    float m_yOrigin = 0.0f;
    int16_t m_quantity = 1;
};

// The project's arrangements. The list does not own them.
class CListArr : public CListObject<CArr, 5000> {
public:
    // The arrangement of lowest index whose whole name equals the text; null
    // for an empty text or none.
    virtual CArr* FindByName(const std::string& name) const {
        return FindByNamePrefix(name, std::string::npos);
    }
};
