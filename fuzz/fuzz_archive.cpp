// Feeds arbitrary images to the archive reader: header, then the test record
// graph (lists, shared, owned and back references). Any crash, leak or
// sanitizer report is a fault of the reader.
#include <cstddef>
#include <cstdint>

#include "base/error_box.h"
#include "base/testing/archive_test_graph.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        SetErrorBoxHandler([](const std::string&, const char*) { return 1; });
        return true;
    }();
    (void)quiet;
    CObjArchive ar(kArchiveRead, kTestSignature, 0, kTestAccepted, 1, "4.5b");
    ar.SetClassFactory(&TestClassFactory());
    ar.SetBuffer(data, static_cast<int32_t>(size > 0x7FFFFFFF ? 0x7FFFFFFF : size));
    auto* root = new TestRoot;
    if (ar.ReadHeader() == kHeaderOk)
        root->Read(ar);
    delete root;
    return 0;
}
