//-----------------------------------------------------------------------------
// The luminaire types paragraph of the summaries: the types in use with
// their data and maintenance factors, the installation's total power and
// the number of luminaires of each type per switching mode and per
// arrangement.
//-----------------------------------------------------------------------------
#pragma once

#include <memory>
#include <vector>

#include "report/rep_table.h"

class CLumDat;
class CLumType;
class CProjData;
class CRepTextElement;

// "n * text" with "-" for a lamp count that is not given (negative).
std::string LampCountText(int lamps, const std::string& text);
// The lamp flux cell of a types table: "n * flux", its flux a figure
// fitted to the column after the lamp count; "n * " without a data set.
void SetLampFluxCell(CRepTextElement* cell, int lamps, const CLumDat* data);
// True when some road scheme of the project lights its road with the type.
bool UsedByRoadScheme(const CProjData& project, const CLumType* type);

class CRepLumTypes : public CRepParagraph {
public:
    CRepLumTypes(const std::string& title, CRepChapter* chapter, CRepContext* context);
    ~CRepLumTypes() override;

    void Prepare() override;
    CRepPage* Layout(CDC* dc, CRepPage* page) override;

    void SetShowCount(int on);
    void SetShowTotalPower(int on) { m_showTotalPower = on; }
    void SetShowModeTable(int on) { m_showModeTable = on; }
    void SetShowArrTable(int on) { m_showArrTable = on; }
    void SetShowMaintenanceFactor(int on) { m_showMaintenanceFactor = on; }
    void SetRoadSchemeTypesOnly(int on) { m_roadSchemeTypesOnly = on; }

    const CRepTable& GetTypesTable() const { return *m_typesTable; }
    const CRepTable& GetModeTable() const { return *m_modeTable; }
    const CRepTable& GetArrTable() const { return *m_arrTable; }
    const CRepTextElement& GetTotalPowerText() const { return *m_totalPower; }
    const CRepTextElement& GetFactorText() const { return *m_factor; }

private:
    std::vector<const CLumType*> ListedTypes() const;
    void FillTypesTable(const std::vector<const CLumType*>& types);
    // The type columns and the joined headings of the mode or arrangement
    // table; `nameText` heads the name column.
    void AddTypeColumns(CRepTable& table, const std::vector<const CLumType*>& types, int nameText);
    void FillModeTable(const std::vector<const CLumType*>& types);
    void FillArrTable(const std::vector<const CLumType*>& types);
    // Places a text at y across the page, word-wrapped; returns its bottom.
    int PlaceText(CDC* dc, CRepPage* page, CRepTextElement& text, int y);

    std::unique_ptr<CRepTextElement> m_totalPower;
    std::unique_ptr<CRepTextElement> m_factor;
    std::unique_ptr<CRepTable> m_typesTable;
    std::unique_ptr<CRepTable> m_modeTable;
    std::unique_ptr<CRepTable> m_arrTable;
    int m_showCount = 1;
    int m_showTotalPower = 1;
    int m_showModeTable = 1;
    int m_showArrTable = 1;
    int m_showMaintenanceFactor = 0;
    int m_roadSchemeTypesOnly = 0;
};
