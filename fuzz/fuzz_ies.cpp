// Feeds arbitrary files to the IES LM-63 reader (see fuzz_photometric_reader.h).
#include "fuzz/fuzz_photometric_reader.h"
#include "readers/vex_file_reader_ies.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return FuzzPhotometricReader<CVexFileReaderIes>(data, size, "lamp.ies");
}
