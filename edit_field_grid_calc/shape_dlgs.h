//-----------------------------------------------------------------------------
// The four small dialogs of the shapes page that edit the values of one
// grid shape by its kind: rectangle, single points, arc and polygon. They
// hold no shape of their own: every valid change goes to the page, which
// changes the shape of its active row, and the page asks a dialog to read
// its controls into a shape when a row is committed or checked. Positions
// show in the page's co-ordinate mode (the grid's own or the project's).
//-----------------------------------------------------------------------------
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "controls/orv_buttons.h"
#include "controls/orv_dialog.h"
#include "controls/orv_list_box.h"
#include "controls/orv_num_edit.h"
#include "model/point_list.h"

class CShape;
class CShapesPage;

// The value of a shape that an edit of a shape dialog shows.
enum class ShapeValue {
    NewPointAB, // the position of the next point; never read into the shape
    NewPointAC,
    OriginX,
    OriginY,
    Width,
    Length,
    Radius,
    Angle,    // degrees in the edit, radians in the shape
    Rotation, // degrees in the edit, radians in the shape
};
// The flag of a shape that a check box shows.
enum class ShapeFlag { Proportional, Outbound };

// How one dialog of the family is laid out.
struct ShapeDlgLayout {
    static constexpr size_t kMaxEdits = 5;
    static constexpr size_t kMaxChecks = 2;
    struct Label {
        int id;
        int text;
        int absoluteText; // 0: the same text in both modes
    };
    struct Edit {
        int id;
        ShapeValue value;
        const char* minimum;
        const char* maximum;
        BOOL minimumInclusive;
        BOOL maximumInclusive;
        int decimals;
    };
    struct Check {
        int id;
        ShapeFlag flag;
    };
    UINT templateId;
    std::vector<Label> labels;
    // In the order they are read.
    std::vector<Edit> edits;
    std::vector<Check> checks;
    // The flag checks are stored even after a reported invalid field.
    bool checksAlwaysStored = false;
    // The point-list dialogs: their buttons and list; 0 for the others.
    int addButton = 0;
    int deleteButton = 0;
    int list = 0;
};

class CShapeDlg : public COrvDialog {
public:
    explicit CShapeDlg(const ShapeDlgLayout& layout);
    ~CShapeDlg() override;
    CShapeDlg(const CShapeDlg&) = delete;
    CShapeDlg& operator=(const CShapeDlg&) = delete;

    // Set by the page right after it created the window; until then the
    // change handlers do nothing.
    void SetOwnerPage(CShapesPage* page) { m_page = page; }

    BOOL OnInitDialog() override;
    // Return in a shape dialog does not end it; Escape closes the sheet as
    // it does on the page.
    void OnOK() override {}
    void OnCancel() override;
    // The shape's values into the controls.
    void ShowShape(const CShape& shape);
    // The controls into the shape: 1 when every field was valid. With
    // report, the first invalid field gives its message and the focus and
    // stops the reading; without, invalid fields are skipped.
    BOOL ReadShape(CShape& shape, BOOL report);
    // The position labels (and list headings) of the page's mode.
    void SetCoordinateLabels();
    // A generated shape shows its values read-only.
    void SetGeneratedState(int16_t generated);
    // Appends a point (in the page's mode) and hands the points to the page.
    void AddPoint(const CVector3D& point);
    // The points the dialog shows, in the page's mode.
    const CListD3& GetPoints() const { return m_points; }
    bool HasPointList() const { return m_layout.list != 0; }
    const ShapeDlgLayout& GetLayout() const { return m_layout; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    // The value as the edit shows it (metres, degrees), in the page's mode.
    float ShownValue(const CShape& shape, ShapeValue value) const;
    // Stores the value the edit holds; a value the user did not change
    // (the text still shows the stored one) keeps the stored value exactly.
    void StoreValue(CShape& shape, const ShapeDlgLayout::Edit& edit, float typed) const;
    void OnEditChange(const ShapeDlgLayout::Edit& edit, COrvNumEdit& control);
    void OnCheckClick(const ShapeDlgLayout::Check& check, CButton& control);
    void OnAddClick();
    void OnDeletePoint();
    void FillList();
    void UpdateDeleteButton();

    static constexpr size_t kMaxEdits = ShapeDlgLayout::kMaxEdits;
    static constexpr size_t kMaxChecks = ShapeDlgLayout::kMaxChecks;

    const ShapeDlgLayout& m_layout;
    CShapesPage* m_page = nullptr;
    // The dialog writing its own controls: their notifications are not
    // the user's.
    bool m_showing = false;
    int16_t m_generated = 0;
    // One per entry of the layout's edits and checks.
    COrvNumEdit m_edits[kMaxEdits];
    COrvCheckBox m_checks[kMaxChecks];
    COrvListBox m_list;
    CListD3 m_points;
};

class CShapeRectangleDlg : public CShapeDlg {
public:
    CShapeRectangleDlg();
};

class CShapePointsDlg : public CShapeDlg {
public:
    CShapePointsDlg();
};

class CShapeArcDlg : public CShapeDlg {
public:
    CShapeArcDlg();
};

class CShapePolygonDlg : public CShapeDlg {
public:
    CShapePolygonDlg();
};
