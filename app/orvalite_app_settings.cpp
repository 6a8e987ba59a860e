//-----------------------------------------------------------------------------
// The application's settings under its key ("Software\<maker>\<product>
// <edition>\<version>", per user and per machine) and the user's defaults
// for new projects, kept per user as one binary value: an archive image
// that only this edition reads.
//-----------------------------------------------------------------------------
#include <vector>

#include "app/orvalite_app.h"
#include "app/orvalite_document.h"
#include "controls/control_text.h"
#include "controls/message.h"
#include "platform/registry.h"
#include "project/def_settings.h"

namespace {

// Reads and writes single text and number settings in the registry, and loads, stores and names
// the defaults for new projects. Getters and setters build their key from the same path helpers,
// so a value is found again where it was written; a failed read ends in the caller's default. With
// UseRegistry off nothing touches the registry, and the defaults live only in memory.
// LoadPreferences has to run before SavePreferences, since it makes both m_defaults and the key
// that saving opens.
constexpr const char* kPreferencesKey = "Preferences";
constexpr const char* kPreferencesValue = "Data";
constexpr int kMessageDefaultsReplaced = 243;

// Field type and the dialog text that names its default field.
struct FieldName {
    int16_t type;
    int text;
};
// The pairs have to be listed, as the texts do not follow the types in order: type 3 takes text
// 1513, but type 4 takes 1512.
constexpr FieldName kFieldNames[] = {
    {0, 1509},  {1, 1510},  {2, 1511},  {3, 1513},  {4, 1512},  {5, 1514},  {13, 1943},
    {14, 1944}, {15, 1945}, {9, 1939},  {10, 1940}, {12, 1942}, {11, 1941}, {8, 1906},
    {18, 2120}, {17, 2121}, {16, 2122}, {6, 1537},  {7, 1538},
};

HKEY RootKey(RegRoot root) {
    return root == RegRoot::PerUser ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE;
}

// Closes the key when it goes out of scope.
class OpenKey {
public:
    OpenKey() = default;
    // The handle is still null when the open was skipped, as it is with UseRegistry off, so there
    // is nothing to close then.
    ~OpenKey() {
        if (m_key)
            RegCloseKey(m_key);
    }
    // A copy would close the same handle a second time.
    OpenKey(const OpenKey&) = delete;
    OpenKey& operator=(const OpenKey&) = delete;
    // Hand this to one open call per object: a second open would overwrite the first handle, which
    // then never gets closed.
    HKEY* Out() { return &m_key; }
    HKEY Get() const { return m_key; }

private:
    HKEY m_key = nullptr;
};

// The value's type and bytes; false when it is missing.
bool QueryValue(HKEY key, const char* name, DWORD* type, std::vector<BYTE>* bytes) {
    DWORD size = 0;
    // Without a buffer the call reports only the type and the size, which sizes the vector for the
    // second call.
    if (RegQueryValueEx(key, name, nullptr, type, nullptr, &size) != ERROR_SUCCESS)
        return false;
    bytes->assign(size, 0);
    // An empty value counts as found, with no bytes. A value that grew between the two calls no
    // longer fits and is reported as missing.
    return size == 0 ||
           RegQueryValueEx(key, name, nullptr, type, bytes->data(), &size) == ERROR_SUCCESS;
}

} // namespace

// Edition and version are part of the path, so another edition or version has settings of its own.
CString COrvaliteApp::GetRegKeyPath() const {
    return "Software\\" + GetMakerName() + "\\" + GetProductName() + " " + GetEditionName() + "\\" +
           m_version;
}

namespace {
CString KeyPath(const CString& appKey, const CString& subKey) {
    // An empty subKey means the application's key itself, with no trailing backslash.
    return subKey.empty() ? appKey : appKey + "\\" + subKey;
}
} // namespace

CString COrvaliteApp::GetRegString(RegRoot root, const CString& subKey, const CString& name,
                                   const CString& defaultText) const {
    OpenKey key;
    if (!UseRegistry || RegOpenKeyEx(RootKey(root), KeyPath(GetRegKeyPath(), subKey).c_str(), 0,
                                     KEY_READ, key.Out()) != ERROR_SUCCESS)
        return defaultText;
    DWORD type = REG_NONE;
    std::vector<BYTE> bytes;
    if (!QueryValue(key.Get(), name.c_str(), &type, &bytes) || type != REG_SZ)
        return defaultText;
    // The text ends at its terminating zero.
    CString text(bytes.begin(), bytes.end());
    // Without a terminating zero find returns npos, and substr keeps the whole text.
    return text.substr(0, text.find('\0'));
}

bool COrvaliteApp::SetRegString(RegRoot root, const CString& subKey, const CString& name,
                                const CString& text) const {
    // Reported as success, so a run without the registry does not look like a failed write.
    if (!UseRegistry)
        return true;
    OpenKey key;
    if (RegCreateKeyEx(RootKey(root), KeyPath(GetRegKeyPath(), subKey).c_str(), 0, nullptr,
                       REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, key.Out(),
                       nullptr) != ERROR_SUCCESS)
        return false;
    // The size includes the terminating zero: "Road" is stored as 5 bytes.
    return RegSetValueEx(key.Get(), name.c_str(), 0, REG_SZ,
                         reinterpret_cast<const BYTE*>(text.c_str()),
                         static_cast<DWORD>(text.size() + 1)) == ERROR_SUCCESS;
}

DWORD COrvaliteApp::GetRegDword(RegRoot root, const CString& subKey, const CString& name,
                                DWORD defaultValue) const {
    OpenKey key;
    if (!UseRegistry || RegOpenKeyEx(RootKey(root), KeyPath(GetRegKeyPath(), subKey).c_str(), 0,
                                     KEY_READ, key.Out()) != ERROR_SUCCESS)
        return defaultValue;
    DWORD type = REG_NONE;
    std::vector<BYTE> bytes;
    // The size must match exactly, because the copy below fills a DWORD of 4 bytes and a longer
    // value would run past it.
    if (!QueryValue(key.Get(), name.c_str(), &type, &bytes) || type != REG_DWORD ||
        bytes.size() != sizeof(DWORD))
        return defaultValue;
    DWORD value = 0;
    std::copy(bytes.begin(), bytes.end(), reinterpret_cast<BYTE*>(&value));
    return value;
}

// Creates the key when it is missing; a failure is not reported to the caller.
void COrvaliteApp::SetRegDword(RegRoot root, const CString& subKey, const CString& name,
                               DWORD value) const {
    OpenKey key;
    if (!UseRegistry || RegCreateKeyEx(RootKey(root), KeyPath(GetRegKeyPath(), subKey).c_str(), 0,
                                       nullptr, REG_OPTION_NON_VOLATILE,
                                       KEY_QUERY_VALUE | KEY_CREATE_SUB_KEY | KEY_SET_VALUE,
                                       nullptr, key.Out(), nullptr) != ERROR_SUCCESS)
        return;
    RegSetValueEx(key.Get(), name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                  sizeof value);
}

void COrvaliteApp::LoadPreferences() {
    m_defaults = std::make_unique<CDefSettings>();
    FillDefaultNames(*m_defaults);
    if (!UseRegistry)
        return;
    bool read = false;
    {
        // This block closes the key before SavePreferences opens it again.
        OpenKey key;
        DWORD disposition = 0;
        const CString path = KeyPath(GetRegKeyPath(), kPreferencesKey);
        // Creating the key, not just opening it, lets SavePreferences find it later. A key made
        // just now holds no image, so the disposition sends a first run to the built-in defaults.
        if (RegCreateKeyEx(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                           KEY_ALL_ACCESS, nullptr, key.Out(), &disposition) == ERROR_SUCCESS &&
            disposition == REG_OPENED_EXISTING_KEY) {
            DWORD type = REG_NONE;
            std::vector<BYTE> image;
            // The type is checked first, so only binary data reaches the reader, which fills
            // m_defaults in place.
            read =
                QueryValue(key.Get(), kPreferencesValue, &type, &image) && type == REG_BINARY &&
                ReadDefSettingsImage(image.data(), image.size(), archiveEditionCode, *m_defaults);
        }
    }
    if (read)
        return;
    // A refused image may have been read in part: start again from the
    // built-in defaults and store them.
    m_defaults = std::make_unique<CDefSettings>();
    // Only the message depends on UserInterface; the defaults are replaced and stored either way.
    if (UserInterface)
        ShowMessage(kMessageWarning, kMessageDefaultsReplaced);
    FillDefaultNames(*m_defaults);
    SavePreferences();
}

// Opens the key without creating it, so nothing is stored if LoadPreferences has not made it.
void COrvaliteApp::SavePreferences() const {
    if (!UseRegistry || !m_defaults)
        return;
    OpenKey key;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, KeyPath(GetRegKeyPath(), kPreferencesKey).c_str(), 0,
                     KEY_WRITE, key.Out()) != ERROR_SUCCESS)
        return;
    std::vector<uint8_t> image;
    // If the image cannot be built, the value stored before stays.
    if (WriteDefSettingsImage(*m_defaults, archiveEditionCode, image))
        RegSetValueEx(key.Get(), kPreferencesValue, 0, REG_BINARY, image.data(),
                      static_cast<DWORD>(image.size()));
    RegFlushKey(key.Get());
}

void COrvaliteApp::FillDefaultNames(CDefSettings& defaults) const {
    // Types without a default entry or field are passed over.
    for (const FieldName& n : kFieldNames)
        if (CApplFieldDefault* entry = defaults.GetFieldDefault(n.type); entry && entry->GetField())
            entry->GetField()->SetName(GetControlText(n.text));
}

void COrvaliteApp::ReloadRTables() {
    POSITION templates = GetFirstDocTemplatePosition();
    while (templates) {
        CDocTemplate* docTemplate = GetNextDocTemplate(templates);
        POSITION docs = docTemplate->GetFirstDocPosition();
        while (docs) {
            // The cast skips documents of other classes.
            if (auto* doc = dynamic_cast<COrvaliteDocument*>(docTemplate->GetNextDoc(docs)))
                doc->ReloadRTables();
        }
    }
}
