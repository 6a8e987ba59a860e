// The check shared by the photometric reader fuzz targets: read the input
// with the reader; a file that reads must give a data set whose angles
// ascend and whose values are finite, and the intensity lookup must give
// finite values on it. Any crash, time-out, allocation beyond the readers'
// limits or sanitizer report is a fault.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "photometry/lum_dat.h"
#include "readers/reader_stream.h"
#include "readers/reader_warning.h"

template <class Reader>
int FuzzPhotometricReader(const uint8_t* data, size_t size, const char* fileName) {
    static const bool quiet = [] {
        SetReaderWarningSink([](int, const std::string&, const std::string&) {});
        return true;
    }();
    (void)quiet;
    if (size > kMaxPhotometricFileBytes)
        return 0;
    CReaderStream stream(std::string(reinterpret_cast<const char*>(data), size));
    Reader reader(stream, fileName);
    CLumDat d;
    if (!reader.Read(d))
        return 0;
    if (!d.HasTable() || !d.HasValidAngles())
        std::abort();
    for (int k = 0; k < 8; ++k)
        if (!std::isfinite(d.GetIntensityPerKlm(k * 0.8, k * 0.4, kInterpolateBilinear, 0)))
            std::abort();
    return 0;
}
