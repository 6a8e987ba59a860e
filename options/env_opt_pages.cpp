//-----------------------------------------------------------------------------
// CEnvOptDirPage, CEnvOptDBPage and CEnvOptGeneralPage.
//-----------------------------------------------------------------------------
#include "options/env_opt_pages.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "controls/message.h"
#include "controls/orv_file_dialog.h"
#include "controls/orv_select_dir_dialog.h"

namespace {

namespace fs = std::filesystem;

constexpr int kBrowseText = 906;

// Directories page: tab title, and per row label, label text and the
// folder dialog's instruction.
constexpr int kDirTabText = 905;
// These three tables are indexed by Row, in step with kEditIds and kBrowseIds in the header. The
// ids do not ascend: kProject has label 9012 and kLuminaireFiles 9011, so a new row needs its
// entry at the same position in all five tables.
constexpr std::array<int, CEnvOptDirPage::kRowCount> kLabelIds = {9012, 9011, 9014, 9013, 9016};
constexpr std::array<int, CEnvOptDirPage::kRowCount> kLabelTexts = {907, 908, 909, 910, 911};
constexpr std::array<int, CEnvOptDirPage::kRowCount> kInstructions = {912, 960, 915, 917, 1900};

// Database page.
constexpr int kDbTabText = 918;
constexpr int kDbLabelId = 9002;
constexpr int kDbLabelText = 919;

// General page.
constexpr int kGeneralTabText = 920;
constexpr int kConfirmText = 921;
constexpr int kReciprocalText = 922;

} // namespace

// An empty result can mean empty input or an unusable folder, so a caller that must tell them
// apart tests the input first, as CEnvOptDirPage::OnKillActive does.
std::string CheckedFolder(const std::string& value) {
    if (value.empty())
        return value;
    // The error_code overloads turn a failed lookup into an empty result instead of an exception.
    // lexically_normal then resolves "." and ".." by text alone, without following symbolic links.
    std::error_code ec;
    const fs::path absolute = fs::absolute(fs::path(value), ec).lexically_normal();
    if (ec || !fs::is_directory(absolute, ec))
        return {};
    // A folder that can be entered: searchable by this process.
    if (::access(absolute.c_str(), X_OK) != 0)
        return {};
    std::string text = absolute.string();
    // Normalizing keeps a trailing slash: "/data/x/../y/" becomes "/data/y/" and leaves here as
    // "/data/y". The size test keeps the root "/" from being cut to an empty string, which would
    // read as a failure.
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    return text;
}

CEnvOptDirPage::CEnvOptDirPage(const EnvOptEdition& edition)
    : COrvPropertyPage(kTemplateId, kDirTabText), m_edition(edition) {}

// Decides more than visibility: OnKillActive skips the check for a row that is not offered, and
// the sheet neither reads nor writes its setting. Rows without a flag in the edition are offered
// unconditionally.
bool CEnvOptDirPage::Offered(int row) const {
    if (row == kRTables)
        return m_edition.rTableFolder;
    if (row == kRequirements)
        return m_edition.requirementFolder;
    return true;
}

BOOL CEnvOptDirPage::OnInitDialog() {
    COrvPropertyPage::OnInitDialog();
    for (int row = 0; row < kRowCount; ++row) {
        const auto i = static_cast<std::size_t>(row);
        // The edit is attached before its text is set, since OnCommand and OnKillActive reach the
        // control through m_edits. Rows that are not offered are attached and filled too, and then
        // hidden.
        m_edits[i].SubclassDlgItem(kEditIds[i], this);
        SetControlText(kLabelIds[i], kLabelTexts[i]);
        SetControlText(kBrowseIds[i], kBrowseText);
        m_edits[i].SetWindowText(m_values[i]);
        if (!Offered(row)) {
            for (const int id : {kLabelIds[i], kEditIds[i], kBrowseIds[i]})
                SetControlState(id, kStateHidden);
        }
    }
    return TRUE;
}

BOOL CEnvOptDirPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    for (int row = 0; row < kRowCount; ++row) {
        const auto i = static_cast<std::size_t>(row);
        // Typed text is copied into m_values at each change, so the value is current without
        // reading the controls later. The handle test ignores a change notice that comes before
        // the edit is attached, which could otherwise replace the stored value.
        if (id == kEditIds[i] && code == EN_CHANGE && m_edits[i].GetSafeHwnd()) {
            m_values[i] = m_edits[i].GetWindowText();
            return TRUE;
        }
        if (id == kBrowseIds[i] && code == BN_CLICKED) {
            Browse(row);
            return TRUE;
        }
    }
    return COrvPropertyPage::OnCommand(wParam, lParam);
}

// The dialog starts from the current value and writes to a separate string, so leaving it without
// a choice changes nothing. A chosen folder is checked later, in OnKillActive, just like typed
// text.
void CEnvOptDirPage::Browse(int row) {
    const auto i = static_cast<std::size_t>(row);
    CString chosen;
    COrvSelectDirDialog dialog(0, kInstructions[i], m_values[i], this, &chosen);
    if (!dialog.DoModal())
        return;
    m_values[i] = chosen;
    m_edits[i].SetWindowText(chosen);
}

// Works in two passes: the first checks and normalizes the values, the second brings the edits in
// line. If the third row fails, the first two values are already absolute while their edits still
// show the typed text, and the page stays active with the focus in the failing edit.
BOOL CEnvOptDirPage::OnKillActive() {
    if (!COrvPropertyPage::OnKillActive())
        return FALSE;
    for (int row = 0; row < kRowCount; ++row) {
        const auto i = static_cast<std::size_t>(row);
        if (!Offered(row) || m_values[i].empty())
            continue;
        const std::string folder = CheckedFolder(std::string(m_values[i]));
        if (folder.empty()) {
            ShowMessage(kMessageError, kFolderMessage);
            FocusControlWindow(GetDlgItem(kEditIds[i]));
            return FALSE;
        }
        m_values[i] = folder.c_str();
    }
    // The values as kept, absolute.
    for (int row = 0; row < kRowCount; ++row) {
        const auto i = static_cast<std::size_t>(row);
        // Comparing first avoids setting text that is already right, and with it a needless change
        // notice to OnCommand.
        if (Offered(row) && m_edits[i].GetSafeHwnd() && m_edits[i].GetWindowText() != m_values[i])
            m_edits[i].SetWindowText(m_values[i]);
    }
    return TRUE;
}

// The browse function may be empty; OnBrowse then falls back to the plain file dialog.
CEnvOptDBPage::CEnvOptDBPage(std::function<bool(CString& path)> browse)
    : COrvPropertyPage(kTemplateId, kDbTabText), m_browse(std::move(browse)) {}

BOOL CEnvOptDBPage::OnInitDialog() {
    COrvPropertyPage::OnInitDialog();
    m_edit.SubclassDlgItem(kPathId, this);
    SetControlText(kDbLabelId, kDbLabelText);
    SetControlText(kBrowseId, kBrowseText);
    m_edit.SetWindowText(m_value);
    return TRUE;
}

BOOL CEnvOptDBPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    // As on the directories page, a change notice is ignored until the edit is attached, so it
    // cannot replace the stored path.
    if (id == kPathId && code == EN_CHANGE && m_edit.GetSafeHwnd()) {
        m_value = m_edit.GetWindowText();
        return TRUE;
    }
    if (id == kBrowseId && code == BN_CLICKED) {
        OnBrowse();
        return TRUE;
    }
    return COrvPropertyPage::OnCommand(wParam, lParam);
}

// Works on a copy of the path, because the browse function receives it by reference and may alter
// it before returning false. The member and the edit change only after a confirmed choice. In the
// fallback, a value of "/data/lum/a.db" opens the dialog in "/data/lum".
void CEnvOptDBPage::OnBrowse() {
    CString path = m_value;
    bool chosen = false;
    if (m_browse) {
        chosen = m_browse(path);
    } else {
        // A plain file dialog starting in the folder of the current value.
        const std::string folder = fs::path(std::string(m_value)).parent_path().string();
        COrvFileDialog dialog(0, TRUE, nullptr, folder.c_str(), nullptr, nullptr, this);
        chosen = dialog.DoModal() == IDOK;
        if (chosen)
            path = dialog.GetFilePath();
    }
    if (!chosen)
        return;
    m_value = path;
    m_edit.SetWindowText(path);
}

BOOL CEnvOptDBPage::OnKillActive() {
    if (!COrvPropertyPage::OnKillActive())
        return FALSE;
    // With the error_code overload a failed lookup counts as a missing file and ends in the
    // message instead of an exception. Unlike the folders, the path is kept as typed, not made
    // absolute.
    std::error_code ec;
    if (m_value.empty() || fs::exists(fs::path(std::string(m_value)), ec))
        return TRUE;
    ShowMessage(kMessageError, kMissingMessage);
    FocusControlWindow(GetDlgItem(kPathId));
    return FALSE;
}

CEnvOptGeneralPage::CEnvOptGeneralPage() : COrvPropertyPage(kTemplateId, kGeneralTabText) {}

void CEnvOptGeneralPage::DoDataExchange(CDataExchange* dx) {
    COrvPropertyPage::DoDataExchange(dx);
    DDX_Control(dx, kConfirmId, m_confirmCheck);
    DDX_Control(dx, kReciprocalId, m_reciprocalCheck);
}

BOOL CEnvOptGeneralPage::OnInitDialog() {
    COrvPropertyPage::OnInitDialog();
    SetControlText(kConfirmId, kConfirmText);
    SetControlText(kReciprocalId, kReciprocalText);
    m_confirmCheck.SetCheck(m_confirm ? 1 : 0);
    m_reciprocalCheck.SetCheck(m_reciprocal ? 1 : 0);
    return TRUE;
}

// The two members follow the check boxes only when the page is left, so reading them earlier gives
// the old state. If the page was never shown, they keep what the sheet put there.
BOOL CEnvOptGeneralPage::OnKillActive() {
    if (!COrvPropertyPage::OnKillActive())
        return FALSE;
    m_confirm = m_confirmCheck.GetCheck() ? 1 : 0;
    m_reciprocal = m_reciprocalCheck.GetCheck() ? 1 : 0;
    return TRUE;
}
