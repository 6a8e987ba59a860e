//-----------------------------------------------------------------------------
// The financial chapter's paragraphs: the installation's cost parameters
// with the burning hours of its switching modes, the cost values of each
// luminaire type in use, and the running costs that the cost calculation
// derives from them.
//-----------------------------------------------------------------------------
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "report/rep_table.h"

class CCostCalc;

// Burning hours, amortization period, interest rate and energy price; with
// more than one switching mode the hours as a table of the modes.
class CRepFinancialInstallationData : public CRepParagraph {
public:
    CRepFinancialInstallationData(const std::string& title, CRepChapter* chapter,
                                  CRepContext* context);
    ~CRepFinancialInstallationData() override;
    CRepPage* Layout(CDC* dc, CRepPage* page) override;
    // Included when the project has a luminaire.
    void Prepare() override;

    // Row 0 to 3: burning hours, period, rate, energy price.
    const CRepTextElement& GetValue(int row) const { return m_values[static_cast<size_t>(row)]; }
    const CRepTextElement& GetUnit(int row) const { return m_units[static_cast<size_t>(row)]; }
    CRepTable& GetHoursTable() const { return *m_hoursTable; }

private:
    std::vector<CRepTextElement> m_labels;
    std::vector<CRepTextElement> m_values;
    std::vector<CRepTextElement> m_units;
    // Kept empty.
    std::vector<CRepTextElement> m_spare;
    std::unique_ptr<CRepTable> m_hoursTable;
};

// The cost values of every luminaire type the project uses, under a group
// heading that names the currency.
class CRepFinancialLumInfo : public CRepTable {
public:
    CRepFinancialLumInfo(const std::string& title, CRepChapter* chapter, CRepContext* context);
    CRepPage* Layout(CDC* dc, CRepPage* page) override;
    // Not included without a used luminaire type.
    void Prepare() override;
    const std::string& GetGroupHeader() const { return m_groupHeader; }

private:
    std::string m_groupHeader;
};

// The annual costs and the initial investment of the installation.
class CRepFinancialTotalCost : public CRepParagraph {
public:
    // The rows, in print order.
    enum Row { kEnergy, kInvestment, kLamp, kMaintenance, kTotal, kInitial, kRowCount };

    CRepFinancialTotalCost(const std::string& title, CRepChapter* chapter, CRepContext* context);
    ~CRepFinancialTotalCost() override;
    CRepPage* Layout(CDC* dc, CRepPage* page) override;
    // Not included without luminaire types; computes the costs.
    void Prepare() override;

    const CRepTextElement& GetValue(Row row) const { return m_values[static_cast<size_t>(row)]; }
    const CCostCalc& GetCostCalc() const { return *m_costCalc; }
    // The height the paragraph takes on the page, heading included.
    int GetHeight(CDC* dc, CRepPage* page);

private:
    CRepTextElement m_introduction;
    CRepTextElement m_currency;
    std::vector<CRepTextElement> m_labels;
    CRepTextElement m_separator;
    std::vector<CRepTextElement> m_values;
    std::unique_ptr<CCostCalc> m_costCalc;
};
