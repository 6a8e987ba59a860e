//-----------------------------------------------------------------------------
// The family filter that both add-product dialogs share: the commercial
// families of a brand in its application areas, the family-name and
// family-code combos filled from them, and a wait cursor for the database
// work of a handler.
//-----------------------------------------------------------------------------
#pragma once

#include <string>
#include <vector>

#include "platform/strings.h"

class CCmdTarget;
class COrvComboBox;
class COrvDatabase;

struct CDbFamilyNameCode {
    std::string familyName;
    std::string familyCode;
};

// Shows the wait cursor for as long as it lives.
class CDbWaitCursor {
public:
    explicit CDbWaitCursor(CCmdTarget* target);
    ~CDbWaitCursor();
    CDbWaitCursor(const CDbWaitCursor&) = delete;
    CDbWaitCursor& operator=(const CDbWaitCursor&) = delete;

private:
    CCmdTarget* m_target;
};

// The families in the recordset's order.
std::vector<CDbFamilyNameCode> LoadDbFamilies(COrvDatabase* database, const std::string& brandCode,
                                              const std::vector<std::string>& applicationAreas);
// Each name once where it follows itself, allText first and selected.
void FillFamilyNameCombo(COrvComboBox& combo, const std::vector<CDbFamilyNameCode>& families,
                         const CString& allText);
// The codes of the families of that name (all for an empty name), each
// once where it follows itself, allText first; the code chosen before is
// chosen again when it is still there, else allText.
void FillFamilyCodeCombo(COrvComboBox& combo, const std::vector<CDbFamilyNameCode>& families,
                         const std::string& familyName, const CString& allText);
// The chosen entry's text; empty for the first entry or none.
std::string ChosenFamilyEntry(const COrvComboBox& combo);
