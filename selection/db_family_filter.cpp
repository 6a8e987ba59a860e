//-----------------------------------------------------------------------------
// The family filter of the add-product dialogs.
//-----------------------------------------------------------------------------
#include "selection/db_family_filter.h"

#include "controls/orv_combo_box.h"
#include "luminaire_db/orv_database.h"
#include "luminaire_db/selection_recordsets.h"

// Loads the luminaire families of a brand and fills a name and a code combo box from them. Both
// lists carry an entry for all at index 0; ChosenFamilyEntry turns it into an empty string, which
// FillFamilyCodeCombo takes as no restriction by name. The wait cursor class pairs its begin and
// end calls by scope, so the target has to outlive it.
CDbWaitCursor::CDbWaitCursor(CCmdTarget* target) : m_target(target) {
    m_target->BeginWaitCursor();
}

CDbWaitCursor::~CDbWaitCursor() {
    m_target->EndWaitCursor();
}

std::vector<CDbFamilyNameCode> LoadDbFamilies(COrvDatabase* database, const std::string& brandCode,
                                              const std::vector<std::string>& applicationAreas) {
    std::vector<CDbFamilyNameCode> families;
    CRecSetFamily recordset(database, brandCode, applicationAreas);
    for (recordset.OpenDefault(); !recordset.IsEOF(); recordset.MoveNext())
        families.push_back({recordset.GetFamilyName(), recordset.GetFamilyCode()});
    recordset.Close();
    return families;
}

void FillFamilyNameCombo(COrvComboBox& combo, const std::vector<CDbFamilyNameCode>& families,
                         const CString& allText) {
    combo.ResetContent();
    const std::string* before = nullptr;
    for (const CDbFamilyNameCode& family : families) {
        // Only neighbours are compared: A, A, B gives two entries, but A, B, A would give three,
        // so equal names must arrive together.
        if (before && *before == family.familyName)
            continue;
        combo.AddString(family.familyName);
        before = &family.familyName;
    }
    combo.InsertString(0, allText);
    combo.SetCurSel(0);
}

void FillFamilyCodeCombo(COrvComboBox& combo, const std::vector<CDbFamilyNameCode>& families,
                         const std::string& familyName, const CString& allText) {
    int index = -1;
    // The chosen code is saved before the list is emptied; index 0 is not remembered, being the
    // entry for all.
    const CString remembered =
        combo.GetSelIndex(index) && index > 0 ? combo.GetSelText() : CString();
    combo.ResetContent();
    const std::string* before = nullptr;
    for (const CDbFamilyNameCode& family : families) {
        if (before && *before == family.familyCode)
            continue;
        if (!familyName.empty() && familyName != family.familyName)
            continue;
        combo.AddString(family.familyCode);
        before = &family.familyCode;
    }
    combo.InsertString(0, allText);
    // A remembered code that the new family name filters out falls back to the entry for all.
    if (remembered.empty() || combo.SelectString(remembered) < 0)
        combo.SetCurSel(0);
}

std::string ChosenFamilyEntry(const COrvComboBox& combo) {
    int index = -1;
    if (!combo.GetSelIndex(index) || index <= 0)
        return {};
    return combo.GetSelText();
}
