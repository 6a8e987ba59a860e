//-----------------------------------------------------------------------------
// Finding and loading the text tables. File names are matched without
// regard to case, as on the platform the tables were first written for.
//-----------------------------------------------------------------------------
#include "app/text_tables.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <system_error>
#include <vector>

#include "controls/message.h"
#include "controls/numbered_name.h"

namespace {

// Names of the regular files in folder that pass the test, sorted so that
// the choice among several does not depend on the directory order.
template <typename Test>
std::vector<std::string> FindFiles(const std::filesystem::path& folder, Test test) {
    std::vector<std::string> names;
    std::error_code ec;
    // The error code overloads keep the listing from throwing. A folder that cannot be opened
    // gives an empty list, and an error on the way ends the loop with the names gathered so far. A
    // failed status check only skips its entry, since a successful increment clears ec again.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (it->is_regular_file(ec) && test(name))
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The four-iterator form of std::equal also returns false for texts of different length. The casts
// are needed because toupper is undefined for a negative char.
bool EqualNoCase(const std::string& a, const std::string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::toupper(static_cast<unsigned char>(x)) ==
               std::toupper(static_cast<unsigned char>(y));
    });
}

std::optional<std::string> FindFileNoCase(const std::filesystem::path& folder,
                                          const std::string& name) {
    const auto names =
        FindFiles(folder, [&](const std::string& n) { return EqualNoCase(n, name); });
    if (names.empty())
        return std::nullopt;
    // Several names can differ in case only; byte order then puts capitals first, so "AB_UK.RPT"
    // wins over "AB_uk.RPT".
    return names.front();
}

} // namespace

bool IsValidLanguageCode(const std::string& code) {
    // Explicit ranges make the answer independent of the C locale. Separators, dots and digits all
    // fail, so an accepted code cannot lead out of the folder.
    return !code.empty() && code.size() <= 3 && std::all_of(code.begin(), code.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    });
}

// The body runs before the members are destroyed, so the registration ends while the table still
// exists.
CAppTextTables::~CAppTextTables() {
    UnregisterMessages();
}

// Withdraws only this object's own table; one registered by somebody else stays in place.
void CAppTextTables::UnregisterMessages() {
    if (m_err && GetMessageTextTable() == m_err.get())
        SetMessageTextTable(nullptr);
}

void CAppTextTables::Create() {
    // This must come before m_err is replaced, since the assignment deletes the old table and
    // would leave the registered pointer dangling.
    UnregisterMessages();
    m_dlg = std::make_unique<CStringTable>();
    m_err = std::make_unique<CStringTable>();
    m_rpt = std::make_unique<CStringTable>();
}

bool CAppTextTables::LoadTextTables(
    const std::filesystem::path& folder, const std::string& editionCode,
    const std::function<void(const CStringTable*)>& registerDialogTable) {
    if (!m_err)
        Create();
    const std::string pattern = editionCode + "*.ERR";
    const auto errFiles = FindFiles(folder, [&](const std::string& n) {
        return n.size() >= editionCode.size() &&
               EqualNoCase(n.substr(0, editionCode.size()), editionCode) && HasExtension(n, "ERR");
    });
    if (errFiles.empty()) {
        // The edition's message table is not loaded yet, so the text is written out here instead
        // of being asked for by number.
        ShowPlainMessage(FormatMessageText("Please check required files \n(%s doesn't exist)",
                                           {(folder / pattern).string()}));
        return false;
    }
    if (errFiles.size() > 1) {
        ShowPlainMessage("Only one " + pattern + " file allowed");
        return false;
    }
    const std::string& errName = errFiles.front();
    if (!m_err->Load(folder, errName))
        return false;
    ErrTextTableLoaded = 1;
    // The pointer is registered without ownership; UnregisterMessages takes it back before the
    // table goes.
    SetMessageTextTable(m_err.get());
    const std::string stem = std::filesystem::path(errName).stem().string();
    // "AB_X_UK.ERR" has the stem "AB_X_UK" and gives "UK"; "ABUK.ERR" has no underscore and gives
    // "ABUK".
    const std::size_t underscore = stem.rfind('_');
    m_language = underscore == std::string::npos ? stem : stem.substr(underscore + 1);

    const auto dlgFiles = FindFiles(folder, [&](const std::string& n) {
        // Unlike the edition prefix, the stem is compared exactly, case included.
        return std::filesystem::path(n).stem().string() == stem && HasExtension(n, "DLG");
    });
    if (dlgFiles.empty()) {
        // A message number can be used from here on because the message table is registered. That
        // table and m_language stay set although the call returns false.
        ShowMessage(kMessageError, 86, (folder / (stem + ".DLG")).string());
        return false;
    }
    if (!m_dlg->Load(folder, dlgFiles.front()))
        return false;
    if (registerDialogTable)
        registerDialogTable(m_dlg.get());
    return true;
}

bool CAppTextTables::LoadReportTexts(const std::filesystem::path& folder,
                                     const std::string& editionCode,
                                     const std::string& reportLanguage) {
    const std::string prefix = editionCode + "_";
    std::optional<std::string> found;
    // The order of the list is the order of preference, and the first existing file ends the
    // search. With edition "AB", report language "DE" and application language "FR", the names
    // tried are AB_DE.RPT, AB_FR.RPT and AB_UK.RPT. An empty or overlong code is passed over
    // without a search.
    for (const std::string& language : {reportLanguage, m_language, std::string("UK")}) {
        if (IsValidLanguageCode(language) &&
            (found = FindFileNoCase(folder, prefix + language + ".RPT")))
            break;
    }
    if (!found) {
        // The last resort still demands the edition prefix and takes the first name in byte order.
        const auto any = FindFiles(folder, [&](const std::string& n) {
            return n.size() > prefix.size() && EqualNoCase(n.substr(0, prefix.size()), prefix) &&
                   HasExtension(n, "RPT");
        });
        if (!any.empty())
            found = any.front();
    }
    if (!found) {
        ShowMessage(kMessageError, 84, (folder / (prefix + "*.RPT")).string());
        return false;
    }
    const std::string stem = std::filesystem::path(*found).stem().string();
    const auto underscore = stem.rfind('_');
    // The cut to three characters matters for files found by the last resort: "AB_ENGL.RPT" gives
    // "ENG". The language is set before the load and so changes even if the load fails.
    m_reportLanguage = stem.substr(underscore == std::string::npos ? 0 : underscore + 1, 3);
    // The old report table is deleted here, so a pointer obtained earlier from RptTextTable must
    // be fetched again. When no file was found, the old table is kept.
    m_rpt = std::make_unique<CStringTable>();
    return m_rpt->Load(folder, *found);
}
