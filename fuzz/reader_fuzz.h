// Shared body of the photometric reader fuzz targets: the bytes as a file
// of the given name, read by one reader with its warnings silenced. A
// data set that reads must have angles the intensity lookup can rely on,
// and the lookup must answer in every direction tried; anything else, a
// crash, a leak or a sanitizer report is a fault.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <utility>

#include "photometry/lum_dat.h"
#include "readers/reader_stream.h"
#include "readers/reader_warning.h"

inline void SilenceReaderWarnings() {
    static const bool silenced = [] {
        SetReaderWarningSink([](int, const std::string&, const std::string&) {});
        return true;
    }();
    (void)silenced;
}

// Checks a data set that a reader filled and reported as read.
inline void CheckReadDataSet(const CLumDat& d) {
    if (!d.HasValidAngles())
        __builtin_trap();
    for (double c = 0.0; c < 6.3; c += 0.7)
        for (double g = 0.0; g < 3.2; g += 0.4)
            if (!std::isfinite(d.GetIntensity(c, g, kInterpolateBilinear)))
                __builtin_trap();
}

template <class Reader, class... Extra>
int FuzzReader(const uint8_t* data, size_t size, const std::string& fileName, Extra&&... extra) {
    SilenceReaderWarnings();
    CReaderStream stream(std::string(reinterpret_cast<const char*>(data), size));
    Reader reader(stream, fileName, std::forward<Extra>(extra)...);
    reader.CanRead();
    CLumDat d;
    if (reader.Read(d))
        CheckReadDataSet(d);
    return 0;
}
