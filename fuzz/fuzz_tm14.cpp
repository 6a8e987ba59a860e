// Arbitrary bytes as a CIBSE TM14 file.
#include "fuzz/reader_fuzz.h"
#include "readers/vex_file_reader_tm14.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return FuzzReader<CVexFileReaderTm14>(data, size, "fuzz.cib");
}
