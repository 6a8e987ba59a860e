//-----------------------------------------------------------------------------
// The title page: the project's identity, customer and designer, remarks,
// the company's address block, a closing text and the program's line. It
// prints without header and footer.
//-----------------------------------------------------------------------------
#pragma once

#include "report/rep_component.h"

class CRepTitlePage : public CRepComponent {
public:
    CRepTitlePage(const std::string& title, CRepContext* context);
    CRepPage* Layout(CDC* dc, CRepPage* page) override;
    void Prepare() override;

    enum Role {
        kName,
        kSubname,
        kCode,
        kCodeLabel,
        kDate,
        kDateLabel,
        kCustomerCode,
        kCustomerCodeLabel,
        kCustomerName,
        kCustomerNameLabel,
        kRepresentative,
        kRepresentativeLabel,
        kDesigner,
        kDesignerLabel,
        kRemarksLabel,
        kRemarks,
        kCompanyName,
        kCompanyAddress,
        kAddress2,
        kAddress3,
        kAddress4,
        kAddress5,
        kTelex,
        kFax,
        kTelephone,
        kEmail,
        kClosing,
        kApplication,
        kRoleCount
    };
    CRepTextElement& Element(Role role) { return m_elements[role]; }

private:
    std::vector<CRepTextElement> m_elements;
};
