#include "model/calc_error_messages.h"

namespace {

// The general messages of the stages: "The room's patches cannot be
// prepared", "The inter-reflection of switching mode %s failed", "The
// calculation failed". The edit stages have none: an edit is refused only
// for the codes their messages explain.
constexpr int kPatchMatrixFailed = 77;
constexpr int kInterReflectionFailed = 227;
constexpr int kCalculationFailed = 101;

constexpr CalcErrorMessages kTable[] = {
    // code, patch matrix, inter-reflection, calculation, and at edit time
    // {calculation, grid, observer}
    {kCalcErrorNoIntensity, kPatchMatrixFailed, 74, 99},
    {kCalcErrorTooManySubSources, kPatchMatrixFailed, 75, 100},
    {kCalcErrorStopped, 0, 0, 0},
    {kCalcErrorNoMemory, 76, 76, kCalculationFailed},
    {kCalcErrorNearLineOfSight, kPatchMatrixFailed, kInterReflectionFailed, 132},
    {kCalcErrorAxisThroughGridPoint,
     kPatchMatrixFailed,
     kInterReflectionFailed,
     133,
     {134, 136, 135}},
    {kCalcErrorObserverOnGridPoint,
     kPatchMatrixFailed,
     kInterReflectionFailed,
     137,
     {138, 140, 139}},
    {kCalcErrorRoadObserverAngle, kPatchMatrixFailed, kInterReflectionFailed, 141, {142, 144, 143}},
    {kCalcErrorOutsideRoom, kPatchMatrixFailed, kInterReflectionFailed, 145},
    {kCalcErrorIndirectOnObliqueGrid,
     kPatchMatrixFailed,
     kInterReflectionFailed,
     236,
     {235, 199, 0}},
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
    case CalcStage::CalculationEdit:
        return row.edit.calculation;
    case CalcStage::GridEdit:
        return row.edit.grid;
    case CalcStage::ObserverEdit:
        return row.edit.observer;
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
