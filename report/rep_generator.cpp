#include "report/rep_generator.h"

#include "model/rep_layout.h"
#include "report/rep_component.h"
#include "report/rep_toc.h"

CRepGenerator::CRepGenerator(const CRepSources& sources)
    : m_report(std::make_unique<CReport>(this, sources)),
      m_pageLayout(std::make_unique<CRepPageLayout>(m_report.get())) {}

CRepGenerator::~CRepGenerator() {
    m_report.reset();
    m_pageLayout.reset();
}

void CRepGenerator::Generate(CDC* printerDC) {
    CReport& report = *m_report;
    m_pageWidth = printerDC->GetDeviceCaps(HORZSIZE) * 10;
    m_pageHeight = printerDC->GetDeviceCaps(VERTSIZE) * 10;
    report.ShowStatus(1, report.DialogText(656));
    report.ClearPages();
    report.SetTemplatePage(nullptr);
    m_pageLayout->CreateHeaderFooter();
    report.Build();
    std::vector<CRepComponent*> components;
    report.GetComponents(components);
    for (CRepComponent* component : components)
        component->Prepare();
    const bool contents = report.GetSettings().GetTableOfContents() != 0;
    if (contents) {
        auto* toc = new CRepToc(report.Text(112), &report);
        for (CRepComponent* component : components)
            component->AddToToc(toc);
        toc->m_included = 1;
        report.SetToc(toc);
    }
    components.clear();
    report.GetComponents(components);
    report.SetTemplatePage(m_pageLayout->CreatePage(printerDC, m_pageWidth, m_pageHeight));
    CRepPage* page = nullptr;
    for (CRepComponent* component : components) {
        if (!component->IsIncluded())
            continue;
        if (!page)
            page = report.NewPage();
        page = component->Layout(printerDC, page);
    }
    if (contents)
        report.GetToc()->FillPageNumbers();
    m_pageLayout->GetFooter()->m_totalPages = GetPageCount();
    for (int pane = 0; pane < 3; ++pane)
        report.ShowStatus(pane, "");
}
