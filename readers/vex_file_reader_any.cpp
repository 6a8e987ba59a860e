//-----------------------------------------------------------------------------
// The any-format photometric reader.
//-----------------------------------------------------------------------------
#include "readers/vex_file_reader_any.h"

#include <utility>

// Offers five format readers as one. They are members built on the same stream and file name as
// this object, so whatever one of them reads moves the position for the others; Read and CanRead
// therefore rewind around their use.
CVexFileReaderAny::CVexFileReaderAny(CReaderStream& stream, const std::string& fileName,
                                     const CListEInputFormat& accepted,
                                     CVexFileReaderZanphot::DialogTextLookup dialogText)
    : CVexFileReader(stream, fileName), m_accepted(accepted), m_eulumdat(stream, fileName),
      m_ies(stream, fileName), m_ltli(stream, fileName),
      m_zanphot(stream, fileName, std::move(dialogText)), m_tm14(stream, fileName) {}

bool CVexFileReaderAny::Read(CLumDat& lumDat) {
    const std::pair<EInputFormat, CVexFileReader*> order[] = {{EInputFormat::Eulumdat, &m_eulumdat},
                                                              {EInputFormat::Ies, &m_ies},
                                                              {EInputFormat::Ltli, &m_ltli},
                                                              {EInputFormat::Zanphot, &m_zanphot},
                                                              {EInputFormat::Tm14, &m_tm14}};
    // Acceptance is tested first, so a reader whose format is not accepted never looks at the
    // file.
    for (const auto& [format, reader] : order)
        if (m_accepted.Contains(format) && reader->CanRead()) {
            m_stream.Rewind();
            return reader->Read(lumDat);
        }
    // The caller gets the stream back at its start.
    m_stream.Rewind();
    return false;
}

bool CVexFileReaderAny::CanRead() {
    // Since the accepted formats play no part here, a true result does not promise that Read will
    // find a reader.
    const bool any = m_eulumdat.CanRead() || m_ies.CanRead() || m_ltli.CanRead() ||
                     m_zanphot.CanRead() || m_tm14.CanRead();
    m_stream.Rewind();
    return any;
}
