//-----------------------------------------------------------------------------
// The project luminaire types dialog: the project's types by name, added
// from the luminaire database or from photometric files through the
// application's product selector, changed or shown in the details sheet,
// and deleted when nothing uses them. It changes the project directly and
// marks the document as it goes.
//-----------------------------------------------------------------------------
#pragma once

#include "app/app_services.h"

#include "controls/object_list.h"
#include "controls/orv_dialog.h"
#include "controls/orv_list_box.h"
#include "controls/orv_menu_button.h"
#include "controls/orv_popup_menu.h"

class CLumType;
class COrvaliteDocument;

class CProjLum : public COrvDialog {
public:
    static constexpr UINT kTemplateId = 14000;
    static constexpr int kListId = 14001;
    static constexpr int kAddId = 14002;
    static constexpr int kChangeId = 14003;
    static constexpr int kDeleteId = 14004;
    static constexpr int kDetailsId = 14005;
    static constexpr int kReplaceId = 14006;
    // The Add menu's commands.
    static constexpr UINT kAddFromDatabase = 46000;
    static constexpr UINT kAddFromFile = 46001;

    CProjLum(COrvaliteDocument* document, const LumTypeDialogServices& services, CWnd* parent);
    ~CProjLum() override;
    CProjLum(const CProjLum&) = delete;
    CProjLum& operator=(const CProjLum&) = delete;

    COrvListBox& List() { return m_list; }

    void OnAdd(UINT command);
    void OnChange();
    void OnDetails();
    void OnDelete();
    void OnReplace();

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

private:
    void FillList();
    CLumType* SelectedType() const;
    // Change, Delete and Details follow the selection; a focused control
    // that became disabled hands the focus to the list.
    void RefreshStates();
    void OnSelectionOrFocus();

    COrvaliteDocument* m_document;
    LumTypeDialogServices m_services;
    COrvPopupMenu m_menu;
    COrvMenuButton m_add;
    COrvFocusListBox m_list;
};
