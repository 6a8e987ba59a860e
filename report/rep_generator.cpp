/*
 * Runs a report from its sources to numbered pages: it builds the components, prepares them,
 * collects the table of contents and lays out the included ones one after another. Each component
 * continues on the page the previous one returned.
 */
#include "report/rep_generator.h"

#include "model/rep_layout.h"
#include "report/rep_component.h"
#include "report/rep_toc.h"

CRepGenerator::CRepGenerator(const CRepSources& sources)
    : m_report(std::make_unique<CReport>(sources)),
      m_pageLayout(std::make_unique<CRepPageLayout>(&m_report->GetContext())) {}

CRepGenerator::~CRepGenerator() {
    // The explicit resets release the report before the page layout, whatever the order of the
    // members.
    m_report.reset();
    m_pageLayout.reset();
}

void CRepGenerator::Generate(CDC* printerDC) {
    CReport& report = *m_report;
    CRepContext& context = report.GetContext();
    // Millimetres become tenths: 210 mm gives 2100.
    m_pageWidth = printerDC->GetDeviceCaps(HORZSIZE) * 10;
    m_pageHeight = printerDC->GetDeviceCaps(VERTSIZE) * 10;
    context.SetPageSize(m_pageWidth, m_pageHeight);
    context.ShowStatus(1, context.DialogText(656));
    report.ClearPages();
    report.SetTemplatePage(nullptr);
    m_pageLayout->CreateHeaderFooter();
    report.Build();
    std::vector<CRepComponent*> components;
    report.GetComponents(components);
    for (CRepComponent* component : components)
        component->Prepare();
    const bool contents = context.GetSettings().GetTableOfContents() != 0;
    if (contents) {
        auto* toc = new CRepToc(context.Text(112), &context);
        for (CRepComponent* component : components)
            component->AddToToc(toc);
        // The contents were created after the Prepare loop, so they are included by hand.
        toc->m_included = 1;
        report.SetToc(toc);
    }
    // Collected again because SetToc has changed the report since.
    components.clear();
    report.GetComponents(components);
    report.SetTemplatePage(m_pageLayout->CreatePage(printerDC, m_pageWidth, m_pageHeight));
    CRepPage* page = nullptr;
    for (CRepComponent* component : components) {
        if (!component->IsIncluded())
            continue;
        if (!page)
            page = context.NewPage();
        page = component->Layout(printerDC, page);
    }
    // Page numbers and the page total are known only after the layout.
    if (contents)
        report.GetToc()->FillPageNumbers();
    m_pageLayout->GetFooter()->m_totalPages = GetPageCount();
    for (int pane = 0; pane < 3; ++pane)
        context.ShowStatus(pane, "");
}
