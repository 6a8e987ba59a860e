//-----------------------------------------------------------------------------
// The report generator of one print or preview job: builds and paginates
// the report for the printer's device context, then prints pages on
// request.
//-----------------------------------------------------------------------------
#pragma once

#include <memory>

#include "report/rep_header_footer.h"
#include "report/report.h"

class CRepGenerator {
public:
    explicit CRepGenerator(const CRepSources& sources);
    virtual ~CRepGenerator();
    CRepGenerator(const CRepGenerator&) = delete;
    CRepGenerator& operator=(const CRepGenerator&) = delete;

    // Builds and paginates the whole report (the DC in the report mapping).
    void Generate(CDC* printerDC);
    int GetPageCount() const { return m_report->GetPageCount(); }
    void PrintPage(CDC* dc, uint16_t page) { m_report->PrintPage(dc, page); }

    CReport& GetReport() { return *m_report; }
    CRepPageLayout& GetPageLayout() { return *m_pageLayout; }
    int GetPageWidth() const { return m_pageWidth; }
    int GetPageHeight() const { return m_pageHeight; }

private:
    std::unique_ptr<CReport> m_report;
    std::unique_ptr<CRepPageLayout> m_pageLayout;
    int m_pageWidth = 0;
    int m_pageHeight = 0;
};
