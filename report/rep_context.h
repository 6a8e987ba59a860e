//-----------------------------------------------------------------------------
// What a report component works with, and nothing more: the sources (the
// project and its report settings, the report and dialog texts, the
// program's lines and functions), the fonts of the job, the page size, a
// new page and a chapter's number. The report keeps one and hands it to
// every component it makes; a test builds one over its own pages and lays
// a component out without a report.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/dc.h"
#include "report/rep_sources.h"

class CRepComponent;
class CRepLayout;
class CRepPage;

class CRepContext {
public:
    // A copy of the sources; the project and texts they point to stay the
    // caller's and must outlive the context.
    explicit CRepContext(const CRepSources& sources);
    CRepContext(const CRepContext&) = delete;
    CRepContext& operator=(const CRepContext&) = delete;
    ~CRepContext();

    const CRepSources& GetSources() const { return m_sources; }
    // The project and its report settings (the sources must name one).
    const CProjData& GetProject() const { return *m_sources.project; }
    const CRepLayout& GetSettings() const;
    // Report and dialog text n (empty when missing).
    const std::string& Text(int n) const;
    const std::string& DialogText(int n) const;
    // Shows a text in a status-bar pane; nothing without a status function.
    void ShowStatus(int pane, const std::string& text) const;
    // The project date when set, else now, by the strftime pattern.
    std::string FormatDate(int64_t date, const char* pattern, bool withTime) const;

    // One font per face, size and weight, kept as long as the context.
    CFont* GetFont(const std::string& face, float points, int weight);
    int GetFontCount() const { return static_cast<int>(m_fonts.size()); }

    // The printed page in 0.1 mm; 0 until the job's printer is known.
    void SetPageSize(int width, int height);
    int GetPageWidth() const { return m_pageWidth; }
    int GetPageHeight() const { return m_pageHeight; }

    // Where a component's further pages come from (the report's pages, or
    // a test's), set before any component is laid out; without it NewPage
    // gives none.
    void SetNewPage(std::function<CRepPage*()> newPage) {
        m_newPage = std::move(newPage);
        m_lastPage = nullptr;
    }
    // The next page. The page it gave before hands its elements kept with
    // what follows on to it (CRepPage::MoveKeptTo): no heading stays alone
    // at the foot of a page.
    CRepPage* NewPage();
    // The pages it gave are gone (the report's pages cleared).
    void ForgetPages() { m_lastPage = nullptr; }
    // The number of a chapter among the components printed before it;
    // without a numbering every chapter is number 1.
    void SetChapterNumbers(std::function<int(const CRepComponent&)> number) {
        m_chapterNumber = std::move(number);
    }
    int GetChapterNumber(const CRepComponent& chapter) const;

private:
    CRepSources m_sources;
    int m_pageWidth = 0;
    int m_pageHeight = 0;
    std::function<CRepPage*()> m_newPage;
    CRepPage* m_lastPage = nullptr;
    std::function<int(const CRepComponent&)> m_chapterNumber;
    struct FontEntry {
        std::string face;
        float points;
        int weight;
        std::unique_ptr<CFont> font;
    };
    std::vector<FontEntry> m_fonts;
};
