//-----------------------------------------------------------------------------
// The luminaire page of the luminaire sheets: the sheet's working luminaires
// as rows of a grid (type, quantity, position, aiming as angles or aim
// points, symmetry with its origins, and membership and level per switching
// mode). Rows are added from the project's luminaire types, deleted, copied,
// pasted and moved; selected luminaires change between aiming by angles and
// aiming at a point. Every edited row is read back into its working copy
// and range-checked; Commit finally carries the copies into the project.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdint>

#include "controls/orv_list_box.h"
#include "controls/orv_property_page.h"
#include "controls/orv_spread_sheet.h"
#include "model/luminaire.h"
#include "platform/button.h"

class CArr;
class CLumIndex;
class CLumSheet;
class CLumType;
class CProjData;

// Aiming presentations of the page.
inline constexpr int kPresentRBA = 0;
inline constexpr int kPresentXYZ = 1;

class CLumPage : public COrvPropertyPage, public COrvObserver {
    DECLARE_DYNAMIC(CLumPage)
public:
    static constexpr UINT kTemplateId = 6000;
    // Controls.
    static constexpr int kTypesList = 6001;
    static constexpr int kSwiModList = 6002;
    static constexpr int kCopyButton = 6003;
    static constexpr int kDeleteButton = 6004;
    static constexpr int kDetailsButton = 6005;
    static constexpr int kNewButton = 6006;
    static constexpr int kPasteButton = 6007;
    static constexpr int kToRBAButton = 6008;
    static constexpr int kToXYZButton = 6009;
    static constexpr int kRBARadio = 6010;
    static constexpr int kXYZRadio = 6011;
    static constexpr int kGrid = 6012;
    // Grid columns; the switching modes follow from kColFirstMode.
    static constexpr int kColType = 1;
    static constexpr int kColQuantity = 2;
    static constexpr int kColX = 3;
    static constexpr int kColAim = 6;
    static constexpr int kColSymmetry = 9;
    static constexpr int kColOriginX = 10;
    static constexpr int kColOriginY = 11;
    static constexpr int kColFirstMode = 12;
    // The most luminaires of a point arrangement.
    static constexpr int kMaxPointArrLums = 250;

    CLumPage(int captionText, CProjData* project, CLumSheet* sheet);
    ~CLumPage() override;

    // Set by the sheets before the page opens; neither list is owned.
    void SetRows(CListLum* rows) { m_rows = rows; }
    void SetSources(CListLum* sources) { m_sources = sources; }
    void SetLumToSelect(CLum* lum) { m_select = lum; }
    void SetArrangement(CArr* arr) { m_arr = arr; }
    void SetTypeToPreselect(CLumType* type) { m_preselectType = type; }
    void SetReplaceAll(int on) { m_replaceAll = on; }

    BOOL OnInitDialog() override;
    // Fills the grid from the working copies, unless it is filled.
    BOOL OnSetActive() override;
    // Reads every row back; FALSE keeps the page at the first refusal.
    BOOL OnKillActive() override;
    // Carries the working copies into the project.
    void Commit();

    void Notify(int subjectId, int code, int a, int b) override;

    void OnNew();
    void OnDelete();
    void OnCopy();
    void OnPaste();
    void OnDetails();
    // To RBA (kAimByAngles) and To XYZ (kAimAtPoint) of the chosen rows.
    void OnConvert(int16_t aimMode);
    void SetPresentation(int presentation);
    int GetPresentation() const { return m_presentation; }
    // Reads grid row `row` into its working copy; false when it is refused.
    bool ApplyRow(int row, bool stopOnWarning);

    COrvSpreadSheet& Grid() { return m_grid; }
    COrvListBox& TypesList() { return m_types; }
    COrvListBox& SwiModList() { return m_swiModList; }
    const CListLum& GetDeleted() const { return m_deleted; }

    // The column of mode i's check box and level, and the grid's columns.
    int ModeCheckCol(int i) const { return kColFirstMode + i * (Dimming() ? 2 : 1); }
    int ColumnCount() const;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // Posted when a refused row keeps the cell that was left: (column, row).
    static constexpr UINT kReturnToCellMessage = WM_USER + 44;

    int ModeCount() const;
    bool Dimming() const;
    CLumIndex* RowLum(int row) const;
    void FormatGrid();
    void FormatAimColumns();
    void FillRow(int row, const CLumIndex& lum);
    // The origin cells as the symmetry allows.
    void SetOriginLocks(int row, int symmetry);
    // Row `row` changes places with its neighbour under Ctrl+Up or Ctrl+Down.
    void MoveRow(int key, int shift);
    void UpdateButtons();
    void SetButton(int id, bool enabled);
    void OnSwiModSelection();
    // A working copy for the selected type; null without one.
    CLumIndex* NewWorkingCopy() const;
    // Reads the position, aiming and symmetry cells into the luminaire.
    void ReadPlacementCells(int row, CLumIndex& lum);
    // The row's switching-mode cells into the luminaire; false when n > 1
    // and no mode is checked.
    bool ReadModeCells(int row, CLumIndex& lum);
    // The range check of step 6: false when the row is refused.
    bool CheckRange(int row, CLumIndex& lum, const CLum& old, bool& warned);
    // The luminaire into one of the project's switching modes as the copy says.
    void CommitModes(CLum* target, const CLumIndex& copy, bool isNew);

    COrvListBox m_types;
    COrvListBox m_swiModList;
    COrvSpreadSheet m_grid;
    CButton m_rba;
    CButton m_xyz;
    int m_presentation = kPresentXYZ;
    CProjData* m_project;
    CArr* m_arr = nullptr;
    CListLum* m_rows = nullptr;
    CListLum* m_sources = nullptr;
    // Owned with the copies.
    CListLum m_deleted;
    CLum* m_select = nullptr;
    CLumType* m_preselectType = nullptr;
    CLumSheet* m_sheet;
    int m_filled = 0;
    int m_firstSelectedRow = -1;
    int m_savedCol = 0;
    int m_savedRow = 0;
    int m_replaceAll = 0;
    int m_deleteEnabled = 0;
};
