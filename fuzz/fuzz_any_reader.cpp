// Arbitrary bytes through the any-format reader with all five formats
// accepted. The first byte chooses the file name's extension, so that the
// extension-only recognition of every format is reached; the rest is the
// file.
#include "fuzz/reader_fuzz.h"
#include "readers/vex_file_reader_any.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const char* const kNames[] = {"f.ldt", "f.ies", "f.ltl", "f.zph", "f.cib", "f.txt"};
    if (size == 0)
        return 0;
    const std::string name = kNames[data[0] % std::size(kNames)];
    static const CListEInputFormat all = AllPhotometricFileFormats();
    return FuzzReader<CVexFileReaderAny>(data + 1, size - 1, name, all);
}
