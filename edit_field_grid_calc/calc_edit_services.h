//-----------------------------------------------------------------------------
// What the calculation dialogs need of the application above them, handed
// in as function objects: the model's check of an edited definition, the
// calculation run, the delete question and the closing of result views.
//-----------------------------------------------------------------------------
#pragma once

#include <functional>

#include "edit_field_grid_calc/calc_type_table.h"

class CCalc;
class CCalcDef;
class CWnd;

// The model's check of an edited calculation definition: nonzero when it
// may be committed; otherwise it has shown a warning and set the code to
// the message number. stored is the definition being changed, or null.
using CalcEditCheck = std::function<int(const CCalcDef* stored, const CCalcDef& edited, int& code)>;
// Computes every calculation whose results are not valid, with progress,
// reporting failures itself.
using ComputeAllCalcs = std::function<void(CWnd* parent)>;
// Asks whether to delete a calculation; true to go on.
using CalcDeleteQuestion = std::function<bool()>;
// Closes the result views showing the calculation.
using CloseCalcViews = std::function<void(CCalc* calc)>;

struct CalcEditServices {
    CalcEdition edition = CalcEdition::All();
    CalcEditCheck check;
    CalcDeleteQuestion askDelete;
    CloseCalcViews closeViews;
    ComputeAllCalcs computeAll;
};
