//-----------------------------------------------------------------------------
// The add-one-product dialog: composes one luminaire type from one product
// of the luminaire database. The designer narrows the products of a brand
// and its application areas by family name or code, then picks a housing,
// a distributor and a lamp from three lists that filter one another, then
// a ballast and a lamp colour. Once the choice names one product the
// dialog builds its type and shows its flux, name and picture; Add hands
// the type to the luminaire type selector and the dialog stays open for
// the next one until Close.
//
// Database errors inside a handler end that handler with message 160; the
// dialog keeps the state reached before and stays usable.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "controls/orv_combo_box.h"
#include "controls/orv_list_box.h"
#include "controls/orv_num_edit.h"
#include "selection/add_luminaire_database_dlg.h"
#include "selection/product_picture.h"

class COrvDatabase;
class CLumType;
class CVexLuminaireTypeSelector;

// One product row of a family. A flat database gives the family code the
// products were read with as both family name and code.
struct CDbLuminaire {
    std::string housingName;
    std::string opticName;
    std::string adjPosition;
    std::string nrOfLamps;
    std::string lampName;
    std::string familyName;
    std::string familyCode;
    std::string pictureCode;
    std::string applAreaCode;
};

struct SLampData {
    std::string lampName;
    std::string nrOfLamps;
};

struct SLampFluxData {
    std::string ballastCode;
    std::string ballastText;
    std::string colourCode;
    float lampFlux = 0;
    int32_t ballastListed = 0;
};

struct SBallastData {
    std::string ballastCode;
    std::string ballastText;
};

class CVexAddLuminaireDatabaseSingleDlg : public CVexAddLuminaireDatabaseDlg {
public:
    static constexpr UINT kTemplateId = 24005;

    static constexpr int kFamilyName = 46065, kFamilyCode = 46064, kFamilyNameLabel = 46086;
    static constexpr int kHousings = 46073, kDistributors = 46072, kLamps = 46074;
    static constexpr int kReset = 46081, kBallast = 46062, kColour = 46063, kLampFlux = 46075;
    static constexpr int kLuminaireFactor = 46078, kLampFactor = 46077;
    static constexpr int kPictureFrame = 46093, kNoPicture = 46102;
    static constexpr int kReferenceName = 46066, kNeeded = 46076, kNeededLabel = 46089;
    static constexpr int kDetails = 46080, kAdd = 46079, kFactorGroup = 46069;
    // The longest reference name.
    static constexpr int kMaxNameLength = 45;

    // None of the arguments is owned; the database is open.
    CVexAddLuminaireDatabaseSingleDlg(COrvDatabase* database, const std::string& brandCode,
                                      const std::vector<std::string>& applicationAreas,
                                      CWnd* parent, CVexLuminaireTypeSelector* selector);
    ~CVexAddLuminaireDatabaseSingleDlg() override;

    // The state the dialog reached (for the tests and the picture pane).
    const CLumType* GetLumType() const { return m_lumType.get(); }
    const std::vector<CDbLuminaire>& GetProducts() const { return m_products; }
    const CProductPicture& GetPicture() const { return m_picture; }
    // How many times the frame was asked to repaint.
    int GetPictureRepaints() const { return m_pictureRepaints; }
    // The chosen ballast code and colour ("N/A" as it is), empty for none.
    std::string GetChosenBallastCode() const;
    std::string GetChosenColour() const;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnDestroy() override;
    // Lists the products of the chosen family (none for no family) in the
    // three lists; also the Reset button.
    void OnFamilyChange() override;
    // Message 160; the dialog keeps the state reached before.
    void OnDatabaseError() override;

private:
    // Current values of the lists: strict (the selection only) or loose
    // (also the only entry of a list of one).
    int CurrentIndex(const COrvListBox& list, bool loose) const;
    std::string CurrentHousing(bool loose) const;
    SDistributorData CurrentDistributor(bool loose) const;
    SLampData CurrentLamp(bool loose) const;
    bool IsDetermined() const;

    void FillHousings(const std::string& optic, const std::string& adjPosition,
                      const std::string& nrOfLamps, const std::string& lampName, bool keep);
    void FillDistributors(const std::string& housing, const std::string& nrOfLamps,
                          const std::string& lampName, bool keep);
    void FillLamps(const std::string& housing, const std::string& optic,
                   const std::string& adjPosition, bool keep);
    // Puts the widest entry's width as the scroll extent and selects the
    // remembered text again.
    void FinishList(COrvListBox& list, const CString& remembered, bool keep);
    void ListChange(int id);

    void UpdatePicture();
    void DrawPicture(DRAWITEMSTRUCT* item);
    void UpdateProductState();
    void ReadLampFluxes();
    void FillBallasts();
    void FillColours(const std::string& ballastCode);
    // Colours refilled for the chosen ballast, the type shown again.
    void BallastChange();
    // The first lamp flux of the chosen colour and ballast; null for none.
    const SLampFluxData* ChosenLampFlux() const;
    void ShowFlux();
    void ShowLumType();
    // Builds the type of the current choice (step 1 of showing it).
    void BuildLumType();
    void ClearLumType();
    void ShowNeeded();
    void FactorChange(int id);
    void FillReferenceNames();
    void ReferenceNameTyped();
    bool CheckName();
    bool ValidateForHandOver();
    void ApplyControls();
    void OnAdd();
    void OnDetails();

    int m_busy = 0;
    int m_projectHasRoom = 0;
    int m_reciprocalFactors = 0;

    std::vector<CDbLuminaire> m_products;
    std::vector<std::string> m_housingNames;
    std::vector<SDistributorData> m_distributors;
    std::vector<SLampData> m_lampData;
    std::vector<SLampFluxData> m_lampFluxes;
    std::vector<SBallastData> m_ballasts;
    std::vector<std::string> m_colours;
    CProductPicture m_picture;
    int m_pictureRepaints = 0;
    std::unique_ptr<CLumType> m_lumType;

    COrvListBox m_housings;
    COrvListBox m_distributorList;
    COrvListBox m_lamps;
    COrvComboBox m_ballast;
    COrvComboBox m_colour;
    COrvNumEdit m_lampFlux;
    COrvNumEdit m_luminaireFactor;
    COrvNumEdit m_lampFactor;
    COrvComboBox m_referenceName;
    COrvNumEdit m_needed;
};
