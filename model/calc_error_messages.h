// The messages that explain a calculation's error codes: one table for
// every part of the program that runs the engine and tells the user why it
// stopped, or checks an edit against the engine's checks. A run meets a
// code at one of three stages, an edit at one of three more; each stage has
// its own messages for some codes and its general message for the others.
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
    // Edits, before any run: a calculation's own dialog, and a grid or an
    // observer changed under the calculations that use them.
    CalculationEdit,
    GridEdit,
    ObserverEdit,
};

// One code's messages when an edit is checked, before any run: in the
// calculation's dialog, and, naming the calculation, for a changed grid or
// observer it uses. 0 where the edit is not refused for the code, which is
// the general message of these stages.
struct CalcEditMessages {
    int calculation = 0;
    int grid = 0;
    int observer = 0;
};

// One code's message number at each stage; 0 for none (a run the user
// cancelled needs no message). A row without edit messages has none.
struct CalcErrorMessages {
    uint32_t code;
    int patchMatrix;
    int interReflection;
    int calculation;
    CalcEditMessages edit{};
};

// The table: one row for each of kCalcErrorCodes, in their order.
std::span<const CalcErrorMessages> CalcErrorMessageTable();

// The message of the code at the stage: its row's, or the stage's general
// message for a code without a row.
int CalcErrorMessage(CalcStage stage, uint32_t code);
