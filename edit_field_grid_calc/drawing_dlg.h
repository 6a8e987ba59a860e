//-----------------------------------------------------------------------------
// The editors of one drawing, one per kind: each edits a working copy of
// its target drawing, shows it live in red in a preview among the room,
// the application fields and the other drawings, checks it on OK and only
// then copies it into the target drawing.
//-----------------------------------------------------------------------------
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "controls/orv_dialog.h"
#include "controls/orv_num_edit.h"
#include "controls/orv_spin_button.h"
#include "controls/orv_txt_edit.h"
#include "drawing/draw_obj.h"
#include "drawing/orv_monitor.h"

class CDrawing;
class CProjData;

// The model's check of an edited drawing: nonzero when it may be kept;
// otherwise it has shown its warning (outside the room, or outside the
// project limits without a room).
using DrawingEditCheck = std::function<int(const CDrawing& drawing)>;

// Editing modes; only changing gives the editors their other caption.
enum DrawingEditMode : int { kDrawingAdd = 0, kDrawingChange = 1, kDrawingDuplicate = 2 };

// One numeric edit: its control, its range (both bounds inclusive, never
// empty) and its digits and decimals.
struct DrawingEditField {
    int id = 0;
    const char* minimum = "";
    const char* maximum = "";
    int digits = 0;
    int decimals = 0;
};

// What tells the editors of the kinds apart.
struct DrawingDlgLayout {
    UINT templateId = 0;
    std::array<int, 2> captions{}; // add and duplicate; change
    // Messages: name not valid; name used by another drawing.
    std::array<int, 2> messages{};
    int nameEdit = 0;
    // In the order of the kind's values (drawing_values.h), which is the
    // order OK checks them in.
    std::vector<DrawingEditField> edits;
    int preview = 0;
    int zoomIn = 0;
    int zoomOut = 0;
    std::vector<std::pair<int, int>> texts; // control id, text number
};

class CDrawingKindDlg : public COrvDialog {
public:
    ~CDrawingKindDlg() override;
    CDrawingKindDlg(const CDrawingKindDlg&) = delete;
    CDrawingKindDlg& operator=(const CDrawingKindDlg&) = delete;

    // The checks in order; after all passed and the model's check, the
    // working copy goes into the target drawing and the dialog ends IDOK.
    void OnOK() override;
    // A changed value: unless the dialog is filling its fields or a value
    // fails its check, every value goes into the working copy and the
    // preview refits and repaints.
    void OnValueChange();
    // One zoom step of the preview; it lasts until the next value change.
    void OnZoomIn();
    void OnZoomOut();

    const CDrawing& Working() const { return *m_working; }
    COrvMonitor& Monitor() { return m_monitor; }
    const CDrawObjArray& PreviewObjects() const { return m_objects; }

protected:
    CDrawingKindDlg(const DrawingDlgLayout& layout, CDrawing* target, DrawingEditCheck check,
                    CProjData* project, int mode, CWnd* parent);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    // The kind's own fields besides the numeric ones: shown, checked
    // without a message, checked on OK (a message and the focus there) and
    // written back.
    virtual void ShowKindFields() {}
    virtual bool KindFieldsValid() { return true; }
    virtual bool CheckKindFields() { return true; }
    virtual void WriteKindFields() {}

    CDrawing& WorkingCopy() { return *m_working; }
    COrvNumEdit& Edit(std::size_t index) { return m_edits[index]; }

private:
    void RefreshPreview();

    const DrawingDlgLayout& m_layout;
    CDrawing* m_target;
    std::unique_ptr<CDrawing> m_working;
    DrawingEditCheck m_check;
    CProjData* m_project;
    int m_mode;
    // Off while OnInitDialog fills the fields, so that the changes this
    // causes are not written back.
    bool m_updating = true;
    CDrawObjArray m_objects;
    COrvMonitor m_monitor;
    COrvTxtEdit m_name;
    std::vector<COrvNumEdit> m_edits;
};

// Mode kDrawingAdd, kDrawingChange or kDrawingDuplicate.
class CDrawingRectDlg : public CDrawingKindDlg {
public:
    static constexpr int kRotation = 5010;
    static constexpr int kSpin = 5017;
    CDrawingRectDlg(CDrawing* target, DrawingEditCheck check, CProjData* project, int mode,
                    CWnd* parent);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

private:
    COrvSpinButtonCtrl m_spin;
};

class CDrawingLineDlg : public CDrawingKindDlg {
public:
    // A line with fewer than two points is completed in the working copy.
    CDrawingLineDlg(CDrawing* target, DrawingEditCheck check, CProjData* project, int mode,
                    CWnd* parent);
};

class CDrawingCircleDlg : public CDrawingKindDlg {
public:
    CDrawingCircleDlg(CDrawing* target, DrawingEditCheck check, CProjData* project, int mode,
                      CWnd* parent);
};

class CDrawingTextDlg : public CDrawingKindDlg {
public:
    static constexpr int kTextEdit = 5074;
    CDrawingTextDlg(CDrawing* target, DrawingEditCheck check, CProjData* project, int mode,
                    CWnd* parent);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void ShowKindFields() override;
    bool KindFieldsValid() override;
    bool CheckKindFields() override;
    void WriteKindFields() override;

private:
    COrvTxtEdit m_text;
};

// Runs the editor of the drawing's kind on it: IDOK when the drawing took
// the edit, IDCANCEL otherwise (and for a kind without an editor).
int RunDrawingDialog(CDrawing& target, const DrawingEditCheck& check, CProjData* project, int mode,
                     CWnd* parent);
