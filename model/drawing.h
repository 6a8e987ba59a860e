//-----------------------------------------------------------------------------
// User drawings in the scene: a rectangle, an arc, a line of points or a
// text, placed by a frame. Shown in the views and the report; no
// calculation uses them. Also the project's list of them.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdint>
#include <string>

#include "base/list_object.h"
#include "base/text_encoding.h"
#include "base/vector.h"
#include "model/placement.h"
#include "model/point_list.h"

// Kinds of drawing; stored values.
enum class DrawingKind : int16_t {
    Rectangle = 0, // (0, 0) to (width, height) in the local x-y plane
    Arc = 1,       // the radius around the origin from angle 0 to the angle
    Line = 2,      // through the points in order, the first at the origin
    Text = 3,      // the text at the origin
};

// Longest drawing name and text; the record's fields hold them with a
// terminator.
constexpr int kDrawingNameLength = 24;
constexpr int kDrawingTextLength = 24;

class CDrawing {
public:
    static constexpr int16_t kArchiveTag = 5704;
    static constexpr int16_t kArchiveTagOldest = 5701;

    CDrawing() : m_points(new CPointList) {}
    CDrawing(const CDrawing& other) : m_points(new CPointList) { Copy(other); }
    CDrawing& operator=(const CDrawing& other) {
        Copy(other);
        return *this;
    }
    ~CDrawing() { delete m_points; }

    // Unless it is the same drawing: every member, the points by value.
    void Copy(const CDrawing& other);

    const std::string& GetName() const { return m_name; }
    void SetName(const std::string& name) {
        m_name = std::string(FirstCharacters(name, kDrawingNameLength));
    }
    int16_t GetKind() const { return m_kind; }
    void SetKind(int16_t kind) { m_kind = kind; }
    void SetKind(DrawingKind kind) { m_kind = static_cast<int16_t>(kind); }
    float GetWidth() const { return m_widthM; }
    void SetWidth(float widthM) { m_widthM = widthM; }
    float GetHeight() const { return m_heightM; }
    void SetHeight(float heightM) { m_heightM = heightM; }
    float GetRadius() const { return m_radiusM; }
    void SetRadius(float radiusM) { m_radiusM = radiusM; }
    // Radians swept from local +x towards local +y.
    float GetAngle() const { return m_angle; }
    void SetAngle(float angle) { m_angle = angle; }
    // The line's points in the local frame; never null.
    CPointList& GetPoints() { return *m_points; }
    const CPointList& GetPoints() const { return *m_points; }
    const std::string& GetText() const { return m_text; }
    // Keeps at most 24 characters.
    void SetText(const std::string& text) {
        m_text = std::string(FirstCharacters(text, kDrawingTextLength));
    }
    CPlacement& GetPlacement() { return m_placement; }
    const CPlacement& GetPlacement() const { return m_placement; }

    // Whether the drawing lies in the box of the lower corner a and the
    // upper corner b (1 mm slack).
    bool IsInsideBox(const CVector3D& a, const CVector3D& b) const;

    // The record after its object header (tags 5701 to 5704).
    [[nodiscard]] int16_t Read(CObjArchive& ar, int16_t tag);
    [[nodiscard]] int16_t Write(CObjArchive& ar) const;

private:
    bool IsArcInsideBox(const CVector3D& a, const CVector3D& b) const;
    // The oldest record's line, rectangle or circle in today's terms.
    void ConvertOldest(float p, float q);

    std::string m_name;
    int16_t m_kind = static_cast<int16_t>(DrawingKind::Rectangle);
    float m_widthM = 0.0f;
    float m_heightM = 0.0f;
    float m_radiusM = 0.0f;
    float m_angle = 0.0f;
    CPointList* m_points;
    std::string m_text;
    CPlacement m_placement;
};

class CListDrawing : public CListObject<CDrawing, 5700> {
public:
    // The first drawing whose name matches over 24 characters; null for an
    // empty text.
    CDrawing* FindByName(const std::string& name) const {
        return FindByNamePrefix(name, kDrawingNameLength);
    }
};
