//-----------------------------------------------------------------------------
// The project document's template: each document it makes is given the
// services the template was given, in a child window with a view of the
// given class (the program's project view unless a test names another).
//-----------------------------------------------------------------------------
#pragma once

#include "app/app_services.h"
#include "platform/document.h"

// Resource id of the project document's template.
constexpr UINT kProjectDocResource = 1013;

class COrvaliteDocTemplate : public CMultiDocTemplate {
public:
    explicit COrvaliteDocTemplate(const DocumentServices& services,
                                  const CRuntimeClass* viewClass = nullptr);

    CDocument* CreateNewDocument() override;

private:
    DocumentServices m_services;
};
