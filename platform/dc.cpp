//-----------------------------------------------------------------------------
// CDC: the handle over a drawing surface of the backend. Its calls go on
// to the surface (dc.h); here are those that choose or make one.
//-----------------------------------------------------------------------------
#include "platform/dc.h"

#include "platform/backend/bitmap.h"

IMPLEMENT_DYNAMIC(CDC, CObject)

CDC::CDC() : m_surface(orv::backend::NewBlankSurface()) {}

CDC::~CDC() = default;

CGdiObject* CDC::SelectObject(CGdiObject* object) {
    if (auto* pen = dynamic_cast<CPen*>(object))
        return SelectObject(pen);
    if (auto* brush = dynamic_cast<CBrush*>(object))
        return SelectObject(brush);
    if (auto* font = dynamic_cast<CFont*>(object))
        return SelectObject(font);
    if (auto* bitmap = dynamic_cast<CBitmap*>(object))
        return SelectObject(bitmap);
    return nullptr;
}

BOOL CDC::CreateDC(const char*, const char* device, const char* port, const void*) {
    std::unique_ptr<DcSurface> printer = orv::backend::NewPrinterSurface(device, port);
    if (!printer)
        return FALSE;
    m_surface = std::move(printer);
    return TRUE;
}

int CDC::StartDoc(const char* docName) {
    DOCINFO info;
    info.lpszDocName = docName;
    return StartDoc(&info);
}
