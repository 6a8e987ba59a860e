//-----------------------------------------------------------------------------
// The document's calculation runs: it picks the switching modes and
// calculations whose results are missing, weighs the steps of the run,
// shows the progress dialog, and drives the engine through the room's patch
// matrix, the inter-reflection of each switching mode and each calculation,
// stopping at the first failure with its message. While a run lasts no
// other window takes input and no second run starts.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdint>
#include <vector>

class CCalc;
class COrvaliteDocument;
class CSwiMod;
class CWnd;

class CCalcController {
public:
    explicit CCalcController(COrvaliteDocument* document) : m_document(document) {}

    // Each returns 1 when everything asked for was computed, 0 when the run
    // stopped or was refused; window is disabled during the run.
    // The switching modes without valid surface values (surface) or room
    // glare rating (second).
    int ComputeRoomResults(bool surface, bool second, CWnd* window);
    // Every calculation whose results are not valid.
    int ComputeAllCalcs(CWnd* window);
    // The calculations the result views show.
    int ComputeForResultViews(CWnd* window);
    // Before printing: the calculations the report shows, all others too
    // for the summary (but the road design's in a road report), and the
    // obtrusive-light calculations when the report shows them; the result
    // views of what was computed are repainted.
    int ComputeForReport(CWnd* window);
    // The switching modes whose inter-reflection the calculations need,
    // then the run.
    int CollectSwitchingModes(const std::vector<CCalc*>& calcs, CWnd* window);
    int Run(const std::vector<CSwiMod*>& modes, const std::vector<CCalc*>& calcs, CWnd* window);

private:
    // The steps and their weights; the run of the engine.
    std::vector<float> StepWeights(const std::vector<CSwiMod*>& modes,
                                   const std::vector<CCalc*>& calcs, bool patchStep) const;
    bool RunSteps(const std::vector<CSwiMod*>& modes, const std::vector<CCalc*>& calcs,
                  bool patchStep);

    COrvaliteDocument* m_document;
};
