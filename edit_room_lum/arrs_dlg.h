//-----------------------------------------------------------------------------
// The arrangement list: the project's arrangements by name with their type;
// adds an arrangement of any type the edition offers, changes and
// duplicates arrangements in the arrangement sheet, deletes them, makes
// them free, dissolves them into individual luminaires and splits a point
// arrangement of symmetric luminaires into plain point arrangements. Every
// action goes into the project at once; Close undoes nothing. Arrangements
// the road design made are grey and can only be duplicated.
//
// The views call EditArrangement, CanDesymmetrize and Desymmetrize on a
// list whose window was never made: they need only the project.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "controls/object_list.h"
#include "edit_room_lum/lum_sheet.h"

class CArr;
class CLum;

// What the list needs of the program above it.
struct CArrsLinks {
    // The sheet's links; documentChanged updates the views with a hint and
    // marks the document modified, updateRoomGrids refits the grids on room
    // parts.
    CLumSheetLinks sheet;
    // The document marked modified without a view update.
    std::function<void()> markModified;
    // The question before a destructive command (a confirmation kind):
    // true to go on. Null: always go on.
    std::function<bool(int kind)> confirm;
    // Whether the edition offers an Add item (38000 to 38006) or the Free,
    // Desymmetrize or Ungroup button (6022, 6020, 6023). Null: all.
    std::function<bool(UINT id)> offers;
};

class CArrsDlg : public CObjectListDlg {
public:
    static constexpr UINT kTemplateId = 26009;
    static constexpr int kListId = 6016;
    static constexpr int kAddId = 6017;
    static constexpr int kChangeId = 6018;
    static constexpr int kDeleteId = 6019;
    static constexpr int kDesymmetrizeId = 6020;
    static constexpr int kDuplicateId = 6021;
    static constexpr int kFreeId = 6022;
    static constexpr int kUngroupId = 6023;
    static constexpr int kCloseId = IDOK;
    // The Add menu and its first and last command.
    static constexpr UINT kAddMenu = 6012;
    static constexpr UINT kFirstAddCommand = 38000;
    static constexpr UINT kLastAddCommand = 38006;
    // A name of the series cannot be formed.
    static constexpr int kMessageNoFurtherName = 219;

    CArrsDlg(const CArrsLinks& links, CWnd* parent);

    COrvPopupMenu& AddMenu() { return m_menu; }
    COrvMenuButton& AddButton() { return m_add; }

    // The arrangement sheet on the arrangement; the sheet's result (IDOK
    // after a commit). With a source the arrangement is its copy and the
    // sheet duplicates; otherwise it edits the project's arrangement with
    // the row of `lum` (one of its luminaires, or null) selected.
    int EditArrangement(CArr* arr, CLum* lum, const CArr* source);
    // A point arrangement whose symmetric luminaires share their mirror
    // origins: the X origin over those mirrored in X (or both), the Y
    // origin over those mirrored in Y (or both); at least one mirrored.
    bool CanDesymmetrize(const CArr* arr) const;
    // The mirrored copies of the arrangement's luminaires become plain
    // luminaires of up to three new point arrangements, one per mirror;
    // the arrangement keeps its luminaires without mirroring under a new
    // name. Nothing changes, after message 219 when a name is missing, or
    // when the arrangement cannot be desymmetrized; true when it was split.
    // Neither views nor the modified flag are touched.
    bool Desymmetrize(CArr* arr);
    // The new member joins every mode that holds the source, at its level;
    // a source in no mode still puts the new member into the project's
    // list. False when the project could not take it (the caller keeps it).
    bool AddLumToSameModes(CLum* lum, const CLum* source);
    bool AddArrToSameModes(CArr* arr, const CArr* source);
    // The type's default name, numbered on while the project has it.
    void SetDefaultName(CArr* arr) const;

    // The commands.
    void AddArrangement(int16_t kind);
    void OnChange() override;
    void OnDelete() override;
    void OnDesymmetrize();
    void OnDuplicate() override;
    void OnFree();
    void OnUngroup();
    void OnListFocus();
    void OnListSelChange() override;
    void OnListDblClk() override;
    void UpdateButtons();
    // Close (1), Add or Change (while the list has entries) becomes the
    // default button when it is not, or when forced; with focus it also
    // gets the focus.
    void SetDefaultAndFocus(int id, bool focus, bool force);
    void FillList();

    // The type word of an arrangement type: the Add item's text without
    // trailing full stops and blanks and without its first "&"; the free
    // type's word for a type without an item.
    static std::string TypeWord(int16_t kind);

protected:
    BOOL OnInitDialog() override;

private:
    CArr* SelectedArr() const;
    void SelectArr(const CArr* arr);
    bool Offers(UINT id) const { return !m_links.offers || m_links.offers(id); }
    bool Confirm(int kind) const { return !m_links.confirm || m_links.confirm(kind); }
    void DocumentChanged(int hint) const;
    // The next numbered name after name that no arrangement has, skipping
    // `taken` too; false when the series has no further name.
    bool NextFreeName(std::string& name, const std::vector<std::string>& taken = {}) const;
    // After Delete and Ungroup: the entry at the index, or the last.
    void SelectAfterRemoval(int entry);
    // A committed arrangement the sheet did not put into the project's
    // list (a project without modes) goes there now.
    void EnsureListed(CArr* arr);

    CArrsLinks m_links;
    CProjData* m_project;
    int m_initialized = 0;
};
