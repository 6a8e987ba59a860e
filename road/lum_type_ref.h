//-----------------------------------------------------------------------------
// How the road records refer to the project's luminaire types. They hold
// pointers to types they never own and never look inside, so they build with
// CLumType declared only. The types' own records are written by the
// project's type list before any road record refers to them.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdint>
#include <vector>

#include "model/obj_archive.h"

class CLumType;

// Archive class of a luminaire type and the expected tag of its references.
constexpr int16_t kLumTypeClass = 65;
constexpr int16_t kLumTypeElementTag = 6500;

// Resolves a luminaire-type id just read, without becoming the type's owner.
// Fails when the id is nonzero and does not resolve to a luminaire type.
int16_t ResolveLumType(CObjArchive& ar, int32_t id, CLumType*& type);

// Writes the id of a luminaire type (0 for none). The type's record must be
// in the archive already: it cannot be written from here, and an id without
// a record would make the image unreadable, so the write fails instead.
int16_t WriteLumTypeReference(CObjArchive& ar, const CLumType* type);

// A list of references to luminaire types, stored as the program's list
// record (tag 12401; 5202 is read too) whose elements are the types' ids.
// Nothing is owned; copies hold the same types in the same order.
class CLumTypeRefList {
public:
    int16_t GetCount() const { return static_cast<int16_t>(m_items.size()); }
    bool IsEmpty() const { return m_items.empty(); }
    // The type at a valid index; null for a bad one.
    CLumType* GetAt(int16_t index) const;
    // Appends; 0 for a null type or a full list.
    int16_t Add(CLumType* type);
    // Index by identity, the highest index winning; -1 when absent.
    int16_t Find(const CLumType* type) const;
    bool Contains(const CLumType* type) const { return Find(type) >= 0; }
    // Takes the reference out and returns it; null for a bad index.
    CLumType* RemoveAt(int16_t index);
    void RemoveAll() { m_items.clear(); }
    bool operator==(const CLumTypeRefList& other) const = default;

    int16_t Read(CObjArchive& ar);
    int16_t Write(CObjArchive& ar) const;

private:
    std::vector<CLumType*> m_items;
};
