// The diagram pages of the luminaire details sheet.
#include "edit_room_lum/lum_diagram_page.h"

#include "platform/rgn.h"

// m_diagram stays empty here. Each derived constructor builds its own drawing from the type's data
// set, and PaintDiagram calls the derived PlaceDiagram to position it.
CLumDiagramPage::CLumDiagramPage(UINT templateId, int captionText, const Controls& controls,
                                 CLumType* type)
    : COrvPropertyPage(templateId, captionText), m_type(type), m_controls(controls) {}

void CLumDiagramPage::DoDataExchange(CDataExchange* dx) {
    COrvPropertyPage::DoDataExchange(dx);
    DDX_Control(dx, m_controls.nameEdit, m_name);
}

BOOL CLumDiagramPage::OnInitDialog() {
    COrvPropertyPage::OnInitDialog();
    SetControlText(m_controls.group, m_controls.groupText);
    SetControlText(m_controls.nameLabel, m_controls.nameLabelText);
    m_name.SetLimits(0, TRUE);
    SetControlState(m_controls.nameEdit, kStateReadOnly);
    return TRUE;
}

BOOL CLumDiagramPage::OnSetActive() {
    // Read again on each activation, because the description page may have renamed the shared type
    // since this page was last shown.
    m_name.SetText(m_type->GetName());
    const BOOL result = COrvPropertyPage::OnSetActive();
    // A page inside the sheet is a child window, which the window system
    // does not send paint messages: the picture is drawn as it is shown.
    PaintDiagram();
    return result;
}

void CLumDiagramPage::OnPaint() {
    COrvPropertyPage::OnPaint();
    PaintDiagram();
}

// Draws on the group box's own device context, so all coordinates are relative to that box. Does
// nothing while the box or the diagram does not exist.
void CLumDiagramPage::PaintDiagram() {
    CWnd* box = GetDlgItem(m_controls.group);
    if (!box || !m_diagram)
        return;
    CRect rect;
    box->GetClientRect(&rect);
    CClientDC dc(box);
    CRgn region;
    region.CreateRectRgnIndirect(&rect);
    // Clip regions are in device units, so the pixel rectangle of the box fits whatever map mode
    // is set later.
    dc.SelectClipRgn(&region);
    // Inside the group box's frame and below its title.
    CRect picture = rect;
    // For a 200 by 150 pixel box, deflating gives (5,10)-(195,140) and the shift gives
    // (5,17)-(195,147): 17 pixels free at the top for the title, 3 at the bottom.
    picture.DeflateRect(5, 10);
    picture.OffsetRect(0, 7);
    // Erases the previous picture. This has to come before the map mode changes, while the
    // rectangle is still in pixels.
    dc.FillSolidRect(picture, GetSysColor(COLOR_BTNFACE));
    // From here on units are 0.1 mm and y grows upwards, so after DPtoLP the picture's top is
    // greater than its bottom.
    dc.SetMapMode(MM_LOMETRIC);
    dc.DPtoLP(&picture);
    dc.SetBkMode(TRANSPARENT);
    // The diagram must be placed before its rectangle is read, as the white background is drawn to
    // that rectangle and the diagram then goes on top of it.
    PlaceDiagram(&dc, picture);
    const CRect r = m_diagram->GetRect();
    dc.SelectStockObject(WHITE_BRUSH);
    dc.Rectangle(r.left, r.top, r.right, r.bottom);
    m_diagram->DrawIfVisible(&dc);
    dc.SelectClipRgn(nullptr);
}

namespace {

// Dialog texts of the diagrams.
constexpr int kIntensityUnitText = 1450;

} // namespace

CLumPolarPage::CLumPolarPage(CLumType* type)
    : CLumDiagramPage(7000, 1037, {7005, 1039, 7002, 7003, 1038}, type) {
    auto polar = std::make_unique<CDrawPolar>(*type->GetLumDat());
    polar->SetLeftCaption(0, "");
    polar->SetRightCaption(1, GetText(kIntensityUnitText));
    polar->SetMarkerText(GetText(1523));
    m_diagram = std::move(polar);
}

void CLumPolarPage::PlaceDiagram(CDC* dc, const CRect& picture) {
    // The cast relies on the constructor having put a CDrawPolar into m_diagram; the other two
    // pages depend on their own constructors in the same way.
    static_cast<CDrawPolar*>(m_diagram.get())->Layout(dc, picture);
}

CLumCartesianPage::CLumCartesianPage(CLumType* type)
    : CLumDiagramPage(7002, 1041, {7047, 1043, 7044, 7045, 1042}, type) {
    auto cartesian = std::make_unique<CDrawCartesianObj>(*type->GetLumDat());
    cartesian->SetLeftCaption(0, "");
    cartesian->SetRightCaption(1, GetText(kIntensityUnitText));
    cartesian->SetRowTitles(GetText(1449), GetText(1448));
    cartesian->SetVerticalTitle(GetText(1522));
    m_diagram = std::move(cartesian);
}

namespace {

// The picture enlarged by 11 units at top and bottom (top above bottom).
CRect Enlarged(const CRect& picture) {
    CRect r = picture;
    // With y growing upwards, adding to the top and subtracting from the bottom makes the
    // rectangle taller: top -45 and bottom -390 become -34 and -401, which is 1.1 mm more at each
    // end.
    r.top += 11;
    r.bottom -= 11;
    return r;
}

} // namespace

void CLumCartesianPage::PlaceDiagram(CDC* /*dc*/, const CRect& picture) {
    static_cast<CDrawCartesianObj*>(m_diagram.get())->GetPlotRect(Enlarged(picture));
}

CLumIsoCandelaPage::CLumIsoCandelaPage(CLumType* type)
    : CLumDiagramPage(7005, 1045, {7130, 1047, 7127, 7128, 1046}, type) {
    auto iso = std::make_unique<CDrawIsoCandelaObj>(*type->GetLumDat());
    iso->SetCaption(0, "");
    iso->SetAxisTitles(GetText(1525), GetText(1524));
    m_diagram = std::move(iso);
}

BOOL CLumIsoCandelaPage::OnSetActive() {
    // Sampling comes first because the base class draws the diagram during activation. Repeating
    // it each time picks up changes made to the data set on other pages.
    static_cast<CDrawIsoCandelaObj*>(m_diagram.get())->SampleValues();
    return CLumDiagramPage::OnSetActive();
}

void CLumIsoCandelaPage::PlaceDiagram(CDC* /*dc*/, const CRect& picture) {
    static_cast<CDrawIsoCandelaObj*>(m_diagram.get())->GetPlotRect(Enlarged(picture));
}
