//-----------------------------------------------------------------------------
// The document's entry to road design: computes a road scheme with
// progress, searches the profile's value lists for a combination that meets
// every requirement, makes sure the schemes the report needs are computed,
// rebuilds the current scheme's objects and asks before generated objects
// are replaced. Owns the generator; the document owns one for its life.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "road_design/road_layer_host.h"
#include "road_layer/road_layer_generator.h"

class CWnd;

// Dialog texts of the road layer.
constexpr int kTextFirstBaseName = 1875; // 1875 to 1893, RoadBaseName order
constexpr int kTextSpacings = 1894;
constexpr int kTextHeights = 1895;
constexpr int kTextOverhangs = 1896;
constexpr int kTextTilts = 1897;
constexpr int kTextSearchTitle = 1898;
constexpr int kTextSearchCancel = 1899;
constexpr int kTextSchemeCounter = 1937;
constexpr int kTextComputeHeading = 1938;
// Message: the profile's requirements choose no quantity to compute.
constexpr int kMessageNoQuantity = 291;

// Step weights of the progress: per grid point of a calculation.
constexpr float kLuminanceStepWeight = 730.0f;
constexpr float kOtherStepWeight = 460.0f;

class CRoadLayer {
public:
    explicit CRoadLayer(IRoadLayerHost& host);
    virtual ~CRoadLayer();
    CRoadLayer(const CRoadLayer&) = delete;
    CRoadLayer& operator=(const CRoadLayer&) = delete;

    // The generator, on the document's present project.
    CRoadLayerGenerator& GetGenerator();

    // Generates and computes the scheme with the progress tracker: 1 on
    // success (and at once when the requirement set wants nothing), 0 on
    // failure (after its message) or cancel.
    int16_t ComputeScheme(CRoadScheme& scheme, const CRoadProfile& profile, CWnd* parent);
    // Generates and computes with the checks, showing nothing: 1 when every
    // calculation succeeded, with met 1 when every requirement passed;
    // otherwise 0 with the engine's error and the failed calculation's name.
    int16_t ComputeAndCheckScheme(CRoadScheme& scheme, const CRoadProfile& profile, int16_t& met,
                                  uint32_t& error, std::string& failedName);
    // Searches the profile's value lists for the first combination that
    // meets every requirement of every scheme; when found, each scheme
    // takes the winning values with their results. cancelled 1 after Cancel.
    int16_t OptimizeSchemes(const std::vector<CRoadScheme*>& schemes, const CRoadProfile& profile,
                            int16_t& cancelled);
    // Warns before generated objects are replaced: 0 when the user
    // cancelled (kind 6 only), else 1.
    int16_t ConfirmRegenerate(int kind);
    // Before printing: computes what the report needs; 1 when it may proceed.
    int16_t ComputeForReport(CWnd* parent);
    // The current scheme's objects made anew, without computing.
    void Regenerate();
    // Finance values of a new scheme from the application defaults.
    void InitFinance(CRoadScheme& scheme) const;
    // The message of an engine error naming the calculation; none for cancel.
    void ShowComputeError(uint32_t error, const std::string& calcName);

private:
    IRoadLayerHost& m_host;
    std::unique_ptr<CRoadLayerGenerator> m_generator;
};
