//-----------------------------------------------------------------------------
// The application's product selector as the document's commands use it:
// one selection run into a new empty list of the run's own, with the types
// going into the attached project through the selector's hooks.
//-----------------------------------------------------------------------------
#pragma once

#include "app/lum_type_selector.h"

class COrvaliteProductSelector;
class CWnd;

class CAppLumTypeSelector : public ILumTypeSelector {
public:
    // parent: the window the selector's dialogs belong to (none: the main
    // window); mainWindow: the program's main window, which the browsing
    // for a missing database belongs to.
    CAppLumTypeSelector(COrvaliteProductSelector& selector, CWnd* parent, CWnd* mainWindow)
        : m_selector(selector), m_parent(parent), m_mainWindow(mainWindow) {}

    // The database is used at the path of the setting as it is: true when
    // that file exists.
    bool LocateDatabase(std::string& path) override;
    void Attach(CProjData& project) override;
    void Detach(CProjData& project) override;
    int32_t GetAutoOpenAreas() const override;
    void SetAutoOpenAreas(int32_t on) override;
    void SelectLuminaireTypes(int inputFormat, const std::string& path) override;
    bool IsModified() const override;

private:
    COrvaliteProductSelector& m_selector;
    CWnd* m_parent;
    CWnd* m_mainWindow;
};
