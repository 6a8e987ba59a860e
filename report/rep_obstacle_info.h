//-----------------------------------------------------------------------------
// The obstacles table of the summary chapter: every obstacle of the
// project with its transparency and position, then one row per mirror
// copy with the copy's position.
//-----------------------------------------------------------------------------
#pragma once

#include "report/rep_table.h"

class CRepObstacleInfo : public CRepTable {
public:
    CRepObstacleInfo(const std::string& title, CRepChapter* chapter, CRepContext* context);
    // Fills the rows; included when the project has an obstacle.
    void Prepare() override;
};
