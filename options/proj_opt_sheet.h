//-----------------------------------------------------------------------------
// The project options sheets: one on the open project's options, one on the
// options new projects start with. Both edit a working copy on the same
// kinds of pages (the symmetry and aiming pages only where the edition
// offers them) and write it back only on OK, after the active page was
// left; Cancel writes nothing.
//-----------------------------------------------------------------------------
#pragma once

#include <functional>
#include <memory>

#include "controls/orv_property_sheet.h"
#include "options/proj_opt_services.h"
#include "project/proj_opt.h"

class CDefSettings;
class CProjData;
class CProjOptAimingPage;
class CProjOptGeneralPage;
class CProjOptScalingPage;
class CProjOptSymmetryPage;
class CProjOptViewPage;

class CProjOptSheetBase : public COrvPropertySheet {
    DECLARE_DYNAMIC(CProjOptSheetBase)
public:
    ~CProjOptSheetBase() override;

    BOOL OnInitDialog() override;
    // The OK button: leaves the active page, then writes the working copy.
    virtual void Commit();

    CProjOpt& GetWorkingOptions() { return m_options; }

protected:
    CProjOptSheetBase(int captionNumber, const CProjOpt& options);

    // Adds the pages in their order, the general page given.
    void AddPages(std::unique_ptr<CProjOptGeneralPage> general, const ProjOptEdition& edition,
                  const OptionsServices& services);
    // Takes the working copy; the sheet then ends with IDOK.
    virtual void WriteBack() = 0;

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    CProjOpt m_options;

private:
    int m_captionNumber;
    std::unique_ptr<CProjOptGeneralPage> m_general;
    std::unique_ptr<CProjOptViewPage> m_view2D;
    std::unique_ptr<CProjOptViewPage> m_view3D;
    std::unique_ptr<CProjOptSymmetryPage> m_symmetry;
    std::unique_ptr<CProjOptAimingPage> m_aiming;
    std::unique_ptr<CProjOptScalingPage> m_scaling2D;
    std::unique_ptr<CProjOptScalingPage> m_scaling3D;
};

class CProjOptSheet : public CProjOptSheetBase {
    DECLARE_DYNAMIC(CProjOptSheet)
public:
    // updateRoomGrids recomputes the grids coupled to room parts; it runs
    // after OK when the grid standard changed.
    CProjOptSheet(int captionNumber, CProjData* project, const ProjOptEdition& edition,
                  const OptionsServices& services, std::function<void()> updateRoomGrids);

protected:
    void WriteBack() override;

private:
    CProjData* m_project;
    std::function<void()> m_updateRoomGrids;
};

class CProjOptDefSheet : public CProjOptSheetBase {
    DECLARE_DYNAMIC(CProjOptDefSheet)
public:
    CProjOptDefSheet(int captionNumber, CDefSettings* defaults, const ProjOptEdition& edition,
                     const OptionsServices& services);

protected:
    void WriteBack() override;

private:
    CDefSettings* m_defaults;
};
