/*
 * Lists the project's obstacles, with a row for the obstacle itself and one for each symmetry copy
 * below it. The constructor sets up the columns and two heading rows, so Prepare starts writing at
 * row 2.
 */
#include "report/rep_obstacle_info.h"

#include "model/obstacle.h"
#include "project/proj_data.h"
#include "report/rep_context.h"

CRepObstacleInfo::CRepObstacleInfo(const std::string& title, CRepChapter* chapter,
                                   CRepContext* context)
    : CRepTable(title, chapter, context) {
    AddColumn("", 300, 0);
    AddColumn("", 450, 2);
    for (int text : {139, 140, 141})
        AddColumn(context->Text(text), 250, 1);
    InsertRow(0);
    SetJoinedHeading(JoinCells(0, 0, 0, 1), context->Text(650), 0, false);
    SetJoinedHeading(JoinCells(1, 1, 0, 1), context->Text(653), 2, false);
    SetJoinedHeading(JoinCells(2, 4, 0, 0), context->Text(651), 2, true);
}

void CRepObstacleInfo::Prepare() {
    m_included = 0;
    const CListObstacle& obstacles = m_context->GetProject().GetObstacles();
    int row = 2;
    // Captures row by reference and so writes to the row current at the call; row must be advanced
    // after it.
    auto position = [&](const CVector3D& p) {
        GetCell(2, row)->Format("%5.2f", static_cast<double>(p.x));
        GetCell(3, row)->Format("%5.2f", static_cast<double>(p.y));
        GetCell(4, row)->Format("%5.2f", static_cast<double>(p.z));
    };
    for (int16_t i = 0; i < obstacles.GetCount(); ++i) {
        const CObstacle* obstacle = obstacles.GetAt(i);
        GetCell(0, row)->SetText(obstacle->GetName());
        // Transparency is held as a fraction and shown in percent: 0.25 gives 25.
        GetCell(1, row)->Format("%3.0f", 100.0 * static_cast<double>(obstacle->GetTransparency()));
        position(obstacle->GetPlacement().GetPosition());
        ++row;
        // Copies leave name and transparency blank. An obstacle with two copies takes rows 2, 3
        // and 4, and the next one starts at row 5.
        for (int copy = 0; copy < obstacle->GetSymmetryCopyCount(); ++copy) {
            GetCell(0, row)->SetText("");
            GetCell(1, row)->SetText("");
            position(obstacle->GetSymmetryCopy(copy));
            ++row;
        }
        m_included = 1;
    }
}
