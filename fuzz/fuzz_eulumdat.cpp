// Feeds arbitrary files to the Eulumdat reader (see fuzz_photometric_reader.h).
#include "fuzz/fuzz_photometric_reader.h"
#include "readers/vex_file_reader_eulumdat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return FuzzPhotometricReader<CVexFileReaderEulumdat>(data, size, "lamp.ldt");
}
