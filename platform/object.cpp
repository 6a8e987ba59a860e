//-----------------------------------------------------------------------------
// Run-time class tests.
//-----------------------------------------------------------------------------
#include "platform/object.h"

#include <cstring>
#include <vector>

namespace {
// Each class record points to its base's record, so derivation tests walk that chain upwards,
// while creation by name searches one shared list filled by registration objects. The list is a
// function-local static, built on first use, so registrations in other source files can run during
// static initialisation in any order.
std::vector<const CRuntimeClass*>& Creatable() {
    static std::vector<const CRuntimeClass*> classes;
    return classes;
}
} // namespace

const CRuntimeClass CObject::classCObject = {"CObject", nullptr, nullptr};

// The walk starts at this record, so a class counts as derived from itself.
bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const {
    for (const CRuntimeClass* rc = this; rc; rc = rc->m_pBaseClass)
        if (rc == base)
            return true;
    return false;
}

bool CRuntimeClass::IsDerivedFrom(const char* className) const {
    for (const CRuntimeClass* rc = this; rc; rc = rc->m_pBaseClass)
        if (std::strcmp(rc->m_lpszClassName, className) == 0)
            return true;
    return false;
}

CObject* CRuntimeClass::CreateObject() const {
    return m_pfnCreateObject ? m_pfnCreateObject() : nullptr;
}

const CRuntimeClass* CRuntimeClass::FromName(const char* className) {
    for (const CRuntimeClass* rc : Creatable())
        if (className && std::strcmp(rc->m_lpszClassName, className) == 0)
            return rc;
    return nullptr;
}

CRuntimeClassRegistration::CRuntimeClassRegistration(const CRuntimeClass* rc) {
    Creatable().push_back(rc);
}
