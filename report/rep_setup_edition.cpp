//-----------------------------------------------------------------------------
// The report components of the setup sheet and the report language list.
//-----------------------------------------------------------------------------
#include "report/rep_setup_edition.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "model/rep_layout.h"

namespace {

// One component: its list text and the CRepLayout getter and setter of its switch. The table below
// is indexed by code minus one, so a row's position is its code, and moving a row would change the
// meaning of every code it passes.
struct ComponentEntry {
    int text;
    int16_t (CRepLayout::*get)() const;
    void (CRepLayout::*set)(int16_t);
};

// By code 1 to 14.
constexpr ComponentEntry kComponents[kRepComponentCount] = {
    {700, &CRepLayout::GetTitlePage, &CRepLayout::SetTitlePage},
    {701, &CRepLayout::GetTableOfContents, &CRepLayout::SetTableOfContents},
    {704, &CRepLayout::Get3DViewFigure, &CRepLayout::Set3DViewFigure},
    {1194, &CRepLayout::GetTopViewFigure, &CRepLayout::SetTopViewFigure},
    {1207, &CRepLayout::GetBottomViewFigure, &CRepLayout::SetBottomViewFigure},
    {1196, &CRepLayout::GetLeftViewFigure, &CRepLayout::SetLeftViewFigure},
    {1197, &CRepLayout::GetRightViewFigure, &CRepLayout::SetRightViewFigure},
    {1198, &CRepLayout::GetFrontViewFigure, &CRepLayout::SetFrontViewFigure},
    {1199, &CRepLayout::GetBackViewFigure, &CRepLayout::SetBackViewFigure},
    {1572, &CRepLayout::GetSchemesOverview, &CRepLayout::SetSchemesOverview},
    {702, &CRepLayout::GetSummary, &CRepLayout::SetSummary},
    {705, &CRepLayout::GetLumTypeInfo, &CRepLayout::SetLumTypeInfo},
    {706, &CRepLayout::GetInstallationData, &CRepLayout::SetInstallationData},
    {707, &CRepLayout::GetFinancial, &CRepLayout::SetFinancial},
};

// Code 1 gives row 0 and code 14 row 13. Codes such as 0 or 15 give null, which each caller tests
// before use.
const ComponentEntry* Entry(int code) {
    return code >= 1 && code <= kRepComponentCount ? &kComponents[code - 1] : nullptr;
}

// The lambda takes unsigned char because std::toupper is undefined for negative values, which a
// plain char can hold for non-ASCII bytes.
std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

} // namespace

int RepComponentText(int code) {
    const ComponentEntry* entry = Entry(code);
    return entry ? entry->text : 0;
}

// The member pointer is taken out of the table before the call (see
// CRepLayoutPage::LoadSwitches).
int16_t GetRepComponentSwitch(const CRepLayout& layout, int code) {
    const ComponentEntry* entry = Entry(code);
    if (!entry)
        return 0;
    const auto get = entry->get;
    return (layout.*get)();
}

void SetRepComponentSwitch(CRepLayout& layout, int code, int16_t on) {
    const ComponentEntry* entry = Entry(code);
    if (!entry)
        return;
    const auto set = entry->set;
    (layout.*set)(on);
}

std::vector<std::string> ListReportLanguages(const std::filesystem::path& folder,
                                             const std::string& editionCode) {
    std::vector<std::string> codes;
    const std::string prefix = Upper(editionCode) + "_";
    std::error_code ec;
    // With the error code nothing is thrown for a folder that cannot be opened: the loop does not
    // start and the list stays empty. An error while stepping ends the loop but keeps the codes
    // found so far.
    std::filesystem::directory_iterator it(folder, ec);
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        // Kept apart from ec so that an entry whose type cannot be read is skipped without ending
        // the loop.
        std::error_code typeError;
        if (!it->is_regular_file(typeError))
            continue;
        const std::string name = it->path().filename().string();
        const std::string upper = Upper(name);
        // The length test demands at least one character between prefix and extension, and keeps
        // the subtraction of 4 from wrapping. For edition "ABC", "abc_eng.rpt" has 11 characters
        // against 8 and passes; "ABC_.RPT" has exactly 8 and fails.
        if (upper.size() <= prefix.size() + 4 || upper.compare(0, prefix.size(), prefix) != 0 ||
            upper.compare(upper.size() - 4, 4, ".RPT") != 0)
            continue;
        // The code: between the first '_' and the first '.'.
        const std::size_t start = name.find('_') + 1;
        // Both searches succeed, since the prefix supplies a '_' and the extension a '.'. In
        // "abc_eng.rpt" start is 4 and dot 7, giving "ENG". "abc_eng.old.rpt" gives "ENG" as well,
        // hence the search for duplicates below.
        const std::size_t dot = name.find('.', start);
        const std::string code = Upper(name.substr(start, dot - start));
        const std::string stored = code.substr(0, 3);
        // A code shorter than three characters passes if it is all letters. An empty one, as from
        // "abc_.x.rpt", needs its own test because all_of is true for an empty range.
        const bool letters =
            !stored.empty() && std::all_of(stored.begin(), stored.end(), [](unsigned char c) {
                // Limits the letters to ASCII whatever the C locale accepts.
                return c < 0x80 && std::isalpha(c);
            });
        if (letters && std::find(codes.begin(), codes.end(), code) == codes.end())
            codes.push_back(code);
    }
    return codes;
}
