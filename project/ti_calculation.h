//-----------------------------------------------------------------------------
// Threshold-increment calculations of obtrusive light: the TI that the
// luminaires of a switching mode cause for an observer (a driver next to a
// sports field, say) who looks along an application field's local y axis,
// adapted to a given luminance; and the project's list of them.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdint>

#include "project/obtrusive_light_list.h"

class CField;
class CListObstacle;
class CLum;
class CObjArchive;
class CObserver;
class CProjData;
class CSwiMod;

// A threshold increment of exactly this was not computed or is undefined.
constexpr float kNoThresholdIncrement = -1.0f;
// The adaptation luminances the threshold-increment page takes, cd/m², and
// the one a new calculation starts with; a file's outside reads as it.
constexpr float kMinAdaptationCdM2 = 0.01f;
constexpr float kMaxAdaptationCdM2 = 10000000.0f;
constexpr float kNewAdaptationCdM2 = 1.0f;

class CTICalculation {
public:
    static constexpr int16_t kClassNumber = 148;
    static constexpr int16_t kArchiveTag = 14802;
    // The result always present and kept on reading.
    static constexpr int16_t kArchiveTagFirst = 14801;

    // The class factory's: no references, adaptation luminance 1 cd/m².
    CTICalculation() = default;
    CTICalculation(CObserver* observer, CSwiMod* swiMod, CField* viewTarget, float adaptationCdM2);
    CTICalculation(const CTICalculation& other) = default;
    CTICalculation& operator=(const CTICalculation&) = delete;
    virtual ~CTICalculation() = default;

    CTICalculation* Clone() const { return new CTICalculation(*this); }

    // Same references; adaptation luminances and results within 2^-23;
    // equal computed flags.
    bool operator==(const CTICalculation& other) const;

    CObserver* GetObserver() const { return m_observer; }
    CSwiMod* GetSwiMod() const { return m_swiMod; }
    CField* GetViewTarget() const { return m_viewTarget; }
    float GetAdaptationLuminance() const { return m_adaptationCdM2; }
    // Percent; kNoThresholdIncrement when not computed or undefined.
    float GetResult() const { return m_resultPercent; }
    int16_t IsComputed() const { return m_computed; }
    // Each setter clears the computed flag.
    void SetObserver(CObserver* observer);
    void SetSwiMod(CSwiMod* swiMod);
    void SetViewTarget(CField* field);
    void SetAdaptationLuminance(float cdM2);

    // Result kNoThresholdIncrement, not computed.
    void Invalidate();
    // Whether the luminaire is a member of the switching mode.
    bool UsesLum(const CLum* lum) const;

    // The TI of the switching mode's luminaires for the observer looking
    // along the view target's local y axis; the arguments as for
    // CMICalculation::Compute. Computed afterwards, also when the result
    // is undefined (a source within 1.5° of the line of sight, a light that
    // cannot be determined, an adaptation luminance not above 0, or a
    // missing observer, switching mode or view target).
    void Compute(int16_t subSources, int16_t mode, float maintenance,
                 const CListObstacle& obstacles);
    // The same with the project's sub-source switch, interpolation mode,
    // maintenance factor and obstacles.
    void Compute(const CProjData& project);

    // The record after its header: 14801 and 14802.
    [[nodiscard]] int16_t Read(CObjArchive& ar, int16_t tag);
    // The record (14802); the result only when withResults is set.
    [[nodiscard]] int16_t Write(CObjArchive& ar, int16_t withResults = 1) const;

private:
    CObserver* m_observer = nullptr;
    CSwiMod* m_swiMod = nullptr;
    CField* m_viewTarget = nullptr;
    float m_adaptationCdM2 = kNewAdaptationCdM2;
    float m_resultPercent = kNoThresholdIncrement;
    int16_t m_computed = 0;
};

// The project's threshold-increment calculations; the project deletes them.
class CListTICalculation : public CObtrusiveLightList<CTICalculation, 14800> {};
