//-----------------------------------------------------------------------------
// The list of accepted input formats.
//-----------------------------------------------------------------------------
#include "readers/input_format.h"

#include <algorithm>

bool CListEInputFormat::Contains(EInputFormat format) const {
    return std::find(m_formats.begin(), m_formats.end(), format) != m_formats.end();
}

CListEInputFormat AllPhotometricFileFormats() {
    return {EInputFormat::Zanphot, EInputFormat::Eulumdat, EInputFormat::Ltli, EInputFormat::Tm14,
            EInputFormat::Ies};
}
