//-----------------------------------------------------------------------------
// The drawing list: every drawing of the project with its kind; adds,
// changes, duplicates and deletes drawings through the editors of their
// kinds. Each confirmed command is committed to the project at once. The
// model's check, the delete question and what a project change means for
// the document (views, modified flag) come from the caller.
//-----------------------------------------------------------------------------
#pragma once

#include <functional>
#include <string>

#include "controls/object_list.h"
#include "edit_field_grid_calc/drawing_dlg.h"

class CDrawing;
class CProjData;

struct DrawingListServices {
    DrawingEditCheck check;
    // Asks whether to delete the selected drawing; true to go on.
    std::function<bool()> askDelete;
    // Called once per command that changed the project, with the view hint.
    std::function<void(int hint)> changed;
};

class CDrawingsDlg : public CObjectListDlg {
public:
    static constexpr UINT kTemplateId = 5000;
    static constexpr int kListId = 5001;
    static constexpr int kAddId = 5002;
    static constexpr int kChangeId = 5003;
    static constexpr int kDeleteId = 5004;
    static constexpr int kDuplicateId = 5005;
    static constexpr int kCloseId = IDOK;
    // The Add menu's commands.
    static constexpr UINT kAddArc = 37000;
    static constexpr UINT kAddLine = 37001;
    static constexpr UINT kAddRectangle = 37002;
    static constexpr UINT kAddText = 37003;

    CDrawingsDlg(CProjData* project, DrawingListServices services, CWnd* parent);

    // The kind's default name text, numbered on until no drawing has it;
    // the text itself when no numbered name is free.
    std::string MakeDefaultName(int kind) const;

    void OnAddRectangle() { OnAdd(0); }
    void OnAddArc() { OnAdd(1); }
    void OnAddLine() { OnAdd(2); }
    void OnAddText() { OnAdd(3); }
    void OnChange() override;
    void OnDuplicate() override;
    void OnDelete() override;
    void OnListSelChange() override;
    // Change, Delete and Duplicate follow the selection; a focused control
    // that becomes disabled hands the focus to the list.
    void UpdateButtons();
    // Close, Add or Change (Change only while the list has entries) as the
    // default button, set when it differs or when forced.
    void ChooseDefaultButton(int id, bool focus, bool force);

protected:
    BOOL OnInitDialog() override;

private:
    void OnAdd(int kind);
    // The entry text of a drawing: name, tab, kind.
    CString EntryText(const CDrawing& drawing) const;
    // The drawing the entry carries, when it is still in the project.
    CDrawing* DrawingOfEntry(int entry) const;
    // Adds the drawing's entry and selects it.
    void AddAndSelect(CDrawing& drawing);
    // Appends a new drawing to the project (which then owns it) and tells
    // the document; false when the project's list is full.
    bool AppendToProject(CDrawing* drawing);
    void Changed(int hint);

    CProjData* m_project;
    DrawingListServices m_services;
};
