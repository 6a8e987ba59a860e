//-----------------------------------------------------------------------------
// Observers: the record is the name (26 bytes), the generated flag (not in
// the oldest version) and the eye position.
//-----------------------------------------------------------------------------
#include "model/observer.h"

#include "base/obj_archive.h"

CObserver::CObserver(const std::string& name, const CVector3D& position, int16_t generated)
    : m_generated(generated), m_position(position) {
    SetName(name);
}

bool CObserver::IsInsideBox(const CVector3D& a, const CVector3D& b) const {
    return m_position.IsInBox(a, b);
}

int16_t CObserver::Read(CObjArchive& ar, int16_t tag) {
    if (tag != kArchiveTag && tag != kArchiveTagNoFlag)
        return 0;
    if (!ar.ReadText(m_name, kObserverNameLength + 1, kObserverNameLength))
        return 0;
    m_generated = 0;
    if (tag == kArchiveTag && !ar.ReadShort(&m_generated))
        return 0;
    return ar.ReadPoint3D(&m_position);
}

int16_t CObserver::Write(CObjArchive& ar) const {
    int16_t written = 0;
    if (!ar.WriteObjectHeader(this, kArchiveTag, written))
        return 0;
    if (written)
        return 1;
    return ar.WriteText(m_name, kObserverNameLength + 1) && ar.WriteShort(&m_generated) &&
           ar.WriteVector3D(&m_position);
}
