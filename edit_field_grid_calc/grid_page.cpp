/*
 * Edits a working grid's name, coupling, point rule, corners and point counts, with a preview that
 * follows the entries. OnCommand sends control notifications to handlers that write into the
 * working grid, have the coordinator recompute what the coupling fixes where that can change, and
 * redraw. Two guards go with this: m_showing makes OnCommand ignore notifications caused by the
 * page's own writing, and Hold and Release put off the redraw while several steps belong together.
 * Leaving the page runs the same handlers once more with reporting on, then the coordinator's
 * check of the edited grid against the stored one.
 */
#include "edit_field_grid_calc/grid_page.h"

#include <cctype>
#include <string>

#include "calc/room.h"
#include "controls/message.h"
#include "drawing/draw_field.h"
#include "drawing/draw_grid.h"
#include "drawing/draw_orientation.h"
#include "drawing/draw_room.h"
#include "model/field.h"
#include "project/def_settings.h"

IMPLEMENT_DYNAMIC(CGridPage, COrvPropertyPage)

namespace {

constexpr UINT kTemplate = 4102;

constexpr int kNameEdit = 4112;
constexpr int kCouplingList = 4111;
constexpr int kOtherSideCheck = 4110;
constexpr int kCountABEdit = 4129;
constexpr int kCountACEdit = 4130;
constexpr int kFirstCornerEdit = 4120; // A x; A y, A z, B x, ... C z follow
constexpr int kZoomInButton = 4135;
constexpr int kZoomOutButton = 4136;
constexpr int kMonitorPlace = 4119;
constexpr int kDefinitionGroup = 4114;

// The radio buttons of the point methods 0, 1 and 2.
constexpr int kMethodButtons[3] = {4138, 4139, 4137};
constexpr int kMethodGroup = 4115;

// The panes of the point rule: points leading and spacing leading.
constexpr int kPointsPane[] = {4117, 4153, 4133, 4152, 4132, 4151, 4109, 4108};
// The input controls in the two panes appear again in kRuleFields, with pane 0 for the points list
// and 1 for the spacing list. Both places must agree, or a field would show under one method and
// be read under the other.
constexpr int kSpacingPane[] = {4118, 4155, 4134, 4156, 4146, 4131, 4147, 4148, 4107, 4106};
// Disabled while the coupling fixes the corners, or the counts.
constexpr int kCornerControls[] = {4154, 4140, 4141, 4142, 4157, 4158, 4159, kOtherSideCheck};
// The corner edits are missing from kCornerControls because ShowCorners reaches them by counting
// on from kFirstCornerEdit; the count edits are listed here by id.
constexpr int kCountControls[] = {4150, 4144, 4145, kCountABEdit, kCountACEdit};

// Most points a side of a grid.
constexpr int16_t kMaxPoints = kMaxGridSidePoints;
// Fewest points a side of a grid that the coupling does not fix.
constexpr int16_t kMinPoints = 2;

// Entry 0 of the coupling list: not connected.
constexpr int kNotConnectedText = 1306;
// The room parts in the list's order: dialog text and coupling.
constexpr int kRoomParts[][2] = {{725, 7}, {721, 4}, {722, 3}, {723, 5},
                                 {724, 6}, {720, 2}, {719, 1}};
constexpr int16_t kFieldCoupling = static_cast<int16_t>(GridCoupling::Field);
constexpr int16_t kNoRule = static_cast<int16_t>(PointRuleMethod::NoRule);

constexpr int kEmptyNameMessage = 200;
// The coordinator's refusals that concern the name, and those that concern
// the grid's position.
constexpr int kNameMessages[] = {91, 198};
constexpr int kPlaceMessages[] = {19, 136, 140, 144, 147, 152, 159, 175, 199};

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kOtherGridColor = RGB(0, 255, 0);
constexpr COLORREF kEditedGridColor = RGB(255, 0, 0);

// Static texts and captions: control id and dialog text.
constexpr int kTexts[][2] = {
    {4149, 431},  {4113, 1118}, {4143, 1119}, {4115, 1560}, {4138, 1120}, {4139, 1121},
    {4137, 1561}, {4117, 1562}, {4153, 428},  {4152, 429},  {4151, 1564}, {4109, 1128},
    {4108, 1129}, {4118, 1563}, {4155, 1566}, {4156, 1565}, {4147, 1565}, {4146, 1567},
    {4148, 1123}, {4107, 1568}, {4106, 1569}, {4114, 409},  {4154, 1134}, {4140, 425},
    {4141, 426},  {4142, 427},  {4157, 414},  {4158, 415},  {4159, 416},  {4110, 430},
    {4150, 1130}, {4144, 1570}, {4145, 1571}, {4116, 1133}, {4135, 1111}, {4136, 1117}};

template <size_t N> bool Contains(const int (&ids)[N], int id) {
    for (int i : ids)
        if (i == id)
            return true;
    return false;
}

// Leading blanks stay. A text of blanks alone would come out empty, so OnNameChange tests for that
// first.
std::string WithoutTrailingBlanks(std::string text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.pop_back();
    return text;
}

// Empty, or blanks only.
bool IsBlank(const std::string& text) {
    return text.find_first_not_of(" \t") == std::string::npos;
}

// Below 0 when a goes before b, letter case ignored.
int CompareIgnoringCase(const std::string& a, const std::string& b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        // The cast is needed because tolower is undefined for negative values, which a plain char
        // beyond ASCII can have.
        const int ca = std::tolower(static_cast<unsigned char>(a[i]));
        const int cb = std::tolower(static_cast<unsigned char>(b[i]));
        if (ca != cb)
            return ca - cb;
    }
    // With equal beginnings the shorter name goes first: "Hall" against "Hall 2" gives 4 - 6 = -2.
    return static_cast<int>(a.size()) - static_cast<int>(b.size());
}

// Looks at the lengths of AB and AC alone, not at the angle between them. It is false as soon as B
// or C coincides with A, which happens while a corner is being typed.
bool SidesAboveZero(const CGrid& grid) {
    return (grid.GetPointB() - grid.GetPointA()).Length() > 0.0f &&
           (grid.GetPointC() - grid.GetPointA()).Length() > 0.0f;
}

float Component(const CVector3D& v, int axis) {
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

void SetComponent(CVector3D& v, int axis, float value) {
    (axis == 0 ? v.x : axis == 1 ? v.y : v.z) = value;
}

} // namespace

// One field of a rule pane: an edit (a count or a spacing) or a check box,
// and the rule value it shows.
struct CGridPage::RuleField {
    int id;
    // Edits and check boxes are numbered separately, so an edit and a check box can both have slot
    // 0.
    int slot; // index into the page's rule edits or rule checks
    bool check;
    bool spacing; // an edit of metres, else of points
    int pane;     // the method whose pane holds it
    // Counts and check flags travel as float like the spacings, so one handler serves all fields.
    // A float holds every int16_t exactly, so nothing is lost on the way.
    float (*get)(const GridPointRule&);
    void (*set)(GridPointRule&, float);
};

namespace {

using Rule = GridPointRule;

// Pane 0 uses slots 0 and 1 of both control arrays, pane 1 slots 2 and 3. The order of the rows is
// also the order in which CheckForLeaving validates the fields.
const CGridPage::RuleField kRuleFields[] = {
    {4133, 0, false, false, 0, [](const Rule& r) { return float(r.GetPointsWidth()); },
     [](Rule& r, float v) { r.SetPointsWidth(static_cast<int16_t>(v)); }},
    {4132, 1, false, false, 0, [](const Rule& r) { return float(r.GetPointsLength()); },
     [](Rule& r, float v) { r.SetPointsLength(static_cast<int16_t>(v)); }},
    {4109, 0, true, false, 0, [](const Rule& r) { return float(r.GetOnBoundaryWidth()); },
     [](Rule& r, float v) { r.SetOnBoundaryWidth(static_cast<int16_t>(v)); }},
    {4108, 1, true, false, 0, [](const Rule& r) { return float(r.GetOnBoundaryLength()); },
     [](Rule& r, float v) { r.SetOnBoundaryLength(static_cast<int16_t>(v)); }},
    {4134, 2, false, true, 1, [](const Rule& r) { return r.GetSpacingWidth(); },
     [](Rule& r, float v) { r.SetSpacingWidth(v); }},
    {4131, 3, false, true, 1, [](const Rule& r) { return r.GetSpacingLength(); },
     [](Rule& r, float v) { r.SetSpacingLength(v); }},
    {4107, 2, true, false, 1, [](const Rule& r) { return float(r.GetMidPointAtCentreWidth()); },
     [](Rule& r, float v) { r.SetMidPointAtCentreWidth(static_cast<int16_t>(v)); }},
    {4106, 3, true, false, 1, [](const Rule& r) { return float(r.GetMidPointAtCentreLength()); },
     [](Rule& r, float v) { r.SetMidPointAtCentreLength(static_cast<int16_t>(v)); }},
};

// Marks the page as writing its own fields for as long as it lives.
class ShowingScope {
public:
    // Keeps the old value instead of clearing the flag at the end, so that scopes can nest: when
    // ShowCorners returns into ShowGeometry, the flag is still set for the count edits written
    // next.
    explicit ShowingScope(bool& flag) : m_flag(flag), m_old(flag) { m_flag = true; }
    ~ShowingScope() { m_flag = m_old; }
    ShowingScope(const ShowingScope&) = delete;
    ShowingScope& operator=(const ShowingScope&) = delete;

private:
    bool& m_flag;
    bool m_old;
};

} // namespace

// The page owns the drawing objects it creates here, but not the working grid, which it edits in
// place through the caller's pointer. m_previous starts as a copy of that grid, giving the first
// scaling of shapes a state to start from.
CGridPage::CGridPage(const CGrid* stored, const CListGrid* grids, const CListField* fields,
                     const CDefSettings* defaults, const CRoom* room, int16_t roomGridRule,
                     int titleNumber, CGrid* working, GridCoordinator coordinator)
    : COrvPropertyPage(kTemplate, titleNumber), m_grid(working), m_stored(stored), m_grids(grids),
      m_fields(fields), m_defaults(defaults), m_room(room), m_roomGridRule(roomGridRule),
      m_coordinator(std::move(coordinator)), m_previous(*working) {
    m_objects.push_back(new CDrawOrientationObj(kBlack));
    if (HasSizedRoom())
        m_objects.push_back(new CDrawRoomObj(room, 1, 1, kBlack, kBlack));
    // The signed index lets an empty list work: a count of 0 starts at -1 and the loop does not
    // run.
    if (fields)
        for (int16_t i = static_cast<int16_t>(fields->GetCount() - 1); i >= 0; --i)
            m_objects.push_back(new CDrawFieldObj(fields->GetAt(i), 1, kBlack));
    if (grids) {
        for (int16_t i = 0; i < grids->GetCount(); ++i) {
            const CGrid* grid = grids->GetAt(i);
            // The stored grid is left out because its edited copy is drawn instead; otherwise the
            // old outline would stand beside the new one. The working grid gets its own object
            // below.
            if (grid == stored || grid == working)
                continue;
            m_objects.push_back(new CDrawGridObj(grid, 0, 0, 1, kOtherGridColor));
        }
    }
    // The grid under edit shows its normal and the letters of its corners.
    m_workingObject = new CDrawGridObj(working, 1, 1, 1, kEditedGridColor);
    m_objects.push_back(m_workingObject);
}

CGridPage::~CGridPage() {
    // The monitor must not paint objects that are gone.
    if (m_monitor.GetSafeHwnd())
        m_monitor.SetObjects(nullptr);
    // m_workingObject is one of these objects and is deleted with them, so it needs no delete of
    // its own.
    while (!m_objects.empty()) {
        delete m_objects.back();
        m_objects.pop_back();
    }
}

// Null means that the control is no rule field; OnCommand relies on this to tell rule fields from
// the other controls.
const CGridPage::RuleField* CGridPage::FindRuleField(int id) {
    for (const RuleField& f : kRuleFields)
        if (f.id == id)
            return &f;
    return nullptr;
}

const CRoom& CGridPage::RoomOrEmpty() const {
    // Room parts are offered only for a room of positive size; a grid
    // loaded with such a coupling and no room is laid on a room of none.
    static const CRoom kNoRoom;
    return m_room ? *m_room : kNoRoom;
}

// Decides both whether the room is drawn and whether its parts are offered as couplings. One
// dimension of 0 is enough to rule out both.
bool CGridPage::HasSizedRoom() const {
    return m_room && m_room->GetWidth() > 0.0f && m_room->GetLength() > 0.0f &&
           m_room->GetHeight() > 0.0f;
}

// A room part fixes the corners whatever the method is; a field fixes them unless the method is
// kNoRule.
bool CGridPage::CornersEditable() const {
    return Coupling() == 0 || (Coupling() == kFieldCoupling && Method() == kNoRule);
}

// Unlike the corners, the counts stay open on a room part. A grid there has locked corners but
// counts that can be raised above the minimum.
bool CGridPage::CountsEditable() const {
    return Coupling() != kFieldCoupling || Method() == kNoRule;
}

// Connects the control members to their windows only; the values are moved by the Show methods and
// the change handlers.
void CGridPage::DoDataExchange(CDataExchange* dx) {
    COrvPropertyPage::DoDataExchange(dx);
    DDX_Control(dx, kNameEdit, m_name);
    DDX_Control(dx, kCouplingList, m_couplingList);
    // The index of a button is its method number, which ShowMethod and OnCommand rely on too:
    // method 2 belongs to control 4137.
    for (int m = 0; m < 3; ++m)
        DDX_Control(dx, kMethodButtons[m], m_methods[m]);
    for (const RuleField& f : kRuleFields) {
        if (f.check)
            DDX_Control(dx, f.id, m_ruleChecks[f.slot]);
        else
            DDX_Control(dx, f.id, m_ruleEdits[f.slot]);
    }
    for (int i = 0; i < 9; ++i)
        DDX_Control(dx, kFirstCornerEdit + i, m_corners[i]);
    DDX_Control(dx, kOtherSideCheck, m_otherSide);
    DDX_Control(dx, kCountABEdit, m_countAB);
    DDX_Control(dx, kCountACEdit, m_countAC);
}

void CGridPage::SetTexts() {
    for (const auto& text : kTexts)
        SetControlText(text[0], text[1]);
}

BOOL CGridPage::OnInitDialog() {
    ShowingScope showing(m_showing);
    Hold();
    // Has to come before any use of the control members: MFC's dialog initialization runs
    // DoDataExchange, and until then they have no window.
    COrvPropertyPage::OnInitDialog();
    SetTexts();
    m_name.SetLimits(kGridNameLength, FALSE);
    for (const RuleField& f : kRuleFields) {
        if (f.check)
            continue;
        if (f.spacing)
            m_ruleEdits[f.slot].SetRange("0", "1000", FALSE, FALSE, 3, 2, FALSE);
        else
            m_ruleEdits[f.slot].SetRange(std::to_string(kMinPoints).c_str(),
                                         std::to_string(kMaxPoints).c_str(), TRUE, TRUE, 3, 0,
                                         FALSE);
    }
    // The same limit applies in both directions on every axis; the cast drops any fraction of a
    // metre.
    const std::string farthest = std::to_string(static_cast<int>(kMaxEnteredCoordinateM));
    for (COrvNumEdit& corner : m_corners)
        corner.SetRange(("-" + farthest).c_str(), farthest.c_str(), TRUE, TRUE, 4, 2, FALSE);
    // Only the minimum counts are wanted here. The corners computed along with them go into locals
    // and are dropped, so a grid on a room part keeps the corners it came with, which
    // UpdateCoupled might replace.
    int16_t minimumAB = kMinPoints, minimumAC = kMinPoints;
    const int16_t coupling = Coupling();
    if (coupling >= static_cast<int16_t>(GridCoupling::Ceiling) &&
        coupling <= static_cast<int16_t>(GridCoupling::WorkingPlane) &&
        m_coordinator.computeRoomPartGrid) {
        CVector3D a, b, c;
        m_coordinator.computeRoomPartGrid(coupling, RoomOrEmpty(), m_roomGridRule, minimumAB,
                                          minimumAC, a, b, c);
    }
    SetCountMinimums(minimumAB, minimumAC);

    FillCouplingList();
    m_name.SetText(m_grid->GetName().c_str());
    ShowCoupling();
    ShowMethod();
    ShowRuleValues();
    ShowGeometry();
    Release();

    // The preview comes after the fields are filled, so it first draws a grid whose controls are
    // already set. The monitor gets a pointer to m_objects, which the destructor takes back before
    // deleting the objects.
    CreateMonitorOverPlaceholder(m_monitor, this, kMonitorPlace);
    m_monitor.SetObjects(&m_objects);
    m_monitor.ResetFit();
    return TRUE;
}

BOOL CGridPage::OnSetActive() {
    const BOOL result = COrvPropertyPage::OnSetActive();
    // Shapes follow the sides from here on.
    if (SidesAboveZero(*m_grid))
        m_previous = *m_grid;
    return result;
}

void CGridPage::SetCountMinimums(int16_t minimumAB, int16_t minimumAC) {
    m_countAB.SetRange(std::to_string(minimumAB).c_str(), std::to_string(kMaxPoints).c_str(), TRUE,
                       TRUE, 3, 0, FALSE);
    m_countAC.SetRange(std::to_string(minimumAC).c_str(), std::to_string(kMaxPoints).c_str(), TRUE,
                       TRUE, 3, 0, FALSE);
}

// Call this after the grid's coupling, field and rule are set, since the coordinator works from
// them. resetCounts is for a new coupling: the grid takes the rule's counts and the edits get new
// minimums, which fall back to 2 when the grid leaves a room part. Without it the minimums stay as
// they are.
void CGridPage::UpdateCoupled(bool resetCounts) {
    int16_t countAB = kMinPoints, countAC = kMinPoints;
    if (m_coordinator.updateCoupledGrid)
        m_coordinator.updateCoupledGrid(*m_grid, RoomOrEmpty(), m_roomGridRule, resetCounts,
                                        countAB, countAC);
    if (resetCounts)
        SetCountMinimums(countAB, countAC);
}

// m_entryFields runs parallel to the list, with null for entries that are not fields. It is needed
// because all field entries carry the same item data, kFieldCoupling, and only the pointer tells
// them apart.
void CGridPage::FillCouplingList() {
    m_couplingList.ResetContent();
    m_entryFields.clear();
    m_couplingList.AddItem(GetText(kNotConnectedText), 0);
    m_entryFields.push_back(nullptr);
    if (HasSizedRoom()) {
        for (const auto& part : kRoomParts) {
            m_couplingList.AddItem(GetText(part[0]), static_cast<DWORD_PTR>(part[1]));
            m_entryFields.push_back(nullptr);
        }
    }
    if (!m_fields)
        return;
    // Sorting starts behind the fixed entries: at 8 with a sized room (one unconnected entry and
    // seven parts), at 1 without. This also keeps the comparison below away from the null
    // pointers.
    const int firstField = static_cast<int>(m_entryFields.size());
    for (int16_t i = 0; i < m_fields->GetCount(); ++i) {
        CField* field = m_fields->GetAt(i);
        // After every entry that does not sort behind it: equal names keep
        // the field list's order.
        int at = static_cast<int>(m_entryFields.size());
        // Fields named "b", "A", "a" end up as "A", "a", "b": "A" goes before "b", and "a" passes
        // its equal "A" but stops at "b".
        for (int k = firstField; k < static_cast<int>(m_entryFields.size()); ++k) {
            if (CompareIgnoringCase(field->GetName(), m_entryFields[k]->GetName()) < 0) {
                at = k;
                break;
            }
        }
        m_couplingList.InsertItem(at, field->GetName().c_str(), kFieldCoupling);
        // Must use the same position as the list control; a shift between the two would connect
        // the grid to another field than the one chosen.
        m_entryFields.insert(m_entryFields.begin() + at, field);
    }
}

void CGridPage::ShowCoupling() {
    ShowingScope showing(m_showing);
    const int16_t coupling = Coupling();
    // Stays -1 when the coupling has no entry, for instance a room part in a grid whose room has
    // no size, or a field that is not in the list.
    int index = -1;
    if (coupling == kFieldCoupling) {
        for (size_t k = 0; k < m_entryFields.size(); ++k)
            if (m_entryFields[k] && m_entryFields[k] == m_grid->GetField())
                index = static_cast<int>(k);
    } else if (coupling >= 0) {
        for (int k = 0; k < m_couplingList.GetCount(); ++k)
            if (!m_entryFields[k] && m_couplingList.GetItemData(k) == DWORD_PTR(coupling))
                index = k;
    }
    m_couplingList.SetCurSel(index);
}

void CGridPage::ShowMethod() {
    ShowingScope showing(m_showing);
    const bool shown = Coupling() == kFieldCoupling;
    SetControlState(kMethodGroup, shown ? 0 : 3);
    for (int m = 0; m < 3; ++m) {
        SetControlState(kMethodButtons[m], shown ? 0 : 3);
        m_methods[m].SetCheck(shown && Method() == m);
    }
}

void CGridPage::ShowRuleValues() {
    ShowingScope showing(m_showing);
    const GridPointRule& rule = m_grid->GetRule();
    for (const RuleField& f : kRuleFields) {
        // The other pane's controls keep their old contents. That does no harm, as OnMethodClick
        // calls this method again after switching and fills them then.
        if (f.pane != rule.GetMethod())
            continue;
        if (f.check)
            m_ruleChecks[f.slot].SetCheck(f.get(rule) != 0.0f);
        else if (f.spacing)
            m_ruleEdits[f.slot].SetFloat(f.get(rule));
        else
            m_ruleEdits[f.slot].SetShort(static_cast<short>(f.get(rule)));
    }
    // At most one pane gets state 0: the one of the current method, and only with a field
    // coupling. A method other than 0 and 1 leaves both in state 3.
    const bool field = Coupling() == kFieldCoupling;
    for (int id : kPointsPane)
        SetControlState(id, field && rule.GetMethod() == 0 ? 0 : 3);
    for (int id : kSpacingPane)
        SetControlState(id, field && rule.GetMethod() == 1 ? 0 : 3);
}

void CGridPage::ShowCorners() {
    ShowingScope showing(m_showing);
    const CVector3D points[3] = {m_grid->GetPointA(), m_grid->GetPointB(), m_grid->GetPointC()};
    // Adding +0.0 turns a negative zero into a positive one and leaves other values unchanged. The
    // index splits into corner and axis as in OnCornerChange.
    for (int i = 0; i < 9; ++i)
        m_corners[i].SetFloat(Component(points[i / 3], i % 3) + 0.0f); // never "-0.00"
    m_otherSide.SetCheck(m_grid->GetOtherSide());
    const bool corners = CornersEditable();
    const bool counts = CountsEditable();
    // The group stays enabled while either corners or counts can be edited, as on a room part,
    // where just the counts are open.
    SetControlState(kDefinitionGroup, corners || counts ? 0 : 2);
    for (int id : kCornerControls)
        SetControlState(id, corners ? 0 : 2);
    for (int i = 0; i < 9; ++i)
        SetControlState(kFirstCornerEdit + i, corners ? 0 : 2);
    for (int id : kCountControls)
        SetControlState(id, counts ? 0 : 2);
}

void CGridPage::ShowGeometry() {
    ShowingScope showing(m_showing);
    ShowCorners();
    m_countAB.SetShort(m_grid->GetPointsAB());
    m_countAC.SetShort(m_grid->GetPointsAC());
}

void CGridPage::RefreshPreview() {
    // While held, a request is only noted, so a run of handlers can end in a single redraw. The
    // scaling of shapes waits too, and then sees the whole change in one step.
    if (m_hold > 0) {
        m_refreshPending = true;
        return;
    }
    m_refreshPending = false;
    // A side of 0 (a corner on its way to a new value) would scale the
    // proportional shapes to nothing for good: they wait for the next
    // state with both sides, and are then scaled from the last such state.
    if (SidesAboveZero(*m_grid)) {
        // A side typed from 20 over 0 to 30 is skipped at 0 and then scaled once, from 20 to 30.
        // The copy afterwards makes the new state the reference; without it the next refresh would
        // apply the same change again.
        m_grid->ScaleShapesFrom(m_previous);
        m_previous = *m_grid;
    }
    ++m_refreshCount;
    if (!m_monitor.GetSafeHwnd())
        return;
    // Drawing a degenerate state switches its points and arrow off.
    m_workingObject->SetPointsFlag(1);
    m_workingObject->SetNormalArrow(1);
    m_monitor.ResetFit();
    m_monitor.Invalidate();
    // Paints at once instead of waiting for the message queue to run empty, so the picture keeps
    // up with typing.
    m_monitor.UpdateWindow();
}

// While the edit is blank the grid keeps its last name; CheckForLeaving refuses a blank one. "Main
// " is stored as "Main".
void CGridPage::OnNameChange() {
    const std::string text = std::string(m_name.GetText());
    if (!IsBlank(text))
        m_grid->SetName(WithoutTrailingBlanks(text));
}

void CGridPage::OnCouplingChange() {
    int index = -1;
    if (!m_couplingList.GetSelIndex(index) || index < 0 ||
        index >= static_cast<int>(m_entryFields.size()))
        return;
    const auto coupling = static_cast<int16_t>(m_couplingList.GetItemData(index));
    CField* field = coupling == kFieldCoupling ? m_entryFields[index] : nullptr;
    // The field is compared as well, since moving from one field to another leaves the coupling
    // number the same. Choosing the current entry again must not go on, or it would reset the
    // counts and replace the rule.
    if (coupling == Coupling() && field == m_grid->GetField())
        return;
    m_grid->SetCoupling(coupling);
    m_grid->SetField(field);
    // The new field's type brings its default rule, replacing what was entered before. If there is
    // no default for the type, the grid keeps its present rule.
    if (field && m_defaults)
        if (const CApplFieldDefault* entry = m_defaults->GetFieldDefault(field->GetType()))
            if (const GridPointRule* rule = entry->GetRule())
                m_grid->SetRule(*rule);
    // The coupling decides which methods, rule pane, corners and counts are open, so everything is
    // shown again. The hold covers these steps, and the one refresh follows when grid and controls
    // agree.
    Hold();
    UpdateCoupled(true);
    ShowMethod();
    ShowRuleValues();
    ShowGeometry();
    Release();
    RefreshPreview();
}

// The method decides whether corners and counts are computed or open, so after the recalculation
// ShowGeometry renews both their values and their states. The count minimums stay, as the coupling
// has not changed.
void CGridPage::OnMethodClick(int16_t method) {
    if (method == Method())
        return;
    Hold();
    m_grid->GetRule().SetMethod(method);
    UpdateCoupled(false);
    ShowRuleValues();
    ShowGeometry();
    Release();
    RefreshPreview();
}

// FALSE means that the edit's content did not validate; the grid then keeps its last valid value.
// report is FALSE while the user types and TRUE when the page is left.
BOOL CGridPage::OnRuleChange(const RuleField& field, BOOL report) {
    float value = 0.0f;
    if (field.check) {
        value = m_ruleChecks[field.slot].GetCheck() ? 1.0f : 0.0f;
    } else {
        COrvNumEdit& edit = m_ruleEdits[field.slot];
        if (!edit.Validate(report))
            return FALSE;
        value = field.spacing ? edit.GetFloat() : static_cast<float>(edit.GetShort());
    }
    GridPointRule& rule = m_grid->GetRule();
    // Lets CheckForLeaving run through all fields without recomputing for those already taken
    // over.
    if (value == field.get(rule))
        return TRUE;
    Hold();
    field.set(rule, value);
    UpdateCoupled(false);
    // The rule fields are not shown again, because rewriting the edit would interfere with the
    // text being typed in it.
    ShowGeometry();
    Release();
    RefreshPreview();
    return TRUE;
}

BOOL CGridPage::OnCornerChange(int index, BOOL report) {
    COrvNumEdit& edit = m_corners[index];
    if (!edit.Validate(report))
        return FALSE;
    const float value = edit.GetFloat();
    // Index 4, control 4124, gives corner 1 and axis 1: the y of B.
    const int corner = index / 3, axis = index % 3;
    CVector3D point = corner == 0   ? m_grid->GetPointA()
                      : corner == 1 ? m_grid->GetPointB()
                                    : m_grid->GetPointC();
    if (value == Component(point, axis))
        return TRUE;
    SetComponent(point, axis, value);
    if (corner == 0)
        m_grid->SetPointA(point);
    else if (corner == 1)
        m_grid->SetPointB(point);
    else
        m_grid->SetPointC(point);
    // The corner edits are not rewritten afterwards, so the text and caret in the one being typed
    // in stay as they are.
    UpdateCoupled(false);
    RefreshPreview();
    return TRUE;
}

BOOL CGridPage::OnOtherSideChange() {
    const int16_t flag = m_otherSide.GetCheck() ? 1 : 0;
    // The coordinator is not asked here: the flag changes neither corners nor counts, so a redraw
    // is enough.
    if (flag != m_grid->GetOtherSide()) {
        m_grid->SetOtherSide(flag);
        RefreshPreview();
    }
    return TRUE;
}

BOOL CGridPage::OnCountChange(int id, BOOL report) {
    COrvNumEdit& edit = id == kCountABEdit ? m_countAB : m_countAC;
    if (!edit.Validate(report))
        return FALSE;
    const int16_t count = edit.GetShort();
    if (count == (id == kCountABEdit ? m_grid->GetPointsAB() : m_grid->GetPointsAC()))
        return TRUE;
    if (id == kCountABEdit)
        m_grid->SetPointsAB(count);
    else
        m_grid->SetPointsAC(count);
    // Without the reset the coordinator does not put the rule's counts back in place of the one
    // just entered.
    UpdateCoupled(false);
    Hold();
    // Shows the corners but not the counts: ShowGeometry would also rewrite the count edit the
    // user is typing in.
    ShowCorners();
    Release();
    RefreshPreview();
    return TRUE;
}

// The checks may take over several values, each asking for a refresh; the hold gathers them into
// one. It is drawn even when the check fails, since values accepted before the failure stay in the
// grid. FALSE keeps the page active.
BOOL CGridPage::OnKillActive() {
    Hold();
    const BOOL passed = CheckForLeaving();
    Release();
    if (m_refreshPending)
        RefreshPreview();
    return passed;
}

// Stops at the first refusal. Values go through the change handlers, so an edit whose content
// failed to validate during typing is now reported. The coordinator comes last, because it should
// judge the grid with all entries taken over.
BOOL CGridPage::CheckForLeaving() {
    if (IsBlank(std::string(m_name.GetText()))) {
        ShowMessage(kMessageWarning, kEmptyNameMessage);
        FocusControl(kNameEdit);
        return FALSE;
    }
    OnNameChange();
    // Only what the user can change is checked: the rule pane while it
    // shows, corners and counts while the coupling leaves them open. What
    // the coupling computed is not the user's to correct.
    if (Coupling() == kFieldCoupling)
        for (const RuleField& f : kRuleFields)
            if (f.pane == Method() && !OnRuleChange(f, TRUE))
                return FALSE;
    if (CornersEditable()) {
        for (int i = 0; i < 9; ++i)
            if (!OnCornerChange(i, TRUE))
                return FALSE;
        OnOtherSideChange();
    }
    if (CountsEditable())
        for (int id : {kCountABEdit, kCountACEdit})
            if (!OnCountChange(id, TRUE))
                return FALSE;
    int code = 0;
    // With no check supplied the page may be left. Otherwise the coordinator has already shown its
    // warning, so what remains is to move the focus; a number in neither list leaves it where it
    // is.
    if (!m_coordinator.checkGridEdit || m_coordinator.checkGridEdit(*m_grid, m_stored, code))
        return TRUE;
    if (Contains(kNameMessages, code))
        FocusControl(kNameEdit);
    else if (Contains(kPlaceMessages, code))
        FocusControl(CornersEditable() ? kFirstCornerEdit : kCouplingList);
    return FALSE;
}

BOOL CGridPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    // Covers 4120 to 4128; the next id, 4129, is already the count edit for AB.
    const bool corner = id >= kFirstCornerEdit && id < kFirstCornerEdit + 9;
    const RuleField* rule = FindRuleField(id);
    if (code == EN_CHANGE && (id == kNameEdit || corner || id == kCountABEdit ||
                              id == kCountACEdit || (rule && !rule->check))) {
        // An edit also sends EN_CHANGE when the page writes to it. Acting on that would read
        // half-filled controls back into the grid.
        if (m_showing)
            return TRUE;
        if (id == kNameEdit)
            OnNameChange();
        else if (corner)
            OnCornerChange(id - kFirstCornerEdit, FALSE);
        else if (rule)
            OnRuleChange(*rule, FALSE);
        else
            OnCountChange(id, FALSE);
        return TRUE;
    }
    if (code == BN_CLICKED) {
        for (int16_t m = 0; m < 3; ++m) {
            if (id == kMethodButtons[m]) {
                if (!m_showing)
                    OnMethodClick(m);
                return TRUE;
            }
        }
        if (rule && rule->check) {
            if (!m_showing)
                OnRuleChange(*rule, FALSE);
            return TRUE;
        }
        if (id == kOtherSideCheck) {
            if (!m_showing)
                OnOtherSideChange();
            return TRUE;
        }
        // Not tied to m_showing, since zooming changes the preview alone and not the grid.
        if (id == kZoomInButton || id == kZoomOutButton) {
            if (m_monitor.GetSafeHwnd())
                m_monitor.ExecuteCommand(id == kZoomInButton ? 0 : 1);
            return TRUE;
        }
    }
    if (code == CBN_SELCHANGE && id == kCouplingList) {
        if (!m_showing)
            OnCouplingChange();
        return TRUE;
    }
    return COrvPropertyPage::OnCommand(wParam, lParam);
}
