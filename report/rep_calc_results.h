//-----------------------------------------------------------------------------
// The calculation results of the summary chapter: one row per reported
// calculation, grouped by what it computes (general, UGR, road luminance,
// glare rating), with the switching modes and observers they refer to, and
// the obtrusive-light tables (maximum intensity, threshold increment,
// upward light ratio) under a heading of their own.
//-----------------------------------------------------------------------------
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "report/rep_table.h"

class CCalc;
class CObserver;
class CSwiMod;

class CRepCalcResults : public CRepParagraph {
public:
    // The tables, in the order of the paragraph's fields.
    enum Table {
        kObservers,
        kSwitchingModes,
        kGeneral,
        kUGR,
        kRoadLuminance,
        kGlareRating,
        kMaxIntensity,
        kThresholdIncrement,
        kUpwardLightRatio,
        kTableCount
    };

    CRepCalcResults(const std::string& title, CRepChapter* chapter, CRepContext* context);
    ~CRepCalcResults() override;

    // 0: the calculations the road design generated are left out.
    virtual void SetIncludeGeneratedCalcs(int flag) { m_includeGenerated = flag; }
    // 1: the observers of the reported results are listed.
    virtual void SetShowObservers(int flag) { m_showObservers = flag; }

    // Fills the tables and decides which are printed.
    void Prepare() override;
    CRepPage* Layout(CDC* dc, CRepPage* page) override;

    CRepTable* GetTable(Table table) const { return m_tables[table].get(); }
    const CRepTextElement& GetObtrusiveHeading() const { return *m_obtrusiveHeading; }
    const CRepTextElement& GetULRSentence() const { return *m_ulrSentence; }
    static bool IsShown(const CRepTextElement& element) { return element.m_spare != 0; }

private:
    void FillGeneral(const std::vector<const CCalc*>& calcs);
    void FillUGR(const std::vector<const CCalc*>& calcs);
    void FillGlareRating(const std::vector<const CCalc*>& calcs);
    void FillRoadLuminance(const std::vector<const CCalc*>& calcs);
    void FillObtrusive(bool oneMode);
    // Columns 4 to 8 (average to minimum/maximum) of a general or road row;
    // a figure the calculation lacks shows as missing.
    void FillQualityFigures(CRepTable& table, int row, const CCalc& calc) const;
    // Shows columns 4 to 8 whose figure some calculation asks for.
    static void ShowQualityColumns(CRepTable& table, const std::vector<const CCalc*>& calcs);
    // What a calculation of a general kind computes, and its unit.
    std::string QuantityText(const CCalc& calc) const;
    std::string UnitText(const CCalc& calc) const;
    std::string ResultTypeText(const CCalc& calc) const;
    std::string ModeNumber(const CSwiMod* mode) const;
    std::string ObserverCode(const CObserver* observer) const;

    // How a line is placed: a heading stays with the start of what follows.
    enum class Line { Text, Heading };
    // Places a line of text across the page at its current y, on a new
    // page when it would run past the bottom limit, and moves the current
    // y below it. Returns the page it went on.
    CRepPage* PlaceLine(CDC* dc, CRepPage* page, CRepTextElement& line, bool wrapped,
                        Line kind = Line::Text);

    std::array<std::unique_ptr<CRepTable>, kTableCount> m_tables;
    std::unique_ptr<CRepTextElement> m_obtrusiveHeading;
    std::unique_ptr<CRepTextElement> m_ulrSentence;
    int m_includeGenerated = 1;
    int m_showObservers = 0;
};
