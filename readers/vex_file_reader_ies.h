//-----------------------------------------------------------------------------
// The IES LM-63 reader (".ies", or a recognised first line): the editions
// 1991 ("IESNA91"), 1995 ("IESNA:LM-63-1995", also "IESNA95"), 2002
// ("IESNA:LM-63-2002", a blank after the colon allowed) and 2019
// ("IES:LM-63-2019"); bracketed keyword lines up to 256 characters (other
// lines before TILT are skipped); TILT=NONE only: a tilt table in the file
// is refused, as is a tilt file named in it (nothing named in a file is
// opened); photometric types C and B. Numbers are plain decimals anywhere
// on their lines.
//-----------------------------------------------------------------------------
#pragma once

#include <map>
#include <string>
#include <vector>

#include "readers/vex_file_reader.h"

class CVexFileReaderIes : public CVexFileReader {
public:
    using CVexFileReader::CVexFileReader;

    bool Read(CLumDat& lumDat) override;
    // By the extension ".ies" or by an identifier line of an edition read.
    bool CanRead() override;
    std::string FaultLabel(const SLumDatFault& fault, const CLumDat& lumDat) const override;

    // The key between the first "[" and the first "]" after it, and the
    // value after the "]" without leading blanks; false for any other line.
    static bool ParseKeywordLine(const std::string& line, std::string& key, std::string& value);
    // The value of a key (exact comparison), or an empty text.
    std::string GetKeyword(const std::string& key) const;

    // Editions, by their conventions for plane angles and the ballast line.
    enum class Edition { Lm1991, Lm1995, Lm2002, Lm2019 };
    // The edition an identifier line names; false for none.
    static bool EditionOf(const std::string& firstLine, Edition& edition);

private:
    bool ReadHeader();
    bool ReadKeywords();
    bool ReadTilt(const std::string& tiltLine);
    bool ReadValues();
    bool ReadAngles();
    bool FillLumDat(CLumDat& d) const;
    // Plane angle in degrees of the data set for horizontal angle h.
    double PlaneAngleDeg(double h, int16_t symmetry) const;
    int16_t PlaneSymmetry() const;

    Edition m_edition = Edition::Lm1995;
    std::map<std::string, std::string> m_keywords;
    int32_t m_nrLamps = 0, m_nrVertical = 0, m_nrHorizontal = 0;
    int32_t m_photometricType = 1, m_unitsType = 2;
    double m_lumensPerLamp = 0.0, m_multiplier = 1.0;
    double m_width = 0.0, m_length = 0.0, m_height = 0.0;
    double m_ballastFactor = 1.0, m_lampFactor = 1.0, m_inputWatts = 0.0;
    std::vector<double> m_vertical, m_horizontal;
    std::vector<double> m_candela; // horizontal angle by horizontal angle
};
