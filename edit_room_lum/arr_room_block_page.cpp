// The room block page of the arrangement sheet.
#include "edit_room_lum/arr_room_block_page.h"

#include <cmath>
#include <vector>

#include "base/numbers.h"
#include "calc/room.h"
#include "controls/control_ops.h"
#include "controls/message.h"
#include "drawing/draw_screen_axes.h"
#include "drawing/view_projection.h"
#include "edit_room_lum/arr_sheet.h"
#include "edit_room_lum/lum_index.h"
#include "edit_room_lum/lum_view_page.h"
#include "edit_room_lum/lumen_method.h"
#include "model/arrangement.h"
#include "photometry/lum_dat.h"
#include "photometry/lum_type.h"
#include "project/proj_data.h"

// Lays out one block of luminaires over a room and shows the result live in a top view.
// UpdatePreview reads the edits and builds a temporary arrangement from them, while the layout
// members hold the values last taken over by a button or by leaving the page. OnKillActive applies
// those members to the working arrangement through the sheet, after saving a backup that Restore
// puts back when a check refuses. Code that writes several edits must hold m_guard at zero, or
// each write could rebuild the preview from a half-filled page. m_generated marks a layout made by
// OnGenerate until the page is next activated.
IMPLEMENT_DYNAMIC(CArrRoomBlockPage, CArrTypePage)

namespace {

constexpr int kCaption = 2021;
constexpr int kEmptyName = 201;
constexpr int kNameInUse = 202;
// Messages.
constexpr int kNoRequiredIlluminance = 34;
constexpr int kNoFluxCodes = 35;
constexpr int kNoLampFlux = 36;
constexpr int kNoLamps = 37;
constexpr int kNoEstimate = 38;
constexpr int kNoLayout = 39;
constexpr int kNoType = 239;
constexpr int kOverlap = 240;
// Angle differences below this are none.
constexpr float kAngleTolerance = kFloatEpsilon;
constexpr COLORREF kRulerColor = RGB(0, 0, 0);

using P = CArrRoomBlockPage;
constexpr CArrTypePage::NumField kFields[] = {
    {6267, P::kRotEdit, 381, "-360", "360", true, true, 3, 1},
    {6269, P::kTilt90Edit, 382, "-180", "180", true, true, 3, 1},
    {6268, P::kTilt0Edit, 383, "-180", "180", true, true, 3, 1},
    {6257, P::kLengthEdit, 369, "0", "100", true, false, 2, 3},
    {6271, P::kWidthEdit, 370, "0", "100", true, false, 2, 3},
    {6264, P::kNeededEdit, 378, "0", "9999", true, true, 4, 0},
    {6261, P::kCountXEdit, 373, "1", "100", true, true, 3, 0},
    {6273, P::kSpacingXEdit, 374, "0", "2000", true, false, 3, 2},
    {6262, P::kCountYEdit, 375, "1", "100", true, true, 3, 0},
    {6275, P::kSpacingYEdit, 376, "0", "2000", true, false, 3, 2},
    {6272, P::kXEdit, 362, "-1000", "1000", false, false, 3, 2},
    {6274, P::kYEdit, 363, "-1000", "1000", false, false, 3, 2},
    {6276, P::kZEdit, 368, "-1000", "1000", false, false, 3, 2},
};
constexpr CArrTypePage::Text kTexts[] = {{6236, 371},
                                         {6270, 380},
                                         {P::kDetailsButton, 2022},
                                         {6265, 2020},
                                         {6239, 377},
                                         {P::kGenerateButton, 379},
                                         {6235, 361},
                                         {6258, 2023},
                                         {6259, 2023},
                                         {6266, 372},
                                         {P::kRegularButton, 664},
                                         {P::kCentreButton, 663},
                                         {6238, 367}};
// The last three slots stay 0: the angle edits of this page hold the aiming of the luminaires,
// which goes through SetLumAngles, and not angles of the frame.
constexpr CArrTypePage::FrameEdits kFrame = {P::kXEdit, P::kYEdit, P::kZEdit, 0, 0, 0};

// The ten edits of the block's geometry, in the order they are checked.
#define ORV_ROOM_BLOCK_GEOMETRY                                                                    \
    P::kXEdit, P::kYEdit, P::kZEdit, P::kRotEdit, P::kTilt0Edit, P::kTilt90Edit, P::kCountXEdit,   \
        P::kSpacingXEdit, P::kCountYEdit, P::kSpacingYEdit

// Tells OnCommand which edits rebuild the preview. The needed count is not among them, so typing
// there changes nothing until Generate is pressed.
bool IsGeometryEdit(int id) {
    for (const int g : {ORV_ROOM_BLOCK_GEOMETRY})
        if (g == id)
            return true;
    return false;
}

// The first coordinate of a block of n at the spacing centred on a side
// from `corner` of `length`, to the centimetre.
float Centred(float corner, float length, int16_t n, float spacing) {
    // With corner 0, length 6, n 3 and spacing 2 the middle is 3, half the span from first to last
    // is (3 - 1) * 2 / 2 = 2, and the first luminaire lands at 1, the last at 5. A single
    // luminaire stays in the middle whatever the spacing is.
    float at = corner + length / 2.0f;
    if (n > 1)
        at -= static_cast<float>(n - 1) * spacing / 2.0f;
    // Just the first coordinate is rounded and not the spacing, so the block can sit up to half a
    // centimetre off centre: length 7 with 3 at 7/3 gives 1.1667, which becomes 1.17.
    return std::round(at * 100.0f) / 100.0f;
}

} // namespace

CArrRoomBlockPage::CArrRoomBlockPage(CArr* arr, CArrSheet* sheet)
    : CArrTypePage(kTemplateId, kCaption, arr, sheet, 6260, kNameEdit, 384, kEmptyName, kNameInUse,
                   kFields, kTexts),
      m_countX(arr->GetCount1()), m_countY(arr->GetCount2()), m_spacingX(arr->GetSpacing1()),
      m_spacingY(arr->GetSpacing2()), m_type(arr->GetLumType()) {
    const CPlacement& aiming = arr->GetLumPlacement();
    // The members are float, so a later comparison has to cast the stored angle to float as well,
    // or an untouched angle could look changed.
    m_lumRot = static_cast<float>(aiming.GetRot());
    m_lumTilt0 = static_cast<float>(aiming.GetTilt0());
    m_lumTilt90 = static_cast<float>(aiming.GetTilt90());
}

// Both lists hold raw pointers owned by this page; emptying them without these two helpers would
// leak their elements.
CArrRoomBlockPage::~CArrRoomBlockPage() {
    DeleteObjects();
    DeletePreview();
}

void CArrRoomBlockPage::DoDataExchange(CDataExchange* dx) {
    CArrTypePage::DoDataExchange(dx);
    DDX_Control(dx, kTypeCombo, m_types);
}

void CArrRoomBlockPage::DeletePreview() {
    // The index is signed on purpose: an empty list starts at -1 and the loop is skipped.
    for (int16_t i = static_cast<int16_t>(m_preview.GetCount() - 1); i >= 0; --i)
        delete m_preview.GetAt(i);
    m_preview.RemoveAll();
}

void CArrRoomBlockPage::DeleteObjects() {
    for (auto it = m_objects.rbegin(); it != m_objects.rend(); ++it)
        delete *it;
    // The monitor keeps working with this same array, so no deleted pointer may stay in it.
    m_objects.clear();
}

BOOL CArrRoomBlockPage::OnInitDialog() {
    CArrTypePage::OnInitDialog();
    ShowFrame(kFrame);
    ShowAngle(kRotEdit, m_lumRot);
    ShowAngle(kTilt90Edit, m_lumTilt90);
    ShowAngle(kTilt0Edit, m_lumTilt0);
    // Length and width are output: ShowTypeData fills them from the housing of the selected type,
    // and nothing reads them back.
    SetControlState(kLengthEdit, kStateReadOnly);
    SetControlState(kWidthEdit, kStateReadOnly);
    Edit(kNeededEdit).SetFloat(m_needed);
    ShowLayout();
    const CListLumType& types = Sheet().GetProjData()->GetLumTypes();
    // Each row carries the pointer of its type, so a selection is matched by pointer and two types
    // of the same name stay distinct.
    for (int16_t i = 0; i < types.GetCount(); ++i)
        m_types.AddObjectItem(types.GetAt(i)->GetName(), types.GetAt(i));
    CreateMonitorOverPlaceholder(m_monitor, this, kPreview);
    // The monitor gets the address of the array once. BuildPreviewObjects refills it in place, and
    // a refit and a redraw are then enough to show the new content.
    m_monitor.SetObjects(&m_objects);
    m_monitor.SetViewType(kViewTop);
    m_monitor.ResetFit();
    // Set last, when the edits, the type list and the monitor are ready: from here on a change in
    // a geometry edit rebuilds the preview.
    m_guard = 1;
    return TRUE;
}

void CArrRoomBlockPage::ShowLayout() {
    // The old guard is put back instead of a plain 1, because OnGenerate calls this with the guard
    // already at 0 and goes on writing angles afterwards.
    const int guard = m_guard;
    m_guard = 0;
    Edit(kCountXEdit).SetShort(m_countX);
    Edit(kCountYEdit).SetShort(m_countY);
    Edit(kSpacingXEdit).SetFloat(m_spacingX);
    Edit(kSpacingYEdit).SetFloat(m_spacingY);
    Edit(kXEdit).SetFloat(m_position.x);
    Edit(kYEdit).SetFloat(m_position.y);
    Edit(kZEdit).SetFloat(m_position.z);
    m_guard = guard;
}

BOOL CArrRoomBlockPage::OnSetActive() {
    // A generated layout counts as such until the page is entered again. From then on the preview
    // starts from the working arrangement and can keep its individually edited luminaires.
    m_generated = 0;
    // When the type is not found in the list, the sizes and the estimate are left as they are.
    if (m_types.SelectItemData(reinterpret_cast<DWORD_PTR>(m_arr->GetLumType())) >= 0)
        ShowTypeData(m_arr->GetLumType());
    // The definition page may have aimed the luminaires meanwhile.
    const CPlacement& aiming = m_arr->GetLumPlacement();
    m_lumRot = static_cast<float>(aiming.GetRot());
    m_lumTilt0 = static_cast<float>(aiming.GetTilt0());
    m_lumTilt90 = static_cast<float>(aiming.GetTilt90());
    const int guard = m_guard;
    // All three angles are written under the guard, so the preview is rebuilt once below and not
    // with one new and two old angles.
    m_guard = 0;
    ShowAngle(kRotEdit, m_lumRot);
    ShowAngle(kTilt90Edit, m_lumTilt90);
    ShowAngle(kTilt0Edit, m_lumTilt0);
    m_guard = guard;
    UpdatePreview();
    return CArrTypePage::OnSetActive();
}

CLumType* CArrRoomBlockPage::SelectedType() const {
    // Reads back the pointer stored with the row in OnInitDialog. The callers on this page handle
    // a null result, so a new caller has to do so too.
    return reinterpret_cast<CLumType*>(m_types.GetSelItemData());
}

void CArrRoomBlockPage::ShowTypeData(CLumType* type) {
    // Zero is what the page shows for no type, for a type without data and for a housing that is
    // none of the three shapes below.
    float length = 0, width = 0;
    const CLumDat* data = type ? type->GetLumDat() : nullptr;
    if (data) {
        const CLumShape& housing = data->GetGeometry();
        // Round housings have one size in plan, so the first length serves as both length and
        // width.
        if (housing.kind == kShapeSphere || housing.kind == kShapeCylinder)
            length = width = housing.length[0];
        else if (housing.kind == kShapeBox)
            length = housing.length[0], width = housing.length[1];
    }
    Edit(kLengthEdit).SetFloat(length);
    Edit(kWidthEdit).SetFloat(width);
    const float needed = type ? LumenMethodEstimate(*Sheet().GetProjData(), *type) : 0.0f;
    // Rounded to a tenth: 12.36 becomes 123.6 + 0.5 = 124.1, cut to 124, shown as 12.4. A result
    // of 0 sends OnGenerate into its explanation of why there is no estimate.
    Edit(kNeededEdit).SetFloat(std::floor(needed * 10.0f + 0.5f) * 0.1f);
}

void CArrRoomBlockPage::OnTypeSelected() {
    ShowTypeData(SelectedType());
    UpdatePreview();
}

BOOL CArrRoomBlockPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (code == BN_CLICKED) {
        switch (id) {
        case kGenerateButton:
            OnGenerate();
            return TRUE;
        case kRegularButton:
            OnRegular();
            return TRUE;
        case kCentreButton:
            OnCentre();
            return TRUE;
        case kDetailsButton:
            if (const CLumType* type = SelectedType())
                Sheet().ShowTypeDetails(*type);
            return TRUE;
        default:
            break;
        }
    } else if (id == kTypeCombo && code == CBN_SELCHANGE) {
        OnTypeSelected();
        return TRUE;
    } else if (code == EN_CHANGE && IsGeometryEdit(id)) {
        // There is no return here, so the base class still receives the change notification.
        UpdatePreview();
    }
    return CArrTypePage::OnCommand(wParam, lParam);
}

void CArrRoomBlockPage::OnGenerate() {
    CProjData& project = *Sheet().GetProjData();
    CLumType* type = SelectedType();
    if (!project.HasRoom() || !type)
        return;
    if (!Edit(kNeededEdit).Validate(TRUE))
        return;
    // The edit decides and not the estimate: a number typed over the one from ShowTypeData is laid
    // out as it stands.
    m_needed = Value(kNeededEdit);
    const CRoom& room = *project.GetRoom();
    if (m_needed > 0.0f) {
        int16_t nx = 0, ny = 0;
        float rot = 0.0f;
        // The results go into locals first, so a refused layout leaves the counts, spacings,
        // position and aiming of the page as they were.
        if (!ComputeRoomBlockLayout(room, *type, m_needed, nx, ny, rot)) {
            ShowMessage(kMessageError, kNoLayout);
            return;
        }
        m_countX = nx, m_countY = ny;
        // Dividing by the count leaves half a spacing at each wall: a width of 8 with 4 columns
        // gives a spacing of 2, and Centred puts the first column 1 from the corner. The height is
        // taken from the far corner of the room and replaces one typed before.
        m_spacingX = room.GetWidth() / nx;
        m_spacingY = room.GetLength() / ny;
        m_position = CVector3D(Centred(room.GetPosition().x, room.GetWidth(), nx, m_spacingX),
                               Centred(room.GetPosition().y, room.GetLength(), ny, m_spacingY),
                               room.GetFarCorner().z);
        // The layout yields a rotation but no tilt, so both tilts are reset and an earlier aiming
        // does not carry over into the new block.
        m_lumRot = rot, m_lumTilt0 = 0, m_lumTilt90 = 0;
        m_guard = 0;
        ShowLayout();
        ShowAngle(kRotEdit, m_lumRot);
        ShowAngle(kTilt90Edit, 0);
        ShowAngle(kTilt0Edit, 0);
        m_guard = 1;
        // Must be set before UpdatePreview, which reads it to drop the individual edits, the
        // mirroring and the quantity of the old arrangement.
        m_generated = 1;
        UpdatePreview();
        return;
    }
    // Why there is no estimate.
    const CLumDat* data = type->GetLumDat();
    // Several causes can hold at once and each gets its own message. The general message follows
    // when none of them applies; the test for lamps needs no flag because that message sits in its
    // else branch.
    bool shown = false;
    if (!(room.GetRequiredIlluminance() > 0.0f)) {
        ShowMessage(kMessageWarning, kNoRequiredIlluminance);
        shown = true;
    }
    if (!data || !data->HasCIECodes()) {
        ShowMessage(kMessageWarning, kNoFluxCodes);
        shown = true;
    }
    if (!data || !(data->GetLampFlux() > 0.0f)) {
        ShowMessage(kMessageWarning, kNoLampFlux);
        shown = true;
    }
    if (!data || data->GetNrOfLamps() <= 0)
        ShowMessage(kMessageWarning, kNoLamps);
    else if (!shown)
        ShowMessage(kMessageWarning, kNoEstimate);
}

void CArrRoomBlockPage::OnRegular() {
    const CProjData& project = *Sheet().GetProjData();
    // The counts are divisors below. Their lower limit of 1 in kFields is what keeps a zero out,
    // so the check has to come before the divisions.
    if (!project.HasRoom() || !ValidateAll({kCountXEdit, kCountYEdit}))
        return;
    const CRoom& room = *project.GetRoom();
    m_countX = Edit(kCountXEdit).GetShort();
    m_countY = Edit(kCountYEdit).GetShort();
    m_spacingX = room.GetWidth() / m_countX;
    m_spacingY = room.GetLength() / m_countY;
    // The spacings must be in their edits before OnCentre runs, since it reads them back from
    // there. The guard spares a preview of the new spacings at the old position.
    m_guard = 0;
    Edit(kSpacingXEdit).SetFloat(m_spacingX);
    Edit(kSpacingYEdit).SetFloat(m_spacingY);
    m_guard = 1;
    OnCentre();
}

void CArrRoomBlockPage::OnCentre() {
    const CProjData& project = *Sheet().GetProjData();
    // The spacings are checked too, because here they are taken as typed and set how far the block
    // reaches to either side of the middle.
    if (!project.HasRoom() ||
        !ValidateAll({kCountXEdit, kSpacingXEdit, kCountYEdit, kSpacingYEdit}))
        return;
    const CRoom& room = *project.GetRoom();
    m_countX = Edit(kCountXEdit).GetShort();
    m_countY = Edit(kCountYEdit).GetShort();
    m_spacingX = Value(kSpacingXEdit);
    m_spacingY = Value(kSpacingYEdit);
    m_position.x = Centred(room.GetPosition().x, room.GetWidth(), m_countX, m_spacingX);
    m_position.y = Centred(room.GetPosition().y, room.GetLength(), m_countY, m_spacingY);
    // An invalid height does not stop the centring: the previous height stays in m_position, and
    // ShowLayout writes it over the invalid entry.
    if (Edit(kZEdit).Validate(FALSE))
        m_position.z = Value(kZEdit);
    ShowLayout();
    // ShowLayout writes under the guard and so triggers no rebuild by itself; the preview has to
    // be asked for here.
    UpdatePreview();
}

void CArrRoomBlockPage::UpdatePreview() {
    // While a value is half typed or out of range, the last preview stays on screen.
    if (!m_guard || !AllValid({ORV_ROOM_BLOCK_GEOMETRY}))
        return;
    DeletePreview();
    const int16_t nx = Edit(kCountXEdit).GetShort(), ny = Edit(kCountYEdit).GetShort();
    const float rot = Angle(kRotEdit), tilt90 = Angle(kTilt90Edit), tilt0 = Angle(kTilt0Edit);
    CLumType* type = SelectedType();
    // The rule is tried on a copy, so typing never touches the working arrangement; that happens
    // when the page is left.
    CArr copy = *m_arr;
    CPlacement frame = copy.GetPlacement();
    frame.SetPosition(CVector3D(Value(kXEdit), Value(kYEdit), Value(kZEdit)), kAimTilt90);
    copy.SetPlacement(frame);
    copy.SetLumAngles(rot, tilt90, tilt0, 0.0f);
    if (type)
        copy.SetLumType(type);
    copy.SetRoomBlock(nx, Value(kSpacingXEdit), ny, Value(kSpacingYEdit));
    // A generated block already holds the full number of luminaires. Mirroring or a quantity left
    // from the old arrangement must not add to it.
    if (m_generated) {
        copy.SetSymmetry(kMirrorNone, copy.GetXOrigin(), copy.GetYOrigin());
        copy.SetQuantity(1);
    }
    copy.GenerateLums(m_preview);
    const CListLum& working = Sheet().GetWorkingLums();
    // Luminaires are matched by index, which works just as long as both counts are the same. With
    // other counts, or after Generate, the plain generated ones are shown.
    const bool keepOwn = !m_generated && nx == m_arr->GetCount1() && ny == m_arr->GetCount2();
    const CPlacement& aiming = m_arr->GetLumPlacement();
    // While the three angles equal those of the arrangement, a luminaire keeps its own aiming. As
    // soon as one differs, each kept luminaire takes the angles of the page.
    const bool turned = rot != static_cast<float>(aiming.GetRot()) ||
                        tilt90 != static_cast<float>(aiming.GetTilt90()) ||
                        tilt0 != static_cast<float>(aiming.GetTilt0());
    for (int16_t i = 0; i < m_preview.GetCount(); ++i) {
        CLum* lum = m_preview.GetAt(i);
        if (keepOwn && i < working.GetCount()) {
            // The individually edited luminaire at its new place.
            const CVector3D at = lum->GetPosition(0);
            *lum = *working.GetAt(i);
            // The assignment copied the old place along with everything else, so the place just
            // generated for this index is put back.
            lum->SetPosition(at, 0);
            if (type && type != m_arr->GetLumType())
                lum->SetLumType(type);
            if (turned)
                lum->SetAngles(rot, tilt90, tilt0, 0.0);
        }
        // The copy goes with this function.
        lum->SetArrangement(m_arr);
    }
    BeginWaitCursor();
    BuildPreviewObjects(m_preview);
    // Before OnInitDialog has created the monitor there is no window to redraw, but the lists are
    // still filled.
    if (m_monitor.GetSafeHwnd()) {
        m_monitor.ResetFit();
        m_monitor.Invalidate();
    }
    EndWaitCursor();
}

void CArrRoomBlockPage::BuildPreviewObjects(const CListLum& lums) {
    BeginWaitCursor();
    DeleteObjects();
    m_objects.reserve(100);
    AppendLumPreviewObjects(m_objects, *Sheet().GetProjData(), lums,
                            Sheet().GetLinks().lumTypeCode);
    m_objects.push_back(new CDrawScreenAxesObj(nullptr, kRulerColor, 0));
    EndWaitCursor();
}

// m_countsChanged outlasts a refused leave, so the next attempt makes the luminaires anew even
// when the old counts have been typed again.
bool CArrRoomBlockPage::CountsChanged() const {
    return m_countsChanged || m_countX != m_arr->GetCount1() || m_countY != m_arr->GetCount2();
}

bool CArrRoomBlockPage::AnglesChanged() const {
    // An angle as the edits show it (a tenth of a degree) counts as
    // unchanged: leaving the page without a change keeps the aiming.
    const auto differs = [](float typed, double stored) {
        // A stored 0.5 rad is 28.648 degrees and shows as 28.6, which reads back as about 0.4992
        // rad. That equals the shown value, so it is no change. The second test covers a member
        // still holding the stored angle unrounded.
        const float shown =
            std::round(static_cast<float>(stored) * kPageRadToDeg * 10.0f) * 0.1f * kPageDegToRad;
        return std::fabs(typed - shown) > kAngleTolerance &&
               std::fabs(typed - static_cast<float>(stored)) > kAngleTolerance;
    };
    const CPlacement& aiming = m_arr->GetLumPlacement();
    return differs(m_lumRot, aiming.GetRot()) || differs(m_lumTilt90, aiming.GetTilt90()) ||
           differs(m_lumTilt0, aiming.GetTilt0());
}

// Compares the members and not the edits, so OnKillActive has to read the edits first. A generated
// layout counts as a change even if its numbers match the old ones, because it also resets the
// luminaires.
bool CArrRoomBlockPage::IsChanged() const {
    return m_generated || m_reapply || NameOrFrameChanged(false) || CountsChanged() ||
           m_spacingX != m_arr->GetSpacing1() || m_spacingY != m_arr->GetSpacing2() ||
           AnglesChanged() || m_type != m_arr->GetLumType();
}

void CArrRoomBlockPage::Restore(const CArr& backup, const std::vector<CLum>& kept) {
    *m_arr = backup;
    CListLum& lums = Sheet().GetWorkingLums();
    // With the same number of luminaires the saved values are copied back into the existing
    // objects, so pointers to them stay valid and individual edits return.
    if (static_cast<size_t>(lums.GetCount()) == kept.size()) {
        for (int16_t i = 0; i < lums.GetCount(); ++i)
            *lums.GetAt(i) = kept[static_cast<size_t>(i)];
        Sheet().UpdateView();
    } else {
        // Made anew: the restored rule's luminaires.
        Sheet().Regenerate();
    }
    // The edits still show the refused values while the arrangement is back at the old ones. The
    // flag makes the next leave apply and check them again even if they look unchanged.
    m_reapply = 1;
    UpdatePreview();
}

BOOL CArrRoomBlockPage::OnKillActive() {
    if (!COrvPropertyPage::OnKillActive())
        return FALSE;
    CLumType* type = SelectedType();
    if (!type) {
        ShowMessage(kMessageError, kNoType);
        FocusControl(kTypeCombo);
        return FALSE;
    }
    // Name and geometry must all pass before anything is stored, so a refusal up to here needs no
    // restoring.
    if (!CheckName() || !ValidateAll({ORV_ROOM_BLOCK_GEOMETRY}))
        return FALSE;
    m_nameTyped = TypedName();
    ReadFrame(kFrame);
    m_lumRot = Angle(kRotEdit);
    m_lumTilt0 = Angle(kTilt0Edit);
    m_lumTilt90 = Angle(kTilt90Edit);
    m_countX = Edit(kCountXEdit).GetShort();
    m_countY = Edit(kCountYEdit).GetShort();
    m_spacingX = Value(kSpacingXEdit);
    m_spacingY = Value(kSpacingYEdit);
    m_type = type;
    BeginWaitCursor();
    const bool changed = IsChanged();
    EndWaitCursor();
    // An unchanged page leaves the luminaires alone, and with them their individual edits.
    if (!changed)
        return TRUE;

    // The four differences must be taken now: once the arrangement below holds the new values, the
    // same comparisons would find none.
    const bool counts = CountsChanged();
    const bool typeChanged = type != m_arr->GetLumType();
    const bool angles = AnglesChanged();
    const bool spacings = m_spacingX != m_arr->GetSpacing1() || m_spacingY != m_arr->GetSpacing2();
    const CArr backup = *m_arr;
    // Copies by value, since the steps below may alter or replace the luminaires themselves.
    std::vector<CLum> kept;
    const CListLum& working = Sheet().GetWorkingLums();
    for (int16_t i = 0; i < working.GetCount(); ++i)
        kept.emplace_back(*working.GetAt(i));
    if (m_generated)
        Sheet().ResetLums();

    m_arr->SetName(m_nameTyped);
    CPlacement frame = m_arr->GetPlacement();
    frame.SetPosition(m_position, kAimTilt90);
    m_arr->SetPlacement(frame);
    // Angles are written when they really changed, so the rounding of the edits does not creep
    // into the stored aiming.
    if (angles)
        m_arr->SetLumAngles(m_lumRot, m_lumTilt90, m_lumTilt0, 0.0f);
    if (typeChanged)
        m_arr->SetLumType(type);
    m_arr->SetRoomBlock(m_countX, m_spacingX, m_countY, m_spacingY);

    bool ok = true;
    // Luminaires made anew come from the rule just stored, with its type and aiming, so the
    // separate steps of the other branch are not needed.
    if (counts) {
        m_countsChanged = 1;
        Sheet().Regenerate();
    } else {
        // After Generate, type and aiming are passed on to the luminaires even when the page shows
        // the old ones. Reposition is left for the case where neither is due.
        const bool retype = typeChanged || m_generated;
        const bool reaim = angles || m_generated;
        if (retype)
            ok = Sheet().ChangeLumType(type, true, false, &backup);
        if (ok && reaim)
            ok = Sheet().ChangeAiming(m_lumRot, m_lumTilt90, m_lumTilt0, CVector3D(0, 0, 0),
                                      kAimByAngles, !retype, false, &backup);
        if (!retype && !reaim)
            Sheet().Reposition(&backup);
    }
    ok = ok && Sheet().CheckArrangement(*m_arr, nullptr);
    // Moving the block as a whole does not raise the overlap question; a new count, type, angle or
    // spacing does. Answering no counts as a refusal and restores the backup.
    if (ok && (counts || typeChanged || angles || spacings) && Sheet().GetLinks().lumsOverlap &&
        Sheet().GetLinks().lumsOverlap(*m_arr) && ShowMessage(kMessageYesNo, kOverlap) == IDNO)
        ok = false;
    if (!ok) {
        Restore(backup, kept);
        return FALSE;
    }
    // Cleared on success alone, so a refused leave keeps both flags for the next attempt.
    m_reapply = 0;
    m_countsChanged = 0;
    Sheet().UpdateView();
    if (typeChanged)
        Sheet().SetLumTypeOnPage();
    return TRUE;
}
