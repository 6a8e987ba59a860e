//-----------------------------------------------------------------------------
// Maximum-intensity calculations of obtrusive light: for an observer point
// (a neighbour's window, say) the intensity of every luminaire position of a
// switching mode towards it, highest first, to be compared with a permitted
// maximum; and the project's list of them.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdint>

#include "base/list_scalar.h"
#include "model/luminaire.h"
#include "project/obtrusive_light_list.h"

class CListObstacle;
class CObjArchive;
class CObserver;
class CProjData;
class CSwiMod;

// An intensity of exactly this is not defined (the position coincides with
// the observer point, or the luminaire has no quantity).
constexpr float kNoIntensity = -1.0f;
// The permitted maximum the maximum-intensity page takes, candela, and the
// one a new calculation starts with; a file's limit outside reads as it.
constexpr float kMaxMILimitCd = 10000000.0f;
constexpr float kNewMILimitCd = 0.0f;

class CMICalculation {
public:
    static constexpr int16_t kClassNumber = 147;
    static constexpr int16_t kArchiveTag = 14702;
    // Results always present, discarded on reading.
    static constexpr int16_t kArchiveTagFirst = 14701;

    // The class factory's: no references, limit -1, no results.
    CMICalculation() = default;
    CMICalculation(CObserver* observer, CSwiMod* swiMod, float limitCd);
    // References, limit, the three result lists and the computed flag.
    CMICalculation(const CMICalculation& other);
    CMICalculation& operator=(const CMICalculation&) = delete;
    virtual ~CMICalculation() = default;

    CMICalculation* Clone() const { return new CMICalculation(*this); }

    // Same references and limit, the same luminaire in every entry, equal
    // intensity and placement lists and computed flags.
    bool operator==(const CMICalculation& other) const;

    CObserver* GetObserver() const { return m_observer; }
    CSwiMod* GetSwiMod() const { return m_swiMod; }
    // The reference changes; the results no longer belong to the settings.
    void SetObserver(CObserver* observer);
    void SetSwiMod(CSwiMod* swiMod);
    float GetLimit() const { return m_limitCd; }
    // The results stay: they do not depend on the limit.
    void SetLimit(float limitCd) { m_limitCd = limitCd; }

    // Parallel lists: entry k of each is one luminaire position, sorted by
    // intensity (cd), highest first; kNoIntensity where none is defined.
    const CListFloat& GetIntensities() const { return m_intensities; }
    const CListLum& GetLums() const { return m_lums; }
    const CListInt& GetPlacementIndices() const { return m_placements; }
    int16_t IsComputed() const { return m_computed; }

    // Not computed, all three lists empty.
    void Invalidate();

    // The intensity of every position of the switching mode's luminaires
    // towards the observer point, with the maintenance factor, the members'
    // levels and the obstacles' transmission; sorted, then computed. The
    // arguments are the project's sub-source switch, interpolation mode,
    // maintenance factor and obstacles. Without an observer or a switching
    // mode the calculation stays invalidated.
    void Compute(int16_t subSources, int16_t mode, float maintenance,
                 const CListObstacle& obstacles);
    // The same with the project's sub-source switch, interpolation mode,
    // maintenance factor and obstacles.
    void Compute(const CProjData& project);

    // The record after its header: 14701 and 14702. Results no computation
    // gives are discarded: lists that disagree in length, an intensity that
    // is no number or below 0 (but kNoIntensity), intensities out of their
    // order, a placement the luminaire does not have.
    [[nodiscard]] int16_t Read(CObjArchive& ar, int16_t tag);
    // The record (14702); the lists only when withResults is set, which the
    // project takes from its option to store results.
    [[nodiscard]] int16_t Write(CObjArchive& ar, int16_t withResults = 1) const;

private:
    // Sorts the three lists together by intensity, highest first.
    void SortByIntensity();
    // Whether the three lists are results Compute could have given.
    bool ResultsPossible() const;

    CObserver* m_observer = nullptr;
    CSwiMod* m_swiMod = nullptr;
    float m_limitCd = -1.0f;
    CListFloat m_intensities;
    CListLum m_lums;
    CListInt m_placements;
    int16_t m_computed = 0;
};

// The project's maximum-intensity calculations; the project deletes them.
class CListMICalculation : public CObtrusiveLightList<CMICalculation, 14700> {};
