#include "report/rep_page.h"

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
    m_elements.push_back(clone ? element->Clone() : element);
}

void CRepPage::AddElementNoClone(CRepPageElement* element) {
    element->m_pageOwned = 1;
    m_elements.push_back(element);
}

void CRepPage::Draw(CDC* dc) {
    for (CRepPageElement* element : m_elements)
        element->Draw(dc);
}
