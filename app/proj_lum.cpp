//-----------------------------------------------------------------------------
// The project luminaire types dialog.
//-----------------------------------------------------------------------------
#include "app/proj_lum.h"

#include <cmath>

#include "app/app_lum_type_selector.h"
#include "app/orvalite_document.h"
#include "app/orvalite_product_selector.h"
#include "app/replace_proj_lum.h"
#include "base/numbers.h"
#include "controls/control_ops.h"
#include "controls/message.h"
#include "controls/update_hints.h"
#include "edit_room_lum/lum_details_sheet.h"
#include "photometry/lum_type.h"
#include "project/proj_data.h"

namespace {

// Dialog texts.
constexpr int kTextClose = 3;
constexpr int kTextDelete = 4;
constexpr int kTextCaption = 216;
constexpr int kTextGroup = 219;
constexpr int kTextReplace = 220;
constexpr int kTextDetails = 221;
constexpr int kTextChangeCaption = 285;
constexpr int kTextViewCaption = 308;
constexpr int kTextAdd = 1432;
constexpr int kTextChange = 1433;
constexpr int kTextFromFile = 1518;
constexpr int kTextFromDatabase = 1519;

constexpr int kGroupId = 14000;
constexpr UINT kAddMenu = 14002;

// Messages.
constexpr int kMessageTypeInUse = 28;
constexpr int kConfirmDeleteLumType = 8;

// A lamp flux or maintenance factor counts as changed beyond this.
constexpr float kChangeEpsilon = kFloatEpsilon;

bool Differs(float a, float b) {
    return std::fabs(a - b) > kChangeEpsilon;
}

} // namespace

CProjLum::CProjLum(COrvaliteDocument* document, const LumTypeDialogServices& services, CWnd* parent)
    : COrvDialog(kTemplateId, parent), m_document(document), m_services(services) {
    // Both entries of the Add menu lead to OnAdd, which tells them apart by the command number. A
    // double click on a type does the same as the Change button.
    MapCommand(kAddFromDatabase, [this] { OnAdd(kAddFromDatabase); });
    MapCommand(kAddFromFile, [this] { OnAdd(kAddFromFile); });
    MapCommand(kChangeId, [this] { OnChange(); });
    MapCommand(kDeleteId, [this] { OnDelete(); });
    MapCommand(kDetailsId, [this] { OnDetails(); });
    MapCommand(kReplaceId, [this] { OnReplace(); });
    MapNotify(kListId, LBN_DBLCLK, [this] { OnChange(); });
    MapNotify(kListId, LBN_SELCHANGE, [this] { OnSelectionOrFocus(); });
    m_list.onFocus = [this] { OnSelectionOrFocus(); };
}

CProjLum::~CProjLum() {
    // The window goes before the menu, because the Add button was given the menu's address.
    if (GetSafeHwnd())
        DestroyWindow();
    m_menu.DestroyMenu();
}

void CProjLum::DoDataExchange(CDataExchange* dx) {
    COrvDialog::DoDataExchange(dx);
    DDX_Control(dx, kListId, m_list);
    DDX_Control(dx, kAddId, m_add);
}

BOOL CProjLum::OnInitDialog() {
    COrvDialog::OnInitDialog();
    SetCaption(kTextCaption);
    SetControlText(kGroupId, kTextGroup);
    SetControlText(kAddId, kTextAdd);
    SetControlText(kChangeId, kTextChange);
    SetControlText(kDeleteId, kTextDelete);
    SetControlText(kReplaceId, kTextReplace);
    SetControlText(kDetailsId, kTextDetails);
    SetControlText(IDOK, kTextClose);
    // The menu is a member, not a local, because the button keeps working with it after this
    // method returns. If it cannot be loaded, the button is left without one.
    if (m_menu.Load(kAddMenu)) {
        m_menu.SetItemText(kAddFromDatabase, kTextFromDatabase);
        m_menu.SetItemText(kAddFromFile, kTextFromFile);
        m_add.SetMenu(0, &m_menu);
    }
    FillList();
    if (m_list.GetCurSel() >= 0) {
        SetDefaultButton(kChangeId);
        FocusControl(kChangeId);
        m_list.SetFocus();
    } else {
        SetDefaultButton(kAddId);
        FocusControl(kAddId);
    }
    RefreshStates();
    // The key needs no check of its own for an empty list: OnDelete returns when nothing is
    // selected.
    m_list.SetKeyCommand(VK_DELETE, kDeleteId);
    // FALSE tells Windows that the focus has already been set; TRUE would let it move the focus to
    // its own choice of control.
    return FALSE;
}

// Rebuilds the list from the project. Each entry carries the pointer to the project's own type as
// item data, which SelectedType reads back, so an entry must not outlive its type. The selection
// falls back to the first entry; callers that want to keep it select their type again afterwards.
void CProjLum::FillList() {
    m_list.DeleteAll();
    const CListLumType& types = m_document->GetProject()->GetLumTypes();
    for (int16_t i = 0; i < types.GetCount(); ++i)
        m_list.AddObjectItem(types.GetAt(i)->GetName(), types.GetAt(i));
    if (m_list.GetCount() > 0)
        m_list.SetCurSel(0);
}

// Null when no entry is selected, which the Change, Details, Delete and Replace handlers test
// before doing anything.
CLumType* CProjLum::SelectedType() const {
    const int entry = m_list.GetCurSel();
    return entry < 0 ? nullptr : reinterpret_cast<CLumType*>(m_list.GetItemData(entry));
}

void CProjLum::RefreshStates() {
    const int state = m_list.GetCurSel() >= 0 ? kStateEnabled : kStateDisabled;
    for (const int id : {kChangeId, kDeleteId, kDetailsId, kReplaceId})
        SetControlState(id, state);
    // Windows leaves the focus on a control that gets disabled, where key presses are lost. This
    // check therefore follows the loop that sets the states.
    const CWnd* focus = CWnd::GetFocus();
    if (focus && !focus->IsWindowEnabled())
        m_list.SetFocus();
}

void CProjLum::OnSelectionOrFocus() {
    RefreshStates();
    if (m_list.GetCount() > 0)
        SetDefaultButton(kChangeId);
}

void CProjLum::OnAdd(UINT command) {
    // The service may be unset or may return null; in both cases nothing is added.
    COrvaliteProductSelector* products =
        m_services.productSelector ? m_services.productSelector() : nullptr;
    if (!products)
        return;
    const int before = m_list.GetCount();
    const bool database = command == kAddFromDatabase;
    CAppLumTypeSelector selector(*products, database ? nullptr : this,
                                 m_document->Services().MainWindow());
    // The document adds the types itself, so the list shows them only after FillList. The count
    // for the comparison below is therefore taken again after the refill.
    m_document->AddLumTypes(selector, database ? kLumTypeInputDatabase : kLumTypeInputAnyFile);
    FillList();
    RefreshStates();
    const int after = m_list.GetCount();
    if (before == 0 && after == 1) {
        // The first type: Change becomes the default; the focus ends on
        // Change after the database, back on Add after the file dialog.
        if (database)
            FocusControl(kAddId);
        SetDefaultButton(kChangeId);
        FocusControl(kChangeId);
        if (!database)
            FocusControl(kAddId);
    } else if (before > 0 && after == 0) {
        SetDefaultButton(kAddId);
    }
}

void CProjLum::OnChange() {
    CLumType* type = SelectedType();
    if (!type)
        return;
    CProjData& project = *m_document->GetProject();
    // The old values are copied out first because CopyTo below overwrites this same object. A type
    // without luminaire data counts as flux 0, so gaining data with a flux beyond the tolerance is
    // a change too.
    const float flux = type->GetLumDat() ? type->GetLumDat()->GetLampFlux() : 0.0f;
    const float factor1 = type->GetFluxFactor1();
    const float factor2 = type->GetFluxFactor2();
    CLumDetailsSheet sheet(kTextChangeCaption, *type, kLumDetailsEdit, &project.GetLumTypes(),
                           m_services.reciprocalFactors);
    if (sheet.DoModal() == IDOK) {
        sheet.CopyTo(*type);
        const float newFlux = type->GetLumDat() ? type->GetLumDat()->GetLampFlux() : 0.0f;
        // The layout hint goes out only when the flux or one of the two factors moved by more than
        // the tolerance. Other accepted edits send just the type-changed hint, which follows in
        // either case.
        if (Differs(newFlux, flux) || Differs(type->GetFluxFactor1(), factor1) ||
            Differs(type->GetFluxFactor2(), factor2))
            m_document->UpdateAllViews(nullptr, kHintLayout);
        m_document->UpdateAllViews(nullptr, kHintTypeChanged);
        m_document->SetModifiedFlag(TRUE);
        project.InvalidateLumTypeResults(type);
        FillList();
        // The type was edited in place, so its pointer still identifies its entry after the
        // refill, even if its name or position in the list is different.
        m_list.SelectItemByData(reinterpret_cast<DWORD_PTR>(type), TRUE, TRUE);
    }
    RefreshStates();
}

// Uses the same sheet as OnChange but in view-only mode. Its result is ignored and nothing is
// copied back, so the document is neither marked as modified nor redrawn.
void CProjLum::OnDetails() {
    const CLumType* type = SelectedType();
    if (!type)
        return;
    CLumDetailsSheet sheet(kTextViewCaption, *type, kLumDetailsViewOnly,
                           &m_document->GetProject()->GetLumTypes(), m_services.reciprocalFactors);
    sheet.DoModal();
    RefreshStates();
}

void CProjLum::OnDelete() {
    int entry = m_list.GetCurSel();
    CLumType* type = SelectedType();
    if (!type)
        return;
    CProjData& project = *m_document->GetProject();
    // A type in use is refused before the question is asked, so the user never confirms a deletion
    // that cannot happen.
    if (project.IsLumTypeUsed(type)) {
        ShowMessage(kMessageWarning, kMessageTypeInUse);
        return;
    }
    // Without a confirm service there is no question and the deletion goes ahead.
    if (m_services.confirm && !m_services.confirm(kConfirmDeleteLumType, ""))
        return;
    // The entry goes before the type, so the list never holds a pointer to a deleted type. The
    // project's index is looked up from the pointer, not taken from the list position.
    m_list.DeleteString(entry);
    project.DeleteLumType(project.GetLumTypeIndex(type));
    const int count = m_list.GetCount();
    // The selection stays at the same position, or moves to the new last entry. Of three entries,
    // deleting entry 1 selects the one that was entry 2; deleting entry 2 leaves a count of 2 and
    // selects entry 1.
    if (count > 0)
        m_list.SetCurSel(entry < count ? entry : count - 1);
    else {
        // Add takes the focus before RefreshStates disables the other buttons; otherwise the focus
        // could be on a disabled Delete and would be sent to the empty list.
        SetDefaultButton(kAddId);
        FocusControl(kAddId);
    }
    m_document->UpdateAllViews(nullptr, kHintRepaint);
    m_document->SetModifiedFlag(TRUE);
    RefreshStates();
}

void CProjLum::OnReplace() {
    CLumType* type = SelectedType();
    if (!type)
        return;
    CReplaceProjLum dialog(m_document, type, m_services, nullptr);
    // Only a replacement carried out changes the project: a cancelled
    // dialog asks for no save and redraws nothing.
    if (dialog.DoModal() == IDOK) {
        m_document->SetModifiedFlag(TRUE);
        m_document->UpdateAllViews(nullptr, kHintRebuild);
    }
    // The refill runs after a cancel as well and resets the selection to the first entry, so the
    // type the user started from is selected again by its pointer.
    FillList();
    m_list.SelectItemByData(reinterpret_cast<DWORD_PTR>(type), TRUE, TRUE);
    RefreshStates();
}
