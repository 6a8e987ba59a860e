//-----------------------------------------------------------------------------
// The summary paragraph of the indoor editions: the room's dimensions,
// reflectances, position and border zones in blocks side by side where
// the page is wide enough, the surface luminances and the glare rating
// per switching mode, and the maintenance factor.
//-----------------------------------------------------------------------------
#pragma once

#include <memory>
#include <string>

#include "report/rep_table.h"
#include "report/rep_text_section.h"

class CProjData;
class CRepContext;
class CRoom;
class CSwiMod;

// Whether the mode's room UGR was computed and the room's luminaires allow
// it (a negative UGR is none).
bool HasRoomUGR(const CSwiMod* mode);
// The mode's room UGR as the report prints it: the value, or "not
// computed" with the reason when the room's luminaires do not allow it.
std::string RoomUGRText(CRepContext& context, const CRoom& room, const CSwiMod* mode);

class CRepRoomSummary : public CRepParagraph {
public:
    CRepRoomSummary(const std::string& title, CRepChapter* chapter, CRepContext* context);
    ~CRepRoomSummary() override;
    // Included when the project has a room.
    void Prepare() override;
    CRepPage* Layout(CDC* dc, CRepPage* page) override;

    virtual void FillDimensionsSection(CDC* dc, CRepTextSection& section);
    virtual void FillReflectancesSection(CDC* dc, CRepTextSection& section);
    virtual void FillPositionSection(CDC* dc, CRepTextSection& section);
    virtual void FillZonesSection(CDC* dc, CRepTextSection& section);
    virtual void FillLuminanceTable();
    virtual void FillGlareTable();

    CRepTable* GetLuminanceTable() const { return m_luminanceTable.get(); }
    CRepTable* GetGlareTable() const { return m_glareTable.get(); }

private:
    // A title line above a table, a copy on the page; returns its bottom.
    int PlaceTitle(CDC* dc, CRepPage* page, const std::string& text);
    // Places the section at (x, y) on the page.
    static void Put(CDC* dc, CRepPage* page, CRepTextSection& section, int x, int y);

    const CProjData* m_project = nullptr;
    const CRoom* m_room = nullptr;
    std::unique_ptr<CRepTable> m_luminanceTable;
    std::unique_ptr<CRepTable> m_glareTable;
};
