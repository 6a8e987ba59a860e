//-----------------------------------------------------------------------------
// References to luminaire types: ids in, ids out, nothing owned.
//-----------------------------------------------------------------------------
#include "road/lum_type_ref.h"

#include "model/list_object.h"

int16_t ResolveLumType(CObjArchive& ar, int32_t id, CLumType*& type) {
    type = id ? static_cast<CLumType*>(ar.ReadObject(id, kLumTypeElementTag)) : nullptr;
    return id == 0 || type != nullptr;
}

int16_t WriteLumTypeReference(CObjArchive& ar, const CLumType* type) {
    const int32_t id = ar.IdOf(type, kLumTypeClass);
    if (type && ar.FindObject(id) != type)
        return 0;
    return ar.WriteLong(&id);
}

CLumType* CLumTypeRefList::GetAt(int16_t index) const {
    return (index >= 0 && index < GetCount()) ? m_items[static_cast<size_t>(index)] : nullptr;
}

int16_t CLumTypeRefList::Add(CLumType* type) {
    if (!type || GetCount() >= kMaxListCount)
        return 0;
    m_items.push_back(type);
    return 1;
}

int16_t CLumTypeRefList::Find(const CLumType* type) const {
    for (int16_t i = static_cast<int16_t>(GetCount() - 1); i >= 0; --i)
        if (m_items[static_cast<size_t>(i)] == type)
            return i;
    return -1;
}

CLumType* CLumTypeRefList::RemoveAt(int16_t index) {
    CLumType* type = GetAt(index);
    if (type)
        m_items.erase(m_items.begin() + index);
    return type;
}

int16_t CLumTypeRefList::Read(CObjArchive& ar) {
    const int16_t tag = ar.ReadObjectHeader(this);
    if (tag != kListTag && tag != kListTagOld)
        return 0;
    m_items.clear();
    int16_t count = 0, capacity = 0;
    int32_t hasItems = 0;
    if (!ar.ReadShort(&count) || !ar.ReadShort(&capacity) || !ar.ReadLong(&hasItems))
        return 0;
    if (hasItems == 0 || count <= 0)
        return 1;
    // Four bytes an id: refuse a count the image cannot hold.
    if (static_cast<int32_t>(count) * 4 > ar.GetRemaining())
        return 0;
    std::vector<int32_t> ids(static_cast<size_t>(count));
    if (!ar.ReadLongs(ids.data(), count))
        return 0;
    m_items.reserve(ids.size());
    for (int32_t id : ids) {
        CLumType* type = nullptr;
        if (id == 0 || !ResolveLumType(ar, id, type))
            return 0;
        m_items.push_back(type);
    }
    return 1;
}

int16_t CLumTypeRefList::Write(CObjArchive& ar) const {
    int16_t written = 0;
    if (!ar.WriteObjectHeader(this, kListTag, written))
        return 0;
    if (written)
        return 1;
    // The capacity field is the writer's and readers ignore it: the count.
    const int16_t count = GetCount();
    const int32_t hasItems = count > 0 ? 1 : 0;
    if (!ar.WriteShort(&count) || !ar.WriteShort(&count) || !ar.WriteLong(&hasItems))
        return 0;
    for (const CLumType* type : m_items)
        if (!WriteLumTypeReference(ar, type))
            return 0;
    return 1;
}
