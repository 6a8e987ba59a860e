//-----------------------------------------------------------------------------
// The overview of road schemes: one table comparing every road scheme of
// the project side by side, one column per scheme and one row per design
// value, quality figure the requirement set asks for and cost value, with
// notes below it when the project holds luminaires of its own.
//-----------------------------------------------------------------------------
#pragma once

#include "report/rep_table.h"

class CProjData;
class CRequirementSet;
class CRoadScheme;
class CValueFormatter;

class CRepOverviewOfSchemes : public CRepTable {
public:
    // The report passes an empty title; column 0 holds the row labels.
    CRepOverviewOfSchemes(const std::string& title, CRepChapter* chapter, CRepContext* context);

    // Fills the whole table, one column per scheme in list order.
    void Prepare() override;
    // The table (each further column block on a new page at the height
    // where the table began), then the notes that are due.
    CRepPage* Layout(CDC* dc, CRepPage* page) override;

    bool IsCostNoteDue() const { return m_costNote != 0; }
    bool IsOwnLumsNoteDue() const { return m_ownLumsNote != 0; }

private:
    // The rows every column has: decided over all schemes before filling.
    struct Rows;
    // Writes one column's cells row by row (and the labels with column 1).
    class Writer;
    void FillColumn(int column, const CRoadScheme& scheme, const Rows& rows);
    void FillResults(Writer& out, const CRoadScheme& scheme, const Rows& rows) const;
    void FillCosts(Writer& out, const CRoadScheme& scheme) const;
    // A note across the page below the current y, or at the top of a new
    // page when it reaches the bottom limit; the page owns it.
    CRepPage* PlaceNote(CDC* dc, CRepPage* page, int text);

    const CProjData* m_project = nullptr;
    const CRequirementSet* m_requirements = nullptr;
    int32_t m_costNote = 0;
    int32_t m_ownLumsNote = 0;
};
