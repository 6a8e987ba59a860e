//-----------------------------------------------------------------------------
// Replacing a project luminaire type.
//-----------------------------------------------------------------------------
#include "app/replace_proj_lum.h"

#include <vector>

#include "app/app_lum_type_selector.h"
#include "app/orvalite_document.h"
#include "app/orvalite_product_selector.h"
#include "app/proj_lum.h"
#include "controls/control_ops.h"
#include "controls/message.h"
#include "controls/update_hints.h"
#include "edit_room_lum/lum_details_sheet.h"
#include "model/arrangement.h"
#include "model/luminaire.h"
#include "photometry/lum_type.h"
#include "project/proj_data.h"
#include "road/road_scheme.h"

namespace {

// Dialog texts.
constexpr int kTextOk = 1;
constexpr int kTextCancel = 2;
constexpr int kTextCaption = 302;
constexpr int kTextLabel = 306;
constexpr int kTextGroup = 307;
constexpr int kTextViewCaption = 308;
constexpr int kTextSearch = 758;
constexpr int kTextDetails = 1434;
constexpr int kTextFromFile = 1518;
constexpr int kTextFromDatabase = 1519;

constexpr UINT kSearchMenu = 14002;

// Messages: a luminaire of the new type would lie outside the room, or
// outside the limits without a room (type name, x, y, z).
constexpr int kMessageOutsideLimits = 230;
constexpr int kMessageOutsideRoom = 231;

} // namespace

CReplaceProjLum::CReplaceProjLum(COrvaliteDocument* document, CLumType* oldType,
                                 const LumTypeDialogServices& services, CWnd* parent)
    : COrvDialog(kTemplateId, parent), m_document(document), m_services(services),
      m_project(document->GetProject()), m_oldType(oldType) {
    MapCommand(kDetailsId, [this] { OnDetails(); });
    MapCommand(CProjLum::kAddFromDatabase, [this] { OnSearch(CProjLum::kAddFromDatabase); });
    MapCommand(CProjLum::kAddFromFile, [this] { OnSearch(CProjLum::kAddFromFile); });
    MapNotify(kCandidatesId, LBN_SELCHANGE, [this] { RefreshStates(); });
}

CReplaceProjLum::~CReplaceProjLum() {
    if (GetSafeHwnd())
        DestroyWindow();
    m_menu.DestroyMenu();
}

void CReplaceProjLum::DoDataExchange(CDataExchange* dx) {
    COrvDialog::DoDataExchange(dx);
    DDX_Control(dx, kOldNameId, m_oldName);
    DDX_Control(dx, kCandidatesId, m_candidates);
    DDX_Control(dx, kSearchId, m_search);
}

BOOL CReplaceProjLum::OnInitDialog() {
    COrvDialog::OnInitDialog();
    SetCaption(kTextCaption);
    SetControlText(kGroupId, kTextGroup);
    SetControlText(kLabelId, kTextLabel);
    SetControlText(kSearchId, kTextSearch);
    SetControlText(kDetailsId, kTextDetails);
    SetControlText(IDOK, kTextOk);
    SetControlText(IDCANCEL, kTextCancel);
    m_oldName.SetLimits(kLumTypeNameLength, TRUE);
    m_oldName.SetText(m_oldType ? m_oldType->GetName() : CString());
    SetControlState(kOldNameId, kStateReadOnly);
    if (m_menu.Load(kSearchMenu)) {
        m_menu.SetItemText(CProjLum::kAddFromDatabase, kTextFromDatabase);
        m_menu.SetItemText(CProjLum::kAddFromFile, kTextFromFile);
        m_search.SetMenu(0, &m_menu);
    }
    FillCandidates();
    RefreshStates();
    m_candidates.SetFocus();
    return FALSE;
}

void CReplaceProjLum::FillCandidates() {
    m_candidates.DeleteAll();
    const CListLumType& types = m_project->GetLumTypes();
    for (int16_t i = 0; i < types.GetCount(); ++i)
        if (types.GetAt(i) != m_oldType)
            m_candidates.AddTextItem(types.GetAt(i)->GetName());
}

CLumType* CReplaceProjLum::SelectedCandidate() const {
    const int entry = m_candidates.GetCurSel();
    return entry < 0 ? nullptr
                     : m_project->GetLumTypes().FindByName(m_candidates.GetItemText(entry));
}

void CReplaceProjLum::RefreshStates() {
    const bool selected = m_candidates.GetCurSel() >= 0;
    const bool oldThere = m_project->GetLumTypes().Contains(m_oldType);
    SetControlState(kDetailsId, selected ? kStateEnabled : kStateDisabled);
    SetControlState(IDOK, selected && oldThere ? kStateEnabled : kStateDisabled);
}

void CReplaceProjLum::OnSearch(UINT command) {
    COrvaliteProductSelector* products =
        m_services.productSelector ? m_services.productSelector() : nullptr;
    if (!products)
        return;
    // Types found here are new project types as much as those added in the
    // list dialog: the same run, ended the same way.
    CAppLumTypeSelector selector(*products, this, m_document->Services().MainWindow());
    m_document->AddLumTypes(selector, command == CProjLum::kAddFromDatabase ? kLumTypeInputDatabase
                                                                            : kLumTypeInputAnyFile);
    FillCandidates();
    RefreshStates();
}

void CReplaceProjLum::OnDetails() {
    CLumType* type = SelectedCandidate();
    if (!type)
        return;
    CLumDetailsSheet sheet(kTextViewCaption, *type, kLumDetailsViewOnly, &m_project->GetLumTypes(),
                           m_services.reciprocalFactors);
    if (sheet.DoModal() == IDOK)
        sheet.CopyTo(*type);
}

void CReplaceProjLum::OnOK() {
    CLumType* type = SelectedCandidate();
    if (!type || !ReplaceLumType(m_oldType, type))
        return;
    m_document->UpdateAllViews(nullptr, kHintLayout);
    EndDialog(IDOK);
}

bool CReplaceProjLum::ReplaceLumType(CLumType* oldType, CLumType* newType) {
    const CListLumType& types = m_project->GetLumTypes();
    if (!types.Contains(oldType) || !types.Contains(newType) || oldType == newType)
        return false;
    std::vector<CLum*> changed;
    bool failed = false;
    CListLum& lums = m_project->GetLums();
    for (int16_t i = static_cast<int16_t>(lums.GetCount() - 1); i >= 0 && !failed; --i) {
        CLum* lum = lums.GetAt(i);
        if (lum->GetLumType() != oldType)
            continue;
        changed.push_back(lum);
        lum->SetLumType(newType);
        const int16_t code = m_project->CheckLumInRoom(*lum);
        if (code == kOutsideRoom || code == kOutsideLimits) {
            const CVector3D& p = lum->GetPosition(0);
            ShowMessage(kMessageWarning,
                        code == kOutsideRoom ? kMessageOutsideRoom : kMessageOutsideLimits,
                        newType->GetName(), p.x, p.y, p.z);
            failed = true;
        }
    }
    if (!failed) {
        CListArr& arrs = m_project->GetArrs();
        for (int16_t i = static_cast<int16_t>(arrs.GetCount() - 1); i >= 0; --i)
            if (arrs.GetAt(i)->GetLumType() == oldType)
                arrs.GetAt(i)->SetLumType(newType);
        CListRoadScheme& schemes = m_project->GetRoadSchemes();
        for (int16_t i = static_cast<int16_t>(schemes.GetCount() - 1); i >= 0; --i)
            if (schemes.GetAt(i)->GetLumType() == oldType)
                schemes.GetAt(i)->SetLumType(newType);
    }
    for (CLum* lum : changed) {
        if (failed)
            lum->SetLumType(oldType);
        else
            m_project->InvalidateLumResults(lum);
    }
    return !failed;
}
