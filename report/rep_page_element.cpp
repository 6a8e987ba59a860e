/*
 * Implements the drawable items of a report page: the bordered base element, the rule and the
 * aiming arrow. A page holds them by base pointer and works through the virtual Clone, MoveDown
 * and Draw, so a subclass with coordinates or fields of its own has to override these. Each Draw
 * creates its pen locally and puts the previous one back before returning.
 */
#include "report/rep_page_element.h"

#include <algorithm>
#include <cstdlib>

// A rectangle without width or height counts as empty even if it has a position, so it does not
// stretch the result.
CRect UniteRects(const CRect& a, const CRect& b) {
    if (a.IsRectEmpty())
        return b;
    if (b.IsRectEmpty())
        return a;
    return CRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                 std::max(a.bottom, b.bottom));
}

CRepPageElement::CRepPageElement(const CRepPageElement& other)
    : m_owner(nullptr), m_pageOwned(1), m_merged(other.m_merged), m_rectSet(other.m_rectSet),
      m_spare(other.m_spare), m_rect(other.m_rect), m_colour(other.m_colour),
      m_borders(other.m_borders) {}

CRepPageElement* CRepPageElement::Clone() const {
    return new CRepPageElement(*this);
}

void CRepPageElement::DrawBorders(CDC* dc) const {
    if (!(m_borders & (kRepBorderTop | kRepBorderRight | kRepBorderBottom | kRepBorderLeft)))
        return;
    CPen pen(PS_SOLID, 1, m_colour);
    CPen* old = dc->SelectObject(&pen);
    const CRect& r = m_rect;
    if (m_borders & kRepBorderTop) {
        // The sides run clockwise, each starting at the corner where the one before ended, since
        // LineTo leaves out its end point.
        dc->MoveTo(r.left, r.top);
        dc->LineTo(r.right, r.top);
    }
    if (m_borders & kRepBorderRight) {
        dc->MoveTo(r.right, r.top);
        dc->LineTo(r.right, r.bottom);
    }
    if (m_borders & kRepBorderBottom) {
        dc->MoveTo(r.right, r.bottom);
        dc->LineTo(r.left, r.bottom);
    }
    if (m_borders & kRepBorderLeft) {
        dc->MoveTo(r.left, r.bottom);
        dc->LineTo(r.left, r.top);
    }
    // The pen has to be deselected before its destructor deletes the GDI object.
    dc->SelectObject(old);
}

void CRepPageElement::Draw(CDC* dc) {
    DrawBorders(dc);
}

// The implicit copy constructor runs the base one, so this copy too is page-owned and has no
// owner.
CRepPageElement* CRepLine::Clone() const {
    return new CRepLine(*this);
}

// Draw uses the end points while the page measures the rectangle, so both must shift together.
void CRepLine::MoveDown(int dy) {
    CRepPageElement::MoveDown(dy);
    m_y1 += dy;
    m_y2 += dy;
}

void CRepLine::Draw(CDC* dc) {
    CPen pen(PS_SOLID, 4, RGB(0, 0, 0));
    CPen* old = dc->SelectObject(&pen);
    dc->MoveTo(m_x1, m_y1);
    dc->LineTo(m_x2, m_y2);
    dc->SelectObject(old);
}

// The double remainder maps any style, negative ones too, to 0 to 5: 7 gives 1 and -1 gives 5.
// This keeps the colour index in range.
CRepAimArrow::CRepAimArrow(int style, int x1, int y1, int x2, int y2)
    : CRepLine(x1, y1, x2, y2), m_style(((style % kStyleCount) + kStyleCount) % kStyleCount) {}

CRepPageElement* CRepAimArrow::Clone() const {
    return new CRepAimArrow(*this);
}

void CRepAimArrow::Draw(CDC* dc) {
    static constexpr COLORREF kColours[kStyleCount] = {RGB(255, 0, 0),   RGB(0, 0, 255),
                                                       RGB(255, 0, 255), RGB(128, 128, 128),
                                                       RGB(128, 0, 0),   RGB(0, 128, 128)};
    const int colours = dc->GetDeviceCaps(NUMCOLORS);
    // NUMCOLORS is -1 on devices with more than 8 bits per pixel, so that value must not be taken
    // for a two-colour device.
    const COLORREF colour = colours != -1 && colours <= 2 ? RGB(0, 0, 0) : kColours[m_style];
    CPen pen(PS_SOLID, 2, colour);
    CPen* old = dc->SelectObject(&pen);
    dc->MoveTo(m_x1, m_y1);
    dc->LineTo(m_x2, m_y2);
    // The head begins at the shaft's end and reaches 30 beyond it, 10 to either side.
    const CPoint base(m_x2, m_y2), tip(m_x2 + 30, m_y2), up(m_x2, m_y2 - 10), down(m_x2, m_y2 + 10);
    auto path = [&](std::initializer_list<CPoint> points) {
        bool first = true;
        for (const CPoint& p : points) {
            if (first)
                dc->MoveTo(p.x, p.y);
            else
                dc->LineTo(p.x, p.y);
            first = false;
        }
    };
    auto triangle = [&] { path({tip, up, down, tip}); };
    switch (m_style) {
    case 0:
        triangle();
        break;
    case 1:
        path({base, tip, CPoint(m_x2, m_y2 + 5)});
        triangle();
        path({base, tip, CPoint(m_x2, m_y2 - 5)});
        triangle();
        break;
    case 2:
        path({base, tip, up});
        path({tip, down});
        break;
    case 3:
        path({base, tip, CPoint(m_x2, m_y2 + 5)});
        triangle();
        break;
    case 4:
        path({base, tip, up, down, tip});
        break;
    // Only style 5 gets here, as the constructor allows no other value.
    default:
        path({base, tip, CPoint(m_x2, m_y2 - 5)});
        triangle();
        break;
    }
    dc->SelectObject(old);
}
