//-----------------------------------------------------------------------------
// The report of a project for one print or preview job: its components in
// report order, its pages and the template page; and the context its
// components work with (what it is made from, the fonts, new pages).
//-----------------------------------------------------------------------------
#pragma once

#include <memory>
#include <vector>

#include "platform/dc.h"
#include "report/rep_context.h"

class CRepComponent;
class CRepPage;
class CRepToc;

class CReport {
public:
    explicit CReport(const CRepSources& sources);
    CReport(const CReport&) = delete;
    CReport& operator=(const CReport&) = delete;
    ~CReport();

    // Creates the components from the report settings, replacing those of
    // an earlier build.
    void Build();
    // The report owns the component from now on (appended last).
    void AppendComponent(CRepComponent* component);
    void GetComponents(std::vector<CRepComponent*>& list) const;
    int GetChapterNumber(const CRepComponent* component) const;
    // A new page like the template page, numbered after the last.
    CRepPage* NewPage();
    // Deletes every page (before generating again).
    void ClearPages();
    void SetToc(CRepToc* toc);
    CRepToc* GetToc() const { return m_toc; }
    void SetTemplatePage(CRepPage* page);
    CRepPage* GetTemplatePage() const { return m_templatePage.get(); }
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CRepPage* GetPage(int number) const;
    // Draws page number (1-based); nothing outside the pages.
    void PrintPage(CDC* dc, int number);
    bool HasTitlePage() const { return m_titlePage != 0; }
    // True when page is the title page's first page.
    bool IsTitlePage(const CRepPage* page) const;

    // What the components work with: texts, project, sources, fonts, the
    // page size, this report's new pages and chapter numbers.
    CRepContext& GetContext() { return m_context; }
    const CRepContext& GetContext() const { return m_context; }

private:
    const std::string& Text(int n) const { return m_context.Text(n); }
    void DeleteComponents();
    // The calculation results chapter's paragraphs of one calculation, as
    // its report presentation forms ask.
    void AddResultParagraphs(const class CCalc& calc, class CRepChapter* chapter);

    CRepContext m_context;
    CRepToc* m_toc = nullptr;
    std::vector<std::unique_ptr<CRepPage>> m_pages;
    std::vector<CRepComponent*> m_components;
    std::unique_ptr<CRepPage> m_templatePage;
    int m_titlePage = 0;
};
