//-----------------------------------------------------------------------------
// Counting the objects of a project file.
//-----------------------------------------------------------------------------
#include "project/file_object_count.h"

#include <string>
#include <utility>

#include "project/archive_factory.h"
#include "project/proj_data.h"
#include "project/project_file.h"

// Construction silences the error box and starts the image with a header, records then add their
// objects, and destruction puts the previous handler back.
CFileObjectCount::CFileObjectCount()
    : m_archive(kArchiveWrite, ProjectSignature(kFileKindIndoor), kFileKindIndoor, nullptr, 0,
                kProjectVersionText),
      m_boxes(SetErrorBoxHandler([](const std::string&, const char*) { return 1; })) {
    m_archive.SetClassFactory(&ProjectClassFactory());
    m_ok = m_archive.WriteHeader() == kHeaderOk;
}

CFileObjectCount::~CFileObjectCount() {
    // Overlapping counters must end in reverse order of creation, or a silent handler stays
    // installed.
    SetErrorBoxHandler(std::move(m_boxes));
}

int CFileObjectCount::Count() const {
    // After a failed header or record the archive's own count is partial and could pass as within
    // the limit.
    return m_ok ? m_archive.ObjectCount() : kMaxArchiveObjects + 1;
}

int FileObjectCount(const CProjData& project) {
    CFileObjectCount count;
    count.Write(&project);
    return count.Count();
}
