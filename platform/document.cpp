//-----------------------------------------------------------------------------
// Documents and document templates.
//-----------------------------------------------------------------------------
#include "platform/document.h"

#include <algorithm>
#include <filesystem>

#include "platform/file_dialog.h"
#include "platform/frame_wnd.h"
#include "platform/message_box.h"
#include "platform/view.h"

// Ties documents to their views and frames, and lets templates create, open and close them.
// OpenDocumentFile makes the document, then a frame, then loads or initialises the contents, and
// only then updates and shows the views. Documents and templates point at each other, and each
// clears the other's pointer when it goes. With m_bAutoDelete set, a document deletes itself once
// its last view is removed or it is closed, so callers must not touch it afterwards.
IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)
IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CMultiDocTemplate, CDocTemplate)

namespace {

POSITION ToPosition(size_t index) {
    // A position is the index plus one, so that index 0 does not become null, which marks the end.
    return reinterpret_cast<POSITION>(index + 1);
}

// The element at pos, moving pos on (null at the end).
template <class T> T* Next(const std::vector<T*>& items, POSITION& pos) {
    const size_t index = reinterpret_cast<size_t>(pos) - 1;
    // With two items, position 1 gives item 0 and moves on to 2; position 2 gives item 1 and
    // becomes null. Positions are plain indices, so removing an element during a walk shifts the
    // later ones.
    if (!pos || index >= items.size()) {
        pos = nullptr;
        return nullptr;
    }
    pos = index + 1 < items.size() ? ToPosition(index + 1) : nullptr;
    return items[index];
}

// The frames of the document's views, each once.
std::vector<CFrameWnd*> FramesOf(const std::vector<CView*>& views) {
    // Frames come in the order of their first view, which also fixes the window numbers in
    // UpdateFrameCounts. A view without a frame is passed over.
    std::vector<CFrameWnd*> frames;
    for (CView* view : views)
        if (CFrameWnd* frame = view->GetParentFrame();
            frame && std::find(frames.begin(), frames.end(), frame) == frames.end())
            frames.push_back(frame);
    return frames;
}

} // namespace

// ---------------------------------------------------------------------------
// Documents

CDocument::~CDocument() {
    // The views are not deleted here; they only lose their pointer to this document.
    for (CView* view : m_views)
        view->m_pDocument = nullptr;
    if (m_pDocTemplate)
        m_pDocTemplate->RemoveDocument(this);
}

void CDocument::SetTitle(const char* title) {
    m_strTitle = title ? title : "";
    UpdateFrameCounts();
}

void CDocument::SetPathName(const char* path, BOOL addToMRU) {
    std::error_code ec;
    // The file need not exist. "/a/b/../c.ovi" is stored as "/a/c.ovi" and gives the title
    // "c.ovi"; if no absolute path can be made, the path is kept as given, normalised.
    const std::filesystem::path full = std::filesystem::absolute(path ? path : "", ec);
    m_strPathName =
        (ec ? std::filesystem::path(path ? path : "") : full).lexically_normal().string();
    SetTitle(std::filesystem::path(m_strPathName).filename().string().c_str());
    if (addToMRU)
        if (CWinApp* app = AfxGetApp())
            app->AddToRecentFileList(m_strPathName.c_str());
}

POSITION CDocument::GetFirstViewPosition() const {
    return m_views.empty() ? nullptr : ToPosition(0);
}

CView* CDocument::GetNextView(POSITION& pos) const {
    return Next(m_views, pos);
}

void CDocument::AddView(CView* view) {
    if (!view || std::find(m_views.begin(), m_views.end(), view) != m_views.end())
        return;
    m_views.push_back(view);
    view->m_pDocument = this;
    OnChangedViewList();
}

void CDocument::RemoveView(CView* view) {
    auto it = std::find(m_views.begin(), m_views.end(), view);
    if (it == m_views.end())
        return;
    m_views.erase(it);
    view->m_pDocument = nullptr;
    // This may delete the document when the last view has gone, so it must stay the last step,
    // after the view's pointer is cleared.
    OnChangedViewList();
}

void CDocument::UpdateAllViews(CView* sender, LPARAM hint, CObject* hintObject) {
    // A view may go while another is updated; walk a copy.
    const std::vector<CView*> views = m_views;
    // The copy may hold views that have been removed meanwhile. Each pointer is looked up in the
    // live list before it is used.
    for (CView* view : views)
        if (view != sender && std::find(m_views.begin(), m_views.end(), view) != m_views.end())
            view->OnUpdate(sender, hint, hintObject);
}

BOOL CDocument::OnNewDocument() {
    DeleteContents();
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnOpenDocument(const char*) {
    DeleteContents();
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnSaveDocument(const char*) {
    // The base class writes nothing and reports failure; a derived class must override this for
    // DoSave to succeed.
    return FALSE;
}

void CDocument::OnCloseDocument() {
    // The frames go without asking this document to close again.
    const BOOL autoDelete = m_bAutoDelete;
    // Destroying the frames removes the views, and the last removal would call this method again
    // through OnChangedViewList and delete the document in the middle of the loop.
    m_bAutoDelete = FALSE;
    for (CFrameWnd* frame : FramesOf(m_views))
        if (CWnd::IsWindow(frame->m_hWnd) && !frame->m_bDestroying)
            frame->DestroyWindow();
    m_bAutoDelete = autoDelete;
    DeleteContents();
    if (m_bAutoDelete)
        delete this;
}

BOOL CDocument::SaveModified() {
    if (!IsModified())
        return TRUE;
    const CString name = m_strPathName.empty() ? m_strTitle : m_strPathName;
    CWinApp* app = AfxGetApp();
    switch (ShowMessageBox("Save changes to " + name + "?", app ? app->m_pszAppName : "",
                           MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
    case IDYES:
        // A failed save or a cancelled file dialog gives FALSE, so the caller does not go on to
        // close and lose the changes.
        return DoFileSave();
    case IDNO:
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL CDocument::CanCloseFrame(CFrameWnd* frame) {
    // While another frame still shows the document, closing this one loses nothing, so the user is
    // asked only for the last frame.
    for (CFrameWnd* other : FramesOf(m_views))
        if (other != frame)
            return TRUE;
    return SaveModified();
}

BOOL CDocument::DoSave(const char* path, BOOL replace) {
    CString target = path ? path : "";
    if (target.empty()) {
        CWinApp* app = AfxGetApp();
        CFileDialog dialog(FALSE, nullptr, m_strTitle.c_str(),
                           OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, "All files (*.*)|*.*||",
                           app ? app->m_pMainWnd : nullptr);
        if (dialog.DoModal() != IDOK)
            return FALSE;
        target = dialog.GetPathName();
    }
    // The document takes the new path only after the save succeeds, and only when replace is set;
    // otherwise its name and title stay as they were.
    if (!OnSaveDocument(target.c_str()))
        return FALSE;
    if (replace)
        SetPathName(target.c_str());
    return TRUE;
}

BOOL CDocument::DoFileSave() {
    // A document that has never had a path passes null, which makes DoSave ask for one.
    return DoSave(m_strPathName.empty() ? nullptr : m_strPathName.c_str());
}

void CDocument::OnChangedViewList() {
    if (m_views.empty() && m_bAutoDelete) {
        OnCloseDocument();
        return;
    }
    UpdateFrameCounts();
}

void CDocument::UpdateFrameCounts() {
    const std::vector<CFrameWnd*> frames = FramesOf(m_views);
    int number = 1;
    for (CFrameWnd* frame : frames) {
        // A single frame gets 0, two frames get 1 and 2. When the second closes, the first goes
        // back to 0.
        frame->m_nWindow = frames.size() > 1 ? number++ : 0;
        if (CWnd::IsWindow(frame->m_hWnd))
            frame->OnUpdateFrameTitle(TRUE);
    }
}

void CDocument::OnFileClose() {
    // OnCloseDocument may delete this object, so nothing may follow it.
    if (SaveModified())
        OnCloseDocument();
}

void CDocument::OnFileSave() {
    DoFileSave();
}

void CDocument::OnFileSaveAs() {
    DoSave(nullptr);
}

CDocument::CDocument() {
    // A document class may map its own handlers of these in its constructor.
    MapCommand(ID_FILE_CLOSE, [this] { OnFileClose(); });
    MapCommand(ID_FILE_SAVE, [this] { OnFileSave(); });
    MapCommand(ID_FILE_SAVE_AS, [this] { OnFileSaveAs(); });
}

// ---------------------------------------------------------------------------
// Templates

CDocTemplate::CDocTemplate(UINT resourceId, const CRuntimeClass* docClass,
                           const CRuntimeClass* frameClass, const CRuntimeClass* viewClass)
    : m_nIDResource(resourceId), m_pDocClass(docClass), m_pFrameClass(frameClass),
      m_pViewClass(viewClass) {}

CDocTemplate::~CDocTemplate() {
    // The template does not own its documents; they outlive it with a null template pointer.
    for (CDocument* doc : m_docs)
        doc->m_pDocTemplate = nullptr;
}

POSITION CDocTemplate::GetFirstDocPosition() const {
    return m_docs.empty() ? nullptr : ToPosition(0);
}

CDocument* CDocTemplate::GetNextDoc(POSITION& pos) const {
    return Next(m_docs, pos);
}

void CDocTemplate::AddDocument(CDocument* doc) {
    m_docs.push_back(doc);
    doc->m_pDocTemplate = this;
}

void CDocTemplate::RemoveDocument(CDocument* doc) {
    std::erase(m_docs, doc);
    // The pointer is cleared only if it still names this template, so a document since added to
    // another keeps that link.
    if (doc->m_pDocTemplate == this)
        doc->m_pDocTemplate = nullptr;
}

CDocument* CDocTemplate::CreateNewDocument() {
    CObject* object = m_pDocClass ? m_pDocClass->CreateObject() : nullptr;
    auto* doc = dynamic_cast<CDocument*>(object);
    if (!doc) {
        // The class made an object that is not a document; it is freed here because nobody else
        // holds it.
        delete object;
        return nullptr;
    }
    AddDocument(doc);
    return doc;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* doc, CFrameWnd* other) {
    CObject* object = m_pFrameClass ? m_pFrameClass->CreateObject() : nullptr;
    auto* frame = dynamic_cast<CFrameWnd*>(object);
    if (!frame) {
        delete object;
        return nullptr;
    }
    // The context tells the frame which document and view class to build its view from while it
    // loads.
    CCreateContext context;
    context.m_pCurrentFrame = other;
    context.m_pCurrentDoc = doc;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pNewDocTemplate = this;
    // On failure only the frame is deleted; the document stays with the caller.
    if (!frame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context)) {
        delete frame;
        return nullptr;
    }
    return frame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* frame, CDocument* doc, BOOL makeVisible) {
    CView* first = nullptr;
    if (doc)
        for (POSITION pos = doc->GetFirstViewPosition(); pos;) {
            CView* view = doc->GetNextView(pos);
            // The document may have views in other frames, and those must not be initialised a
            // second time.
            if (view->GetParentFrame() != frame)
                continue;
            if (!first)
                first = view;
            view->OnInitialUpdate();
        }
    // The first view of this frame becomes active only after all of the frame's views have had
    // their initial update.
    if (first)
        frame->SetActiveView(first, FALSE);
    if (makeVisible)
        frame->ActivateFrame();
    if (doc)
        doc->UpdateFrameCounts();
    frame->OnUpdateFrameTitle(TRUE);
}

CDocument* CDocTemplate::OpenDocumentFile(const char* path, BOOL makeVisible) {
    CDocument* doc = CreateNewDocument();
    if (!doc)
        return nullptr;
    // The document must outlive a frame that fails.
    const BOOL autoDelete = doc->m_bAutoDelete;
    // Otherwise a failing frame that takes its view along could delete the document, and the
    // delete below would free it twice.
    doc->m_bAutoDelete = FALSE;
    CFrameWnd* frame = CreateNewFrame(doc, nullptr);
    doc->m_bAutoDelete = autoDelete;
    if (!frame) {
        delete doc;
        return nullptr;
    }
    // The comma expression sets the default title before OnNewDocument runs, so an override
    // already sees it.
    const bool opened = path ? (doc->OnOpenDocument(path) != FALSE)
                             : (SetDefaultTitle(doc), doc->OnNewDocument() != FALSE);
    if (!opened) {
        // The frame takes its view and with it the document.
        frame->DestroyWindow();
        // Destroying the frame may already have deleted the document. Its destructor takes it off
        // m_docs, so the pointer is only compared here, and a document still listed is deleted.
        if (std::find(m_docs.begin(), m_docs.end(), doc) != m_docs.end())
            delete doc;
        return nullptr;
    }
    // The path, and with it the recent file entry, is set only after a successful open. The
    // untitled count likewise rises only on success, so a failed attempt does not use up a number.
    if (path)
        doc->SetPathName(path);
    else
        ++m_nUntitledCount;
    InitialUpdateFrame(frame, doc, makeVisible);
    return doc;
}

void CDocTemplate::SetDefaultTitle(CDocument* doc) {
    // With a count of 0 the title is "Untitled1"; OpenDocumentFile raises the count afterwards.
    doc->SetTitle(("Untitled" + std::to_string(m_nUntitledCount + 1)).c_str());
}

void CDocTemplate::CloseAllDocuments(BOOL) {
    // Closing a document can delete it and shorten m_docs, so a copy is walked and each entry is
    // checked against the live list first.
    const std::vector<CDocument*> docs = m_docs;
    for (CDocument* doc : docs)
        if (std::find(m_docs.begin(), m_docs.end(), doc) != m_docs.end())
            doc->OnCloseDocument();
}

BOOL CDocTemplate::SaveAllModified() {
    const std::vector<CDocument*> docs = m_docs;
    // The first refusal or failed save stops the round; documents saved before it stay saved, and
    // none is closed here.
    for (CDocument* doc : docs)
        if (!doc->SaveModified())
            return FALSE;
    return TRUE;
}
