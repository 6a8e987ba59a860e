//-----------------------------------------------------------------------------
// Company record files: preview, load and save.
//-----------------------------------------------------------------------------
#include "options/company_record.h"

#include <sstream>

#include "base/bounded_file.h"
#include "base/text_encoding.h"
#include "controls/control_ops.h"
#include "controls/control_text.h"
#include "controls/message.h"
#include "platform/safe_file_write.h"

namespace {

// A record is ten short lines; more than this is not a company record.
constexpr std::size_t kMaxRecordBytes = 64 * 1024;

// Held without a dot, as the file dialogs take it for their default extension; the filter builders
// add "*." themselves.
constexpr const char* kExtension = "vig";

// The browse dialog: its title, the filter's two descriptions, its label.
constexpr int kTextBrowseTitle = 128;
constexpr int kTextRecordFiles = 877;
constexpr int kTextAllFiles = 1873;
constexpr int kTextPreviewLabel = 133;
constexpr int kPreviewLabel = 11042;
// The save dialog: its title and its filter's description.
constexpr int kTextSaveTitle = 693;
constexpr int kTextSaveFiles = 857;

// Messages: a record that cannot be read, or written.
constexpr int kMessageUnreadable = 98;
constexpr int kMessageUnwritable = 92;
constexpr int kMessageUnstorableText = 332;

// The preview labels: name, address lines 1 to 5, e-mail, telephone, fax,
// telex; each shows at most 40 characters.
constexpr int kPreviewName = 11031;
constexpr int kPreviewLines[5] = {11033, 11034, 11035, 11036, 11037};
constexpr int kPreviewEmail = 11038, kPreviewTelephone = 11039, kPreviewFax = 11040,
              kPreviewTelex = 11032;
constexpr std::size_t kPreviewChars = 40;

// Pairs of description and pattern, separated by bars and closed by two. With "Records" and "All"
// as the texts this gives "Records (*.vig)|*.vig|All (*.*)|*.*||".
std::string BrowseFilter() {
    const std::string ext = kExtension;
    return GetControlText(kTextRecordFiles) + " (*." + ext + ")|*." + ext + "|" +
           GetControlText(kTextAllFiles) + " (*.*)|*.*||";
}

std::string SaveFilter() {
    const std::string ext = kExtension;
    return GetControlText(kTextSaveFiles) + " (*." + ext + ")|*." + ext + "||";
}

// Builds the whole record in memory, so that a failure shows before a file is touched. An empty
// result means that the record could not be written out, and SaveCompanyRecord treats it like a
// failed write.
std::vector<uint8_t> RecordBytes(const CAddress& address) {
    std::ostringstream out;
    if (!address.WriteVignette(out))
        return {};
    const std::string text = out.str();
    return std::vector<uint8_t>(text.begin(), text.end());
}

} // namespace

// Ties the edit objects to the dialog's controls. The other methods work on those windows, so the
// owning dialog has to call this from its data exchange first.
void CompanyEdits::Attach(CDataExchange* dx, const CompanyEditIds& ids) {
    DDX_Control(dx, ids.name, name);
    for (int i = 0; i < 5; ++i)
        DDX_Control(dx, ids.lines[i], lines[i]);
    DDX_Control(dx, ids.email, email);
    DDX_Control(dx, ids.telephone, telephone);
    DDX_Control(dx, ids.fax, fax);
    DDX_Control(dx, ids.telex, telex);
}

// The e-mail field is set apart because it has its own length limit; the other nine fields share
// one.
void CompanyEdits::SetLimits() {
    for (COrvTxtEdit* edit :
         {&name, &lines[0], &lines[1], &lines[2], &lines[3], &lines[4], &telephone, &fax, &telex})
        edit->SetLimits(kAddressTextLength, TRUE);
    email.SetLimits(kAddressEmailLength, TRUE);
}

void CompanyEdits::Show(const CAddress& address) {
    name.SetText(address.GetName());
    for (int i = 0; i < 5; ++i)
        lines[i].SetText(address.GetAddressLine(i + 1));
    email.SetText(address.GetEmail());
    telephone.SetText(address.GetTelephone());
    fax.SetText(address.GetFax());
    telex.SetText(address.GetTelex());
}

// Stops at the first field that fails, so the user deals with one field at a time and the later
// ones are not checked in that call.
bool CompanyEdits::Validate() {
    for (COrvTxtEdit* edit : {&name, &lines[0], &lines[1], &lines[2], &lines[3], &lines[4], &email,
                              &telephone, &fax, &telex})
        if (!edit->Validate(TRUE))
            return false;
    return true;
}

// Takes the texts as they stand without checking them, which is why SaveCompanyRecord calls
// Validate beforehand.
CAddress CompanyEdits::Read() const {
    CAddress address;
    address.SetName(name.GetWindowText());
    address.SetAddressLine1(lines[0].GetWindowText());
    address.SetAddressLine2(lines[1].GetWindowText());
    address.SetAddressLine3(lines[2].GetWindowText());
    address.SetAddressLine4(lines[3].GetWindowText());
    address.SetAddressLine5(lines[4].GetWindowText());
    address.SetEmail(email.GetWindowText());
    address.SetTelephone(telephone.GetWindowText());
    address.SetFax(fax.GetWindowText());
    address.SetTelex(telex.GetWindowText());
    return address;
}

// The address is cleared before anything can fail, so a false result leaves it empty and not
// filled with the previous record; the browse dialog's preview relies on that. True does not
// promise a complete record, because the result of the parsing is dropped.
bool ReadCompanyRecordFile(const std::string& path, CAddress& address) {
    address.Clear();
    std::string content;
    if (path.empty() || ReadBoundedFile(path, kMaxRecordBytes, content) == BoundedRead::NotRegular)
        return false;
    std::istringstream file(content);
    // A file of fewer than ten lines still gives the fields it holds.
    (void)address.ReadVignette(file);
    return true;
}

// The filter string is a temporary that lives until the base constructor has returned.
CVignetteBrowseDlg::CVignetteBrowseDlg(CWnd* parent, const std::string& initialFolder)
    : COrvFileDialog(kTemplateId, kTextBrowseTitle, TRUE, kExtension, initialFolder.c_str(),
                     nullptr, BrowseFilter().c_str(), parent) {}

BOOL CVignetteBrowseDlg::OnInitDialog() {
    COrvFileDialog::OnInitDialog();
    SetControlText(kPreviewLabel, kTextPreviewLabel);
    // No file has been read yet at this point, so this shows the labels from the initial
    // m_preview.
    ShowPreview();
    return TRUE;
}

void CVignetteBrowseDlg::OnFileNameChange() {
    COrvFileDialog::OnFileNameChange();
    // The name can change before the dialog has a window, and then there are no labels to fill.
    if (!GetSafeHwnd())
        return;
    // An empty or unreadable path shows empty labels, without a message.
    ReadCompanyRecordFile(GetCurrentFilePath(), m_preview);
    ShowPreview();
}

void CVignetteBrowseDlg::ShowPreview() {
    const auto show = [this](int id, const std::string& text) {
        // A label that the dialog does not have is passed over. Longer texts are cut for display
        // alone: a name of 45 characters shows its first 40, and m_preview keeps all of it.
        if (CWnd* label = GetControl(id))
            SetControlWindowText(label, std::string(FirstCharacters(text, kPreviewChars)));
    };
    show(kPreviewName, m_preview.GetName());
    for (int i = 0; i < 5; ++i)
        show(kPreviewLines[i], m_preview.GetAddressLine(i + 1));
    show(kPreviewEmail, m_preview.GetEmail());
    show(kPreviewTelephone, m_preview.GetTelephone());
    show(kPreviewFax, m_preview.GetFax());
    show(kPreviewTelex, m_preview.GetTelex());
}

// Returns true when the edits were filled. On cancel or an unreadable file they keep what the user
// had typed, because the record is read into a local address first. The file is read again here
// instead of using the dialog's preview, and the uncut texts go to the edits.
bool LoadCompanyRecord(CWnd* parent, const std::string& folder, CompanyEdits& edits) {
    CVignetteBrowseDlg dialog(parent, folder);
    if (dialog.DoModal() != IDOK)
        return false;
    const std::string path = dialog.GetPathName();
    CAddress address;
    if (!ReadCompanyRecordFile(path, address)) {
        ShowMessage(kMessageError, kMessageUnreadable, path);
        return false;
    }
    edits.Show(address);
    return true;
}

bool SaveCompanyRecord(CWnd* parent, const std::string& folder, CompanyEdits& edits) {
    if (!edits.Validate())
        return false;
    const std::string filter = SaveFilter();
    const CAddress address = edits.Read();
    // Address and bytes are made once before the loop, so each retry writes the same record.
    const std::vector<uint8_t> bytes = RecordBytes(address);
    const std::string unstorable = address.UnstorableText();
    for (;;) {
        // Retry comes back here and asks for a path again, so the user can pick another place
        // after a failed write.
        COrvFileDialog dialog(kTextSaveTitle, FALSE, kExtension, folder.c_str(), nullptr,
                              filter.c_str(), parent);
        if (dialog.DoModal() != IDOK)
            return false;
        const std::string path = dialog.GetPathName();
        // Tested after the choice of a file because the message names the path as well as the
        // text. It ends the save instead of looping: another path would not change the text, which
        // has to be edited first.
        if (!unstorable.empty()) {
            ShowMessage(kMessageError, kMessageUnstorableText, unstorable, path);
            return false;
        }
        // The old file stays as it was when the new one cannot be written.
        if (!bytes.empty() && WriteFileSafely(path, bytes))
            return true;
        // Reached when the record gave no bytes as well as when the write failed; any answer but
        // Retry gives up and reports false.
        if (ShowMessage(kMessageRetryCancel, kMessageUnwritable, path) != IDRETRY)
            return false;
    }
}
