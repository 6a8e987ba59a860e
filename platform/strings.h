//-----------------------------------------------------------------------------
// Texts of the window-system stand-in. A CString holds bytes in the
// program's 8-bit code page (Windows-1252), as the model and the text files
// do; windows convert to and from Unicode only where they meet Qt.
//-----------------------------------------------------------------------------
#pragma once

#include <string>
#include <vector>

using CString = std::string;

// A character of the program's code page (Windows-1252) in lower case:
// the ASCII and accented Latin letters fold, as the window system's
// case-insensitive comparisons do.
inline unsigned char LowerCase1252(unsigned char c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
        return static_cast<unsigned char>(c + 0x20);
    switch (c) {
    case 0x8A: // S with caron
    case 0x8C: // ligature OE
    case 0x8E: // Z with caron
        return static_cast<unsigned char>(c + 0x10);
    case 0x9F: // Y with diaeresis
        return 0xFF;
    default:
        return c;
    }
}

// Compares two texts without regard to case: negative, 0 or positive.
inline int CompareNoCase(const CString& a, const CString& b) {
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        const int ca = LowerCase1252(static_cast<unsigned char>(a[i]));
        const int cb = LowerCase1252(static_cast<unsigned char>(b[i]));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// True when text begins with prefix, without regard to case.
inline bool StartsWithNoCase(const CString& text, const CString& prefix) {
    return text.size() >= prefix.size() &&
           CompareNoCase(text.substr(0, prefix.size()), prefix) == 0;
}

// A growable array of texts.
class CStringArray {
public:
    CStringArray() = default;
    CStringArray(const CStringArray&) = default;
    CStringArray& operator=(const CStringArray&) = default;
    virtual ~CStringArray() = default;

    int GetSize() const { return static_cast<int>(m_items.size()); }
    const CString& GetAt(int index) const { return m_items.at(static_cast<size_t>(index)); }
    CString& ElementAt(int index) { return m_items.at(static_cast<size_t>(index)); }
    void SetAt(int index, const CString& text) { ElementAt(index) = text; }
    // Appends and returns the new element's index.
    int Add(const CString& text) {
        m_items.push_back(text);
        return GetSize() - 1;
    }
    // Appends copies of every text of the other array.
    void Append(const CStringArray& other) {
        m_items.insert(m_items.end(), other.m_items.begin(), other.m_items.end());
    }
    void RemoveAll() { m_items.clear(); }

private:
    std::vector<CString> m_items;
};
