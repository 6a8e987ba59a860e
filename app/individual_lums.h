//-----------------------------------------------------------------------------
// The individual luminaires sheet as the program opens it: from the
// document's Individual Luminaires command and from a view's edit command
// on a luminaire, with the model coordinator's type codes and grid refit.
//-----------------------------------------------------------------------------
#pragma once

#include "edit_room_lum/lum_sheet.h"

class CLum;
class CModelCoordinator;
class CProjData;
struct DocumentServices;

// What the luminaire sheets take from the program.
CLumSheetLinks LumSheetLinks(CProjData* project, CModelCoordinator* coordinator,
                             const DocumentServices& services);
// Runs the sheet on the project's individual luminaires, with the row of
// `select` selected (null: none): IDOK when it committed.
int RunIndividualLumsSheet(CProjData* project, CModelCoordinator* coordinator, CLum* select,
                           const DocumentServices& services);
