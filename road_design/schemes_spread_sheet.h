//-----------------------------------------------------------------------------
// The grid of the road schemes editor: one column per road scheme with its
// design parameters, its computed quality figures against the requirement
// levels (failing figures in red), its finance values and per-kilometre
// costs. Requirement columns 1 to 3 carry the optimisation setup and the
// levels. Works on the editor's working copies of the profile and schemes;
// the scheme operations of the editor's commands live here too.
//-----------------------------------------------------------------------------
#pragma once

#include <string>
#include <vector>

#include "base/list_scalar.h"
#include "controls/orv_spread_sheet.h"
#include "road/road_scheme.h"

class CProjData;
class CRequirementSet;
class CRoadLayer;
class CRoadProfile;

// Rows of the grid.
inline constexpr int kSchemeRowRoadType = 1;
inline constexpr int kSchemeRowReserve = 2;
inline constexpr int kSchemeRowWidth = 3;
inline constexpr int kSchemeRowLanes = 4;
inline constexpr int kSchemeRowRTable = 5;
inline constexpr int kSchemeRowQ0 = 6;
inline constexpr int kSchemeRowLumType = 7;
inline constexpr int kSchemeRowArrangement = 8;
inline constexpr int kSchemeRowHeight = 9;
inline constexpr int kSchemeRowSpacing = 10;
inline constexpr int kSchemeRowOverhang = 11;
inline constexpr int kSchemeRowTilt = 12;
inline constexpr int kSchemeRowLevel = 13;
inline constexpr int kSchemeRowFirstFigure = 14;
inline constexpr int kSchemeRowFirstLane = 19;
inline constexpr int kSchemeRowLastFigure = 57;
inline constexpr int kSchemeRowFirstFinance = 58;
inline constexpr int kSchemeRowLastFinance = 68;
inline constexpr int kSchemeRowFirstCost = 69;
inline constexpr int kSchemeRowLastCost = 74;
inline constexpr int kSchemeRowComputed = 75;
inline constexpr int kSchemeRows = 75;
// Columns: labels, optimise boxes, level 1 (and value-list buttons), level 2.
inline constexpr int kSchemeColOptimise = 1;
inline constexpr int kSchemeColLevel1 = 2;
inline constexpr int kSchemeColLevel2 = 3;
inline constexpr int kSchemeFirstCol = 4;
// Texts the grid shows for figures that cannot be given.
inline constexpr int kTextMissingFigure = 1853;
inline constexpr int kTextUnknownCost = 1854;

class CSchemesSpreadSheet : public COrvSpreadSheet {
    DECLARE_DYNAMIC(CSchemesSpreadSheet)
public:
    explicit CSchemesSpreadSheet(int subjectId) : COrvSpreadSheet(subjectId) {}

    // What the grid works on; none of it is owned.
    void SetContext(CProjData* project, CRoadProfile* profile, CListRoadScheme* schemes,
                    int currentScheme, CWnd* dialog);
    // Initialises the grid for the schemes and fills it completely.
    void Setup(int schemeCount);

    void FillColumn(int index, const CRoadScheme& scheme);
    void ReadColumn(int index, CRoadScheme& scheme);
    // The optimisation settings into the working profile, every column into its scheme.
    void CommitAll();

    // Scheme indices of the selected columns, ascending.
    void GetSelectedSchemes(CListInt& indices);
    int GetSelectedSchemeCount();
    int GetCurrentScheme() const { return m_currentScheme; }
    // The scheme of the column becomes the current one (its header marked);
    // false when the column holds no scheme.
    bool MakeCurrent(int col);
    int GetSchemeCount() const;

    // The operations of the editor's commands.
    void AddScheme(CRoadLayer& layer);
    void DuplicateSchemes(const CListInt& indices);
    void DeleteSchemes(const CListInt& indices);
    void ComputeSchemes(const CListInt& indices, CRoadLayer& layer);
    void OptimizeIndividually(const CListInt& indices, CRoadLayer& layer);
    void OptimizeTogether(const CListInt& indices, CRoadLayer& layer);

    // The value lists of the optimisation as the grid holds them (kind 0 to 3).
    const CListFloat& GetValues(int kind) const { return m_values[kind]; }
    int16_t GetOptimiseFlag(int kind) const { return m_optimise[kind]; }
    bool AnyOptimiseFlag() const;
    // The largest lane count over the scheme columns.
    int GetMaxLanes() const { return m_maxLanes; }

    virtual void OnCellButton(int col, int row);
    virtual void OnSelectionChanged();
    virtual void OnCellChanged(int col, int row);
    virtual void OnCellClicked(int col, int row);
    void Notify(int code, int a, int b) override;

private:
    bool HasFinanceRows() const;
    bool UsesRequirements() const;
    bool IsDualLevel() const;
    int16_t Usage() const;
    void LoadOptimisation();
    void StoreOptimisation();
    void SetUpLabels();
    void SetUpRequirementCells();
    void FormatColumn(int col);
    void WriteHeaders();
    void WriteHeader(int col);
    void ShowFigures(int col, const CRoadScheme& scheme);
    void ShowCosts(int index);
    void ApplyRoadTypeRules(int col);
    void ApplyArrangementRules(int col);
    void RebuildRoadTypeItems(int col);
    void RebuildArrangementItems(int col);
    void UpdateMaxLanes();
    void ShowLaneRows();
    void LockOptimiseBox(int kind);
    void InvalidateScheme(int col);
    void AppendColumn(CRoadScheme* scheme);
    // A computed or optimised scheme takes the working scheme's place and column.
    void ReplaceScheme(int index, CRoadScheme* scheme);
    void FocusColumn(int col);
    CRoadScheme* SchemeAt(int index) const;

    std::vector<std::string> m_rTableNames;
    CListFloat m_values[4];
    int16_t m_optimise[4] = {0, 0, 0, 0};
    CProjData* m_project = nullptr;
    CRoadProfile* m_profile = nullptr;
    CRequirementSet* m_requirements = nullptr;
    CListRoadScheme* m_schemes = nullptr;
    CWnd* m_dialog = nullptr;
    int m_maxLanes = 0;
    int m_currentScheme = 0;
    bool m_busy = false;
};
