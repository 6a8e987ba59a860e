//-----------------------------------------------------------------------------
// The road summary of the Road edition: the current road scheme on one or
// two pages. The luminaire with its data and maintenance factors, the
// intensities the requirements ask for, a cross-section and a plan of the
// road, the road geometry and position, the computed results grouped as the
// requirement set wants them (in columns, a row never split over pages) and
// the scheme's costs per kilometre. Each section is built into a text
// section at (0, 0) by its own builder and placed by Layout.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "report/rep_component.h"
#include "report/rep_text_section.h"
#include "road/road_scheme.h"

class CProjData;
class CRepFigureElement;
class CRequirementSet;

class CRepMainRoad : public CRepParagraph {
public:
    CRepMainRoad(const std::string& title, CRepChapter* chapter, CRepContext* context);
    ~CRepMainRoad() override;

    // Included only for a current scheme that is computed; creates the two
    // road figures then.
    void Prepare() override;
    CRepPage* Layout(CDC* dc, CRepPage* page) override;

    virtual void BuildLuminaireSection(CDC* dc, CRepTextSection& section);
    virtual void BuildLuminaireDataSection(CDC* dc, CRepTextSection& section);
    virtual void BuildIntensitySection(CDC* dc, CRepTextSection& section);
    virtual void BuildRoadSection(CDC* dc, CRepTextSection& section);
    virtual void BuildLuminanceSection(CDC* dc, CRepTextSection& section);
    virtual void BuildRoadPositionSection(CDC* dc, CRepTextSection& section);
    virtual void BuildGlareSection(CDC* dc, CRepTextSection& section);
    virtual void BuildHorizontalSection(CDC* dc, CRepTextSection& section);
    virtual void BuildVerticalSection(CDC* dc, CRepTextSection& section);
    virtual void BuildSemiCylindricalSection(CDC* dc, CRepTextSection& section);
    virtual void BuildHemisphericalSection(CDC* dc, CRepTextSection& section);
    virtual void BuildStripSection(CDC* dc, CRepTextSection& section);
    virtual void BuildCostSection(CDC* dc, CRepTextSection& section);

    CRepFigureElement* GetFrontFigure() const { return m_frontFigure.get(); }
    CRepFigureElement* GetTopFigure() const { return m_topFigure.get(); }

protected:
    // True when requirement k of the profile's set is wanted.
    bool InUse(int k) const;
    // The five results of one illuminance calculation: requirements k to
    // k + 4, heading text h (labels h + 1.. h + 6).
    void BuildIlluminanceSection(CDC* dc, CRepTextSection& section, const RoadStats& results, int k,
                                 int h, int32_t& flag);

    const CProjData* m_project = nullptr;
    const CRoadScheme* m_scheme = nullptr;
    const CRequirementSet* m_requirements = nullptr;
    std::unique_ptr<CRepFigureElement> m_frontFigure;
    std::unique_ptr<CRepFigureElement> m_topFigure;
    // Set by a builder that added at least one value line.
    int32_t m_hasIntensity = 0;
    int32_t m_hasLuminance = 0;
    int32_t m_hasGlare = 0;
    int32_t m_hasHorizontal = 0;
    int32_t m_hasVertical = 0;
    int32_t m_hasSemiCylindrical = 0;
    int32_t m_hasHemispherical = 0;
    int32_t m_hasStrip = 0;
};
