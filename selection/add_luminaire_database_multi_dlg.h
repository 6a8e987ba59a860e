//-----------------------------------------------------------------------------
// The add-many-products dialog: narrows the products of a brand and its
// application areas by family, ballast and preferred lamp colour, lists the
// housings, distributors and lamps of the matching products (all selected),
// and adds a luminaire type for every product whose housing, distributor
// and lamp are all still selected, handing them over in one list.
//
// A database error ends the handler with message 160 and leaves the dialog
// empty with only Close usable.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "controls/orv_combo_box.h"
#include "controls/orv_list_box.h"
#include "controls/orv_progress_ctrl.h"
#include "photometry/lum_type.h"
#include "selection/add_luminaire_database_dlg.h"

class COrvDatabase;
class CVexLuminaireTypeSelector;

inline constexpr int kMessageNoProductForHousing = 299;

// One candidate product.
struct CVexAddDbaseLuminaires {
    std::string housingName;
    std::string opticName;
    std::string adjPosition;
    std::string lampName;
    int32_t nrOfLamps = 0;
    std::string colourCode;
    int housingSelected = 0;
    int distributorSelected = 0;
    int lampSelected = 0;
    int32_t ballastListed = 0;

    // The product of this candidate with that ballast.
    SProductChoice Choice(const std::string& ballastCode) const;
    // The same product: the colour is not compared.
    bool SameProduct(const CVexAddDbaseLuminaires& other) const;
    bool IsSelected() const { return housingSelected && distributorSelected && lampSelected; }
};

class CVexAddLuminaireDatabaseMultiDlg : public CVexAddLuminaireDatabaseDlg {
public:
    static constexpr UINT kTemplateId = 24001;
    static constexpr int kBallast = 46010, kFamilyCode = 46011, kFamilyName = 46012;
    static constexpr int kColour = 46013, kFilterGroup = 46014, kDistributors = 46015;
    static constexpr int kHousings = 46016, kLamps = 46017, kSelected = 46018, kAdd = 46019;
    static constexpr int kInvertDistributors = 46020, kInvertHousings = 46021;
    static constexpr int kInvertLamps = 46022, kProgress = 46023, kFamilyNameLabel = 46027;
    static constexpr int kSelectedLabel = 46031, kStatus = 46032;

    // None of the arguments is owned; the database is open.
    CVexAddLuminaireDatabaseMultiDlg(COrvDatabase* database, const std::string& brandCode,
                                     const std::vector<std::string>& applicationAreas, CWnd* parent,
                                     CVexLuminaireTypeSelector* selector);
    ~CVexAddLuminaireDatabaseMultiDlg() override;

    const std::vector<std::unique_ptr<CVexAddDbaseLuminaires>>& GetCandidates() const {
        return m_candidates;
    }
    // The chosen ballast code ("X" for none) and colour.
    std::string ChosenBallastCode() const;
    std::string ChosenColour() const;
    // The largest progress range and the last position set by Add.
    int GetProgressRange() const { return m_progressRange; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnDestroy() override;
    // The ballasts, and through them the colours and the product lists,
    // filled again for the chosen family.
    void OnFamilyChange() override;
    // Message 160, then the dialog is emptied with only Close usable.
    void OnDatabaseError() override;

private:
    struct SLampCount {
        std::string lampName;
        int32_t nrOfLamps = 0;
    };

    void FillBallasts();
    void FillColours();
    void FillProducts();
    // The housing, distributor or lamp list of that id.
    COrvListBox& ListOf(int listId);
    void ApplySelection(int listId);
    void FillSelectedList();
    // The list's selection applied to the candidates, the selected list
    // refilled.
    void SelectionChange(int listId);
    void Invert(int listId);
    // A type for each selected candidate's product (message 299 for one
    // without), stepping the progress bar; the family name of the first
    // product found.
    std::string MakeSelectedTypes();
    void OnAdd();
    void FreeNewTypes();
    // Every combo and list emptied, the candidates freed.
    void EmptyAll();
    void Reset();
    void SetStateByCount(int id, int count);

    std::string m_preferredColour;

    std::vector<std::string> m_ballastCodes;
    std::vector<std::string> m_housingNames;
    std::vector<SDistributorData> m_distributors;
    std::vector<SLampCount> m_lamps;
    std::vector<std::unique_ptr<CVexAddDbaseLuminaires>> m_candidates;
    CListLumType m_newTypes;
    int m_progressRange = 0;

    COrvComboBox m_ballast;
    COrvComboBox m_colour;
    COrvListBox m_housingList;
    COrvListBox m_distributorList;
    COrvListBox m_lampList;
    COrvListBox m_selectedList;
    COrvProgressCtrl m_progress;
};
