/*
 * Turns the project's cost data into three report paragraphs: the cost parameters with the burning
 * hours, the cost values of the luminaire types in use, and the running costs computed from them.
 * Prepare reads the project, sets the texts and decides whether the paragraph is included; Layout
 * then places the texts from the page's m_curY downwards and returns the page on which the report
 * goes on. Prepare therefore has to run before Layout, which hands the page back untouched when
 * the paragraph is not included. Placed elements stay in the paragraphs' own members, except for
 * the currency of the running costs, which goes on the page as copies.
 */
#include "report/rep_financial.h"

#include <utility>

#include "calc/switching_mode.h"
#include "model/cost_params.h"
#include "model/luminaire.h"
#include "options/cost_calc.h"
#include "photometry/lum_dat.h"
#include "photometry/lum_type.h"
#include "project/proj_data.h"
#include "report/rep_context.h"

namespace {

// Line pitch in the font currently selected into dc: a height of 35 and an external leading of 5
// give 40.
int LineHeight(CDC* dc) {
    TEXTMETRIC tm;
    dc->GetTextMetrics(&tm);
    return tm.tmHeight + tm.tmExternalLeading;
}

// Column edges of the label, value and unit (or currency) texts, 0.1 mm.
constexpr int kLabelRight = 700;
constexpr int kValueLeft = 750;

// n empty elements of the paragraph (made in place: a copied element
// would be the page's).
std::vector<CRepTextElement> Elements(CRepContext* context, size_t n) {
    std::vector<CRepTextElement> elements;
    // Without the reserve a growing vector could reallocate and copy the elements it already
    // holds.
    elements.reserve(n);
    for (size_t i = 0; i < n; ++i)
        elements.emplace_back(context, "");
    return elements;
}

// Height of the element measured in the rectangle.
int Measure(CDC* dc, CRepTextElement& element, const CRect& rect, bool wrap) {
    element.SetRect(rect);
    element.SetWordWrap(wrap);
    return element.CalcRect(dc, true).Height();
}

// A money value in two decimals, fitted to its column, or "-" when it is
// not known.
void SetMoney(CRepTextElement& element, double value) {
    // A negative amount marks an unknown one; 0 is a known amount and prints as a figure.
    if (value < 0.0)
        element.SetText("-");
    else
        element.SetFigure(value, "%6.2f");
}

// Measures the element in its rectangle and puts it on the page (the
// element stays the paragraph's); returns its height.
int Place(CDC* dc, CRepPage* page, CRepTextElement& element, const CRect& rect, int hAlign,
          bool wrap) {
    // Rectangle and wrapping are set before CalcRect because the measured height depends on them.
    // The rectangle handed in may reach down to the page limit; the returned height tells the
    // caller how far to move on.
    element.SetRect(rect);
    element.SetHAlign(hAlign);
    element.SetWordWrap(wrap);
    const CRect r = element.CalcRect(dc, true);
    page->AddElement(&element, false);
    return r.Height();
}

} // namespace

// --- installation data --------------------------------------------------------

CRepFinancialInstallationData::CRepFinancialInstallationData(const std::string& title,
                                                             CRepChapter* chapter,
                                                             CRepContext* context)
    : CRepParagraph(title, chapter, context), m_labels(Elements(context, 4)),
      m_values(Elements(context, 4)), m_units(Elements(context, 4)), m_spare(Elements(context, 2)),
      m_hoursTable(std::make_unique<CRepTable>("", chapter, context)) {
    // There are four labels but only three fixed units: the unit of row 3, the energy price, is
    // the project's currency, which Prepare fills in.
    const int labels[] = {94, 96, 98, 100};
    const int units[] = {95, 97, 322};
    for (size_t i = 0; i < 4; ++i)
        m_labels[i].SetText(context->Text(labels[i]));
    for (size_t i = 0; i < 3; ++i)
        m_units[i].SetText(context->Text(units[i]));
    m_hoursTable->SetShowHeading(false);
    m_hoursTable->AddColumn(context->Text(281), 700, 0);
    m_hoursTable->AddColumn(context->Text(94), 500, 2);
}

CRepFinancialInstallationData::~CRepFinancialInstallationData() = default;

void CRepFinancialInstallationData::Prepare() {
    CRepParagraph::Prepare();
    const CProjData& project = m_context->GetProject();
    m_included = project.GetLums().GetCount() > 0 ? 1 : 0;
    if (!m_included)
        return;
    const CCostParams& costs = project.GetCostParams();
    m_units[3].SetText(costs.GetCurrency());
    m_values[1].Format("%.1f", static_cast<double>(costs.amortizationPeriodYears));
    m_values[2].Format("%.1f", static_cast<double>(costs.interestRatePercent));
    m_values[3].SetFigure(costs.energyPrice, "%6.2f");
    const CListSwiMod& modes = project.GetSwiMods();
    // Both places for the hours are reset first, so that a repeated Prepare keeps nothing of an
    // earlier state. One mode fills the value, several fill the table, and without a mode the
    // value stays blank and the table is left out.
    m_values[0].SetText("");
    m_hoursTable->m_included = 0;
    if (modes.GetCount() == 1) {
        m_values[0].Format("%6.0f", static_cast<double>(modes.GetAt(0)->GetHours()));
    } else if (modes.GetCount() > 1) {
        for (int16_t i = 0; i < modes.GetCount(); ++i) {
            // Row 0 holds the column captions, so mode i goes into row i + 1: three modes fill
            // rows 1 to 3.
            m_hoursTable->GetCell(0, i + 1)->SetText(modes.GetAt(i)->GetName());
            m_hoursTable->GetCell(1, i + 1)->Format(
                "%6.0f", static_cast<double>(modes.GetAt(i)->GetHours()));
        }
        m_hoursTable->m_included = 1;
    }
}

CRepPage* CRepFinancialInstallationData::Layout(CDC* dc, CRepPage* page) {
    if (!IsIncluded())
        return page;
    page = CRepParagraph::Layout(dc, page);
    if (!m_firstPage)
        m_firstPage = page;
    const int y = page->m_curY;
    CRect label(page->m_leftLimit, y, kLabelRight, page->m_bottomLimit);
    CRect value(kValueLeft, y, 900, page->m_bottomLimit);
    CRect unit(920, y, 1000, page->m_bottomLimit);
    const bool withTable = m_hoursTable->IsIncluded();
    int bottom = y;
    // With the table the hours row is skipped, as its value is blank then and the hours follow
    // below the other rows.
    for (size_t row = withTable ? 1 : 0; row < 4; ++row) {
        Place(dc, page, m_labels[row], label, 0, true);
        Place(dc, page, m_units[row], unit, 0, true);
        // The value's height sets the row pitch for the three columns: at a top of 500 and a
        // height of 40 the next row starts at 540.
        const int height = Place(dc, page, m_values[row], value, 1, true);
        bottom = value.top + height;
        for (CRect* r : {&label, &value, &unit})
            r->OffsetRect(0, height);
    }
    // Set before the table is laid out, so that it starts below the rows. The table may return
    // another page, which then becomes this paragraph's last page.
    page->m_curY = bottom;
    if (withTable)
        page = m_hoursTable->Layout(dc, page);
    m_lastPage = page;
    return page;
}

// --- cost values of the luminaire types ---------------------------------------

CRepFinancialLumInfo::CRepFinancialLumInfo(const std::string& title, CRepChapter* chapter,
                                           CRepContext* context)
    : CRepTable(title, chapter, context) {
    AddColumn("", 500, 0);
    AddColumn("", 100, 2);
    AddColumn(context->Text(186), 210, 1);
    AddColumn(context->Text(70), 230, 1);
    AddColumn(context->Text(142), 210, 1);
    AddColumn(context->Text(265), 250, 1);
    AddColumn("", 250, 2);
    // The extra row gives a heading of two rows. Columns 2 to 5 share a group heading in row 0 and
    // keep their own captions in row 1; the headings of columns 0, 1 and 6 span both rows. Data
    // therefore starts at row 2.
    InsertRow(0);
    SetJoinedHeading(JoinCells(0, 0, 0, 1), context->Text(266), 0, false);
    SetJoinedHeading(JoinCells(1, 1, 0, 1), context->Text(78), 2, false);
    SetJoinedHeading(JoinCells(2, 5, 0, 0), context->Text(101), 2, true);
    SetJoinedHeading(JoinCells(6, 6, 0, 1), context->Text(99) + " (" + context->Text(97) + ")", 2,
                     false);
}

void CRepFinancialLumInfo::Prepare() {
    CRepParagraph::Prepare();
    // Stays 0 until a used type turns up, so a project with only unused types prints no table.
    m_included = 0;
    const CProjData& project = m_context->GetProject();
    const CListLumType& types = project.GetLumTypes();
    if (types.GetCount() == 0)
        return;
    // The currency in brackets after the heading; without a currency the
    // heading stands alone rather than with empty brackets.
    const std::string currency = project.GetCostParams().GetCurrency();
    m_groupHeader = m_context->Text(101);
    if (currency.find_first_not_of(' ') != std::string::npos)
        m_groupHeader += " (" + currency + ")";
    int row = 2;
    // The table row is counted apart from i so that unused types leave no gap: with types 0 and 2
    // in use, they land in rows 2 and 3.
    for (int16_t i = 0; i < types.GetCount(); ++i) {
        const CLumType* type = types.GetAt(i);
        if (!project.IsLumTypeUsed(type))
            continue;
        m_included = 1;
        const CLumDat* dat = type->GetLumDat();
        GetCell(0, row)->SetText(dat ? dat->GetDescription() : type->GetName());
        GetCell(1, row)->SetFigure(project.CountLumsOfType(type), "%.0f");
        // Lamp price, investment amounts 1 and 2, maintenance, period.
        const int kinds[] = {kCostLampPrice, kCostInvestment1, kCostInvestment2, kCostMaintenance,
                             kCostReplacementYears};
        // GetCostValue takes its index relative to kCostInvestment1, which itself becomes 0. The
        // order of kinds has to match columns 2 to 6.
        for (int c = 0; c < 5; ++c)
            GetCell(2 + c, row)
                ->SetFigure(type->GetCostValue(kinds[c] - kCostInvestment1), "%6.2f");
        ++row;
    }
}

CRepPage* CRepFinancialLumInfo::Layout(CDC* dc, CRepPage* page) {
    if (!IsIncluded())
        return page;
    // The constructor set this heading without the currency, which is known only after Prepare.
    // The cell is found by the same range that was joined there; if the two differ, the currency
    // is not printed.
    if (CRepJoinedCell* group = FindJoinedCell(2, 5, 0, 0))
        group->SetText(m_groupHeader);
    return CRepTable::Layout(dc, page);
}

// --- running costs --------------------------------------------------------------

CRepFinancialTotalCost::CRepFinancialTotalCost(const std::string& title, CRepChapter* chapter,
                                               CRepContext* context)
    : CRepParagraph(title, chapter, context), m_introduction(context, ""), m_currency(context, ""),
      m_labels(Elements(context, kRowCount)), m_separator(context, ""),
      m_values(Elements(context, kRowCount)), m_costCalc(std::make_unique<CCostCalc>()) {}

// Defined here because the header only declares CCostCalc, and unique_ptr needs the complete type
// to delete it.
CRepFinancialTotalCost::~CRepFinancialTotalCost() = default;

// Adds up the same steps that Layout takes, so a change to the rows or spacing there has to be
// made here too. The rectangles start at 0 because only heights count; Layout sets the final ones.
// The texts must already be set by Prepare.
int CRepFinancialTotalCost::GetHeight(CDC* dc, CRepPage* page) {
    const CRect label(page->m_leftLimit, 0, kLabelRight, page->m_bottomLimit);
    const CRect value(900, 0, 1050, page->m_bottomLimit);
    int height = GetHeadingHeight(dc, page) + Measure(dc, m_introduction, label, true);
    for (size_t row = 0; row < kRowCount; ++row)
        height += Measure(dc, m_values[row], value, true) * (row == kTotal ? 3 : 1);
    return height + Measure(dc, m_separator, value, false);
}

void CRepFinancialTotalCost::Prepare() {
    CRepParagraph::Prepare();
    const CProjData& project = m_context->GetProject();
    const CListLumType& types = project.GetLumTypes();
    m_included = types.GetCount() > 0 ? 1 : 0;
    if (!m_included)
        return;
    const CCostParams& costs = project.GetCostParams();
    m_introduction.SetText(m_context->Text(184));
    m_currency.SetText(costs.GetCurrency());
    // The captions are consecutive report texts in the order of Row, from 105 for kEnergy to 110
    // for kInitial, so reordering the enum would mix up the labels.
    for (size_t i = 0; i < kRowCount; ++i)
        m_labels[i].SetText(m_context->Text(105 + static_cast<int>(i)));
    m_separator.SetText("-------------");

    // The calculation only reads what it is given: the report changes
    // nothing of the project.
    m_costCalc = std::make_unique<CCostCalc>();
    // The calculator is new on each Prepare; otherwise a second run would add the same types and
    // modes again.
    for (int16_t i = 0; i < types.GetCount(); ++i) {
        const CLumType* type = types.GetAt(i);
        m_costCalc->AddLumType(const_cast<CLumType*>(type), project.CountLumsOfType(type));
    }
    m_costCalc->SetAmortizationYears(costs.amortizationPeriodYears);
    m_costCalc->SetInterestRate(costs.interestRatePercent);
    m_costCalc->SetKWhPrice(costs.energyPrice);
    const CListSwiMod& modes = project.GetSwiMods();
    for (int16_t i = 0; i < modes.GetCount(); ++i)
        m_costCalc->AddSwiMod(const_cast<CSwiMod*>(modes.GetAt(i)));
    // Runs after the inputs are complete and before the results are read below.
    m_costCalc->Compute();

    SetMoney(m_values[kEnergy], m_costCalc->GetEnergyCost());
    SetMoney(m_values[kInvestment], m_costCalc->GetInvestmentCost());
    SetMoney(m_values[kLamp], m_costCalc->GetLampCost());
    SetMoney(m_values[kMaintenance], m_costCalc->GetMaintenanceCost());
    SetMoney(m_values[kTotal], m_costCalc->GetTotalCost());
    SetMoney(m_values[kInitial], m_costCalc->GetInitialInvestment());
}

CRepPage* CRepFinancialTotalCost::Layout(CDC* dc, CRepPage* page) {
    if (!IsIncluded())
        return page;
    // The paragraph is kept together: it starts a new page when less than
    // nine lines and 15 mm are left, and also when what is left is less
    // than it needs, so that it never runs into the footer.
    const int left = page->m_bottomLimit - page->m_curY;
    // With a line height of 40 the first limit is 9 * 40 + 150 = 510. If 600 is left but the
    // paragraph needs 650, the second test still moves it. The check comes before the heading is
    // laid out, so heading and rows stay together.
    if (left < 9 * LineHeight(dc) + 150 || left < GetHeight(dc, page))
        page = m_context->NewPage();
    page = CRepParagraph::Layout(dc, page);
    if (!m_firstPage)
        m_firstPage = page;
    const int y = page->m_curY;
    CRect label(page->m_leftLimit, y, kLabelRight, page->m_bottomLimit);
    CRect currency(kValueLeft, y, 800, page->m_bottomLimit);
    CRect value(900, y, 1050, page->m_bottomLimit);
    auto down = [&](int height) {
        for (CRect* r : {&label, &currency, &value})
            r->OffsetRect(0, height);
    };
    down(Place(dc, page, m_introduction, label, 0, true));

    auto row = [&](Row r, bool withCurrency) {
        Place(dc, page, m_labels[static_cast<size_t>(r)], label, 0, true);
        if (withCurrency) {
            // One currency element, put on the page as a copy each time.
            m_currency.SetRect(currency);
            m_currency.SetHAlign(0);
            m_currency.CalcRect(dc, true);
            // A copy is needed because the next SetRect would otherwise move the currency already
            // printed in a row above.
            page->AddElement(&m_currency, true);
        }
        const int height = Place(dc, page, m_values[static_cast<size_t>(r)], value, 1, true);
        // The row has already moved the rectangles when it returns its height, so callers add only
        // extra space.
        down(height);
        return height;
    };
    row(kEnergy, true);
    row(kInvestment, false);
    row(kLamp, false);
    row(kMaintenance, false);
    down(Place(dc, page, m_separator, value, 0, false));
    // The total takes three line heights: at a height of 40, row moves down 40 and this adds 80,
    // leaving a gap before the initial investment. GetHeight counts the same factor of 3.
    down(2 * row(kTotal, true));
    row(kInitial, true);
    // The rectangles stand below row 6's value now.
    page->m_curY = value.top;
    m_lastPage = page;
    return page;
}
