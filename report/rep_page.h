//-----------------------------------------------------------------------------
// A report page: a sheet in 0.1 mm with its content limits, the current y
// where the next content goes, and the elements placed on it in drawing
// order.
//-----------------------------------------------------------------------------
#pragma once

#include <cstddef>
#include <vector>

#include "report/rep_page_element.h"

class CRepHeader;
class CRepFooter;

class CRepPage {
public:
    CRepPage(CRepHeader* header, CRepFooter* footer) : m_header(header), m_footer(footer) {}
    // The geometry only: no page number, no elements.
    CRepPage(const CRepPage& other);
    CRepPage& operator=(const CRepPage&) = delete;
    // Deletes the elements the page owns.
    ~CRepPage();
    CRepPage* Clone() const { return new CRepPage(*this); }

    // Width and height with limits 100 from the sides and 50 from top and bottom.
    void SetSize(int width, int height);
    void GetMargins(int* left, int* right, int* top, int* bottomMargin) const;
    // A merged element is left out; with clone a page-owned copy goes on
    // the page, else the element itself (still its component's).
    void AddElement(CRepPageElement* element, bool clone);
    // The page owns the element from now on.
    void AddElementNoClone(CRepPageElement* element);
    // As AddElement, for an element that must not end a page, such as a
    // heading: it stays with at least the start of what follows it. The
    // elements so added after the page's last other element move on to the
    // next page when the page ends with them (MoveKeptTo).
    void AddElementKeptWithNext(CRepPageElement* element, bool clone);
    // When the page ends with elements kept with what follows and holds
    // something above them, moves those elements to the top of `next` (at
    // its current y), and next's current y below them, keeping the space
    // this page had below them; they are kept with next's content then.
    // Returns whether it moved any.
    bool MoveKeptTo(CRepPage& next);
    void Draw(CDC* dc);
    bool HasElements() const { return !m_elements.empty(); }
    const std::vector<CRepPageElement*>& GetElements() const { return m_elements; }

    CRepHeader* m_header;
    CRepFooter* m_footer;
    int m_pageNumber = 0;
    int m_curY = 0;
    int m_bottomLimit = 0;
    int m_leftLimit = 0;
    int m_rightLimit = 0;
    int m_topLimit = 0;
    int m_bottomMargin = 0;
    int m_width = 0;
    int m_height = 0;

private:
    static constexpr size_t kNoneKept = static_cast<size_t>(-1);

    std::vector<CRepPageElement*> m_elements;
    // The first of the elements at the end kept with what follows, if any.
    size_t m_keptFrom = kNoneKept;
};
