//-----------------------------------------------------------------------------
// The page header (project name and code, company, subname, date, a rule)
// and footer (the program's information line, a support line, the page
// numbers, a rule) printed on every page but the title page, and the page
// layout that owns them and makes the template page.
//-----------------------------------------------------------------------------
#pragma once

#include <memory>

#include "report/rep_page.h"
#include "report/rep_text_element.h"

class CRepContext;

class CRepHeader {
public:
    explicit CRepHeader(CRepContext* context);
    virtual ~CRepHeader() = default;
    virtual CRepPage* Layout(CDC* dc, CRepPage* page);
    virtual void Fill();
    void Draw(CDC* dc);

    CRepTextElement m_projectName, m_companyName, m_projectCode, m_subname, m_date;
    CPoint m_ruleFrom, m_ruleTo;

private:
    CRepContext* m_context;
};

class CRepFooter {
public:
    explicit CRepFooter(CRepContext* context);
    virtual ~CRepFooter() = default;
    virtual CRepPage* Layout(CDC* dc, CRepPage* page);
    virtual void Fill();
    void Draw(CDC* dc);

    CRepTextElement m_pageLabel, m_pageNumber, m_information, m_support;
    int m_pageNumbers = 1;
    int m_fileName = 1;
    CPoint m_ruleFrom, m_ruleTo;
    int m_totalPages = 0;
    int m_currentPage = 0;

private:
    CRepContext* m_context;
};

class CRepPageLayout {
public:
    explicit CRepPageLayout(CRepContext* context) : m_context(context) {}
    virtual ~CRepPageLayout() = default;
    void CreateHeaderFooter();
    // The template page: the size, the header's and the footer's bands.
    CRepPage* CreatePage(CDC* dc, int width, int height);
    CRepHeader* GetHeader() const { return m_header.get(); }
    CRepFooter* GetFooter() const { return m_footer.get(); }

private:
    CRepContext* m_context;
    std::unique_ptr<CRepHeader> m_header;
    std::unique_ptr<CRepFooter> m_footer;
};
