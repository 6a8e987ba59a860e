//-----------------------------------------------------------------------------
// Texts of the window-system stand-in. A CString holds UTF-8, as the model
// does and as file names are on this system; the files that store another
// code page convert at their own read and write (base/text_encoding.h).
//-----------------------------------------------------------------------------
#pragma once

#include <string>
#include <vector>

#include "base/text_encoding.h"

using CString = std::string;

// Compares two texts character by character without regard to case
// (letters of the Latin, Greek and Cyrillic scripts): negative, 0 or
// positive.
inline int CompareNoCase(const CString& a, const CString& b) {
    return CompareTextNoCase(a, b);
}

// True when text begins with prefix, without regard to case.
inline bool StartsWithNoCase(const CString& text, const CString& prefix) {
    return CompareNoCase(CString(FirstCharacters(text, CountCharacters(prefix))), prefix) == 0;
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
