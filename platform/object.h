//-----------------------------------------------------------------------------
// Run-time class information: each class that declares it can be tested with
// IsKindOf, by class record or by class name. The control library tells its
// own controls and dialogs apart this way.
//-----------------------------------------------------------------------------
#pragma once

struct CRuntimeClass {
    const char* m_lpszClassName;
    const CRuntimeClass* m_pBaseClass;

    bool IsDerivedFrom(const CRuntimeClass* base) const;
    // The same test by class name (for classes this code does not link).
    bool IsDerivedFrom(const char* className) const;
};

class CObject {
public:
    static const CRuntimeClass classCObject;
    virtual ~CObject() = default;
    virtual const CRuntimeClass* GetRuntimeClass() const { return &classCObject; }
    bool IsKindOf(const CRuntimeClass* rc) const { return GetRuntimeClass()->IsDerivedFrom(rc); }
    bool IsKindOf(const char* className) const {
        return GetRuntimeClass()->IsDerivedFrom(className);
    }
};

#define RUNTIME_CLASS(name) (&name::class##name)

#define DECLARE_DYNAMIC(name)                                                                      \
public:                                                                                            \
    static const CRuntimeClass class##name;                                                        \
    const CRuntimeClass* GetRuntimeClass() const override;

#define IMPLEMENT_DYNAMIC(name, base)                                                              \
    const CRuntimeClass name::class##name = {#name, RUNTIME_CLASS(base)};                          \
    const CRuntimeClass* name::GetRuntimeClass() const {                                           \
        return RUNTIME_CLASS(name);                                                                \
    }
