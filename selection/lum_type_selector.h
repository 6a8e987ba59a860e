//-----------------------------------------------------------------------------
// The luminaire type selectors: one selection run of the product selector
// for an input format. A selector shows the dialogs of its format and hands
// the luminaire types they produce to the host's merge; its dialogs read
// the host's settings and ask its hooks through it, never the merge
// directly. The file selector runs the photometric file dialog; the
// database selector holds the run's connection to the luminaire database.
//-----------------------------------------------------------------------------
#pragma once

#include <string>
#include <vector>

#include "luminaire_db/orv_database.h"
#include "readers/input_format.h"
#include "selection/selection_host.h"

class CLumType;
class CListLumType;
class CWnd;

class CVexLuminaireTypeSelector {
public:
    CVexLuminaireTypeSelector(const std::string& path, CWnd* parent, ISelectionHost* host)
        : m_path(path), m_parent(parent), m_host(host) {}
    virtual ~CVexLuminaireTypeSelector() = default;
    CVexLuminaireTypeSelector(const CVexLuminaireTypeSelector&) = delete;
    CVexLuminaireTypeSelector& operator=(const CVexLuminaireTypeSelector&) = delete;

    // Shows the run's dialogs.
    virtual void Run() = 0;
    // Hands the types to the host's merge, which takes every one over; the
    // list is empty afterwards.
    virtual void AddSelected(const std::string& selectionText, CListLumType& selected);
    // One type, merged exactly as a list of one.
    virtual void AddOne(const std::string& selectionText, CLumType* type);
    virtual void ShowDetails(const CLumType& type);

    const std::string& GetPath() const { return m_path; }
    CWnd* GetParent() const { return m_parent; }

    // The host's settings and the hooks its dialogs use.
    bool GetEditLuminaireData() const { return m_host->GetEditLuminaireData(); }
    bool GetAutoOpenAreas() const { return m_host->GetAutoOpenAreas(); }
    std::string GetPreferredColour() const { return m_host->GetPreferredColour(); }
    std::string GetLanguage() const { return m_host->GetLanguage(); }
    bool GetMultipleSelection() const { return m_host->GetMultipleSelection(); }
    bool GetShowSelectedLuminaire() const { return m_host->GetShowSelectedLuminaire(); }
    bool GetProjectHasRoom() const { return m_host->GetProjectHasRoom(); }
    bool GetShowDetailsButton() const { return m_host->GetShowDetailsButton(); }
    bool GetReciprocalFactors() const { return m_host->GetReciprocalFactors(); }
    const ISettingsStore* GetSettings() const { return m_host->GetSettings(); }
    double GetLumTypeValue(const CLumType& type) const { return m_host->GetLumTypeValue(type); }
    void GetLumTypeNames(std::vector<std::string>& names) const { m_host->GetLumTypeNames(names); }
    bool LumTypeExists(const std::string& name) const { return m_host->LumTypeExists(name); }

protected:
    std::string m_path;
    CWnd* m_parent;
    ISelectionHost* m_host;
};

// The filter of the photometric file dialog for the allowed formats, in
// their order: one entry per file format, an entry for all of them in
// front when there is more than one, all files last.
std::string PhotometricFileFilter(const CListEInputFormat& formats);

class CVexLuminaireTypeSelectorFile : public CVexLuminaireTypeSelector {
public:
    // The filter is made here, once, from the host's allowed formats.
    CVexLuminaireTypeSelectorFile(const std::string& path, CWnd* parent, ISelectionHost* host);

    // The photometric file dialog in the path's folder; a multiple
    // selection that ends with OK is handed over at the end.
    void Run() override;

    const std::string& GetFilter() const { return m_filter; }
    const CListEInputFormat& GetAllowedFormats() const { return m_allowedFormats; }

private:
    const CListEInputFormat& m_allowedFormats;
    std::string m_filter;
};

class CVexLuminaireTypeSelectorDatabase : public CVexLuminaireTypeSelector {
public:
    using CVexLuminaireTypeSelector::CVexLuminaireTypeSelector;

    // Locates the luminaire database of the path (browsing when it is missing
    // or refused), then shows the application-area dialog, which opens the
    // dialog that adds its products; the database is closed when that
    // dialog goes.
    void Run() override;

    // The run's connection: closed at first, closed when the selector goes.
    COrvDatabase& GetDatabase() { return m_database; }

private:
    COrvDatabase m_database;
};

// A new selector for the format (the caller owns it): the database
// selector for 2 and 3, the file selector for 1 and 4 to 8, none for
// anything else.
CVexLuminaireTypeSelector* CreateLuminaireTypeSelector(EInputFormat format, const std::string& path,
                                                       CWnd* parent, ISelectionHost* host);
