//-----------------------------------------------------------------------------
// The project document: adding luminaire types from the luminaire database
// and from photometric files through the application's product selector.
//-----------------------------------------------------------------------------
#include "app/app_lum_type_selector.h"
#include "app/document_commands.h"
#include "app/lum_type_selector.h"
#include "app/orvalite_document.h"
#include "app/orvalite_product_selector.h"
#include "app/proj_lum.h"
#include "app/shipped_database.h"
#include "controls/update_hints.h"
#include "project/proj_data.h"

namespace {

// The per-machine setting of the folder of the maker's photometric files
// where the file selection starts.
constexpr const char* kPhotometryFolderValue = "Zanphot";

} // namespace

void COrvaliteDocument::AddLumTypesFromDatabase(ILumTypeSelector& selector) {
    // The database run opens the application areas at once; the selector's
    // own setting comes back afterwards.
    const int32_t autoOpen = selector.GetAutoOpenAreas();
    selector.SetAutoOpenAreas(1);
    AddLumTypes(selector, kLumTypeInputDatabase);
    selector.SetAutoOpenAreas(autoOpen);
}

void COrvaliteDocument::AddLumTypesFromFiles(ILumTypeSelector& selector) {
    AddLumTypes(selector, kLumTypeInputAnyFile);
}

void COrvaliteDocument::AddLumTypes(ILumTypeSelector& selector, int inputFormat) {
    const bool database = inputFormat == kLumTypeInputDatabase;
    // The database of the "Database" setting, else the one shipped with the
    // program.
    std::string path = !database ? m_services.MachineSetting(kPhotometryFolderValue)
                                 : m_services.ConfiguredDatabase();
    if (database && !selector.LocateDatabase(path))
        return;
    RunLumTypeSelection(selector, inputFormat, path);
}

void COrvaliteDocument::EditProjectLums() {
    LumTypeDialogServices services;
    services.productSelector = m_services.productSelector;
    services.confirm = m_services.Confirmation();
    services.reciprocalFactors = m_services.ReciprocalFactors();
    CProjLum dialog(this, services, m_services.MainWindow());
    dialog.DoModal();
}

void COrvaliteDocument::RunLumTypeSelection(ILumTypeSelector& selector, int inputFormat,
                                            const CString& path) {
    selector.Attach(*m_project);
    selector.SelectLuminaireTypes(inputFormat, path);
    // Types from files change the project as much as types from the
    // database: both mark the document, so that closing asks to save them.
    if (selector.IsModified()) {
        SetModifiedFlag(TRUE);
        UpdateAllViews(nullptr, kHintRepaint);
    }
    selector.Detach(*m_project);
}

void COrvaliteDocument::MapAddLumTypeCommands() {
    const auto run = [this](void (COrvaliteDocument::*add)(ILumTypeSelector&)) {
        COrvaliteProductSelector* products = m_services.ProductSelector();
        if (!products)
            return;
        CAppLumTypeSelector selector(*products, nullptr, m_services.MainWindow());
        (this->*add)(selector);
    };
    MapCommand(kCmdAddTypesFromDatabase,
               [run] { run(&COrvaliteDocument::AddLumTypesFromDatabase); });
    MapCommand(kCmdAddTypesFromFiles, [run] { run(&COrvaliteDocument::AddLumTypesFromFiles); });
    MapCommand(kCmdProjectLums, [this] { EditProjectLums(); });
}
