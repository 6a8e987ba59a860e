// Arbitrary bytes as a file of the maker's keyword format.
#include "fuzz/reader_fuzz.h"
#include "readers/vex_file_reader_zanphot.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return FuzzReader<CVexFileReaderZanphot>(data, size, "fuzz.zph");
}
