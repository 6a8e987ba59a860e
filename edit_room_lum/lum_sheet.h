//-----------------------------------------------------------------------------
// The base of the luminaire sheets: a property sheet that edits a set of
// the project's luminaires through working copies (CLumIndex). It holds the
// working list, the list of the project luminaires they stand for, the
// switching modes new luminaires join, what the user may change, the
// defaults of new luminaires and the message kind of range problems, and
// owns the luminaire page and the view page. A derived sheet fills the
// lists, hands them to the pages, adds the pages and commits on OK.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "base/vector.h"
#include "calc/switching_mode.h"
#include "controls/message.h"
#include "controls/orv_property_sheet.h"
#include "model/luminaire.h"

class CArr;
class CLumIndex;
class CLumPage;
class CLumType;
class CLumViewPage;
class CPlacement;
class CProjData;
class CProjOpt;

// What the luminaire sheets need of the program above them: the project,
// the short code by which views and lists name a luminaire type, the
// refit of the grids on room parts after luminaires changed, and whether
// maintenance factors show as reciprocals in the details sheet.
struct CLumSheetLinks {
    CProjData* project = nullptr;
    std::function<char(const CLumType* type)> lumTypeCode;
    std::function<void()> updateRoomGrids;
    bool reciprocalFactors = false;
    // Every view updated with the hint and the document marked modified,
    // for sheets that commit on their own.
    std::function<void(int hint)> documentChanged;
    // Whether neighbouring luminaires of the arrangement would overlap.
    std::function<bool(const CArr& arr)> lumsOverlap;
};

// Help context ids of the two pages.
inline constexpr UINT kLumPageHelpId = 26003;
inline constexpr UINT kLumViewPageHelpId = 26026;

class CLumSheet : public COrvPropertySheet {
    DECLARE_DYNAMIC(CLumSheet)
public:
    // levelSetUp set: the derived sheet fills the copies' levels itself and
    // InitSwiModLevels does nothing. The pages are made, not added.
    CLumSheet(int captionText, const CLumSheetLinks& links, int levelSetUp, UINT firstPage,
              int lumPageCaption);
    ~CLumSheet() override;
    CLumSheet(const CLumSheet&) = delete;
    CLumSheet& operator=(const CLumSheet&) = delete;

    BOOL OnInitDialog() override;

    // The view page shows the working list again.
    virtual void UpdateView();
    // Every working copy's flags and levels from the project's switching
    // modes: copy j stands for source luminaire j.
    virtual void InitSwiModLevels();
    // The levels (percent, one per project switching mode) new luminaires take.
    virtual const std::vector<uint32_t>& GetSwiModLevels() const = 0;

    CProjData* GetProject() const { return m_project; }
    const CProjOpt& GetProjOpt() const { return *m_projOpt; }
    const CLumSheetLinks& GetLinks() const { return m_links; }
    // The plane (z = 0 of this frame) on which aim points lie.
    const CPlacement& GetAimingPlane() const;
    // The one-letter code of the type; a blank without a coder.
    char LumTypeCode(const CLumType* type) const;

    CListLum& GetWorkingLums() { return m_lums; }
    CLumIndex* GetWorkingLum(int i) const;
    CListLum& GetSourceLums() { return m_sourceLums; }
    CListSwiMod& GetSwiMods() { return m_swiMods; }
    CLumPage& GetLumPage() { return *m_lumPage; }
    CLumViewPage& GetViewPage() { return *m_viewPage; }

    // What the user may change; each is 1 at construction.
    int CanAddDelete() const { return m_canAddDelete; }
    int CanEditPosition() const { return m_canEditPosition; }
    int CanEditSymmetry() const { return m_canEditSymmetry; }
    void SetPermissions(int addDelete, int position, int symmetry);

    // 1 while every luminaire checked so far lay inside the room or limits.
    int GetRangeCheck() const { return m_rangeCheck; }
    void SetRangeCheck(int ok) { m_rangeCheck = ok; }
    // kMessageWarning normally, kMessageError while a commit runs.
    int GetMessageKind() const { return m_messageKind; }
    void SetMessageKind(int kind) { m_messageKind = kind; }
    // The message of a luminaire outside the room (kOutsideRoom) or the
    // project's limits (kOutsideLimits) in the sheet's message kind, with
    // its type's name and the place of its first placement.
    void ShowRangeMessage(const CLum& lum, int16_t code) const;

    // The details sheet of the type, view-only, over the project's types.
    void ShowTypeDetails(const CLumType& type) const;

    // Defaults of new luminaires.
    int16_t GetDefaultSymmetry() const { return m_defaultSymmetry; }
    int16_t GetDefaultQuantity() const { return m_defaultQuantity; }
    float GetDefaultXOrigin() const { return m_defaultXOrigin; }
    float GetDefaultYOrigin() const { return m_defaultYOrigin; }
    // The centre of the room's ceiling to the centimetre; the origin
    // without a room.
    const CVector3D& GetDefaultPosition() const { return m_defaultPosition; }

protected:
    // The OK button commits through OnCommitButton.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    virtual void OnCommitButton() {}
    // While it lives a commit runs: range problems keep the sheet open.
    class CommitRun {
    public:
        explicit CommitRun(CLumSheet* sheet) : m_sheet(sheet) {
            sheet->SetMessageKind(kMessageError);
        }
        ~CommitRun() { m_sheet->SetMessageKind(kMessageWarning); }
        CommitRun(const CommitRun&) = delete;
        CommitRun& operator=(const CommitRun&) = delete;

    private:
        CLumSheet* m_sheet;
    };

    int m_captionText;
    CProjData* m_project;
    const CProjOpt* m_projOpt;
    CLumSheetLinks m_links;
    // Owned with the copies.
    CListLum m_lums;
    // The project owns the luminaires.
    CListLum m_sourceLums;
    // The project owns the modes.
    CListSwiMod m_swiMods;
    int m_levelSetUp;
    std::unique_ptr<CLumPage> m_lumPage;
    std::unique_ptr<CLumViewPage> m_viewPage;
    int m_canAddDelete = 1;
    int m_canEditPosition = 1;
    int m_canEditSymmetry = 1;
    int m_rangeCheck = 1;
    int16_t m_defaultSymmetry;
    int16_t m_defaultQuantity = 1;
    float m_defaultXOrigin;
    float m_defaultYOrigin;
    CVector3D m_defaultPosition;
    int m_messageKind = kMessageWarning;
};
