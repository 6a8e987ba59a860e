/*
 * Prints one line with the project's maintenance factor, either as it is or as its reciprocal.
 * Prepare composes the text from the project and the report settings, and Layout places it across
 * the page width.
 */
#include "report/rep_general_summary.h"

#include "project/proj_data.h"
#include "project/proj_opt.h"
#include "report/rep_context.h"

std::string FactorText(float factor, bool reciprocal) {
    if (!reciprocal)
        return StringPrintf("%4.2f", static_cast<double>(factor));
    // A factor that is not a number also fails this test and prints as "-".
    if (factor > 0.0f)
        return StringPrintf("%4.2f", 1.0 / static_cast<double>(factor));
    return "-";
}

std::string MaintenanceFactorText(const std::string& label, float factor, bool reciprocal) {
    return label + " " + FactorText(factor, reciprocal) + ".";
}

CRepGeneralSummary::CRepGeneralSummary(const std::string& title, CRepChapter* chapter,
                                       CRepContext* context)
    : CRepParagraph(title, chapter, context),
      m_factor(std::make_unique<CRepTextElement>(context, "")) {}

void CRepGeneralSummary::Prepare() {
    const bool reciprocal = m_context->GetSources().useReciprocalFactors;
    // Caption and number follow the same flag, so the label always matches the form of the value.
    m_factor->SetText(MaintenanceFactorText(m_context->Text(reciprocal ? 188 : 187),
                                            m_context->GetProject().GetProjOpt().maintenanceFactor,
                                            reciprocal));
    m_included = 1;
}

CRepPage* CRepGeneralSummary::Layout(CDC* dc, CRepPage* page) {
    if (!IsIncluded())
        return page;
    page = CRepParagraph::Layout(dc, page);
    if (!m_firstPage)
        m_firstPage = page;
    m_factor->SetRect(
        CRect(page->m_leftLimit, page->m_curY, page->m_rightLimit, page->m_bottomLimit));
    m_factor->SetHAlign(0);
    m_factor->SetWordWrap(true);
    const CRect r = m_factor->CalcRect(dc, true);
    // The page gets the element without a copy; m_factor stays the paragraph's, and m_curY moves
    // on by the wrapped height.
    page->AddElement(m_factor.get(), false);
    page->m_curY += r.Height();
    m_lastPage = page;
    return page;
}
