//-----------------------------------------------------------------------------
// Replacing a project luminaire type everywhere: every luminaire,
// arrangement and road scheme of the old type gets the chosen one, or, when
// a luminaire would then leave the room, none of them. Candidates can be
// added from the luminaire database or from photometric files first.
//-----------------------------------------------------------------------------
#pragma once

#include "app/app_services.h"

#include "controls/orv_dialog.h"
#include "controls/orv_list_box.h"
#include "controls/orv_menu_button.h"
#include "controls/orv_popup_menu.h"
#include "controls/orv_txt_edit.h"

class CLumType;
class COrvaliteDocument;
class CProjData;

class CReplaceProjLum : public COrvDialog {
public:
    static constexpr UINT kTemplateId = 14001;
    static constexpr int kOldNameId = 14007;
    static constexpr int kGroupId = 14008;
    static constexpr int kCandidatesId = 14009;
    static constexpr int kSearchId = 14010;
    static constexpr int kDetailsId = 14011;
    static constexpr int kLabelId = 14012;

    CReplaceProjLum(COrvaliteDocument* document, CLumType* oldType,
                    const LumTypeDialogServices& services, CWnd* parent);
    ~CReplaceProjLum() override;
    CReplaceProjLum(const CReplaceProjLum&) = delete;
    CReplaceProjLum& operator=(const CReplaceProjLum&) = delete;

    // The replacement; false, with every luminaire, arrangement and road
    // scheme as it was, when either type is not the project's, both are
    // the same, or a luminaire would leave the room (the message shown).
    bool ReplaceLumType(CLumType* oldType, CLumType* newType);

    COrvListBox& Candidates() { return m_candidates; }
    void OnSearch(UINT command);
    void OnDetails();
    void OnOK() override;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

private:
    void FillCandidates();
    CLumType* SelectedCandidate() const;
    void RefreshStates();

    COrvaliteDocument* m_document;
    LumTypeDialogServices m_services;
    CProjData* m_project;
    CLumType* m_oldType;
    COrvTxtEdit m_oldName;
    COrvListBox m_candidates;
    COrvPopupMenu m_menu;
    COrvMenuButton m_search;
};
