//-----------------------------------------------------------------------------
// The model coordinator: the shapes the program makes itself on the
// connected grids of ice hockey rinks, softball and baseball fields and
// athletic tracks, so that the grid follows the playing area. An automatic
// shape is found again by its id: it keeps its name and active flag while
// its geometry follows the field.
//-----------------------------------------------------------------------------
#include "app/model_coordinator.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "base/numbers.h"
#include "base/text_encoding.h"
#include "controls/control_text.h"
#include "controls/numbered_name.h"
#include "controls/string_table.h"
#include "model/field.h"
#include "model/grid.h"
#include "model/observer.h"
#include "model/shape.h"

namespace {

// The limit applies to the cut base name and is also passed on when a numbered name is built, so a
// number never makes the name longer than this.
constexpr int16_t kShapeNameMax = 24;

// One automatic shape as the field's geometry gives it.
struct AutoShape {
    int16_t id = 0;
    int baseText = 0;
    ShapeKind kind = ShapeKind::Rectangle;
    CVector2D origin;
    double rotation = 0.0;
    float width = 0.0f;  // rectangles; arcs: the radius
    float height = 0.0f; // rectangles
    double sweep = 0.0;  // arcs
    // SetShape passes this on for arcs only; a rectangle's value is ignored.
    int16_t outside = 0;
    int16_t symmetry = kShapeMirrorNone;
    CVector2D symmetryCentre;
};

AutoShape Placed(int16_t id, int baseText, ShapeKind kind, CVector2D origin, double rotation) {
    AutoShape s;
    s.id = id;
    s.baseText = baseText;
    s.kind = kind;
    s.origin = origin;
    s.rotation = rotation;
    return s;
}

AutoShape Arc(int16_t id, int baseText, CVector2D origin, double rotation, float radius,
              double sweep, int16_t outside) {
    AutoShape s = Placed(id, baseText, ShapeKind::Arc, origin, rotation);
    s.width = radius;
    s.sweep = sweep;
    s.outside = outside;
    return s;
}

AutoShape Rect(int16_t id, int baseText, CVector2D origin, double rotation, float width,
               float height) {
    AutoShape s = Placed(id, baseText, ShapeKind::Rectangle, origin, rotation);
    s.width = width;
    s.height = height;
    return s;
}

// The ids an automatic shape of the field type may have.
std::vector<int16_t> TypeShapeIds(int16_t type) {
    // This must list each id that FieldShapes can make for the type. UpdateFieldGridShapes deletes
    // generated shapes whose id is missing here before it searches by id, so a forgotten id would
    // lose its name and active flag on every update. No id is shared between types, so a changed
    // field type clears the old type's shapes.
    switch (static_cast<FieldType>(type)) {
    case FieldType::IceHockey:
        return {17};
    case FieldType::Softball:
        return {1, 2, 3, 4, 5};
    case FieldType::Baseball:
        return {6, 7, 8, 9};
    case FieldType::AthleticTrack:
        return {10, 11, 12, 13, 14, 15, 16};
    default:
        return {};
    }
}

// The field's points and directions in the grid's frame.
class FieldInGrid {
public:
    // The angle comes from two mapped points one unit apart along the field's u axis; their
    // difference cancels the offset between the two origins. G can be called here because both
    // references are already bound. They are not owned, so field and grid must outlive this
    // object.
    FieldInGrid(const CField& field, const CGrid& grid) : m_field(field), m_grid(grid) {
        const CVector2D o = G(0, 0);
        const CVector2D x = G(1, 0) - o;
        m_phi = std::atan2(x.y, x.x);
    }
    // The grid-frame position of the field-local point (from the
    // reference point).
    CVector2D G(double u, double v) const {
        // Adding the reference offset makes (0, 0) the field's reference point. The point then
        // goes through world coordinates into the grid's frame, where its z is dropped.
        const CVector3D ref = m_field.GetReferenceOffset();
        const CVector3D world =
            m_field.RectangleToWorld(static_cast<float>(u + ref.x), static_cast<float>(v + ref.y));
        const CVector3D local = m_grid.GetFrame().ToLocal(world);
        return {local.x, local.y};
    }
    CVector2D G(const CVector2D& p) const { return G(p.x, p.y); }
    double Phi() const { return m_phi; }

private:
    const CField& m_field;
    const CGrid& m_grid;
    double m_phi = 0.0;
};

// The automatic shapes of the grid's field; empty for a baseball field
// with an outfield below 18 m (its shapes then stay as they are).
std::vector<AutoShape> FieldShapes(const CField& field, const CGrid& grid) {
    const float lab = (grid.GetPointB() - grid.GetPointA()).Length();
    const float lac = (grid.GetPointC() - grid.GetPointA()).Length();
    // N points span N - 1 gaps: 5 points over 20 m lie 5 m apart. With a single point the whole
    // side serves as the spacing, which avoids a division by zero.
    const float sab =
        grid.GetPointsAB() > 1 ? lab / static_cast<float>(grid.GetPointsAB() - 1) : lab;
    const float sac =
        grid.GetPointsAC() > 1 ? lac / static_cast<float>(grid.GetPointsAC() - 1) : lac;
    const FieldInGrid f(field, grid);
    const double phi = f.Phi();
    switch (static_cast<FieldType>(field.GetType())) {
    case FieldType::IceHockey: {
        // This corner is given directly in grid coordinates, without FieldInGrid. With a zero
        // shape offset the centre (7.5, 7.5) and radius 7.5 make the arc touch both sides at A:
        // direction pi meets (0, 7.5), and a quarter turn on it meets (7.5, 0). The mirror centre
        // is the middle of the grid.
        AutoShape corner =
            Arc(17, 2647, CVector2D(7.5f, 7.5f) + grid.GetShapeOffset(), kPi, 7.5f, kPi / 2, 1);
        corner.symmetry = kShapeMirrorXY;
        corner.symmetryCentre = CVector2D(lab / 2, lac / 2);
        return {corner};
    }
    case FieldType::Softball: {
        const float a = field.GetSideWidth();
        const float r = field.GetRadius();
        // The rectangles are bands one grid spacing thick around the square from -a to r. With a =
        // 10, r = 60 and spacings of 5, shape 4 starts at (-15, -15) and is 80 wide, so it ends at
        // 65, one spacing beyond r.
        return {Arc(1, 2150, f.G(0, 0), phi, r, kPi / 2, 1), Rect(2, 2151, f.G(-a, r), phi, a, sac),
                Rect(3, 2152, f.G(r, -a), phi, sab, a),
                Rect(4, 2153, f.G(-a - sab, -a - sac), phi, a + r + 2 * sab, sac),
                Rect(5, 2154, f.G(-a - sab, -a - sac), phi, sab, a + r + 2 * sac)};
    }
    case FieldType::Baseball: {
        const double r = field.GetRadius();
        // Below 18 the quotient 18 / r exceeds 1 and acos has no real result.
        if (r < 18.0)
            return {};
        // beta is the angle that covers 5 m of arc at radius r. For r = 100 it is 0.05, and gamma
        // is acos(0.18) + 0.05, about 1.44.
        const double beta = 5.0 / r;
        const double gamma = std::acos(18.0 / r) + beta;
        // By the triangle inequality the sum of both sides is at least as long as the grid's
        // diagonal.
        const double s = lab + lac;
        const CVector2D o(static_cast<float>(18 * std::cos(gamma)),
                          static_cast<float>(-18 * std::sin(gamma)));
        const CVector2D x(static_cast<float>(-18 * std::sin(gamma)),
                          static_cast<float>(18 * std::cos(gamma)));
        // o has length 18, so the factor stretches it to 18 + s and the difference is s long. With
        // s = 180 the factor is 11 and o2 lies 198 from the centre.
        const CVector2D o2 = o * static_cast<float>(1 + s / 18);
        const float height9 = (o2 - o).Length();
        const float height8 = (x * static_cast<float>(1 + s / 18) - x).Length();
        // Arc 6 runs from the direction of x, gamma + pi / 2, to that of o, 2 pi - gamma. Arc 7
        // passes each axis by beta.
        return {Arc(6, 2155, f.G(0, 0), gamma + kPi / 2 + phi, 18.0f, 3 * kPi / 2 - 2 * gamma, 1),
                Rect(9, 2156, f.G(o2), kPi / 2 - gamma + phi, static_cast<float>(s), height9),
                Rect(8, 2157, f.G(x), gamma + phi, static_cast<float>(s), height8),
                Arc(7, 2158, f.G(0, 0), phi - beta, static_cast<float>(r), kPi / 2 + 2 * beta, 1)};
    }
    case FieldType::AthleticTrack: {
        const double w = field.GetSideWidth();
        const double k = w + 36.5;
        const double r0 = std::atan2(0.7671232876712328, 1.0);
        // The inner min calls keep the quotients within the domain of asin and acos. For w = 8.5,
        // k is 45, and s is about 0.65 (limited by r0), n 0.62 and rr 0.39. With w = 0, n becomes
        // 0 and arc 15 has no sweep.
        const double s = std::min(r0, std::asin(std::min(1.0, 28.0 / k)));
        const double n = std::min(r0, std::acos(std::min(1.0, 36.5 / k)));
        const double rr = std::asin(std::min(1.0, 17.0 / k));
        const float sw = grid.GetRule().GetSpacingWidth();
        const float sl = grid.GetRule().GetSpacingLength();
        const float kf = static_cast<float>(k);
        // Rectangle 12 bridges the gap between arcs 10 and 11 at height k, from -42.5 to 42.5.
        // Shape 16 is centred where arc 11 starts: k * sin(rr) is 17 while k is at least 17, which
        // gives x = 42.5 + 17 = 59.5.
        return {Arc(10, 2144, f.G(-42.5, 0), phi + kPi / 2, kf, kPi - s, 1),
                Arc(11, 2145, f.G(42.5, 0), rr - kPi / 2 + phi, kf, kPi - rr, 1),
                Rect(12, 2146, f.G(-42.5, k), phi, 85.0f, sac),
                Rect(13, 2147, f.G(-70.5, -k - sac), phi, 130.0f, sac),
                Rect(14, 2148, f.G(-70.5, -28.0 / std::tan(s)), phi + kPi, sw + kf,
                     sl + static_cast<float>(w)),
                Arc(15, 2149, f.G(-42.5 - k * std::sin(n), -k * std::cos(n)), kPi - n + phi, 36.5f,
                    n, 0),
                Arc(16, 2334, f.G(59.5, -k * std::cos(rr)), phi - kPi / 2,
                    static_cast<float>(w) + sac, rr, 0)};
    }
    default:
        return {};
    }
}

CShape* FindAutoShape(const CListShape& shapes, int16_t id) {
    // Shapes that are not generated are passed over even if their id matches; the first match in
    // list order wins.
    for (int16_t i = 0; i < shapes.GetCount(); ++i)
        if (shapes.GetAt(i)->GetGenerated() && shapes.GetAt(i)->GetGeneratedId() == id)
            return shapes.GetAt(i);
    return nullptr;
}

void SetShape(CShape& shape, const AutoShape& s) {
    shape.SetKind(s.kind);
    shape.SetOrigin(s.origin);
    shape.SetRotation(s.rotation);
    shape.SetGenerated(1);
    shape.SetGeneratedId(s.id);
    shape.SetChangeProportionally(1);
    if (s.kind == ShapeKind::Arc) {
        shape.SetRadius(s.width);
        shape.SetAngle(s.sweep);
        shape.SetOutbound(s.outside);
    } else {
        shape.SetWidth(s.width);
        shape.SetLength(s.height);
    }
    shape.SetSymmetry(s.symmetry);
    shape.SetSymmetryOrigin(s.symmetryCentre);
}

// The dialog texts the program installed for its controls.
std::string BaseText(int number) {
    return GetControlText(number);
}

} // namespace

int CModelCoordinator::MakeUniqueShapeName(const CListShape& shapes, std::string& name,
                                           const std::string& base) {
    name = std::string(FirstCharacters(base, kShapeNameMax));
    // Each taken name is advanced to the next numbered one until a free one turns up. On a 0
    // return, name still holds a taken name and must not be used.
    while (shapes.FindByName(name)) {
        std::string next;
        if (!NextNumberedName(next, name, kShapeNameMax))
            return 0;
        name = next;
    }
    return 1;
}

void CModelCoordinator::UpdateFieldGridShapes(CGrid& grid) {
    CListShape& shapes = grid.GetShapes();
    const CField* field = grid.GetField();
    const std::vector<int16_t> ids =
        field ? TypeShapeIds(field->GetType()) : std::vector<int16_t>{};
    // Backwards, so that a deletion does not shift the shapes still to be visited. An empty list
    // starts at -1 and skips the loop.
    for (int16_t i = static_cast<int16_t>(shapes.GetCount() - 1); i >= 0; --i) {
        const CShape* shape = shapes.GetAt(i);
        if (shape->GetGenerated() &&
            std::find(ids.begin(), ids.end(), shape->GetGeneratedId()) == ids.end())
            grid.DeleteShape(i);
    }
    // A grid without a field also ends here, after losing its generated shapes, so the field is
    // not dereferenced below when null.
    if (ids.empty())
        return;
    for (const AutoShape& s : FieldShapes(*field, grid)) {
        if (CShape* found = FindAutoShape(shapes, s.id)) {
            SetShape(*found, s);
            continue;
        }
        auto shape = std::make_unique<CShape>();
        SetShape(*shape, s);
        std::string name;
        if (!MakeUniqueShapeName(shapes, name, BaseText(s.baseText)))
            continue;
        shape->SetName(name);
        // The list owns the shape only once Add succeeds; otherwise the unique_ptr frees it.
        if (shapes.Add(shape.get()))
            shape.release();
    }
}
