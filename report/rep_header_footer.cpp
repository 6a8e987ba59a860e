/*
 * Fills, places and draws the header and footer shared by the pages. CreateHeaderFooter makes both
 * and fills in their texts; it has to run before CreatePage, which lays them out on a new page.
 * The header works down from the page's current y, the footer up from its bottom limit, and both
 * move that value so that the room between them is left for the body. Draw then uses the texts and
 * rule points kept in the two objects.
 */
#include "report/rep_header_footer.h"

#include "model/address.h"
#include "model/proj_info.h"
#include "model/rep_layout.h"
#include "project/proj_data.h"
#include "report/rep_context.h"

namespace {

// Height of a text line of the font selected in the DC.
int LineHeight(CDC* dc) {
    TEXTMETRIC tm;
    dc->GetTextMetrics(&tm);
    return tm.tmHeight + tm.tmExternalLeading;
}

// Measures a single-line element from (x, y) and moves it so that its
// right edge is at right.
void PlaceRightAligned(CRepTextElement& element, CDC* dc, int x, int y, int right) {
    // The start rectangle is empty, so the size comes from CalcRect. With a measured right edge of
    // 380 and right at 1000 the element moves by 620; text too wide for the room gets a negative
    // shift and starts left of x.
    element.SetRect(CRect(x, y, x, y));
    CRect r = element.CalcRect(dc, true);
    r.OffsetRect(right - r.right, 0);
    element.SetRect(r);
}

} // namespace

CRepHeader::CRepHeader(CRepContext* context)
    : m_projectName(context, ""), m_companyName(context, ""), m_projectCode(context, ""),
      m_subname(context, ""), m_date(context, ""), m_context(context) {}

void CRepHeader::Fill() {
    const CProjInfo& info = m_context->GetProject().GetProjInfo();
    m_projectName.SetText(info.GetName());
    m_companyName.SetText(info.GetCompany().GetName());
    m_projectCode.SetText(info.GetCode());
    m_subname.SetText(info.GetSubname());
    const std::string pattern = std::string(" ") + m_context->GetSettings().GetDatePattern();
    m_date.SetText(m_context->Text(304) +
                   m_context->FormatDate(info.GetDate(), pattern.c_str(), true));
    for (CRepTextElement* e : {&m_projectName, &m_companyName, &m_projectCode, &m_subname, &m_date})
        e->SetWordWrap(false);
}

CRepPage* CRepHeader::Layout(CDC* dc, CRepPage* page) {
    const int l = page->m_leftLimit, r = page->m_rightLimit, b = page->m_bottomMargin;
    const int y = page->m_curY;
    // GetTextMetrics reports on the selected font, so the font is selected before the height is
    // taken.
    dc->SelectObject(m_projectName.GetFont());
    const int h = LineHeight(dc);
    m_projectName.SetRect(CRect(l, y, r, b));
    m_projectName.CalcRect(dc, true);
    page->AddElement(&m_projectName, false);
    PlaceRightAligned(m_companyName, dc, l, y, r);
    page->AddElement(&m_companyName, false);
    m_projectCode.SetRect(CRect(l, y + h, r, b));
    m_projectCode.CalcRect(dc, true);
    page->AddElement(&m_projectCode, false);
    PlaceRightAligned(m_date, dc, l, y + h, r);
    page->AddElement(&m_date, false);
    // Centred between the limits by its own width: limits 200 and 2000 with a width of 300 give
    // 200 + 900 - 150 = 950 as the left edge.
    const CSize extent = m_subname.GetTextExtent(dc, false);
    const int left = l + (r - l) / 2 - extent.cx / 2;
    m_subname.SetRect(CRect(left, y + h, left + extent.cx, y + h + extent.cy));
    page->AddElement(&m_subname, false);
    // With y = 100 and h = 40 the rows start at 100 and 140, the rule lies at 180 and the body
    // starts at 220.
    m_ruleFrom = CPoint(l, y + 2 * h);
    m_ruleTo = CPoint(r, y + 2 * h);
    page->m_curY = y + 3 * h;
    return page;
}

void CRepHeader::Draw(CDC* dc) {
    for (CRepTextElement* e : {&m_projectName, &m_companyName, &m_projectCode, &m_subname, &m_date})
        e->Draw(dc);
    dc->MoveTo(m_ruleFrom.x, m_ruleFrom.y);
    dc->LineTo(m_ruleTo.x, m_ruleTo.y);
}

CRepFooter::CRepFooter(CRepContext* context)
    : m_pageLabel(context, ""), m_pageNumber(context, ""), m_information(context, ""),
      m_support(context, context->GetSources().supportText), m_context(context) {
    m_pageNumber.SetHAlign(1);
    m_support.SetWordWrap(false);
}

void CRepFooter::Fill() {
    const CRepSources& sources = m_context->GetSources();
    std::string line =
        sources.applicationText + " " + sources.editionTitle + " " + sources.version + " ";
    const CRepLayout& settings = m_context->GetSettings();
    m_fileName = settings.GetShowFileName() ? 1 : 0;
    if (m_fileName)
        line += sources.pathName;
    m_information.SetText(line);
    m_information.SetWordWrap(false);
    m_pageLabel.SetWordWrap(false);
    // Steers both Layout and Draw, so a changed setting takes effect after the next Fill and
    // Layout.
    m_pageNumbers = settings.GetShowPageNumber() ? 1 : 0;
}

CRepPage* CRepFooter::Layout(CDC* dc, CRepPage* page) {
    const int l = page->m_leftLimit, r = page->m_rightLimit, yb = page->m_bottomLimit;
    dc->SelectObject(m_information.GetFont());
    // Measures downwards from the bottom limit, then lifts the element so that its bottom edge
    // rests on the limit.
    auto placeAtBottom = [&](CRepTextElement& e, int left) {
        e.SetRect(CRect(left, yb, left, yb));
        CRect rect = e.CalcRect(dc, true);
        rect.OffsetRect(0, yb - rect.bottom);
        e.SetRect(rect);
        return rect;
    };
    placeAtBottom(m_information, l);
    page->AddElement(&m_information, false);
    const int supportWidth = m_support.GetTextExtent(dc, false).cx;
    int e = placeAtBottom(m_support, l + (r - l) / 2 - supportWidth / 2).Height();
    page->AddElement(&m_support, false);
    if (m_pageNumbers) {
        m_pageLabel.SetText(m_context->Text(50));
        const CSize label = m_pageLabel.GetTextExtent(dc, false);
        // Label and number get equal slots at the right edge. A label 100 wide gives slots of 130:
        // the label from r - 260 to r - 130, the number from there to r.
        const int u = static_cast<int>(label.cx * 1.3);
        m_pageLabel.SetRect(CRect(r - 2 * u, yb - label.cy, r - u, yb));
        m_pageLabel.CalcRect(dc, true);
        page->AddElement(&m_pageLabel, false);
        // The real numbers are not needed until Draw, so the layout measures with three digits on
        // both sides.
        m_pageNumber.Format("%i/%i", 100, 100);
        m_pageNumber.SetWordWrap(false);
        m_pageNumber.SetRect(CRect(r - u, yb - label.cy, r, yb));
        m_pageNumber.CalcRect(dc, true);
        page->AddElement(&m_pageNumber, false);
        e = label.cy;
    }
    // e is the page label's height when numbers are shown, otherwise the support line's. With yb =
    // 2800 and e = 40 the rule lies at 2755 and the body has to end at 2715.
    m_ruleFrom = CPoint(l, yb - e - 5);
    m_ruleTo = CPoint(r, yb - e - 5);
    page->m_bottomLimit = yb - 2 * e - 5;
    return page;
}

void CRepFooter::Draw(CDC* dc) {
    dc->MoveTo(m_ruleFrom.x, m_ruleFrom.y);
    dc->LineTo(m_ruleTo.x, m_ruleTo.y);
    m_information.Draw(dc);
    m_support.Draw(dc);
    if (m_pageNumbers) {
        m_pageLabel.Draw(dc);
        // m_currentPage and m_totalPages have to be set before this call; both start at 0 and are
        // printed as they stand.
        m_pageNumber.Format("%i/%i", m_currentPage, m_totalPages);
        m_pageNumber.SetWordWrap(false);
        m_pageNumber.Draw(dc);
    }
}

void CRepPageLayout::CreateHeaderFooter() {
    m_header = std::make_unique<CRepHeader>(m_context);
    m_footer = std::make_unique<CRepFooter>(m_context);
    m_header->Fill();
    m_footer->Fill();
}

CRepPage* CRepPageLayout::CreatePage(CDC* dc, int width, int height) {
    // The page gets plain pointers to the header and footer, which this layout goes on owning; the
    // page itself is handed to the caller. Its size is set before the two layouts because they
    // read the page's limits.
    auto* page = new CRepPage(m_header.get(), m_footer.get());
    page->SetSize(width, height);
    m_header->Layout(dc, page);
    m_footer->Layout(dc, page);
    return page;
}
