#include "model/calc_error_messages.h"

namespace {

// The general messages of the stages: "The room's patches cannot be
// prepared", "The inter-reflection of switching mode %s failed", "The
// calculation failed".
constexpr int kPatchMatrixFailed = 77;
constexpr int kInterReflectionFailed = 227;
constexpr int kCalculationFailed = 101;

constexpr CalcErrorMessages kTable[] = {
    // code, patch matrix, inter-reflection, calculation
    {kCalcErrorNoIntensity, kPatchMatrixFailed, 74, 99},
    {kCalcErrorTooManySubSources, kPatchMatrixFailed, 75, 100},
    {kCalcErrorStopped, 0, 0, 0},
    {kCalcErrorNoMemory, 76, 76, kCalculationFailed},
    {kCalcErrorNearLineOfSight, kPatchMatrixFailed, kInterReflectionFailed, 132},
    {kCalcErrorAxisThroughGridPoint, kPatchMatrixFailed, kInterReflectionFailed, 133},
    {kCalcErrorObserverOnGridPoint, kPatchMatrixFailed, kInterReflectionFailed, 137},
    {kCalcErrorRoadObserverAngle, kPatchMatrixFailed, kInterReflectionFailed, 141},
    {kCalcErrorOutsideRoom, kPatchMatrixFailed, kInterReflectionFailed, 145},
    {kCalcErrorIndirectOnObliqueGrid, kPatchMatrixFailed, kInterReflectionFailed, 236},
    {kCalcErrorTinyLuminousArea, kPatchMatrixFailed, kInterReflectionFailed, 277},
    {kCalcErrorIncomplete, kPatchMatrixFailed, kInterReflectionFailed, kCalculationFailed},
    {kCalcErrorNoRoom, kPatchMatrixFailed, kInterReflectionFailed, kCalculationFailed},
    // Its message names the calculation and then the luminaire type.
    {kCalcErrorNoLuminousArea, kPatchMatrixFailed, kInterReflectionFailed, 334},
};

int AtStage(const CalcErrorMessages& row, CalcStage stage) {
    switch (stage) {
    case CalcStage::PatchMatrix:
        return row.patchMatrix;
    case CalcStage::InterReflection:
        return row.interReflection;
    case CalcStage::Calculation:
        break;
    }
    return row.calculation;
}

} // namespace

std::span<const CalcErrorMessages> CalcErrorMessageTable() {
    return kTable;
}

int CalcErrorMessage(CalcStage stage, uint32_t code) {
    for (const CalcErrorMessages& row : kTable)
        if (row.code == code)
            return AtStage(row, stage);
    return AtStage({code, kPatchMatrixFailed, kInterReflectionFailed, kCalculationFailed}, stage);
}
