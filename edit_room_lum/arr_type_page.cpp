// What the arrangement type pages share.
#include "edit_room_lum/arr_type_page.h"

#include <memory>
#include <vector>

#include "controls/message.h"
#include "edit_room_lum/arr_sheet.h"
#include "edit_room_lum/lum_index.h"
#include "model/arrangement.h"
#include "project/proj_data.h"

IMPLEMENT_DYNAMIC(CArrTypePage, COrvPropertyPage)

CArrTypePage::CArrTypePage(UINT templateId, int captionText, CArr* arr, CArrSheet* sheet,
                           int nameLabel, int nameEdit, int nameText, int emptyNameMessage,
                           int nameInUseMessage, std::span<const NumField> fields,
                           std::span<const Text> texts)
    : COrvPropertyPage(templateId, captionText), m_arr(arr), m_sheet(sheet), m_nameLabel(nameLabel),
      m_nameEdit(nameEdit), m_nameText(nameText), m_emptyNameMessage(emptyNameMessage),
      m_nameInUseMessage(nameInUseMessage), m_fields(fields), m_texts(texts) {
    // The members start with the arrangement's values, cast to float as in NameOrFrameChanged, so
    // an untouched page counts as unchanged.
    const CPlacement& frame = arr->GetPlacement();
    m_nameTyped = arr->GetName();
    m_position = frame.GetPosition();
    m_rot = static_cast<float>(frame.GetRot());
    m_tilt90 = static_cast<float>(frame.GetTilt90());
    m_tilt0 = static_cast<float>(frame.GetTilt0());
    // The edits are built in place in the map. Its nodes never move, so each control keeps its
    // address once DoDataExchange has bound it to a window.
    for (const NumField& f : m_fields)
        m_edits.try_emplace(f.edit);
}

void CArrTypePage::DoDataExchange(CDataExchange* dx) {
    COrvPropertyPage::DoDataExchange(dx);
    DDX_Control(dx, m_nameEdit, m_name);
    for (auto& [id, edit] : m_edits)
        DDX_Control(dx, id, edit);
}

// Only ids from the page's field table are allowed; at() throws std::out_of_range for any other.
COrvNumEdit& CArrTypePage::Edit(int id) {
    return m_edits.at(id);
}

BOOL CArrTypePage::OnInitDialog() {
    COrvPropertyPage::OnInitDialog();
    SetControlText(m_nameLabel, m_nameText);
    for (const Text& t : m_texts)
        SetControlText(t.id, t.text);
    m_name.SetLimits(kArrNameLength, FALSE);
    m_name.SetText(m_arr->GetName());
    for (const NumField& f : m_fields) {
        // A label id of 0 marks an edit without a label of its own.
        if (f.label)
            SetControlText(f.label, f.text);
        Edit(f.edit).SetRange(f.minimum, f.maximum, f.minimumInclusive ? TRUE : FALSE,
                              f.maximumInclusive ? TRUE : FALSE, f.digits, f.decimals, FALSE);
    }
    return TRUE;
}

std::string CArrTypePage::TypedName() {
    return m_name.GetText();
}

bool CArrTypePage::CheckName() {
    const std::string name = TypedName();
    // 0 stands for an accepted name; the arrangement's present name is accepted without a search.
    int message = 0;
    if (name.empty())
        message = m_emptyNameMessage;
    else if (name != m_arr->GetName()) {
        // The edited arrangement keeps its project name until the commit.
        const CArr* other = m_sheet->GetProjData()->GetArrs().FindByName(name);
        // Renaming from A to B and then back to A before the commit finds the edited arrangement
        // itself under A, which is no conflict.
        if (other && other != m_sheet->GetEditedArr())
            message = m_nameInUseMessage;
    }
    if (!message)
        return true;
    ShowMessage(kMessageError, message);
    FocusControl(m_nameEdit);
    return false;
}

bool CArrTypePage::ValidateAll(std::initializer_list<int> ids) {
    for (const int id : ids)
        if (!Edit(id).Validate(TRUE))
            return false;
    return true;
}

bool CArrTypePage::AllValid(std::initializer_list<int> ids) {
    for (const int id : ids)
        if (!Edit(id).Validate(FALSE))
            return false;
    return true;
}

// A rot id of 0 stands for a page without angle edits, and the other two angle ids are then not
// looked at.
void CArrTypePage::ShowFrame(const FrameEdits& ids) {
    Edit(ids.x).SetFloat(m_position.x);
    Edit(ids.y).SetFloat(m_position.y);
    Edit(ids.z).SetFloat(m_position.z);
    if (!ids.rot)
        return;
    ShowAngle(ids.rot, m_rot);
    ShowAngle(ids.tilt90, m_tilt90);
    ShowAngle(ids.tilt0, m_tilt0);
}

void CArrTypePage::ReadFrame(const FrameEdits& ids) {
    m_position = CVector3D(Value(ids.x), Value(ids.y), Value(ids.z));
    // Without angle edits the angle members keep the values they had.
    if (!ids.rot)
        return;
    m_rot = Angle(ids.rot);
    m_tilt90 = Angle(ids.tilt90);
    m_tilt0 = Angle(ids.tilt0);
}

bool CArrTypePage::NameOrFrameChanged(bool angles) const {
    const CPlacement& frame = m_arr->GetPlacement();
    if (m_nameTyped != m_arr->GetName() || m_position != frame.GetPosition())
        return true;
    // The frame's angles are cast to float before comparing because the members are floats: 0.1 as
    // a float differs from 0.1 as a double, and an untouched angle would look changed.
    return angles && (m_rot != static_cast<float>(frame.GetRot()) ||
                      m_tilt90 != static_cast<float>(frame.GetTilt90()) ||
                      m_tilt0 != static_cast<float>(frame.GetTilt0()));
}

CPlacement CArrTypePage::Frame(const CVector3D& position, float rot, float tilt90,
                               float tilt0) const {
    // Starting from a copy keeps whatever else the placement holds beyond position and angles.
    CPlacement frame = m_arr->GetPlacement();
    frame.SetPosition(position, kAimTilt90);
    frame.SetAngles(rot, tilt90, tilt0, 0.0);
    return frame;
}

// m_arr has to be the sheet's working arrangement, because Regenerate and Reposition read the rule
// from there and not from an argument.
bool CArrTypePage::ApplyRule(bool regenerate, const std::function<void(CArr&)>& apply) {
    // The backup serves twice: as the previous rule, from which Reposition turns polar luminaires,
    // and as the state to return to.
    const CArr backup = *m_arr;
    apply(*m_arr);
    // Plain copies of the working luminaires to go back to.
    std::vector<std::unique_ptr<CLum>> copies;
    if (regenerate) {
        m_sheet->Regenerate();
    } else {
        CListLum& lums = m_sheet->GetWorkingLums();
        for (int16_t i = 0; i < lums.GetCount(); ++i)
            copies.push_back(std::make_unique<CLum>(*lums.GetAt(i)));
        m_sheet->Reposition(&backup);
    }
    // Null checks the working luminaires as they now stand. While editing, a problem only warns
    // and the result is true, so the new rule stays; the restore below runs only when the check
    // refuses.
    if (m_sheet->CheckArrangement(*m_arr, nullptr))
        return true;
    *m_arr = backup;
    CListLum& lums = m_sheet->GetWorkingLums();
    // The saved values are assigned into the existing luminaires, so pointers to them stay valid.
    for (size_t i = 0; i < copies.size() && i < static_cast<size_t>(lums.GetCount()); ++i)
        *lums.GetAt(static_cast<int16_t>(i)) = *copies[i];
    m_sheet->UpdateView();
    return false;
}

BOOL CArrTypePage::ApplyChanges(bool changed, bool counts,
                                const std::function<void(CArr&)>& apply) {
    if (!changed)
        return TRUE;
    // The flag is set before the attempt and cleared only after a success. A page can therefore
    // pass it in again on the next leave, even if the counts have not changed since.
    if (counts)
        m_countsChanged = 1;
    if (!ApplyRule(counts, apply)) {
        // After a refusal the working arrangement holds the old rule again while the page still
        // shows the new values.
        m_reapply = 1;
        return FALSE;
    }
    m_reapply = 0;
    m_countsChanged = 0;
    return TRUE;
}
