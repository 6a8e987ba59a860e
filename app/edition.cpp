//-----------------------------------------------------------------------------
// The edition's texts, made from its number.
//-----------------------------------------------------------------------------
#include "app/edition.h"

namespace {

// Fixed texts of the build: the product and the maker. They are names, not
// secrets, and are kept as plain text.
constexpr const char* kProductName = "Orvalite";
constexpr const char* kMakerName = "Zandral";
constexpr const char* kVersion = "4.5b";
constexpr const char* kYears = "2024-2026";
constexpr const char* kRequirementFileTitle = "Orvalite Road Requirement file";

} // namespace

// A number outside 0 to 3 keeps the number, the title and the requirement file title, and leaves
// the other texts empty.
CEdition::CEdition(int32_t number, const CString& title)
    : m_number(number), m_flags(MakeEditionFlags(number)), m_title(title),
      m_requirementFileTitle(kRequirementFileTitle) {
    if (number < kEditionIndoor || number > kEditionIndoorNoUi)
        return;
    m_version = kVersion;
    m_yearsText = kYears;
    // Name() reads m_number, which the initialiser list has already set.
    const CString name = Name();
    m_docTypeName = CString(kProductName) + " " + name + " Project file";
    m_configFileTitle = CString(kProductName) + " " + name + " configuration file";
    // Numbers 0 and 3 both end up with "OVI".
    m_code = number == kEditionArea ? "OVA" : number == kEditionRoad ? "OVR" : "OVI";
}

// Copies everything first and then replaces only the flags, so Number(), Name() and the code still
// follow the source edition even where the new flags differ from it.
CEdition::CEdition(const CEdition& texts, const EditionFlags& flags) : CEdition(texts) {
    m_flags = flags;
}

CString CEdition::Name() const {
    switch (m_number) {
    case kEditionIndoor:
    case kEditionIndoorNoUi:
        return "Indoor";
    case kEditionArea:
        return "Area";
    case kEditionRoad:
        return "Road";
    default:
        return "";
    }
}

CString CEdition::ProductName() {
    return kProductName;
}

CString CEdition::MakerName() {
    return kMakerName;
}

// Editions 0 and 3 share one key because both are named "Indoor". The version is the last part, so
// changing kVersion moves the settings to a different key.
CString CEdition::SettingsKeyPath() const {
    return "Software\\" + MakerName() + "\\" + ProductName() + " " + Name() + "\\" + m_version;
}
