//-----------------------------------------------------------------------------
// The working float matrix: one block of n × m floats behind row access.
//-----------------------------------------------------------------------------
#include "photometry/array_nxm.h"

void CArrayNxM::Allocate(int32_t n, int32_t m) {
    Free();
    if (n > 0 && m > 0)
        m_values.reset(new float[static_cast<size_t>(n) * static_cast<size_t>(m)]);
    m_n = n;
    m_m = m;
}

void CArrayNxM::Free() {
    m_values.reset();
    m_n = m_m = 0;
}
