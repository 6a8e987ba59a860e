//-----------------------------------------------------------------------------
// The poly block editor: the base editor with the outline's points, inserted
// before the selected point (or appended) and deleted one by one. OK also
// needs two points at different places, and an outline that does not cross
// itself unless its points lie on one line: then it is a wall.
//-----------------------------------------------------------------------------
#pragma once

#include "controls/orv_list_box.h"
#include "edit_room_lum/obstacle_dlg.h"

class CObstaclePolyBlockDlg : public CObstacleDlg {
public:
    static constexpr int kPointX = 4695;
    static constexpr int kPointY = 4698;
    static constexpr int kInsert = 4699;
    static constexpr int kDelete = 4700;
    static constexpr int kPoints = 4701;

    CObstaclePolyBlockDlg(CObstacle* obstacle, int index, CListObstacle* obstacles,
                          ObstacleEditCheck check, CProjData* project, int mode, CWnd* parent);

    COrvListBox& Points() { return m_points; }
    void OnInsert();
    void OnDeletePoint();

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void InitEditRanges() override;
    bool CheckKind() override;

private:
    void UpdateButtons();

    COrvNumEdit m_pointX;
    COrvNumEdit m_pointY;
    COrvListBox m_points;
};
