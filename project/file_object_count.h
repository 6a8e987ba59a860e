//-----------------------------------------------------------------------------
// The objects records take in a project file, counted by writing them into
// an image that is not kept: the measure of the file's limit,
// kMaxArchiveObjects.
//-----------------------------------------------------------------------------
#pragma once

#include "base/error_box.h"
#include "base/obj_archive.h"

class CProjData;

// Records written one after another into one image. The error box stays
// silent while it lives: the caller says why a count is too large.
class CFileObjectCount {
public:
    CFileObjectCount();
    ~CFileObjectCount();
    CFileObjectCount(const CFileObjectCount&) = delete;
    CFileObjectCount& operator=(const CFileObjectCount&) = delete;

    // Writes the record (nothing when null) with the objects it refers to
    // that are not in the image yet.
    template <class T> void Write(const T* record) {
        if (m_ok && record)
            m_ok = record->Write(m_archive) != 0;
    }
    // The objects written so far; once a record could not be written (the
    // image holds all a file can), one more than the limit.
    int Count() const;

private:
    CObjArchive m_archive;
    ErrorBoxHandler m_boxes;
    bool m_ok = false;
};

// The objects of the project's file, as a save counts them.
int FileObjectCount(const CProjData& project);
