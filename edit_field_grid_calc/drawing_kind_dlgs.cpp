//-----------------------------------------------------------------------------
// The four drawing editors: their templates, texts and edits.
//-----------------------------------------------------------------------------
#include "controls/message.h"
#include "edit_field_grid_calc/drawing_dlg.h"
#include "edit_field_grid_calc/drawing_values.h"
#include "model/drawing.h"

namespace {

// Positions and sizes in metres, angles in degrees.
DrawingEditField Position(int id) {
    // Both bounds are texts and count as valid, so -1000 and 1000 can be entered.
    return {id, "-1000", "1000", 4, 2};
}
DrawingEditField Size(int id) {
    // Zero is allowed, which lets a new rectangle or arc start with no size. The limit of 2000
    // equals the distance between the two position bounds.
    return {id, "0", "2000", 4, 2};
}
DrawingEditField Angle(int id) {
    // DrawingValues folds the end angle of an arc back towards this range, so a start of 300 with
    // a sweep of 120 is shown as 60 and not as 420.
    return {id, "-360", "360", 3, 1};
}

// The layouts are filled by position in the member order of DrawingDlgLayout. Most members are
// plain integers, so two swapped entries would still compile. The edits follow the order of
// DrawingValues, and the rotation has to stay last because CDrawingRectDlg::OnInitDialog sets the
// step on the last edit.
const DrawingDlgLayout kRectLayout = {
    5002,
    {178, 675},
    {116, 120},
    5006,
    {Position(5012), Position(5013), Position(5014), Size(5009), Size(5011),
     Angle(CDrawingRectDlg::kRotation)},
    5025,
    5015,
    5016,
    {{5026, 191},
     {5029, 183},
     {5030, 184},
     {5031, 676},
     {5019, 179},
     {5028, 180},
     {5027, 185},
     {5020, 181},
     {5021, 181},
     {5022, 181},
     {5023, 181},
     {5024, 181},
     {5018, 186},
     {5007, 883},
     {5008, 2090},
     {5015, 1526},
     {5016, 1530}},
};

// Six positions, the world coordinates of point A and then of point B. They go through the
// drawing's placement when read and written.
const DrawingDlgLayout kLineLayout = {
    5003,
    {203, 679},
    {117, 121},
    5032,
    {Position(5035), Position(5036), Position(5037), Position(5038), Position(5039),
     Position(5040)},
    5045,
    5041,
    5042,
    {{5046, 215},
     {5047, 205},
     {5048, 206},
     {5049, 212},
     {5043, 213},
     {5044, 214},
     {5033, 204},
     {5034, 210},
     {5041, 1527},
     {5042, 1531}},
};

// The edits are radius, start angle, end angle, although their control ids do not ascend. Sorting
// them by id would put the end angle where SetDrawingValues expects the radius.
const DrawingDlgLayout kArcLayout = {
    5004,
    {192, 677},
    {118, 122},
    5050,
    {Position(5056), Position(5057), Position(5058), Size(5054), Angle(5055), Angle(5053)},
    5066,
    5059,
    5060,
    {{5067, 201},
     {5070, 194},
     {5071, 195},
     {5072, 678},
     {5061, 924},
     {5068, 199},
     {5065, 202},
     {5069, 925},
     {5062, 927},
     {5064, 926},
     {5063, 929},
     {5051, 193},
     {5052, 930},
     {5059, 1528},
     {5060, 1532}},
};

// Just the position is numeric. The text itself has no entry here and goes through the
// ShowKindFields, KindFieldsValid, CheckKindFields and WriteKindFields overrides.
const DrawingDlgLayout kTextLayout = {
    5005,
    {931, 932},
    {119, 123},
    5073,
    {Position(5077), Position(5078), Position(5079)},
    5082,
    5080,
    5081,
    {{5083, 935},
     {5085, 940},
     {5086, 936},
     {5087, 937},
     {5088, 938},
     {5084, 939},
     {5075, 934},
     {5076, 2091},
     {5080, 1529},
     {5081, 1533}},
};

// The message when the text is too long.
constexpr int kMessageTextTooLong = 124;
// The rotation's step on the spin control, in degrees.
constexpr const char* kRotationStep = "2.0";

} // namespace

// ---------------------------------------------------------------------------
// Rectangle

CDrawingRectDlg::CDrawingRectDlg(CDrawing* target, DrawingEditCheck check, CProjData* project,
                                 int mode, CWnd* parent)
    : CDrawingKindDlg(kRectLayout, target, std::move(check), project, mode, parent) {}

void CDrawingRectDlg::DoDataExchange(CDataExchange* dx) {
    CDrawingKindDlg::DoDataExchange(dx);
    DDX_Control(dx, kSpin, m_spin);
}

BOOL CDrawingRectDlg::OnInitDialog() {
    // The base call attaches the edits and sets their ranges, so the step can be set only after
    // it.
    const BOOL result = CDrawingKindDlg::OnInitDialog();
    // With six edits this is index 5, the rotation.
    Edit(kRectLayout.edits.size() - 1).SetStep(kRotationStep);
    return result;
}

// ---------------------------------------------------------------------------
// Line

CDrawingLineDlg::CDrawingLineDlg(CDrawing* target, DrawingEditCheck check, CProjData* project,
                                 int mode, CWnd* parent)
    : CDrawingKindDlg(kLineLayout, target, std::move(check), project, mode, parent) {
    // A loaded line may have fewer points than the two the editor shows.
    CompleteLinePoints(WorkingCopy());
}

// ---------------------------------------------------------------------------
// Arc

CDrawingCircleDlg::CDrawingCircleDlg(CDrawing* target, DrawingEditCheck check, CProjData* project,
                                     int mode, CWnd* parent)
    : CDrawingKindDlg(kArcLayout, target, std::move(check), project, mode, parent) {}

// ---------------------------------------------------------------------------
// Text

CDrawingTextDlg::CDrawingTextDlg(CDrawing* target, DrawingEditCheck check, CProjData* project,
                                 int mode, CWnd* parent)
    : CDrawingKindDlg(kTextLayout, target, std::move(check), project, mode, parent) {
    // A text change takes the same path as a number change, so an invalid number also holds back
    // the text until it is corrected.
    MapNotify(kTextEdit, EN_CHANGE, [this] { OnValueChange(); });
}

void CDrawingTextDlg::DoDataExchange(CDataExchange* dx) {
    CDrawingKindDlg::DoDataExchange(dx);
    DDX_Control(dx, kTextEdit, m_text);
}

// Called by the base OnInitDialog while m_updating is off, so the change notification from setting
// the text is not written back.
void CDrawingTextDlg::ShowKindFields() {
    m_text.SetLimits(kDrawingTextLength, TRUE);
    m_text.SetWindowText(WorkingCopy().GetText());
}

bool CDrawingTextDlg::KindFieldsValid() {
    return m_text.Validate(FALSE) != FALSE;
}

// OnOK calls this after the name checks and before the numeric ones. Typing uses the silent
// KindFieldsValid instead, so the message appears only on OK.
bool CDrawingTextDlg::CheckKindFields() {
    if (KindFieldsValid())
        return true;
    ShowMessage(kMessageWarning, kMessageTextTooLong);
    FocusControl(kTextEdit);
    return false;
}

// OnValueChange calls this only after KindFieldsValid has passed. OnOK does not call it, because
// the last valid text is already in the working copy.
void CDrawingTextDlg::WriteKindFields() {
    WorkingCopy().SetText(m_text.GetWindowText());
}

// ---------------------------------------------------------------------------

int RunDrawingDialog(CDrawing& target, const DrawingEditCheck& check, CProjData* project, int mode,
                     CWnd* parent) {
    // The kind is a stored number and may match no case. It then falls through to IDCANCEL, and
    // the target stays as it is.
    switch (static_cast<DrawingKind>(target.GetKind())) {
    case DrawingKind::Rectangle:
        // The dialog is a temporary that lives until DoModal has returned. Its destructor then
        // frees the preview objects and the working copy.
        return CDrawingRectDlg(&target, check, project, mode, parent).DoModal();
    case DrawingKind::Line:
        return CDrawingLineDlg(&target, check, project, mode, parent).DoModal();
    case DrawingKind::Arc:
        return CDrawingCircleDlg(&target, check, project, mode, parent).DoModal();
    case DrawingKind::Text:
        return CDrawingTextDlg(&target, check, project, mode, parent).DoModal();
    }
    return IDCANCEL;
}
