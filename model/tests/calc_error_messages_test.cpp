// The one table from a calculation's error codes to the messages of the
// three stages of a run and the three checks of an edit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <set>
#include <tuple>
#include <vector>

#include "model/calc_error_messages.h"
#include "model/calc_errors.h"

namespace {

TEST(CalcErrorMessages, EachCodeHasItsMessageAtEachStage) {
    struct Case {
        uint32_t code;
        int patchMatrix, interReflection, calculation;
        // At edit time: the calculation's dialog, a changed grid, a changed
        // observer.
        int calculationEdit, gridEdit, observerEdit;
    };
    const Case cases[] = {
        {kCalcErrorNoIntensity, 77, 74, 99, 0, 0, 0},
        {kCalcErrorTooManySubSources, 77, 75, 100, 0, 0, 0},
        {kCalcErrorStopped, 0, 0, 0, 0, 0, 0}, // cancelled: no message
        {kCalcErrorNoMemory, 76, 76, 101, 0, 0, 0},
        {kCalcErrorNearLineOfSight, 77, 227, 132, 0, 0, 0},
        {kCalcErrorAxisThroughGridPoint, 77, 227, 133, 134, 136, 135},
        {kCalcErrorObserverOnGridPoint, 77, 227, 137, 138, 140, 139},
        {kCalcErrorRoadObserverAngle, 77, 227, 141, 142, 144, 143},
        {kCalcErrorOutsideRoom, 77, 227, 145, 0, 0, 0},
        {kCalcErrorIndirectOnObliqueGrid, 77, 227, 236, 235, 199, 0},
        {kCalcErrorTinyLuminousArea, 77, 227, 277, 0, 0, 0},
        {kCalcErrorIncomplete, 77, 227, 101, 0, 0, 0},
        {kCalcErrorNoRoom, 77, 227, 101, 0, 0, 0},
        {kCalcErrorNoLuminousArea, 77, 227, 334, 0, 0, 0},
        // Codes without a row take each stage's general message (none at
        // edit time).
        {kCalcErrorNone, 77, 227, 101, 0, 0, 0},
        {12, 77, 227, 101, 0, 0, 0},
        {16, 77, 227, 101, 0, 0, 0},
        {0xFFFFFFFFu, 77, 227, 101, 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(std::make_tuple(CalcErrorMessage(CalcStage::PatchMatrix, c.code),
                                  CalcErrorMessage(CalcStage::InterReflection, c.code),
                                  CalcErrorMessage(CalcStage::Calculation, c.code)),
                  std::make_tuple(c.patchMatrix, c.interReflection, c.calculation))
            << "code " << c.code;
        EXPECT_EQ(std::make_tuple(CalcErrorMessage(CalcStage::CalculationEdit, c.code),
                                  CalcErrorMessage(CalcStage::GridEdit, c.code),
                                  CalcErrorMessage(CalcStage::ObserverEdit, c.code)),
                  std::make_tuple(c.calculationEdit, c.gridEdit, c.observerEdit))
            << "code " << c.code << " at edit time";
    }
}

// A code added to the list without its row would show a general message
// where a specific one belongs; a row without a code is dead.
TEST(CalcErrorMessages, EveryCodeHasExactlyOneRow) {
    std::vector<uint32_t> rows;
    for (const CalcErrorMessages& row : CalcErrorMessageTable())
        rows.push_back(row.code);
    EXPECT_EQ(rows, std::vector<uint32_t>(std::begin(kCalcErrorCodes), std::end(kCalcErrorCodes)));
    EXPECT_EQ(std::set<uint32_t>(rows.begin(), rows.end()).size(), rows.size());
    EXPECT_EQ(std::count(rows.begin(), rows.end(), kCalcErrorNone), 0);
}

} // namespace
