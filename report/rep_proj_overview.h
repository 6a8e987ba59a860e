#pragma once

// The overview chapter's figures: one view of the project with, on the same
// page, the switching mode shown, the room's dimensions and a legend of the
// luminaire types.

#include <string>
#include <vector>

#include "report/rep_figure.h"

class CLumType;
class CSwiMod;

class CRepProjOverview : public CRepFigure {
public:
    CRepProjOverview(const std::string& title, CRepChapter* chapter, CRepContext* context);
    ~CRepProjOverview() override;

    CRepPage* Layout(CDC* dc, CRepPage* page) override;
    void Prepare() override;
    virtual CRepPage* AddSwitchingModeLine(CDC* dc, CRepPage* page, const CSwiMod& mode);

    const std::vector<const CLumType*>& GetUsedLumTypes() const { return m_usedTypes; }
    const std::vector<const CSwiMod*>& GetShownSwiMods() const { return m_shownModes; }

private:
    // Places the legend above bottom; returns its top.
    int LayoutLegend(CDC* dc, CRepPage* page, int bottom, int lineHeight);
    void LayoutRoomStrip(CDC* dc, CRepPage* page, int bottom);

    CRepTextElement m_lengthLabel, m_lengthValue;
    CRepTextElement m_widthLabel, m_widthValue;
    CRepTextElement m_heightLabel, m_heightValue;
    CRepTextElement m_planeLabel, m_planeValue;
    int m_legend = 0;
    int m_aimingArrows = 0;
    int m_lumCodes = 0;
    // Not owned: types and modes of the report's project.
    std::vector<const CLumType*> m_usedTypes;
    std::vector<const CSwiMod*> m_shownModes;
};
