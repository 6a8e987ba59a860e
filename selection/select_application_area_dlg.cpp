//-----------------------------------------------------------------------------
// The application-area dialog of a database run.
//-----------------------------------------------------------------------------
#include "selection/select_application_area_dlg.h"

#include <memory>
#include <utility>

#include "controls/control_ops.h"
#include "controls/message.h"
#include "controls/settings_store.h"
#include "luminaire_db/dao_exception.h"
#include "luminaire_db/db_environment.h"
#include "luminaire_db/orv_database.h"
#include "luminaire_db/selection_recordsets.h"
#include "platform/shell_open.h"
#include "selection/add_luminaire_database_multi_dlg.h"
#include "selection/add_luminaire_database_single_dlg.h"
#include "selection/locate_database.h"
#include "selection/lum_type_selector.h"

namespace {

constexpr int kTextCaption = 2570;
constexpr int kTextClose = 3;

} // namespace

// The auto-open flag and the language are read from the selector once, so it must not be null, and
// later changes of these settings do not reach an open dialog. The path is held by reference: a
// successful Browse changes the caller's string too.
CVexSelectApplicationAreaDialog::CVexSelectApplicationAreaDialog(
    std::string& path, COrvDatabase& database, CWnd* parent, CVexLuminaireTypeSelector* selector,
    int mode)
    : COrvDialog(kTemplateId, parent), m_path(path), m_database(database), m_selector(selector),
      m_mode(mode), m_autoOpen(selector->GetAutoOpenAreas()), m_language(selector->GetLanguage()) {}

CVexSelectApplicationAreaDialog::~CVexSelectApplicationAreaDialog() {
    m_database.Close();
}

void CVexSelectApplicationAreaDialog::DoDataExchange(CDataExchange* dx) {
    COrvDialog::DoDataExchange(dx);
    DDX_Control(dx, kBrands, m_brands);
    DDX_Control(dx, kAreas, m_areas);
}

BOOL CVexSelectApplicationAreaDialog::OnInitDialog() {
    COrvDialog::OnInitDialog();
    SetCaption(kTextCaption);
    static const int kTexts[][2] = {{kDatabaseGroup, 2713}, {kBrowse, 2715},     {kDownload, 2714},
                                    {kBrandGroup, 2712},    {kAreaGroup, 2575},  {kSelectAll, 2564},
                                    {kOpen, 2565},          {kClose, kTextClose}};
    for (const auto& [id, text] : kTexts)
        SetControlText(id, text);
    // The lists are still empty here, so Select all and Open go disabled and Close becomes the
    // default. If no database gets opened below, Refresh returns before its own button update and
    // this state stays.
    UpdateButtons();
    if (!m_database.IsOpen())
        LocateLuminaireDatabase(false, m_path, m_database, this);
    Refresh();
    // Auto-open runs the add dialog from within the initialisation: OnOpen returns only when that
    // dialog has closed, and then this one ends as well. Without areas the dialog stays up, so
    // that the user can browse for another file.
    if (m_autoOpen && m_areas.GetCount() > 0) {
        OnSelectAll();
        OnOpen();
        EndDialog(IDOK);
    }
    return TRUE;
}

// Brings the whole dialog in line with m_database and m_path; it runs at the start and again after
// Browse has switched files.
void CVexSelectApplicationAreaDialog::Refresh() {
    BuildDownloadAddress();
    if (!m_database.IsOpen()) {
        ClearAll();
        return;
    }
    GetDlgItem(kPath)->SetWindowText(m_path);
    FillLists();
}

void CVexSelectApplicationAreaDialog::BuildDownloadAddress() {
    m_downloadAddress.clear();
    if (const ISettingsStore* settings = m_selector->GetSettings()) {
        const std::string homepage = settings->GetMachineText(kSettingsKey, "Homepage", "");
        const std::string page =
            settings->GetMachineText(kSettingsKey, "Database Download Page", "");
        // The two settings are joined as they are, so a slash between them must be part of one of
        // the values. If either is missing the address stays empty.
        if (!homepage.empty() && !page.empty())
            m_downloadAddress = homepage + page;
    }
    CWnd* download = GetDlgItem(kDownload);
    // The flag keeps the move to a single time, since Refresh calls this again after each switch
    // of files. With Browse at 100 and Download at 200 the shift is 50; a second pass would add
    // another 25.
    if (!m_downloadAddress.empty() || !download || m_downloadHidden)
        return;
    m_downloadHidden = true;
    // Browse moves halfway towards Download's place, centred in its group.
    CWnd* browse = GetDlgItem(kBrowse);
    const CRect from = GetControlRectIn(this, browse);
    const CRect to = GetControlRectIn(this, download);
    const int shift = (to.left - from.left) / 2;
    MoveControlWindow(browse, from.left + shift, from.top, from.right + shift, from.bottom);
    SetControlState(kDownload, kStateHidden);
}

void CVexSelectApplicationAreaDialog::FillBrands() {
    m_brands.ResetContent();
    m_brandCodes.clear();
    CRecSetBrand brands(&m_database);
    brands.OpenDefault();
    for (; !brands.IsEOF(); brands.MoveNext()) {
        // The size before the push is the index the code is about to get, so the entry finds its
        // code through its value, wherever it stands in the list.
        m_brands.AddItem(brands.m_brandName, m_brandCodes.size());
        m_brandCodes.push_back(brands.m_brandCode);
    }
    brands.Close();
    // The first brand is chosen here because FillAreas, which FillLists calls next, queries the
    // areas of the selected brand.
    if (!m_brandCodes.empty())
        m_brands.SetCurSel(0);
}

void CVexSelectApplicationAreaDialog::FillAreas() {
    m_areas.DeleteAll();
    m_areaCodes.clear();
    CRecSetApplAreaPerBrand areas(&m_database, SelectedBrandCode());
    areas.OpenDefault();
    // The codes are collected and the recordset is closed before the texts are looked up, so
    // GetApplicationAreaText does not query the same database in the middle of this loop.
    std::vector<std::string> codes;
    for (; !areas.IsEOF(); areas.MoveNext())
        codes.push_back(areas.m_applicationAreaCode);
    areas.Close();
    for (const std::string& code : codes) {
        m_areas.AddIntItem(m_database.GetApplicationAreaText(code, m_language),
                           static_cast<int>(m_areaCodes.size()));
        m_areaCodes.push_back(code);
    }
}

// Brands come first, as the areas depend on the selected one. An error in either step empties both
// lists, so no half-filled state remains, and the buttons are updated on both paths.
void CVexSelectApplicationAreaDialog::FillLists() {
    try {
        FillBrands();
        FillAreas();
    } catch (const CDaoException&) {
        ShowMessage(kMessageWarning, kMessageDatabaseCannotOpen);
        ClearAll();
    }
    UpdateButtons();
}

// Derives the button states from the lists alone, so it has to be called after every change of
// their content or selection. A single brand is shown read-only, since there is nothing to choose.
void CVexSelectApplicationAreaDialog::UpdateButtons() {
    const bool haveAreas = m_areas.GetCount() > 0;
    int selected = -1;
    const bool haveSelection = haveAreas && m_areas.GetFirstSel(selected);
    SetControlState(kSelectAll, haveAreas ? kStateEnabled : kStateDisabled);
    SetControlState(kOpen, haveSelection ? kStateEnabled : kStateDisabled);
    const int brands = m_brands.GetCount();
    SetControlState(kBrands, brands == 0   ? kStateDisabled
                             : brands == 1 ? kStateReadOnly
                                           : kStateEnabled);
    // The default button follows the next sensible step. With three areas and none selected it is
    // Select all; once that has run, it is Open, so pressing Enter twice opens everything.
    SetDefaultButton(haveSelection ? kOpen : haveAreas ? kSelectAll : kClose);
}

// The code vectors are emptied together with the lists, because the entries' values are indices
// into them. The handle checks let this run while a list has no window. m_path keeps its value;
// only the displayed text goes.
void CVexSelectApplicationAreaDialog::ClearAll() {
    if (CWnd* path = GetDlgItem(kPath))
        path->SetWindowText("");
    if (m_brands.GetSafeHwnd())
        m_brands.ResetContent();
    if (m_areas.GetSafeHwnd())
        m_areas.DeleteAll();
    m_brandCodes.clear();
    m_areaCodes.clear();
}

std::string CVexSelectApplicationAreaDialog::SelectedBrandCode() const {
    int index = -1;
    if (!m_brands.GetSelIndex(index))
        return {};
    const DWORD_PTR value = m_brands.GetSelItemData();
    // The comparison is unsigned, so an error value of -1 becomes a huge number and ends as an
    // empty code instead of an access outside the vector.
    return value < m_brandCodes.size() ? m_brandCodes[value] : std::string();
}

std::vector<std::string> CVexSelectApplicationAreaDialog::SelectedAreaCodes() const {
    std::vector<std::string> codes;
    int index = -1;
    // Each search continues from the previous hit, which is why index is passed both as the start
    // and as the result.
    for (BOOL found = m_areas.GetFirstSel(index); found; found = m_areas.GetNextSel(index, index)) {
        const DWORD_PTR value = m_areas.GetItemData(index);
        if (value < m_areaCodes.size())
            codes.push_back(m_areaCodes[value]);
    }
    return codes;
}

void CVexSelectApplicationAreaDialog::OnSelectAll() {
    if (m_areas.GetCount() > 0)
        m_areas.SelectRange(0, m_areas.GetCount() - 1, TRUE);
    UpdateButtons();
}

void CVexSelectApplicationAreaDialog::OnOpen() {
    const std::vector<std::string> areas = SelectedAreaCodes();
    if (areas.empty())
        return;
    try {
        // Every mode other than kModeMany opens the single-product dialog.
        if (m_mode == kModeMany) {
            CVexAddLuminaireDatabaseMultiDlg dialog(&m_database, SelectedBrandCode(), areas, this,
                                                    m_selector);
            dialog.DoModal();
        } else {
            CVexAddLuminaireDatabaseSingleDlg dialog(&m_database, SelectedBrandCode(), areas, this,
                                                     m_selector);
            dialog.DoModal();
        }
    } catch (const CDaoException&) {
        // With the lists emptied, Open stays disabled until Browse has opened a database and
        // Refresh has filled them again.
        ClearAll();
        UpdateButtons();
    }
}

void CVexSelectApplicationAreaDialog::OnBrowse() {
    std::string chosen = m_path;
    // The choice is opened in a separate database object and a copy of the path, so a cancelled or
    // failed search leaves the dialog's own database and path as they were.
    COrvDatabase browsed;
    // The file this dialog holds open cannot be opened a second time; its
    // choice changes nothing.
    const std::string held = m_database.IsOpen() ? m_path : std::string();
    if (!LocateLuminaireDatabase(true, chosen, browsed, this, held) || !browsed.IsOpen())
        return;
    // Both connections are closed before the chosen file is opened for good: the probe still holds
    // that very file, and m_database still holds the old one.
    browsed.Close();
    m_database.Close();
    if (m_database.Open(chosen, false)) {
        m_path = chosen;
        Refresh();
    }
}

void CVexSelectApplicationAreaDialog::OnDownload() {
    std::vector<std::pair<std::string, CString>> query;
    // A flat or closed database contributes no parameters, and the page is opened with the bare
    // address.
    if (m_database.IsOpen() && m_database.GetSchemaKind() != kSchemaFlat)
        query = {{"language", m_language},
                 {"country", m_database.GetCountryCode()},
                 {"date", m_database.GetCreationDate()},
                 {"portfolio", m_database.GetPortfolioCode()}};
    // The empty address is tested first, so the browser is not started without a target; both
    // failures end in the same message.
    if (m_downloadAddress.empty() || !OpenWebUrlWithQuery(m_downloadAddress, query))
        ShowMessage(kMessageWarning, kMessageDownloadFailed);
}

BOOL CVexSelectApplicationAreaDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    switch (id) {
    // Only the areas are read again. FillLists would also rebuild the brands and put the selection
    // back to the first one, so the error handling is repeated here.
    case kBrands:
        if (code == CBN_SELCHANGE) {
            try {
                FillAreas();
            } catch (const CDaoException&) {
                ShowMessage(kMessageWarning, kMessageDatabaseCannotOpen);
                ClearAll();
            }
            UpdateButtons();
            return TRUE;
        }
        break;
    case kAreas:
        if (code == LBN_SELCHANGE) {
            UpdateButtons();
            return TRUE;
        }
        break;
    case kSelectAll:
    case kOpen:
    case kBrowse:
    case kDownload:
    case kClose:
        if (code == BN_CLICKED) {
            if (id == kSelectAll)
                OnSelectAll();
            else if (id == kOpen)
                OnOpen();
            else if (id == kBrowse)
                OnBrowse();
            else if (id == kDownload)
                OnDownload();
            else
                EndDialog(IDOK);
            return TRUE;
        }
        break;
    default:
        break;
    }
    // Other controls, and other notifications of the controls above, are left to the base class.
    return COrvDialog::OnCommand(wParam, lParam);
}

void CVexSelectApplicationAreaDialog::OnDestroy() {
    // Runs before the base class handler, while the lists can still be emptied through their
    // windows.
    ClearAll();
    COrvDialog::OnDestroy();
}
