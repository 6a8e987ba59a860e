//-----------------------------------------------------------------------------
// What the add-one-product and add-many-products dialogs do alike. Both are
// opened on the products of one brand in its application areas and narrow
// them by family name and family code (a flat database has codes only):
// the base fills the family combos, answers their changes (a new name
// narrows the codes first) and empties them on closing, and each dialog
// names its own family controls and texts and says what a family change
// does to the rest of it. Both run their database work under a guard that
// turns a database error into the dialog's own answer, show distributors
// and lamps in the same words, choose a combo's entry by the texts wished
// for, and read a chosen product into a luminaire type the same way.
//-----------------------------------------------------------------------------
#pragma once

#include <compare>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "controls/orv_combo_box.h"
#include "controls/orv_dialog.h"
#include "selection/db_family_filter.h"

class CLumType;
class COrvDatabase;
class CVexLuminaireTypeSelector;

// A distributor of a product: its optic and the adjustment position,
// sorted by optic, then adjustment position.
struct SDistributorData {
    std::string opticName;
    std::string adjPosition;

    auto operator<=>(const SDistributorData&) const = default;
};

// What names one product of the brand: housing, distributor and lamps, the
// ballast and lamp colour, and the ballast-listed flag of its lamp flux.
struct SProductChoice {
    std::string housingName;
    SDistributorData distributor;
    std::string lampName;
    int32_t nrOfLamps = 0;
    std::string ballastCode;
    std::string colourCode;
    int32_t ballastListed = 0;
};

// A chosen product as the database gave it.
struct SProductRead {
    // False when the database holds no such product.
    bool found = false;
    // Named from its data; null when the product's data cannot be read whole.
    std::unique_ptr<CLumType> type;
    std::string familyName;
};

class CVexAddLuminaireDatabaseDlg : public COrvDialog {
public:
    // A dialog's family controls and the texts of their first entries.
    struct SFamilyControls {
        int familyName;
        int familyCode;
        int familyNameLabel;
        // The first entry of the names, and of the codes without and with
        // family names.
        int allFamilyNamesText;
        int allFamiliesFlatText;
        int allFamilyCodesText;
    };

    // The chosen family name and code, each empty for its first entry.
    struct SFamilyChoice {
        std::string name;
        std::string code;

        // Both first entries: no family, so no products to list.
        bool IsNone() const { return name.empty() && code.empty(); }
    };

    ~CVexAddLuminaireDatabaseDlg() override;

    // What the dialog was opened for.
    const std::string& GetBrandCode() const { return m_brandCode; }
    const std::vector<std::string>& GetApplicationAreas() const { return m_applicationAreas; }

protected:
    // None of the arguments is owned; the database is open.
    CVexAddLuminaireDatabaseDlg(UINT templateId, const SFamilyControls& controls,
                                COrvDatabase* database, const std::string& brandCode,
                                const std::vector<std::string>& applicationAreas, CWnd* parent,
                                CVexLuminaireTypeSelector* selector);

    // The two family combos.
    void DoDataExchange(CDataExchange* dx) override;
    // A new family name refills the codes for it, then both a new name and
    // a new code run OnFamilyChange, under the guard.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Frees the families and empties both family combos.
    void OnDestroy() override;

    // Under the guard: the families of the brand in its application areas
    // loaded, the names filled (a flat database hides the name combo and its
    // label instead) and the codes filled for all names.
    void ShowFamilies();
    // What the rest of the dialog does when the chosen family changes.
    virtual void OnFamilyChange() = 0;
    void EmptyFamilyCombos();

    // The chosen entries; empty for the first entry or none, and the name
    // always empty in a flat database.
    std::string ChosenFamilyName() const;
    std::string ChosenFamilyCode() const;
    SFamilyChoice ChosenFamily() const { return {ChosenFamilyName(), ChosenFamilyCode()}; }

    // The product of the choice read from the database.
    SProductRead ReadProduct(const SProductChoice& choice);

    // Runs a handler; a database error ends it with OnDatabaseError.
    void Guarded(const std::function<void()>& handler);
    // What the dialog does when a handler meets a database error.
    virtual void OnDatabaseError() = 0;

    // A distributor as its lists show it: the optic with the adjustment
    // position, or kNoOptic for a product without optic.
    static std::string DistributorText(const SDistributorData& distributor);
    // Lamps as their lists show them: the number, " x " and the lamp name.
    static std::string LampText(const std::string& nrOfLamps, const std::string& lampName);
    // Selects the first wish the combo finds by its case-insensitive prefix
    // search (empty wishes passed over), else its first entry.
    static void SelectWished(COrvComboBox& combo, std::initializer_list<std::string> wishes);

    // The distributor entry of a product without optic.
    static constexpr const char* kNoOptic = "---";
    // The colour code of lamps without a colour.
    static constexpr const char* kNoColour = "N/A";

    COrvDatabase* m_database;
    std::string m_brandCode;
    std::vector<std::string> m_applicationAreas;
    CVexLuminaireTypeSelector* m_selector;
    std::string m_language;

private:
    void LoadFamilies();
    void FillFamilyNames();
    void FillFamilyCodes(const std::string& familyName);

    SFamilyControls m_controls;
    std::vector<CDbFamilyNameCode> m_families;
    COrvComboBox m_familyNames;
    COrvComboBox m_familyCodes;
};
