// Feeds arbitrary text tables to the loader as the application loads them at
// start-up: the input up to its first zero byte is the message table (read
// with the built-in texts), the rest the dialog table, read after the
// message table is registered, so the loader's own numbered messages take
// their words from the fuzzed table. Any crash, leak, sanitizer report or
// hang is a fault of the loader or of the message formatting.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "app/text_tables.h"
#include "controls/message.h"
#include "fuzz/fuzz_temp_folder.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    SetMessageBoxHandler([](const std::string&, const std::string&, unsigned) { return IDOK; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto* zero = static_cast<const uint8_t*>(std::memchr(data, 0, size));
    const size_t errSize = zero ? static_cast<size_t>(zero - data) : size;
    WriteFuzzFile("OVI_UK.ERR", data, errSize);
    WriteFuzzFile("OVI_UK.DLG", data + errSize + (zero ? 1 : 0), size - errSize - (zero ? 1 : 0));
    {
        CAppTextTables tables;
        tables.Create();
        if (tables.LoadTextTables(FuzzTempFolder(), "OVI", nullptr)) {
            // Every text once, as a dialog would look it up.
            for (int n = 0; n < tables.DlgTextTable()->GetSize(); ++n)
                (void)tables.DlgTextTable()->GetText(n);
            (void)tables.DlgTextTable()->GetCharSet();
        }
    }
    SetMessageTextTable(nullptr);
    ErrTextTableLoaded = 0;
    return 0;
}
