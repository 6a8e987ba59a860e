//-----------------------------------------------------------------------------
// The editors of one obstacle: the base with the controls every kind has
// (name, transparency, position, angles, symmetry and its origins, the
// view direction and the preview) and the editors of the four kinds. Every
// valid change of an edit goes into the working obstacle at once and the
// preview follows; OK checks the controls, then asks the model whether the
// obstacle lies inside the room.
//-----------------------------------------------------------------------------
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "controls/orv_combo_box.h"
#include "controls/orv_dialog.h"
#include "controls/orv_num_edit.h"
#include "controls/orv_txt_edit.h"
#include "drawing/draw_obj.h"
#include "drawing/orv_monitor.h"
#include "platform/button.h"

class CListObstacle;
class CObstacle;
class CProjData;

// The model's check of an edited obstacle: true when it may be kept; else
// code 1 (it leaves the room) or 2 (it leaves the limits without a room).
using ObstacleEditCheck = std::function<bool(const CObstacle& obstacle, int& code)>;

// The numeric values of an obstacle editor.
enum class ObstacleValue : int {
    Transparency,
    X,
    Y,
    Z,
    Rot,
    Tilt90,
    Tilt0,
    Length,
    Width,
    Height,
    Radius,
    XOrigin,
    YOrigin
};

// What tells the editors of the kinds apart: template, texts, control ids.
struct ObstacleDlgLayout {
    UINT templateId = 0;
    std::array<int, 2> captions{}; // add and duplicate; change
    // Messages: name not valid, name in use, outside the room, outside the limits.
    std::array<int, 4> messages{};
    int nameEdit = 0;
    // The numeric edits in the order OK checks them.
    std::vector<std::pair<ObstacleValue, int>> edits;
    std::array<int, 4> symmetryRadios{}; // None, X, Y, XY
    int viewList = 0;
    int firstViewText = 0; // seven texts from here
    int preview = 0;
    int zoomIn = 0;
    int zoomOut = 0;
    std::vector<std::pair<int, int>> texts; // control id, text number
};

class CObstacleDlg : public COrvDialog {
public:
    CObstacleDlg(const ObstacleDlgLayout& layout, CObstacle* obstacle, int index,
                 CListObstacle* obstacles, ObstacleEditCheck check, CProjData* project, int mode,
                 CWnd* parent);
    ~CObstacleDlg() override;
    CObstacleDlg(const CObstacleDlg&) = delete;
    CObstacleDlg& operator=(const CObstacleDlg&) = delete;

    // Runs the checks; ends with IDOK when all passed.
    void OnOK() override;

    COrvMonitor& Monitor() { return m_monitor; }
    COrvComboBox& ViewList() { return m_viewList; }
    const CDrawObjArray& PreviewObjects() const { return m_objects; }
    // The view direction of the list entry (0 to 6).
    void SelectView(int entry);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    virtual void InitEditRanges();
    virtual void FillControls();
    // The kind's own checks between the name and the numeric edits.
    virtual bool CheckKind() { return true; }

    COrvNumEdit* Edit(ObstacleValue value);
    void OnSymmetry();
    void RefreshPreview();

    const ObstacleDlgLayout& m_layout;
    CObstacle* m_obstacle;
    int m_index;
    CListObstacle* m_obstacles;
    ObstacleEditCheck m_check;
    CProjData* m_project;
    int m_mode;

private:
    void OnEditChange(int id);
    void ReplaceAxes(CDrawObj* axes);

    CDrawObjArray m_objects;
    int m_axesIndex = -1;
    bool m_filling = false;
    COrvComboBox m_viewList;
    COrvTxtEdit m_name;
    std::array<CButton, 4> m_radios;
    std::vector<COrvNumEdit> m_edits;
    COrvMonitor m_monitor;
};

// The editors of the kinds; mode 0 add, 1 change, 2 duplicate.
class CObstacleBlockDlg : public CObstacleDlg {
public:
    CObstacleBlockDlg(CObstacle* obstacle, int index, CListObstacle* obstacles,
                      ObstacleEditCheck check, CProjData* project, int mode, CWnd* parent);
};

class CObstaclePillarDlg : public CObstacleDlg {
public:
    CObstaclePillarDlg(CObstacle* obstacle, int index, CListObstacle* obstacles,
                       ObstacleEditCheck check, CProjData* project, int mode, CWnd* parent);
};

class CObstacleHalfPillarDlg : public CObstacleDlg {
public:
    CObstacleHalfPillarDlg(CObstacle* obstacle, int index, CListObstacle* obstacles,
                           ObstacleEditCheck check, CProjData* project, int mode, CWnd* parent);
};
