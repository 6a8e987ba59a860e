/*
 * Collects the elements of one sheet and draws them in the order they were added. The Add methods
 * leave m_curY alone, so the caller moves it on after placing something. They also maintain
 * m_keptFrom, the index where the trailing run of kept elements starts. MoveKeptTo uses it to hand
 * that run, with its ownership flags, to the following page.
 */
#include "report/rep_page.h"

#include <algorithm>

// The current y is copied as well, so a clone of a part-filled page starts at that height, not at
// the top limit.
CRepPage::CRepPage(const CRepPage& other)
    : m_header(other.m_header), m_footer(other.m_footer), m_curY(other.m_curY),
      m_bottomLimit(other.m_bottomLimit), m_leftLimit(other.m_leftLimit),
      m_rightLimit(other.m_rightLimit), m_topLimit(other.m_topLimit),
      m_bottomMargin(other.m_bottomMargin), m_width(other.m_width), m_height(other.m_height) {}

CRepPage::~CRepPage() {
    for (CRepPageElement* element : m_elements)
        if (element->m_pageOwned)
            delete element;
}

void CRepPage::SetSize(int width, int height) {
    m_width = width;
    m_height = height;
    m_leftLimit = 100;
    m_rightLimit = width - 100;
    m_topLimit = 50;
    m_bottomMargin = height - 50;
    m_curY = 50;
    m_bottomLimit = height - 50;
}

void CRepPage::GetMargins(int* left, int* right, int* top, int* bottomMargin) const {
    *left = m_leftLimit;
    *right = m_rightLimit;
    *top = m_topLimit;
    *bottomMargin = m_bottomMargin;
}

void CRepPage::AddElement(CRepPageElement* element, bool clone) {
    if (element->m_merged)
        return;
    // A clone arrives flagged as page-owned by its copy constructor, which is what makes the
    // destructor delete it.
    m_elements.push_back(clone ? element->Clone() : element);
    m_keptFrom = kNoneKept;
}

void CRepPage::AddElementNoClone(CRepPageElement* element) {
    element->m_pageOwned = 1;
    m_elements.push_back(element);
    m_keptFrom = kNoneKept;
}

void CRepPage::AddElementKeptWithNext(CRepPageElement* element, bool clone) {
    if (element->m_merged)
        return;
    // Worked out first, because AddElement resets the mark. Two headings after five elements both
    // yield 5.
    const size_t kept = m_keptFrom == kNoneKept ? m_elements.size() : m_keptFrom;
    AddElement(element, clone);
    m_keptFrom = kept;
}

bool CRepPage::MoveKeptTo(CRepPage& next) {
    // Alone on the page, they would only leave an empty page behind.
    if (m_keptFrom == kNoneKept || m_keptFrom == 0 || m_keptFrom >= m_elements.size() ||
        &next == this)
        return false;
    const auto first = m_elements.begin() + static_cast<std::ptrdiff_t>(m_keptFrom);
    int top = (*first)->GetRect().top;
    int bottom = (*first)->GetRect().bottom;
    for (auto it = first; it != m_elements.end(); ++it) {
        top = std::min(top, static_cast<int>((*it)->GetRect().top));
        bottom = std::max(bottom, static_cast<int>((*it)->GetRect().bottom));
    }
    // For example, with top 2500, bottom 2600, m_curY 2700 and next at 50, dy is -2450 and next
    // continues at 250.
    const int dy = next.m_curY - top;
    const size_t nextFrom = next.m_elements.size();
    for (auto it = first; it != m_elements.end(); ++it) {
        (*it)->MoveDown(dy);
        next.m_elements.push_back(*it);
    }
    m_elements.erase(first, m_elements.end());
    next.m_keptFrom = next.m_keptFrom == kNoneKept ? nextFrom : next.m_keptFrom;
    next.m_curY = std::max(m_curY, bottom) + dy;
    m_curY = top;
    m_keptFrom = kNoneKept;
    return true;
}

void CRepPage::Draw(CDC* dc) {
    for (CRepPageElement* element : m_elements)
        element->Draw(dc);
}
