//-----------------------------------------------------------------------------
// The point rule of a field-coupled grid: how many points, or at what
// spacing, a grid laid over an application field gets across the field's
// width and along its length. The defaults for new fields keep one per field
// type. Plain data; its owner writes and reads the record in place.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdint>

class CObjArchive;

// Rule methods; stored values.
enum class PointRuleMethod : int16_t {
    PointsLeading = 0,  // a number of points across each direction
    SpacingLeading = 1, // a distance between the points
    NoRule = 2,         // the grid is not laid out from its field
};

class GridPointRule {
public:
    static constexpr int16_t kArchiveTag = 7602;
    // Older body without the length's on-boundary flag.
    static constexpr int16_t kArchiveTagNoLengthBoundary = 7601;

    int16_t GetMethod() const { return m_method; }
    void SetMethod(int16_t method) { m_method = method; }
    void SetMethod(PointRuleMethod method) { m_method = static_cast<int16_t>(method); }
    int16_t GetPointsWidth() const { return m_pointsWidth; }
    void SetPointsWidth(int16_t n) { m_pointsWidth = n; }
    int16_t GetPointsLength() const { return m_pointsLength; }
    void SetPointsLength(int16_t n) { m_pointsLength = n; }
    int16_t GetOnBoundaryWidth() const { return m_onBoundaryWidth; }
    void SetOnBoundaryWidth(int16_t flag) { m_onBoundaryWidth = flag; }
    int16_t GetOnBoundaryLength() const { return m_onBoundaryLength; }
    void SetOnBoundaryLength(int16_t flag) { m_onBoundaryLength = flag; }
    float GetSpacingWidth() const { return m_spacingWidthM; }
    void SetSpacingWidth(float spacingM) { m_spacingWidthM = spacingM; }
    float GetSpacingLength() const { return m_spacingLengthM; }
    void SetSpacingLength(float spacingM) { m_spacingLengthM = spacingM; }
    int16_t GetMidPointAtCentreWidth() const { return m_midPointAtCentreWidth; }
    void SetMidPointAtCentreWidth(int16_t flag) { m_midPointAtCentreWidth = flag; }
    int16_t GetMidPointAtCentreLength() const { return m_midPointAtCentreLength; }
    void SetMidPointAtCentreLength(int16_t flag) { m_midPointAtCentreLength = flag; }

    // The body of a rule record whose header was read (tags 7601 and 7602).
    [[nodiscard]] int16_t Read(CObjArchive& ar, int16_t tag);
    // Header (the rule's own identity) and body; an already written rule
    // writes nothing more.
    [[nodiscard]] int16_t Write(CObjArchive& ar) const;

private:
    [[nodiscard]] int16_t WriteBody(CObjArchive& ar) const;

    int16_t m_method = static_cast<int16_t>(PointRuleMethod::PointsLeading);
    int16_t m_pointsWidth = 10;
    int16_t m_pointsLength = 10;
    // Points leading: 1 puts the outer points on the field's boundaries,
    // 0 puts the points at the centres of equal cells.
    int16_t m_onBoundaryWidth = 1;
    int16_t m_onBoundaryLength = 1;
    float m_spacingWidthM = 4.0f;
    float m_spacingLengthM = 4.0f;
    // Spacing leading: 1 puts a point on the field's reference point, 0 puts
    // the reference point midway between two points.
    int16_t m_midPointAtCentreWidth = 1;
    int16_t m_midPointAtCentreLength = 1;
};
