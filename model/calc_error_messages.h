// The messages that explain a calculation's error codes: one table for
// every part of the program that runs the engine and tells the user why it
// stopped. A run meets a code at one of three stages; each stage has its
// own messages for some codes and its general message for the others.
#pragma once

#include <cstdint>
#include <span>

#include "model/calc_errors.h"

// A room's matrices do not fit in memory. No part of the engine gives it
// now; its messages stay for it.
constexpr uint32_t kCalcErrorNoMemory = 4;

// Every error code of calc_errors.h and the one above, in order: a code
// added there belongs here too, with its row in the table below.
constexpr uint32_t kCalcErrorCodes[] = {kCalcErrorNoIntensity,
                                        kCalcErrorTooManySubSources,
                                        kCalcErrorStopped,
                                        kCalcErrorNoMemory,
                                        kCalcErrorNearLineOfSight,
                                        kCalcErrorAxisThroughGridPoint,
                                        kCalcErrorObserverOnGridPoint,
                                        kCalcErrorRoadObserverAngle,
                                        kCalcErrorOutsideRoom,
                                        kCalcErrorIndirectOnObliqueGrid,
                                        kCalcErrorTinyLuminousArea,
                                        kCalcErrorIncomplete,
                                        kCalcErrorNoRoom,
                                        kCalcErrorNoLuminousArea};

enum class CalcStage {
    PatchMatrix,     // the room's patches are prepared
    InterReflection, // a switching mode's inter-reflection is solved
    Calculation,     // a calculation's points are computed
};

// One code's message number at each stage; 0 for none (a run the user
// cancelled needs no message).
struct CalcErrorMessages {
    uint32_t code;
    int patchMatrix;
    int interReflection;
    int calculation;
};

// The table: one row for each of kCalcErrorCodes, in their order.
std::span<const CalcErrorMessages> CalcErrorMessageTable();

// The message of the code at the stage: its row's, or the stage's general
// message for a code without a row.
int CalcErrorMessage(CalcStage stage, uint32_t code);
