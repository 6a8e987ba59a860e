//-----------------------------------------------------------------------------
// What the two add-product dialogs do alike.
//-----------------------------------------------------------------------------
#include "selection/add_luminaire_database_dlg.h"

#include "controls/control_ops.h"
#include "luminaire_db/dao_exception.h"
#include "luminaire_db/orv_database.h"
#include "luminaire_products/product_recordset.h"
#include "photometry/lum_type.h"
#include "selection/lum_type_selector.h"

// Fills a pair of family combos from the product database and reads a single chosen product, for
// dialogs that supply their own control ids and texts. ShowFamilies loads the family list that
// both combos are filled from; after that, OnCommand reacts to a new selection and passes it on to
// OnFamilyChange. Both paths run inside Guarded, which turns a database exception into
// OnDatabaseError, whereas ReadProduct leaves such an exception to its caller. The selector must
// not be null, because the language is taken from it during construction.
CVexAddLuminaireDatabaseDlg::CVexAddLuminaireDatabaseDlg(
    UINT templateId, const SFamilyControls& controls, COrvDatabase* database,
    const std::string& brandCode, const std::vector<std::string>& applicationAreas, CWnd* parent,
    CVexLuminaireTypeSelector* selector)
    : COrvDialog(templateId, parent), m_database(database), m_brandCode(brandCode),
      m_applicationAreas(applicationAreas), m_selector(selector),
      m_language(selector->GetLanguage()), m_controls(controls) {}

CVexAddLuminaireDatabaseDlg::~CVexAddLuminaireDatabaseDlg() = default;

void CVexAddLuminaireDatabaseDlg::DoDataExchange(CDataExchange* dx) {
    COrvDialog::DoDataExchange(dx);
    // DDX_Control attaches the combo members to their windows at the first exchange, so the combos
    // cannot be filled before that.
    DDX_Control(dx, m_controls.familyName, m_familyNames);
    DDX_Control(dx, m_controls.familyCode, m_familyCodes);
}

BOOL CVexAddLuminaireDatabaseDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    // The ids are run-time members, which a static message map entry cannot name. Everything but a
    // selection change in these two combos goes to the base class.
    if (HIWORD(wParam) != CBN_SELCHANGE ||
        (id != m_controls.familyName && id != m_controls.familyCode))
        return COrvDialog::OnCommand(wParam, lParam);
    Guarded([this, id] {
        // A new name refills the codes before OnFamilyChange runs, so that it sees codes belonging
        // to that name. If the refill throws a database exception, OnFamilyChange is skipped.
        if (id == m_controls.familyName)
            FillFamilyCodes(ChosenFamilyName());
        OnFamilyChange();
    });
    return TRUE;
}

void CVexAddLuminaireDatabaseDlg::OnDestroy() {
    m_families.clear();
    // WM_DESTROY reaches a dialog before its child windows are destroyed, so the combos can still
    // be emptied here.
    EmptyFamilyCombos();
    COrvDialog::OnDestroy();
}

SProductRead CVexAddLuminaireDatabaseDlg::ReadProduct(const SProductChoice& choice) {
    CRecSetProduct product(m_database, m_language, choice.distributor.adjPosition, m_brandCode,
                           choice.ballastCode, choice.colourCode, choice.housingName,
                           choice.lampName, choice.nrOfLamps, choice.distributor.opticName,
                           choice.ballastListed);
    product.Open();
    SProductRead read;
    // Being at the end straight after opening means that no product matches; the result then
    // carries neither type nor family name.
    read.found = !product.IsAtEnd();
    if (read.found) {
        // The result owns the created type. It can be null although found is true, so a caller has
        // to test both.
        read.type.reset(product.CreateLumType());
        if (read.type)
            read.type->SetNameFromData();
        read.familyName = product.GetFamilyName();
        product.MoveNextAll();
    }
    product.Close();
    return read;
}

// Only CDaoException is caught; others pass through. The steps after the throwing one are dropped:
// if LoadFamilies fails, neither combo is filled.
void CVexAddLuminaireDatabaseDlg::Guarded(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const CDaoException&) {
        OnDatabaseError();
    }
}

void CVexAddLuminaireDatabaseDlg::ShowFamilies() {
    Guarded([this] {
        LoadFamilies();
        FillFamilyNames();
        FillFamilyCodes("");
    });
}

void CVexAddLuminaireDatabaseDlg::EmptyFamilyCombos() {
    m_familyNames.ResetContent();
    m_familyCodes.ResetContent();
}

void CVexAddLuminaireDatabaseDlg::LoadFamilies() {
    CDbWaitCursor wait(this);
    // The assignment happens only once the load has returned, so an exception leaves the earlier
    // list in place.
    m_families = LoadDbFamilies(m_database, m_brandCode, m_applicationAreas);
}

void CVexAddLuminaireDatabaseDlg::FillFamilyNames() {
    // A flat schema hides the name combo with its label and leaves it unfilled, so the codes alone
    // select the family.
    if (m_database->GetSchemaKind() == kSchemaFlat) {
        SetControlState(m_controls.familyNameLabel, kStateHidden);
        SetControlState(m_controls.familyName, kStateHidden);
        return;
    }
    FillFamilyNameCombo(m_familyNames, m_families, GetText(m_controls.allFamilyNamesText));
}

void CVexAddLuminaireDatabaseDlg::FillFamilyCodes(const std::string& familyName) {
    FillFamilyCodeCombo(m_familyCodes, m_families, familyName,
                        GetText(m_database->GetSchemaKind() == kSchemaFlat
                                    ? m_controls.allFamiliesFlatText
                                    : m_controls.allFamilyCodesText));
}

std::string CVexAddLuminaireDatabaseDlg::ChosenFamilyName() const {
    // A flat database has no family names (the combo is hidden and empty).
    if (m_database->GetSchemaKind() == kSchemaFlat)
        return {};
    return ChosenFamilyEntry(m_familyNames);
}

std::string CVexAddLuminaireDatabaseDlg::ChosenFamilyCode() const {
    return ChosenFamilyEntry(m_familyCodes);
}

// Optic "A" with position "2" gives "A 2", and without a position "A". Without an optic the
// position is ignored.
std::string CVexAddLuminaireDatabaseDlg::DistributorText(const SDistributorData& distributor) {
    if (distributor.opticName.empty())
        return kNoOptic;
    if (distributor.adjPosition.empty())
        return distributor.opticName;
    return distributor.opticName + " " + distributor.adjPosition;
}

std::string CVexAddLuminaireDatabaseDlg::LampText(const std::string& nrOfLamps,
                                                  const std::string& lampName) {
    return nrOfLamps + " x " + lampName;
}

void CVexAddLuminaireDatabaseDlg::SelectWished(COrvComboBox& combo,
                                               std::initializer_list<std::string> wishes) {
    // The wishes are tried in order and the first one found wins: with entries A and B, the wishes
    // C, B, A select B. If none is found, the first entry is selected, provided there is one.
    for (const std::string& wish : wishes)
        if (!wish.empty() && combo.SelectString(wish) >= 0)
            return;
    if (combo.GetCount() > 0)
        combo.SetCurSel(0);
}
