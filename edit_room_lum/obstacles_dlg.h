//-----------------------------------------------------------------------------
// The obstacle list: every obstacle of the project with its shadowing switch
// as a check box; adds, changes, duplicates and deletes obstacles. The
// editing of one obstacle, the delete question and what a project change
// means for the document (modified flag, views) come from the caller.
//-----------------------------------------------------------------------------
#pragma once

#include <functional>

#include "controls/orv_dialog.h"
#include "controls/orv_list_box.h"
#include "controls/orv_menu_button.h"
#include "controls/orv_popup_menu.h"

class CObstacle;
class CProjData;

// Editing modes of the obstacle editors.
enum ObstacleEditMode : int { kObstacleAdd = 0, kObstacleChange = 1, kObstacleDuplicate = 2 };

// Edits the working obstacle in the editor of its kind; index is its place
// in the project's list, -1 for a new one. IDOK when it passed every check.
using ObstacleEditor = std::function<int(CObstacle& obstacle, int index, int mode)>;
// Asks whether to delete the selected obstacle.
using ObstacleDeleteQuestion = std::function<bool()>;
// Called once per command that changed the project, with the view hint.
using ObstacleProjectChanged = std::function<void(int hint)>;

class CObstaclesDlg : public COrvDialog {
public:
    static constexpr UINT kTemplateId = 4502;
    static constexpr int kListId = 4501;
    static constexpr int kAddId = 4502;
    static constexpr int kChangeId = 4503;
    static constexpr int kDuplicateId = 4504;
    static constexpr int kDeleteId = 4505;
    static constexpr UINT kAddBlock = 36500; // to 36503, one per kind

    CObstaclesDlg(CProjData* project, ObstacleEditor edit, ObstacleDeleteQuestion askDelete,
                  ObstacleProjectChanged changed, CWnd* parent);
    ~CObstaclesDlg() override;
    CObstaclesDlg(const CObstaclesDlg&) = delete;
    CObstaclesDlg& operator=(const CObstaclesDlg&) = delete;

    COrvCheckListBox& List() { return m_list; }

    void OnAdd(int kind);
    void OnChange();
    void OnDuplicate();
    void OnDelete();
    // Close: the switches are written back and the dialog ends with IDOK.
    void OnCancel() override;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

private:
    // The list text of an obstacle: name, tab, kind.
    CString EntryText(const CObstacle& obstacle) const;
    // The obstacle of the entry, found by the name before the tab; null
    // when none.
    CObstacle* ObstacleOfEntry(int entry) const;
    // The obstacle of the selected entry; null when none.
    CObstacle* SelectedObstacle(int* entry = nullptr) const;
    // Writes the switches whose check box differs from the obstacle; true
    // when any did.
    bool WriteBackChecks();
    // Check boxes from the obstacles, then the button states.
    void RefreshStates();
    void Changed(int hint);
    void AppendAndSelect(const CObstacle& obstacle);

    CProjData* m_project;
    ObstacleEditor m_edit;
    ObstacleDeleteQuestion m_askDelete;
    ObstacleProjectChanged m_changed;
    COrvPopupMenu m_menu;
    COrvMenuButton m_add;
    COrvCheckListBox m_list;
};
