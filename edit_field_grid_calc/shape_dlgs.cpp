//-----------------------------------------------------------------------------
// The shape dialogs of the grid sheet's shapes page: one class on a layout
// table per dialog.
//-----------------------------------------------------------------------------
#include "edit_field_grid_calc/shape_dlgs.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/numbers.h"
#include "edit_field_grid_calc/shapes_page.h"
#include "model/shape.h"

namespace {

// Runs four shape dialogs with one class, each driven by a constant table that lists its labels,
// edits, check boxes and optional point list. ShowShape fills the controls from a shape and
// ReadShape stores them back into one; in between, OnCommand matches control ids against the table
// and passes the user's changes to the owner page. m_showing is set while the dialog writes its
// own controls, so that these writes are not reported as edits. Positions pass through the page's
// ToShown and ToGrid, and angles are converted between radians and degrees.
constexpr double kDegreesPerRadian = kDegPerRad;
constexpr double kRadiansPerDegree = kRadPerDeg;

// Positions and lengths: 2 decimals; angles: 1.
constexpr const char* kPositionMin = "-1000";
constexpr const char* kPositionMax = "1000";
constexpr const char* kLengthMax = "2000";

using Layout = ShapeDlgLayout;
using V = ShapeValue;

// Origins must lie strictly between -1000 and 1000, while width and length may be 0 but must stay
// below 2000. The closing true stores the check box even when reading stops at an invalid field.
const Layout kRectangle{4104,
                        {{4178, 2427, 2675},
                         {4179, 2425, 2676},
                         {4187, 2426, 0},
                         {4188, 2424, 0},
                         {4182, 2429, 0},
                         {4189, 2428, 0},
                         {4183, 2433, 0},
                         {4190, 2432, 0},
                         {4185, 2431, 0},
                         {4186, 2430, 0},
                         {4191, 2434, 0}},
                        {{4176, V::OriginX, kPositionMin, kPositionMax, FALSE, FALSE, 2},
                         {4177, V::OriginY, kPositionMin, kPositionMax, FALSE, FALSE, 2},
                         {4180, V::Width, "0", kLengthMax, TRUE, FALSE, 2},
                         {4181, V::Length, "0", kLengthMax, TRUE, FALSE, 2},
                         {4184, V::Rotation, "-360", "360", TRUE, TRUE, 1}},
                        {{4191, ShapeFlag::Proportional}},
                        true};

// The trailing members keep their defaults, so there is no point list and the check box is skipped
// when reading stops. With no Proportional check box, that flag of the shape is written back
// unchanged.
const Layout kArc{4106,
                  {{4192, 2438, 2681},
                   {4195, 2436, 2682},
                   {4194, 2437, 0},
                   {4197, 2435, 0},
                   {4202, 2442, 0},
                   {4204, 2441, 0},
                   {4206, 2444, 0},
                   {4208, 2443, 0},
                   {4198, 2440, 0},
                   {4200, 2439, 0},
                   {4205, 2446, 0}},
                  {{4193, V::OriginX, kPositionMin, kPositionMax, FALSE, FALSE, 2},
                   {4196, V::OriginY, kPositionMin, kPositionMax, FALSE, FALSE, 2},
                   {4203, V::Radius, "0", kLengthMax, TRUE, FALSE, 2},
                   {4207, V::Angle, "0", "360", TRUE, TRUE, 1},
                   {4199, V::Rotation, "-360", "360", TRUE, TRUE, 1}},
                  {{4205, ShapeFlag::Outbound}}};

// Both edits are for the next point, so ReadShape takes just the flag and the point list from this
// dialog. The last three ids are the add button, the delete button and the list.
const Layout kPoints{4105,
                     {{4222, 2450, 2677},
                      {4223, 2448, 2678},
                      {4227, 2452, 2679},
                      {4228, 2451, 2680},
                      {4224, 2447, 0},
                      {4225, 2449, 0},
                      {4226, 2453, 0},
                      {4174, 2454, 0},
                      {4173, 2455, 0}},
                     {{4229, V::NewPointAB, kPositionMin, kPositionMax, FALSE, FALSE, 2},
                      {4230, V::NewPointAC, kPositionMin, kPositionMax, FALSE, FALSE, 2}},
                     {{4226, ShapeFlag::Proportional}},
                     false,
                     4174,
                     4173,
                     4170};

// The two next-point edits must stay first, AB before AC, because OnAddClick reads edits 0 and 1
// by position.
const Layout kPolygon{4107,
                      {{4209, 2459, 2683},
                       {4210, 2457, 2684},
                       {4220, 2463, 2685},
                       {4221, 2462, 2686},
                       {4212, 2456, 0},
                       {4211, 2458, 0},
                       {4218, 2461, 0},
                       {4216, 2460, 0},
                       {4219, 2466, 0},
                       {4232, 2563, 0},
                       {4213, 2464, 0},
                       {4214, 2465, 0}},
                      {{4231, V::NewPointAB, kPositionMin, kPositionMax, FALSE, FALSE, 2},
                       {4172, V::NewPointAC, kPositionMin, kPositionMax, FALSE, FALSE, 2},
                       {4217, V::Rotation, "-360", "360", TRUE, TRUE, 1}},
                      {{4219, ShapeFlag::Proportional}, {4232, ShapeFlag::Outbound}},
                      false,
                      4213,
                      4214,
                      4215};

// Marks the entry fields for a point still to be added. They are left out of reading and of change
// reports, and Return in them triggers the add button.
bool IsNewPoint(ShapeValue value) {
    return value == V::NewPointAB || value == V::NewPointAC;
}

// The tab separates the two list columns and z is left out: (1.5, 2, 0) becomes "1.50", a tab and
// "2.00".
CString PointText(const CVector3D& p) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f\t%.2f", p.x, p.y);
    return text;
}

// The value rounded to the decimals an edit shows.
double Rounded(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

// Returns a reference to one of the caller's two variables, so that ReadShape can assign through
// it.
int16_t& FlagOf(ShapeFlag flag, int16_t& proportional, int16_t& outbound) {
    return flag == ShapeFlag::Proportional ? proportional : outbound;
}

} // namespace

// The layout is kept by reference and has to outlive the dialog, which the constant tables above
// do.
CShapeDlg::CShapeDlg(const ShapeDlgLayout& layout)
    : COrvDialog(layout.templateId, nullptr), m_layout(layout) {}

// The window is destroyed here, while the edit, check box and list members attached to its
// controls still exist.
CShapeDlg::~CShapeDlg() {
    if (GetSafeHwnd())
        DestroyWindow();
}

CShapeRectangleDlg::CShapeRectangleDlg() : CShapeDlg(kRectangle) {}
CShapePointsDlg::CShapePointsDlg() : CShapeDlg(kPoints) {}
CShapeArcDlg::CShapeArcDlg() : CShapeDlg(kArc) {}
CShapePolygonDlg::CShapePolygonDlg() : CShapeDlg(kPolygon) {}

// The base class is not called, so this dialog does not end itself; the page decides what happens.
// Without a page nothing does.
void CShapeDlg::OnCancel() {
    if (m_page)
        m_page->OnCancel();
}

// Entry i of the layout is bound to array element i, and the rest of the code relies on that
// pairing. A layout may therefore have at most kMaxEdits edits and kMaxChecks checks; the
// rectangle already uses all five edits.
void CShapeDlg::DoDataExchange(CDataExchange* dx) {
    COrvDialog::DoDataExchange(dx);
    for (size_t i = 0; i < m_layout.edits.size(); ++i)
        DDX_Control(dx, m_layout.edits[i].id, m_edits[i]);
    for (size_t i = 0; i < m_layout.checks.size(); ++i)
        DDX_Control(dx, m_layout.checks[i].id, m_checks[i]);
    if (m_layout.list)
        DDX_Control(dx, m_layout.list, m_list);
}

BOOL CShapeDlg::OnInitDialog() {
    // Setting up the controls can raise change notifications, which are not the user's.
    m_showing = true;
    COrvDialog::OnInitDialog();
    for (const ShapeDlgLayout::Label& label : m_layout.labels)
        SetControlText(label.id, label.text);
    for (size_t i = 0; i < m_layout.edits.size(); ++i) {
        const ShapeDlgLayout::Edit& e = m_layout.edits[i];
        m_edits[i].SetRange(e.minimum, e.maximum, e.minimumInclusive, e.maximumInclusive, 3,
                            e.decimals, FALSE);
        // Return in a field of the next point adds the point.
        if (IsNewPoint(e.value))
            m_edits[i].SetReturnCommand(m_layout.addButton);
    }
    // In the list, the Delete key is given the delete button's id as its command, so it takes the
    // same path through OnCommand as a click.
    if (m_layout.list) {
        m_list.SetColumnPosition(0.5f);
        m_list.SetKeyCommand(VK_DELETE, static_cast<UINT>(m_layout.deleteButton));
        UpdateDeleteButton();
    }
    m_showing = false;
    return TRUE;
}

// The next-point fields have no value in the shape and start from its origin. Without a page,
// positions are shown as stored.
float CShapeDlg::ShownValue(const CShape& shape, ShapeValue value) const {
    switch (value) {
    case V::NewPointAB:
    case V::NewPointAC:
    case V::OriginX:
    case V::OriginY: {
        const CVector2D& o = shape.GetOrigin();
        const CVector3D p =
            m_page ? m_page->ToShown(CVector3D(o.x, o.y, 0)) : CVector3D(o.x, o.y, 0);
        return value == V::NewPointAB || value == V::OriginX ? p.x : p.y;
    }
    case V::Width:
        return shape.GetWidth();
    case V::Length:
        return shape.GetLength();
    case V::Radius:
        return shape.GetRadius();
    case V::Angle:
        return static_cast<float>(shape.GetAngle() * kDegreesPerRadian);
    case V::Rotation:
        return static_cast<float>(shape.GetRotation() * kDegreesPerRadian);
    }
    return 0.0f;
}

// Compares what was typed with what the edit would show, to a quarter of the last decimal. With
// two decimals a stored 1.2345 shows as 1.23; reading 1.23 back changes nothing and keeps 1.2345,
// while 1.24 is 0.01 away, beyond the 0.0025 limit, and is stored. Without this, merely opening
// and reading a shape would round its values.
void CShapeDlg::StoreValue(CShape& shape, const ShapeDlgLayout::Edit& edit, float typed) const {
    const double shown = Rounded(ShownValue(shape, edit.value), edit.decimals);
    if (std::abs(Rounded(typed, edit.decimals) - shown) < 0.25 * std::pow(10.0, -edit.decimals))
        return;
    CVector2D origin = shape.GetOrigin();
    switch (edit.value) {
    case V::NewPointAB:
    case V::NewPointAC:
        return;
    case V::OriginX:
        // Only x is taken from the converted point; the zero passed for y is a filler, and the
        // origin keeps its stored y.
        origin.x = m_page ? m_page->ToGrid(CVector3D(typed, 0, 0)).x : typed;
        shape.SetOrigin(origin);
        return;
    case V::OriginY:
        origin.y = m_page ? m_page->ToGrid(CVector3D(0, typed, 0)).y : typed;
        shape.SetOrigin(origin);
        return;
    case V::Width:
        shape.SetWidth(typed);
        return;
    case V::Length:
        shape.SetLength(typed);
        return;
    case V::Radius:
        shape.SetRadius(typed);
        return;
    case V::Angle:
        shape.SetAngle(typed * kRadiansPerDegree);
        return;
    case V::Rotation:
        shape.SetRotation(typed * kRadiansPerDegree);
        return;
    }
}

void CShapeDlg::ShowShape(const CShape& shape) {
    if (!GetSafeHwnd())
        return;
    m_showing = true;
    // Adding 0.0f turns a negative zero into a positive one, so an edit does not show a minus sign
    // before zero.
    for (size_t i = 0; i < m_layout.edits.size(); ++i)
        m_edits[i].SetFloat(ShownValue(shape, m_layout.edits[i].value) + 0.0f);
    for (size_t i = 0; i < m_layout.checks.size(); ++i) {
        const bool proportional = m_layout.checks[i].flag == ShapeFlag::Proportional;
        m_checks[i].SetCheck(proportional ? shape.GetChangeProportionally() : shape.GetOutbound());
    }
    // m_points is a copy in the page's mode, not the grid's, so it must be rebuilt through here
    // when the mode changes.
    if (m_layout.list) {
        const CListD3& points = shape.GetPoints().GetPoints();
        m_points.RemoveAll();
        for (int32_t i = 0; i < points.GetCount(); ++i)
            m_points.Add(m_page ? m_page->ToShown(points.GetAt(i)) : points.GetAt(i));
        FillList();
    }
    m_showing = false;
    SetGeneratedState(shape.GetGenerated());
}

// Fields are stored one by one, so the shape may be partly changed when this returns FALSE. If the
// rectangle's width is invalid and reported, the origin is already stored, length and rotation are
// not read, and the proportional flag is still stored.
BOOL CShapeDlg::ReadShape(CShape& shape, BOOL report) {
    BOOL valid = TRUE;
    bool stopped = false;
    for (size_t i = 0; i < m_layout.edits.size() && !stopped; ++i) {
        const ShapeDlgLayout::Edit& edit = m_layout.edits[i];
        if (IsNewPoint(edit.value))
            continue;
        if (!m_edits[i].Validate(report)) {
            valid = FALSE;
            // Only a reported error stops the reading; without a report the loop goes on to the
            // remaining fields.
            stopped = report != FALSE;
            continue;
        }
        StoreValue(shape, edit, m_edits[i].GetFloat());
    }
    if (!stopped || m_layout.checksAlwaysStored) {
        // Starting from the shape's own flags preserves a flag for which the layout has no check
        // box.
        int16_t proportional = shape.GetChangeProportionally();
        int16_t outbound = shape.GetOutbound();
        for (size_t i = 0; i < m_layout.checks.size(); ++i)
            FlagOf(m_layout.checks[i].flag, proportional, outbound) =
                m_checks[i].GetCheck() ? 1 : 0;
        shape.SetChangeProportionally(proportional);
        shape.SetOutbound(outbound);
    }
    // Points are replaced as a whole, and not at all after a stop. PointsToGrid also receives the
    // shape's present points.
    if (!stopped && m_layout.list) {
        CPointList points;
        points.GetPoints() =
            m_page ? m_page->PointsToGrid(m_points, shape.GetPoints().GetPoints()) : m_points;
        shape.SetPoints(points);
    }
    return valid;
}

// Labels whose absoluteText is 0 keep the text set in OnInitDialog.
void CShapeDlg::SetCoordinateLabels() {
    const bool absolute = m_page && m_page->IsAbsolute();
    for (const ShapeDlgLayout::Label& label : m_layout.labels)
        if (label.absoluteText)
            SetControlText(label.id, absolute ? label.absoluteText : label.text);
}

// Edits become read-only while check boxes, add button and list are disabled. Ids of 0 stand for
// controls the layout does not have. The delete button comes last because it also depends on the
// selection.
void CShapeDlg::SetGeneratedState(int16_t generated) {
    m_generated = generated;
    for (const ShapeDlgLayout::Edit& edit : m_layout.edits)
        SetControlState(edit.id, generated ? kStateReadOnly : kStateEnabled);
    for (const ShapeDlgLayout::Check& check : m_layout.checks)
        SetControlState(check.id, generated ? kStateDisabled : kStateEnabled);
    for (int id : {m_layout.addButton, m_layout.list})
        if (id)
            SetControlState(id, generated ? kStateDisabled : kStateEnabled);
    if (m_layout.list)
        UpdateDeleteButton();
}

// Line i of the list shows point i of m_points. OnDeletePoint relies on this match, so both must
// be changed together.
void CShapeDlg::FillList() {
    m_list.ResetContent();
    for (int32_t i = 0; i < m_points.GetCount(); ++i)
        m_list.AddTextItem(PointText(m_points.GetAt(i)));
    UpdateDeleteButton();
}

// Deleting needs a selected line and a shape that is not generated.
void CShapeDlg::UpdateDeleteButton() {
    if (!m_layout.deleteButton || !GetSafeHwnd())
        return;
    const bool enabled = !m_generated && m_list.GetCurSel() >= 0;
    SetControlState(m_layout.deleteButton, enabled ? kStateEnabled : kStateDisabled);
    // If disabling left the focus on a disabled child of this dialog, keyboard input would be
    // lost, so it moves to the add button.
    const CWnd* focus = CWnd::GetFocus();
    if (focus && focus->GetParent() == this && !focus->IsWindowEnabled())
        FocusControl(m_layout.addButton);
}

void CShapeDlg::AddPoint(const CVector3D& point) {
    if (!m_layout.list)
        return;
    // z is forced to 0. A negative result means that the point was not added, so the list is left
    // alone and stays in step with m_points.
    if (m_points.Add(CVector3D(point.x, point.y, 0)) < 0)
        return;
    m_list.AddTextItem(PointText(m_points.GetAt(m_points.GetCount() - 1)));
    if (m_page)
        m_page->SetShapePoints(m_points);
    UpdateDeleteButton();
}

// An invalid first field ends the check before the second is looked at, so at most one message
// appears.
void CShapeDlg::OnAddClick() {
    COrvNumEdit& ab = m_edits[0];
    COrvNumEdit& ac = m_edits[1];
    if (!ab.Validate(TRUE) || !ac.Validate(TRUE))
        return;
    AddPoint(CVector3D(ab.GetFloat(), ac.GetFloat(), 0));
    // The next point starts in the first field, its text selected: "x Tab
    // y Return" adds point after point.
    FocusControl(m_layout.edits[0].id);
}

// The selection stays at the same position so that deleting can be repeated. Removing index 4 of
// five points selects min(4, 3) = 3; after the last point nothing is selected.
void CShapeDlg::OnDeletePoint() {
    const int selected = m_list.GetCurSel();
    if (m_generated || selected < 0 || selected >= m_points.GetCount())
        return;
    m_points.RemoveAt(selected);
    m_list.DeleteString(selected);
    const int count = m_list.GetCount();
    if (count > 0)
        m_list.SetCurSel(std::min(selected, count - 1));
    if (m_page)
        m_page->SetShapePoints(m_points);
    UpdateDeleteButton();
}

// Runs on every keystroke, so it validates without a message, and half-typed or out-of-range text
// does not reach the page. The value is passed as shown: degrees for angles, the page's mode for
// positions.
void CShapeDlg::OnEditChange(const ShapeDlgLayout::Edit& edit, COrvNumEdit& control) {
    if (m_showing || !m_page || IsNewPoint(edit.value) || !control.Validate(FALSE))
        return;
    const float value = control.GetFloat();
    switch (edit.value) {
    case V::OriginX:
        m_page->SetShapeOriginX(value);
        break;
    case V::OriginY:
        m_page->SetShapeOriginY(value);
        break;
    case V::Width:
        m_page->SetShapeWidth(value);
        break;
    case V::Length:
        m_page->SetShapeLength(value);
        break;
    case V::Radius:
        m_page->SetShapeRadius(value);
        break;
    case V::Angle:
        m_page->SetShapeArcAngle(value);
        break;
    case V::Rotation:
        m_page->SetShapeRotation(value);
        break;
    case V::NewPointAB:
    case V::NewPointAC:
        break;
    }
}

void CShapeDlg::OnCheckClick(const ShapeDlgLayout::Check& check, CButton& control) {
    if (m_showing || !m_page)
        return;
    const BOOL on = control.GetCheck() ? TRUE : FALSE;
    if (check.flag == ShapeFlag::Proportional)
        m_page->SetShapeProportional(on);
    else
        m_page->SetShapeOutbound(on);
}

// Edits and check boxes are found by id in the layout, and commands that match nothing go to the
// base class. The tests for a non-zero id matter because layouts without a point list have 0 for
// their buttons and list, which a command with id 0 would otherwise match.
BOOL CShapeDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (code == EN_CHANGE) {
        for (size_t i = 0; i < m_layout.edits.size(); ++i) {
            if (m_layout.edits[i].id == id) {
                OnEditChange(m_layout.edits[i], m_edits[i]);
                return TRUE;
            }
        }
    }
    if (code == BN_CLICKED) {
        for (size_t i = 0; i < m_layout.checks.size(); ++i) {
            if (m_layout.checks[i].id == id) {
                OnCheckClick(m_layout.checks[i], m_checks[i]);
                return TRUE;
            }
        }
        if (id && id == m_layout.addButton) {
            OnAddClick();
            UpdateDeleteButton();
            return TRUE;
        }
        if (id && id == m_layout.deleteButton) {
            OnDeletePoint();
            return TRUE;
        }
    }
    // Selecting a line is what makes deleting possible, so the button is brought up to date here.
    if (code == LBN_SELCHANGE && id && id == m_layout.list) {
        UpdateDeleteButton();
        return TRUE;
    }
    return COrvDialog::OnCommand(wParam, lParam);
}
