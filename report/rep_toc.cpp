/*
 * Builds the contents list in two passes, because page numbers are known only after the other
 * components have been laid out. NewEntry collects the entries, Layout places each with a blank
 * text to claim its line, and FillPageNumbers later writes the final texts into the same objects.
 * The title and numbers of an entry must be set before that second pass. Draw then splits each
 * text at its tabs and prints the pieces at the stops FillText computed.
 */
#include "report/rep_toc.h"

#include "controls/string_printf.h"
#include "report/rep_context.h"

void CRepTocEntry::FillText() {
    if (m_title.empty())
        return;
    // Paragraph number 0 marks a chapter heading: chapter 3 gives "3.", its second paragraph
    // "3.2", each followed by a tab, the title, a tab and the page number.
    if (m_paragraphNumber != 0)
        SetText(StringPrintf("%d.%d\t", m_chapterNumber, m_paragraphNumber) + m_title +
                StringPrintf("\t%d", m_pageNumber));
    else
        SetText(StringPrintf("%d.\t", m_chapterNumber) + m_title +
                StringPrintf("\t%d", m_pageNumber));
    // The stops come from the placed rectangle, so Layout must have run. Draw adds the left edge
    // to them: a rectangle from 420 to 1680 puts the title at 520 and the page number at 1800.
    const int r = m_rect.right;
    m_pieces[0] = 100;
    m_pieces[1] = r - 300;
    m_pieces[2] = r + 700;
    m_pieceCount = 3;
}

void CRepTocEntry::Draw(CDC* dc) {
    if (m_title.empty())
        return;
    CFont* old = m_font ? dc->SelectObject(m_font) : nullptr;
    CRect r = m_rect;
    if (m_vAlign == 2 && m_wordWrap) {
        TEXTMETRIC tm;
        dc->GetTextMetrics(&tm);
        // Centres a single line in the rectangle: 100 high with a line of 40 moves the top down by
        // 30.
        const int lineHeight = std::max(tm.tmHeight + tm.tmExternalLeading, m_lineHeight);
        r.top += (r.bottom - r.top - lineHeight) / 2;
    }
    size_t start = 0;
    for (int k = 0; k <= 3; ++k) {
        const size_t tab = m_text.find('\t', start);
        const std::string piece =
            m_text.substr(start, tab == std::string::npos ? tab : tab - start);
        const int x = k == 0 ? r.left : r.left + m_pieces[k - 1];
        // The first piece needs no stop. Until FillText sets the piece count, it is the only one
        // drawn.
        if (k == 0 || k <= m_pieceCount)
            dc->TextOut(x, r.top, piece);
        if (tab == std::string::npos)
            break;
        start = tab + 1;
    }
    if (old)
        dc->SelectObject(old);
}

CRepToc::CRepToc(const std::string& title, CRepContext* context)
    : CRepComponent(title, context),
      m_titleElement(std::make_unique<CRepTextElement>(context, title)) {}

CRepToc::~CRepToc() {
    for (CRepTocEntry* entry : m_entries)
        if (!entry->m_pageOwned)
            delete entry;
}

CRepTocEntry* CRepToc::NewEntry() {
    // The vector holds pointers, so an entry returned earlier stays valid as more are added. The
    // order of the calls is the order of the printed lines.
    m_entries.push_back(new CRepTocEntry(m_context));
    return m_entries.back();
}

void CRepToc::FillPageNumbers() {
    for (CRepTocEntry* entry : m_entries)
        entry->FillText();
}

CRepPage* CRepToc::Layout(CDC* dc, CRepPage* page) {
    if (page->HasElements())
        page = m_context->NewPage();
    m_firstPage = page;
    int w = page->m_width;
    int y = page->m_curY;
    m_titleElement->SetFont(m_context->GetFont("Arial", 14.0f, 0));
    m_titleElement->SetHAlign(2);
    m_titleElement->SetWordWrap(true);
    m_titleElement->SetRect(CRect(w / 5, y, w - w / 5, page->m_bottomMargin));
    const int titleHeight = m_titleElement->CalcRect(dc, true).Height();
    page->AddElement(m_titleElement.get(), true);
    y += 2 * titleHeight;
    m_rule = std::make_unique<CRepLine>(page->m_leftLimit, y, page->m_rightLimit, y);
    page->AddElement(m_rule.get(), false);
    y += 100;
    CFont* paragraphFont = m_context->GetFont("Arial", 10.0f, 0);
    CFont* chapterFont = m_context->GetFont("Arial", 10.0f, 700);
    bool afterParagraph = false;
    int lastAdvance = 0;
    for (CRepTocEntry* entry : m_entries) {
        const bool chapter = entry->m_paragraphNumber == 0;
        entry->SetFont(chapter ? chapterFont : paragraphFont);
        if (chapter && afterParagraph)
            y += lastAdvance;
        entry->SetHAlign(0);
        // A blank rather than an empty text, so that the entry is measured as one line of its
        // font.
        entry->SetText(" ");
        entry->SetRect(CRect(w / 5, y, w - w / 5, page->m_bottomMargin));
        const int h = entry->CalcRect(dc, true).Height();
        page->AddElement(entry, false);
        lastAdvance = chapter ? 2 * h : h;
        y += lastAdvance;
        afterParagraph = !chapter;
        if (y > page->m_bottomLimit - 100) {
            page = m_context->NewPage();
            // Later entries take their margins from the new page's width, so w is read again along
            // with y.
            w = page->m_width;
            y = page->m_curY + 100;
        }
    }
    page->m_curY = y;
    m_lastPage = page;
    return page;
}
