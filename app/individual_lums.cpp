// The individual luminaires sheet as the program opens it.
#include "app/individual_lums.h"

#include "app/model_coordinator.h"
#include "app/orvalite_app.h"
#include "edit_room_lum/individual_lums_sheet.h"
#include "project/proj_data.h"

CLumSheetLinks LumSheetLinks(CProjData* project, CModelCoordinator* coordinator) {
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
    const COrvaliteApp* app = GetOrvaliteApp();
    links.reciprocalFactors = app && app->UseReciprocalFactors();
    return links;
}

int RunIndividualLumsSheet(CProjData* project, CModelCoordinator* coordinator, CLum* select) {
    CIndividualLumsSheet sheet(CIndividualLumsSheet::kCaptionText,
                               LumSheetLinks(project, coordinator), select);
    return sheet.DoModal();
}
