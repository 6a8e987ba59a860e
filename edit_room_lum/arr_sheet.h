//-----------------------------------------------------------------------------
// The arrangement sheet: edits one arrangement together with the luminaires
// it generates. A working copy of the arrangement takes what the type page
// (block, line, point, polar, free, road line) and the definition page
// change; the sheet's operations rebuild, move, retype and re-aim the
// working luminaires when the rule changes, check the arrangement against
// the room, and on OK carry arrangement, luminaires and switching-mode
// memberships into the project.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "edit_room_lum/lum_sheet.h"
#include "model/arrangement.h"

class CLumDefinitionPage;
class CLumType;
class COrvPropertyPage;

class CArrSheet : public CLumSheet {
    DECLARE_DYNAMIC(CArrSheet)
public:
    // The sheet's own caption when it groups luminaires into an arrangement.
    static constexpr int kGroupCaption = 1405;

    // isNew: the arrangement's luminaires do not exist yet and are
    // generated; otherwise the project's luminaires of `arr` are edited, and
    // the row of `select` (a luminaire of it, or null) is selected.
    CArrSheet(int captionText, const CLumSheetLinks& links, int isNew, CArr* arr, CLum* select);
    // A duplicate: `copy` took over the values of `source`, whose luminaires
    // it starts from with their aimings, modes and levels; every luminaire
    // is new for the commit.
    CArrSheet(int captionText, const CLumSheetLinks& links, CArr* copy, const CArr* source);
    ~CArrSheet() override;

    void UpdateView() override;
    void InitSwiModLevels() override;
    const std::vector<uint32_t>& GetSwiModLevels() const override { return m_levels; }
    using CLumSheet::GetProjOpt;
    // Copies of the project options out of and into the project.
    virtual void GetProjOpt(CProjOpt& into) const;
    virtual void SetProjOpt(const CProjOpt& from);
    virtual CProjData* GetProjData() const { return m_project; }
    // The OK handler: 1 when the project took over the edit and the sheet
    // ended, 0 when it stays open.
    virtual int Commit();

    // The working luminaires made anew from the working arrangement.
    void Regenerate();
    // As Regenerate, from single, unmirrored luminaires aimed only by Rot,
    // every level 100.
    void ResetLums();
    // The working luminaires moved to the rule's positions, everything else
    // kept; a polar arrangement's luminaires aimed by angles also turn with
    // their ray from `previous` (may be null) to the working rule.
    void Reposition(const CArr* previous);
    // Every working luminaire takes the type unless the range check (when
    // asked) refuses; false then, changing nothing.
    bool ChangeLumType(CLumType* type, bool repositionFirst, bool check, const CArr* previous);
    // Every working luminaire takes the aiming (mode kAimByAngles: the
    // angles in radians; kAimAtPoint: the point) unless the range check
    // (when asked) refuses.
    bool ChangeAiming(float rot, float tilt90, float tilt0, const CVector3D& aimPoint, int16_t mode,
                      bool repositionFirst, bool check, const CArr* previous);
    // Memberships from the base's mode list; levels from the level array,
    // or 100 with reset or without light regulation.
    void SetLumLevels(int reset);
    // The luminaire page preselects the working arrangement's type.
    void SetLumTypeOnPage();
    // A page's chosen type becomes the working arrangement's (and the
    // luminaire page's); false without a type.
    bool TakeLumType(CLumType* type);
    // The arrangement, then each luminaire (the working ones for null),
    // against the room or the limits. While editing the first problem is
    // warned about and the result is true; during a commit it is reported
    // and the result is false.
    bool CheckArrangement(const CArr& arr, const CListLum* lums);
    // Whether the project with the working arrangement and luminaires in
    // place of the edited ones still fits a project file (kMaxArchiveObjects);
    // otherwise the message says how many luminaires that is, and false.
    bool FitsProjectFile() const;
    // The arrangement joins, stays in (with the level array's level) or
    // leaves each project mode as the list says.
    void ApplySwiModLevels(CArr* arr, const CListSwiMod& modes);

    CArr& GetWorkingArr() { return m_working; }
    CArr* GetEditedArr() const { return m_edited; }
    int16_t GetArrKind() const { return m_kind; }
    // The project modes the arrangement belongs to (the modes are not owned).
    CListSwiMod& GetArrSwiMods() { return m_arrSwiMods; }
    std::vector<uint32_t>& GetLevels() { return m_levels; }
    // 1 for a new arrangement.
    int IsNewArr() const { return m_levelSetUp; }
    COrvPropertyPage* GetTypePage() const { return m_typePage.get(); }
    CLumDefinitionPage* GetDefinitionPage() const { return m_definitionPage.get(); }
    // Where a point arrangement puts new luminaires.
    void SetDefaultPosition(const CVector3D& position) { m_defaultPosition = position; }

protected:
    void OnCommitButton() override { Commit(); }

private:
    // The sheet's links without the grid refit: the sheet refits only when
    // the arrangement's height changed.
    static CLumSheetLinks WithoutRefit(const CLumSheetLinks& links);
    void CreateLevels();
    // Memberships of the arrangement in the project modes, with levels.
    void TakeSwiModsOf(const CArr* arr);
    void AddPages();
    void DeleteWorkingLums();
    // The working luminaires made anew, in the arrangement's modes at the
    // level array's levels (every level 100 with resetLevels).
    void Remake(int resetLevels);
    // Appends working copies of the working arrangement's luminaires.
    void GenerateWorkingLums();
    // The pages are told about a new or moved working list.
    void WorkingLumsChanged();

    std::function<void()> m_updateRoomGrids;
    std::unique_ptr<COrvPropertyPage> m_typePage;
    std::unique_ptr<CLumDefinitionPage> m_definitionPage;
    CArr m_working;
    CArr* m_edited;
    int16_t m_kind;
    CListSwiMod m_arrSwiMods;
    std::vector<uint32_t> m_levels;
    CLum* m_select = nullptr;
};
