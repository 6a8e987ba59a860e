//-----------------------------------------------------------------------------
// What a report page shows: page elements with optional borders, rules and
// aiming arrows. Lengths are 0.1 mm in page coordinates, y down.
//-----------------------------------------------------------------------------
#pragma once

#include <memory>

#include "platform/dc.h"

class CRepJoinedCell;

// Border bits.
constexpr int kRepBorderTop = 1;
constexpr int kRepBorderRight = 2;
constexpr int kRepBorderBottom = 4;
constexpr int kRepBorderLeft = 8;

// The ordinary union of two rectangles: an empty one takes the other.
CRect UniteRects(const CRect& a, const CRect& b);

class CRepPageElement {
public:
    CRepPageElement() = default;
    // Copies rectangle, flags, colour and borders; the copy has no owner
    // and belongs to the page it goes on.
    CRepPageElement(const CRepPageElement& other);
    CRepPageElement& operator=(const CRepPageElement&) = delete;
    virtual ~CRepPageElement() = default;

    // A copy owned by the page it is put on.
    virtual CRepPageElement* Clone() const;
    virtual void Draw(CDC* dc);

    void SetRect(const CRect& rect) {
        m_rect = rect;
        m_rectSet = 1;
    }
    const CRect& GetRect() const { return m_rect; }
    // Moves the element down the page by dy (up for a negative dy).
    virtual void MoveDown(int dy) { m_rect.OffsetRect(0, dy); }
    void SetColour(COLORREF colour) { m_colour = colour; }
    COLORREF GetColour() const { return m_colour; }
    void SetBorders(int bits) { m_borders = bits; }
    int GetBorders() const { return m_borders; }

    CRepJoinedCell* m_owner = nullptr;
    int m_pageOwned = 0;
    int m_merged = 0;
    int m_rectSet = 0;
    int m_spare = 0;

protected:
    void DrawBorders(CDC* dc) const;

    CRect m_rect;
    COLORREF m_colour = RGB(0, 0, 0);
    int m_borders = 0;
};

// A rule: a black line 0.4 mm wide.
class CRepLine : public CRepPageElement {
public:
    CRepLine(int x1, int y1, int x2, int y2) : m_x1(x1), m_y1(y1), m_x2(x2), m_y2(y2) {}
    CRepPageElement* Clone() const override;
    void Draw(CDC* dc) override;
    void MoveDown(int dy) override;

    int m_x1, m_y1, m_x2, m_y2;
};

// An aiming arrow: a shaft and one of six heads pointing in +x, in the
// style's colour (black on a device of two colours).
class CRepAimArrow : public CRepLine {
public:
    static constexpr int kStyleCount = 6;
    CRepAimArrow(int style, int x1, int y1, int x2, int y2);
    CRepPageElement* Clone() const override;
    void Draw(CDC* dc) override;
    int GetStyle() const { return m_style; }

private:
    int m_style;
};
