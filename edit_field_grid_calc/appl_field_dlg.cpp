//-----------------------------------------------------------------------------
// The application field dialogs: what the four share, and the general
// dialog of types 0 to 15.
//-----------------------------------------------------------------------------
#include "edit_field_grid_calc/appl_field_dlg.h"

#include <array>
#include <string>

#include "base/numbers.h"
#include "controls/control_ops.h"
#include "controls/message.h"
#include "drawing/draw_field.h"
#include "drawing/draw_room.h"
#include "drawing/draw_screen_axes.h"
#include "drawing/view_projection.h"
#include "edit_field_grid_calc/field_type_table.h"
#include "model/placement.h"
#include "project/proj_data.h"

namespace {

// Rotation: radians to degrees for showing, degrees to radians as stored.
constexpr double kDegrees = kDegPerRad;
constexpr double kRadians = kRadPerDeg;

constexpr COLORREF kOtherColor = RGB(0, 0, 0);
constexpr COLORREF kWorkingColor = RGB(255, 0, 0);

constexpr int kCaptionOk = 1;
constexpr int kCaptionCancel = 2;

// The coordinator's refusals that concern the name, and those that concern
// the field's size or place.
constexpr std::array kNameMessages = {127, 149, 150};
// The two lists share no number. A code found in neither, 0 included, leaves the focus where it is
// after a refusal.
constexpr std::array kSizeMessages = {19, 69, 136, 140, 144, 147, 152, 159, 161, 175, 199};

template <std::size_t N> bool Contains(const std::array<int, N>& numbers, int number) {
    for (const int n : numbers)
        if (n == number)
            return true;
    return false;
}

// Lanes and central reserve are written only when valid; every other value
// must be valid before anything is written.
bool IsBasic(FieldValue value) {
    // Written as an exclusion: a value added to FieldValue counts as basic unless it is named
    // here, and an invalid entry in its edit then blocks all writing.
    return value != FieldValue::Lanes && value != FieldValue::Reserve;
}

// Gives the value as its edit shows it: lengths unchanged, rotation in degrees, so a stored pi/2
// is shown as 90. WriteBasicValues does the reverse conversion.
double ValueOf(const CField& field, FieldValue value) {
    const CPlacement& p = field.GetPlacement();
    switch (value) {
    case FieldValue::X:
        return p.GetPosition().x;
    case FieldValue::Y:
        return p.GetPosition().y;
    case FieldValue::Z:
        return p.GetPosition().z;
    case FieldValue::Rot:
        return p.GetRot() * kDegrees;
    case FieldValue::Length:
        return field.GetLength();
    case FieldValue::Width:
        return field.GetWidth();
    case FieldValue::Lanes:
        return field.GetLanes();
    case FieldValue::Reserve:
        return field.GetCentralReserve();
    case FieldValue::SquareWidth:
        return field.GetSquareWidth();
    case FieldValue::Radius:
        return field.GetRadius();
    case FieldValue::SideWidth:
        return field.GetSideWidth();
    }
    return 0.0;
}

// The sizes; the sports setters recompute width and length.
void SetSize(CField& field, FieldValue value, float v) {
    // Position, rotation, lanes and reserve fall through to the default on purpose.
    // WriteBasicValues passes every edit here, sets position and rotation through the placement,
    // and leaves the other two to WriteOptionalValues.
    switch (value) {
    case FieldValue::Length:
        field.SetLength(v);
        break;
    case FieldValue::Width:
        field.SetWidth(v);
        break;
    case FieldValue::SquareWidth:
        field.SetSquareWidth(v);
        break;
    case FieldValue::Radius:
        field.SetRadius(v);
        break;
    case FieldValue::SideWidth:
        field.SetSideWidth(v);
        break;
    default:
        break;
    }
}

// The order of the edits matters: the dialog pairs them by index with its edit controls, and OnOK
// checks them in this order, so the first invalid one gets the focus. The layout is built once, at
// the first call, and lives until the program ends.
const FieldDlgLayout& GeneralLayout() {
    static const FieldDlgLayout layout = {
        CApplFieldDlg::kTemplateId,
        CApplFieldDlg::kNameId,
        126,
        {PositionEdit(FieldValue::X, CApplFieldDlg::kXId),
         PositionEdit(FieldValue::Y, CApplFieldDlg::kYId),
         PositionEdit(FieldValue::Z, CApplFieldDlg::kZId),
         {FieldValue::Length, CApplFieldDlg::kLengthId, "0", "2000", 4, 2},
         {FieldValue::Width, CApplFieldDlg::kWidthId, "0", "2000", 4, 2},
         RotationEdit(CApplFieldDlg::kRotId),
         {FieldValue::Lanes, CApplFieldDlg::kLanesId, "1", "6", 1, 0},
         {FieldValue::Reserve, CApplFieldDlg::kReserveId, "0", "1000", 4, 2}},
        CApplFieldDlg::kWidthId,
        4019,
        4020,
        4010,
        {{4032, 1073}, {4035, 1075}, {4026, 1082}, {4025, 1076}, {4027, 1082}, {4023, 1554},
         {4031, 1082}, {4008, 1555}, {4022, 1556}, {4021, 1557}, {4007, 1077}, {4036, 1078},
         {4028, 1082}, {4037, 1079}, {4029, 1082}, {4038, 1080}, {4030, 1082}, {4034, 1081},
         {4024, 1083}, {4033, 1558}, {4009, 1086}, {4019, 1084}, {4020, 1085}},
    };
    return layout;
}

// Controls of the dual carriageway only, and of both carriageways.
constexpr std::array kDualOnlyControls = {4023, 4031, 4008, CApplFieldDlg::kRightHandId,
                                          CApplFieldDlg::kLeftHandId};
// Kept apart from the list above because this label belongs to single carriageways too.
constexpr int kLanesLabel = 4033;

// The field under edit: its outline and every marking in its own colour,
// not only the pens the field object makes itself.
class CWorkingFieldObj : public CDrawFieldObj {
public:
    CWorkingFieldObj(const CField* field, COLORREF color) : CDrawFieldObj(field, 1, color) {}
    void Draw(CDC* dc, CViewProjection* proj) override {
        // The pen must stay a named local: it has to remain selected until the base class has
        // finished drawing.
        const CSelectedPen pen(dc, proj->GetPenWidth(dc), GetColor(dc));
        CDrawFieldObj::Draw(dc, proj);
    }
};

bool IsCarriageway(int16_t type) {
    return type == static_cast<int16_t>(FieldType::SingleCarriageway) ||
           type == static_cast<int16_t>(FieldType::DualCarriageway);
}

bool IsDual(int16_t type) {
    return type == static_cast<int16_t>(FieldType::DualCarriageway);
}

} // namespace

FieldEditDef PositionEdit(FieldValue axis, int id) {
    return {axis, id, "-1000", "1000", 4, 2};
}

// In degrees with one decimal. The range takes a full turn either way, and the entry is stored in
// radians without being reduced to one turn here.
FieldEditDef RotationEdit(int id) {
    return {FieldValue::Rot, id, "-360", "360", 3, 1};
}

// Edits a working field and leaves the existing one alone: m_existing is only compared with the
// project's fields and handed to the coordinator. The working field is used until the dialog
// closes, so it must live that long. Without a project the preview has just the axes and the
// working field.
CFieldEditDlg::CFieldEditDlg(const FieldDlgLayout& layout, CField* existing, CField* working,
                             FieldCoordinator coordinator, CProjData* project, int captionText,
                             int mode, CWnd* parent)
    : COrvDialog(layout.templateId, parent), m_working(working), m_layout(layout),
      m_existing(existing), m_coordinator(std::move(coordinator)), m_project(project),
      m_captionText(captionText), m_mode(mode), m_edits(layout.edits.size()) {
    m_objects.push_back(new CDrawScreenAxesObj(nullptr, kOtherColor, 0));
    if (m_project && m_project->HasRoom() && m_project->GetRoom())
        m_objects.push_back(new CDrawRoomObj(m_project->GetRoom(), 1, 1, kOtherColor, kOtherColor));
    if (m_project) {
        // The existing field is left out because the working field is drawn in its place;
        // otherwise the old outline would show beside the edited one.
        const CListField& fields = m_project->GetFields();
        for (int16_t i = 0; i < fields.GetCount(); ++i)
            if (fields.GetAt(i) != m_existing)
                m_objects.push_back(new CDrawFieldObj(fields.GetAt(i), 1, kOtherColor));
    }
    m_objects.push_back(new CWorkingFieldObj(m_working, kWorkingColor));
}

CFieldEditDlg::~CFieldEditDlg() {
    // The monitor must not paint objects that are gone.
    if (m_monitor.GetSafeHwnd())
        m_monitor.SetObjects(nullptr);
    // The window goes while the control members bound to it still exist; they are destroyed only
    // after this body has run.
    if (GetSafeHwnd())
        DestroyWindow();
    // The dialog owns the drawing objects it created in the constructor. The fields and the room
    // they show are not deleted here.
    while (!m_objects.empty()) {
        delete m_objects.back();
        m_objects.pop_back();
    }
}

int16_t CFieldEditDlg::Type() const {
    return m_working->GetType();
}

void CFieldEditDlg::DoDataExchange(CDataExchange* dx) {
    COrvDialog::DoDataExchange(dx);
    DDX_Control(dx, m_layout.nameEdit, m_name);
    // The windows are attached to these control objects by address, so m_edits gets its size in
    // the constructor and must not grow or shrink afterwards.
    for (std::size_t i = 0; i < m_edits.size(); ++i)
        DDX_Control(dx, m_layout.edits[i].id, m_edits[i]);
}

// Null when the layout has no edit for the value, so callers have to test the result.
COrvNumEdit* CFieldEditDlg::Edit(FieldValue value) {
    for (std::size_t i = 0; i < m_edits.size(); ++i)
        if (m_layout.edits[i].value == value)
            return &m_edits[i];
    return nullptr;
}

// The order counts: the controls must be bound before texts and values go into them, and the
// monitor needs its objects before it is fitted to them. Returning TRUE leaves the initial focus
// to Windows.
BOOL CFieldEditDlg::OnInitDialog() {
    COrvDialog::OnInitDialog();
    SetCaption(m_captionText);
    SetTexts();
    m_name.SetLimits(kFieldNameLength, FALSE);
    m_name.SetText(m_working->GetName().c_str());
    ShowValues();
    ShowOwnControls();
    CreateMonitorOverPlaceholder(m_monitor, this, m_layout.preview);
    m_monitor.SetObjects(&m_objects);
    m_monitor.ResetFit();
    return TRUE;
}

void CFieldEditDlg::SetTexts() {
    SetControlText(IDOK, kCaptionOk);
    SetControlText(IDCANCEL, kCaptionCancel);
    for (const auto& [id, text] : m_layout.texts)
        SetControlText(id, text);
}

void CFieldEditDlg::ShowValues() {
    // Filling an edit raises EN_CHANGE. With the flag down OnValueChange ignores it; otherwise the
    // first filled edits would write the still unfilled ones back into the working field.
    m_valuesReady = false;
    for (std::size_t i = 0; i < m_edits.size(); ++i) {
        const FieldEditDef& def = m_layout.edits[i];
        m_edits[i].SetRange(def.minimum, def.maximum, TRUE, TRUE, def.digits, def.decimals, FALSE);
        const double value = ValueOf(*m_working, def.value);
        if (def.value == FieldValue::Lanes)
            m_edits[i].SetShort(static_cast<short>(value));
        else
            m_edits[i].SetFloat(static_cast<float>(value) + 0.0f); // never "-0.00"
    }
    m_valuesReady = true;
}

// Works in two passes, so that false means the working field is untouched: one invalid width also
// holds back a valid new length. The result is true only after sizes, position and rotation have
// all been written.
bool CFieldEditDlg::WriteBasicValues() {
    for (std::size_t i = 0; i < m_edits.size(); ++i)
        if (IsBasic(m_layout.edits[i].value) && !m_edits[i].Validate(FALSE))
            return false;
    for (std::size_t i = 0; i < m_edits.size(); ++i)
        SetSize(*m_working, m_layout.edits[i].value, m_edits[i].GetFloat());
    // A layout without an edit for an axis or the rotation gets 0 here, so that part of the
    // placement is reset and not kept.
    const auto number = [this](FieldValue value) {
        COrvNumEdit* edit = Edit(value);
        return edit ? edit->GetDouble() : 0.0;
    };
    CPlacement placement = m_working->GetPlacement();
    placement.SetPosition(CVector3D(static_cast<float>(number(FieldValue::X)),
                                    static_cast<float>(number(FieldValue::Y)),
                                    static_cast<float>(number(FieldValue::Z))),
                          kAimTilt90);
    // Only the rotation comes from an edit; the other angles are set to zero whatever they were.
    // An entry of 90 is stored as about 1.5708.
    placement.SetAngles(number(FieldValue::Rot) * kRadians, 0.0, 0.0, 0.0);
    m_working->SetPlacement(placement);
    return true;
}

// While a basic edit is invalid, the field and the preview keep the last state in which all were
// valid. Lanes and reserve do not block the update, since WriteOptionalValues tests each of them
// itself.
void CFieldEditDlg::OnValueChange() {
    if (!m_valuesReady || !WriteBasicValues())
        return;
    WriteOptionalValues();
    RefreshPreview();
}

void CFieldEditDlg::RefreshPreview() {
    // Counted before the window test, so a refresh counts even when there is no monitor to paint.
    ++m_refreshCount;
    if (!m_monitor.GetSafeHwnd())
        return;
    // The changed field may no longer fit the old view, so the fit is dropped before repainting.
    // UpdateWindow paints at once, without waiting for the message queue.
    m_monitor.ResetFit();
    m_monitor.Invalidate();
    m_monitor.UpdateWindow();
}

bool CFieldEditDlg::NameIsValid() {
    // The edit takes a text the program set as filled: a blank default
    // name must still be refused.
    const std::string text = m_name.GetText();
    // A text of only spaces and tabs fails the first test and never reaches Validate; "  A" passes
    // it and is then judged by the edit.
    return text.find_first_not_of(" \t") != std::string::npos && m_name.Validate(FALSE);
}

// An invalid text is not stored: the working field keeps the last name that passed while the user
// is still typing.
void CFieldEditDlg::OnNameChange() {
    if (NameIsValid())
        m_working->SetName(m_name.GetText());
}

void CFieldEditDlg::OnZoomIn() {
    if (m_monitor.GetSafeHwnd())
        m_monitor.ExecuteCommand(0);
}

void CFieldEditDlg::OnZoomOut() {
    if (m_monitor.GetSafeHwnd())
        m_monitor.ExecuteCommand(1);
}

// Closes the dialog only when the name, each used edit and the coordinator's check have passed, in
// that order. Every earlier return leaves it open with the entries as they are.
void CFieldEditDlg::OnOK() {
    if (!NameIsValid()) {
        ShowMessage(kMessageWarning, m_layout.missingNameMessage);
        FocusControl(m_layout.nameEdit);
        return;
    }
    OnNameChange();
    for (std::size_t i = 0; i < m_edits.size(); ++i) {
        // Edits the type does not use are hidden; an invalid number in one would stop OK with the
        // focus on a control the user cannot see.
        if (!UsesValue(m_layout.edits[i].value))
            continue;
        if (!m_edits[i].Validate(TRUE)) {
            FocusControl(m_layout.edits[i].id);
            return;
        }
    }
    // Every edit holds a valid number now: the working field shows them all.
    WriteBasicValues();
    // Run again although changes are stored as they are typed: an earlier change may have been
    // held back by another edit that was invalid then.
    WriteOptionalValues();
    int code = 0;
    // Both callbacks are optional. Without a check the field counts as accepted, and without a
    // commit the dialog still ends with IDOK. After a refusal, code selects the edit to go to: 149
    // leads to the name, 161 to the size.
    if (!m_coordinator.check || m_coordinator.check(m_existing, *m_working, m_mode, code)) {
        if (m_coordinator.commit)
            m_coordinator.commit(m_existing, m_working, m_mode);
        EndDialog(IDOK);
        return;
    }
    if (Contains(kNameMessages, code))
        FocusControl(m_layout.nameEdit);
    else if (Contains(kSizeMessages, code))
        FocusControl(m_layout.firstSizeEdit);
}

// Matches the ids from the layout at run time, so dialogs with other templates can share this
// handler. Whatever is not matched, OK and Cancel among them, goes to the base class.
BOOL CFieldEditDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (code == EN_CHANGE) {
        if (id == m_layout.nameEdit) {
            OnNameChange();
            return TRUE;
        }
        for (const FieldEditDef& def : m_layout.edits) {
            if (def.id == id) {
                OnValueChange();
                return TRUE;
            }
        }
    }
    if (code == BN_CLICKED && (id == m_layout.zoomIn || id == m_layout.zoomOut)) {
        if (id == m_layout.zoomIn)
            OnZoomIn();
        else
            OnZoomOut();
        return TRUE;
    }
    return COrvDialog::OnCommand(wParam, lParam);
}

CApplFieldDlg::CApplFieldDlg(CField* existing, CField* working, FieldCoordinator coordinator,
                             CProjData* project, int captionText, int mode, CWnd* parent)
    : CFieldEditDlg(GeneralLayout(), existing, working, std::move(coordinator), project,
                    captionText, mode, parent) {
    // Type() reads the working field, which the base constructor has already set. A help context
    // of 0 leaves the help id unset.
    if (const UINT help = FieldHelpContext(Type()))
        SetHelpID(help);
}

void CApplFieldDlg::DoDataExchange(CDataExchange* dx) {
    CFieldEditDlg::DoDataExchange(dx);
    // Both buttons are bound for every type, so the template must contain them even though only
    // the dual carriageway shows them.
    DDX_Control(dx, kRightHandId, m_rightHand);
    DDX_Control(dx, kLeftHandId, m_leftHand);
}

// Must agree with what ShowValues hides and WriteOptionalValues stores: a single carriageway uses
// lanes but no reserve, a dual one uses both, other types neither.
bool CApplFieldDlg::UsesValue(FieldValue value) const {
    if (value == FieldValue::Lanes)
        return IsCarriageway(Type());
    if (value == FieldValue::Reserve)
        return IsDual(Type());
    return true;
}

void CApplFieldDlg::SetTexts() {
    CFieldEditDlg::SetTexts();
    if (!IsDual(Type()))
        for (const int id : kDualOnlyControls)
            SetControlState(id, kStateHidden);
    if (!IsCarriageway(Type()))
        SetControlState(kLanesLabel, kStateHidden);
}

// Hides the unused edits only after the base class has filled them; the lanes label is hidden in
// SetTexts.
void CApplFieldDlg::ShowValues() {
    CFieldEditDlg::ShowValues();
    if (!IsCarriageway(Type()))
        SetControlState(kLanesId, kStateHidden);
    if (!IsDual(Type()))
        SetControlState(kReserveId, kStateHidden);
}

void CApplFieldDlg::ShowDrivingSide() {
    if (!IsDual(Type())) {
        SetControlState(kRightHandId, kStateHidden);
        SetControlState(kLeftHandId, kStateHidden);
        return;
    }
    // Only 1 means left. Any other stored value shows as right and is written back as 0 by
    // StoreDrivingSide.
    const bool left = m_working->GetDrivingSide() == 1;
    m_leftHand.SetCheck(left ? 1 : 0);
    m_rightHand.SetCheck(left ? 0 : 1);
}

void CApplFieldDlg::StoreDrivingSide() {
    m_working->SetDrivingSide(m_leftHand.GetCheck() == 1 ? 1 : 0);
}

// Each value is stored on its own: an invalid entry leaves the field's former value and does not
// stop the others. With an invalid reserve, a dual carriageway still gets its lanes and driving
// side.
void CApplFieldDlg::WriteOptionalValues() {
    if (IsCarriageway(Type()))
        if (COrvNumEdit* lanes = Edit(FieldValue::Lanes); lanes && lanes->Validate(FALSE))
            m_working->SetLanes(lanes->GetShort());
    if (!IsDual(Type()))
        return;
    if (COrvNumEdit* reserve = Edit(FieldValue::Reserve); reserve && reserve->Validate(FALSE))
        m_working->SetCentralReserve(reserve->GetFloat());
    StoreDrivingSide();
}

BOOL CApplFieldDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED && (id == kRightHandId || id == kLeftHandId)) {
        // Takes the same path as a typed value, which stores the driving side through
        // WriteOptionalValues. If a basic edit is invalid at that moment, the choice stays in the
        // buttons until a later change or OK stores it.
        OnValueChange();
        return TRUE;
    }
    return CFieldEditDlg::OnCommand(wParam, lParam);
}
