//-----------------------------------------------------------------------------
// The subject's report to its observer.
//-----------------------------------------------------------------------------
#include "controls/orv_subject.h"

void COrvSubject::Notify(int code, int a, int b) {
    if (m_pObserver)
        m_pObserver->Notify(m_nSubjectId, code, a, b);
}
