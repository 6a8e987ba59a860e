//-----------------------------------------------------------------------------
// Documents and their templates. A document holds the data of one file and
// the list of its views; a multiple-document template makes a document, a
// child frame and a view by their run-time classes, opens or starts the
// document and shows the frame. A document goes when its last view does.
//-----------------------------------------------------------------------------
#pragma once

#include <vector>

#include "platform/cmd_target.h"
#include "platform/strings.h"
#include "platform/win_app.h"

class CDocTemplate;
class CFrameWnd;
class CView;

// What a new frame is to hold: the view class and the document.
struct CCreateContext {
    const CRuntimeClass* m_pNewViewClass = nullptr;
    CDocument* m_pCurrentDoc = nullptr;
    CDocTemplate* m_pNewDocTemplate = nullptr;
    CView* m_pLastView = nullptr;
    CFrameWnd* m_pCurrentFrame = nullptr;
};

class CDocument : public CCmdTarget {
    DECLARE_DYNAMIC(CDocument)
public:
    CDocument();
    ~CDocument() override;

    const CString& GetTitle() const { return m_strTitle; }
    // Sets the title and renews the titles of the document's frames.
    virtual void SetTitle(const char* title);
    const CString& GetPathName() const { return m_strPathName; }
    // The absolute path; the title becomes the file name; with addToMRU
    // the path goes first in the recent-file list.
    virtual void SetPathName(const char* path, BOOL addToMRU = TRUE);
    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

    virtual BOOL IsModified() { return m_bModified; }
    virtual void SetModifiedFlag(BOOL modified = TRUE) { m_bModified = modified; }

    // Views, in the order they were added.
    POSITION GetFirstViewPosition() const;
    CView* GetNextView(POSITION& pos) const;
    void AddView(CView* view);
    void RemoveView(CView* view);
    // OnUpdate(sender, hint, hintObject) on every view but the sender.
    void UpdateAllViews(CView* sender, LPARAM hint = 0, CObject* hintObject = nullptr);

    // A new, empty document: DeleteContents; not modified.
    virtual BOOL OnNewDocument();
    // Opening a file: DeleteContents; not modified. A document class that
    // reads files reads it here and returns whether it could.
    virtual BOOL OnOpenDocument(const char* path);
    // Writing the document to path; the base class keeps no data and
    // writes nothing: FALSE. A document class writes here.
    virtual BOOL OnSaveDocument(const char* path);
    // Closes the frames of the views, deletes the contents and (when it
    // deletes itself) the document.
    virtual void OnCloseDocument();
    virtual void DeleteContents() {}
    // Asks to save the changes of a modified document: Yes saves (FALSE
    // when saving failed), No goes on without, Cancel stops (FALSE).
    virtual BOOL SaveModified();
    // Whether the frame may close: with no other frame of this document
    // open, the changes are asked about first.
    virtual BOOL CanCloseFrame(CFrameWnd* frame);
    // Saves to the path, or asks for one (Save As) when there is none;
    // replace: the document takes the new path.
    virtual BOOL DoSave(const char* path, BOOL replace = TRUE);
    BOOL DoFileSave();
    // A view came or went; the last one closes a self-deleting document.
    virtual void OnChangedViewList();
    // Numbers the frames ("title:1", "title:2") when there are several.
    void UpdateFrameCounts();

    // Commands of the document: Close, Save, Save As.
    void OnFileClose();
    void OnFileSave();
    void OnFileSaveAs();

    BOOL m_bAutoDelete = TRUE;

protected:
    CString m_strTitle;
    CString m_strPathName;
    BOOL m_bModified = FALSE;

private:
    friend class CDocTemplate;
    CDocTemplate* m_pDocTemplate = nullptr;
    std::vector<CView*> m_views;
};

class CDocTemplate : public CCmdTarget {
    DECLARE_DYNAMIC(CDocTemplate)
public:
    CDocTemplate(UINT resourceId, const CRuntimeClass* docClass, const CRuntimeClass* frameClass,
                 const CRuntimeClass* viewClass);
    ~CDocTemplate() override;

    POSITION GetFirstDocPosition() const;
    CDocument* GetNextDoc(POSITION& pos) const;
    void AddDocument(CDocument* doc);
    void RemoveDocument(CDocument* doc);

    // A document of the template's class, not yet opened.
    virtual CDocument* CreateNewDocument();
    // A frame with a view for doc (other: a frame to copy, may be null).
    virtual CFrameWnd* CreateNewFrame(CDocument* doc, CFrameWnd* other);
    // Lets the frame's views do their initial update and shows the frame.
    virtual void InitialUpdateFrame(CFrameWnd* frame, CDocument* doc, BOOL makeVisible = TRUE);
    // A new document (path null) or the file opened in a new frame; null
    // when it could not be made or opened.
    virtual CDocument* OpenDocumentFile(const char* path, BOOL makeVisible = TRUE);
    // "Untitled" with the number of the new document.
    virtual void SetDefaultTitle(CDocument* doc);
    // Closes every document of the template.
    void CloseAllDocuments(BOOL endSession);
    BOOL SaveAllModified();

    UINT m_nIDResource;

protected:
    const CRuntimeClass* m_pDocClass;
    const CRuntimeClass* m_pFrameClass;
    const CRuntimeClass* m_pViewClass;
    std::vector<CDocument*> m_docs;
    int m_nUntitledCount = 0;
};

class CMultiDocTemplate : public CDocTemplate {
    DECLARE_DYNAMIC(CMultiDocTemplate)
public:
    using CDocTemplate::CDocTemplate;
};
