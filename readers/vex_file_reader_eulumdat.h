//-----------------------------------------------------------------------------
// The Eulumdat reader (".ldt", ".eul"): the standard's lines in their order,
// one value per line (the rest of a number's line is skipped, empty lines
// before a number are passed over), then the C and gamma angle lists and
// the intensity blocks of the planes the symmetry indicator keeps. Counts
// are capped at kMaxFileAngles and never exceed what the rest of the file
// can hold. A negative lamp count in the first lamp set (absolute
// photometry) counts by its magnitude.
//-----------------------------------------------------------------------------
#pragma once

#include <string>
#include <vector>

#include "readers/vex_file_reader.h"

class CVexFileReaderEulumdat : public CVexFileReader {
public:
    using CVexFileReader::CVexFileReader;

    bool Read(CLumDat& lumDat) override;
    // By the extension only (".ldt", ".eul"); nothing is read.
    bool CanRead() override;
    std::string FaultLabel(const SLumDatFault& fault, const CLumDat& lumDat) const override;
    // The base token rule, then the rest of the line is skipped.
    bool ReadInt(int32_t& out) override;
    bool ReadDouble(double& out) override;

private:
    // The header values of the last file read.
    struct Header {
        std::string fileId, measurementReport, luminaireName, lampName, lampColour;
        int32_t symmetry = 0, nrCPlanes = 0, nrGamma = 0, nrLamps = 0;
        double lumDims[3] = {0, 0, 0}; // length, width, height, mm
        double optDims[3] = {0, 0, 0}; // length, width, height at C0, mm
        double convFactor = 1.0, tiltDeg = 0.0, totalFlux = 0.0, wattage = 0.0;
    };

    bool ReadHeader();
    bool ReadLampSets();
    bool ReadTables();
    bool CheckAngles() const;
    // False, with the warning shown, when the values overflow single
    // precision with the conversion factor.
    bool FillLumDat(CLumDat& d) const;
    // Intensity blocks in the file for the indicator.
    size_t StoredPlanes() const;
    // Whether the indicator keeps the plane at C (degrees) in the data set.
    bool KeepsPlane(double c) const;
    // A C angle within the tolerance of the wanted one, brought into [0, 360).
    bool HasCPlane(double wantedDeg) const;

    Header m_h;
    std::vector<double> m_cAnglesDeg;
    std::vector<double> m_gammaDeg;
    std::vector<double> m_values; // stored planes × gamma angles, block by block
};
