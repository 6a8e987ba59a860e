//-----------------------------------------------------------------------------
// The luminaire positions table of the installation data: one row per
// luminaire position with its code, the position and, as the report
// settings ask, the aiming point and angles, the upward light ratio, the
// arrangement number and the membership in each switching mode. A table
// wider than the page moves the aiming angles or the switching modes into
// tables of their own.
//-----------------------------------------------------------------------------
#pragma once

#include <memory>
#include <vector>

#include "model/luminaire.h"
#include "report/rep_table.h"

class CProjData;
class CRepLayout;

// One luminaire position as a row: a luminaire of the source's type whose
// only placement is a copy of one of the source's placements, with the
// source's arrangement and quantity.
class LumPlus : public CLum {
public:
    LumPlus(const CLum& lum, int placement, int modeCount);
    ~LumPlus() override;

    // 1 when the source is a luminaire member of switching mode i.
    std::vector<unsigned> m_modeFlags;
    // The owner arrangement's number, 0 for an individual luminaire.
    int m_arrNumber = 0;
    const CLum* m_source;
};

class CRepLumPos : public CRepTable {
public:
    CRepLumPos(const std::string& title, CRepChapter* chapter, CRepContext* context);
    ~CRepLumPos() override;

    void Prepare() override;
    CRepPage* Layout(CDC* dc, CRepPage* page) override;
    // 0 leaves out the luminaires the road design generated.
    void SetIncludeRoadLums(int on) { m_includeRoadLums = on; }
    // The aiming angles as a table of their own (columns 0 to 3 and 7 on).
    void BuildAnglesTable();
    // The switching modes as a table of their own (columns 0 to 3 and 12
    // on), for a page from left to right.
    void BuildModesTable(int left, int right);

    // Bubble sort by Compare: rows that compare equal keep their order.
    static void Sort(std::vector<std::unique_ptr<LumPlus>>& rows, bool byArrangement);
    // By arrangement number when asked, then x, y and z, then membership
    // in the switching modes from the last (a member first).
    static int Compare(const LumPlus& a, const LumPlus& b, bool byArrangement);

    const CRepTable& GetAnglesTable() const { return *m_anglesTable; }
    const CRepTable& GetModesTable() const { return *m_modesTable; }

private:
    // The heading rows of the mode columns from `first` on.
    void JoinModeHeadings(CRepTable& table, int first) const;
    void FillRow(const LumPlus& row, int tableRow);
    // Mode columns from `first` on of a width of 0 or less get the width
    // of their widest cell text.
    static void WidenEmptyModeColumns(CDC* dc, CRepTable& table, int first);
    // Column 0 at least as wide as the longest word of its heading and a
    // gap, so that the heading ends before the rules of the group headings
    // beside it.
    void FitLuminairesColumn(CDC* dc);
    bool TooWide(int width) const { return GetVisibleWidth() > width; }

    std::unique_ptr<CRepTable> m_anglesTable;
    std::unique_ptr<CRepTable> m_modesTable;
    const CRepLayout* m_settings = nullptr;
    const CProjData* m_project = nullptr;
    int m_modeCount = 0;
    int m_arrColumn = 0;
    int m_lightRegulation = 0;
    int m_includeRoadLums = 1;
};
