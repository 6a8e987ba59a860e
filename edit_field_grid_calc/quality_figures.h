//-----------------------------------------------------------------------------
// The quality figures: one table row per calculation with the figures its
// presentation options switch on (average, minimum, maximum, uniformities
// and, for road luminance, the lengthwise uniformities, threshold increment
// and glare control mark). Calculate All computes what is not up to date;
// Calculation Details shows a definition read-only. Changes no definition.
//-----------------------------------------------------------------------------
#pragma once

#include <array>

#include "controls/orv_dialog.h"
#include "controls/orv_spread_sheet.h"
#include "controls/orv_subject.h"
#include "edit_field_grid_calc/calc_edit_services.h"

class CProjData;

class CQualityFigures : public COrvDialog, public COrvObserver {
public:
    static constexpr UINT kTemplateId = 2003;
    static constexpr int kCalculateAllId = 2044;
    static constexpr int kDetailsId = 2045;
    static constexpr int kSheetId = 2046;
    static constexpr int kColumnCount = 17;

    CQualityFigures(CProjData* project, CalcEditServices services, CWnd* parent);
    ~CQualityFigures() override;
    CQualityFigures(const CQualityFigures&) = delete;
    CQualityFigures& operator=(const CQualityFigures&) = delete;

    COrvSpreadSheet& Sheet() { return m_sheet; }
    // Whether Calculate All ran while the dialog was open.
    bool HasCalculated() const { return m_calculated; }
    bool AllComputed() const { return m_allComputed; }

    void FillRows();
    void UpdateButtons();
    void ShowColumn(int col, bool show);
    void OnCalculateAll();
    void OnDetails();
    void Notify(int subjectId, int code, int a, int b) override;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

private:
    // The row Calculation Details shows: the one selected row, else with
    // none selected the row of the focused cell; 0 for none.
    int DetailsRow();
    // A road figure: a float cell with its decimals when computed, else the
    // not-computed text.
    void SetFigure(int col, int row, bool computed, float value, int decimals);

    CProjData* m_project;
    CalcEditServices m_services;
    bool m_allComputed = true;
    bool m_calculated = false;
    std::array<bool, kColumnCount + 1> m_used{};
    COrvSpreadSheet m_sheet{kSheetId};
};
