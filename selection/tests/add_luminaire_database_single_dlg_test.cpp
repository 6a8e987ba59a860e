// The add-one-product dialog on fixture databases, flat and relational,
// driven headless by the scripted answerer: the family combos, the three
// lists filtering one another, lamp colours and flux, the picture pane,
// the type built for the product, maintenance factors, reference names,
// Add, and a database error inside a handler. Pictures of the dialog.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/control_ops.h"
#include "controls/orv_combo_box.h"
#include "controls/orv_list_box.h"
#include "controls/tests/jpeg_encode.h"
#include "luminaire_db/orv_database.h"
#include "luminaire_db/tests/db_fixture.h"
#include "platform/answerer.h"
#include "platform/testing/input_driver.h"
#include "platform/testing/ui_driver.h"
#include "selection/add_luminaire_database_single_dlg.h"
#include "selection/lum_type_selector.h"
#include "selection/luminaire_products/tests/product_fixture.h"
#include "selection/tests/selection_ui_fixture.h"

namespace {

using D = CVexAddLuminaireDatabaseSingleDlg;

// A photograph of a luminaire: a grey ceiling, a white body, a yellow
// light band, 300 x 200.
std::vector<uint8_t> LuminairePhotograph() {
    std::vector<TestRgb> pixels;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x) {
            TestRgb p{90, 100, 120};
            if (y >= 60 && y < 120 && x >= 40 && x < 260)
                p = {235, 235, 235};
            if (y >= 120 && y < 135 && x >= 50 && x < 250)
                p = {255, 220, 60};
            pixels.push_back(p);
        }
    return EncodeJpeg(300, 200, pixels);
}

void Product(DbFixture& db, const std::string& housing, const std::string& optic, int64_t lamps,
             const std::string& adjPosition) {
    db.Insert("PhotometricProduct",
              {"BrandCode", "HousingName", "OpticName", "LampName", "NrOfLamps", "GearCode",
               "MeasurementCode", "CorrectionFactor", "Measured", "ReleaseStatus", "AdjPosition"},
              {std::string("B1"), housing, optic, std::string("L1"), lamps, std::string("A"),
               std::string("M1"), 0.9, int64_t{1}, std::string("Released"), adjPosition});
}

// The relational products, brand B1, all lamp L1 with gear A:
//   family F1 "Office": H1 "---" UP with 2 and 10 lamps (picture P1, which
//   does not decode), H2 "" UP and H2 "OPT" DOWN with 2 lamps (picture PJ);
//   family F2 "Hall": H3 "---" UP with 2 lamps (no picture).
// Lamp L1 on gear A comes in colours N/A (1000 lm), 830 (1234.5 lm) and
// 840 (1300 lm); the database prefers 830. Without column, the named column of the named
// table is left out.
std::string RelationalProducts(const std::string& table = "", const std::string& column = "") {
    DbFixture db("products.db");
    FillRelationalDatabase(db, "1.0", 64);
    db.Insert("Picture", {"PictureCode", "Picture"}, {std::string("PJ"), LuminairePhotograph()});
    db.Insert("CommercialFamily", {"BrandCode", "FamilyCode", "FamilyName", "MainApplicationArea"},
              {std::string("B1"), std::string("F2"), std::string("Hall"), std::string("INDL")});
    for (const char* housing : {"H2", "H3"})
        db.Insert("Housing",
                  {"BrandCode", "HousingName", "FamilyCode", "GeometricType", "GeometricLength1",
                   "GeometricLength2"},
                  {std::string("B1"), std::string(housing),
                   std::string(housing[1] == '2' ? "F1" : "F2"), int64_t{2}, 0.3, 0.1});
    const struct {
        const char* housing;
        const char* optic;
        DbValue picture;
    } optics[] = {
        {"H2", "", std::string("PJ")}, {"H2", "OPT", std::string("PJ")}, {"H3", "---", nullptr}};
    for (const auto& o : optics)
        db.Insert(
            "HousingOptics",
            {"BrandCode", "HousingName", "OpticName", "OpticalType", "Surface76", "PictureCode"},
            {std::string("B1"), std::string(o.housing), std::string(o.optic), int64_t{0}, 5000.0,
             o.picture});
    Product(db, "H1", "---", 10, "UP");
    Product(db, "H2", "", 2, "UP");
    Product(db, "H2", "OPT", 2, "DOWN");
    Product(db, "H3", "---", 2, "UP");
    db.Insert("Colour", {"ColourCode", "ColourName"}, {std::string("830"), std::string("warm")});
    db.Insert("LampFlux", {"LampName", "GearCode", "ColourCode", "LampFlux"},
              {std::string("L1"), std::string("A"), std::string("830"), 1234.5});
    db.Insert("Colour", {"ColourCode", "ColourName"}, {std::string("840"), std::string("cool")});
    db.Insert("LampFlux", {"LampName", "GearCode", "ColourCode", "LampFlux"},
              {std::string("L1"), std::string("A"), std::string("840"), 1300.0});
    if (!table.empty())
        db.Exec("ALTER TABLE " + table + " DROP COLUMN " + column);
    db.Close();
    return db.Path();
}

// Flat products of family LUMA (area INTL): LUMA/2 and LUMA/3, lamp T5.
std::string FlatProducts() {
    DbFixture db("flat.db");
    db.CreateSchema(DbGeneration::Flat);
    for (const char* housing : {"LUMA/2", "LUMA/3"}) {
        FlatRow row;
        row.housing = housing;
        AddFlatRow(db, row);
        db.Insert("Table4", {"housing", "appl"}, {std::string(housing), std::string("INTL")});
    }
    db.Insert(
        "Table5", {"lamp", "lampcol", "ballast", "laflux", "p1", "p2", "p3", "p4"},
        {std::string("T5"), std::string("830"), std::string("A"), 1000.0, 31.0, 32.0, 33.0, 34.0});
    db.Close();
    return db.Path();
}

// Flat products LUMA/2 with 2 lamps and with "2x" lamps (a damaged row).
std::string FlatProductsWithDamagedLampCount() {
    DbFixture db("flat_lamps.db");
    db.CreateSchema(DbGeneration::Flat);
    for (int64_t lamps : {2, 3}) {
        FlatRow row;
        row.nlps = lamps;
        AddFlatRow(db, row);
    }
    db.Exec("UPDATE Table1 SET nlps = '2x' WHERE nlps = 3");
    db.Insert("Table4", {"housing", "appl"}, {std::string("LUMA/2"), std::string("INTL")});
    db.Close();
    return db.Path();
}

// The host of these tests also records the selection texts of Add.
class ProductHost : public TestHost {
public:
    bool CanMerge(const std::string& text, const CListLumType& selected) override {
        selectionTexts.push_back(text);
        return TestHost::CanMerge(text, selected);
    }
    void GetLumTypeNames(std::vector<std::string>& names) override {
        for (int16_t i = 0; i < Types().GetCount(); ++i)
            names.push_back(Types().GetAt(i)->GetName());
    }
    std::vector<std::string> selectionTexts;
};

class ProductDialog : public SelectionUiFixture {
protected:
    void SetUp() override {
        SelectionUiFixture::SetUp();
        std::filesystem::create_directories(ORV_SELECTION_TEST_OUTPUT);
    }
    void TearDown() override {
        m_dialog.reset();
        m_selector.reset();
        m_database.Close();
        SelectionUiFixture::TearDown();
    }

    // The dialog for the database; it runs with Run.
    void Open(const std::string& path, const std::vector<std::string>& areas,
              const std::string& brand) {
        // The host's target list is that of its last run.
        Answerer::Press(IDCANCEL);
        m_host.SelectLuminaireTypes(EInputFormat::AnyFile, m_folder.Path().string(), nullptr,
                                    &m_target);
        Answerer::Reset();
        ASSERT_TRUE(m_database.Open(path, false));
        m_selector = std::make_unique<CVexLuminaireTypeSelectorDatabase>(path, nullptr, &m_host);
        m_areas = areas;
        m_dialog = std::make_unique<D>(&m_database, brand, m_areas, nullptr, m_selector.get());
    }
    // Runs the dialog: the steps inside it, then Close.
    void Run(std::function<void()> steps) {
        orv::testing::PostTask([this, steps = std::move(steps)] {
            orv::testing::ActivateWindow(m_dialog.get());
            steps();
            Command(IDCANCEL, BN_CLICKED);
        });
        EXPECT_EQ(m_dialog->DoModal(), IDCANCEL);
    }

    COrvComboBox* Combo(int id) const {
        return static_cast<COrvComboBox*>(m_dialog->GetDlgItem(id));
    }
    COrvListBox* List(int id) const { return static_cast<COrvListBox*>(m_dialog->GetDlgItem(id)); }
    std::vector<std::string> Entries(int id) const {
        std::vector<std::string> texts;
        if (id == D::kHousings || id == D::kDistributors || id == D::kLamps) {
            for (int i = 0; i < List(id)->GetCount(); ++i)
                texts.push_back(List(id)->GetItemText(i));
        } else {
            for (int i = 0; i < Combo(id)->GetCount(); ++i)
                texts.push_back(Combo(id)->GetItemText(i));
        }
        return texts;
    }
    std::string Selected(int id) const {
        int index = -1;
        return List(id)->GetFirstSel(index) ? std::string(List(id)->GetItemText(index)) : "";
    }
    std::string Field(int id) const { return m_dialog->GetDlgItem(id)->GetWindowText(); }
    int State(int id) const { return GetControlWindowState(m_dialog->GetDlgItem(id)); }
    void Command(int id, int code) const {
        m_dialog->SendMessage(WM_COMMAND, MAKEWPARAM(id, code), 0);
    }
    // The user picks the entry of that text.
    void Choose(int id, const std::string& text) const {
        const std::vector<std::string> entries = Entries(id);
        int index = -1;
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i] == text)
                index = static_cast<int>(i);
        ASSERT_GE(index, 0) << text;
        Combo(id)->SetCurSel(index);
        Command(id, CBN_SELCHANGE);
    }
    void Pick(int id, const std::string& text) const {
        List(id)->SelectItemByText(text, TRUE, FALSE);
        ASSERT_EQ(Selected(id), text);
        Command(id, LBN_SELCHANGE);
    }
    void Type(int id, const std::string& text) const {
        m_dialog->GetDlgItem(id)->SetWindowText(text);
        Command(id, id == D::kReferenceName ? CBN_EDITCHANGE : EN_CHANGE);
    }
    std::vector<int> TakeMessages(std::initializer_list<int> known) {
        std::vector<int> numbers;
        for (const std::string& text : TakeBoxes()) {
            int number = -1;
            for (int n : known)
                if (text == Message(n) ||
                    (n == 262 && text.find("1 to 45 characters") != std::string::npos))
                    number = n;
            numbers.push_back(number);
        }
        return numbers;
    }
    std::vector<std::string> HostNames() const {
        std::vector<std::string> names;
        for (int16_t i = 0; i < m_host.Types().GetCount(); ++i)
            names.push_back(m_host.Types().GetAt(i)->GetName());
        return names;
    }
    static std::string Text(int number) { return GetControlText(number); }

    ProductHost m_host;
    CListLumType m_target;
    COrvDatabase m_database;
    std::vector<std::string> m_areas;
    std::unique_ptr<CVexLuminaireTypeSelectorDatabase> m_selector;
    std::unique_ptr<D> m_dialog;
};

TEST_F(ProductDialog, RelationalListsFilterOneAnotherAndShowTheProduct) {
    Open(RelationalProducts(), {"INTL", "INDL"}, "B1");
    Run([this] {
        // Opening: all families, nothing chosen.
        EXPECT_EQ(Entries(D::kFamilyName),
                  (std::vector<std::string>{Text(2624), "Hall", "Office"}));
        EXPECT_EQ(Entries(D::kFamilyCode), (std::vector<std::string>{Text(2628), "F1", "F2"}));
        EXPECT_TRUE(Entries(D::kHousings).empty());
        EXPECT_EQ(State(D::kAdd), kStateDisabled);
        EXPECT_EQ(State(D::kDetails), kStateDisabled);
        EXPECT_EQ(State(D::kLuminaireFactor), kStateReadOnly);
        EXPECT_EQ(State(D::kNeeded), kStateHidden) << "no room in the project";
        EXPECT_EQ(State(D::kNoPicture), kStateHidden);
        EXPECT_EQ(m_dialog->GetLumType(), nullptr);

        // A family name narrows the codes and lists its products.
        Choose(D::kFamilyName, "Office");
        EXPECT_EQ(Entries(D::kFamilyCode), (std::vector<std::string>{Text(2628), "F1"}));
        EXPECT_EQ(Entries(D::kHousings), (std::vector<std::string>{"H1", "H2"}));
        EXPECT_EQ(Entries(D::kDistributors),
                  (std::vector<std::string>{"---", "--- UP", "OPT DOWN"}));
        EXPECT_EQ(Entries(D::kLamps), (std::vector<std::string>{"10 x L1", "2 x L1"}))
            << "numbers of lamps sort as text";
        EXPECT_EQ(State(D::kAdd), kStateDisabled);
        EXPECT_EQ(State(D::kBallast), kStateReadOnly);

        // The empty optic ("---") filters: H2 with 2 lamps only, so the
        // product is determined by lists of one entry.
        Pick(D::kDistributors, "---");
        EXPECT_EQ(Entries(D::kHousings), (std::vector<std::string>{"H2"}));
        EXPECT_EQ(Entries(D::kLamps), (std::vector<std::string>{"2 x L1"}));
        EXPECT_EQ(Entries(D::kDistributors).size(), 3u) << "the changed list stays";
        ASSERT_NE(m_dialog->GetLumType(), nullptr);
        EXPECT_EQ(State(D::kAdd), kStateEnabled);
        EXPECT_EQ(m_dialog->GetDefaultButton(), D::kAdd);
        EXPECT_TRUE(m_dialog->GetPicture().HasImage());
        EXPECT_EQ(m_dialog->GetPicture().GetDib().GetSize(), CSize(300, 200));
        EXPECT_EQ(State(D::kNoPicture), kStateHidden);
        const int reads = m_dialog->GetPicture().GetPictureReads();
        const int repaints = m_dialog->GetPictureRepaints();

        // Colours: "N/A" shows empty; the database's preferred 830 is chosen.
        EXPECT_EQ(Entries(D::kColour), (std::vector<std::string>{"", "830", "840"}));
        EXPECT_EQ(State(D::kColour), kStateEnabled);
        EXPECT_EQ(m_dialog->GetChosenColour(), "830");
        EXPECT_EQ(Field(D::kLampFlux), "1234.50");
        EXPECT_EQ(Field(D::kLuminaireFactor), "1.00");
        EXPECT_EQ(Field(D::kReferenceName), m_dialog->GetLumType()->GetName());
        EXPECT_FALSE(m_dialog->GetLumType()->GetName().empty()) << "named from its data";
        EXPECT_TRUE(m_dialog->GetLumType()->GetLumDat()->HasLightOutputRatio());
        Choose(D::kColour, "");
        EXPECT_EQ(m_dialog->GetChosenColour(), "N/A") << "passed on as it is";
        EXPECT_EQ(Field(D::kLampFlux), "1000.00");
        ASSERT_NE(m_dialog->GetLumType(), nullptr);
        EXPECT_FLOAT_EQ(m_dialog->GetLumType()->GetLumDat()->GetLampFlux(), 1000.0f);

        // Another product with the same picture code: no read, no repaint.
        Pick(D::kDistributors, "OPT DOWN");
        EXPECT_EQ(Entries(D::kHousings), (std::vector<std::string>{"H2"}));
        EXPECT_EQ(m_dialog->GetPicture().GetPictureReads(), reads);
        EXPECT_EQ(m_dialog->GetPictureRepaints(), repaints);
        // The empty text of "N/A" is not remembered: the preferred colour again.
        EXPECT_EQ(m_dialog->GetChosenColour(), "830");
        Choose(D::kColour, "");
        Pick(D::kDistributors, "---");
        EXPECT_EQ(m_dialog->GetChosenColour(), "830");

        // H1's picture does not decode: the frame is cleared and the
        // no-picture text shown. Two lamp entries: not determined.
        Pick(D::kDistributors, "--- UP");
        EXPECT_EQ(Entries(D::kHousings), (std::vector<std::string>{"H1"}));
        EXPECT_EQ(Entries(D::kLamps), (std::vector<std::string>{"10 x L1", "2 x L1"}));
        EXPECT_FALSE(m_dialog->GetPicture().HasImage());
        EXPECT_EQ(State(D::kNoPicture), kStateEnabled);
        EXPECT_EQ(m_dialog->GetLumType(), nullptr);
        EXPECT_EQ(State(D::kAdd), kStateDisabled);
        EXPECT_EQ(m_dialog->GetDefaultButton(), IDCANCEL);
        EXPECT_EQ(Field(D::kLuminaireFactor), "");

        // The lamp list keeps its selection through the other lists' refills.
        Pick(D::kLamps, "2 x L1");
        ASSERT_NE(m_dialog->GetLumType(), nullptr);
        EXPECT_EQ(Selected(D::kDistributors), "--- UP");
        Pick(D::kHousings, "H1");
        EXPECT_EQ(Selected(D::kLamps), "2 x L1");
        EXPECT_EQ(Selected(D::kDistributors), "--- UP");

        // The family code of another family: its one product, determined by
        // lists of one; no picture code and no area code: the text.
        Choose(D::kFamilyName, Text(2624));
        Choose(D::kFamilyCode, "F2");
        EXPECT_EQ(Entries(D::kHousings), (std::vector<std::string>{"H3"}));
        EXPECT_EQ(Selected(D::kHousings), "H3") << "a list of one is selected";
        EXPECT_NE(m_dialog->GetLumType(), nullptr);
        EXPECT_FALSE(m_dialog->GetPicture().HasImage());
        EXPECT_EQ(State(D::kNoPicture), kStateEnabled);

        // Both first entries: no products.
        Choose(D::kFamilyCode, Text(2628));
        EXPECT_TRUE(Entries(D::kHousings).empty());
        EXPECT_TRUE(Entries(D::kLamps).empty());
        EXPECT_EQ(State(D::kNoPicture), kStateHidden);
    });
    EXPECT_TRUE(TakeBoxes().empty());
}

// Kind 3 (texts per language): product H1 "---" with 2 lamps L1 on gears
// A and Z, both "Electronic", and B, "Magnetic".
std::string ProductsOfThreeGears() {
    DbFixture db("gears.db");
    FillRelationalDatabase(db, "1.1", 64);
    for (const char* gear : {"Z", "B"}) {
        db.Insert("PhotometricProduct",
                  {"BrandCode", "HousingName", "OpticName", "LampName", "NrOfLamps", "GearCode",
                   "MeasurementCode", "CorrectionFactor", "Measured", "ReleaseStatus"},
                  {std::string("B1"), std::string("H1"), std::string("---"), std::string("L1"),
                   int64_t{2}, std::string(gear), std::string("M1"), 0.9, int64_t{1},
                   std::string("Released")});
        db.Insert("LampGear", {"GearCode"}, {std::string(gear)});
        db.Insert("LampPower", {"LampName", "GearCode", "NrOfLamps", "PowerConsumption"},
                  {std::string("L1"), std::string(gear), int64_t{2}, 63.0});
        db.Insert("LampFlux", {"LampName", "GearCode", "ColourCode", "LampFlux"},
                  {std::string("L1"), std::string(gear), std::string("N/A"),
                   gear[0] == 'Z' ? 900.0 : 950.0});
    }
    for (const char* gear : {"A", "Z", "B"})
        db.Insert("GearLang", {"GearCode", "LanguageCode", "GearLang"},
                  {std::string(gear), std::string("UK"),
                   std::string(gear[0] == 'B' ? "Magnetic" : "Electronic")});
    db.Close();
    return db.Path();
}

TEST_F(ProductDialog, BallastsOfOneTextGiveOneEntry) {
    Open(ProductsOfThreeGears(), {"INTL"}, "B1");
    Run([this] {
        Choose(D::kFamilyName, "Office");
        ASSERT_NE(m_dialog->GetLumType(), nullptr) << "lists of one entry each";
        EXPECT_EQ(Entries(D::kBallast), (std::vector<std::string>{"Electronic", "Magnetic"}));
        EXPECT_EQ(State(D::kBallast), kStateEnabled) << "two entries to choose from";
        Choose(D::kBallast, "Electronic");
        const std::string electronic = m_dialog->GetChosenBallastCode();
        EXPECT_TRUE(electronic == "A" || electronic == "Z") << electronic;
        EXPECT_EQ(Field(D::kLampFlux), electronic == "A" ? "1000.00" : "900.00");
        Choose(D::kBallast, "Magnetic");
        EXPECT_EQ(m_dialog->GetChosenBallastCode(), "B");
        EXPECT_EQ(Field(D::kLampFlux), "950.00");
        ASSERT_NE(m_dialog->GetLumType(), nullptr);
        EXPECT_FLOAT_EQ(m_dialog->GetLumType()->GetLumDat()->GetLampFlux(), 950.0f);
    });
}

TEST_F(ProductDialog, TenLampsWithoutAProductGive305) {
    Open(RelationalProducts(), {"INTL", "INDL"}, "B1");
    Run([this] {
        Choose(D::kFamilyName, "Office");
        Pick(D::kDistributors, "--- UP");
        // The 10-lamp product has no lamp power: no product record, nothing
        // to add.
        Pick(D::kLamps, "10 x L1");
        EXPECT_EQ(m_dialog->GetLumType(), nullptr);
        EXPECT_EQ(State(D::kAdd), kStateDisabled);
    });
    const std::vector<int> messages = TakeMessages({305});
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back(), 305);
}

TEST_F(ProductDialog, AProductThatCannotBeReadWholeLeavesNothingToAdd) {
    // The intensity list of the only measurement is damaged: every product
    // is found, none can be read whole.
    const std::string path = RelationalProducts();
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        ExecDbStatement(db, "UPDATE IntensityTable SET ListIntensityValues = 'damaged'");
        sqlite3_close(db);
    }
    Open(path, {"INTL", "INDL"}, "B1");
    Run([this] {
        Choose(D::kFamilyName, "Office");
        Pick(D::kDistributors, "---");
        EXPECT_EQ(m_dialog->GetLumType(), nullptr);
        EXPECT_EQ(State(D::kAdd), kStateDisabled);
        EXPECT_EQ(State(D::kDetails), kStateDisabled);
        EXPECT_NE(m_dialog->GetDefaultButton(), D::kAdd);
        // Typing a name does not make a type to add.
        Type(D::kReferenceName, "Office A");
        EXPECT_EQ(State(D::kAdd), kStateDisabled);
        Command(D::kAdd, BN_CLICKED);
        EXPECT_TRUE(HostNames().empty());
    });
    // The product was found (no 305); its data failed.
    EXPECT_TRUE(TakeMessages({305}).empty());
}

TEST_F(ProductDialog, FlatDatabaseHidesTheNameAndShowsAreaPictures) {
    Open(FlatProducts(), {"INTL"}, "");
    Run([this] {
        EXPECT_EQ(State(D::kFamilyName), kStateHidden);
        EXPECT_EQ(Entries(D::kFamilyCode), (std::vector<std::string>{Text(2625), "LUMA"}));
        Choose(D::kFamilyCode, "LUMA");
        EXPECT_EQ(Entries(D::kHousings), (std::vector<std::string>{"LUMA/2", "LUMA/3"}));
        EXPECT_EQ(Entries(D::kDistributors), (std::vector<std::string>{"---"}));
        EXPECT_EQ(Entries(D::kLamps), (std::vector<std::string>{"1 x T5"}));
        // Housing not settled: empty frame, text hidden.
        EXPECT_FALSE(m_dialog->GetPicture().HasImage());
        EXPECT_EQ(State(D::kNoPicture), kStateHidden);
        Pick(D::kHousings, "LUMA/3");
        ASSERT_NE(m_dialog->GetLumType(), nullptr);
        EXPECT_TRUE(m_dialog->GetPicture().HasImage());
        EXPECT_EQ(m_dialog->GetPicture().GetDib().GetSize(), CSize(32, 32));
        EXPECT_EQ(m_dialog->GetPicture().GetDrawRect().Width(), 64);
        EXPECT_EQ(State(D::kNoPicture), kStateHidden);
        EXPECT_EQ(Field(D::kLampFlux), "1000.00");
        EXPECT_TRUE(orv::testing::SaveWindowImage(m_dialog.get(), ORV_SELECTION_TEST_OUTPUT
                                                  "/add_one_product_flat.png"));
    });
}

TEST_F(ProductDialog, ColourByRememberedTextThenTheSelectorsThenTheDatabases) {
    m_host.SetPreferredColour("84");
    Open(RelationalProducts(), {"INTL", "INDL"}, "B1");
    std::vector<std::string> colours;
    Run([&] {
        Choose(D::kFamilyName, "Office");
        Pick(D::kDistributors, "---");
        colours.push_back(m_dialog->GetChosenColour());
        Choose(D::kColour, "830");
        Pick(D::kDistributors, "OPT DOWN");
        colours.push_back(m_dialog->GetChosenColour());
        colours.push_back(Field(D::kLampFlux));
    });
    EXPECT_EQ(colours, (std::vector<std::string>{"840", "830", "1234.50"}))
        << "the selector's colour by prefix, then the text chosen before";
}

TEST_F(ProductDialog, NumberOfLampsIsReadStrictly) {
    Open(FlatProductsWithDamagedLampCount(), {"INTL"}, "");
    bool twoBuilt = false;
    bool damagedBuilt = true;
    Run([&] {
        Choose(D::kFamilyCode, "LUMA");
        EXPECT_EQ(Entries(D::kLamps), (std::vector<std::string>{"2 x T5", "2x x T5"}));
        Pick(D::kLamps, "2 x T5");
        twoBuilt = m_dialog->GetLumType() != nullptr;
        TakeBoxes();
        // "2x" is no number of lamps: no product, never the 2-lamp one.
        Pick(D::kLamps, "2x x T5");
        damagedBuilt = m_dialog->GetLumType() != nullptr;
    });
    EXPECT_TRUE(twoBuilt);
    EXPECT_FALSE(damagedBuilt);
    EXPECT_EQ(TakeMessages({305}), (std::vector<int>{305}));
}

TEST_F(ProductDialog, AddHandsTypesOverUnderNewNames) {
    m_host.SetReciprocalFactors(true);
    m_host.SetProjectHasRoom(true);
    Open(RelationalProducts(), {"INTL", "INDL"}, "B1");
    // Whether the focus is in the reference name (its edit field).
    std::vector<bool> focus;
    const auto focusInName = [this] {
        CWnd* f = CWnd::GetFocus();
        CWnd* name = m_dialog->GetDlgItem(D::kReferenceName);
        return f && (f == name || f->GetParent() == name);
    };
    Run([this, &focus, &focusInName] {
        EXPECT_EQ(Field(D::kFactorGroup), Text(2629));
        Choose(D::kFamilyName, "Office");
        Pick(D::kDistributors, "---");
        const CLumType* first = m_dialog->GetLumType();
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(State(D::kNeeded), kStateReadOnly) << "shown with a room";
        // 2 lamps of 1234.5 lm: the host's 2.469, with 1 decimal.
        EXPECT_EQ(Field(D::kNeeded), "2.5");

        // Reciprocal factors: 1.25 entered is 0.8 stored.
        Type(D::kLuminaireFactor, "1.25");
        Type(D::kLampFactor, "1.00");
        EXPECT_FLOAT_EQ(m_dialog->GetLumType()->GetFluxFactor2(), 0.8f);
        EXPECT_FLOAT_EQ(m_dialog->GetLumType()->GetFluxFactor1(), 1.0f);

        // An empty name: 262, focus on the name, Add disabled.
        Type(D::kReferenceName, "");
        EXPECT_EQ(State(D::kAdd), kStateEnabled);
        Command(D::kAdd, BN_CLICKED);
        focus.push_back(focusInName());
        EXPECT_EQ(State(D::kAdd), kStateDisabled);
        EXPECT_TRUE(HostNames().empty());

        // Typing renames the type and enables Add.
        Type(D::kReferenceName, "Office A");
        EXPECT_EQ(m_dialog->GetLumType()->GetName(), "Office A");
        EXPECT_EQ(State(D::kAdd), kStateEnabled);
        Command(D::kAdd, BN_CLICKED);
        EXPECT_EQ(HostNames(), (std::vector<std::string>{"Office A"}));
        EXPECT_FLOAT_EQ(m_host.Types().GetAt(0)->GetFluxFactor2(), 0.8f);
        // A fresh type of the same choice; Add waits for a new name.
        ASSERT_NE(m_dialog->GetLumType(), nullptr);
        EXPECT_NE(m_dialog->GetLumType(), m_host.Types().GetAt(0));
        EXPECT_EQ(State(D::kAdd), kStateDisabled);
        EXPECT_EQ(Field(D::kReferenceName), "Office A") << "the edits keep their texts";
        EXPECT_EQ(Entries(D::kReferenceName), (std::vector<std::string>{"Office A"}));

        // The same name again: 306, nothing added.
        Type(D::kReferenceName, "Office A");
        Command(D::kAdd, BN_CLICKED);
        focus.push_back(focusInName());
        EXPECT_EQ(HostNames().size(), 1u);

        // A name too long: 262.
        Type(D::kReferenceName, std::string(46, 'x'));
        Command(D::kAdd, BN_CLICKED);
        EXPECT_EQ(HostNames().size(), 1u);

        Type(D::kReferenceName, "Office B");
        Command(D::kAdd, BN_CLICKED);
        EXPECT_EQ(HostNames(), (std::vector<std::string>{"Office A", "Office B"}));

        // Choosing a listed name disables Add.
        Type(D::kReferenceName, "Office C");
        EXPECT_EQ(State(D::kAdd), kStateEnabled);
        Combo(D::kReferenceName)->SetCurSel(0);
        Command(D::kReferenceName, CBN_SELCHANGE);
        EXPECT_EQ(State(D::kAdd), kStateDisabled);

        // Details shows the dialog's type, which stays the dialog's.
        Type(D::kReferenceName, "Office D");
        Command(D::kDetails, BN_CLICKED);
        EXPECT_NE(m_dialog->GetLumType(), nullptr);
    });
    EXPECT_EQ(TakeMessages({262, 306}), (std::vector<int>{262, 306, 262}));
    EXPECT_EQ(focus, (std::vector<bool>{true, true}));
    EXPECT_EQ(m_host.selectionTexts, (std::vector<std::string>{"Office", "Office"}))
        << "the family name as selection text";
    ASSERT_FALSE(m_host.log.empty());
    EXPECT_EQ(m_host.log.back(), "details Office D");
}

TEST_F(ProductDialog, DatabaseErrorInAHandlerGives160AndTheDialogGoesOn) {
    // The lamp fluxes cannot be read: the product, once determined, fails.
    Open(RelationalProducts("LampFlux", "LampFlux"), {"INTL", "INDL"}, "B1");
    Run([this] {
        Choose(D::kFamilyName, "Hall");
        // The lists were filled before the error.
        EXPECT_EQ(Entries(D::kHousings), (std::vector<std::string>{"H3"}));
        EXPECT_EQ(m_dialog->GetLumType(), nullptr);
        // Still usable: another family, then back to all.
        Choose(D::kFamilyName, "Office");
        EXPECT_EQ(Entries(D::kHousings), (std::vector<std::string>{"H1", "H2"}));
        Choose(D::kFamilyName, Text(2624));
        EXPECT_TRUE(Entries(D::kHousings).empty());
    });
    EXPECT_EQ(TakeMessages({160}), (std::vector<int>{160}));
}

TEST_F(ProductDialog, FamilyChosenWithTheKeyboardAndResetWithTheMouse) {
    Open(RelationalProducts(), {"INTL", "INDL"}, "B1");
    Run([this] {
        // A code by the arrow key: its products.
        m_dialog->FocusControl(D::kFamilyCode);
        orv::testing::KeyClickAt(m_dialog.get(), VK_DOWN);
        EXPECT_EQ(Combo(D::kFamilyCode)->GetCurSel(), 1);
        EXPECT_EQ(Entries(D::kHousings), (std::vector<std::string>{"H1", "H2"}));

        // A name typed ahead: its codes (the one chosen before is not among
        // them) and its products.
        m_dialog->FocusControl(D::kFamilyName);
        orv::testing::KeyClicks("H");
        EXPECT_EQ(Entries(D::kFamilyCode), (std::vector<std::string>{Text(2628), "F2"}));
        EXPECT_EQ(Combo(D::kFamilyCode)->GetCurSel(), 0);
        EXPECT_EQ(Entries(D::kHousings), (std::vector<std::string>{"H3"}));
        EXPECT_EQ(Selected(D::kHousings), "H3");
        orv::testing::KeyClicks("O");
        EXPECT_EQ(Entries(D::kFamilyCode), (std::vector<std::string>{Text(2628), "F1"}));
        EXPECT_EQ(Entries(D::kHousings), (std::vector<std::string>{"H1", "H2"}));
        Pick(D::kDistributors, "---");
        EXPECT_EQ(Entries(D::kHousings), (std::vector<std::string>{"H2"}));
        ASSERT_NE(m_dialog->GetLumType(), nullptr);

        // Reset lists the family's products again, nothing chosen.
        ASSERT_TRUE(orv::testing::ClickDialogControl(m_dialog.get(), D::kReset));
        EXPECT_EQ(Entries(D::kHousings), (std::vector<std::string>{"H1", "H2"}));
        EXPECT_EQ(Selected(D::kDistributors), "");
        EXPECT_EQ(m_dialog->GetLumType(), nullptr);
        EXPECT_EQ(State(D::kAdd), kStateDisabled);
        EXPECT_TRUE(orv::testing::SaveWindowImage(m_dialog.get(), ORV_SELECTION_TEST_OUTPUT
                                                  "/add_one_product_by_keys.png"));

        // All names again: every code, none chosen, no products.
        m_dialog->FocusControl(D::kFamilyName);
        orv::testing::KeyClickAt(m_dialog.get(), VK_HOME);
        EXPECT_EQ(Entries(D::kFamilyCode), (std::vector<std::string>{Text(2628), "F1", "F2"}));
        EXPECT_TRUE(Entries(D::kHousings).empty());
    });
    EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(ProductDialog, PictureOfTheDialogWithAProduct) {
    Open(RelationalProducts(), {"INTL", "INDL"}, "B1");
    Run([this] {
        Choose(D::kFamilyName, "Office");
        Pick(D::kDistributors, "---");
        ASSERT_TRUE(m_dialog->GetPicture().HasImage());
        const CRect drawn = m_dialog->GetPicture().GetDrawRect();
        EXPECT_EQ(drawn.left, 0) << "touches the frame on the sides";
        EXPECT_GT(drawn.top, 0) << "centred in height";
        EXPECT_TRUE(orv::testing::SaveWindowImage(m_dialog.get(), ORV_SELECTION_TEST_OUTPUT
                                                  "/add_one_product.png"));
    });
}

} // namespace
