//-----------------------------------------------------------------------------
// The legend of the installation data: the luminaire types with their
// one-letter codes and counts, the switching modes with their numbers and
// the arrangements with their numbers, each as a small table under its
// title.
//-----------------------------------------------------------------------------
#pragma once

#include <memory>
#include <string>

#include "report/rep_table.h"

class CArr;
class CLumType;
class CSwiMod;
struct CRepSources;

// The model coordinator's code of a luminaire type as a text (empty when
// the report has no codes), and its numbers of an arrangement (0 for an
// individual luminaire) and a switching mode (0 when the report has none).
std::string LumTypeCodeText(const CRepSources& sources, const CLumType* type);
int ArrNumber(const CRepSources& sources, const CArr* arr);
int SwiModNumber(const CRepSources& sources, const CSwiMod* mode);
// A title or note across the page from y, left-aligned and word-wrapped,
// copied onto the page; its bottom.
int PlaceTextAcross(CDC* dc, CRepPage* page, CRepContext* context, const std::string& text, int y);

class CRepInstallationDataLegend : public CRepParagraph {
public:
    CRepInstallationDataLegend(const std::string& title, CRepChapter* chapter,
                               CRepContext* context);
    ~CRepInstallationDataLegend() override;

    void Prepare() override;
    CRepPage* Layout(CDC* dc, CRepPage* page) override;
    // 0 leaves out the luminaires and arrangements the road design generated.
    void SetIncludeRoadLums(int on) { m_includeRoadLums = on; }
    void SetShowMaintenanceFactors(int on) { m_showMaintenanceFactors = on; }

    const CRepTable& GetTypesTable() const { return *m_typesTable; }
    const CRepTable& GetModesTable() const { return *m_modesTable; }
    const CRepTable& GetArrsTable() const { return *m_arrsTable; }

private:
    // Fills the types table; false when no type is listed.
    bool FillTypesTable();
    void FillModesTable();
    void FillArrsTable();

    std::unique_ptr<CRepTable> m_typesTable;
    std::unique_ptr<CRepTable> m_modesTable;
    std::unique_ptr<CRepTable> m_arrsTable;
    int m_includeRoadLums = 1;
    int m_showMaintenanceFactors = 0;
};
