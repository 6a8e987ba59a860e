//-----------------------------------------------------------------------------
// The project document's template.
//-----------------------------------------------------------------------------
#include "app/document_template.h"

#include "app/orv_view.h"
#include "app/orvalite_document.h"
#include "app/project_child_frame.h"

COrvaliteDocTemplate::COrvaliteDocTemplate(const DocumentServices& services,
                                           const CRuntimeClass* viewClass)
    : CMultiDocTemplate(kProjectDocResource, RUNTIME_CLASS(COrvaliteDocument),
                        RUNTIME_CLASS(COrvaliteChildWindow),
                        viewClass ? viewClass : RUNTIME_CLASS(COrvView)),
      m_services(services) {}

// The stock version creates documents through the runtime class, which passes no constructor
// arguments, so the services could not reach them. AddDocument has to be called here because this
// override replaces the step that links document and template.
CDocument* COrvaliteDocTemplate::CreateNewDocument() {
    auto* doc = new COrvaliteDocument(m_services);
    AddDocument(doc);
    return doc;
}
