/*
 * Collects text elements into one block that can be measured, shifted and resized as a whole
 * before it goes onto a page. Adding an element measures it and widens the section's rectangle,
 * and the aligned moves use that rectangle's size to reduce their target to a plain MoveTo.
 * PutOnPage hands the elements over, and from then on the destructor leaves them alone.
 */
#include "report/rep_text_section.h"

#include <algorithm>

#include "report/rep_context.h"
#include "report/rep_page.h"

CRepTextSection::~CRepTextSection() {
    if (!m_placed)
        for (CRepPageElement* element : m_elements)
            delete element;
}

void CRepTextSection::SetRect(int left, int top, int right, int bottom) {
    m_rect = CRect(left, top, right, bottom);
}

CRect CRepTextSection::AddElement(CRepTextElement* element, CDC* dc) {
    const CRect r = element->CalcRect(dc, true);
    m_elements.push_back(element);
    m_rect = UniteRects(m_rect, r);
    return r;
}

CRect CRepTextSection::AddTextInRect(CRepContext* context, CDC* dc, const std::string& text,
                                     const CRect& rect, const CRepTabStop* stops, int stopCount) {
    auto* element = new CRepTextElement(context, text);
    // Rectangle and tab stops have to be set before AddElement, which measures the element at
    // once.
    element->SetRect(rect);
    element->SetTabStops(stops, stopCount);
    return AddElement(element, dc);
}

CRect CRepTextSection::AddTextLine(CRepContext* context, CDC* dc, const std::string& text,
                                   const CRect& rect) {
    auto* element = new CRepTextElement(context, text);
    element->SetFont(context->GetFont("Arial", 10.0f, 700));
    element->SetRect(rect);
    element->SetHAlign(0);
    element->SetWordWrap(true);
    element->SetBorders(kRepBorderBottom);
    return AddElement(element, dc);
}

// The vertical target comes first. Elements shift by the same offset as the section and keep their
// places within it: a section at left 100, top 200 moved to y 500, x 150 shifts everything by 50
// and 300.
void CRepTextSection::MoveTo(int y, int x, CDC*) {
    const int dx = x - m_rect.left, dy = y - m_rect.top;
    m_rect.OffsetRect(dx, dy);
    for (CRepPageElement* element : m_elements) {
        CRect r = element->GetRect();
        r.OffsetRect(dx, dy);
        element->SetRect(r);
    }
}

void CRepTextSection::MoveToRightAligned(int y, int x, CDC* dc) {
    MoveTo(y, x - GetWidth(), dc);
}

void CRepTextSection::MoveToBottomAligned(int y, int x, CDC* dc) {
    MoveTo(y - GetHeight(), x, dc);
}

void CRepTextSection::MoveToBottomRightAligned(int y, int x, CDC* dc) {
    MoveTo(y - GetHeight(), x - GetWidth(), dc);
}

void CRepTextSection::SetWidth(int width, CDC*) {
    int right = 0, bottom = 0;
    for (CRepPageElement* element : m_elements) {
        // Each element keeps its own left edge, top and height; nothing is measured again for the
        // new width.
        CRect r = element->GetRect();
        r.right = r.left + width;
        if (auto* text = dynamic_cast<CRepTextElement*>(element))
            text->SetFixedRect(r);
        else
            element->SetRect(r);
        right = std::max(right, r.right);
        bottom = std::max(bottom, r.bottom);
    }
    m_rect = CRect(m_rect.left, m_rect.top, right, bottom);
}

void CRepTextSection::PutOnPage(CRepPage* page) {
    for (CRepPageElement* element : m_elements)
        page->AddElementNoClone(element);
    m_placed = 1;
}
