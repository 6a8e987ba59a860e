//-----------------------------------------------------------------------------
// Resource script parsing and the resource folders. The folders are read
// once, on the first look-up after a folder was added.
//-----------------------------------------------------------------------------
#include "platform/resources.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <system_error>

#include "platform/data_folder.h"

namespace {

// Deepest nesting of popup menus a script may hold: real menus go three
// levels deep; a crafted script must not exhaust the stack of whatever
// walks the tree.
constexpr size_t kMaxMenuDepth = 32;

struct Token {
    enum Kind { kEnd, kWord, kNumber, kString, kBar } kind = kEnd;
    std::string text;
    long long number = 0;
    int line = 0;
};

// UTF-8 to the program's code page; characters outside it become '?'.
CString FromUtf8(const std::string& s) {
    CString out;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
            ++i;
            continue;
        }
        int len = (c >= 0xF0) ? 4 : (c >= 0xE0) ? 3 : 2;
        unsigned code = c & (0x3F >> (len - 1));
        for (int k = 1; k < len && i + k < s.size(); ++k)
            code = (code << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        i += static_cast<size_t>(len);
        out.push_back(code >= 0xA0 && code < 0x100 ? static_cast<char>(code) : '?');
    }
    return out;
}

class Lexer {
public:
    explicit Lexer(const std::string& text) : m_text(text) {}

    Token Next() {
        SkipBlanks();
        Token t;
        t.line = m_line;
        if (m_pos >= m_text.size())
            return t;
        const char c = m_text[m_pos];
        if (c == '|') {
            ++m_pos;
            t.kind = Token::kBar;
        } else if (c == '"') {
            t.kind = Token::kString;
            ++m_pos;
            while (m_pos < m_text.size()) {
                const char d = m_text[m_pos++];
                if (d == '"') {
                    if (m_pos < m_text.size() && m_text[m_pos] == '"') {
                        t.text.push_back('"');
                        ++m_pos;
                        continue;
                    }
                    break;
                }
                if (d == '\n')
                    ++m_line;
                t.text.push_back(d);
            }
        } else if (std::isdigit(static_cast<unsigned char>(c)) || c == '-') {
            t.kind = Token::kNumber;
            const size_t start = m_pos++;
            while (m_pos < m_text.size() && std::isalnum(static_cast<unsigned char>(m_text[m_pos])))
                ++m_pos;
            t.text = m_text.substr(start, m_pos - start);
            t.number = std::strtoll(t.text.c_str(), nullptr, 0);
        } else {
            t.kind = Token::kWord;
            const size_t start = m_pos;
            while (m_pos < m_text.size() &&
                   (std::isalnum(static_cast<unsigned char>(m_text[m_pos])) ||
                    m_text[m_pos] == '_' || m_text[m_pos] == '#'))
                ++m_pos;
            if (m_pos == start)
                ++m_pos;
            t.text = m_text.substr(start, m_pos - start);
        }
        return t;
    }

private:
    // Blanks, commas and comments separate tokens.
    void SkipBlanks() {
        while (m_pos < m_text.size()) {
            const char c = m_text[m_pos];
            if (c == '\n') {
                ++m_line;
                ++m_pos;
            } else if (std::isspace(static_cast<unsigned char>(c)) || c == ',') {
                ++m_pos;
            } else if (c == '/' && m_pos + 1 < m_text.size() && m_text[m_pos + 1] == '/') {
                while (m_pos < m_text.size() && m_text[m_pos] != '\n')
                    ++m_pos;
            } else {
                break;
            }
        }
    }

    const std::string& m_text;
    size_t m_pos = 0;
    int m_line = 1;
};

const std::map<std::string, long long>& NamedValues() {
    static const std::map<std::string, long long> names = {
        {"WS_POPUP", WS_POPUP},
        {"WS_CHILD", WS_CHILD},
        {"WS_VISIBLE", WS_VISIBLE},
        {"WS_DISABLED", WS_DISABLED},
        {"WS_CAPTION", WS_CAPTION},
        {"WS_BORDER", WS_BORDER},
        {"WS_VSCROLL", WS_VSCROLL},
        {"WS_HSCROLL", WS_HSCROLL},
        {"WS_SYSMENU", WS_SYSMENU},
        {"WS_GROUP", WS_GROUP},
        {"WS_TABSTOP", WS_TABSTOP},
        {"WS_EX_NOPARENTNOTIFY", WS_EX_NOPARENTNOTIFY},
        {"WS_EX_CLIENTEDGE", WS_EX_CLIENTEDGE},
        {"WS_EX_CONTROLPARENT", WS_EX_CONTROLPARENT},
        {"DS_MODALFRAME", DS_MODALFRAME},
        {"DS_CONTROL", DS_CONTROL},
        {"DS_CENTER", DS_CENTER},
        {"BS_PUSHBUTTON", BS_PUSHBUTTON},
        {"BS_DEFPUSHBUTTON", BS_DEFPUSHBUTTON},
        {"BS_CHECKBOX", BS_CHECKBOX},
        {"BS_AUTOCHECKBOX", BS_AUTOCHECKBOX},
        {"BS_RADIOBUTTON", BS_RADIOBUTTON},
        {"BS_3STATE", BS_3STATE},
        {"BS_AUTO3STATE", BS_AUTO3STATE},
        {"BS_GROUPBOX", BS_GROUPBOX},
        {"BS_AUTORADIOBUTTON", BS_AUTORADIOBUTTON},
        {"BS_OWNERDRAW", BS_OWNERDRAW},
        {"ES_LEFT", ES_LEFT},
        {"ES_CENTER", ES_CENTER},
        {"ES_RIGHT", ES_RIGHT},
        {"ES_MULTILINE", ES_MULTILINE},
        {"ES_AUTOVSCROLL", ES_AUTOVSCROLL},
        {"ES_AUTOHSCROLL", ES_AUTOHSCROLL},
        {"ES_READONLY", ES_READONLY},
        {"ES_WANTRETURN", ES_WANTRETURN},
        {"SS_LEFT", SS_LEFT},
        {"SS_CENTER", SS_CENTER},
        {"SS_RIGHT", SS_RIGHT},
        {"SS_ICON", SS_ICON},
        {"SS_GRAYFRAME", SS_GRAYFRAME},
        {"SS_OWNERDRAW", SS_OWNERDRAW},
        {"SS_NOPREFIX", SS_NOPREFIX},
        {"SS_SUNKEN", SS_SUNKEN},
        {"LBS_NOTIFY", LBS_NOTIFY},
        {"LBS_SORT", LBS_SORT},
        {"LBS_MULTIPLESEL", LBS_MULTIPLESEL},
        {"LBS_OWNERDRAWFIXED", LBS_OWNERDRAWFIXED},
        {"LBS_HASSTRINGS", LBS_HASSTRINGS},
        {"LBS_NOINTEGRALHEIGHT", LBS_NOINTEGRALHEIGHT},
        {"LBS_EXTENDEDSEL", LBS_EXTENDEDSEL},
        {"CBS_SIMPLE", CBS_SIMPLE},
        {"CBS_DROPDOWN", CBS_DROPDOWN},
        {"CBS_DROPDOWNLIST", CBS_DROPDOWNLIST},
        {"CBS_AUTOHSCROLL", CBS_AUTOHSCROLL},
        {"CBS_SORT", CBS_SORT},
        {"CBS_HASSTRINGS", CBS_HASSTRINGS},
        {"UDS_WRAP", UDS_WRAP},
        {"UDS_SETBUDDYINT", UDS_SETBUDDYINT},
        {"UDS_ALIGNRIGHT", UDS_ALIGNRIGHT},
        {"UDS_AUTOBUDDY", UDS_AUTOBUDDY},
        {"UDS_ARROWKEYS", UDS_ARROWKEYS},
        {"IDOK", IDOK},
        {"IDCANCEL", IDCANCEL},
        {"IDHELP", IDHELP},
        {"IDC_STATIC", -1},
        {"GRAYED", MF_GRAYED},
    };
    return names;
}

class Parser {
public:
    Parser(const std::string& text, ResourceSet* set) : m_lexer(text), m_set(set) { Advance(); }

    bool Run(std::string* error) {
        while (m_ok && m_tok.kind != Token::kEnd) {
            if (IsWord("DIALOG") || IsWord("DIALOGEX"))
                ParseDialog();
            else if (IsWord("MENU"))
                ParseMenu();
            else if (IsWord("TOOLBAR"))
                ParseToolBar();
            else
                Fail("DIALOG, MENU or TOOLBAR expected");
        }
        if (!m_ok && error)
            *error = m_error;
        return m_ok;
    }

private:
    void Advance() { m_tok = m_lexer.Next(); }
    bool IsWord(const char* w) const { return m_tok.kind == Token::kWord && m_tok.text == w; }
    void Fail(const std::string& what) {
        if (m_ok)
            m_error = "line " + std::to_string(m_tok.line) + ": " + what;
        m_ok = false;
        m_tok.kind = Token::kEnd;
    }
    void Expect(const char* w) {
        if (!IsWord(w))
            Fail(std::string(w) + " expected");
        else
            Advance();
    }
    long long Value() {
        long long v = 0;
        if (m_tok.kind == Token::kNumber) {
            v = m_tok.number;
        } else if (m_tok.kind == Token::kWord && NamedValues().count(m_tok.text)) {
            v = NamedValues().at(m_tok.text);
        } else {
            Fail("number or known name expected");
            return 0;
        }
        Advance();
        return v;
    }
    int Int() { return static_cast<int>(Value()); }
    CString String() {
        if (m_tok.kind != Token::kString) {
            Fail("quoted text expected");
            return {};
        }
        CString s = FromUtf8(m_tok.text);
        Advance();
        return s;
    }
    // term { '|' term }, a term being [NOT] value; NOT clears the bits.
    void Style(DWORD* style) {
        do {
            if (m_tok.kind == Token::kBar)
                Advance();
            const bool negate = IsWord("NOT");
            if (negate)
                Advance();
            const DWORD v = static_cast<DWORD>(Value());
            *style = negate ? (*style & ~v) : (*style | v);
        } while (m_ok && m_tok.kind == Token::kBar);
    }

    void ParseDialog() {
        Advance();
        DialogTemplate d;
        d.id = Int();
        d.x = Int();
        d.y = Int();
        d.cx = Int();
        d.cy = Int();
        while (m_ok && !IsWord("BEGIN")) {
            if (IsWord("STYLE")) {
                Advance();
                Style(&d.style);
            } else if (IsWord("EXSTYLE")) {
                Advance();
                Style(&d.exStyle);
            } else if (IsWord("CAPTION")) {
                Advance();
                d.caption = String();
            } else if (IsWord("FONT")) {
                Advance();
                d.fontPoints = Int();
                d.fontName = String();
            } else {
                Fail("STYLE, EXSTYLE, CAPTION, FONT or BEGIN expected");
            }
        }
        Expect("BEGIN");
        while (m_ok && IsWord("CONTROL")) {
            Advance();
            DialogItemTemplate item;
            item.text = String();
            item.id = Int();
            item.className = String();
            item.style = WS_CHILD | WS_VISIBLE;
            Style(&item.style);
            item.x = Int();
            item.y = Int();
            item.cx = Int();
            item.cy = Int();
            if (m_tok.kind == Token::kNumber ||
                (m_tok.kind == Token::kWord && m_tok.text.rfind("WS_EX_", 0) == 0))
                Style(&item.exStyle);
            d.items.push_back(item);
        }
        Expect("END");
        if (m_ok)
            m_set->dialogs.push_back(d);
    }

    // The BEGIN ... END block of a menu with its popups, read with a stack
    // of open blocks instead of recursion; each item is built in place.
    void ParseMenuItems(std::vector<MenuItemTemplate>* items) {
        Expect("BEGIN");
        std::vector<std::vector<MenuItemTemplate>*> open{items};
        while (m_ok && !open.empty()) {
            if (IsWord("END")) {
                Advance();
                open.pop_back();
                continue;
            }
            if (!IsWord("MENUITEM") && !IsWord("POPUP")) {
                Fail("MENUITEM, POPUP or END expected");
                break;
            }
            if (IsWord("POPUP") && open.size() > kMaxMenuDepth) {
                Fail("popup menus nested more than " + std::to_string(kMaxMenuDepth) + " deep");
                break;
            }
            MenuItemTemplate& item = open.back()->emplace_back();
            if (IsWord("MENUITEM")) {
                Advance();
                if (IsWord("SEPARATOR")) {
                    Advance();
                    item.flags = MF_SEPARATOR;
                } else {
                    item.text = String();
                    item.id = static_cast<UINT>(Value());
                    if (IsWord("GRAYED")) {
                        Advance();
                        item.flags |= MF_GRAYED;
                    }
                }
                continue;
            }
            Advance();
            item.text = String();
            item.flags = MF_POPUP;
            Expect("BEGIN");
            open.push_back(&item.items);
        }
    }

    void ParseMenu() {
        Advance();
        MenuTemplate m;
        m.id = Int();
        ParseMenuItems(&m.items);
        if (m_ok)
            m_set->menus.push_back(std::move(m));
    }

    // TOOLBAR id, width, height, "strip.png" BEGIN { BUTTON id | SEPARATOR } END
    void ParseToolBar() {
        Advance();
        ToolBarTemplate t;
        t.id = Int();
        t.width = Int();
        t.height = Int();
        t.image = m_tok.kind == Token::kString ? m_tok.text : std::string();
        String();
        Expect("BEGIN");
        while (m_ok && !IsWord("END")) {
            if (IsWord("BUTTON")) {
                Advance();
                t.ids.push_back(static_cast<UINT>(Value()));
            } else if (IsWord("SEPARATOR")) {
                Advance();
                t.ids.push_back(0);
            } else {
                Fail("BUTTON, SEPARATOR or END expected");
            }
        }
        Expect("END");
        if (m_ok && t.width > 0 && t.height > 0)
            m_set->toolBars.push_back(t);
        else
            Fail("tool bar images need a positive size");
    }

    Lexer m_lexer;
    ResourceSet* m_set;
    Token m_tok;
    bool m_ok = true;
    std::string m_error;
};

struct Registry {
    std::vector<std::string> folders;
    ResourceSet loaded;
    bool stale = true;
};

Registry& TheRegistry() {
    static Registry registry = [] {
        Registry r;
        r.folders.push_back(DataPath(DataKind::Resources).string());
        return r;
    }();
    return registry;
}

// Reads every *.dlg, *.menu and *.toolbar below the folders, the first folder first;
// the first definition of an id wins.
void Load(Registry& r) {
    r.loaded = {};
    r.stale = false;
    for (const std::string& folder : r.folders) {
        std::error_code ec;
        std::vector<std::filesystem::path> files;
        for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            const std::string ext = it->path().extension().string();
            if (it->is_regular_file() && (ext == ".dlg" || ext == ".menu" || ext == ".toolbar"))
                files.push_back(it->path());
        }
        std::sort(files.begin(), files.end());
        for (const auto& file : files) {
            std::ifstream in(file, std::ios::binary);
            std::stringstream content;
            content << in.rdbuf();
            ResourceSet set;
            std::string error;
            if (!ParseResources(content.str(), &set, &error))
                std::fprintf(stderr, "%s: %s\n", file.string().c_str(), error.c_str());
            for (auto& d : set.dialogs)
                if (!FindDialogTemplate(d.id))
                    r.loaded.dialogs.push_back(std::move(d));
            for (auto& m : set.menus)
                if (!FindMenuTemplate(m.id))
                    r.loaded.menus.push_back(std::move(m));
            for (auto& t : set.toolBars) {
                if (FindToolBarTemplate(t.id))
                    continue;
                if (!t.image.empty() && t.image[0] != '/')
                    t.image = (file.parent_path() / t.image).string();
                r.loaded.toolBars.push_back(std::move(t));
            }
        }
    }
}

Registry& LoadedRegistry() {
    Registry& r = TheRegistry();
    if (r.stale)
        Load(r);
    return r;
}

} // namespace

bool ParseResources(const std::string& text, ResourceSet* set, std::string* error) {
    return Parser(text, set).Run(error);
}

std::string FindResourceFile(const std::string& relative) {
    for (const std::string& folder : TheRegistry().folders) {
        std::error_code ec;
        const std::filesystem::path path = std::filesystem::path(folder) / relative;
        if (std::filesystem::is_regular_file(path, ec))
            return path.string();
    }
    return {};
}

void AddResourceFolder(const std::string& folder) {
    Registry& r = TheRegistry();
    r.folders.insert(r.folders.begin(), folder);
    r.stale = true;
}

const DialogTemplate* FindDialogTemplate(int id) {
    for (const DialogTemplate& d : LoadedRegistry().loaded.dialogs)
        if (d.id == id)
            return &d;
    return nullptr;
}

const MenuTemplate* FindMenuTemplate(int id) {
    for (const MenuTemplate& m : LoadedRegistry().loaded.menus)
        if (m.id == id)
            return &m;
    return nullptr;
}

const ToolBarTemplate* FindToolBarTemplate(int id) {
    for (const ToolBarTemplate& t : LoadedRegistry().loaded.toolBars)
        if (t.id == id)
            return &t;
    return nullptr;
}
