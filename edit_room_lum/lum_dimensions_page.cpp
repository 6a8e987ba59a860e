// The dimensions page of the luminaire details sheet.
#include "edit_room_lum/lum_dimensions_page.h"

#include <string>

#include "base/numbers.h"
#include "controls/control_ops.h"
#include "edit_room_lum/lum_details_mode.h"
#include "photometry/lum_dat.h"

namespace {

enum : int { kName = 7012, kOffset = 7013 };

// The shape lists' entries: text and shape kind, in list order.
constexpr int kShapeEntries[][2] = {
    {333, kShapeBox}, {334, kShapeNone}, {336, kShapeCylinder}, {335, kShapeSphere}};

// Pairs of control id and text id. Both groups' row labels start here with their box texts.
// ApplyVisibility rewrites the first two labels of a group, so the third (7021 or 7028), which is
// shown for a box, keeps the text set from this table.
constexpr int kStaticTexts[][2] = {{7026, 1013}, {7019, 324},  {7023, 1015}, {7022, 321},
                                   {7024, 322},  {7021, 323},  {7034, 1020}, {7035, 1020},
                                   {7036, 1020}, {7020, 325},  {7030, 1016}, {7029, 1010},
                                   {7031, 1012}, {7028, 1011}, {7037, 1020}, {7038, 1020},
                                   {7039, 1020}, {7027, 1018}, {7040, 1262}};

// Lengths a shape kind uses: a sphere one, a cylinder two, a box three.
int LengthsUsed(int kind) {
    // A kind outside these three, kShapeNone included, uses 0 lengths, so no row of it is shown,
    // validated or stored.
    return kind == kShapeSphere ? 1 : kind == kShapeCylinder ? 2 : kind == kShapeBox ? 3 : 0;
}

} // namespace

// Index 0 is the data set's geometry, index 1 its optical shape, and the same index picks m_lists
// and m_lengths. Position k in labels, edits and units is also the index into CLumShape::length,
// so the order matters and not the id: length[2] of group 0 is edited in 7008, not 7010.
const CLumDimensionsPage::Group CLumDimensionsPage::kGroups[2] = {
    {7006, {7022, 7024, 7021}, {7009, 7010, 7008}, {7034, 7035, 7036}, 332, 323, {321, 322}},
    {7007, {7029, 7031, 7028}, {7015, 7016, 7014}, {7037, 7038, 7039}, 1009, 1011, {1010, 1012}},
};

CLumDimensionsPage::CLumDimensionsPage(CLumType* type, int mode)
    : COrvPropertyPage(7001, 309), m_type(type), m_mode(mode) {}

void CLumDimensionsPage::DoDataExchange(CDataExchange* dx) {
    COrvPropertyPage::DoDataExchange(dx);
    DDX_Control(dx, kName, m_name);
    DDX_Control(dx, kOffset, m_offset);
    for (int g = 0; g < 2; ++g) {
        DDX_Control(dx, kGroups[g].list, m_lists[g]);
        for (int k = 0; k < 3; ++k)
            DDX_Control(dx, kGroups[g].edits[k], m_lengths[g][k]);
    }
}

BOOL CLumDimensionsPage::OnInitDialog() {
    COrvPropertyPage::OnInitDialog();
    for (const auto& t : kStaticTexts)
        SetControlText(t[0], t[1]);
    const CLumDat* d = m_type->GetLumDat();
    // Same order as kGroups, so that g selects matching data and controls below.
    const CLumShape shapes[2] = {d->GetGeometry(), d->GetOpticalShape()};
    const bool edit = m_mode == kLumDetailsEdit;
    for (int g = 0; g < 2; ++g) {
        for (const auto& entry : kShapeEntries)
            m_lists[g].AddItem(GetText(entry[0]), static_cast<DWORD_PTR>(entry[1]));
        // The selection has to stand before ApplyVisibility runs at the end of the loop, because
        // that reads the kind back from the list.
        m_lists[g].SelectItemData(static_cast<DWORD_PTR>(shapes[g].kind));
        const int used = LengthsUsed(shapes[g].kind);
        for (int k = 0; k < 3; ++k) {
            // The upper limit is kMaxLumShapeLengthM cut to whole metres by the cast.
            m_lengths[g][k].SetRange("0",
                                     std::to_string(static_cast<int>(kMaxLumShapeLengthM)).c_str(),
                                     TRUE, FALSE, 2, 3, FALSE);
            // Rows the kind does not use are filled with 0, so they start from 0 when another kind
            // brings them into view.
            m_lengths[g][k].SetFloat(k < used ? shapes[g].length[k] : 0.0f);
            SetControlState(kGroups[g].edits[k], edit ? kStateEnabled : kStateReadOnly);
        }
        SetControlState(kGroups[g].list, edit ? kStateEnabled : kStateReadOnly);
        ApplyVisibility(g);
    }
    m_offset.SetRange("-180", "180", TRUE, TRUE, 2, 1, FALSE);
    m_offset.SetDouble(d->GetBAngle() * kDegPerRad);
    // Taken back from the edit after it has formatted the angle, so that OnKillActive compares
    // text with text.
    m_shownOffset = m_offset.GetNumberText();
    SetControlState(kName, kStateReadOnly);
    SetControlState(kOffset, kStateReadOnly);
    return TRUE;
}

BOOL CLumDimensionsPage::OnSetActive() {
    m_name.SetText(m_type->GetName());
    return COrvPropertyPage::OnSetActive();
}

int CLumDimensionsPage::SelectedKind(int group) {
    // The entry's data is the shape kind, not its place in the list: the third entry carries
    // kShapeCylinder.
    return static_cast<int>(m_lists[group].GetSelItemData());
}

void CLumDimensionsPage::ApplyVisibility(int group) {
    const Group& g = kGroups[group];
    const int kind = SelectedKind(group);
    const int rows = LengthsUsed(kind);
    // Row k is shown while k < rows. A cylinder has rows = 2, so rows 0 and 1 appear with label,
    // edit and unit, and row 2 is hidden.
    for (int k = 0; k < 3; ++k)
        for (int id : {g.labels[k], g.edits[k], g.units[k]})
            ShowControlWindow(GetDlgItem(id), k < rows);
    if (kind == kShapeSphere || kind == kShapeCylinder)
        SetControlText(g.labels[0], g.sphereLabel);
    if (kind == kShapeCylinder)
        SetControlText(g.labels[1], g.cylinderLabel);
    if (kind == kShapeBox) {
        SetControlText(g.labels[0], g.boxLabels[0]);
        SetControlText(g.labels[1], g.boxLabels[1]);
    }
}

BOOL CLumDimensionsPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == CBN_SELCHANGE)
        for (int g = 0; g < 2; ++g)
            if (LOWORD(wParam) == kGroups[g].list) {
                // Switching the kind hides or shows rows but leaves their numbers alone, so going
                // from box to sphere and back brings the box lengths up again.
                ApplyVisibility(g);
                return TRUE;
            }
    return COrvPropertyPage::OnCommand(wParam, lParam);
}

CLumShape CLumDimensionsPage::ShapeOf(int group) {
    CLumShape shape;
    shape.kind = static_cast<int16_t>(SelectedKind(group));
    // Lengths past the used ones are not read from the edits, so a number left in a hidden row
    // does not reach the data set.
    const int used = LengthsUsed(shape.kind);
    for (int k = 0; k < used; ++k)
        shape.length[k] = m_lengths[group][k].GetFloat();
    return shape;
}

// Checks all visible lengths and the offset before storing anything: a refused entry returns
// FALSE, which keeps the page active, and the data set is then still as it was.
BOOL CLumDimensionsPage::OnKillActive() {
    for (int g = 0; g < 2; ++g) {
        const int used = LengthsUsed(SelectedKind(g));
        for (int k = 0; k < used; ++k)
            if (!m_lengths[g][k].Validate(TRUE))
                return FALSE;
    }
    if (!m_offset.Validate(TRUE))
        return FALSE;
    CLumDat* d = m_type->GetLumDat();
    d->SetGeometry(ShapeOf(0));
    d->SetOpticalShape(ShapeOf(1));
    // The edit shows the angle to a tenth of a degree: an unchanged text
    // keeps the exact angle rather than its rounded form.
    if (m_offset.GetNumberText() != m_shownOffset)
        d->SetBAngle(m_offset.GetDouble() * kRadPerDeg);
    return COrvPropertyPage::OnKillActive();
}
