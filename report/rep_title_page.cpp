/*
 * Lays out the project's data, the company's address block, a closing text and a program line on
 * one page. Role values index the text elements: the constructor creates them, Prepare fills in
 * their texts, and Layout positions them and hands them to the page. Prepare has to run before
 * Layout, which decides what to leave out by testing for empty text. Layout works from two sides:
 * project rows run down from the top, the address block is stacked upwards from the bottom limit,
 * and the closing text is fitted above that block.
 */
#include "report/rep_title_page.h"

#include "model/address.h"
#include "model/proj_info.h"
#include "model/rep_layout.h"
#include "project/proj_data.h"
#include "report/rep_context.h"

CRepTitlePage::CRepTitlePage(const std::string& title, CRepContext* context)
    : CRepComponent(title, context) {
    // Room for every role is reserved first, so the emplace_back calls cause no reallocation.
    // Layout passes the elements' addresses to the page, so the vector must not grow after that.
    m_elements.reserve(kRoleCount);
    for (int i = 0; i < kRoleCount; ++i)
        m_elements.emplace_back(context, "");
    for (Role small : {kTelex, kFax, kTelephone, kEmail})
        m_elements[small].SetFont(context->GetFont("Arial", 8.0f, 0));
}

void CRepTitlePage::Prepare() {
    CRepContext& context = *m_context;
    const CProjInfo& info = context.GetProject().GetProjInfo();
    auto set = [&](Role role, const std::string& text) { m_elements[role].SetText(text); };
    set(kName, info.GetName());
    set(kSubname, info.GetSubname());
    set(kCode, info.GetCode());
    set(kCodeLabel, context.Text(40));
    set(kDateLabel, context.Text(49));
    set(kDate, context.FormatDate(info.GetDate(), context.GetSettings().GetDatePattern(), false));
    set(kCustomerName, info.GetCustomerName());
    set(kCustomerNameLabel, context.Text(42));
    set(kCustomerCode, info.GetCustomerCode());
    set(kCustomerCodeLabel, context.Text(153));
    set(kRepresentative, info.GetCustomerRepresentative());
    set(kRepresentativeLabel, context.Text(625));
    set(kDesigner, info.GetDesigner());
    set(kDesignerLabel, context.Text(43));
    set(kRemarksLabel, context.Text(29) + ":");
    set(kRemarks, info.GetRemarks());
    const CAddress& company = info.GetCompany();
    set(kCompanyName, company.GetName());
    // The five address lines become one text element with line breaks. An empty line still adds
    // its break, so this text is not empty even when all five lines are, and Layout gives it room.
    std::string address = company.GetAddressLine(1);
    for (int line = 2; line <= 5; ++line)
        address += "\n" + company.GetAddressLine(line);
    set(kCompanyAddress, address);
    // An empty value clears the whole element, label included, so that Layout skips the line
    // instead of printing a label with nothing after it.
    auto contact = [&](Role role, int label, const std::string& value) {
        set(role, value.empty() ? std::string() : context.Text(label) + ": " + value);
    };
    contact(kTelephone, 150, company.GetTelephone());
    contact(kTelex, 152, company.GetTelex());
    contact(kFax, 151, company.GetFax());
    contact(kEmail, 149, company.GetEmail());
    set(kClosing, context.Text(127) + " " + context.Text(128));
    const CRepSources& sources = context.GetSources();
    set(kApplication,
        sources.applicationText + " " + sources.editionTitle + " " + sources.version + " ");
    m_included = 1;
}

CRepPage* CRepTitlePage::Layout(CDC* dc, CRepPage* page) {
    CRepComponent::Layout(dc, page);
    // With 100 units or fewer left above the bottom limit, the layout starts on a new page.
    if (page->m_bottomLimit - page->m_curY <= 100)
        page = m_context->NewPage();
    m_firstPage = page;
    TEXTMETRIC tm;
    dc->GetTextMetrics(&tm);
    // The line height of whatever font the device context holds on entry; it serves further down
    // as the gap between the closing text and the address block.
    const int h = tm.tmHeight + tm.tmExternalLeading;
    const int width = m_context->GetPageWidth(), height = m_context->GetPageHeight();
    // The left edge and the first row lie one seventh into the page: a page of 2100 by 2970 gives
    // x = 300 and top = 424.
    const int x = width / 7, right = page->m_rightLimit, bottom = page->m_bottomMargin;
    int top = height / 7;
    // Measures the element from the given corner, adds it to the page and returns its height. It
    // leaves top alone, so each caller decides how far to advance.
    auto place = [&](CRepTextElement& e, int left, int t, int r, bool wrap) {
        e.SetWordWrap(wrap);
        e.SetHAlign(0);
        e.SetRect(CRect(left, t, r, bottom));
        const CRect rect = e.CalcRect(dc, true);
        page->AddElement(&e, false);
        return rect.Height();
    };
    if (!m_elements[kName].GetText().empty()) {
        CRepTextElement& name = m_elements[kName];
        name.SetFont(m_context->GetFont("Arial", 20.0f, 700));
        name.SetColour(RGB(0, 0, 255));
        // One and a half heights leave half a name's height free below it: a name 80 high moves
        // top by 120.
        top += static_cast<int>(1.5 * place(name, x, top, right, true));
    }
    if (!m_elements[kSubname].GetText().empty()) {
        m_elements[kSubname].SetFont(m_context->GetFont("Arial", 14.0f, 0));
        top += place(m_elements[kSubname], x, top, x, false);
    }
    int last = 0;
    // A row is a label at x and its value 500 further right. An empty value drops the label too
    // and leaves both top and last as they were.
    auto pair = [&](Role label, Role value, bool wrap) {
        if (m_elements[value].GetText().empty())
            return;
        place(m_elements[label], x, top, x, false);
        last = wrap ? place(m_elements[value], x + 500, top, right, true)
                    : place(m_elements[value], x + 500, top, x + 500, false);
        if (!wrap)
            top += last;
    };
    pair(kCodeLabel, kCode, false);
    pair(kDateLabel, kDate, false);
    pair(kCustomerNameLabel, kCustomerName, false);
    pair(kCustomerCodeLabel, kCustomerCode, false);
    pair(kRepresentativeLabel, kRepresentative, false);
    // Adds a blank line as high as the last row placed. With rows 40 high, code and date alone
    // move top by 80 and this gap by another 40. If no row has been placed yet, last is 0 and
    // there is no gap.
    top += last;
    pair(kDesignerLabel, kDesigner, false);
    top += last;
    // The remarks may wrap over several lines, and pair does not move top for wrapped text, so
    // this row has to stay the last one.
    pair(kRemarksLabel, kRemarks, true);

    // The bottom block, from the bottom up.
    const int yb = page->m_bottomLimit;
    CRepTextElement& application = m_elements[kApplication];
    application.SetWordWrap(true);
    application.SetHAlign(1);
    application.SetRect(CRect(x, yb, right, bottom));
    // Measured first, then placed so that one text height stays free above the bottom limit: with
    // yb = 2800 and g = 30 the text takes 2740 to 2770, and the address block ends at 2740.
    const int g = application.CalcRect(dc, true).Height();
    application.SetRect(CRect(x, yb - 2 * g, right, yb - g));
    page->AddElement(&application, false);
    int blockTop = yb - 2 * g;
    // The font has to be set before the loop measures this element; the probe below takes its font
    // from here as well.
    m_elements[kCompanyName].SetFont(m_context->GetFont("Arial", 14.0f, 0));
    // The roles run from the lowest line to the highest. Each text is measured at top 0, then set
    // with its bottom on blockTop, which moves up by its height; empty texts take no space.
    for (Role role : {kEmail, kTelex, kFax, kTelephone, kCompanyAddress, kCompanyName}) {
        CRepTextElement& e = m_elements[role];
        if (e.GetText().empty())
            continue;
        e.SetWordWrap(true);
        e.SetHAlign(0);
        e.SetRect(CRect(x, 0, right, bottom));
        const int eh = e.CalcRect(dc, true).Height();
        e.SetRect(CRect(x, blockTop - eh, right, blockTop));
        page->AddElement(&e, false);
        blockTop -= eh;
    }
    CRepTextElement& closing = m_elements[kClosing];
    closing.SetFont(m_context->GetFont("Arial", 8.0f, 0));
    closing.SetWordWrap(true);
    closing.SetHAlign(0);
    const int closingTop = static_cast<int>(0.69 * height);
    closing.SetRect(CRect(x, closingTop, right, bottom));
    CRect c = closing.CalcRect(dc, true);
    // The block's edge lies one company-name line above the company name.
    CRepTextElement probe(m_context, "Ag");
    probe.SetFont(m_elements[kCompanyName].GetFont());
    const int edge = blockTop - probe.GetTextExtent(dc, false).cy;
    // The closing text starts at 69 % of the page height and moves only if it comes closer than h
    // to the edge. With edge = 2400, h = 40 and a bottom of 2450 it shifts by -90, so that it ends
    // at 2360.
    if (edge - h < c.bottom)
        c.OffsetRect(0, edge - h - c.bottom);
    closing.SetRect(c);
    page->AddElement(&closing, false);
    m_lastPage = page;
    return page;
}
