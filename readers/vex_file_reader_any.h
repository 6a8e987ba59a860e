//-----------------------------------------------------------------------------
// The one reader through which a photometric file of any of the five
// formats is read: it hands the file to the first reader, in a fixed order,
// whose format the caller accepts and which recognises the file, and
// returns that reader's result. A file that no accepted reader recognises
// gives false without a warning; the caller decides what to say.
//-----------------------------------------------------------------------------
#pragma once

#include "readers/input_format.h"
#include "readers/vex_file_reader.h"
#include "readers/vex_file_reader_eulumdat.h"
#include "readers/vex_file_reader_ies.h"
#include "readers/vex_file_reader_ltli.h"
#include "readers/vex_file_reader_tm14.h"
#include "readers/vex_file_reader_zanphot.h"

class CVexFileReaderAny : public CVexFileReader {
public:
    // The reader keeps its own copy of the accepted formats.
    CVexFileReaderAny(CReaderStream& stream, const std::string& fileName,
                      const CListEInputFormat& accepted,
                      CVexFileReaderZanphot::DialogTextLookup dialogText = {});

    // Eulumdat, IES, LTLI, the maker's format, TM14: the first accepted one
    // that recognises the file reads it; no later one is tried.
    bool Read(CLumDat& lumDat) override;
    // Any of the five recognises the file, accepted or not.
    bool CanRead() override;

private:
    CListEInputFormat m_accepted;
    CVexFileReaderEulumdat m_eulumdat;
    CVexFileReaderIes m_ies;
    CVexFileReaderLtli m_ltli;
    CVexFileReaderZanphot m_zanphot;
    CVexFileReaderTm14 m_tm14;
};
