//-----------------------------------------------------------------------------
// The data-set record.
//-----------------------------------------------------------------------------
#include "photometry/data_set.h"

#include "base/obj_archive.h"

namespace {

constexpr int32_t kNameField = kLumTypeNameLength + 1;

} // namespace

int16_t CDataSet::Read(CObjArchive& ar, int16_t tag) {
    if (tag != kArchiveTag)
        return 0;
    // The old root is deleted first, so any failure below leaves the data set without one.
    m_root.reset();
    int32_t rootId = 0;
    if (!ar.ReadText(m_name, kNameField, kLumTypeNameLength) || !ar.ReadLong(&rootId) ||
        !m_types.Read(ar, false))
        return 0;
    CLumTypeEntry* root = nullptr;
    // The root's record comes after the type list, so the id read earlier can be resolved only
    // now.
    if (!ResolveOwnedReference(ar, rootId, root))
        return 0;
    m_root.reset(root);
    return 1;
}
