//-----------------------------------------------------------------------------
// The five presentation forms by index.
//-----------------------------------------------------------------------------
#include "report/rep_pres_forms.h"

#include "road/pres_forms.h"

namespace {

struct FormEntry {
    int16_t (CPresForms::*get)() const;
    void (CPresForms::*set)(int16_t);
};

constexpr FormEntry kForms[kRepFormCount] = {
    {&CPresForms::GetTextualTable, &CPresForms::SetTextualTable},
    {&CPresForms::GetGraphicalTable, &CPresForms::SetGraphicalTable},
    {&CPresForms::GetIsoContours, &CPresForms::SetIsoContours},
    {&CPresForms::GetFilledIsoContours, &CPresForms::SetFilledIsoContours},
    {&CPresForms::GetMountainPlot, &CPresForms::SetMountainPlot},
};

} // namespace

int16_t GetRepForm(const CPresForms& forms, int form) {
    return form >= 0 && form < kRepFormCount ? (forms.*kForms[form].get)() : 0;
}

void SetRepForm(CPresForms& forms, int form, int16_t on) {
    if (form >= 0 && form < kRepFormCount)
        (forms.*kForms[form].set)(on);
}

void CopyRepForms(const CPresForms& from, CPresForms& to) {
    for (int form = 0; form < kRepFormCount; ++form)
        SetRepForm(to, form, GetRepForm(from, form));
}
