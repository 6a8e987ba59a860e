/*
 * Assembles a report from the project's settings and owns its components, pages and template page.
 * Build creates the components in printing order, and SetToc can then insert a contents list
 * behind the title page. While components are laid out they ask the context for pages, which leads
 * back to NewPage and so needs a template page to be set. PrintPage finally draws one page with
 * its header and footer. Chapter numbers and the title page test rely on the order of
 * m_components: title page first, then the contents list, then the chapters.
 */
#include "report/report.h"

#include <algorithm>

#include "calc/calculation.h"
#include "drawing/view_projection.h"
#include "model/rep_layout.h"
#include "project/proj_data.h"
#include "report/rep_calc_results.h"
#include "report/rep_component.h"
#include "report/rep_financial.h"
#include "report/rep_general_summary.h"
#include "report/rep_header_footer.h"
#include "report/rep_installation_legend.h"
#include "report/rep_lum_pos.h"
#include "report/rep_lum_type_info.h"
#include "report/rep_lum_types.h"
#include "report/rep_main_road.h"
#include "report/rep_obs_info.h"
#include "report/rep_obstacle_info.h"
#include "report/rep_overview_of_schemes.h"
#include "report/rep_page.h"
#include "report/rep_proj_overview.h"
#include "report/rep_result_fig.h"
#include "report/rep_room_summary.h"
#include "report/rep_textual_table.h"
#include "report/rep_title_page.h"
#include "report/rep_toc.h"
#include "road/pres_forms.h"

CReport::CReport(const CRepSources& sources) : m_context(sources) {
    // Both callbacks capture this, so the report has to stay at one address for as long as its
    // context is in use.
    m_context.SetNewPage([this] { return NewPage(); });
    m_context.SetChapterNumbers(
        [this](const CRepComponent& chapter) { return GetChapterNumber(&chapter); });
}

CReport::~CReport() {
    // The pages go before the components, whose elements were added to them.
    m_pages.clear();
    DeleteComponents();
    m_templatePage.reset();
}

void CReport::DeleteComponents() {
    while (!m_components.empty()) {
        delete m_components.back();
        m_components.pop_back();
    }
    // The contents list is one of the components just deleted. Clearing the pointer keeps SetToc
    // from deleting it again and GetChapterNumber from skipping a place for it.
    m_toc = nullptr;
}

void CReport::AppendComponent(CRepComponent* component) {
    m_components.push_back(component);
}

void CReport::Build() {
    // Discards a contents list from an earlier build too, so SetToc has to follow each Build.
    // Existing pages are not touched here; ClearPages removes those.
    DeleteComponents();
    CRepContext* context = &m_context;
    const CRepSources& sources = m_context.GetSources();
    const CRepLayout& settings = m_context.GetSettings();
    // Kept as a member because SetToc, GetChapterNumber and IsTitlePage derive positions from it.
    // It has to agree with a title page being the first component.
    m_titlePage = settings.GetTitlePage() ? 1 : 0;
    if (m_titlePage)
        AppendComponent(new CRepTitlePage(Text(111), context));
    // The chapters of the project's contents; their paragraphs come with
    // the content kinds, and a chapter without an included paragraph is
    // left out.
    auto* overview = new CRepChapter(Text(28), context);
    // The overview figures: switch, title, content kind and view type.
    const struct {
        int16_t on;
        int title, content, viewType;
    } views[] = {
        {settings.Get3DViewFigure(), 115, kFigureContent3D, kViewFront},
        {settings.GetTopViewFigure(), 311, kFigureContent2D, kViewTop},
        {settings.GetBottomViewFigure(), 565, kFigureContent2D, kViewBottom},
        {settings.GetLeftViewFigure(), 312, kFigureContent2D, kViewLeft},
        {settings.GetRightViewFigure(), 313, kFigureContent2D, kViewRight},
        {settings.GetFrontViewFigure(), 314, kFigureContent2D, kViewFront},
        {settings.GetBackViewFigure(), 315, kFigureContent2D, kViewBack},
    };
    // The order of the table is the order in the report. Only figures that are switched on are
    // created, and the 3D one goes without a scale.
    for (const auto& view : views) {
        if (!view.on)
            continue;
        auto* figure = new CRepProjOverview(Text(view.title), overview, context);
        figure->SetContent(view.content, view.viewType, nullptr);
        if (view.content == kFigureContent3D)
            figure->SetShowScale(false);
        overview->AddParagraph(figure, true);
    }
    AppendComponent(overview);
    if (settings.GetSchemesOverview()) {
        // The overview of road schemes: the luminaire types the schemes
        // use with the maintenance factor, then the schemes side by side;
        // neither with a heading of its own.
        auto* schemes = new CRepChapter(Text(447), context);
        auto* types = new CRepLumTypes("", schemes, context);
        types->SetShowCount(0);
        types->SetShowTotalPower(0);
        types->SetShowModeTable(0);
        types->SetShowArrTable(0);
        types->SetShowMaintenanceFactor(1);
        types->SetRoadSchemeTypesOnly(1);
        schemes->AddParagraph(types, false);
        schemes->AddParagraph(new CRepOverviewOfSchemes("", schemes, context), true);
        AppendComponent(schemes);
    }
    if (settings.GetSummary()) {
        auto* summary = new CRepChapter(Text(113), context);
        // The kind selects the paragraphs. Room and General differ only in their first one and
        // share the four that follow; Road has its own set. With another kind the chapter is
        // appended without paragraphs.
        const SummaryKind kind = sources.summaryKind;
        if (kind == SummaryKind::Room)
            summary->AddParagraph(new CRepRoomSummary(Text(624), summary, context), true);
        if (kind == SummaryKind::General)
            summary->AddParagraph(new CRepGeneralSummary(Text(145), summary, context), true);
        if (kind == SummaryKind::Room || kind == SummaryKind::General) {
            summary->AddParagraph(new CRepObsInfo(Text(238), summary, context), true);
            summary->AddParagraph(new CRepObstacleInfo(Text(652), summary, context), true);
            summary->AddParagraph(new CRepLumTypes(Text(38), summary, context), true);
            summary->AddParagraph(new CRepCalcResults(Text(32), summary, context), true);
        }
        if (kind == SummaryKind::Road) {
            // The current road scheme: luminaire, road figures, geometry,
            // results and costs.
            summary->AddParagraph(new CRepMainRoad(Text(330), summary, context), true);
            // The luminaires the road design did not generate: their legend
            // and positions.
            auto* legend = new CRepInstallationDataLegend(Text(331), summary, context);
            legend->SetIncludeRoadLums(0);
            legend->SetShowMaintenanceFactors(1);
            summary->AddParagraph(legend, true);
            auto* positions = new CRepLumPos(Text(39), summary, context);
            positions->SetIncludeRoadLums(0);
            summary->AddParagraph(positions, false);
            // The road chapters report the calculations the road design
            // generated; the summary lists the observers of the others.
            auto* results = new CRepCalcResults(Text(332), summary, context);
            results->SetIncludeGeneratedCalcs(0);
            results->SetShowObservers(1);
            summary->AddParagraph(results, true);
        }
        AppendComponent(summary);
    }
    {
        // The calculation results chapter: per calculation the forms its
        // report presentation asks for.
        auto* results = new CRepChapter(Text(32), context);
        const CListCalc& calcs = m_context.GetProject().GetCalcs();
        // The calculations keep their project order, and each adds between none and five
        // paragraphs to this one chapter.
        for (int16_t i = 0; i < calcs.GetCount(); ++i)
            AddResultParagraphs(*calcs.GetAt(i), results);
        AppendComponent(results);
    }
    if (settings.GetLumTypeInfo()) {
        auto* info = new CRepChapter(Text(116), context);
        info->AddParagraph(new CRepLumTypeInfo(Text(38), info, context), true);
        AppendComponent(info);
    }
    if (settings.GetInstallationData()) {
        // The installation data: the legend of codes and numbers, then the
        // luminaire positions.
        auto* installation = new CRepChapter(Text(117), context);
        installation->AddParagraph(new CRepInstallationDataLegend(Text(240), installation, context),
                                   true);
        installation->AddParagraph(new CRepLumPos(Text(39), installation, context), true);
        AppendComponent(installation);
    }
    if (settings.GetFinancial()) {
        auto* financial = new CRepChapter(Text(91), context);
        financial->AddParagraph(new CRepFinancialInstallationData(Text(117), financial, context),
                                true);
        financial->AddParagraph(new CRepFinancialLumInfo(Text(92), financial, context), true);
        financial->AddParagraph(new CRepFinancialTotalCost(Text(93), financial, context), true);
        AppendComponent(financial);
    }
    // Optional hook, called last with the finished list, so components it appends come after all
    // the chapters above.
    if (sources.extraChapters)
        sources.extraChapters(*this);
}

void CReport::AddResultParagraphs(const CCalc& calc, CRepChapter* chapter) {
    const CPresForms& forms = calc.GetReportForms();
    // A calculation not marked for the report adds nothing, whatever its individual form switches
    // say.
    if (!forms.GetIncluded())
        return;
    const std::string prefix = calc.GetName() + ": ";
    CRepContext* context = &m_context;
    if (forms.GetTextualTable())
        chapter->AddParagraph(new CRepTextualTable(&calc, chapter, context), true);
    // A glare rating calculation loses the legend on its filled contours only. With the legend
    // option on, its graphical table and iso contours still get one; the mountain plot has none
    // for any kind.
    const bool ugr =
        calc.GetDefinition().GetKind() == static_cast<int16_t>(CalcKind::UnifiedGlareRating);
    const bool legend = calc.GetPresOpt().GetSettings().luminaireLegend != 0;
    // The figures in their order: switch, content kind, title, legend.
    const struct {
        int16_t on;
        int content, title;
        bool legend;
    } figures[] = {
        {forms.GetGraphicalTable(), kFigureContentGraphicalTable, 34, legend},
        {forms.GetIsoContours(), kFigureContentIso, 35, legend},
        {forms.GetFilledIsoContours(), kFigureContentFilledIso, 36, legend && !ugr},
        {forms.GetMountainPlot(), kFigureContentMountain, 37, false},
    };
    for (const auto& figure : figures) {
        if (!figure.on)
            continue;
        // The statistics switches come with the calculation (none for UGR).
        auto* paragraph = new CRepResultFig(&calc, figure.content, chapter, context);
        // The constructor takes no title, so it is set here: the calculation's name, a colon and
        // the name of the form. The textual table above builds its own title the same way.
        paragraph->m_title = prefix + Text(figure.title);
        paragraph->SetLegend(figure.legend);
        if (figure.content == kFigureContentMountain)
            paragraph->SetShowScale(false);
        chapter->AddParagraph(paragraph, true);
    }
}

void CReport::GetComponents(std::vector<CRepComponent*>& list) const {
    // Appends to the caller's list without clearing it. The title page, the contents list and
    // chapters that are not included are handed out too, and the report still owns them all.
    list.insert(list.end(), m_components.begin(), m_components.end());
}

int CReport::GetChapterNumber(const CRepComponent* component) const {
    int number = 1;
    // The title page and the contents list carry no chapter number and stand first, so counting
    // starts behind them. With both present and chapters A, B and C, where B is not included, C is
    // at index 4 and gets number 2. A component that is not found behind them gets one more than
    // the number of included chapters.
    const size_t skip = (m_titlePage ? 1u : 0u) + (m_toc ? 1u : 0u);
    for (size_t i = skip; i < m_components.size() && m_components[i] != component; ++i)
        if (m_components[i]->IsIncluded())
            ++number;
    return number;
}

CRepPage* CReport::NewPage() {
    // The template page must have been set, as it is used unchecked. The new page takes its number
    // from the count before it is stored, so the first is 1. The returned pointer stays valid
    // while more pages are added, until ClearPages.
    auto page = std::unique_ptr<CRepPage>(m_templatePage->Clone());
    page->m_pageNumber = static_cast<int>(m_pages.size()) + 1;
    m_pages.push_back(std::move(page));
    return m_pages.back().get();
}

void CReport::ClearPages() {
    // The context is told while the pages still exist. The template page is kept, and the next new
    // page is number 1 again.
    m_context.ForgetPages();
    m_pages.clear();
}

void CReport::SetToc(CRepToc* toc) {
    if (m_toc) {
        // The old list leaves m_components before it is deleted, and before the insert position is
        // worked out. The report takes ownership of toc, which must be neither null nor the list
        // already set.
        m_components.erase(std::find(m_components.begin(), m_components.end(), m_toc));
        delete m_toc;
    }
    m_toc = toc;
    // Index 1 behind a title page, otherwise 0; the minimum keeps the position valid when there
    // are no components yet.
    const size_t at = std::min<size_t>(m_titlePage ? 1 : 0, m_components.size());
    m_components.insert(m_components.begin() + static_cast<std::ptrdiff_t>(at), toc);
}

void CReport::SetTemplatePage(CRepPage* page) {
    // Takes ownership and deletes the former template. NewPage clones whichever template is set
    // when it is called.
    m_templatePage.reset(page);
}

CRepPage* CReport::GetPage(int number) const {
    // Page numbers start at 1 and the vector at 0; zero, negative numbers and those past the last
    // page give null, which PrintPage relies on.
    if (number <= 0 || number > GetPageCount())
        return nullptr;
    return m_pages[static_cast<size_t>(number - 1)].get();
}

bool CReport::IsTitlePage(const CRepPage* page) const {
    return m_titlePage && !m_components.empty() && m_components.front()->GetFirstPage() == page;
}

void CReport::PrintPage(CDC* dc, int number) {
    CRepPage* page = GetPage(number);
    if (!page)
        return;
    const bool title = IsTitlePage(page);
    // The title page prints without header and footer; other pages may lack either one.
    if (!title && page->m_header)
        page->m_header->Draw(dc);
    page->Draw(dc);
    if (!title && page->m_footer) {
        // The footer is given its page number just before it is drawn, so the number is the one
        // asked for here.
        page->m_footer->m_currentPage = number;
        page->m_footer->Draw(dc);
    }
}
