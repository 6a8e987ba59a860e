//-----------------------------------------------------------------------------
// The part both contents pages of the report setup share: the report
// components in two lists, those left out and those printed, each in
// ascending code order, moved between them with Add and Remove or a double
// click. Leaving the page switches on exactly the printed components.
// The project's page and the defaults' page differ in small ways: the
// project's buttons do nothing without a selection, and there a selection
// also disables the other list's button and a double click puts the caret
// back at the top of the clicked list.
//-----------------------------------------------------------------------------
#pragma once

#include "controls/orv_list_box.h"
#include "controls/orv_property_page.h"
#include "report/rep_setup_edition.h"

class CRepLayout;

// The controls of the component lists on a page.
struct RepComponentListIds {
    int excludedList;
    int includedList;
    int addButton;
    int removeButton;
};

class CRepComponentListPage : public COrvPropertyPage {
    DECLARE_DYNAMIC(CRepComponentListPage)
public:
    // layout is the sheet's working copy; it outlives the page.
    CRepComponentListPage(UINT templateId, int captionNumber, const RepSetupEdition& edition,
                          CRepLayout* layout, const RepComponentListIds& ids, bool projectPage);

    // Fills both lists from the working settings.
    BOOL OnInitDialog() override;
    // The component switches from the included list; always succeeds.
    BOOL OnKillActive() override;

    COrvListBox& ExcludedList() { return m_excluded; }
    COrvListBox& IncludedList() { return m_included; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    const RepSetupEdition& m_edition;

private:
    // Moves the selected entries of the excluded list into the included
    // one (add) or back; doubleClick when a double click in the source did it.
    void Move(bool add, bool doubleClick);
    void SelectionChanged(bool inExcluded);

    CRepLayout* m_layout;
    RepComponentListIds m_ids;
    bool m_projectPage;
    COrvListBox m_excluded;
    COrvListBox m_included;
};
