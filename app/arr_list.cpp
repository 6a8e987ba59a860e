// The arrangement list as the program opens it.
#include "app/arr_list.h"

#include "app/app_services.h"
#include "app/edition.h"
#include "app/individual_lums.h"

// Fills the links with functions that keep what they need after the services are gone, except the
// edition, which must outlive them. An item is withheld only if the edition lists its id with
// zero; an unlisted id, or no edition, offers it.
CArrsLinks ArrListLinks(CProjData* project, CModelCoordinator* coordinator,
                        const DocumentServices& services) {
    CArrsLinks links;
    links.sheet = LumSheetLinks(project, coordinator, services);
    links.confirm = [confirm = services.Confirmation()](int kind) {
        return confirm(kind, "") != 0;
    };
    links.offers = [edition = services.edition](UINT id) {
        if (!edition)
            return true;
        const auto& items = edition->Flags().arrangementItems;
        const auto it = items.find(id);
        return it == items.end() || it->second != 0;
    };
    return links;
}
