//-----------------------------------------------------------------------------
// The five presentation forms by index.
//-----------------------------------------------------------------------------
#include "report/rep_pres_forms.h"

#include "road/pres_forms.h"

namespace {

// Pairs the getter and setter of one switch, so that reading and writing by index cannot drift
// apart.
struct FormEntry {
    int16_t (CPresForms::*get)() const;
    void (CPresForms::*set)(int16_t);
};

// The position in the table is the form index, so rows must keep the order given in the header. If
// kRepFormCount grows without a new row, the table still compiles, but its last entry holds null
// member pointers.
constexpr FormEntry kForms[kRepFormCount] = {
    {&CPresForms::GetTextualTable, &CPresForms::SetTextualTable},
    {&CPresForms::GetGraphicalTable, &CPresForms::SetGraphicalTable},
    {&CPresForms::GetIsoContours, &CPresForms::SetIsoContours},
    {&CPresForms::GetFilledIsoContours, &CPresForms::SetFilledIsoContours},
    {&CPresForms::GetMountainPlot, &CPresForms::SetMountainPlot},
};

} // namespace

// The member pointer is taken out of the table before the call (see
// CRepLayoutPage::LoadSwitches).
int16_t GetRepForm(const CPresForms& forms, int form) {
    // Checked before the table is indexed; callers may pass any number and read it as switched
    // off.
    if (form < 0 || form >= kRepFormCount)
        return 0;
    const auto get = kForms[form].get;
    return (forms.*get)();
}

void SetRepForm(CPresForms& forms, int form, int16_t on) {
    if (form < 0 || form >= kRepFormCount)
        return;
    const auto set = kForms[form].set;
    (forms.*set)(on);
}

// The include switch has no row in the table, which is why it stays untouched.
void CopyRepForms(const CPresForms& from, CPresForms& to) {
    for (int form = 0; form < kRepFormCount; ++form)
        SetRepForm(to, form, GetRepForm(from, form));
}
