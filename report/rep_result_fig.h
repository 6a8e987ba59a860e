//-----------------------------------------------------------------------------
// The result figures of the calculation results chapter: the calculation's
// results drawn on the project (iso lines, filled iso areas, mountain plot,
// graphical value table), framed by an information block above (grid,
// quantity, result type, height, road and reflectance lines, observer and
// glare lines), a statistics row, a luminaire legend and the grid's corner
// block below. One figure fills the rest of its page.
//-----------------------------------------------------------------------------
#pragma once

#include <array>
#include <string>
#include <vector>

#include "report/rep_figure.h"

class CCalc;
class CLumType;
class CRepTextSection;

class CRepResultFig : public CRepFigure {
public:
    // The statistics in the row's order.
    enum Statistic { kAverage, kMinimum, kMaximum, kMinAvg, kMinMax, kStatisticCount };

    // The title is set by the report build; the statistics switches come
    // from the calculation's quality figures (none for a UGR calculation).
    CRepResultFig(const CCalc* calc, int content, CRepChapter* chapter, CRepContext* context);
    ~CRepResultFig() override;

    void Prepare() override;
    CRepPage* Layout(CDC* dc, CRepPage* page) override;

    // Each places its part on the page from its current y or above its
    // bottom limit, and lowers what the figure may take.
    virtual CRepPage* LayoutInfoBlock(CDC* dc, CRepPage* page);
    virtual CRepPage* LayoutStatistics(CDC* dc, CRepPage* page);
    virtual CRepPage* LayoutCornerBlock(CDC* dc, CRepPage* page);
    // The right-hand lines of a road luminance and a UGR calculation.
    virtual void AddRoadObserverLines(CDC* dc, CRepTextSection& section);
    virtual void AddUgrLine(CDC* dc, CRepTextSection& section);

    void SetStatistic(Statistic statistic, bool on) { m_statistics[statistic] = on ? 1 : 0; }
    bool GetStatistic(Statistic statistic) const { return m_statistics[statistic] != 0; }
    void SetLegend(bool on) { m_legend = on ? 1 : 0; }
    bool GetLegend() const { return m_legend != 0; }
    const CCalc* GetCalc() const { return m_calc; }

    // What Prepare filled, for the layout and its tests.
    const CRepTextElement& GetGridValue() const { return m_gridValue; }
    const CRepTextElement& GetQuantityValue() const { return m_quantityValue; }
    const CRepTextElement& GetResultTypeValue() const { return m_resultTypeValue; }
    const CRepTextElement& GetHeightValue() const { return m_heightValue; }
    const CRepTextElement& GetRoadValue() const { return m_roadValue; }
    const CRepTextElement& GetReflectanceValue() const { return m_reflectanceValue; }
    const CRepTextElement& GetMaintenanceLabel() const { return m_maintenanceLabel; }
    const CRepTextElement& GetMaintenanceValue() const { return m_maintenanceValue; }
    const CRepTextElement& GetStatisticLabel(Statistic s) const { return m_statLabels[s]; }
    const CRepTextElement& GetStatisticValue(Statistic s) const { return m_statValues[s]; }
    const CRepTextElement& GetCornerLine(int i) const { return m_corners[i]; }
    const CRepTextElement& GetSwitchingModeName() const { return m_modeName; }
    bool ShowsHeightLine() const { return m_heightLine != 0; }
    bool ShowsCornerBlock() const { return m_cornerBlock != 0; }
    bool ShowsSwitchingMode() const { return m_showSwitchingMode != 0; }
    const std::vector<const CLumType*>& GetUsedLumTypes() const { return m_usedTypes; }

protected:
    // The three corner lines of an oblique grid: C-----D, the bars, A-----B.
    void FillCornerTexts();
    // The luminaire legend above the figure's bottom; lowers the limit.
    void LayoutLegend(CDC* dc, CRepPage* page, int figureBottom);
    // The quantity text of the definition's kind and its unit.
    std::string QuantityText() const;

    const CCalc* m_calc;
    int m_showSwitchingMode = 0;
    std::array<int, kStatisticCount> m_statistics{};
    int m_legend = 0;
    int m_heightLine = 0;
    int m_roadLine = 0;
    int m_reflectanceLine = 0;
    int m_cornerBlock = 0;
    int m_resultType = 0;
    int m_aimingArrows = 0;
    int m_lumCodes = 0;
    // Where the figure starts below the information block.
    int m_figureTop = 0;

    CRepTextElement m_modeName;
    std::array<CRepTextElement, kStatisticCount> m_statLabels;
    std::array<CRepTextElement, kStatisticCount> m_statValues;
    CRepTextElement m_gridLabel, m_gridValue;
    CRepTextElement m_quantityValue, m_quantityLabel;
    CRepTextElement m_resultTypeLabel, m_resultTypeValue;
    CRepTextElement m_maintenanceLabel, m_maintenanceValue;
    CRepTextElement m_heightLabel, m_heightValue;
    CRepTextElement m_roadLabel, m_roadValue;
    CRepTextElement m_reflectanceLabel, m_reflectanceValue;
    std::array<CRepTextElement, 3> m_corners;
    // Not owned: the used types of the report's project.
    std::vector<const CLumType*> m_usedTypes;
};
