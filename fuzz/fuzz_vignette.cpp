// Feeds arbitrary company files (".vig") to their reader; a company that
// reads and writes (a text with a carriage return inside does not) must read
// back the same. Any crash, leak, sanitizer report or abort is a fault of
// the reader or the writer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "model/address.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    CAddress company;
    if (!company.ReadVignette(in))
        return 0;
    std::ostringstream out;
    if (!company.WriteVignette(out))
        return 0;
    std::istringstream again(out.str());
    CAddress back;
    if (!back.ReadVignette(again))
        std::abort(); // and what was written must read back
    std::ostringstream twice;
    if (!back.WriteVignette(twice) || twice.str() != out.str())
        std::abort(); // to the same company
    return 0;
}
