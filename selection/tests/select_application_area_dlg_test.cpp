// Finding the luminaire database and the application-area dialog on
// fixture databases, headless with the scripted answerer: the browse loop,
// the brand and area lists with their buttons, Open into the add-one-product
// dialog, auto-open, database errors, the download address through a
// scripted URL opener, and a whole database run from the product selector.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/control_ops.h"
#include "controls/orv_combo_box.h"
#include "controls/orv_list_box.h"
#include "controls/settings_store.h"
#include "luminaire_db/db_environment.h"
#include "luminaire_db/orv_database.h"
#include "luminaire_db/tests/db_environment_guard.h"
#include "luminaire_db/tests/db_fixture.h"
#include "platform/answerer.h"
#include "platform/shell_open.h"
#include "platform/testing/file_dialog_input.h"
#include "platform/testing/input_driver.h"
#include "platform/testing/ui_driver.h"
#include "selection/add_luminaire_database_multi_dlg.h"
#include "selection/add_luminaire_database_single_dlg.h"
#include "selection/locate_database.h"
#include "selection/lum_type_selector.h"
#include "selection/luminaire_db_setup.h"
#include "selection/luminaire_products/tests/product_fixture.h"
#include "selection/select_application_area_dlg.h"
#include "selection/tests/selection_ui_fixture.h"

namespace {

using A = CVexSelectApplicationAreaDialog;

// The database's messages as boxes, a settings store of the test's own,
// and a URL opener that records what it is given.
class DatabaseRun : public SelectionUiFixture {
protected:
    // The base fixture comes first; the setup then gets the test's own texts and settings store,
    // and the host gets the same store, so a value set by SetMachineText reaches both.
    void SetUp() override {
        SelectionUiFixture::SetUp();
        std::filesystem::create_directories(ORV_SELECTION_TEST_OUTPUT);
        InstallLuminaireDbSetup(&m_dialogTexts, &m_settings);
        m_host.SetSettings(&m_settings);
        // SetUrlOpener hands back the opener it replaces, which is kept for TearDown. The new one
        // captures this, so it must not stay installed after the fixture is gone.
        m_opener = SetUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            // The address is recorded before the result is given, so a failing opener still leaves
            // an entry in opened.
            return openerSucceeds;
        });
    }
    // The dialog goes first because it was given the selector's pointer and the database object;
    // the selector follows, then the database is closed. The base fixture is torn down last, in
    // the reverse order of SetUp.
    void TearDown() override {
        m_dialog.reset();
        m_selector.reset();
        m_database.Close();
        SetUrlOpener(m_opener);
        SelectionUiFixture::TearDown();
    }

    // The tests call this before Make, so the values are in the store when the dialog is built and
    // run.
    void SetMachineText(const char* name, const std::string& value) {
        m_settings.SetMachineText(A::kSettingsKey, name, value);
    }

    // The dialog on the path (the database not yet open).
    void Make(const std::string& path, int mode = A::kModeOne) {
        // The dialog gets m_path, not the argument: after browsing to another file it leaves the
        // new path in this member, where the tests read it.
        m_path = path;
        m_selector = std::make_unique<CVexLuminaireTypeSelectorDatabase>(path, nullptr, &m_host);
        m_dialog = std::make_unique<A>(m_path, m_database, nullptr, m_selector.get(), mode);
    }
    // Runs the dialog: the steps inside it, then Close unless it ended.
    int Run(std::function<void()> steps) {
        // DoModal blocks until the dialog ends, so the steps are posted first and run inside its
        // message loop. Callers may capture locals by reference, since Run does not return before
        // the steps are done.
        orv::testing::PostTask([this, steps = std::move(steps)] {
            orv::testing::ActivateWindow(m_dialog.get());
            steps();
            // The steps may have ended the dialog themselves; Close is sent only while it is still
            // the top modal window, and without it DoModal would not return.
            if (orv::testing::ModalWindow() == m_dialog.get())
                Command(A::kClose);
        });
        return m_dialog->DoModal();
    }
    // The add-one-product dialog that the next action opens: the step runs
    // in it, then it closes.
    void InNextAddDialog(std::function<void(CVexAddLuminaireDatabaseSingleDlg&)> step) {
        // Must be called before the action that opens the dialog: that action blocks in the add
        // dialog's own loop, and the posted task runs there.
        orv::testing::PostTask([this, step = std::move(step)] {
            auto* add =
                dynamic_cast<CVexAddLuminaireDatabaseSingleDlg*>(orv::testing::ModalWindow());
            // Leaves only this task, not the test; the cast is null when another window, such as
            // the area dialog itself, is the modal one.
            ASSERT_NE(add, nullptr);
            ++addDialogs;
            step(*add);
            // Ends the inner loop so that the command which opened the add dialog can return to
            // the test's steps.
            add->EndDialog(IDCANCEL);
        });
    }
    // Sends the notification a control would send and returns when the dialog has handled it. It
    // does not change the control, so a selection has to be made before its change code is sent.
    void Command(int id, int code = BN_CLICKED) const {
        m_dialog->SendMessage(WM_COMMAND, MAKEWPARAM(id, code), 0);
    }
    COrvListBox* Areas() const {
        return static_cast<COrvListBox*>(m_dialog->GetDlgItem(A::kAreas));
    }
    COrvComboBox* Brands() const {
        return static_cast<COrvComboBox*>(m_dialog->GetDlgItem(A::kBrands));
    }
    // Gives the texts in the order shown, so comparing the result also checks the sorting.
    std::vector<std::string> AreaTexts() const {
        std::vector<std::string> texts;
        for (int i = 0; i < Areas()->GetCount(); ++i)
            texts.push_back(Areas()->GetItemText(i));
        return texts;
    }
    std::vector<std::string> BrandTexts() const {
        std::vector<std::string> texts;
        for (int i = 0; i < Brands()->GetCount(); ++i)
            texts.push_back(Brands()->GetItemText(i));
        return texts;
    }
    int State(int id) const { return GetControlWindowState(m_dialog->GetDlgItem(id)); }
    int DefaultButton() const { return GetDialogDefaultButton(m_dialog.get()); }
    // Selecting from code raises no LBN_SELCHANGE, so it is sent by hand; without it the dialog
    // would not update its buttons.
    void PickArea(const std::string& text) const {
        Areas()->SelectItemByText(text, TRUE, FALSE);
        Command(A::kAreas, LBN_SELCHANGE);
    }
    static std::string Text(int number) { return GetControlText(number); }
    static std::string WorkingFolder() { return std::filesystem::current_path().string(); }

    CMemorySettingsStore m_settings;
    TestHost m_host;
    // Shared with the dialog made by Make, which changes it when another database is chosen.
    std::string m_path;
    // Starts closed; the dialog opens it and closes it again when it is destroyed.
    COrvDatabase m_database;
    std::unique_ptr<CVexLuminaireTypeSelectorDatabase> m_selector;
    std::unique_ptr<A> m_dialog;
    // The addresses given to the opener, in order; a test that downloads more than once clears it
    // between the runs.
    std::vector<std::string> opened;
    // What the scripted opener answers; false plays a system that cannot open the address.
    bool openerSucceeds = true;
    // Counts the add dialogs met by InNextAddDialog, so an unchanged count shows that no further
    // one was handled.
    int addDialogs = 0;

private:
    // Declared after m_settings and so destroyed before it: the installed sources are replaced
    // while the store they were given still exists.
    DbEnvironmentGuard m_dbEnvironment; // puts back the sink and sources installed
    UrlOpener m_opener;
};

// A flat database whose Table3 names these areas (repeats included).
std::string FlatAreas(const std::vector<std::string>& areas) {
    // Each entry becomes one row, so a repeated area gives repeated rows and an empty list gives a
    // table without areas.
    DbFixture db("flat.mdb");
    db.CreateSchema(DbGeneration::Flat);
    for (const std::string& area : areas)
        db.Insert("Table3", {"appl"}, {area});
    // Closed before the path is handed out, so the dialog opens a finished file that no fixture
    // connection holds.
    db.Close();
    return db.Path();
}

// A relational database of kind 3 ("1.1") with the Version values given:
// brands B2 "Zeta" (sequence 2) and B1 "Alpha" (sequence 1), or B1 alone;
// B1 has families in INTL and INDL, B2 in STRL. Area texts: INTL in
// German and English, INDL in English only.
std::string RelationalAreas(bool twoBrands, const std::vector<std::string>& version = {
                                                "1.1", "GB", "830", "2024-05-01", "P7"}) {
    DbFixture db("relational.mdb");
    db.CreateSchema(DbGeneration::Relational);
    // The values go into the five columns below by position: version, country, colour, date,
    // portfolio. A caller's list must have all five in that order.
    std::vector<DbValue> values(version.begin(), version.end());
    db.Insert("Version",
              {"Version", "CountryCode", "PreferredColour", "CreationDate", "PortfolioCode"},
              values);
    const std::vector<std::string> brand = {"BrandCode", "BrandName", "BrandSequence"};
    // Zeta is inserted before Alpha although its sequence is 2, so a list in insertion order would
    // differ from one in sequence order.
    if (twoBrands)
        db.Insert("Brand", brand, {std::string("B2"), std::string("Zeta"), int64_t{2}});
    db.Insert("Brand", brand, {std::string("B1"), std::string("Alpha"), int64_t{1}});
    const std::vector<std::string> family = {"BrandCode", "FamilyCode", "FamilyName",
                                             "MainApplicationArea"};
    db.Insert("CommercialFamily", family,
              {std::string("B1"), std::string("F1"), std::string("Office"), std::string("INTL")});
    db.Insert("CommercialFamily", family,
              {std::string("B1"), std::string("F2"), std::string("Hall"), std::string("INDL")});
    // Inserted even when B2 has no row in Brand. With one brand the area STRL then belongs to a
    // family of another brand code and must not show in the list.
    db.Insert("CommercialFamily", family,
              {std::string("B2"), std::string("F9"), std::string("Road"), std::string("STRL")});
    const std::vector<std::string> lang = {"ApplicationAreaName", "LanguageCode",
                                           "ApplicationAreaLang"};
    // The German row of INTL comes before the English one, so taking simply the first row found
    // would show "Innen" to an English user.
    db.Insert("ApplicationAreaLang", lang,
              {std::string("INTL"), std::string("DE"), std::string("Innen")});
    db.Insert("ApplicationAreaLang", lang,
              {std::string("INTL"), std::string("UK"), std::string("Interior")});
    db.Insert("ApplicationAreaLang", lang,
              {std::string("INDL"), std::string("UK"), std::string("Industry")});
    db.Insert("ApplicationAreaLang", lang,
              {std::string("STRL"), std::string("UK"), std::string("Street")});
    db.Close();
    return db.Path();
}

// --- finding the database ---

TEST_F(DatabaseRun, LocateBrowsesUntilAFileOpensOrTheUserCancels) {
    const std::string good = RelationalAreas(false);
    const std::string refused = TestFolder() + "/refused.mdb";
    // The file exists but its content is plain text, so the open fails later than for the missing
    // file and gives message 160 instead of the not-found text.
    std::ofstream(refused) << "not a database";
    const std::string missing = TestFolder() + "/missing.mdb";
    // Also expected as the start folder after the refused file, so both files have to lie in the
    // same folder.
    const std::string folder = std::filesystem::path(good).parent_path().string();
    struct Browse {
        std::string folder; // where the browse dialog starts
        std::string name;   // its file-name field
        std::string answer; // the file chosen, empty for Cancel
    };
    // One call of LocateLuminaireDatabase: its two inputs, the browse dialogs it should raise in
    // order, the boxes, and the result with the path left behind.
    struct Case {
        const char* what;
        bool alwaysBrowse;
        std::string path;
        std::vector<Browse> browses;
        std::vector<std::string> boxes;
        bool result;
        std::string finalPath;
    };
    // In the last case the path is empty, so the first browse starts in the working folder. The
    // choice refused.mdb gives 160 and the second browse starts in that file's folder with its
    // name preset; there the good file is chosen and the call returns true.
    const std::vector<Case> cases = {
        {"an existing database opens at once", false, good, {}, {}, true, good},
        {"a missing file: a message naming it, then the working folder with no name",
         false,
         missing,
         {{WorkingFolder(), "", good}},
         {"The luminaire database " + missing + " was not found."},
         true,
         good},
        {"a refused file: 160, then its folder with the path, Cancel empties the path",
         false,
         refused,
         {{folder, "refused.mdb", ""}},
         {Message(160)},
         false,
         ""},
        {"always browse: the path's folder with the path preset",
         true,
         good,
         {{folder, "relational.mdb", good}},
         {},
         true,
         good},
        {"a refused choice: 160, then browsing again from the file chosen",
         true,
         "",
         {{WorkingFolder(), "", refused}, {folder, "refused.mdb", good}},
         {Message(160)},
         true,
         good},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the script of the case before, so that the questions counted below belong to this
        // case alone.
        Answerer::Reset();
        for (const Browse& b : c.browses) {
            // The answers are queued before the call because the browse dialogs run inside it, one
            // answer for each dialog in order.
            if (b.answer.empty())
                Answerer::Press(IDCANCEL);
            else
                Answerer::Choose(b.answer);
        }
        // A copy, because the call writes the chosen path, or an empty one after Cancel, back into
        // its argument.
        std::string path = c.path;
        // New for each case, so no case starts with the database of the one before still open.
        COrvDatabase database;
        EXPECT_EQ(LocateLuminaireDatabase(c.alwaysBrowse, path, database), c.result);
        EXPECT_EQ(database.IsOpen(), c.result);
        EXPECT_EQ(path, c.finalPath);
        EXPECT_EQ(TakeBoxes(), c.boxes);
        const std::vector<AnswererQuestion>& asked = Answerer::Questions();
        // Fatal, because the loop indexes browses by the question number. The count also catches a
        // browse too many, or one left out.
        ASSERT_EQ(asked.size(), c.browses.size());
        for (size_t i = 0; i < asked.size(); ++i) {
            EXPECT_EQ(asked[i].kind, "open file dialog");
            EXPECT_EQ(asked[i].caption, Text(2611));
            EXPECT_EQ(asked[i].text, c.browses[i].folder);
            EXPECT_EQ(asked[i].value, c.browses[i].name);
        }
    }
}

TEST(DatabaseBrowseFolder, FallsBackFromThePathsFolderToTheWorkingFolder) {
    const std::string folder = TestFolder();
    // No x.mdb has been created: the folder of the path counts, not whether the file itself is
    // there.
    EXPECT_EQ(DatabaseBrowseFolder(folder + "/x.mdb"), folder);
    const std::string working = std::filesystem::current_path().string();
    EXPECT_EQ(DatabaseBrowseFolder(""), working);
    EXPECT_EQ(DatabaseBrowseFolder(folder + "/no such folder/x.mdb"), working);
    // No cut at 256 or 260 characters.
    const std::string deep = folder + "/" + std::string(120, 'a') + "/" + std::string(120, 'b') +
                             "/" + std::string(60, 'c');
    // The folder must exist or the fallback would hide the result. Its three names and their
    // slashes add 303 characters to the test folder, past both limits, while each name alone stays
    // short enough for the file system.
    std::filesystem::create_directories(deep);
    EXPECT_EQ(DatabaseBrowseFolder(deep + "/x.mdb"), deep);
}

// The browse dialog lists every kind of luminaire database under its first
// filter, the shipped SQLite file among them, and a click on one chooses it.
TEST_F(DatabaseRun, BrowseListsSqliteAndAccessDatabases) {
    const std::filesystem::path folder = std::filesystem::path(TestFolder()) / "browse_kinds";
    // Removes what an earlier run left, so the folder holds just the five files created here.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const struct {
        const char* name;
        bool listed;
    } files[] = {{"orvalite.db", true},
                 {"catalogue.sqlite", true},
                 {"catalogue.sqlite3", true},
                 {"old catalogue.mdb", true},
                 {"notes.txt", false}};
    // The content is no database at all, so being listed can depend only on the file name.
    for (const auto& f : files)
        std::ofstream(folder / f.name) << "x";
    std::vector<bool> listed;
    Answerer::Reset();
    // Runs while the browse dialog is up. Each click tells whether the name was in the list,
    // giving one entry per file in the order of the table.
    Answerer::Act([&] {
        for (const auto& f : files)
            listed.push_back(orv::testing::ClickListedFile(f.name));
        // Every successful click moves the choice, and the last listed file in the loop is "old
        // catalogue.mdb"; this click brings the choice back to the file expected below.
        orv::testing::ClickListedFile("orvalite.db");
    });
    // Queued after the clicks, so the dialog is confirmed only when they are done.
    Answerer::Press(IDOK);
    CVexDatabaseBrowseDialog dialog("", folder.string(), nullptr);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    ASSERT_EQ(listed.size(), std::size(files));
    for (size_t i = 0; i < listed.size(); ++i)
        EXPECT_EQ(listed[i], files[i].listed) << files[i].name;
    EXPECT_EQ(dialog.GetChosenPath(), (folder / "orvalite.db").string());
}

// --- the lists and the buttons ---

TEST_F(DatabaseRun, FlatDatabaseHasNoBrandsAndTheDistinctAreasOfItsTable) {
    SetMachineText("Homepage", "https://example.test/");
    SetMachineText("Database Download Page", "db/download.html");
    // STRL stands twice but may be listed once; XYZW is a code without a text of its own, so four
    // rows make three lines.
    Make(FlatAreas({"STRL", "INTL", "STRL", "XYZW"}));
    Run([this] {
        EXPECT_EQ(m_dialog->GetDlgItem(A::kPath)->GetWindowText(), m_path);
        EXPECT_TRUE(BrandTexts().empty());
        EXPECT_EQ(State(A::kBrands), kStateDisabled);
        // Fixed texts, sorted; an unknown code shows itself.
        std::vector<std::string> expected = {Text(231), Text(232), "XYZW"};
        // The texts come from the string table, so their order is worked out here rather than
        // written down.
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(AreaTexts(), expected);
        EXPECT_EQ(State(A::kSelectAll), kStateEnabled);
        EXPECT_EQ(State(A::kOpen), kStateDisabled);
        // With areas present but none selected, Select All is the default; the other tests show it
        // passing to Open on a selection and to Close when there are no areas.
        EXPECT_EQ(DefaultButton(), A::kSelectAll);
        Command(A::kDownload);
        EXPECT_EQ(opened, (std::vector<std::string>{"https://example.test/db/download.html"}))
            << "no query for a flat database";
        EXPECT_TRUE(TakeBoxes().empty());
    });
}

TEST_F(DatabaseRun, RelationalBrandsInSequenceAreasInTheLanguageSorted) {
    // Set before the dialog is made, since the language decides which text of each area is loaded.
    m_host.SetLanguage("DE");
    Make(RelationalAreas(true));
    Run([this] {
        EXPECT_EQ(BrandTexts(), (std::vector<std::string>{"Alpha", "Zeta"}));
        EXPECT_EQ(State(A::kBrands), kStateEnabled);
        EXPECT_EQ(AreaTexts(), (std::vector<std::string>{"Industry", "Innen"}))
            << "the English text stands in for a missing German one";
        EXPECT_EQ(State(A::kOpen), kStateDisabled);
        PickArea("Innen");
        EXPECT_EQ(State(A::kOpen), kStateEnabled);
        EXPECT_EQ(DefaultButton(), A::kOpen);

        // SetCurSel raises no notification, so CBN_SELCHANGE is sent by hand. Index 1 is Zeta,
        // code B2, whose one family is in STRL.
        Brands()->SetCurSel(1);
        Command(A::kBrands, CBN_SELCHANGE);
        EXPECT_EQ(AreaTexts(), (std::vector<std::string>{"Street"}));
        // Refilling the list drops the selection of "Innen", so Open must be disabled again and
        // the default must move back.
        EXPECT_EQ(State(A::kOpen), kStateDisabled);
        EXPECT_EQ(DefaultButton(), A::kSelectAll);
    });
}

TEST_F(DatabaseRun, OneBrandIsReadOnlyAndNoAreasLeaveCloseAsDefault) {
    Make(RelationalAreas(false));
    Run([this] {
        // A single brand leaves nothing to choose, but unlike the empty list of a flat database it
        // is still shown, read-only instead of disabled.
        EXPECT_EQ(State(A::kBrands), kStateReadOnly);
        EXPECT_EQ(AreaTexts(), (std::vector<std::string>{"Industry", "Interior"}));
    });
    // Replaces the dialog of the first part with one on a database that opens properly but has no
    // areas.
    Make(FlatAreas({}));
    Run([this] {
        EXPECT_EQ(State(A::kSelectAll), kStateDisabled);
        EXPECT_EQ(State(A::kOpen), kStateDisabled);
        EXPECT_EQ(DefaultButton(), A::kClose);
    });
}

TEST_F(DatabaseRun, OpenHandsTheSelectedCodesInListOrderToTheAddDialog) {
    Make(RelationalAreas(true));
    std::vector<std::string> areas;
    std::string brand;
    Run([&] {
        Command(A::kSelectAll);
        EXPECT_EQ(DefaultButton(), A::kOpen);
        // Prepared before Open is sent, because that command returns only after the add dialog has
        // closed.
        InNextAddDialog([&](CVexAddLuminaireDatabaseSingleDlg& add) {
            areas = add.GetApplicationAreas();
            brand = add.GetBrandCode();
        });
        Command(A::kOpen);
        // The add dialog has ended by now, so the area dialog must be the top modal window again.
        EXPECT_EQ(orv::testing::ModalWindow(), m_dialog.get()) << "stays open after";
    });
    EXPECT_EQ(addDialogs, 1);
    // No brand was picked: B1 is Alpha, first in sequence and so the one selected at the start.
    EXPECT_EQ(brand, "B1");
    // "Industry" before "Interior".
    EXPECT_EQ(areas, (std::vector<std::string>{"INDL", "INTL"}));
}

TEST_F(DatabaseRun, WithMultipleSelectionTheRunOpensTheAddManyDialog) {
    const std::string path = RelationalAreas(false);
    m_host.SetMultipleSelection(true);
    CListLumType target;
    bool many = false;
    // Run is not used here, because SelectLuminaireTypes makes the area dialog itself. The steps
    // find it as the modal window and must end it, or the call at the end would not return.
    orv::testing::PostTask([&] {
        auto* areas = dynamic_cast<A*>(orv::testing::ModalWindow());
        ASSERT_NE(areas, nullptr);
        areas->SendMessage(WM_COMMAND, MAKEWPARAM(A::kSelectAll, BN_CLICKED), 0);
        // Captures areas, a local of the outer step, by reference. It stays valid because the Open
        // command below blocks until the add dialog has ended, and this task runs inside that
        // time.
        orv::testing::PostTask([&] {
            CWnd* add = orv::testing::ModalWindow();
            // Only the kind of dialog is noted here; it is ended whichever kind it is, so a wrong
            // one fails the check at the end instead of leaving the test waiting.
            many = dynamic_cast<CVexAddLuminaireDatabaseMultiDlg*>(add) != nullptr;
            static_cast<CDialog*>(add)->EndDialog(IDCANCEL);
            areas->SendMessage(WM_COMMAND, MAKEWPARAM(A::kClose, BN_CLICKED), 0);
        });
        areas->SendMessage(WM_COMMAND, MAKEWPARAM(A::kOpen, BN_CLICKED), 0);
    });
    m_host.SelectLuminaireTypes(EInputFormat::DatabaseNamed, path, nullptr, &target);
    EXPECT_TRUE(many);
}

TEST_F(DatabaseRun, AutoOpenOpensTheAddDialogForAllAreasThenCloses) {
    m_host.SetAutoOpenAreas(true);
    Make(RelationalAreas(false));
    std::vector<std::string> areas;
    // Posted before DoModal, with no Open command anywhere: the add dialog has to be opened by the
    // area dialog itself for this step to find it.
    InNextAddDialog(
        [&](CVexAddLuminaireDatabaseSingleDlg& add) { areas = add.GetApplicationAreas(); });
    // No Close is sent in this part, so returning at all shows that the area dialog ended by
    // itself after the add dialog.
    EXPECT_EQ(m_dialog->DoModal(), IDOK);
    EXPECT_EQ(areas, (std::vector<std::string>{"INDL", "INTL"}));
    m_dialog.reset();
    EXPECT_FALSE(m_database.IsOpen()) << "closed when the dialog goes";

    // Without areas the dialog stays open.
    Make(FlatAreas({}));
    bool stayedOpen = false;
    // IDOK here comes from the Close sent by Run, so the result alone cannot tell the two ways of
    // ending apart; stayedOpen does.
    EXPECT_EQ(Run([&] { stayedOpen = orv::testing::ModalWindow() == m_dialog.get(); }), IDOK);
    EXPECT_TRUE(stayedOpen);
    // Still the one of the first part: no add dialog was handled for the database without areas.
    EXPECT_EQ(addDialogs, 1);
}

TEST_F(DatabaseRun, DatabaseErrorWhileFillingGives160AndEmptyLists) {
    {
        DbFixture broken("broken.mdb");
        broken.MakeRelational("1.1");
        // The brand row is readable, so the fill can get as far as the brands; the list must be
        // empty all the same after the error.
        broken.Insert("Brand", {"BrandCode", "BrandName", "BrandSequence"},
                      {std::string("B1"), std::string("Alpha"), int64_t{1}});
        // The file still opens as a relational database, and the error comes only when the
        // families are asked for.
        broken.Exec("DROP TABLE CommercialFamily");
        broken.Close();
        Make(broken.Path());
    }
    Run([this] {
        EXPECT_EQ(TakeBoxes(), (std::vector<std::string>{Message(160)}));
        EXPECT_TRUE(BrandTexts().empty());
        EXPECT_TRUE(AreaTexts().empty());
        // The path field is emptied along with the lists, so the dialog does not name a database
        // it could not show.
        EXPECT_EQ(m_dialog->GetDlgItem(A::kPath)->GetWindowText(), "");
        EXPECT_EQ(DefaultButton(), A::kClose);
    });
}

TEST_F(DatabaseRun, WithoutHomepageDownloadIsHiddenAndBrowseCentred) {
    // The page alone is set. Without a homepage there is no address to join it to, so the button
    // is hidden.
    SetMachineText("Database Download Page", "db/download.html");
    Make(RelationalAreas(false));
    Run([this] {
        EXPECT_EQ(State(A::kDownload), kStateHidden);
        // All three rectangles are taken relative to the dialog, so their edges can be compared
        // directly.
        const CRect browse = GetControlRectIn(m_dialog.get(), m_dialog->GetDlgItem(A::kBrowse));
        const CRect download = GetControlRectIn(m_dialog.get(), m_dialog->GetDlgItem(A::kDownload));
        const CRect group =
            GetControlRectIn(m_dialog.get(), m_dialog->GetDlgItem(A::kDatabaseGroup));
        EXPECT_LT(browse.right, download.left) << "moved halfway, not onto Download";
        // The centres may differ by up to 2 pixels, which leaves room for the rounding of the
        // halves.
        EXPECT_NEAR((browse.left + browse.right) / 2, (group.left + group.right) / 2, 2);
        EXPECT_TRUE(orv::testing::SaveWindowImage(m_dialog.get(), ORV_SELECTION_TEST_OUTPUT
                                                  "/application_area_no_download.png"));
    });
}

TEST_F(DatabaseRun, BrowseToTheOpenDatabaseChangesNothing) {
    // Created before the dialog runs, so that it is there to be chosen by name in the browse
    // dialog further down.
    const std::string other = FlatAreas({"INTL"});
    Make(RelationalAreas(false));
    Run([&] {
        // Answers the next browse dialog, so it has to come before the Browse command that raises
        // it.
        Answerer::Choose(m_path);
        Command(A::kBrowse);
        EXPECT_TRUE(TakeBoxes().empty()) << "no 160 for the file held open";
        EXPECT_TRUE(m_database.IsOpen());
        EXPECT_EQ(AreaTexts().size(), 2u);
        // A bare name, resolved in the folder where the browse dialog starts; the dialog must
        // still end up with the full path.
        Answerer::Choose("flat.mdb");
        Command(A::kBrowse);
        EXPECT_EQ(m_path, other);
        EXPECT_EQ(m_dialog->GetDlgItem(A::kPath)->GetWindowText(), other);
        EXPECT_EQ(AreaTexts(), (std::vector<std::string>{Text(231)}));
        // LocateLuminaireDatabase empties the path on Cancel, as its own test shows; the dialog
        // must keep both its path and its open database.
        Answerer::Press(IDCANCEL);
        Command(A::kBrowse);
        EXPECT_EQ(m_path, other) << "Cancel keeps the dialog's path";
        EXPECT_TRUE(m_database.IsOpen());
    });
}

// --- the download address ---

TEST_F(DatabaseRun, DownloadAddressIsAnEncodedWebAddressOrMessage314) {
    // The query takes the second, fourth and fifth value as country, date and portfolio; the
    // version and the colour do not appear in it.
    const std::vector<std::string> plainVersion = {"1.1", "GB", "830", "2024-05-01", "P7"};
    // Characters that would break up a query: "G&B" must become G%26B, the space %20, the equals
    // sign %3D, and the accented letter its two UTF-8 bytes, %C3%A9.
    const std::vector<std::string> oddVersion = {"1.1", "G&B", "830", "2024 05=01", "P\u00E9"};
    struct Case {
        const char* what;
        std::string homepage;
        std::string page;
        std::string language;
        std::vector<std::string> version;
        bool openerSucceeds;
        std::string url; // empty: message 314 and nothing opened
    };
    const std::vector<Case> cases = {
        {"the two values joined with the query", "https://example.test/", "db/get", "UK",
         plainVersion, true,
         "https://example.test/db/get?language=UK&country=GB&date=2024-05-01&portfolio=P7"},
        {"query values percent-encoded", "http://example.test/", "db/get", "a&b=c d", oddVersion,
         true,
         "http://example.test/db/get?language=a%26b%3Dc%20d&country=G%26B&date=2024%2005%3D01&"
         "portfolio=P%C3%A9"},
        {"a file address is refused", "file:///etc/", "passwd", "UK", plainVersion, true, ""},
        {"a script address is refused", "javascript:", "alert(1)", "UK", plainVersion, true, ""},
        {"a failing opener", "https://example.test/", "db/get", "UK", plainVersion, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetMachineText("Homepage", c.homepage);
        SetMachineText("Database Download Page", c.page);
        m_host.SetLanguage(c.language);
        openerSucceeds = c.openerSucceeds;
        opened.clear();
        // The version row is part of the database, so each case builds its own before the dialog
        // is made.
        Make(RelationalAreas(false, c.version));
        Run([&] {
            // Enabled even for an address that will be refused, because the button depends on the
            // settings being there and the address is judged on the click.
            EXPECT_EQ(State(A::kDownload), kStateEnabled);
            Command(A::kDownload);
            if (c.url.empty()) {
                EXPECT_EQ(TakeBoxes(), (std::vector<std::string>{Message(314)}));
                // A refused address must not reach the opener. A failing opener has been called
                // and has recorded the address, so its list is not checked.
                if (c.openerSucceeds) {
                    EXPECT_TRUE(opened.empty());
                }
            } else {
                EXPECT_EQ(opened, (std::vector<std::string>{c.url}));
                EXPECT_TRUE(TakeBoxes().empty());
            }
        });
        // Destroying the dialog closes the database, so the next case can write its file anew.
        m_dialog.reset();
    }
}

TEST_F(DatabaseRun, PictureOfTheDialog) {
    SetMachineText("Homepage", "https://example.test/");
    SetMachineText("Database Download Page", "db/download.html");
    Make(RelationalAreas(true));
    Run([this] {
        // Selects an area first, so the picture shows the state with Open enabled and as the
        // default button.
        PickArea("Interior");
        EXPECT_TRUE(orv::testing::SaveWindowImage(m_dialog.get(), ORV_SELECTION_TEST_OUTPUT
                                                  "/application_area.png"));
        // The database field shows this run's temporary folder: what the
        // picture shows is checked by the controls, not against a reference.
        EXPECT_EQ(m_dialog->GetDlgItem(A::kPath)->GetWindowText(), m_path);
        EXPECT_EQ(m_dialog->GetDlgItem(A::kBrands)->GetWindowText(), "Alpha");
        EXPECT_EQ(AreaTexts(), (std::vector<std::string>{"Industry", "Interior"}));
        EXPECT_EQ(State(A::kDownload), kStateEnabled) << "a homepage is set";
        EXPECT_EQ(State(A::kOpen), kStateEnabled);
        EXPECT_EQ(DefaultButton(), A::kOpen) << "an area is picked";
    });
}

// The area list reached by Tab shows its current item, the line that Space
// picks: it is framed while the list has the focus.
TEST_F(DatabaseRun, TabToTheAreasShowsTheLineThatSpacePicks) {
    Make(RelationalAreas(false));
    Run([this] {
        COrvListBox* areas = Areas();
        ASSERT_EQ(areas->GetCount(), 2);
        // A known starting point, so that the list is reached by Tab itself and not by where the
        // focus happened to be.
        m_dialog->GetDlgItem(A::kBrowse)->SetFocus();
        // Ten steps at most: if Tab does not reach the list, the check below fails instead of the
        // loop running forever.
        for (int i = 0; i < 10 && CWnd::GetFocus() != areas; ++i)
            orv::testing::KeyClick(VK_TAB);
        ASSERT_EQ(CWnd::GetFocus(), areas);
        EXPECT_TRUE(orv::testing::SaveWindowImage(m_dialog.get(), ORV_SELECTION_TEST_OUTPUT
                                                  "/application_area_by_tab.png"));
        // The caret can stand on a line while nothing is selected, which is the state a user meets
        // after Tab.
        const int current = areas->GetCaretIndex();
        ASSERT_GE(current, 0);
        int width = 0, height = 0;
        // The pixels come row by row, so the point (x, y) is at y * width + x.
        const std::vector<COLORREF> focused = orv::testing::WindowPixels(areas, &width, &height);
        // The current line's frame goes with the focus; nothing is selected.
        CRect line;
        areas->GetItemRect(current, &line);
        // Moves the focus away and changes nothing else, so the pixels that differ within the line
        // are those of the focus frame.
        orv::testing::KeyClick(VK_TAB);
        ASSERT_NE(CWnd::GetFocus(), areas);
        const std::vector<COLORREF> left = orv::testing::WindowPixels(areas, &width, &height);
        int framed = 0;
        // Kept within the picture, since the rectangle of a line may reach past the visible part
        // of the list.
        for (int y = std::max(0, line.top); y < std::min(height, line.bottom); ++y)
            for (int x = 0; x < width; ++x)
                framed += focused[static_cast<size_t>(y * width + x)] !=
                          left[static_cast<size_t>(y * width + x)];
        // Comparing with the width rules out a mere underline. A line of 200 by 16 has an outline
        // of 428 pixels, so even a dotted frame changes about 214, while one edge changes at most
        // 200.
        EXPECT_GT(framed, line.Width()) << "a frame around the current line";
        EXPECT_EQ(areas->GetSelCount(), 0);
        // Back to the list: Space picks the framed line, and only it.
        orv::testing::KeyClick(VK_TAB, true);
        ASSERT_EQ(CWnd::GetFocus(), areas);
        orv::testing::KeyClick(VK_SPACE);
        // Greater than zero means selected; zero means not selected and a negative value an error.
        EXPECT_GT(areas->GetSel(current), 0);
        EXPECT_EQ(areas->GetSelCount(), 1);
        EXPECT_EQ(State(A::kOpen), kStateEnabled);
    });
}

// --- a whole run ---

TEST_F(DatabaseRun, ARunGoesFromTheDatabaseToATypeInTheHost) {
    const std::string path = MakeRelationalDatabase("1.0", 64);
    CListLumType target;
    // The same nesting as in the add-many test: the outer step runs in the area dialog, the inner
    // one in the add dialog that its Open command brings up.
    orv::testing::PostTask([&] {
        auto* areas = dynamic_cast<A*>(orv::testing::ModalWindow());
        ASSERT_NE(areas, nullptr);
        areas->SendMessage(WM_COMMAND, MAKEWPARAM(A::kSelectAll, BN_CLICKED), 0);
        orv::testing::PostTask([&] {
            auto* add =
                dynamic_cast<CVexAddLuminaireDatabaseSingleDlg*>(orv::testing::ModalWindow());
            ASSERT_NE(add, nullptr);
            using S = CVexAddLuminaireDatabaseSingleDlg;
            auto* families = static_cast<COrvComboBox*>(add->GetDlgItem(S::kFamilyName));
            // SelectString gives a negative value when no entry begins with the text; going on
            // would choose nothing, so the failure is fatal to the step.
            ASSERT_GE(families->SelectString("Office"), 0);
            // The order matters from here: the family's change notification comes before the first
            // line of the optics list is picked, and that pick is notified before Add, which needs
            // a chosen product.
            add->SendMessage(WM_COMMAND, MAKEWPARAM(S::kFamilyName, CBN_SELCHANGE), 0);
            auto* optics = static_cast<COrvListBox*>(
                add->GetDlgItem(CVexAddLuminaireDatabaseSingleDlg::kDistributors));
            optics->SelectItem(0, TRUE, FALSE);
            add->SendMessage(
                WM_COMMAND,
                MAKEWPARAM(CVexAddLuminaireDatabaseSingleDlg::kDistributors, LBN_SELCHANGE), 0);
            EXPECT_NE(add->GetLumType(), nullptr) << "the one product is chosen";
            // Add passes the product on while the dialog stays open, so the dialog is ended
            // separately; Cancel must not take back what was added.
            add->SendMessage(WM_COMMAND,
                             MAKEWPARAM(CVexAddLuminaireDatabaseSingleDlg::kAdd, BN_CLICKED), 0);
            add->EndDialog(IDCANCEL);
            // Closes the area dialog as well, which lets SelectLuminaireTypes return to the test.
            areas->SendMessage(WM_COMMAND, MAKEWPARAM(A::kClose, BN_CLICKED), 0);
        });
        areas->SendMessage(WM_COMMAND, MAKEWPARAM(A::kOpen, BN_CLICKED), 0);
    });
    m_host.SelectLuminaireTypes(EInputFormat::DatabaseNamed, path, nullptr, &target);
    // One Add has to give exactly one type in the host, after both dialogs are gone.
    EXPECT_EQ(m_host.Types().GetCount(), 1);
    EXPECT_TRUE(TakeBoxes().empty());
}

} // namespace
