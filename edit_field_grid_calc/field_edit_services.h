//-----------------------------------------------------------------------------
// What the application-field dialogs need of the application above them,
// handed in as function objects: the model coordinator's check and commit
// of an edited field, the delete question, the closing of result views and
// the document's reaction to a changed project.
//-----------------------------------------------------------------------------
#pragma once

#include <array>
#include <functional>

#include "model/field.h"

class CCalc;

// The coordinator's check of an edited field: nonzero when it may be
// committed; otherwise it has shown a message and set code to its number.
// stored is the project's field being changed, the source of a duplicate,
// or null for a new field; mode 0 add, 1 change, 2 duplicate.
using FieldEditCheck =
    std::function<int(const CField* stored, CField& edited, int mode, int& code)>;
// Stores a checked edit: a new or duplicated field becomes the project's.
using FieldEditCommit = std::function<void(CField* stored, CField* edited, int mode)>;

struct FieldCoordinator {
    FieldEditCheck check;
    FieldEditCommit commit;
};

struct FieldListServices {
    // The field types the edition offers, by type.
    std::array<bool, kFieldTypeCount> offered{};
    FieldCoordinator coordinator;
    // Asks whether to delete a field; true to go on.
    std::function<bool()> askDelete;
    // Closes the result views showing the calculation.
    std::function<void(CCalc* calc)> closeViews;
    // The project changed: the views get the hint and the document is
    // marked modified.
    std::function<void(int hint)> changed;
};
