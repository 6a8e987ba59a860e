//-----------------------------------------------------------------------------
// The guide's map and index as read from its folder, the help requests of
// commands and windows, and the context number of the focused window.
// The files are plain text, read in binary; a CR before the line feed is
// dropped, blank lines and lines starting with '#' are skipped, and so is
// any line whose page is not a plain file name of the folder.
//-----------------------------------------------------------------------------
#include "platform/help.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <sstream>
#include <string_view>
#include <system_error>
#include <utility>

#include "base/bounded_file.h"
#include "platform/dialog.h"
#include "platform/help_window.h"
#include "platform/property_sheet.h"

namespace {

// A map or index larger than this is not a guide of ours; reading stops
// there so a stray huge file cannot exhaust memory.
constexpr std::size_t kMaxGuideLines = 20000;
// The guide's files are read as every file of outside origin: only regular
// files (a pipe or a device in their place is never waited for), and none
// larger than this, which is read as no file at all.
constexpr std::size_t kMaxGuideFileBytes = std::size_t{2} << 20;

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool IsNameCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
}

bool IsPlainName(std::string_view name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), IsNameCharacter);
}

std::string Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

// The file's bytes; none when it is not a regular file or is too large.
std::string ReadGuideFile(const std::filesystem::path& file, std::size_t maxBytes) {
    std::string text;
    if (ReadBoundedFile(file, maxBytes, text) != BoundedRead::Whole)
        text.clear();
    return text;
}

// Every line of the file, CR dropped; none when it cannot be read.
std::vector<std::string> ReadLines(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    std::istringstream in(ReadGuideFile(file, kMaxGuideFileBytes));
    std::string line;
    while (lines.size() < kMaxGuideLines && std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
    }
    return lines;
}

bool IsCommentOrBlank(const std::string& line) {
    const std::string text = Trim(line);
    return text.empty() || text[0] == '#';
}

// The page's text, at most this many bytes (a contents page is a few kB).
constexpr std::size_t kMaxContentsBytes = 1 << 20;

std::string ReadText(const std::filesystem::path& file) {
    return ReadGuideFile(file, kMaxContentsBytes);
}

// The text between tags, tags dropped, entities for &, < and > read, and
// runs of white space made one blank.
std::string PlainText(std::string_view html) {
    std::string text;
    bool inTag = false;
    for (char c : html) {
        if (c == '<')
            inTag = true;
        else if (c == '>')
            inTag = false;
        else if (!inTag)
            text += std::isspace(static_cast<unsigned char>(c)) ? ' ' : c;
    }
    for (const auto& [entity, plain] : {std::pair{"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}}) {
        for (auto at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1))
            text.replace(at, std::string_view(entity).size(), plain);
    }
    std::string single;
    for (char c : Trim(text))
        if (c != ' ' || single.empty() || single.back() != ' ')
            single += c;
    return single;
}

// The value of the attribute inside the tag text; empty without one.
std::string Attribute(std::string_view tag, std::string_view name) {
    const std::string key = std::string(name) + "=\"";
    const auto at = tag.find(key);
    if (at == std::string_view::npos)
        return {};
    const auto end = tag.find('"', at + key.size());
    return end == std::string_view::npos
               ? std::string()
               : std::string(tag.substr(at + key.size(), end - at - key.size()));
}

// The headings and list links of a contents page, in order.
std::vector<HelpContentsEntry> ReadContents(const std::string& html) {
    std::vector<HelpContentsEntry> entries;
    std::size_t at = 0;
    while (true) {
        const auto heading = html.find("<h2>", at);
        const auto item = html.find("<li><a href=\"", at);
        if (heading == std::string::npos && item == std::string::npos)
            break;
        if (heading < item) {
            const auto end = html.find("</h2>", heading);
            if (end == std::string::npos)
                break;
            const std::string_view inner(html.data() + heading + 4, end - heading - 4);
            const std::string anchor = Attribute(inner, "name");
            const std::string target =
                anchor.empty() ? "" : std::string(kHelpContentsPage) + "#" + anchor;
            entries.push_back({0, PlainText(inner), IsHelpTarget(target) ? target : ""});
            at = end + 5;
        } else {
            const auto end = html.find("</a>", item);
            if (end == std::string::npos)
                break;
            const std::string_view link(html.data() + item + 4, end - item - 4);
            const std::string target = Attribute(link, "href");
            if (IsHelpTarget(target))
                entries.push_back({1, PlainText(link), target});
            at = end + 4;
        }
    }
    return entries;
}

std::function<std::filesystem::path()>& FolderFinder() {
    static std::function<std::filesystem::path()> finder;
    return finder;
}

// The template a dialog is made from. The dialog keeps it protected; a
// class derived from the dialog may name the member, and the pointer to
// it reads the member of any dialog.
struct TemplateOf : CDialog {
    static UINT Id(const CDialog* dialog) { return dialog->*(&TemplateOf::m_templateId); }
};

DWORD ContextOfDialog(const CDialog* dialog) {
    return dialog->m_nIDHelp ? dialog->m_nIDHelp : TemplateOf::Id(dialog);
}

} // namespace

bool IsHelpTarget(const std::string& target) {
    const std::string_view text(target);
    const auto hash = text.find('#');
    const std::string_view page = text.substr(0, hash);
    constexpr std::string_view kExtension = ".html";
    if (page.size() <= kExtension.size() ||
        page.substr(page.size() - kExtension.size()) != kExtension ||
        !IsPlainName(page.substr(0, page.size() - kExtension.size())))
        return false;
    return hash == std::string_view::npos || IsPlainName(text.substr(hash + 1));
}

std::string HelpTargetPage(const std::string& target) {
    return target.substr(0, target.find('#'));
}

CHelpGuide CHelpGuide::Load(const std::filesystem::path& folder) {
    CHelpGuide guide;
    guide.m_folder = folder;
    for (const std::string& line : ReadLines(folder / kHelpContextMap)) {
        if (IsCommentOrBlank(line))
            continue;
        const std::string text = Trim(line);
        const auto space = text.find_first_of(" \t");
        const std::string number = text.substr(0, space);
        const std::string target = space == std::string::npos ? "" : Trim(text.substr(space));
        DWORD context = 0;
        const auto [end, error] =
            std::from_chars(number.data(), number.data() + number.size(), context);
        if (error != std::errc() || end != number.data() + number.size() || context == 0 ||
            !IsHelpTarget(target)) {
            ++guide.m_skipped;
            continue;
        }
        guide.m_contexts[context] = target;
    }
    for (const std::string& line : ReadLines(folder / kHelpKeywordFile)) {
        if (IsCommentOrBlank(line))
            continue;
        const auto tab = line.find('\t');
        const std::string keyword = tab == std::string::npos ? "" : Trim(line.substr(0, tab));
        const std::string target = tab == std::string::npos ? "" : Trim(line.substr(tab + 1));
        if (keyword.empty() || !IsHelpTarget(target)) {
            ++guide.m_skipped;
            continue;
        }
        guide.m_keywords.push_back({keyword, target});
    }
    guide.m_contents = ReadContents(ReadText(folder / kHelpContentsPage));
    std::stable_sort(guide.m_keywords.begin(), guide.m_keywords.end(),
                     [](const HelpKeyword& a, const HelpKeyword& b) {
                         return Lower(a.keyword) < Lower(b.keyword);
                     });
    return guide;
}

bool CHelpGuide::IsPresent() const {
    std::error_code error;
    return !m_folder.empty() &&
           std::filesystem::is_regular_file(m_folder / kHelpContentsPage, error);
}

std::string CHelpGuide::TargetOfContext(DWORD context) const {
    const auto it = m_contexts.find(context);
    return it == m_contexts.end() ? std::string() : it->second;
}

namespace {

std::vector<std::string> WordsOf(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    for (const char c : text + ' ') {
        if (std::isalnum(static_cast<unsigned char>(c)) || (c & 0x80)) {
            word += c;
        } else if (!word.empty()) {
            words.push_back(word);
            word.clear();
        }
    }
    return words;
}

// How well a lower-case keyword answers the lower-case key: 0 it begins
// with the key, 1 a word of it begins with each typed word, 2 it holds each
// typed word somewhere, 3 not at all.
int MatchRank(const std::string& keyword, const std::string& key) {
    if (keyword.compare(0, key.size(), key) == 0)
        return 0;
    const std::vector<std::string> typed = WordsOf(key);
    if (typed.empty())
        return 3;
    const std::vector<std::string> words = WordsOf(keyword);
    const bool wordStarts = std::all_of(typed.begin(), typed.end(), [&](const std::string& t) {
        return std::any_of(words.begin(), words.end(),
                           [&](const std::string& w) { return w.compare(0, t.size(), t) == 0; });
    });
    if (wordStarts)
        return 1;
    const bool inside = std::all_of(typed.begin(), typed.end(), [&](const std::string& t) {
        return keyword.find(t) != std::string::npos;
    });
    return inside ? 2 : 3;
}

} // namespace

std::vector<HelpKeyword> CHelpGuide::MatchKeywords(const std::string& partialKey) const {
    const std::string key = Lower(Trim(partialKey));
    std::vector<std::pair<int, const HelpKeyword*>> ranked;
    for (const HelpKeyword& k : m_keywords)
        if (const int rank = MatchRank(Lower(k.keyword), key); rank < 3)
            ranked.emplace_back(rank, &k);
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<HelpKeyword> found;
    for (const auto& entry : ranked)
        found.push_back(*entry.second);
    return found;
}

void SetHelpFolderFinder(std::function<std::filesystem::path()> finder) {
    FolderFinder() = std::move(finder);
}

std::filesystem::path CurrentHelpFolder() {
    return FolderFinder() ? FolderFinder()() : std::filesystem::path();
}

bool HelpAvailable() {
    std::error_code error;
    const std::filesystem::path folder = CurrentHelpFolder();
    return !folder.empty() && std::filesystem::is_regular_file(folder / kHelpContentsPage, error);
}

namespace {

// What the help window shows of the guide.
HelpGuidePages PagesOf(const CHelpGuide& guide) {
    return {guide.Folder(), guide.Contents(),
            [guide](const std::string& partialKey) { return guide.MatchKeywords(partialKey); }};
}

} // namespace

BOOL ShowHelpContext(DWORD context) {
    const CHelpGuide guide = CHelpGuide::Load(CurrentHelpFolder());
    if (!guide.IsPresent())
        return FALSE;
    const std::string target = guide.TargetOfContext(context);
    if (!target.empty() && OpenHelpWindowAt(PagesOf(guide), target))
        return TRUE;
    return OpenHelpWindowAt(PagesOf(guide), kHelpContentsPage) ? TRUE : FALSE;
}

BOOL ShowHelpContents() {
    const CHelpGuide guide = CHelpGuide::Load(CurrentHelpFolder());
    return guide.IsPresent() && OpenHelpWindowAt(PagesOf(guide), kHelpContentsPage) ? TRUE : FALSE;
}

BOOL ShowHelpSearch(const CString& partialKey) {
    const CHelpGuide guide = CHelpGuide::Load(CurrentHelpFolder());
    return guide.IsPresent() && OpenHelpWindowIndex(PagesOf(guide), partialKey) ? TRUE : FALSE;
}

DWORD HelpContextOfWindow(CWnd* focus) {
    for (CWnd* w = focus; w; w = w->GetParent()) {
        if (const auto* sheet = dynamic_cast<const CPropertySheet*>(w)) {
            if (const CPropertyPage* page = sheet->GetActivePage())
                return ContextOfDialog(page);
            continue;
        }
        if (const auto* page = dynamic_cast<const CPropertyPage*>(w))
            return ContextOfDialog(page);
        // A dialog inside another dialog (a pane of controls) gives way to
        // the dialog that holds it.
        if (const auto* dialog = dynamic_cast<const CDialog*>(w);
            dialog && !(w->GetStyle() & WS_CHILD))
            return ContextOfDialog(dialog);
    }
    return 0;
}
