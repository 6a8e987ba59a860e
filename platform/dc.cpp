//-----------------------------------------------------------------------------
// CDC: the handle over a drawing surface of the backend. Its calls go on
// to the surface (dc.h); here are those that choose or make one, and the
// print job's file.
//-----------------------------------------------------------------------------
#include "platform/dc.h"

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/backend/bitmap.h"
#include "platform/safe_file_write.h"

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

int CDC::StartDoc(const DOCINFO* info) {
    const int started = m_surface->StartDoc(info);
    if (started <= 0)
        return started;
    // Refused before a page is drawn: a file that may not be replaced, or a
    // device, pipe or folder in its place (never replaced, nor written into).
    const CString file = m_surface->DocumentFile();
    if (!file.empty() && !MayWriteSafely(std::filesystem::path(file))) {
        m_surface->AbortDoc();
        return SP_ERROR;
    }
    return started;
}

int CDC::EndDoc() {
    const CString file = m_surface->DocumentFile();
    std::vector<uint8_t> bytes;
    const int ended = m_surface->EndDoc(&bytes);
    if (ended <= 0 || file.empty())
        return ended;
    // The name's bytes as given, whether or not they are UTF-8.
    return WriteFileSafely(std::filesystem::path(file), bytes) ? ended : SP_ERROR;
}

int CDC::StartDoc(const char* docName) {
    DOCINFO info;
    info.lpszDocName = docName;
    return StartDoc(&info);
}
