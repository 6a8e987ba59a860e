//-----------------------------------------------------------------------------
// A data set of luminaire types: a name, a root entry (in practice a folder
// of types) that it owns, and a list of types that other records own.
// Only archives create data sets; nothing writes them.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "photometry/lum_type.h"

class CObjArchive;

class CDataSet {
public:
    static constexpr int16_t kClassNumber = 95;
    static constexpr int16_t kArchiveTag = 9501;

    CDataSet() = default;
    CDataSet(const CDataSet&) = delete;
    CDataSet& operator=(const CDataSet&) = delete;
    virtual ~CDataSet() = default;

    const std::string& GetName() const { return m_name; }
    CLumTypeEntry* GetRootEntry() const { return m_root.get(); }
    const CListLumType& GetTypes() const { return m_types; }

    // The body after its header (9501 only): the name (46 bytes), the root
    // entry's id, the type list, then the root entry's record. The root must
    // be a type or a folder of types; the data set owns it. The types must
    // have an owner elsewhere in the image.
    [[nodiscard]] int16_t Read(CObjArchive& ar, int16_t tag);

private:
    std::string m_name;
    std::unique_ptr<CLumTypeEntry> m_root;
    CListLumType m_types;
};
