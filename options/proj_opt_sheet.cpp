/*
 * Runs the project options dialogs on a working copy. The base class copies the given options into
 * m_options, hands the pages pointers into that copy, and leaves it to the derived class to store
 * the copy at the end. Each derived constructor calls AddPages itself, because the two sheets
 * bring different general pages. OK travels from OnCommand to Commit, which lets the active page
 * store its edits, then calls WriteBack and closes the sheet.
 */
#include "options/proj_opt_sheet.h"

#include "options/proj_opt_aiming_page.h"
#include "options/proj_opt_general_page.h"
#include "options/proj_opt_scaling_page.h"
#include "options/proj_opt_symmetry_page.h"
#include "options/proj_opt_view_page.h"
#include "project/def_settings.h"
#include "project/proj_data.h"

IMPLEMENT_DYNAMIC(CProjOptSheetBase, COrvPropertySheet)
IMPLEMENT_DYNAMIC(CProjOptSheet, CProjOptSheetBase)
IMPLEMENT_DYNAMIC(CProjOptDefSheet, CProjOptSheetBase)

namespace {

constexpr int k2DScalingCaption = 994;

} // namespace

CProjOptSheetBase::CProjOptSheetBase(int captionNumber, const CProjOpt& options)
    : COrvPropertySheet(0), m_options(options), m_captionNumber(captionNumber) {}

CProjOptSheetBase::~CProjOptSheetBase() {
    // The pages go with their windows before the record they show.
    if (GetSafeHwnd())
        DestroyWindow();
}

// The sheet owns the pages through its unique pointers; AddPage gets only plain pointers. The 2-D
// view and 2-D scaling pages write to the same record, m_options.view2D, and the 3-D pair shares
// view3D. The sheet has seven pages with both optional ones and five without.
void CProjOptSheetBase::AddPages(std::unique_ptr<CProjOptGeneralPage> general,
                                 const ProjOptEdition& edition, const OptionsServices& services) {
    m_general = std::move(general);
    m_view2D = std::make_unique<CProjOpt2DViewPage>(&m_options.view2D, edition);
    m_view3D = std::make_unique<CProjOpt3DViewPage>(&m_options.view3D, edition);
    if (edition.symmetryPage)
        m_symmetry = std::make_unique<CProjOptSymmetryPage>(&m_options);
    if (edition.aimingPage)
        m_aiming = std::make_unique<CProjOptAimingPage>(&m_options);
    m_scaling2D = std::make_unique<CProjOpt2DScalingPage>(&m_options.view2D, k2DScalingCaption, 0,
                                                          services.Scales());
    m_scaling3D = std::make_unique<CProjOpt3DScalingPage>(&m_options.view3D);
    AddPage(m_general.get());
    AddPage(m_view2D.get());
    AddPage(m_view3D.get());
    if (m_symmetry)
        AddPage(m_symmetry.get());
    if (m_aiming)
        AddPage(m_aiming.get());
    AddPage(m_scaling2D.get());
    AddPage(m_scaling3D.get());
}

BOOL CProjOptSheetBase::OnInitDialog() {
    const BOOL result = COrvPropertySheet::OnInitDialog();
    SetCaption(m_captionNumber);
    return result;
}

BOOL CProjOptSheetBase::OnCommand(WPARAM wParam, LPARAM lParam) {
    // OK is kept from the base class even when Commit gives up, so the sheet stays open after a
    // refusal.
    if (LOWORD(wParam) == IDOK && HIWORD(wParam) == BN_CLICKED) {
        Commit();
        return TRUE;
    }
    return COrvPropertySheet::OnCommand(wParam, lParam);
}

void CProjOptSheetBase::Commit() {
    CPropertyPage* active = GetActivePage();
    // A page that refuses to be left ends the commit before anything is written back.
    if (active && !active->OnKillActive())
        return;
    WriteBack();
    EndDialog(IDOK);
}

// The project is dereferenced while the base class is built, so it must not be null.
CProjOptSheet::CProjOptSheet(int captionNumber, CProjData* project, const ProjOptEdition& edition,
                             const OptionsServices& services, std::function<void()> updateRoomGrids)
    : CProjOptSheetBase(captionNumber, project->GetProjOpt()), m_project(project),
      m_updateRoomGrids(std::move(updateRoomGrids)) {
    AddPages(std::make_unique<CProjOptGeneralPage>(&m_options, &project->GetSwiMods(), edition,
                                                   services),
             edition, services);
}

void CProjOptSheet::WriteBack() {
    // Read before ApplyProjOpt, since the project's old value is needed for the comparison. With 1
    // in the project and 2 in the copy the grids are updated, and only after the project was given
    // the new options.
    const int16_t gridStandard = m_project->GetProjOpt().gridStandard;
    m_project->ApplyProjOpt(m_options);
    if (m_options.gridStandard != gridStandard && m_updateRoomGrids)
        m_updateRoomGrids();
}

CProjOptDefSheet::CProjOptDefSheet(int captionNumber, CDefSettings* defaults,
                                   const ProjOptEdition& edition, const OptionsServices& services)
    : CProjOptSheetBase(captionNumber, defaults->GetProjOpt()), m_defaults(defaults) {
    AddPages(std::make_unique<CProjOptDefGeneralPage>(&m_options, edition, services), edition,
             services);
}

void CProjOptDefSheet::WriteBack() {
    m_defaults->SetProjOpt(m_options);
}
