// The report setup sheet on a project and on the defaults: moving report
// components between the two lists, the calculations grid with its include
// boxes and Ctrl+Up/Down, the layout page per edition with its language
// and date lists, what OK and Cancel write, and pictures of the pages.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "calc/calc_def.h"
#include "calc/calculation.h"
#include "controls/tests/temp_folder.h"
#include "controls/tests/text_tables_fixture.h"
#include "platform/button.h"
#include "platform/testing/reference_picture.h"
#include "platform/testing/sheet_driver.h"
#include "platform/testing/ui_driver.h"
#include "project/def_settings.h"
#include "project/proj_data.h"
#include "report/rep_contents_def_page.h"
#include "report/rep_contents_page.h"
#include "report/rep_layout_page.h"
#include "report/rep_setup_sheet.h"

using orv::testing::PostTask;

namespace {

// Tells the tests which edition to imitate. The sheet never receives this value, only the
// RepSetupEdition that EditionOffer derives from it.
enum class Edition { Indoor, Area, Road };

// What each edition offers the sheet: components 1 to 14 (bottom view in
// none, road schemes only in Road; left, right and back views,
// installation and financial data not in Road), the Imax group in Road
// and the obtrusive-light group in Area.
RepSetupEdition EditionOffer(Edition edition, const std::filesystem::path& folder = {}) {
    // Component codes run from 1 to kRepComponentCount and index the array directly, so slot 0 is
    // left as constructed.
    RepSetupEdition offer;
    for (int code = 1; code <= kRepComponentCount; ++code)
        offer.components[code] = true;
    // Code 5 is off in all three editions and code 10 everywhere but Road, which leaves Indoor and
    // Area 14 - 2 = 12 entries.
    offer.components[5] = false;
    offer.components[10] = edition == Edition::Road;
    // Road loses these five as well as code 5 but keeps 10, so it offers 14 - 6 = 8 entries: 1, 2,
    // 3, 4, 8, 10, 11 and 12. A change here needs the same change in kEditionCases.
    if (edition == Edition::Road)
        for (int code : {6, 7, 9, 13, 14})
            offer.components[code] = false;
    offer.imaxGroup = edition == Edition::Road;
    offer.obtrusiveLightGroup = edition == Edition::Area;
    // The language list takes its files by this prefix, as in OVI_UK.RPT. The same code serves all
    // three editions here, so tests that write language files name them OVI_ whatever the edition.
    offer.editionCode = "OVI";
    offer.programFolder = folder;
    return offer;
}

// The entries' component codes in list order, read from the item data and not from the text, so
// that comparisons check the order without depending on the language of the labels.
std::vector<int> Codes(COrvListBox& list) {
    std::vector<int> codes;
    for (int i = 0; i < list.GetCount(); ++i)
        codes.push_back(static_cast<int>(list.GetItemData(i)));
    return codes;
}

// Like Codes, but for the selected entries only, in list order and not in the order they were
// clicked. GetSel reports an error as a negative number, hence the test for greater than zero.
std::vector<int> SelectedCodes(COrvListBox& list) {
    std::vector<int> codes;
    for (int i = 0; i < list.GetCount(); ++i)
        if (list.GetSel(i) > 0)
            codes.push_back(static_cast<int>(list.GetItemData(i)));
    return codes;
}

// Position of the entry with that code, or -1 if the list does not hold it; tests also use the -1
// to show that an entry has left a list.
int IndexOf(COrvListBox& list, int code) {
    for (int i = 0; i < list.GetCount(); ++i)
        if (static_cast<int>(list.GetItemData(i)) == code)
            return i;
    return -1;
}

// A click (or double click) on the entry of that code, Ctrl held to add it
// to the selection.
// The list scrolls first when the entry is out of view.
void ClickEntry(COrvListBox& list, int code, bool control = false, bool doubleClick = false) {
    // The code must be in the list: the index is used without a check for -1, so a test has to set
    // up the layout such that the entry is on the side it clicks.
    const int index = IndexOf(list, code);
    CRect rect, client;
    list.GetClientRect(&client);
    list.GetItemRect(index, &rect);
    // Item rectangles are in client coordinates, so a negative top lies above the visible part and
    // a bottom beyond the client area is at least partly cut off. After scrolling the rectangle
    // has to be read again, because the old one still points to where the entry was.
    if (rect.top < 0 || rect.bottom > client.bottom) {
        list.SetTopIndex(index);
        list.GetItemRect(index, &rect);
    }
    // Four pixels in from the left edge and halfway down the entry, which keeps the click off the
    // borders to its neighbours.
    const int x = rect.left + 4, y = (rect.top + rect.bottom) / 2;
    // A double click begins with a click, as a user's does.
    orv::testing::MouseButtonAt(&list, x, y, false, false, false, control);
    // The first click has already selected the entry by now, so handlers see a selection change
    // before the double click. Ctrl is held for both or for neither.
    if (doubleClick)
        orv::testing::MouseButtonAt(&list, x, y, false, true, false, control);
}

// Control id of the window with the focus, or -1 when no window has it, so that a lost focus fails
// a comparison instead of crashing the test.
int FocusId() {
    CWnd* focus = CWnd::GetFocus();
    return focus ? focus->GetDlgCtrlID() : -1;
}

// Creates the output folder on demand; an existing folder is no error, so each test can call this
// without regard to which ran first.
std::string PictureFolder() {
    std::filesystem::create_directories(ORV_REPORT_TEST_OUTPUT);
    return ORV_REPORT_TEST_OUTPUT;
}

// Runs the real sheet modally over a project or over default settings owned by the fixture. A test
// prepares m_project, m_defaults and m_edition, calls Run with a step that works the controls, and
// then checks what was written. These members keep their state between several Run calls in one
// test, while each Run builds a new sheet. The finished sheet stays in m_sheet until the next Run
// or TearDown, so it can still be queried afterwards.
class RepSetupSheetTest : public TextTablesFixture {
protected:
    // The sheet is destroyed before the base class tears down. Left to the member destructors it
    // would outlive that step, since they run only after TearDown has returned.
    void TearDown() override {
        m_sheet.reset();
        TextTablesFixture::TearDown();
    }

    // A calculation named name whose report forms are forms.
    CCalc* AddCalc(const std::string& name, const CPresForms& forms = CPresForms()) {
        // The definition is needed only to give the new calculation its name. The report forms are
        // assigned afterwards through the reference that GetReportForms returns.
        CCalcDef definition(nullptr, nullptr);
        definition.SetName(name);
        auto* calc = new CCalc(definition);
        calc->GetReportForms() = forms;
        m_project.GetCalcs().Add(calc);
        return calc;
    }
    // Reads the project's own list, not the sheet's working order, so while the sheet is open it
    // does not show moves that OK has yet to write.
    std::vector<std::string> ProjectOrder() const {
        std::vector<std::string> names;
        for (int16_t i = 0; i < m_project.GetCalcs().GetCount(); ++i)
            names.push_back(m_project.GetCalcs().GetAt(i)->GetName());
        return names;
    }

    // Runs the project variant (or the defaults variant) from startPage;
    // the step runs inside it, and Cancel ends it unless the step did.
    int Run(const std::function<void()>& step, bool defaults = false, int startPage = 0) {
        // Both variants receive m_edition here, at construction, so a test has to set it before
        // calling Run; changing it inside the step does not alter the offer passed in.
        if (defaults)
            m_sheet = std::make_unique<CRepSetupSheet>(1160, &m_defaults, m_edition);
        else
            m_sheet = std::make_unique<CRepSetupSheet>(500, &m_project, &m_project.GetRepLayout(),
                                                       m_edition);
        // Chosen before DoModal, so the sheet opens directly on this page. Starting with 1 means
        // that the contents page is not shown first, which
        // LayoutOnlyLeavesComponentsAndCalculationsAsTheyWere relies on.
        m_sheet->SetActivePage(startPage);
        // Must be posted before DoModal, which blocks until the sheet closes; the task then runs
        // from the modal message loop. Steps may capture a test's locals by reference because Run
        // does not return before the sheet has ended.
        PostTask([this, step] {
            orv::testing::ActivateWindow(m_sheet.get());
            step();
            // A step that pressed OK or Cancel has already ended the sheet. Otherwise it is
            // cancelled here, also when a failed ASSERT returned early from the step, as that
            // leaves only the lambda; without this the modal loop would wait forever.
            if (orv::testing::ModalWindow() == m_sheet.get())
                m_sheet->EndDialog(IDCANCEL);
        });
        // The id of the button that ended the sheet, IDCANCEL when the step left it open.
        return m_sheet->DoModal();
    }
    // Valid only once Run has created the sheet, as are the other page accessors.
    CRepComponentListPage& Contents() { return m_sheet->GetContentsPage(); }
    // An unchecked cast, right only for the project variant; with the defaults the contents page
    // is a CRepContentsDefPage. Grid goes through here and has the same condition.
    CRepContentsPage& ProjectContents() { return static_cast<CRepContentsPage&>(Contents()); }
    CRepLayoutPage& Layout() { return m_sheet->GetLayoutPage(); }
    COrvSpreadSheet& Grid() { return ProjectContents().Grid(); }
    // The buttons of the project's contents page or the defaults'.
    static int AddButton(bool defaults) {
        // The two contents pages use their own ids for the same buttons, so tests that loop over
        // both variants ask here.
        return defaults ? CRepContentsDefPage::kAddButton : CRepContentsPage::kAddButton;
    }
    static int RemoveButton(bool defaults) {
        return defaults ? CRepContentsDefPage::kRemoveButton : CRepContentsPage::kRemoveButton;
    }
    // The id must exist on the given page, since the result of GetDlgItem is used without a null
    // check; Press and ClickBox expect the same.
    bool Enabled(CWnd* page, int id) { return page->GetDlgItem(id)->IsWindowEnabled() != 0; }
    void Press(CWnd* page, int id) { orv::testing::Click(page->GetDlgItem(id)); }
    // OK and Cancel belong to the sheet and not to a page, so they are looked up there whichever
    // page is active.
    void PressOK() { orv::testing::Click(m_sheet->GetDlgItem(IDOK)); }
    // Reads the mark on the layout page whether or not the box is enabled, which lets a test see
    // that disabling a box keeps its mark.
    bool Checked(int id) { return static_cast<CButton*>(Layout().GetDlgItem(id))->GetCheck() != 0; }
    // Near the left end, where a check box or radio button has its box.
    void ClickBox(int id) { ClickBox(&Layout(), id); }
    static void ClickBox(CWnd* page, int id) { orv::testing::ClickBox(page->GetDlgItem(id)); }

    // The sheet holds pointers into the project and the defaults, so these are declared before
    // m_sheet: members are destroyed in reverse order and the sheet goes first.
    CProjData m_project;
    CDefSettings m_defaults;
    RepSetupEdition m_edition = EditionOffer(Edition::Indoor);
    std::unique_ptr<CRepSetupSheet> m_sheet;
};

// --- component lists ------------------------------------------------------------------

TEST_F(RepSetupSheetTest, SeveralEntriesSelectedInAnyOrderMoveIntoAscendingOrder) {
    // The project's layout is also the starting state for the defaults pass, which copies it
    // below.
    CRepLayout& layout = m_project.GetRepLayout();
    for (const bool defaults : {false, true}) {
        // Set anew in each pass, because OK in the project pass has written its result into this
        // same layout.
        for (int code = 1; code <= kRepComponentCount; ++code)
            SetRepComponentSwitch(layout, code, code == 2 || code == 8 || code == 12);
        m_defaults.repLayout = layout;
        Run(
            [&] {
                const int add = AddButton(defaults);
                const int remove = RemoveButton(defaults);
                COrvListBox& out = Contents().ExcludedList();
                COrvListBox& in = Contents().IncludedList();
                EXPECT_EQ(Codes(in), (std::vector<int>{2, 8, 12}));
                // The twelve components Indoor offers without the three included ones; 5 and 10
                // are in neither list.
                EXPECT_EQ(Codes(out), (std::vector<int>{1, 3, 4, 6, 7, 9, 11, 13, 14}));
                EXPECT_FALSE(Enabled(&Contents(), add));
                EXPECT_FALSE(Enabled(&Contents(), remove));
                // Picked from the bottom up, the last one first.
                ClickEntry(out, 14);
                // Together with the clicks around it this picks 14, 11, 1, 9. The insertion has to
                // sort by code, not follow the order of the clicks.
                ClickEntry(out, 11, true);
                ClickEntry(out, 1, true);
                ClickEntry(out, 9, true);
                EXPECT_TRUE(Enabled(&Contents(), add));
                Press(&Contents(), add);
                EXPECT_EQ(Codes(in), (std::vector<int>{1, 2, 8, 9, 11, 12, 14}));
                // The moved entries arrive selected, and 2, 8 and 12, which were there before, do
                // not become selected.
                EXPECT_EQ(SelectedCodes(in), (std::vector<int>{1, 9, 11, 14}));
                EXPECT_EQ(Codes(out), (std::vector<int>{3, 4, 6, 7, 13}));
                EXPECT_TRUE(SelectedCodes(out).empty());
                // The excluded list has no selection left, so Add goes off and Remove comes on.
                // The focus has to leave the button that is being disabled and goes to the
                // opposite one, from where the same entries could be moved straight back.
                EXPECT_FALSE(Enabled(&Contents(), add));
                EXPECT_TRUE(Enabled(&Contents(), remove));
                EXPECT_EQ(FocusId(), remove);
                // And back, two of them picked in reverse.
                ClickEntry(in, 12);
                // The click on 12 without Ctrl replaced the selection of the four entries that had
                // just arrived, so only 2 and 12 travel back.
                ClickEntry(in, 2, true);
                Press(&Contents(), remove);
                EXPECT_EQ(Codes(in), (std::vector<int>{1, 8, 9, 11, 14}));
                EXPECT_EQ(Codes(out), (std::vector<int>{2, 3, 4, 6, 7, 12, 13}));
                EXPECT_EQ(SelectedCodes(out), (std::vector<int>{2, 12}));
                EXPECT_TRUE(Enabled(&Contents(), add));
                EXPECT_FALSE(Enabled(&Contents(), remove));
                EXPECT_EQ(FocusId(), add);
                PressOK();
            },
            defaults);
        // Starting from 2, 8, 12, adding 1, 9, 11, 14 and removing 2 and 12 leaves 1, 8, 9, 11,
        // 14. In the defaults pass the result is in m_defaults, and the project's layout still
        // holds the starting state.
        const CRepLayout& written = defaults ? m_defaults.repLayout : layout;
        for (int code = 1; code <= kRepComponentCount; ++code)
            EXPECT_EQ(GetRepComponentSwitch(written, code),
                      code == 1 || code == 8 || code == 9 || code == 11 || code == 14)
                << "defaults " << defaults << ", component " << code;
    }
}

// Relies on a new project's layout, in which component 11 is included and 6 is not.
TEST_F(RepSetupSheetTest, DoubleClickMovesAndASelectionClearsTheOtherList) {
    Run([&] {
        COrvListBox& out = Contents().ExcludedList();
        COrvListBox& in = Contents().IncludedList();
        ClickEntry(in, 11);
        ClickEntry(out, 6);
        EXPECT_TRUE(SelectedCodes(in).empty()) << "a selection clears the other list";
        EXPECT_TRUE(Enabled(&Contents(), CRepContentsPage::kAddButton));
        EXPECT_FALSE(Enabled(&Contents(), CRepContentsPage::kRemoveButton));
        // The double click does the work of the Add button for this one entry.
        ClickEntry(out, 6, false, true);
        EXPECT_GE(IndexOf(in, 6), 0);
        EXPECT_EQ(IndexOf(out, 6), -1);
        // The project's page gives the caret and focus back to the clicked list.
        EXPECT_EQ(FocusId(), CRepContentsPage::kExcludedList);
        EXPECT_EQ(out.GetCaretIndex(), 0);
        // The button states are those after pressing Add, since the moved entry is now selected on
        // the other side; only the focus differs, staying in the list instead of going to Remove.
        EXPECT_TRUE(Enabled(&Contents(), CRepContentsPage::kRemoveButton));
        EXPECT_FALSE(Enabled(&Contents(), CRepContentsPage::kAddButton));
    });
}

// A button's command with nothing selected in its list (as its mnemonic
// sends it): the project's page does nothing, the defaults' page still
// swaps the buttons and the focus.
TEST_F(RepSetupSheetTest, ButtonsWithNothingSelected) {
    // The step checks the same command on both pages, with the flag itself as the expected value
    // where they differ.
    for (const bool defaults : {false, true}) {
        Run(
            [&] {
                const int add = AddButton(defaults);
                const int remove = RemoveButton(defaults);
                const std::vector<int> before = Codes(Contents().IncludedList());
                // Puts the focus in a known place first, so that the check below can tell a page
                // that moved it from one that left it alone.
                Contents().FocusControl(defaults ? CRepContentsDefPage::kIncludedList
                                                 : CRepContentsPage::kIncludedList);
                // Add is disabled at this point and would ignore a mouse click, so the command is
                // sent to the page directly. SendMessage returns only after the page has handled
                // it, so the results can be checked at once.
                Contents().SendMessage(WM_COMMAND, MAKEWPARAM(add, BN_CLICKED), 0);
                EXPECT_EQ(Codes(Contents().IncludedList()), before);
                // Remove stays disabled on the project's page and becomes enabled on the defaults'
                // page, even though no entry has moved or is selected.
                EXPECT_EQ(Enabled(&Contents(), remove), defaults) << "defaults " << defaults;
                EXPECT_FALSE(Enabled(&Contents(), add));
                if (defaults)
                    EXPECT_EQ(FocusId(), remove);
                else
                    EXPECT_EQ(FocusId(), CRepContentsPage::kIncludedList);
            },
            defaults);
    }
}

// One edition and the codes its included list must show when every switch is on. The codes are in
// ascending order because the list is compared entry by entry; the name becomes part of the test's
// name.
struct EditionCase {
    const char* name;
    Edition edition;
    std::vector<int> listed;
};

class RepSetupEditionTest : public RepSetupSheetTest,
                            public ::testing::WithParamInterface<EditionCase> {};

// Every component switched on; leaving the page switches off those the
// edition does not list.
TEST_P(RepSetupEditionTest, ListsOnlyTheOfferedComponentsAndSwitchesOffTheOthers) {
    // Replaces the fixture's Indoor offer before Run hands it to the sheet.
    m_edition = EditionOffer(GetParam().edition);
    for (int code = 1; code <= kRepComponentCount; ++code)
        SetRepComponentSwitch(m_project.GetRepLayout(), code, 1);
    Run([&] {
        EXPECT_EQ(Codes(Contents().IncludedList()), GetParam().listed);
        EXPECT_TRUE(Codes(Contents().ExcludedList()).empty());
        // Changing the page is what commits the component lists to the sheet's working layout;
        // before that the switches of components not offered need not have changed.
        ASSERT_TRUE(m_sheet->SetActivePage(1));
        for (int code = 1; code <= kRepComponentCount; ++code) {
            // With Road, for example, 5, 6, 7, 9, 13 and 14 must now be 0 in the working layout
            // although they started as 1.
            const bool listed = std::find(GetParam().listed.begin(), GetParam().listed.end(),
                                          code) != GetParam().listed.end();
            EXPECT_EQ(GetRepComponentSwitch(m_sheet->GetWorkingLayout(), code), listed)
                << "component " << code;
        }
    });
    // The step presses no button, so Run cancelled the sheet. The switches cleared in the working
    // layout must not have reached the project, not even for components the edition does not
    // offer.
    for (int code = 1; code <= kRepComponentCount; ++code)
        EXPECT_EQ(GetRepComponentSwitch(m_project.GetRepLayout(), code), 1) << "Cancel";
}

const EditionCase kEditionCases[] = {
    {"indoor", Edition::Indoor, {1, 2, 3, 4, 6, 7, 8, 9, 11, 12, 13, 14}},
    {"area", Edition::Area, {1, 2, 3, 4, 6, 7, 8, 9, 11, 12, 13, 14}},
    {"road", Edition::Road, {1, 2, 3, 4, 8, 10, 11, 12}},
};
// GoogleTest builds the test names from these strings, so each must be unique and consist of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Report, RepSetupEditionTest, ::testing::ValuesIn(kEditionCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- calculations grid ----------------------------------------------------------------

TEST_F(RepSetupSheetTest, ProjectWithoutCalculationsShowsTheHeaderOnly) {
    // Component 11 is the summary switch; turning it off puts the entry in the excluded list,
    // where the step double-clicks it.
    m_project.GetRepLayout().SetSummary(0);
    EXPECT_EQ(Run([&] {
                  // Row 0 is the header and is not counted, so calculations start at row 1. Cells
                  // are addressed column first, then row.
                  EXPECT_EQ(Grid().GetRowCount(), 0);
                  EXPECT_EQ(Grid().GetCellText(1, 0), m_dialogTexts.GetText(1206));
                  ClickEntry(Contents().ExcludedList(), 11, false, true);
                  PressOK();
              }),
              IDOK);
    EXPECT_EQ(m_project.GetRepLayout().GetSummary(), 1);
    EXPECT_EQ(m_project.GetCalcs().GetCount(), 0);
}

TEST_F(RepSetupSheetTest, IncludeBoxLocksTheFormsAndKeepsTheirValues) {
    // New forms have the marks 1, 0, 1, 0, 0. Switching on the graphical table and the mountain
    // plot gives 1, 1, 1, 0, 1, the row of values expected below.
    CPresForms forms;
    forms.SetGraphicalTable(1);
    forms.SetMountainPlot(1);
    AddCalc("Floor", forms);
    AddCalc("Desk");
    Run([&] {
        constexpr int include = CRepContentsPage::kColIncluded;
        const int first = CRepContentsPage::kColFirstForm;
        const std::vector<bool> values = {true, true, true, false, true};
        for (int col = first; col < first + 5; ++col) {
            EXPECT_EQ(Grid().GetCellCheck(col, 1), values[static_cast<size_t>(col - first)]);
            EXPECT_EQ(Grid().GetCellLock(col, 1), kSheetEditable);
        }
        // Taking the calculation out locks its five form cells but leaves their marks, so that
        // including it again brings back the same choice.
        ASSERT_TRUE(orv::testing::ClickCell(&Grid(), include, 1));
        EXPECT_FALSE(Grid().GetCellCheck(include, 1));
        for (int col = first; col < first + 5; ++col) {
            EXPECT_EQ(Grid().GetCellLock(col, 1), kSheetLocked) << col;
            EXPECT_EQ(Grid().GetCellCheck(col, 1), values[static_cast<size_t>(col - first)]);
            EXPECT_EQ(Grid().GetCellLock(col, 2), kSheetEditable) << "the other row";
        }
        // The working records count from 0 and the grid rows from 1, so row 1 is record 0.
        EXPECT_EQ(m_sheet->GetCalcForms()[0].GetIncluded(), 0);
        ASSERT_TRUE(orv::testing::ClickCell(&Grid(), include, 1));
        for (int col = first; col < first + 5; ++col) {
            EXPECT_EQ(Grid().GetCellLock(col, 1), kSheetEditable) << col;
            EXPECT_EQ(Grid().GetCellCheck(col, 1), values[static_cast<size_t>(col - first)]);
        }
        // A form of the second calculation switched off.
        ASSERT_TRUE(orv::testing::ClickCell(&Grid(), first, 2));
        // The first form column is the textual table, and row 2 is record 1.
        EXPECT_EQ(m_sheet->GetCalcForms()[1].GetTextualTable(), 0);
        PressOK();
    });
    const CPresForms& floor = m_project.GetCalcs().GetAt(0)->GetReportForms();
    // Compares the whole record, so it also shows that the include switch is back on.
    EXPECT_TRUE(floor.IsEqual(forms)) << "off and on again";
    const CPresForms& desk = m_project.GetCalcs().GetAt(1)->GetReportForms();
    EXPECT_EQ(desk.GetTextualTable(), 0);
    EXPECT_EQ(desk.GetIsoContours(), 1);
}

// B is the one calculation not printed, which makes its record recognisable wherever it moves: its
// include switch and locked cells must follow its name.
TEST_F(RepSetupSheetTest, CtrlUpAndDownMoveTheOneSelectedCalculation) {
    CPresForms notPrinted;
    notPrinted.SetIncluded(0);
    CCalc* a = AddCalc("A");
    CCalc* b = AddCalc("B", notPrinted);
    CCalc* c = AddCalc("C");
    Run([&] {
        const auto names = [&] {
            std::vector<std::string> shown;
            for (int row = 1; row <= Grid().GetRowCount(); ++row)
                shown.push_back(Grid().GetCellText(CRepContentsPage::kColName, row));
            return shown;
        };
        // Gives -1 unless exactly one row is selected, so a move that lost or widened the
        // selection fails the comparison.
        const auto selectedRow = [&] {
            int row = 0;
            return Grid().GetSelectedRowCount() == 1 && Grid().GetFirstSelectedRow(&row) ? row : -1;
        };
        // A click in column 0 selects the whole row, which the keys need; here it is B in row 2.
        ASSERT_TRUE(orv::testing::ClickCell(&Grid(), 0, 2));
        // BeepCount is a running total, so only differences count. It is read before the first
        // successful move, and the later check for one more beep therefore also shows that this
        // move was silent.
        int beeps = orv::testing::BeepCount();
        orv::testing::PressKey(VK_UP, false, true);
        EXPECT_EQ(names(), (std::vector<std::string>{"B", "A", "C"}));
        // Compares pointers: the sheet's working order holds the project's own calculation
        // objects, not ones made anew.
        EXPECT_EQ(m_sheet->GetCalcs().GetAt(0), b);
        EXPECT_EQ(m_sheet->GetCalcForms()[0].GetIncluded(), 0) << "the record moves along";
        EXPECT_EQ(m_sheet->GetCalcForms()[1].GetIncluded(), 1);
        // The locks have to be set again after a move, since they belong to the calculation and
        // not to the row: B's now sit in row 1 and A's row is editable.
        EXPECT_EQ(Grid().GetCellLock(CRepContentsPage::kColFirstForm, 1), kSheetLocked);
        EXPECT_EQ(Grid().GetCellLock(CRepContentsPage::kColFirstForm, 2), kSheetEditable);
        // The selection follows the calculation, so pressing the key repeatedly keeps moving the
        // same one.
        EXPECT_EQ(selectedRow(), 1);
        // On the first row: a beep and nothing else.
        orv::testing::PressKey(VK_UP, false, true);
        EXPECT_EQ(orv::testing::BeepCount(), beeps + 1);
        EXPECT_EQ(names(), (std::vector<std::string>{"B", "A", "C"}));
        EXPECT_EQ(selectedRow(), 1);
        // Down twice: to the last row, then a beep.
        orv::testing::PressKey(VK_DOWN, false, true);
        // From B, A, C the first press gives A, B, C and the second A, C, B, with B selected in
        // row 3.
        orv::testing::PressKey(VK_DOWN, false, true);
        EXPECT_EQ(names(), (std::vector<std::string>{"A", "C", "B"}));
        EXPECT_EQ(selectedRow(), 3);
        beeps = orv::testing::BeepCount();
        orv::testing::PressKey(VK_DOWN, false, true);
        EXPECT_EQ(orv::testing::BeepCount(), beeps + 1);
        EXPECT_EQ(names(), (std::vector<std::string>{"A", "C", "B"}));
        // Two rows selected: the keys are the grid's own.
        ASSERT_TRUE(orv::testing::ClickCell(&Grid(), 0, 2));
        // The last argument holds Ctrl, which adds row 3 to the selection instead of replacing row
        // 2.
        ASSERT_TRUE(orv::testing::ClickCell(&Grid(), 0, 3, true));
        ASSERT_EQ(Grid().GetSelectedRowCount(), 2);
        beeps = orv::testing::BeepCount();
        orv::testing::PressKey(VK_UP, false, true);
        EXPECT_EQ(names(), (std::vector<std::string>{"A", "C", "B"}));
        // No beep here, unlike at the first or last row: the page does not treat the key as a move
        // that failed.
        EXPECT_EQ(orv::testing::BeepCount(), beeps);
        // No row selected: the keys are the grid's own.
        Grid().ClearSelection();
        ASSERT_EQ(Grid().GetSelectedRowCount(), 0);
        beeps = orv::testing::BeepCount();
        orv::testing::PressKey(VK_DOWN, false, true);
        EXPECT_EQ(names(), (std::vector<std::string>{"A", "C", "B"}));
        EXPECT_EQ(orv::testing::BeepCount(), beeps);
        PressOK();
    });
    // OK writes the working order to the project, and each calculation gets the record that moved
    // with it. The pointers taken before the run still serve, because the calculations are
    // reordered, not replaced.
    EXPECT_EQ(ProjectOrder(), (std::vector<std::string>{"A", "C", "B"}));
    EXPECT_EQ(b->GetReportForms().GetIncluded(), 0);
    EXPECT_EQ(a->GetReportForms().GetIncluded(), 1);
    EXPECT_EQ(c->GetReportForms().GetIncluded(), 1);
}

// --- layout page ----------------------------------------------------------------------

TEST_F(RepSetupSheetTest, UlrBoxesFollowTheObtrusiveLightBoxAndKeepTheirMarks) {
    // Of the three editions only Area shows the obtrusive-light group.
    m_edition = EditionOffer(Edition::Area);
    CRepLayout& layout = m_project.GetRepLayout();
    // The two ULR boxes start with different marks, so the checks can tell a kept mark from one
    // that was set or cleared along with the main box.
    layout.SetShowObtrusiveLight(0);
    layout.SetShowULRInstallation(1);
    layout.SetShowULRLuminaire(0);
    Run([&] {
        ASSERT_TRUE(m_sheet->SetActivePage(1));
        EXPECT_FALSE(Enabled(&Layout(), CRepLayoutPage::kUlrInstallation));
        EXPECT_FALSE(Enabled(&Layout(), CRepLayoutPage::kUlrLuminaire));
        ClickBox(CRepLayoutPage::kShowObtrusive);
        EXPECT_TRUE(Enabled(&Layout(), CRepLayoutPage::kUlrInstallation));
        EXPECT_TRUE(Enabled(&Layout(), CRepLayoutPage::kUlrLuminaire));
        EXPECT_TRUE(Checked(CRepLayoutPage::kUlrInstallation));
        // Has to come while the box is enabled, before the next click disables it again; a
        // disabled box takes no clicks.
        ClickBox(CRepLayoutPage::kUlrLuminaire);
        ClickBox(CRepLayoutPage::kShowObtrusive);
        EXPECT_FALSE(Enabled(&Layout(), CRepLayoutPage::kUlrInstallation));
        EXPECT_TRUE(Checked(CRepLayoutPage::kUlrInstallation));
        EXPECT_TRUE(Checked(CRepLayoutPage::kUlrLuminaire));
        PressOK();
    });
    // Disabled boxes are committed with their marks.
    EXPECT_EQ(layout.GetShowObtrusiveLight(), 0);
    // The installation mark is the stored 1, while the luminaire mark went from 0 to 1 through the
    // click. Both are written although the main switch ends at 0.
    EXPECT_EQ(layout.GetShowULRInstallation(), 1);
    EXPECT_EQ(layout.GetShowULRLuminaire(), 1);
}

TEST_F(RepSetupSheetTest, GroupsShownPerEditionAndHiddenSwitchesKeptAsStored) {
    const int imaxBoxes[] = {12041, 12042, 12056, 12043};
    for (const Edition edition : {Edition::Indoor, Edition::Area, Edition::Road}) {
        m_edition = EditionOffer(edition);
        CRepLayout& layout = m_project.GetRepLayout();
        // All three switches are on before each run, so a hidden box that wrote an empty mark on
        // OK would show as a 0 afterwards.
        layout.SetImax85(1);
        layout.SetShowObtrusiveLight(1);
        layout.SetShowULRLuminaire(1);
        Run([&] {
            ASSERT_TRUE(m_sheet->SetActivePage(1));
            const bool road = edition == Edition::Road, area = edition == Edition::Area;
            // IsWindowVisible is true only if the parent windows are visible too, so the layout
            // page has to be the active one before these checks mean anything.
            EXPECT_EQ(Layout().GetDlgItem(CRepLayoutPage::kImaxLabel)->IsWindowVisible() != 0,
                      road);
            for (int id : imaxBoxes)
                EXPECT_EQ(Layout().GetDlgItem(id)->IsWindowVisible() != 0, road) << id;
            for (int id : {CRepLayoutPage::kObtrusiveGroup, CRepLayoutPage::kShowObtrusive,
                           CRepLayoutPage::kUlrInstallation, CRepLayoutPage::kUlrLuminaire})
                EXPECT_EQ(Layout().GetDlgItem(id)->IsWindowVisible() != 0, area) << id;
            PressOK();
        });
        // The values must survive OK in every edition, whether their boxes were shown or hidden.
        EXPECT_EQ(layout.GetImax85(), 1);
        EXPECT_EQ(layout.GetShowObtrusiveLight(), 1);
        EXPECT_EQ(layout.GetShowULRLuminaire(), 1);
    }
}

TEST_F(RepSetupSheetTest, LanguageListFromTheProgramFolder) {
    TempFolder program;
    // Only OVI_UK, OVI_de and OVI_LONG count as languages. The others each break one condition: a
    // digit in the code, another edition's prefix, or another extension. The extension itself
    // matches in either case.
    for (const char* name : {"OVI_UK.RPT", "OVI_de.rpt", "OVI_LONG.RPT", "OVI_1X.RPT", "OVA_IT.RPT",
                             "OVI_ES.TXT", "OVI_UK.ERR"})
        program.Write(name, "");
    // A folder whose name fits the pattern, which must not be taken for a language file.
    std::filesystem::create_directory(program.Path() / "OVI_FR.RPT");
    m_edition = EditionOffer(Edition::Indoor, program.Path());
    struct Case {
        const char* stored;
        const char* selected; // "" for none
        const char* choose;   // entry chosen before OK; "" for none
        const char* written;
    };
    // In the first case the stored UK selects its entry, LONG is chosen and LON is written. The
    // second starts from that shortened code and must find LONG again, so a saved choice reopens
    // on the same entry.
    const Case cases[] = {
        {"UK", "UK", "LONG", "LON"}, // a long code is cut to three letters
        {"LON", "LONG", "", "LON"},  // the entry that begins with the code
        {"de", "DE", "", "DE"},      // without regard to case
        {"SV", "", "", "SV"},        // no entry: the stored code stays
    };
    for (const Case& c : cases) {
        m_project.GetRepLayout().SetLanguage(c.stored);
        Run([&] {
            ASSERT_TRUE(m_sheet->SetActivePage(1));
            COrvComboBox& list = Layout().LanguageCombo();
            std::vector<std::string> entries;
            for (int i = 0; i < list.GetCount(); ++i)
                entries.push_back(list.GetItemText(i));
            // Sorted, and in capitals even where the file name has small letters.
            EXPECT_EQ(entries, (std::vector<std::string>{"DE", "LONG", "UK"}));
            EXPECT_EQ(std::string(list.GetSelText()), c.selected) << c.stored;
            // An empty string leaves the selection as the page set it, so OK is tested on an
            // untouched list.
            if (*c.choose)
                list.SelectString(c.choose);
            PressOK();
        });
        // An untouched selection is still written from its entry, which turns the stored de into
        // DE; with nothing selected, SV is left alone.
        EXPECT_EQ(m_project.GetRepLayout().GetLanguage(), c.written) << c.stored;
    }
}

TEST_F(RepSetupSheetTest, DateFormatAndDiagramType) {
    // A stored date format, the entry it selects, and the format OK writes after the step has
    // switched to the other entry.
    struct Case {
        uint8_t stored;
        int selected; // -1 for none
        uint8_t written;
    };
    // An unknown format selects nothing and stays as stored.
    const Case cases[] = {{0, 0, 1}, {1, 1, 0}, {7, -1, 7}};
    for (const Case& c : cases) {
        CRepLayout& layout = m_project.GetRepLayout();
        layout.SetDateFormat(c.stored);
        layout.SetDiagramType(kDiagramCartesian);
        Run([&] {
            ASSERT_TRUE(m_sheet->SetActivePage(1));
            COrvComboBox& dates = Layout().DateCombo();
            int index = -1;
            // The item data is the format number. GetSelIndex fails when nothing is selected, and
            // only then is -1 used, without asking for the item data.
            EXPECT_EQ(dates.GetSelIndex(index) ? static_cast<int>(dates.GetSelItemData()) : -1,
                      c.selected);
            EXPECT_TRUE(Checked(CRepLayoutPage::kCartesianRadio));
            // Swaps 0 and 1. For the unknown format 7 no entry is chosen, so OK must leave the 7
            // in place.
            if (c.selected >= 0)
                dates.SelectItemData(1 - c.selected);
            ClickBox(CRepLayoutPage::kPolarRadio);
            PressOK();
        });
        EXPECT_EQ(layout.GetDateFormat(), c.written) << int(c.stored);
        EXPECT_EQ(layout.GetDiagramType(), kDiagramPolar);
    }
}

// --- OK and Cancel --------------------------------------------------------------------

TEST_F(RepSetupSheetTest, LayoutOnlyLeavesComponentsAndCalculationsAsTheyWere) {
    // Road offers neither the left view nor the financial data, so these two switches would be
    // cleared if the contents page were committed, as happens when that page is left.
    m_edition = EditionOffer(Edition::Road);
    CRepLayout& layout = m_project.GetRepLayout();
    layout.SetLeftViewFigure(1); // not offered by the edition
    layout.SetFinancial(1);
    layout.SetShowPageNumber(0);
    CPresForms forms;
    forms.SetIncluded(0);
    AddCalc("Second", forms);
    AddCalc("First");
    Run(
        [&] {
            // This box is the page number switch, the one change the test makes.
            ClickBox(12037);
            PressOK();
        },
        false, 1);
    EXPECT_EQ(layout.GetShowPageNumber(), 1);
    EXPECT_EQ(layout.GetLeftViewFigure(), 1);
    EXPECT_EQ(layout.GetFinancial(), 1);
    // The calculations are in neither alphabetical nor any other special order, so a list that was
    // sorted or rebuilt would show.
    EXPECT_EQ(ProjectOrder(), (std::vector<std::string>{"Second", "First"}));
    EXPECT_EQ(m_project.GetCalcs().GetAt(0)->GetReportForms().GetIncluded(), 0);
}

TEST_F(RepSetupSheetTest, DefaultsKeepTheirIncludeSwitch) {
    // The defaults' page does not offer the include switch to the user, so both values have to
    // pass through unchanged.
    for (const int16_t included : {0, 1}) {
        // Starts each pass from fresh forms; otherwise the second pass would toggle the result of
        // the first back again.
        m_defaults.reportForms = CPresForms();
        m_defaults.reportForms.SetIncluded(included);
        Run(
            [&] {
                // The cast holds because Run is called with defaults set to true below.
                auto& page = static_cast<CRepContentsDefPage&>(Contents());
                for (int id : CRepContentsDefPage::kFormBoxes)
                    ClickBox(&page, id);
                PressOK();
            },
            true);
        const CPresForms& forms = m_defaults.reportForms;
        EXPECT_EQ(forms.GetIncluded(), included);
        // Each box toggled: the defaults 1, 0, 1, 0, 0 become 0, 1, 0, 1, 1.
        EXPECT_EQ(forms.GetTextualTable(), 0);
        EXPECT_EQ(forms.GetGraphicalTable(), 1);
        EXPECT_EQ(forms.GetIsoContours(), 0);
        EXPECT_EQ(forms.GetFilledIsoContours(), 1);
        EXPECT_EQ(forms.GetMountainPlot(), 1);
        // The closed sheet still hands out its default forms. They fill in the form marks of the
        // given record but leave its include switch: in the second pass the defaults hold 1 and
        // the 0 given here stays.
        CPresForms given;
        given.SetIncluded(0);
        m_sheet->GetDefaultPresForms(given);
        EXPECT_EQ(given.GetIncluded(), 0);
        EXPECT_EQ(given.GetMountainPlot(), 1);
    }
}

TEST_F(RepSetupSheetTest, CancelWritesNothing) {
    AddCalc("A");
    AddCalc("B");
    // Copies, not references, so that they keep the state from before the run for the comparisons
    // afterwards.
    const CRepLayout before = m_project.GetRepLayout();
    const CRepLayout defaultsBefore = m_defaults.repLayout;
    // Makes one change of each kind: a component, an include box, the order of the calculations
    // and a layout box. The page change in between commits the contents page to the working copy,
    // so Cancel must discard committed changes as well as pending ones.
    EXPECT_EQ(Run([&] {
                  ClickEntry(Contents().IncludedList(), 1, false, true);
                  ASSERT_TRUE(orv::testing::ClickCell(&Grid(), CRepContentsPage::kColIncluded, 1));
                  ASSERT_TRUE(orv::testing::ClickCell(&Grid(), 0, 2));
                  orv::testing::PressKey(VK_UP, false, true);
                  ASSERT_TRUE(m_sheet->SetActivePage(1));
                  ClickBox(12037);
                  orv::testing::Click(m_sheet->GetDlgItem(IDCANCEL));
              }),
              IDCANCEL);
    EXPECT_TRUE(m_project.GetRepLayout().IsEqual(before));
    EXPECT_EQ(ProjectOrder(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(m_project.GetCalcs().GetAt(0)->GetReportForms().GetIncluded(), 1);
    // The same for the defaults, whose contents page has no calculations grid, so moving a
    // component is the change to be discarded.
    EXPECT_EQ(Run(
                  [&] {
                      ClickEntry(Contents().IncludedList(), 1, false, true);
                      orv::testing::Click(m_sheet->GetDlgItem(IDCANCEL));
                  },
                  true),
              IDCANCEL);
    EXPECT_TRUE(m_defaults.repLayout.IsEqual(defaultsBefore));
}

// Pictures of both pages of the project's sheet (Area edition, so that the
// obtrusive-light group shows), of the defaults' contents page and of the
// Road edition's layout page.
TEST_F(RepSetupSheetTest, Screenshots) {
    // Supplies real entries for the language list, so the pictures show it filled with UK
    // selected.
    TempFolder program;
    program.Write("OVI_UK.RPT", "");
    program.Write("OVI_DE.RPT", "");
    m_edition = EditionOffer(Edition::Area, program.Path());
    m_project.GetRepLayout().SetLanguage("UK");
    m_project.GetRepLayout().SetShowObtrusiveLight(1);
    // Gives the grid a row with locked form cells between two editable ones.
    CPresForms off;
    off.SetIncluded(0);
    AddCalc("Working plane");
    AddCalc("Facade", off);
    AddCalc("Parking area");
    const std::string folder = PictureFolder();
    // The steps of this test press no button, so each run ends with Cancel and the next picture
    // starts from the same project.
    Run([&] {
        EXPECT_TRUE(orv::testing::SaveWindowImage(m_sheet.get(), folder + "/rep_contents.png"));
        EXPECT_MATCHES_REFERENCE(folder + "/rep_contents.png");
        ASSERT_TRUE(m_sheet->SetActivePage(1));
        EXPECT_TRUE(orv::testing::SaveWindowImage(m_sheet.get(), folder + "/rep_layout.png"));
        EXPECT_MATCHES_REFERENCE(folder + "/rep_layout.png");
    });
    Run(
        [&] {
            EXPECT_TRUE(orv::testing::SaveWindowImage(m_sheet.get(),
                                                      folder + "/rep_contents_defaults.png"));
        },
        true);
    // The Road edition's layout page, with the Imax group.
    m_edition = EditionOffer(Edition::Road, program.Path());
    // A new run, because the offer is taken when the sheet is built; the language folder stays the
    // same.
    Run([&] {
        ASSERT_TRUE(m_sheet->SetActivePage(1));
        EXPECT_TRUE(orv::testing::SaveWindowImage(m_sheet.get(), folder + "/rep_layout_road.png"));
        EXPECT_MATCHES_REFERENCE(folder + "/rep_layout_road.png");
    });
}

} // namespace
