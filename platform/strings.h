//-----------------------------------------------------------------------------
// Texts of the window-system stand-in. A CString holds bytes in the
// program's 8-bit code page (Windows-1252), as the model and the text files
// do; windows convert to and from Unicode only where they meet Qt.
//-----------------------------------------------------------------------------
#pragma once

#include <string>
#include <vector>

using CString = std::string;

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
