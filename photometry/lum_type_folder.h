//-----------------------------------------------------------------------------
// Folders of luminaire types: a name and a list of entries, each a type or a
// sub-folder. A folder owns its sub-folders, never its types. Only the
// archive creates folders; nothing in the program writes them today.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/list_object.h"
#include "photometry/lum_type.h"

// Entries of a folder: types and folders. The list owns none of them.
class CListLumTypeEntry : public CListObject<CLumTypeEntry, 9300> {
public:
    // The entry of lowest index whose name equals the text in its first 45
    // characters (case-sensitive); null for an empty text or none.
    virtual CLumTypeEntry* FindByName(const std::string& name) const {
        return FindByNamePrefix(name, kLumTypeNameLength);
    }
};

class CLumTypeFolder : public CLumTypeEntry {
public:
    static constexpr int16_t kClassNumber = 94;
    static constexpr int16_t kArchiveTag = 9401;

    CLumTypeFolder() = default;
    CLumTypeFolder(const CLumTypeFolder&) = delete;
    CLumTypeFolder& operator=(const CLumTypeFolder&) = delete;
    // Deletes the sub-folders (and so theirs); the types stay.
    ~CLumTypeFolder() override;

    int16_t IsFolder() const override { return 1; }
    CListLumTypeEntry& GetEntries() { return m_entries; }
    const CListLumTypeEntry& GetEntries() const { return m_entries; }

    // The record (tag 9401): the name and the entry list. A sub-folder met
    // in the list becomes this folder's; a type must have another owner.
    [[nodiscard]] int16_t Read(CObjArchive& ar, int16_t tag) override;
    [[nodiscard]] int16_t Write(CObjArchive& ar) const override;

private:
    CListLumTypeEntry m_entries;
    // The entries that are this folder's own sub-folders.
    std::vector<CLumTypeEntry*> m_subFolders;
};
