//-----------------------------------------------------------------------------
// The requirements page of the road profile sheet: the name, grid rule and
// observer choice of the profile's requirement set and its 39 requirements
// as rows of a grid (calculate, check, comparison, two levels). The page
// works on a copy of the set and stores it into the profile whenever it is
// left; sets are opened from and saved to requirement files.
//-----------------------------------------------------------------------------
#pragma once

#include <string>

#include "controls/orv_combo_box.h"
#include "controls/orv_property_page.h"
#include "controls/orv_spread_sheet.h"
#include "controls/orv_txt_edit.h"
#include "road/requirement_set.h"
#include "road_design/requirement_file.h"

class CRoadProfile;

// What the program tells the page about its requirement files.
struct RequirementFileSetup {
    RequirementFileKind kind;
    // The edition's title, for the message that names the expected file.
    std::string editionTitle;
    // Where the file dialogs start (may be empty).
    std::string initialFolder;
};

class CProfileQualityFigPage : public COrvPropertyPage, public COrvObserver {
    DECLARE_DYNAMIC(CProfileQualityFigPage)
public:
    static constexpr UINT kTemplateId = 13003;
    static constexpr int kGridRuleCombo = 13055;
    static constexpr int kObserverCombo = 13056;
    static constexpr int kNameEdit = 13057;
    static constexpr int kOpenButton = 13058;
    static constexpr int kSaveAsButton = 13059;
    static constexpr int kGrid = 13060;
    // Grid columns.
    static constexpr int kColLabel = 1;
    static constexpr int kColCalculate = 2;
    static constexpr int kColCheck = 3;
    static constexpr int kColComparison = 4;
    static constexpr int kColLevel1 = 5;
    static constexpr int kColLevel2 = 6;

    CProfileQualityFigPage(CRoadProfile* profile, RequirementFileSetup files);

    BOOL OnInitDialog() override;
    // Shows the columns the profile's requirements usage asks for.
    BOOL OnSetActive() override;
    // Commits the controls and stores the set into the profile; FALSE
    // (after message 205) for a bad name, which keeps the page.
    BOOL OnKillActive() override;
    void Notify(int subjectId, int code, int a, int b) override;
    void OnOpen();
    void OnSaveAs();

    // The requirement entry that a grid row (1 to 39) edits.
    static int EntryOfRow(int row);
    const CRequirementSet& GetWorkingSet() const { return m_working; }
    COrvSpreadSheet& GetGrid() { return m_grid; }

protected:
    void DoDataExchange(CDataExchange* dx) override;

private:
    void SetUpGrid();
    // Shows the working copy: name, grid rule, observers and every row.
    void ShowSet();
    void ShowRow(int row);
    void ApplyRowLocks(int row);
    // Reads the controls into the working copy; false (after message 205,
    // the name left as it was) when the name is empty or too long.
    bool ReadControls();
    CString FileFilter(bool withAllFiles);

    CRoadProfile* m_profile;
    RequirementFileSetup m_files;
    CRequirementSet m_working;
    COrvComboBox m_gridRule;
    COrvComboBox m_observers;
    COrvTxtEdit m_name;
    COrvSpreadSheet m_grid{kGrid};
};
