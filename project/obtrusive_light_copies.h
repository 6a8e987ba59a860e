//-----------------------------------------------------------------------------
// Copies of the project's two obtrusive-light lists for a sheet to edit, and
// taking them back: a list whose copy differs from it is replaced by the
// copy, the other copies are deleted. Nothing of the project changes until
// the copies are taken, so a cancelled sheet leaves the project as it was.
//-----------------------------------------------------------------------------
#pragma once

#include "project/mi_calculation.h"
#include "project/ti_calculation.h"

class CProjData;

// Which of the project's lists took their copies.
struct ObtrusiveLightTaken {
    bool maxIntensities = false;
    bool thresholdIncrements = false;
    bool Any() const { return maxIntensities || thresholdIncrements; }
};

class CObtrusiveLightCopies {
public:
    // Every element of both lists cloned, in order.
    explicit CObtrusiveLightCopies(const CProjData& project);
    // Deletes the copies that were not taken.
    ~CObtrusiveLightCopies();
    CObtrusiveLightCopies(const CObtrusiveLightCopies&) = delete;
    CObtrusiveLightCopies& operator=(const CObtrusiveLightCopies&) = delete;

    CListMICalculation& GetMICalcs() { return m_mi; }
    CListTICalculation& GetTICalcs() { return m_ti; }

    // For each list: when the copy has another number of elements than the
    // project's list, or an element differs from the project's element at
    // its position, the project's elements are deleted and the copies
    // moved into the list in order; otherwise the copies are deleted.
    ObtrusiveLightTaken TakeInto(CProjData& project);

private:
    CListMICalculation m_mi;
    CListTICalculation m_ti;
};
