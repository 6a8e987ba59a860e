//-----------------------------------------------------------------------------
// Folders of luminaire types: ownership of sub-folders and the record (9401).
//-----------------------------------------------------------------------------
#include "photometry/lum_type_folder.h"

#include <algorithm>

#include "base/obj_archive.h"

namespace {

constexpr int32_t kNameField = kLumTypeNameLength + 1;

// Whether the folder is the entry or lies in the entry's tree of folders.
bool Reaches(const CLumTypeEntry* entry, const CLumTypeFolder* folder) {
    if (entry == folder)
        return true;
    if (!entry->IsFolder())
        return false;
    const CListLumTypeEntry& list = static_cast<const CLumTypeFolder*>(entry)->GetEntries();
    for (int16_t i = 0; i < list.GetCount(); ++i)
        if (Reaches(list.GetAt(i), folder))
            return true;
    return false;
}

} // namespace

CLumTypeFolder::~CLumTypeFolder() {
    // The types may be gone already: only the pointers of the entries are
    // compared, none is asked what it is.
    for (int16_t i = static_cast<int16_t>(m_entries.GetCount() - 1); i >= 0; --i)
        if (std::find(m_subFolders.begin(), m_subFolders.end(), m_entries.GetAt(i)) !=
            m_subFolders.end())
            delete m_entries.RemoveAt(i);
}

int16_t CLumTypeFolder::Read(CObjArchive& ar, int16_t tag) {
    if (tag != kArchiveTag)
        return 0;
    // The list only refers; the folder then claims its sub-folders. A folder
    // held by two folders cannot be claimed twice, and one whose tree holds
    // this folder would own its owner: both fail the load instead of being
    // deleted twice or never. Entries not claimed here are dropped on
    // failure: the archive deletes them.
    if (!ar.ReadText(m_name, kNameField, kLumTypeNameLength))
        return 0;
    if (!m_entries.Read(ar, false)) {
        m_entries.RemoveAll();
        return 0;
    }
    for (int16_t i = 0; i < m_entries.GetCount(); ++i) {
        CLumTypeEntry* entry = m_entries.GetAt(i);
        if (!entry->IsFolder())
            continue;
        if (Reaches(entry, this) || !ar.Claim(entry)) {
            while (m_entries.GetCount() > i)
                m_entries.RemoveAt(static_cast<int16_t>(m_entries.GetCount() - 1));
            return 0;
        }
        m_subFolders.push_back(entry);
    }
    return 1;
}

int16_t CLumTypeFolder::Write(CObjArchive& ar) const {
    int16_t written = 0;
    const CLumTypeEntry* self = this;
    if (!ar.WriteObjectHeader(self, kArchiveTag, written))
        return 0;
    if (written)
        return 1;
    return ar.WriteText(m_name, kNameField) && m_entries.Write(ar);
}
