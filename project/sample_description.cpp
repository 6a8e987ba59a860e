// The project information and the report setup of the sample projects.
#include "project/sample_description.h"

#include "model/address.h"
#include "model/proj_info.h"
#include "model/rep_layout.h"
#include "project/proj_data.h"

namespace {

// 2 March 2026, 09:00 UTC.
constexpr int64_t kSampleDate = 1772442000;

// The designer's company, the same for each sample; DescribeSample puts it into the project
// information.
CAddress SampleCompany() {
    CAddress company;
    company.SetName("Lumen & Line Lighting Design");
    company.SetAddressLine1("14 Foundry Lane");
    company.SetAddressLine2("Harbour Quarter");
    company.SetAddressLine3("Northbridge NB4 7LT");
    company.SetTelephone("+44 1632 960 418");
    company.SetFax("+44 1632 960 419");
    company.SetEmail("design@lumenandline.example");
    return company;
}

} // namespace

// Works directly on the project's own information and layout through the references its getters
// return, so no apply step follows. Settings not named here keep the values the project already
// had.
void DescribeSample(CProjData& project, const SampleDescription& d) {
    CProjInfo& info = project.GetProjInfo();
    info.SetName(d.name);
    info.SetSubname(d.subname);
    info.SetCode(d.code);
    info.SetCustomerName(d.customer);
    info.SetCustomerCode(d.customerCode);
    info.SetCustomerRepresentative(d.representative);
    info.SetDesigner("Anna Verhoeven");
    info.SetRemarks(d.remarks);
    info.SetDate(kSampleDate);
    info.SetCompany(SampleCompany());

    CRepLayout& layout = project.GetRepLayout();
    layout.SetTitlePage(1);
    layout.SetTableOfContents(1);
    layout.SetSummary(1);
    layout.Set3DViewFigure(1);
    layout.SetTopViewFigure(1);
    layout.SetLumTypeInfo(1);
    layout.SetDiagramType(kDiagramPolar);
    // The four setters share one signature, so a list of member pointers gives them one common
    // switch. A 0 is written as well, which turns the columns off in a layout that had them on.
    for (auto set : {&CRepLayout::SetImax70, &CRepLayout::SetImax80, &CRepLayout::SetImax85,
                     &CRepLayout::SetImax90})
        (layout.*set)(d.largestIntensities ? 1 : 0);
    layout.SetInstallationData(1);
    layout.SetShowAimingAngles(1);
    layout.SetFinancial(d.costs ? 1 : 0);
}
