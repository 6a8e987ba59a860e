// The arrangement list as the program opens it.
#include "app/arr_list.h"

#include "app/individual_lums.h"
#include "app/orvalite_app.h"

CArrsLinks ArrListLinks(CProjData* project, CModelCoordinator* coordinator) {
    CArrsLinks links;
    links.sheet = LumSheetLinks(project, coordinator);
    links.confirm = [](int kind) {
        const COrvaliteApp* app = GetOrvaliteApp();
        return !app || app->ConfirmAction(kind, "") != 0;
    };
    links.offers = [](UINT id) {
        const COrvaliteApp* app = GetOrvaliteApp();
        if (!app)
            return true;
        const auto it = app->arrangementItems.find(id);
        return it == app->arrangementItems.end() || it->second != 0;
    };
    return links;
}
