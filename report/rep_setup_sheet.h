//-----------------------------------------------------------------------------
// The report setup sheet, in two variants. On a project: a contents page
// (report components, and per calculation whether and in which forms it is
// printed, in an order the user may change) and the layout page. On the
// defaults for new projects: a contents page with the default forms of new
// calculations, and the same layout page. The sheet works on copies; only
// OK writes them back, Cancel writes nothing.
//-----------------------------------------------------------------------------
#pragma once

#include <memory>
#include <vector>

#include "calc/calculation.h"
#include "controls/orv_property_sheet.h"
#include "model/rep_layout.h"
#include "report/rep_setup_edition.h"
#include "road/pres_forms.h"

class CDefSettings;
class CProjData;
class CRepComponentListPage;
class CRepLayoutPage;

class CRepSetupSheet : public COrvPropertySheet {
    DECLARE_DYNAMIC(CRepSetupSheet)
public:
    // Help contexts of the pages.
    static constexpr UINT kContentsHelp = 27401;
    static constexpr UINT kLayoutHelp = 27403;
    static constexpr UINT kDefContentsHelp = 27400;
    static constexpr UINT kDefLayoutHelp = 27402;

    // The project's report settings (layout is the project's record) and
    // its calculations.
    CRepSetupSheet(int captionNumber, CProjData* project, CRepLayout* layout,
                   const RepSetupEdition& edition);
    // The report settings and report forms of the defaults for new projects.
    CRepSetupSheet(int captionNumber, CDefSettings* defaults, const RepSetupEdition& edition);
    ~CRepSetupSheet() override;

    BOOL OnInitDialog() override;

    // Defaults variant: switches 1 to 5 of the working forms into forms;
    // the project variant leaves forms as it is.
    virtual void GetDefaultPresForms(CPresForms& forms) const;
    // The OK button: the active page is left, then the copies are written
    // back and the sheet ends with IDOK.
    virtual void OnOK();

    bool IsProjectVariant() const { return m_project != nullptr; }
    CRepComponentListPage& GetContentsPage() { return *m_contents; }
    CRepLayoutPage& GetLayoutPage() { return *m_layoutPage; }
    const CRepLayout& GetWorkingLayout() const { return m_working; }
    // Project variant: the calculations in the sheet's order and their
    // working report forms, index for index.
    const CListCalc& GetCalcs() const { return m_calcs; }
    const std::vector<CPresForms>& GetCalcForms() const { return m_calcForms; }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void AddLayoutPage(UINT helpContext);

    int m_captionNumber;
    RepSetupEdition m_edition;
    CRepLayout m_working;
    CProjData* m_project = nullptr;
    CRepLayout* m_projectLayout = nullptr;
    CListCalc m_calcs;
    std::vector<CPresForms> m_calcForms;
    CDefSettings* m_defaults = nullptr;
    CPresForms m_defaultForms;
    std::unique_ptr<CRepComponentListPage> m_contents;
    std::unique_ptr<CRepLayoutPage> m_layoutPage;
};
