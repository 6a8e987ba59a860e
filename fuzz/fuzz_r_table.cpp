// Feeds arbitrary ".rtb" files to the R-table reader, through a file as the
// folder loader reads them; a table that reads is looked up all over its
// range. Any crash, leak or sanitizer report is a fault of the reader.
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "base/numbers.h"
#include "fuzz/fuzz_temp_folder.h"
#include "photometry/r_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path file = WriteFuzzFile("fuzz.rtb", data, size);
    CRTable table;
    int16_t code = 0;
    if (!table.ReadTextFile(file.string(), code))
        return 0;
    const double lastTan = table.GetTan(static_cast<int16_t>(table.GetTanCount() - 1));
    for (int i = -1; i <= 11; ++i)
        for (int j = -1; j <= 11; ++j)
            (void)table.GetValue(j * 0.1 * kPi, i * 0.1 * lastTan);
    return 0;
}
