// Feeds arbitrary files to the IES LM-63 reader. A file that reads must give a
// data set whose angles ascend and whose values are finite, and the
// intensity lookup must work on it. Any crash, time-out, allocation beyond
// the readers' limits or sanitizer report is a fault.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "photometry/lum_dat.h"
#include "selection/reader_stream.h"
#include "selection/reader_warning.h"
#include "selection/vex_file_reader_ies.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        SetReaderWarningSink([](int, const std::string&, const std::string&) {});
        return true;
    }();
    (void)quiet;
    if (size > kMaxPhotometricFileBytes)
        return 0;
    CReaderStream stream(std::string(reinterpret_cast<const char*>(data), size));
    CVexFileReaderIes reader(stream, "lamp.ies");
    CLumDat d;
    if (!reader.Read(d))
        return 0;
    if (!d.HasTable() || !d.HasValidAngles())
        std::abort();
    for (int k = 0; k < 8; ++k) {
        const float v = d.GetIntensityPerKlm(k * 0.8, k * 0.4, kInterpolateBilinear, 0);
        if (!std::isfinite(v))
            std::abort();
    }
    return 0;
}
