//-----------------------------------------------------------------------------
// The LTLI reader (".ltl", ".ltli", or "LTLI" in columns 37 to 40 of the
// first line): a fixed-column header line, four text lines (measurement,
// manufacturer, luminaire type, light source) and integer intensities in
// cd per 1000 lm, four columns each and 17 to a line, cone angle by cone
// angle with the values of every file plane; a negative one is read as it
// is, and the lookup takes it as no light. A field never reaches into
// the next line, so a short value line fails. IC tells how the file's
// planes lie against the C planes and which symmetry they have.
//-----------------------------------------------------------------------------
#pragma once

#include <string>
#include <vector>

#include "readers/vex_file_reader.h"

class CVexFileReaderLtli : public CVexFileReader {
public:
    using CVexFileReader::CVexFileReader;

    bool Read(CLumDat& lumDat) override;
    bool CanRead() override;
    std::string FaultLabel(const SLumDatFault& fault, const CLumDat& lumDat) const override;

    // At most `width` characters of the current line; a line feed stays in
    // the stream. Always true.
    virtual bool ReadField(int width, std::string& out);
    // A field that is a whole decimal integer, blanks around it allowed.
    virtual bool ReadIntField(int width, int32_t& out);
    virtual bool ReadDoubleField(int width, double& out);

    // The line without its leading blanks and, when it begins with the
    // label (ASCII letters in any case), without the label, the blanks and
    // one ":" after it.
    static std::string StripLabel(const std::string& line, const std::string& label);
    // The file plane that feeds data-set plane i.
    int MapPlaneIndex(int i) const;

private:
    bool ReadHeader();
    void FillLumDat(CLumDat& d) const;
    int16_t PlaneSymmetry() const;
    int FilePlanes() const { return m_fma / m_dfi + 1; }
    int ConeAngles() const { return m_gma / m_dga + 1; }
    int DataSetPlanes() const;

    int32_t m_fma = 0, m_gma = 0, m_dfi = 1, m_dga = 1, m_ic = 0;
    int32_t m_length = 0, m_width = 0, m_height = 0;
    std::string m_measurement, m_manufacturer, m_type, m_lightSource;
    std::vector<int32_t> m_values; // cone by cone, each with every file plane
};
