//-----------------------------------------------------------------------------
// The folder browser's calls: the shell's records and callback around the
// backend's browser.
//-----------------------------------------------------------------------------
#include "platform/folder_browser.h"

#include <filesystem>
#include <functional>

// Wraps the caller's callback, if there is one, in two functions, runs the backend's browser with
// them and turns the chosen path into a new item. An empty path counts as cancelled: the result is
// null and the display name stays untouched. The item passed on a selection change lives only
// during that callback, whereas the returned one belongs to the caller until ILFree.
ITEMIDLIST* SHBrowseForFolder(BROWSEINFO* info) {
    if (!info)
        return nullptr;
    std::function<void(HWND)> initialised;
    std::function<void(HWND, const CString&)> changed;
    if (const BFFCALLBACK callback = info->lpfn) {
        const LPARAM data = info->lParam;
        initialised = [callback, data](HWND top) { callback(top, BFFM_INITIALIZED, 0, data); };
        changed = [callback, data](HWND top, const CString& path) {
            ITEMIDLIST item{path};
            callback(top, BFFM_SELCHANGED, reinterpret_cast<LPARAM>(&item), data);
        };
    }
    const CString chosen =
        RunFolderBrowser(info->hwndOwner, info->lpszTitle ? info->lpszTitle : "",
                         (info->ulFlags & BIF_STATUSTEXT) != 0, initialised, changed);
    if (chosen.empty())
        return nullptr;
    if (info->pszDisplayName)
        *info->pszDisplayName = std::filesystem::path(chosen).filename().string();
    return new ITEMIDLIST{chosen};
}

BOOL SHGetPathFromIDList(const ITEMIDLIST* item, CString& path) {
    // The path is overwritten in either case, so no old value survives a null item.
    path = item ? item->path : CString();
    return path.empty() ? FALSE : TRUE;
}

void ILFree(ITEMIDLIST* item) {
    delete item;
}
