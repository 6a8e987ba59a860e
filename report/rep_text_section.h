//-----------------------------------------------------------------------------
// A block of page elements that a paragraph builds, measures and moves as
// one unit before it puts it on a page.
//-----------------------------------------------------------------------------
#pragma once

#include <string>
#include <vector>

#include "report/rep_text_element.h"

class CRepPage;

class CRepTextSection {
public:
    CRepTextSection() = default;
    CRepTextSection(const CRepTextSection&) = delete;
    CRepTextSection& operator=(const CRepTextSection&) = delete;
    // Deletes the elements unless they were put on a page.
    virtual ~CRepTextSection();

    virtual void SetRect(int left, int top, int right, int bottom);
    // Measures the element (the section owns it now) and unites the rectangles.
    virtual CRect AddElement(CRepTextElement* element, CDC* dc);
    virtual CRect AddTextInRect(CRepContext* context, CDC* dc, const std::string& text,
                                const CRect& rect, const CRepTabStop* stops, int stopCount);
    // A bold, word-wrapped sub-heading with a line under it.
    virtual CRect AddTextLine(CRepContext* context, CDC* dc, const std::string& text,
                              const CRect& rect);
    virtual void MoveTo(int y, int x, CDC* dc);
    virtual void MoveToRightAligned(int y, int x, CDC* dc);
    virtual void MoveToBottomAligned(int y, int x, CDC* dc);
    virtual void MoveToBottomRightAligned(int y, int x, CDC* dc);
    // Every element gets that width as a fixed rectangle.
    virtual void SetWidth(int width, CDC* dc);
    virtual int GetWidth() const { return m_rect.Width(); }
    virtual int GetHeight() const { return m_rect.Height(); }
    // The page owns and draws the elements from now on.
    virtual void PutOnPage(CRepPage* page);
    virtual CRect GetRect() const { return m_rect; }

private:
    int m_placed = 0;
    CRect m_rect;
    std::vector<CRepPageElement*> m_elements;
};
