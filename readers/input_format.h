//-----------------------------------------------------------------------------
// The input formats of luminaire types: photometric files of five formats,
// the luminaire database, or any allowed file format; and the ordered list
// of formats a caller accepts.
//-----------------------------------------------------------------------------
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

enum class EInputFormat : int16_t {
    Zanphot = 1,       // the maker's keyword photometry format
    Database = 2,      // the luminaire database, flat numbered tables
    DatabaseNamed = 3, // the luminaire database, named tables
    Eulumdat = 4,
    Ltli = 5,
    Tm14 = 6,
    Ies = 7,
    AnyFile = 8, // any allowed photometric file format
};

class CListEInputFormat {
public:
    CListEInputFormat() = default;
    CListEInputFormat(std::initializer_list<EInputFormat> formats) : m_formats(formats) {}

    void AddTail(EInputFormat format) { m_formats.push_back(format); }
    void RemoveAll() { m_formats.clear(); }
    bool Contains(EInputFormat format) const;
    int GetCount() const { return static_cast<int>(m_formats.size()); }
    EInputFormat GetAt(int index) const { return m_formats[static_cast<size_t>(index)]; }
    auto begin() const { return m_formats.begin(); }
    auto end() const { return m_formats.end(); }

private:
    std::vector<EInputFormat> m_formats;
};

// The five photometric file formats, as the application accepts them.
CListEInputFormat AllPhotometricFileFormats();
