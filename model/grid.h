//-----------------------------------------------------------------------------
// Calculation grids: a plane parallelogram of points spanned by the
// definition points A, B and C, with nAB points along AB and nAC along AC.
// A grid may carry shapes that cut points out of it, and may be coupled to a
// part of the room or to an application field, over which its point rule
// lays it out anew. Also the project's list of grids.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdint>
#include <string>

#include "base/list_object.h"
#include "base/text_encoding.h"
#include "base/vector.h"
#include "model/grid_point_rule.h"
#include "model/placement.h"
#include "model/shape.h"

class CField;

// What a grid is coupled to; stored values. The room parts are laid out by
// the application from the room; a field-coupled grid by its point rule.
enum class GridCoupling : int16_t {
    None = 0,
    Ceiling = 1,
    Floor = 2,
    RightWall = 3, // x = room width
    LeftWall = 4,  // x = 0
    FrontWall = 5, // y = 0
    BackWall = 6,  // y = room length
    WorkingPlane = 7,
    Field = 8,
};

// Longest grid name; the record stores it in 25 bytes and one reserved byte.
constexpr int kGridNameLength = 24;
// Most points along a side of a grid that the user lays out or that a field
// rule or a room part makes; the road generator's grids may hold more.
constexpr int16_t kMaxGridSidePoints = 101;
// Most points of the road generator's grids. Across the road (along AB) its
// densest rule puts a point on every started metre of the widest road a
// scheme takes (500 m) and one more on the far edge: 501. Along the road
// (along AC) it puts a row every 5 m over the longest stretch it calculates,
// two of the longest spacings (500 m) for staggered luminaires: 200 rows.
// The generator checks its rules against these at compile time; a
// road-generated grid with more is none it made.
constexpr int16_t kMaxRoadGridPointsAcross = 501;
constexpr int16_t kMaxRoadGridPointsAlong = 200;

class CGrid {
public:
    static constexpr int16_t kArchiveTag = 5407;
    static constexpr int16_t kArchiveTagOldest = 5402;

    CGrid() = default;
    CGrid(const CGrid& other) { Copy(other); }
    CGrid& operator=(const CGrid& other) {
        Copy(other);
        return *this;
    }
    // Deletes the shapes.
    ~CGrid();

    // Unless it is the same grid: every member; the field by pointer, the
    // shapes as copies that this grid owns.
    void Copy(const CGrid& other);

    const std::string& GetName() const { return m_name; }
    // Keeps at most 24 characters.
    void SetName(const std::string& name) {
        m_name = std::string(FirstCharacters(name, kGridNameLength));
    }
    int16_t GetRoadGenerated() const { return m_roadGenerated; }
    void SetRoadGenerated(int16_t flag) { m_roadGenerated = flag; }
    // Whether the shapes page shows shape positions in world coordinates.
    int16_t GetAbsoluteCoordinates() const { return m_absoluteCoordinates; }
    void SetAbsoluteCoordinates(int16_t flag) { m_absoluteCoordinates = flag; }

    const CVector3D& GetPointA() const { return m_a; }
    const CVector3D& GetPointB() const { return m_b; }
    const CVector3D& GetPointC() const { return m_c; }
    // Each stores the point and rebuilds the frame.
    void SetPointA(const CVector3D& a);
    void SetPointB(const CVector3D& b);
    void SetPointC(const CVector3D& c);
    // 0: the grid faces along (B − A) × (C − A); 1: the other way.
    int16_t GetOtherSide() const { return m_otherSide; }
    void SetOtherSide(int16_t flag) { m_otherSide = flag; }
    int16_t GetPointsAB() const { return m_pointsAB; }
    void SetPointsAB(int16_t n) { m_pointsAB = n; }
    int16_t GetPointsAC() const { return m_pointsAC; }
    void SetPointsAC(int16_t n) { m_pointsAC = n; }
    // Whether the grid can be computed: at least one point along each side,
    // and at most kMaxGridSidePoints, or for a road-generated grid at most
    // kMaxRoadGridPointsAcross along AB and kMaxRoadGridPointsAlong along AC.
    bool HasCalculableCounts() const;
    int16_t GetCoupling() const { return m_coupling; }
    void SetCoupling(int16_t coupling) { m_coupling = coupling; }
    void SetCoupling(GridCoupling coupling) { m_coupling = static_cast<int16_t>(coupling); }
    // The field of coupling 8; not owned.
    CField* GetField() const { return m_field; }
    void SetField(CField* field) { m_field = field; }
    GridPointRule& GetRule() { return m_rule; }
    const GridPointRule& GetRule() const { return m_rule; }
    void SetRule(const GridPointRule& rule) { m_rule = rule; }
    // Origin A, local x along AB, local z along (B − A) × (C − A).
    const CPlacement& GetFrame() const { return m_frame; }
    const CVector2D& GetShapeOffset() const { return m_shapeOffset; }
    void SetShapeOffset(const CVector2D& offset) { m_shapeOffset = offset; }

    // Rebuilds the frame from A, B and C; a degenerate grid (two coinciding
    // definition points) keeps its frame.
    void UpdateFrame();
    // The unit normal (B − A) × (C − A), negated on the other side; the zero
    // vector for a degenerate grid.
    CVector3D GetNormal() const;
    // P(i, j) = A + (B − A)·i/(nAB − 1) + (C − A)·j/(nAC − 1); a count of 1
    // or less leaves its term out.
    CVector3D GetPoint(int i, int j) const;
    // Point (i, j) in the grid's own frame, where its shapes lie.
    CVector2D GetFramePoint(int i, int j) const;
    // 0 when an active shape covers point (i, j). A point on a shape's edge
    // is covered at every turn and place of the grid: the edges count within
    // the rounding of the grid's points into its frame
    // (GetShapeEdgeTolerance).
    int16_t IsPointIncluded(int i, int j) const;
    // The slack of shape edges, metres: a few float steps of the grid's
    // size and of its definition points' distance from the origin, never
    // below one at 1 m.
    double GetShapeEdgeTolerance() const;
    // Whether the world point is one of the grid's points (within 1e-5 m
    // and 1e-5 point steps, or the points' float round-off where larger).
    int16_t IsGridPoint(const CVector3D& p) const;
    // 0 when AB and AC both lie along coordinate axes.
    int16_t IsOblique() const;
    // 1 when A, B, C and B + C − A lie in the box (1 mm slack).
    int16_t IsInsideBox(const CVector3D& a, const CVector3D& b) const;
    // The corners of the area the grid's results represent, to 1 cm.
    void GetCorners(CVector3D& a, CVector3D& b, CVector3D& c, CVector3D& d) const;

    // Lays a field-coupled grid out anew from its field and rule; nothing
    // for other couplings, for the rule method 2 and without a field.
    void RegenerateFromField();
    // The quarter turn between the grid and its field: 0, 90, 180 or 270.
    int16_t GetFieldQuadrant() const;
    // Whether the grid lies on its field with the points inside it, within
    // the float round-off of the places compared: a grid typed onto the
    // field's corners fits wherever the field stands and however it turns.
    int16_t FitToField() const;

    // The shapes; the grid owns what is added to them.
    CListShape& GetShapes() { return m_shapes; }
    const CListShape& GetShapes() const { return m_shapes; }
    // Shape i, or null for a bad index.
    CShape* GetShape(int16_t i) const;
    // Assigns the shape's values to shape i; a bad index changes nothing.
    void SetShape(int16_t i, const CShape& shape);
    // Removes and deletes shape i; a bad index changes nothing.
    void DeleteShape(int16_t i);
    // Rescales the proportional, not generated shapes after the sides
    // changed from those of the old grid.
    void ScaleShapesFrom(const CGrid& old);

    // The record after its object header (tags 5402 to 5407). A field id
    // that does not resolve to a field read before fails the read, and so
    // does a road-generated grid that the road generator cannot have made:
    // in a file that is not a Road project, or beyond the road grids' counts.
    [[nodiscard]] int16_t Read(CObjArchive& ar, int16_t tag);
    [[nodiscard]] int16_t Write(CObjArchive& ar) const;

private:
    void DeleteShapes();
    // Resolves the coupled field's id at the end of Read.
    [[nodiscard]] int16_t ResolveField(CObjArchive& ar, int32_t fieldId);

    std::string m_name;
    int16_t m_roadGenerated = 0;
    int16_t m_absoluteCoordinates = 0;
    CVector3D m_a, m_b, m_c;
    int16_t m_otherSide = 0;
    int16_t m_pointsAB = 0;
    int16_t m_pointsAC = 0;
    int16_t m_coupling = static_cast<int16_t>(GridCoupling::None);
    CField* m_field = nullptr;
    GridPointRule m_rule;
    CPlacement m_frame;
    CVector2D m_shapeOffset;
    CListShape m_shapes;
};

class CListGrid : public CListObject<CGrid, 5400> {
public:
    // Appends exactly like Add.
    int16_t AddGrid(CGrid* grid) { return Add(grid); }
    // The first grid whose name matches over 24 characters; null for an
    // empty text.
    CGrid* FindByName(const std::string& name) const {
        return FindByNamePrefix(name, kGridNameLength);
    }
};
