// The individual luminaires sheet as the program opens it.
#include "app/individual_lums.h"

#include "app/app_services.h"
#include "app/model_coordinator.h"
#include "edit_room_lum/individual_lums_sheet.h"
#include "project/proj_data.h"

// Without a coordinator the three callbacks stay as CLumSheetLinks sets them up, and only the
// project and the reciprocal factors are filled in. The callbacks hold the bare coordinator
// pointer, so the coordinator must outlive the links and every copy of them.
CLumSheetLinks LumSheetLinks(CProjData* project, CModelCoordinator* coordinator,
                             const DocumentServices& services) {
    CLumSheetLinks links;
    links.project = project;
    if (coordinator) {
        links.lumTypeCode = [coordinator](const CLumType* type) {
            return coordinator->LumTypeCode(type);
        };
        links.updateRoomGrids = [coordinator] { coordinator->UpdateRoomGrids(); };
        links.lumsOverlap = [coordinator](const CArr& arr) {
            return coordinator->CheckLumOverlap(arr);
        };
    }
    links.reciprocalFactors = services.ReciprocalFactors();
    return links;
}

int RunIndividualLumsSheet(CProjData* project, CModelCoordinator* coordinator, CLum* select,
                           const DocumentServices& services) {
    CIndividualLumsSheet sheet(CIndividualLumsSheet::kCaptionText,
                               LumSheetLinks(project, coordinator, services), select);
    // The sheet is a local object and DoModal returns only once it is closed, so project,
    // coordinator and select have to stay alive throughout this call.
    return sheet.DoModal();
}
