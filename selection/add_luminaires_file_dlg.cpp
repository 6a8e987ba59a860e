//-----------------------------------------------------------------------------
// The photometric file dialog.
//-----------------------------------------------------------------------------
#include "selection/add_luminaires_file_dlg.h"

#include <filesystem>
#include <set>

#include "controls/control_ops.h"
#include "controls/control_text.h"
#include "controls/message.h"
#include "controls/string_printf.h"
#include "photometry/lum_dat.h"
#include "photometry/lum_type.h"
#include "readers/reader_stream.h"
#include "readers/vex_file_reader_any.h"
#include "selection/lum_type_selector.h"

namespace {

// Title, the OK and Cancel buttons.
constexpr int kTextTitle = 2672;
// These numbers reach the common dialog's own buttons through SetCommonControlText in
// OnInitDialog, apart from the pane's labels, which SetTexts fills.
constexpr int kTextOk = 2726;
constexpr int kTextCancel = 2727;
// Group of the maintenance factors, as fractions or as reciprocals.
constexpr int kTextFactorsReciprocal = 2661;
// SetTexts picks between this text and the reciprocal one with the same selector setting that
// ShownFactor and StoredFactor use, so that caption and numbers agree.
constexpr int kTextFactors = 2662;

// Messages (warnings).
constexpr int kMessageSameNames = 301;
// Compares the shown type with the types the selector already has, while kMessageSameNames
// concerns equal names within one multiple selection.
constexpr int kMessageNameExists = 311;
constexpr int kMessageNoFile = 313;
constexpr int kMessageNoLampCount = 321;
constexpr int kMessageNoLampFlux = 322;
constexpr int kMessageNoName = 328;

// The pane ends this many pixels below its lowest group.
constexpr int kPaneMargin = 10;

// Labels and their texts (the factor group's text depends on a setting).
constexpr std::pair<int, int> kLabelTexts[] = {
    {46034, 2607}, {46043, 2602}, {46052, 2604}, {46047, 2654}, {46050, 2601}, {46042, 2605},
    {46044, 2655}, {46045, 2656}, {46046, 2657}, {46054, 2673}, {46055, 2674}, {46036, 2658},
    {46053, 2660}, {46051, 2659}, {46049, 2663}, {46048, 2664}, {46108, 2609}};

// The ten controls of the luminaire data, read-only unless the host lets
// the user edit them.
constexpr int kLuminaireData[] = {46057, 46060, 46059, 46040, 46056,
                                  46058, 46037, 46054, 46033, 46055};

// The selected-luminaire section: the name and the maintenance factors.
constexpr int kSelectedSection[] = {46036, 46053, 46061, 46035, 46049, 46039, 46048, 46038};

} // namespace

// The selector must not be null: the body reads it at once, and nearly every later step asks it
// for a setting. The output list is held by reference and has to outlive the dialog, because
// DoModal adds to it after the window has closed.
CVexAddLuminairesFileDlg::CVexAddLuminairesFileDlg(const std::string& initialFolder,
                                                   const std::string& defaultExtension,
                                                   const std::string& filter,
                                                   const CListEInputFormat& allowedFormats,
                                                   CListLumType& output, CWnd* parent,
                                                   CVexLuminaireTypeSelector* selector)
    : COrvFileDialog(kTemplateId, kTextTitle, TRUE,
                     defaultExtension.empty() ? nullptr : defaultExtension.c_str(),
                     initialFolder.c_str(), nullptr, filter.c_str(), parent),
      m_defaultExtension(defaultExtension), m_allowedFormats(allowedFormats), m_output(output),
      m_selector(selector) {
    // The flag has to be in m_ofn before DoModal opens the window. The same setting later decides
    // between UpdateSelection and the single-file path, so it should not change while the dialog
    // runs.
    if (m_selector->GetMultipleSelection())
        m_ofn.Flags |= OFN_ALLOWMULTISELECT;
}

CVexAddLuminairesFileDlg::~CVexAddLuminairesFileDlg() {
    DestroyCache();
}

// Destroys every type still owned here. Types already handed over are not touched, because DoModal
// and OnSingleOK release their pointers first.
void CVexAddLuminairesFileDlg::DestroyCache() {
    m_cache.clear();
    m_current.reset();
}

// Starts with an empty cache, so types from an earlier run of the same object cannot be handed
// over again.
int CVexAddLuminairesFileDlg::DoModal() {
    DestroyCache();
    m_previousCount = 0;
    const int result = COrvFileDialog::DoModal();
    // A type is released only after Add has accepted it, since the list then owns it. A refused
    // type stays in the cache and is destroyed below. In single selection OnFileNameChange puts
    // nothing into the cache, so the loop has nothing to hand over; OnSingleOK has already passed
    // its types to the selector.
    if (result == IDOK)
        for (auto& [path, type] : m_cache)
            if (type && m_output.Add(type.get()))
                type.release();
    DestroyCache();
    return result;
}

// The caller owns the returned type; UpdateSelection and OnFileNameChange both put it into a
// unique_ptr at once.
CLumType* CVexAddLuminairesFileDlg::LoadLuminaireFile(const std::string& path) const {
    std::error_code error;
    // The overload with an error code reports a failed lookup as false instead of throwing, so an
    // unreachable path ends like a missing file.
    if (path.empty() || !std::filesystem::is_regular_file(path, error))
        return nullptr;
    CReaderStream stream;
    if (stream.Open(path) != CReaderStream::OpenResult::Ok)
        return nullptr;
    auto lumDat = std::make_unique<CLumDat>();
    CVexFileReaderAny reader(stream, path, m_allowedFormats,
                             [](int number) { return GetControlText(number); });
    if (!reader.Read(*lumDat))
        return nullptr;
    // The data set stays in its unique_ptr until the read has succeeded, so the early returns
    // above free it. From here on the new type holds it.
    auto* type = new CLumType(lumDat.release());
    type->SetName(type->FormatName(kLumTypeNameLength + 1));
    return type;
}

// Example: folder "D:/lum " and text "a.ldt" "b.ldt", both names quoted. The trailing blank goes
// and a slash is added, giving "D:/lum/". The first pair of quotes is at 0 and 6, the second at 8
// and 14, and pos then equals the length of 15, which ends the loop with D:/lum/a.ldt and
// D:/lum/b.ldt.
std::vector<std::string> CVexAddLuminairesFileDlg::ParseSelection(const std::string& selection,
                                                                  const std::string& folder) {
    std::string base = folder;
    while (!base.empty() && base.back() == ' ')
        base.pop_back();
    if (base.empty() || base.back() != '/')
        base += '/';
    std::vector<std::string> paths;
    if (selection.empty())
        return paths;
    // Without any quote the whole text is one name, so blanks inside it belong to the name and do
    // not separate.
    if (selection.find('"') == std::string::npos) {
        paths.push_back(base + selection);
        return paths;
    }
    std::string rest = selection;
    while (!rest.empty() && rest.back() == ' ')
        rest.pop_back();
    size_t pos = 0;
    while (pos < rest.size()) {
        const size_t open = rest.find('"', pos);
        if (open == std::string::npos) {
            // Text after the last name that is not a quoted name.
            if (rest.find_first_not_of(' ', pos) != std::string::npos)
                return {};
            break;
        }
        // An opening quote without its partner discards the names already found too, so a
        // half-typed list yields no files rather than some of them.
        const size_t close = rest.find('"', open + 1);
        if (close == std::string::npos)
            return {};
        paths.push_back(base + rest.substr(open + 1, close - open - 1));
        pos = close + 1;
    }
    return paths;
}

// Brings the cache in line with the selected paths. Example: with a and b cached and b and c now
// selected, c is read and shown, b keeps the type read before, and a is dropped.
void CVexAddLuminairesFileDlg::UpdateSelection() {
    const std::vector<std::string> paths = ParseSelection(GetFileSpec(), GetCurrentFolder());
    m_current.reset();
    for (const std::string& path : paths) {
        // This also skips a path cached with a null type, so an unreadable file is not tried again
        // while it stays selected, and a path listed twice is read once.
        if (m_cache.count(path))
            continue;
        std::unique_ptr<CLumType> type(LoadLuminaireFile(path));
        // The pane gets a type of its own, because the cache must keep the one that DoModal may
        // hand over, and two owners of one object would delete it twice.
        if (type && !m_current)
            m_current = std::make_unique<CLumType>(*type);
        // A null is stored as well: it marks the path as tried, and GetCachedPaths reports it as
        // false.
        m_cache[path] = std::move(type);
    }
    const std::set<std::string> selected(paths.begin(), paths.end());
    // erase returns the iterator after the removed entry; advancing the erased one would be
    // invalid.
    for (auto it = m_cache.begin(); it != m_cache.end();)
        it = selected.count(it->first) ? std::next(it) : m_cache.erase(it);
    ShowType(m_current.get());
    m_previousCount = paths.size();
}

// The order is that of the map, sorted by path, not the order in which the files were selected.
std::vector<std::pair<std::string, bool>> CVexAddLuminairesFileDlg::GetCachedPaths() const {
    std::vector<std::pair<std::string, bool>> paths;
    for (const auto& [path, type] : m_cache)
        paths.emplace_back(path, type != nullptr);
    return paths;
}

void CVexAddLuminairesFileDlg::DoDataExchange(CDataExchange* dx) {
    COrvFileDialog::DoDataExchange(dx);
    DDX_Control(dx, kHousing, m_housing);
    DDX_Control(dx, kOptic, m_optic);
    DDX_Control(dx, kLamp, m_lamp);
    DDX_Control(dx, kLampCount, m_lampCount);
    DDX_Control(dx, kBallast, m_ballast);
    DDX_Control(dx, kColour, m_colour);
    DDX_Control(dx, kLampFlux, m_lampFlux);
    DDX_Control(dx, kRotation, m_rotation);
    DDX_Control(dx, kName, m_name);
    DDX_Control(dx, kNeeded, m_needed);
    DDX_Control(dx, kLuminaireFactor, m_luminaireFactor);
    DDX_Control(dx, kLampFactor, m_lampFactor);
}

BOOL CVexAddLuminairesFileDlg::OnInitDialog() {
    // The base class comes first because the steps below need existing controls, and SetLimits and
    // ShowType work through the members that DoDataExchange attaches.
    COrvFileDialog::OnInitDialog();
    SetCommonControlText(IDOK, kTextOk);
    SetCommonControlText(IDCANCEL, kTextCancel);
    SetTexts();
    SetLimits();
    SetLuminaireDataState(kStateReadOnly);
    // ArrangeSections enables the name and factor fields when their section is shown and disables
    // Details. OnFileNameChange has to follow, since it sets the final states: ClearPane makes
    // those fields read-only when no file is loaded, and ShowType enables Details for a loaded
    // one.
    ArrangeSections();
    OnFileNameChange();
    return TRUE;
}

void CVexAddLuminairesFileDlg::SetTexts() {
    for (const auto& [id, text] : kLabelTexts)
        SetControlText(id, text);
    SetControlText(kFactorGroup,
                   m_selector->GetReciprocalFactors() ? kTextFactorsReciprocal : kTextFactors);
}

void CVexAddLuminairesFileDlg::SetLimits() {
    m_housing.SetLimits(35, TRUE);
    m_optic.SetLimits(32, TRUE);
    m_lamp.SetLimits(16, TRUE);
    // The upper limit of 9999 fits the short in which OnFieldChange stores the count.
    m_lampCount.SetRange("1", "9999", TRUE, TRUE, 4, 0, FALSE);
    m_ballast.SetLimits(35, TRUE);
    m_colour.SetLimits(12, TRUE);
    m_lampFlux.SetRange("0", "999999.9", FALSE, TRUE, 6, 1, FALSE);
    m_name.SetLimits(kLumTypeNameLength, FALSE);
    m_needed.SetRange("0", "999999.9", TRUE, TRUE, 6, 1, TRUE);
    // The stored limits are passed together with the reciprocal setting, because the field shows
    // 1/x in that mode while the type keeps x.
    const bool reciprocal = m_selector->GetReciprocalFactors();
    for (COrvNumEdit* factor : {&m_luminaireFactor, &m_lampFactor})
        factor->SetFactorRange(kMinFluxFactor, kMaxFluxFactor, reciprocal, reciprocal ? 3 : 1, 2);
}

// The selected-luminaire group lies lowest when it is shown, otherwise the luminaire group does.
// The pane ends below that one: with a group bottom of 300 the height becomes 310.
void CVexAddLuminairesFileDlg::ArrangeSections() {
    const bool selected = m_selector->GetShowSelectedLuminaire();
    for (int id : kSelectedSection)
        SetControlState(id, selected ? kStateEnabled : kStateHidden);
    CRect pane;
    GetClientRect(&pane);
    const int bottom = GetControlRect(selected ? kSelectedGroup : kLuminaireGroup).bottom;
    // The flags make the call ignore the zero position and the null window order, so only the size
    // changes.
    SetWindowPos(nullptr, 0, 0, pane.Width(), bottom + kPaneMargin, SWP_NOMOVE | SWP_NOZORDER);

    const bool room = m_selector->GetProjectHasRoom();
    SetControlState(kNeededLabel, room ? kStateEnabled : kStateHidden);
    // The needed number is computed by RefreshNeeded and not typed in, so the field is read-only
    // even when it is shown.
    SetControlState(kNeeded, room ? kStateReadOnly : kStateHidden);
    SetControlState(kDetails, m_selector->GetShowDetailsButton() ? kStateDisabled : kStateHidden);
}

void CVexAddLuminairesFileDlg::SetLuminaireDataState(int state) {
    for (int id : kLuminaireData)
        SetControlState(id, state);
}

void CVexAddLuminairesFileDlg::OnFileNameChange() {
    // A change may be signalled while there is no window yet; the controls used below would not
    // exist.
    if (!GetSafeHwnd())
        return;
    if (m_selector->GetMultipleSelection()) {
        UpdateSelection();
        return;
    }
    // Each change reads the file anew, so edits made to the type shown before are lost unless it
    // was added. A path that cannot be read leaves m_current null, and ShowType then clears the
    // pane.
    m_current.reset(LoadLuminaireFile(GetCurrentFilePath()));
    ShowType(m_current.get());
}

void CVexAddLuminairesFileDlg::OnFolderChange() {
    if (CWnd* field = GetControl(1152))
        field->SetWindowText("");
    m_previousCount = 0;
    OnFileNameChange();
}

// Runs inside ShowType while m_filling is set, so emptying the fields does not write empty values
// into a type.
void CVexAddLuminairesFileDlg::ClearPane() {
    SetLuminaireDataState(kStateReadOnly);
    for (COrvTxtEdit* edit : {&m_housing, &m_optic, &m_lamp, &m_ballast, &m_colour})
        edit->SetWindowText("");
    for (COrvNumEdit* edit : {&m_lampCount, &m_lampFlux, &m_needed})
        edit->SetWindowText("");
    m_rotation.ResetContent();
    if (m_selector->GetShowDetailsButton())
        SetControlState(kDetails, kStateDisabled);
    // The hidden section is left alone: ArrangeSections hid it through SetControlState, and
    // setting another state here could bring it back.
    if (m_selector->GetShowSelectedLuminaire()) {
        m_name.SetWindowText("");
        m_luminaireFactor.SetWindowText("");
        m_lampFactor.SetWindowText("");
        for (int id : {kName, kLuminaireFactor, kLampFactor})
            SetControlState(id, kStateReadOnly);
    }
}

// In reciprocal mode a stored 0.8 is shown as 1.25. A stored zero or negative factor is shown as 0
// instead of being divided by.
float CVexAddLuminairesFileDlg::ShownFactor(float stored) const {
    if (!m_selector->GetReciprocalFactors())
        return stored;
    return stored > 0 ? 1.0f / stored : 0.0f;
}

// The inverse of ShownFactor: 1.25 typed in reciprocal mode is stored as 0.8. OnFieldChange calls
// it only after the field's check has passed.
float CVexAddLuminairesFileDlg::StoredFactor(float shown) const {
    return m_selector->GetReciprocalFactors() ? 1.0f / shown : shown;
}

// RefreshNeeded and RefreshRotations read m_current and not the argument, so callers set or
// release m_current first and pass that same type, or null.
void CVexAddLuminairesFileDlg::ShowType(const CLumType* type) {
    // Setting a text sends EN_CHANGE, which OnCommand passes to OnFieldChange. The flag makes that
    // return at once; without it the displayed form of a number would overwrite the value read
    // from the file. Every way out has to reset it, or later edits by the user would be ignored.
    m_filling = true;
    if (!type || !type->GetLumDat()) {
        ClearPane();
        m_filling = false;
        return;
    }
    const CLumDat& dat = *type->GetLumDat();
    SetLuminaireDataState(m_selector->GetEditLuminaireData() ? kStateEnabled : kStateReadOnly);
    m_housing.SetText(dat.GetHousingName());
    m_optic.SetText(dat.GetOpticName());
    m_lamp.SetText(dat.GetLampName());
    // A count the file does not give stays blank instead of showing a made-up number, and
    // CheckFields then asks for it before the type can be added.
    if (dat.HasNrOfLamps())
        m_lampCount.SetInt(dat.GetNrOfLamps());
    else
        m_lampCount.SetWindowText("");
    m_ballast.SetText(dat.GetGearName());
    m_colour.SetText(dat.GetColourCode());
    if (dat.HasLampFlux())
        m_lampFlux.SetFloat(dat.GetLampFlux());
    else
        m_lampFlux.SetWindowText("");
    if (m_selector->GetShowDetailsButton())
        SetControlState(kDetails, kStateEnabled);
    if (m_selector->GetShowSelectedLuminaire()) {
        for (int id : {kName, kLuminaireFactor, kLampFactor})
            SetControlState(id, kStateEnabled);
        m_name.SetText(type->GetName());
        // The luminaire factor is flux factor 2 and the lamp factor is flux factor 1.
        // OnFieldChange uses the same pairing, and the two must stay in step.
        m_luminaireFactor.SetFloat(ShownFactor(type->GetFluxFactor2()));
        m_lampFactor.SetFloat(ShownFactor(type->GetFluxFactor1()));
    }
    RefreshNeeded();
    RefreshRotations();
    // OnSingleOK disables OK after an addition; the next type shown enables it again.
    if (CWnd* ok = GetControl(IDOK))
        ok->EnableWindow(TRUE);
    m_filling = false;
}

// Called when a type is shown and after an edit of the lamp count, the flux or either factor, so
// the estimate follows these values.
void CVexAddLuminairesFileDlg::RefreshNeeded() {
    const CLumDat* dat = m_current ? m_current->GetLumDat() : nullptr;
    // No estimate (the room has no target illuminance yet) shows nothing.
    const double needed =
        m_selector->GetProjectHasRoom() && dat && dat->HasLampFlux() && dat->HasNrOfLamps()
            ? m_selector->GetLumTypeValue(*m_current)
            : 0.0;
    if (needed > 0.0)
        m_needed.SetDouble(needed);
    else
        m_needed.SetWindowText("");
}

// Offers 0, 90, 180 and 270 degrees as far as the data set allows them. Each entry carries its
// kind as item data, since the position in the list can differ: if only kinds 0 and 2 are
// possible, the entry at index 1 is kind 2.
void CVexAddLuminairesFileDlg::RefreshRotations() {
    m_rotation.ResetContent();
    const CLumDat* dat = m_current ? m_current->GetLumDat() : nullptr;
    // The list stays empty here, so ApplyRotation finds no selection and leaves the planes as they
    // are.
    if (!m_selector->GetEditLuminaireData() || !dat)
        return;
    for (int16_t kind = 0; kind <= 3; ++kind)
        if (dat->CanRotatePlanes(kind))
            m_rotation.AddItem(StringPrintf("%.0f", kind * 90.0), static_cast<DWORD_PTR>(kind));
    if (m_rotation.GetCount() > 0)
        m_rotation.SetCurSel(0);
    // With a single entry there is nothing to choose, so the field stays read-only.
    SetControlState(kRotation, m_rotation.GetCount() > 1 ? kStateEnabled : kStateReadOnly);
}

// Writes one edited field into m_current. A text that fails its check leaves the last accepted
// value in place, and CheckFields holds back OK and Details until the field passes.
void CVexAddLuminairesFileDlg::OnFieldChange(int id) {
    if (m_filling || !m_current || !m_current->GetLumDat())
        return;
    CLumDat& dat = *m_current->GetLumDat();
    // The text fields of the data set, each written when its text passes
    // the field's check.
    const struct {
        int id;
        COrvTxtEdit& edit;
        void (CLumDat::*set)(const std::string&);
    } texts[] = {{kHousing, m_housing, &CLumDat::SetHousingName},
                 {kOptic, m_optic, &CLumDat::SetOpticName},
                 {kLamp, m_lamp, &CLumDat::SetLampName},
                 {kBallast, m_ballast, &CLumDat::SetGearName},
                 {kColour, m_colour, &CLumDat::SetColourCode}};
    for (const auto& text : texts)
        if (text.id == id) {
            if (text.edit.Validate(FALSE))
                (dat.*text.set)(text.edit.GetText());
            return;
        }
    switch (id) {
    case kName:
        // The name is taken over unchecked, even when empty; OnSingleOK tests for an empty or
        // existing name later.
        m_current->SetName(m_name.GetText());
        return;
    case kLampCount:
        if (m_lampCount.Validate(FALSE))
            dat.SetNrOfLamps(m_lampCount.GetShort());
        break;
    case kLampFlux:
        if (m_lampFlux.Validate(FALSE))
            dat.SetLampFlux(m_lampFlux.GetFloat());
        break;
    case kLuminaireFactor:
        if (m_luminaireFactor.Validate(FALSE))
            m_current->SetFluxFactor2(StoredFactor(m_luminaireFactor.GetFloat()));
        break;
    case kLampFactor:
        if (m_lampFactor.Validate(FALSE))
            m_current->SetFluxFactor1(StoredFactor(m_lampFactor.GetFloat()));
        break;
    // The needed field ends here as well. RefreshNeeded sets its text, which sends EN_CHANGE back
    // to this method outside m_filling; refreshing again for it would repeat without end.
    default:
        return;
    }
    RefreshNeeded();
}

BOOL CVexAddLuminairesFileDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (code == EN_CHANGE) {
        OnFieldChange(id);
        return TRUE;
    }
    // BN_CLICKED is 0, a code that other commands carry too, so the id has to be compared as well.
    if (code == BN_CLICKED && id == kDetails) {
        OnDetails();
        return TRUE;
    }
    return COrvFileDialog::OnCommand(wParam, lParam);
}

// Blank lamp count and flux are tested first because they have messages of their own. In the chain
// below, || stops at the first failing field, so later ones are not checked in the same pass.
bool CVexAddLuminairesFileDlg::CheckFields() {
    if (m_lampCount.IsBlank()) {
        ShowMessage(kMessageWarning, kMessageNoLampCount);
        FocusControl(kLampCount);
        return false;
    }
    if (m_lampFlux.IsBlank()) {
        ShowMessage(kMessageWarning, kMessageNoLampFlux);
        FocusControl(kLampFlux);
        return false;
    }
    if (!m_housing.Validate(TRUE) || !m_optic.Validate(TRUE) || !m_lamp.Validate(TRUE) ||
        !m_lampCount.Validate(TRUE) || !m_ballast.Validate(TRUE) || !m_colour.Validate(TRUE) ||
        !m_lampFlux.Validate(TRUE))
        return false;
    // The section that is not shown holds nothing the user could correct.
    if (!m_selector->GetShowSelectedLuminaire())
        return true;
    return m_luminaireFactor.Validate(TRUE) && m_lampFactor.Validate(TRUE) && m_name.Validate(TRUE);
}

void CVexAddLuminairesFileDlg::ApplyRotation(CLumType& type) {
    int index = 0;
    if (type.GetLumDat() && m_rotation.GetSelIndex(index))
        type.GetLumDat()->RotatePlanes(static_cast<int16_t>(m_rotation.GetItemData(index)));
}

void CVexAddLuminairesFileDlg::OnDetails() {
    if (!m_current || !CheckFields())
        return;
    // The rotation goes into a local copy. OnSingleOK applies the chosen rotation to m_current
    // itself, so turning that here too would rotate the planes twice.
    CLumType copy(*m_current);
    ApplyRotation(copy);
    m_selector->ShowDetails(copy);
}

// By the convention of the common file dialog, TRUE keeps it open and FALSE lets it close with
// IDOK.
BOOL CVexAddLuminairesFileDlg::OnFileNameOK() {
    return m_selector->GetMultipleSelection() ? OnMultipleOK() : OnSingleOK();
}

// Returns TRUE on every path, so the dialog stays open after a refusal as well as after an
// addition.
BOOL CVexAddLuminairesFileDlg::OnSingleOK() {
    if (!m_current) {
        ShowMessage(kMessageWarning, kMessageNoFile);
        FocusControl(kFileList);
        return TRUE;
    }
    if (m_selector->LumTypeExists(m_current->GetName())) {
        ShowMessage(kMessageWarning, kMessageNameExists);
        FocusControl(kName);
        return TRUE;
    }
    if (m_current->GetName().empty()) {
        ShowMessage(kMessageWarning, kMessageNoName);
        FocusControl(kName);
        return TRUE;
    }
    if (!CheckFields())
        return TRUE;
    // Comes after all checks: a refused type stays in the pane, and a second OK would turn its
    // planes once more.
    ApplyRotation(*m_current);
    // The family name is copied before the call below, because release leaves m_current null and
    // the order in which arguments are evaluated is not fixed.
    const std::string family =
        m_current->GetLumDat() ? m_current->GetLumDat()->GetFamilyName() : std::string();
    m_selector->AddOne(family, m_current.release());
    if (CWnd* ok = GetControl(IDOK))
        ok->EnableWindow(FALSE);
    if (CWnd* field = GetControl(1152))
        field->SetWindowText("");
    ShowType(nullptr);
    FocusControl(kFileList);
    return TRUE;
}

BOOL CVexAddLuminairesFileDlg::OnMultipleOK() {
    // Matches the cache to the current text once more, since DoModal hands over whatever the cache
    // holds.
    UpdateSelection();
    std::set<std::string> names;
    bool anyRead = false, sameNames = false;
    for (const auto& [path, type] : m_cache) {
        if (!type)
            continue;
        anyRead = true;
        // insert reports false for a name already present, so files named A, B and A are refused
        // together. Unreadable files are passed over and do not block OK as long as one file could
        // be read.
        if (!names.insert(type->GetName()).second)
            sameNames = true;
    }
    if (!anyRead) {
        ShowMessage(kMessageWarning, kMessageNoFile);
        FocusControl(kFileList);
        return TRUE;
    }
    if (sameNames) {
        ShowMessage(kMessageWarning, kMessageSameNames);
        return TRUE;
    }
    return FALSE;
}
