/*
 * Runs chapters and paragraphs through three passes that build on each other. Prepare settles
 * which parts are printed and numbers them, AddToToc creates contents entries for the included
 * ones, and Layout places headings on pages and writes the page numbers into those entries. A
 * chapter drives its paragraphs in each pass, and in Layout the page returned by one paragraph is
 * handed to the next. The page's m_curY carries the vertical position between them.
 */
#include "report/rep_component.h"

#include "controls/string_printf.h"
#include "report/rep_context.h"
#include "report/rep_toc.h"

int SelectedLineHeight(CDC* dc) {
    TEXTMETRIC tm;
    dc->GetTextMetrics(&tm);
    return tm.tmHeight + tm.tmExternalLeading;
}

CRepPage* CRepComponent::Layout(CDC*, CRepPage* page) {
    m_context->ShowStatus(0, m_context->DialogText(756) + " " + m_title);
    m_context->ShowStatus(2, std::to_string(page ? page->m_pageNumber : 0));
    return page;
}

void CRepComponent::Prepare() {
    m_context->ShowStatus(0, m_context->DialogText(757) + " " + m_title);
}

CRepChapter::CRepChapter(const std::string& title, CRepContext* context)
    : CRepComponent(title, context), m_heading(context, "") {
    // Chapters start on a fresh page by default; other components begin with 0.
    m_newPage = 1;
}

CRepChapter::~CRepChapter() {
    for (auto it = m_paragraphs.rbegin(); it != m_paragraphs.rend(); ++it)
        delete *it;
}

void CRepChapter::AddParagraph(CRepParagraph* paragraph, bool showHeading) {
    m_paragraphs.push_back(paragraph);
    paragraph->SetShowHeading(showHeading);
}

void CRepChapter::Prepare() {
    CRepComponent::Prepare();
    int16_t next = 1;
    bool any = false;
    for (CRepParagraph* paragraph : m_paragraphs) {
        // Must run before the IsIncluded test, since a paragraph sets its inclusion here; one that
        // leaves m_included at 0 is skipped.
        paragraph->Prepare();
        if (!paragraph->IsIncluded())
            continue;
        any = true;
        // Hidden headings use up no number: with three included paragraphs and the middle heading
        // hidden, the others become 1 and 2.
        if (paragraph->GetShowHeading())
            paragraph->SetNumber(next++);
    }
    m_included = any ? 1 : 0;
    if (any) {
        m_number = static_cast<int16_t>(m_context->GetChapterNumber(*this));
        m_heading.SetText(std::to_string(m_number) + ". " + m_title);
    }
}

void CRepChapter::AddToToc(CRepToc* toc) {
    if (!m_included)
        return;
    m_tocEntry = toc->NewEntry();
    m_tocEntry->SetTitle(m_title);
    m_tocEntry->m_chapterNumber = m_number;
    for (CRepParagraph* paragraph : m_paragraphs)
        if (paragraph->GetShowHeading())
            paragraph->AddToToc(toc);
}

CRepPage* CRepChapter::Layout(CDC* dc, CRepPage* page) {
    CRepComponent::Layout(dc, page);
    // A page still without elements is not left for m_newPage alone, which avoids a blank page.
    // With 100 units or fewer remaining, the chapter moves on regardless.
    if ((m_newPage && page->HasElements()) || page->m_bottomLimit - page->m_curY <= 100)
        page = m_context->NewPage();
    m_firstPage = page;
    if (m_tocEntry)
        m_tocEntry->m_pageNumber = page->m_pageNumber;
    m_heading.SetFont(m_context->GetFont("Arial", 14.0f, 700));
    m_heading.SetHAlign(0);
    m_heading.SetWordWrap(true);
    m_heading.SetRect(
        CRect(page->m_leftLimit, page->m_curY, page->m_rightLimit, page->m_bottomMargin));
    const CRect r = m_heading.CalcRect(dc, true);
    page->AddElement(&m_heading, false);
    page->m_curY += r.Height();
    for (CRepParagraph* paragraph : m_paragraphs)
        if (paragraph->IsIncluded())
            page = paragraph->Layout(dc, page);
    m_lastPage = page;
    return page;
}

CRepParagraph::CRepParagraph(const std::string& title, CRepChapter* chapter, CRepContext* context)
    : CRepComponent(title, context), m_heading(context, ""), m_chapter(chapter) {}

CRepParagraph::~CRepParagraph() = default;

void CRepParagraph::Prepare() {
    CRepComponent::Prepare();
}

void CRepParagraph::AddToToc(CRepToc* toc) {
    if (!m_included)
        return;
    m_tocEntry = toc->NewEntry();
    m_tocEntry->SetTitle(m_title);
    m_tocEntry->m_chapterNumber = static_cast<int16_t>(m_chapter ? m_chapter->GetNumber() : 0);
    m_tocEntry->m_paragraphNumber = m_number;
}

std::string CRepParagraph::HeadingText() const {
    return StringPrintf("%d.%d ", m_chapter ? m_chapter->GetNumber() : 0, m_number) + m_title;
}

// Measures with a temporary element, so neither m_heading nor the page changes. The sum mirrors
// what Layout adds to m_curY: a height of 40 gives 130, being 50 above, 40 of text and 40 below. A
// page break is not counted.
int CRepParagraph::GetHeadingHeight(CDC* dc, CRepPage* page) {
    if (!m_showHeading)
        return 0;
    CRepTextElement heading(m_context, HeadingText());
    heading.SetFont(m_context->GetFont("Arial", 12.0f, 0));
    heading.SetHAlign(0);
    heading.SetWordWrap(true);
    heading.SetRect(
        CRect(page->m_leftLimit, page->m_curY, page->m_rightLimit, page->m_bottomMargin));
    return 2 * heading.CalcRect(dc, true).Height() + 50;
}

CRepPage* CRepParagraph::Layout(CDC* dc, CRepPage* page) {
    // With a hidden heading, m_newPage has no effect and m_firstPage stays unset.
    if (!m_showHeading)
        return page;
    CRepComponent::Layout(dc, page);
    // Paragraph 1 stays under the heading of a chapter that opened its own page; breaking again
    // would leave that heading alone there.
    const bool firstOnChapterPage = m_number == 1 && m_chapter && m_chapter->m_newPage;
    if (m_newPage && page->HasElements() && !firstOnChapterPage)
        page = m_context->NewPage();
    int y = page->m_curY + 50;
    const int h = SelectedLineHeight(dc);
    // With a line height of 40, more than 180 units must remain below y.
    if (page->m_bottomLimit - y <= 2 * h + 100) {
        page = m_context->NewPage();
        y = page->m_curY + 50;
    }
    m_firstPage = page;
    if (m_tocEntry)
        m_tocEntry->m_pageNumber = page->m_pageNumber;
    // Built only now because the chapter gets its number after its paragraphs' Prepare has run.
    m_heading.SetText(HeadingText());
    m_heading.SetFont(m_context->GetFont("Arial", 12.0f, 0));
    m_heading.SetHAlign(0);
    m_heading.SetWordWrap(true);
    m_heading.SetRect(CRect(page->m_leftLimit, y, page->m_rightLimit, page->m_bottomMargin));
    const int e = m_heading.CalcRect(dc, true).Height();
    page->AddElement(&m_heading, false);
    // The paragraph keeps ownership of the rule; the page is handed a plain pointer.
    m_rule = std::make_unique<CRepLine>(page->m_leftLimit, y + e, page->m_rightLimit, y + e);
    page->AddElement(m_rule.get(), false);
    page->m_curY = y + 2 * e;
    return page;
}
