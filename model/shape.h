//-----------------------------------------------------------------------------
// Shapes on a calculation grid: single points, rectangles, circular sectors
// and polygons in the grid's own 2-D frame, optionally mirrored and (arcs,
// polygons) outbound. A grid's active shapes take the points they cover out
// of its statistics and plots. The grid owns its shapes.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdint>
#include <string>

#include "base/list_object.h"
#include "base/numbers.h"
#include "base/text_encoding.h"
#include "base/vector.h"
#include "model/mirror_copy.h"
#include "model/point_list.h"

// Kinds of shape; stored values.
enum class ShapeKind : int16_t {
    Points = 0,    // the single points of the point list
    Rectangle = 1, // [0, width] × [0, length] from the origin, turned by the rotation
    Arc = 2,       // the sector of the radius from angle 0 to the angle
    Polygon = 3,   // the closed outline of the point list
};

// Mirror symmetry of a shape; stored values.
constexpr int16_t kShapeMirrorNone = 0;
constexpr int16_t kShapeMirrorX = 1;  // about the line x = symmetry origin x
constexpr int16_t kShapeMirrorY = 2;  // about the line y = symmetry origin y
constexpr int16_t kShapeMirrorXY = 3; // both

// Longest name a shape shows and edits; a stored name may use all 25 bytes.
constexpr int kShapeNameLength = 24;
constexpr int kShapeNameBytes = 25;

class CShape {
public:
    static constexpr int16_t kArchiveTag = 11502;
    // Older record without the generated-shape id.
    static constexpr int16_t kArchiveTagNoId = 11501;

    CShape() : m_points(new CPointList) {}
    CShape(const CShape& other) : m_points(new CPointList) { Copy(other); }
    CShape& operator=(const CShape& other) {
        if (this != &other)
            Copy(other);
        return *this;
    }
    ~CShape() { delete m_points; }

    // Copies every member and takes its own copy of the points.
    void Copy(const CShape& other);
    // Every member equal, floating-point members exactly; which members
    // count depends on the kind. Unknown kinds are never equal.
    int16_t IsEqual(const CShape& other) const;

    const std::string& GetName() const { return m_name; }
    void SetName(const std::string& name) {
        m_name = std::string(FirstCharacters(name, kShapeNameLength));
    }
    int16_t GetKind() const { return m_kind; }
    void SetKind(int16_t kind) { m_kind = kind; }
    void SetKind(ShapeKind kind) { m_kind = static_cast<int16_t>(kind); }
    const CVector2D& GetOrigin() const { return m_origin; }
    void SetOrigin(const CVector2D& origin) { m_origin = origin; }
    double GetRotation() const { return m_rotation; }
    void SetRotation(double rotation) { m_rotation = rotation; }
    int16_t GetGenerated() const { return m_generated; }
    // A flag of 0 also clears the generated-shape id.
    void SetGenerated(int16_t flag);
    int16_t GetGeneratedId() const { return m_generatedId; }
    void SetGeneratedId(int16_t id) { m_generatedId = id; }
    int16_t GetActive() const { return m_active; }
    void SetActive(int16_t flag) { m_active = flag; }
    int16_t GetChangeProportionally() const { return m_changeProportionally; }
    void SetChangeProportionally(int16_t flag) { m_changeProportionally = flag; }
    float GetWidth() const { return m_widthM; }
    void SetWidth(float widthM) { m_widthM = widthM; }
    float GetLength() const { return m_lengthM; }
    void SetLength(float lengthM) { m_lengthM = lengthM; }
    float GetRadius() const { return m_radiusM; }
    void SetRadius(float radiusM) { m_radiusM = radiusM; }
    double GetAngle() const { return m_angle; }
    void SetAngle(double angle) { m_angle = angle; }
    int16_t GetOutbound() const { return m_outbound; }
    void SetOutbound(int16_t flag) { m_outbound = flag; }
    // The points or the polygon's vertices; never null.
    const CPointList& GetPoints() const { return *m_points; }
    // Replaces the points by a copy of the given list.
    void SetPoints(const CPointList& points);
    int16_t GetSymmetry() const { return m_symmetry; }
    void SetSymmetry(int16_t symmetry) { m_symmetry = symmetry; }
    const CVector2D& GetSymmetryOrigin() const { return m_symmetryOrigin; }
    void SetSymmetryOrigin(const CVector2D& origin) { m_symmetryOrigin = origin; }

    // The shape itself and its mirror images, in the grid's frame.
    MirrorCopies GetMirrorCopies() const { return {m_symmetry, m_symmetryOrigin}; }
    // Whether the shape has a frame of its own: a rectangle, an arc or a
    // polygon is turned by its rotation about its origin; a point list's
    // points are grid-frame points as they stand, whatever rotation an
    // earlier kind left behind.
    bool HasOwnFrame() const { return m_kind != static_cast<int16_t>(ShapeKind::Points); }
    // A point of the shape's own frame in the grid's frame, and back. The
    // views draw the shape, the preview's clicks place its vertices and
    // the coverage test below tests points through these two.
    CVector2D OwnToGrid(const CVector2D& own) const;
    CVector2D GridToOwn(const CVector2D& grid) const;

    // Whether the shape or one of its mirror images covers the point of the
    // grid frame. The outline belongs to what a rectangle, an arc or a
    // polygon covers, outbound or not: a point within the tolerance (metres)
    // of an edge is covered. A grid passes one that fits its size and place,
    // for the rounding of its points into its frame.
    int16_t Contains(const CVector2D& p, double edgeTolerance = kFloatEpsilon) const;
    // Whether the shape itself covers the point.
    int16_t ContainsLocal(const CVector2D& p, double edgeTolerance = kFloatEpsilon) const;

    // The record after its object header (tags 11501 and 11502).
    [[nodiscard]] int16_t Read(CObjArchive& ar, int16_t tag);
    [[nodiscard]] int16_t Write(CObjArchive& ar) const;

private:
    // GridToOwn in double, as the coverage test takes it.
    void GridToOwn(const CVector2D& grid, double& x, double& y) const;

    std::string m_name;
    int16_t m_kind = static_cast<int16_t>(ShapeKind::Rectangle);
    CVector2D m_origin;
    double m_rotation = 0.0;
    int16_t m_generated = 0;
    int16_t m_generatedId = 0;
    int16_t m_active = 1;
    int16_t m_changeProportionally = 1;
    float m_widthM = 0.0f;
    float m_lengthM = 0.0f;
    float m_radiusM = 0.0f;
    double m_angle = 0.0;
    int16_t m_outbound = 0;
    CPointList* m_points;
    int16_t m_symmetry = kShapeMirrorNone;
    CVector2D m_symmetryOrigin;
};

class CListShape : public CListObject<CShape, 11500> {
public:
    // The first shape with the generated-shape id; null when none.
    CShape* FindById(int16_t id) const;
    // The first shape whose name matches over 24 characters; null for an
    // empty text.
    CShape* FindByName(const std::string& name) const {
        return FindByNamePrefix(name, kShapeNameLength);
    }
};
