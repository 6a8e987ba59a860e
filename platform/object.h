//-----------------------------------------------------------------------------
// Run-time class information: each class that declares it can be tested with
// IsKindOf, by class record or by class name. The control library tells its
// own controls and dialogs apart this way. A class declared creatable
// (DECLARE_DYNCREATE) can also be created by its class name.
//-----------------------------------------------------------------------------
#pragma once

class CObject;

struct CRuntimeClass {
    const char* m_lpszClassName;
    const CRuntimeClass* m_pBaseClass;
    // Creates an object of the class; null for classes that are not creatable.
    CObject* (*m_pfnCreateObject)();

    bool IsDerivedFrom(const CRuntimeClass* base) const;
    // The same test by class name (for classes this code does not link).
    bool IsDerivedFrom(const char* className) const;
    // A new object of the class (the caller owns it); null when not creatable.
    CObject* CreateObject() const;
    // The creatable class of that name; null when none is registered.
    static const CRuntimeClass* FromName(const char* className);
};

// Registers a creatable class for FromName (one static object per class).
struct CRuntimeClassRegistration {
    explicit CRuntimeClassRegistration(const CRuntimeClass* rc);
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
    const CRuntimeClass name::class##name = {#name, RUNTIME_CLASS(base), nullptr};                 \
    const CRuntimeClass* name::GetRuntimeClass() const {                                           \
        return RUNTIME_CLASS(name);                                                                \
    }

#define DECLARE_DYNCREATE(name)                                                                    \
    DECLARE_DYNAMIC(name)                                                                          \
    static CObject* CreateObject();

#define IMPLEMENT_DYNCREATE(name, base)                                                            \
    CObject* name::CreateObject() {                                                                \
        return new name;                                                                           \
    }                                                                                              \
    const CRuntimeClass name::class##name = {#name, RUNTIME_CLASS(base), &name::CreateObject};     \
    const CRuntimeClass* name::GetRuntimeClass() const {                                           \
        return RUNTIME_CLASS(name);                                                                \
    }                                                                                              \
    static const CRuntimeClassRegistration registration##name(RUNTIME_CLASS(name));
