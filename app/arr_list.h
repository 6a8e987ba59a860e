//-----------------------------------------------------------------------------
// The arrangement list as the program opens it: from the document's
// Arranged Luminaires command and, never shown, for a view's commands on an
// arrangement; with the application's questions and edition flags and the
// model coordinator's type codes and grid refit.
//-----------------------------------------------------------------------------
#pragma once

#include "edit_room_lum/arrs_dlg.h"

class CModelCoordinator;
class CProjData;
struct DocumentServices;

// What the arrangement list takes from the program; the document adds its
// own reactions to a changed project.
CArrsLinks ArrListLinks(CProjData* project, CModelCoordinator* coordinator,
                        const DocumentServices& services);
