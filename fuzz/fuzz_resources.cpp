// Feeds arbitrary resource scripts (dialog templates and menus) to their
// parser. Any crash, leak, stack overflow or sanitizer report is a fault of
// the parser.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/resources.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ResourceSet set;
    std::string error;
    ParseResources(std::string(reinterpret_cast<const char*>(data), size), &set, &error);
    return 0;
}
