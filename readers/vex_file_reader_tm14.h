//-----------------------------------------------------------------------------
// The CIBSE TM14 reader (".cib", ".tm14", or a first line beginning with
// "CIBSE/1"): eight text lines, then numbers anywhere on the following
// lines: the lamp count, photometry type (1 C-gamma, 2 B-beta), sizes,
// ballast factor and power, the angle counts and lists, the intensities
// (horizontal angle by horizontal angle) and the glare data, from which the
// luminous area's shape follows. Intensities are read as they are, negative
// ones too (a measurement's noise below zero), which the lookup takes as no
// light.
//-----------------------------------------------------------------------------
#pragma once

#include <string>
#include <vector>

#include "readers/vex_file_reader.h"

class CVexFileReaderTm14 : public CVexFileReader {
public:
    using CVexFileReader::CVexFileReader;

    bool Read(CLumDat& lumDat) override;
    bool CanRead() override;
    std::string FaultLabel(const SLumDatFault& fault, const CLumDat& lumDat) const override;

private:
    bool ReadHeader();
    bool CheckAngles() const;
    void FillLumDat(CLumDat& d) const;
    int16_t PlaneSymmetry() const;
    // A type 1 table whose horizontal angles run from 270 over 0 to 90.
    bool RunsFrom270To90() const;

    std::string m_testReport, m_luminaire, m_lamp;
    int32_t m_nrLamps = 0, m_type = 1, m_glareShape = 0;
    double m_width = 0.0, m_length = 0.0, m_height = 0.0;
    double m_ballastFactor = 1.0, m_inputPower = 0.0;
    double m_areaBase = 0.0, m_areaSide = 0.0, m_areaEnd = 0.0;
    std::vector<double> m_vertical, m_horizontal;
    std::vector<double> m_values; // horizontal angle by horizontal angle
};
