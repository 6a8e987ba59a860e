// Helpers of the road tests.
#include "road/tests/road_test_util.h"

#include <cstdlib>
#include <fstream>

#include "photometry/r_table.h"
#include "road/road_scheme.h"

// Supplies the tests with one class factory, built on the first call and then shared by pointer
// among the archives, and with temporary folders that last as long as their TempDir.
const CClassFactory& RoadTestFactory() {
    static const CClassFactory factory = [] {
        CClassFactory f;
        f.Add(MakeArchiveClass<CRTable>(74));
        f.Add(MakeArchiveClass<CRoadScheme>(85));
        f.Add(
            MakeArchiveClass<CLumType, CLumTypeEntry>(CLumType::kClassNumber, kLumTypeEntryClass));
        return f;
    }();
    return factory;
}

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "orv_road_XXXXXX").string();
    // mkdtemp replaces the X's in place; if it fails, m_path stays empty and the destructor
    // removes nothing.
    if (mkdtemp(pattern.data()))
        m_path = pattern;
}

TempDir::~TempDir() {
    // Taking an error code keeps a failed removal from throwing out of the destructor.
    std::error_code error;
    if (!m_path.empty())
        std::filesystem::remove_all(m_path, error);
}

std::string TempDir::Write(const std::string& name, const std::string& content) const {
    const std::filesystem::path path = m_path / name;
    std::ofstream out(path, std::ios::binary);
    out << content;
    // The stream closes on return, so the caller finds the content flushed.
    return path.string();
}
