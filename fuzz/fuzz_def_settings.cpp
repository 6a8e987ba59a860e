// Feeds arbitrary images to the reader of the defaults image: header, then
// the settings record with every record it holds. An image that reads is
// written again. Any crash, leak or sanitizer report is a fault.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/error_box.h"
#include "base/obj_archive.h"
#include "base/read_stack.h"
#include "project/def_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        SetErrorBoxHandler([](const std::string&, const char*) { return 1; });
        return true;
    }();
    (void)quiet;
    // Every load of the run takes the same reading thread.
    static ReadThread reading;
    CDefSettings settings;
    if (ReadDefSettingsImage(data, size, kFileKindIndoor, settings)) {
        std::vector<uint8_t> image;
        // Written for the sanitizers to watch; whether it succeeds is not
        // what this target looks for.
        static_cast<void>(WriteDefSettingsImage(settings, kFileKindIndoor, image));
    }
    return 0;
}
