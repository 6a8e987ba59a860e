// The add-many-products dialog on fixture databases, headless: family
// filters, ballast "X" without a choice, colours and the preferred colour,
// the runs of records of one product, the three lists with Invert, the
// selected list, and Add with message 299, one hand-over and the progress
// range; a database error during Add. A picture of the dialog.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/control_ops.h"
#include "controls/control_text.h"
#include "controls/orv_combo_box.h"
#include "controls/orv_list_box.h"
#include "luminaire_db/db_environment.h"
#include "luminaire_db/orv_database.h"
#include "luminaire_db/tests/db_environment_guard.h"
#include "luminaire_db/tests/db_fixture.h"
#include "platform/answerer.h"
#include "platform/testing/input_driver.h"
#include "platform/testing/ui_driver.h"
#include "selection/add_luminaire_database_multi_dlg.h"
#include "selection/lum_type_selector.h"
#include "selection/luminaire_db_setup.h"
#include "selection/luminaire_products/tests/product_fixture.h"
#include "selection/tests/selection_ui_fixture.h"

namespace {

using M = CVexAddLuminaireDatabaseMultiDlg;

// Family F1 "Office" of brand B1 (kind 2): H1 "---" UP with 2 x L1 (the
// fixture's product), H2 "OPT" DOWN with 2 x L1, and H1 "---" without
// position with 1 x L2 measured under a code that has no measurement. L1
// on gear A comes in N/A, 830 and 840; L2 in N/A only.
std::string ManyProducts() {
    DbFixture db("many.mdb");
    FillRelationalDatabase(db, "1.0", 64);
    db.Insert("Housing",
              {"BrandCode", "HousingName", "FamilyCode", "GeometricType", "GeometricLength1",
               "GeometricLength2"},
              {std::string("B1"), std::string("H2"), std::string("F1"), int64_t{2}, 0.3, 0.1});
    db.Insert("HousingOptics",
              {"BrandCode", "HousingName", "OpticName", "OpticalType", "Surface76", "PictureCode"},
              {std::string("B1"), std::string("H2"), std::string("OPT"), int64_t{0}, 5000.0,
               std::string("P1")});
    // The column order is shared by the two inserts below, so their values must follow it one by
    // one.
    const std::vector<std::string> product = {"BrandCode",       "HousingName",      "OpticName",
                                              "LampName",        "NrOfLamps",        "GearCode",
                                              "MeasurementCode", "CorrectionFactor", "Measured",
                                              "ReleaseStatus",   "AdjPosition"};
    db.Insert("PhotometricProduct", product,
              {std::string("B1"), std::string("H2"), std::string("OPT"), std::string("L1"),
               int64_t{2}, std::string("A"), std::string("M1"), 0.9, int64_t{1},
               std::string("Released"), std::string("DOWN")});
    // The measurement code M9 is the one without a measurement: the product can be listed and
    // selected, but fails when it is added.
    db.Insert("PhotometricProduct", product,
              {std::string("B1"), std::string("H1"), std::string("---"), std::string("L2"),
               int64_t{1}, std::string("A"), std::string("M9"), 0.9, int64_t{1},
               std::string("Released"), std::string("")});
    for (const char* colour : {"830", "840"}) {
        db.Insert("Colour", {"ColourCode", "ColourName"},
                  {std::string(colour), std::string(colour)});
        db.Insert("LampFlux", {"LampName", "GearCode", "ColourCode", "LampFlux"},
                  {std::string("L1"), std::string("A"), std::string(colour), 1200.0});
    }
    db.Insert("LampFlux", {"LampName", "GearCode", "ColourCode", "LampFlux"},
              {std::string("L2"), std::string("A"), std::string("N/A"), 900.0});
    // Closed before the path is handed out, so that the tests open a finished file through their
    // own connection.
    db.Close();
    return db.Path();
}

// Drives the dialog without a user. Open prepares the database, the selector and the dialog; Run
// shows the dialog modally and performs the test's steps inside its message loop. The helpers send
// the same notifications a user's choice would cause, so the dialog's handlers do the work.
class ManyProductsDialog : public SelectionUiFixture {
protected:
    void SetUp() override {
        SelectionUiFixture::SetUp();
        std::filesystem::create_directories(ORV_SELECTION_TEST_OUTPUT);
        InstallLuminaireDbSetup(&m_dialogTexts, nullptr);
        m_host.SetPreferredColour("840");
    }
    void TearDown() override {
        // The dialog was given pointers to the selector and the database, so it goes first, and
        // the database is closed only when nobody uses it.
        m_dialog.reset();
        m_selector.reset();
        m_database.Close();
        SelectionUiFixture::TearDown();
    }
    void Open(const std::string& path) {
        m_path = path;
        // The host merges into the target list of its last run.
        Answerer::Press(IDCANCEL);
        // The cancelled run has only one purpose: the host remembers m_target. Without it there
        // would be no list for Add to merge into. The reset then removes the prepared answer, so
        // it cannot reach a dialog of the test itself.
        m_host.SelectLuminaireTypes(EInputFormat::AnyFile, m_folder.Path().string(), nullptr,
                                    &m_target);
        Answerer::Reset();
        ASSERT_TRUE(m_database.Open(path, false));
        m_selector = std::make_unique<CVexLuminaireTypeSelectorDatabase>(path, nullptr, &m_host);
        m_dialog = std::make_unique<M>(&m_database, "B1", std::vector<std::string>{"INTL"}, nullptr,
                                       m_selector.get());
    }
    void Run(std::function<void()> steps) {
        // The steps are queued before DoModal, which blocks until the dialog ends. A failing
        // ASSERT inside the steps leaves only their own lambda, so EndDialog still runs and the
        // test does not hang.
        orv::testing::PostTask([this, steps = std::move(steps)] {
            orv::testing::ActivateWindow(m_dialog.get());
            steps();
            m_dialog->EndDialog(IDCANCEL);
        });
        m_dialog->DoModal();
    }
    void Command(int id, int code = BN_CLICKED) const {
        // SendMessage returns after the dialog has handled the command, so the expectations on the
        // next line already see the result.
        m_dialog->SendMessage(WM_COMMAND, MAKEWPARAM(id, code), 0);
    }
    COrvListBox* List(int id) const { return static_cast<COrvListBox*>(m_dialog->GetDlgItem(id)); }
    COrvComboBox* Combo(int id) const {
        return static_cast<COrvComboBox*>(m_dialog->GetDlgItem(id));
    }
    std::vector<std::string> Texts(int id) const {
        std::vector<std::string> texts;
        // The ids named here are read as list boxes, every other id as a combo box. The casts are
        // unchecked, so a further list box has to be added to this condition.
        if (id == M::kHousings || id == M::kDistributors || id == M::kLamps || id == M::kSelected)
            for (int i = 0; i < List(id)->GetCount(); ++i)
                texts.push_back(List(id)->GetItemText(i));
        else
            for (int i = 0; i < Combo(id)->GetCount(); ++i)
                texts.push_back(Combo(id)->GetItemText(i));
        return texts;
    }
    void ChooseFamily(const std::string& name) const {
        ASSERT_GE(Combo(M::kFamilyName)->SelectString(name), 0);
        // The selection was made by code, so the notification is sent by hand to let the dialog
        // react to it.
        Command(M::kFamilyName, CBN_SELCHANGE);
    }
    void Toggle(int id, const std::string& text) const {
        int index = -1;
        ASSERT_TRUE(List(id)->FindItem(text, index)) << text;
        // Flips the entry's present state: a selected entry is deselected and the other way round.
        // The same call therefore removes a housing and later brings it back.
        List(id)->SelectItem(index, List(id)->GetSel(index) > 0 ? FALSE : TRUE, FALSE);
        Command(id, LBN_SELCHANGE);
    }
    int State(int id) const { return GetControlWindowState(m_dialog->GetDlgItem(id)); }
    static std::string Text(int number) { return GetControlText(number); }

    TestHost m_host;
    CListLumType m_target;
    std::string m_path;
    COrvDatabase m_database;
    std::unique_ptr<CVexLuminaireTypeSelectorDatabase> m_selector;
    std::unique_ptr<M> m_dialog;

private:
    DbEnvironmentGuard m_dbEnvironment; // puts back the sink and sources installed
};

// Follows one family through the dialog: the filters it fills, the candidates they leave, and the
// effect of deselecting, inverting and changing the colour.
TEST_F(ManyProductsDialog, FiltersColoursAndRunsGiveTheCandidates) {
    Open(ManyProducts());
    Run([this] {
        EXPECT_EQ(m_dialog->ChosenBallastCode(), "X") << "no ballast chosen";
        EXPECT_EQ(State(M::kBallast), kStateDisabled);
        EXPECT_TRUE(Texts(M::kSelected).empty());
        ChooseFamily("Office");
        EXPECT_EQ(m_dialog->ChosenBallastCode(), "A");
        EXPECT_EQ(State(M::kBallast), kStateReadOnly);
        EXPECT_EQ(Texts(M::kColour), (std::vector<std::string>{"830", "840"})) << "no N/A";
        // SetUp made 840 the preferred colour; the first entry of the list would have been 830.
        EXPECT_EQ(m_dialog->ChosenColour(), "840") << "the preferred colour";
        EXPECT_EQ(Texts(M::kHousings), (std::vector<std::string>{"H1", "H2"}));
        // Optic and position are joined in one entry, so the optic "---" appears twice: alone for
        // the L2 product and as "--- UP" for the L1 product.
        EXPECT_EQ(Texts(M::kDistributors), (std::vector<std::string>{"---", "--- UP", "OPT DOWN"}));
        EXPECT_EQ(Texts(M::kLamps), (std::vector<std::string>{"1 x L2", "2 x L1"}));
        // One record per product: the chosen colour, else the run's first.
        std::vector<std::string> candidates;
        // Three products leave three records although L1 has several colours. L1 is taken in 840;
        // L2 has no such record, so its only one, N/A, stands in.
        for (const auto& c : m_dialog->GetCandidates())
            candidates.push_back(c->housingName + "|" + c->opticName + "|" + c->lampName + "|" +
                                 c->colourCode);
        // Sorted because the order of the candidates is not what is tested; the selected list
        // below is treated the same way.
        std::sort(candidates.begin(), candidates.end());
        EXPECT_EQ(candidates,
                  (std::vector<std::string>{"H1|---|L1|840", "H1|---|L2|N/A", "H2|OPT|L1|840"}));
        std::vector<std::string> selected = Texts(M::kSelected);
        std::sort(selected.begin(), selected.end());
        // A tab parts the housing column from the lamp column. The colour follows the lamp after a
        // slash, except for N/A, which is left out.
        EXPECT_EQ(selected, (std::vector<std::string>{"H1\t1 x L2", "H1 --- UP\t2 x L1/840",
                                                      "H2 OPT DOWN\t2 x L1/840"}))
            << "\"---\" without position shows the housing alone";
        EXPECT_EQ(m_dialog->GetDlgItem(M::kSelectedLabel)->GetWindowText(),
                  "Selected luminaires: 3");

        // Deselecting a housing removes its candidates; Invert twice restores.
        Toggle(M::kHousings, "H1");
        EXPECT_EQ(Texts(M::kSelected), (std::vector<std::string>{"H2 OPT DOWN\t2 x L1/840"}));
        Command(M::kInvertHousings);
        EXPECT_EQ(Texts(M::kSelected).size(), 2u);
        Command(M::kInvertHousings);
        EXPECT_EQ(Texts(M::kSelected), (std::vector<std::string>{"H2 OPT DOWN\t2 x L1/840"}));
        Toggle(M::kHousings, "H1");
        EXPECT_EQ(Texts(M::kSelected).size(), 3u);

        // The other colour.
        ASSERT_GE(Combo(M::kColour)->SelectString("830"), 0);
        Command(M::kColour, CBN_SELCHANGE);
        // The new colour reaches only the products that have it; L2 keeps its N/A record.
        for (const auto& c : m_dialog->GetCandidates())
            EXPECT_EQ(c->colourCode, c->lampName == "L1" ? "830" : "N/A");
    });
}

// Of the three candidates the L2 product has no measurement. It costs one message box, and the
// other two still arrive in the host's list.
TEST_F(ManyProductsDialog, AddGives299ForAMissingProductAndHandsTheRestOverAtOnce) {
    Open(ManyProducts());
    Run([this] {
        ChooseFamily("Office");
        Command(M::kAdd);
        EXPECT_EQ(TakeBoxes(), (std::vector<std::string>{
                                   "The luminaire database holds no product for the housing H1."}));
        EXPECT_EQ(m_host.Types().GetCount(), 2);
        // The range counts the failing product as well: three steps for two added types.
        EXPECT_EQ(m_dialog->GetProgressRange(), 3) << "the candidate count";
        EXPECT_EQ(State(M::kAdd), kStateEnabled);
        EXPECT_EQ(m_dialog->GetDlgItem(M::kStatus)->GetWindowText(), Text(2598));
        // Nothing selected: an empty list, nothing added.
        Command(M::kInvertHousings);
        EXPECT_TRUE(Texts(M::kSelected).empty());
        Command(M::kAdd);
        EXPECT_TRUE(TakeBoxes().empty());
        EXPECT_EQ(m_host.Types().GetCount(), 2);
        EXPECT_TRUE(orv::testing::SaveWindowImage(m_dialog.get(), ORV_SELECTION_TEST_OUTPUT
                                                  "/add_many_products.png"));
    });
}

TEST_F(ManyProductsDialog, DatabaseErrorDuringAddGives160AndResets) {
    Open(ManyProducts());
    Run([this] {
        ChooseFamily("Office");
        // The measurements go away behind the dialog's back.
        sqlite3* db = nullptr;
        // A second connection changes the same file. SQLite refuses to drop a table while another
        // connection is reading, so the assertion below also needs the dialog to have finished its
        // queries.
        ASSERT_EQ(sqlite3_open(m_path.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "DROP TABLE IntensityTable", nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
        // The lists were filled before the table went away, so the error first shows when Add
        // needs the measurements.
        Command(M::kAdd);
        EXPECT_EQ(TakeBoxes(), (std::vector<std::string>{Message(160)}));
        EXPECT_EQ(m_host.Types().GetCount(), 0) << "nothing handed over";
        // After the error the dialog is emptied and Add is locked, but Cancel must still work so
        // that the user can leave.
        EXPECT_TRUE(Texts(M::kHousings).empty());
        EXPECT_EQ(State(M::kAdd), kStateDisabled);
        EXPECT_EQ(State(IDCANCEL), kStateEnabled);
    });
}

// Takes the other way into the filters, by family code instead of name, with real key events in
// place of the notifications the helpers send.
TEST_F(ManyProductsDialog, FamilyCodeChosenWithTheKeyboardFillsTheFilters) {
    Open(ManyProducts());
    Run([this] {
        EXPECT_EQ(Texts(M::kFamilyCode), (std::vector<std::string>{Text(2588), "F1"}));
        m_dialog->FocusControl(M::kFamilyCode);
        // Entry 0 stands for all codes, so one step down reaches F1. The control has the focus
        // from the line before; without it the key would go elsewhere.
        orv::testing::KeyClickAt(m_dialog.get(), VK_DOWN);
        EXPECT_EQ(Combo(M::kFamilyName)->GetCurSel(), 0) << "the name stays at all names";
        EXPECT_EQ(m_dialog->ChosenBallastCode(), "A");
        EXPECT_EQ(Texts(M::kColour), (std::vector<std::string>{"830", "840"}));
        EXPECT_EQ(m_dialog->ChosenColour(), "840");
        EXPECT_EQ(Texts(M::kHousings), (std::vector<std::string>{"H1", "H2"}));
        EXPECT_EQ(Texts(M::kSelected).size(), 3u);
        EXPECT_TRUE(orv::testing::SaveWindowImage(m_dialog.get(), ORV_SELECTION_TEST_OUTPUT
                                                  "/add_many_products_by_code.png"));

        // Back to all codes: no ballast and no colour; the lists stay.
        orv::testing::KeyClickAt(m_dialog.get(), VK_UP);
        EXPECT_EQ(Combo(M::kFamilyCode)->GetCurSel(), 0);
        EXPECT_TRUE(Texts(M::kBallast).empty());
        EXPECT_EQ(State(M::kBallast), kStateDisabled);
        EXPECT_TRUE(Texts(M::kColour).empty());
        EXPECT_EQ(Texts(M::kHousings), (std::vector<std::string>{"H1", "H2"}));
        EXPECT_EQ(Texts(M::kSelected).size(), 3u);
    });
    // Checked after the dialog has ended, so a message box from any of the steps, or from closing,
    // would be noticed.
    EXPECT_TRUE(TakeBoxes().empty());
}

// A flat database has a family code but no family name, so the name's combo box and its label are
// both hidden.
TEST_F(ManyProductsDialog, FlatDatabaseHidesTheFamilyName) {
    DbFixture db("flat.mdb");
    db.CreateSchema(DbGeneration::Flat);
    AddFlatRow(db, FlatRow());
    // INTL is the application area that Open hands to the dialog, so this row ties the housing to
    // the area being shown.
    db.Insert("Table4", {"housing", "appl"}, {std::string("LUMA/2"), std::string("INTL")});
    db.Close();
    Open(db.Path());
    Run([this] {
        EXPECT_EQ(State(M::kFamilyName), kStateHidden);
        EXPECT_EQ(State(M::kFamilyNameLabel), kStateHidden);
        // The first entry is text 2587 here, not 2588 as in the relational database, and the
        // housing LUMA/2 is found under the code LUMA.
        EXPECT_EQ(Texts(M::kFamilyCode), (std::vector<std::string>{Text(2587), "LUMA"}));
    });
}

} // namespace
