// Arbitrary bytes as an LTLI file.
#include "fuzz/reader_fuzz.h"
#include "readers/vex_file_reader_ltli.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return FuzzReader<CVexFileReaderLtli>(data, size, "fuzz.ltl");
}
