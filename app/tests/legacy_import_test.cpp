// Legacy text projects opened by the document: a small luminaire database
// made by the database layer supplies the product; the built project (room,
// type, working-plane grid and calculation, room block, name, report
// switches); the files that fail and then meet the binary read's refusal;
// a database without the file's product, which says so;
// the database the file names is opened only when it is the configured one
// or the user agreed.
#include <fstream>
#include <functional>
#include <set>

#include "app/model_coordinator.h"
#include "calc/calc_def.h"
#include "calc/calculation.h"
#include "calc/room.h"
#include "controls/control_text.h"
#include "document_fixture.h"
#include "luminaire_db/db_environment.h"
#include "luminaire_db/tests/db_fixture.h"
#include "luminaire_products/product_fill.h"
#include "model/arrangement.h"
#include "model/grid.h"
#include "model/luminaire.h"
#include "model/proj_info.h"
#include "model/rep_layout.h"
#include "photometry/lum_dat.h"
#include "photometry/lum_type.h"
#include "project/def_settings.h"
#include "project/proj_data.h"
#include "road/pres_forms.h"
#include "selection/luminaire_products/tests/product_fixture.h"

namespace {

namespace fs = std::filesystem;

// The lines of a legacy office: 6 m along x, 10 m along y, 3 × 2
// luminaires of the fixture's flat product.
std::string LegacyText(const std::string& database, const std::string& extra = "") {
    // `extra` goes last because a later line replaces an earlier one with the same key: a test
    // changes one value by appending it, as "RWPH:3" overrides the 0.8 here. `database` lands in
    // the DBASE line, which is compared with the configured database.
    return "Version:QK 1.0\n"
           "FC:1\n"
           "LANGUAGE:UK\n"
           "rwidth:10\n" // lower case is accepted
           "RLENGTH:6\n"
           "RHEIGTH:3\n"
           "RWPH:0.8\n"
           "WALL:50\n"
           "CEILING:70\n"
           "FLOOR:20\n"
           "LUMI_NW:3\n"
           "LUMI_NL:2\n"
           "DBASE:" +
           database +
           "\n"
           "BC:\n"
           "GEARCODE:A\n"
           "COLOURCODE:830\n"
           "ADJPOSITION:\n"
           "H:LUMA/2\n"
           "LN:T5\n"
           "NROFL:1\n"
           "O:---\n"
           "PNAME:Legacy office\n" +
           extra;
}

class LegacyImport : public DocumentFixture {
protected:
    void SetUp() override {
        // The base set-up comes first, since `UseDatabase` writes the path into the settings of
        // the fixture's application.
        DocumentFixture::SetUp();
        UseDatabase({FlatRow{}});
    }

    // A database of the rows, configured, at a path short enough for a
    // legacy line.
    void UseDatabase(const std::vector<FlatRow>& rows) {
        // The path is the same on every call, so a test may call this again to swap the product
        // rows while legacy files already written still name the right database. Without
        // `overwrite_existing` the second copy would throw.
        m_database = (m_files.Path() / "lum.db").string();
        fs::copy_file(MakeFlatDatabase(rows), m_database, fs::copy_options::overwrite_existing);
        m_app->Settings().SetString(RegRoot::PerMachine, "", "Database", m_database);
    }

    fs::path WriteLegacy(const std::string& text) {
        m_files.Write("legacy.OVI", text);
        // Projects saved by the program carry the same extension, so the name does not tell a
        // legacy text from a binary project.
        return m_files.Path() / "legacy.OVI";
    }
    // The binary read's refusal of the file.
    static std::string Refusal(const fs::path& path) {
        return "The file " + path.string() + " is not an accepted Indoor Project file.";
    }

    // Path of the database last made by `UseDatabase`. Tests pass it to `LegacyText`, so the file
    // names the configured database unless a test changes the setting afterwards.
    std::string m_database;
};

TEST_F(LegacyImport, BuildsTheRoomTheBlockTheGridAndItsCalculation) {
    COrvaliteDocument* doc = Open(WriteLegacy(LegacyText(m_database)));
    ASSERT_NE(doc, nullptr);
    // No box appears because the DBASE line and the configured path agree; a different path would
    // bring the question of message 263.
    EXPECT_TRUE(BoxTexts().empty());
    EXPECT_EQ(doc->GetFileEdition(), 0);
    EXPECT_FALSE(doc->IsModified());
    const CProjData& p = *doc->GetProject();

    const CRoom& room = *p.GetRoom();
    // The file's axes are crossed over: RLENGTH:6 becomes the room's width along x, and rwidth:10
    // its length along y.
    EXPECT_FLOAT_EQ(room.GetWidth(), 6.0f);
    EXPECT_FLOAT_EQ(room.GetLength(), 10.0f);
    EXPECT_FLOAT_EQ(room.GetHeight(), 3.0f);
    EXPECT_FLOAT_EQ(room.GetWorkingPlaneHeight(), 0.8f);
    // Percentages become fractions: surface 0 takes FLOOR (20 gives 0.2), surface 1 takes CEILING,
    // and all surfaces from 2 on share the single WALL value.
    EXPECT_FLOAT_EQ(room.GetReflectance(0), 0.2f);
    EXPECT_FLOAT_EQ(room.GetReflectance(1), 0.7f);
    for (int wall = 2; wall < kRoomSurfaces; ++wall)
        EXPECT_FLOAT_EQ(room.GetReflectance(wall), 0.5f) << wall;

    // The count is asserted, not just expected, because the next line takes element 0; the same
    // guard precedes the other lists below.
    ASSERT_EQ(p.GetLumTypes().GetCount(), 1);
    const CLumType* type = p.GetLumTypes().GetAt(0);
    EXPECT_FALSE(type->GetName().empty());
    // These two texts match the file's H and LN lines, the keys by which the product is looked up
    // in the database.
    EXPECT_EQ(type->GetLumDat()->GetText(LumText::HousingName), "LUMA/2");
    EXPECT_EQ(type->GetLumDat()->GetText(LumText::LampName), "T5");

    ASSERT_EQ(p.GetGrids().GetCount(), 1);
    const CGrid& grid = *p.GetGrids().GetAt(0);
    EXPECT_EQ(grid.GetName(), "working plane");
    EXPECT_EQ(grid.GetCoupling(), static_cast<int16_t>(GridCoupling::WorkingPlane));
    // The grid's height comes from the file's RWPH line, so it follows the room's working plane.
    EXPECT_FLOAT_EQ(static_cast<float>(grid.GetPointA().z), 0.8f);
    EXPECT_GT(grid.GetPointsAB(), 2);
    EXPECT_GT(grid.GetPointsAC(), 2);

    ASSERT_EQ(p.GetSwiMods().GetCount(), 1);
    const CSwiMod* mode = p.GetSwiMods().GetAt(0);
    ASSERT_EQ(p.GetCalcs().GetCount(), 1);
    const CCalc& calc = *p.GetCalcs().GetAt(0);
    EXPECT_EQ(calc.GetName(), "working plane");
    EXPECT_EQ(calc.GetDefinition().GetKind(), 0);
    EXPECT_EQ(calc.GetDefinition().GetResultType(), 2);
    // Pointers are compared, not contents: the calculation must refer to the grid and switching
    // mode held by this project, not to copies of them.
    EXPECT_EQ(calc.GetDefinition().GetGrid(), &grid);
    EXPECT_EQ(calc.GetDefinition().GetSwiMod(), mode);
    const CPresForms& forms = calc.GetReportForms();
    EXPECT_EQ(forms.GetGraphicalTable(), 1);
    EXPECT_EQ(forms.GetIsoContours(), 1);
    EXPECT_EQ(forms.GetTextualTable(), 0);
    EXPECT_EQ(forms.GetFilledIsoContours(), 0);
    EXPECT_EQ(forms.GetMountainPlot(), 0);

    ASSERT_EQ(p.GetArrs().GetCount(), 1);
    const CArr& arr = *p.GetArrs().GetAt(0);
    EXPECT_EQ(arr.GetName(), "room block");
    EXPECT_EQ(arr.GetKind(), static_cast<int16_t>(ArrKind::RoomBlock));
    EXPECT_EQ(arr.GetLumType(), type);
    // Three luminaires share the 6 m along x, giving a spacing of 6 / 3 = 2 m; two share the 10 m
    // along y, giving 10 / 2 = 5 m.
    EXPECT_EQ(arr.GetCount1(), 3);
    EXPECT_FLOAT_EQ(arr.GetSpacing1(), 2.0f);
    EXPECT_EQ(arr.GetCount2(), 2);
    EXPECT_FLOAT_EQ(arr.GetSpacing2(), 5.0f);
    const CVector3D& first = arr.GetPlacement().GetPosition();
    // The block starts half a spacing from each wall, at 2 / 2 = 1 m and 5 / 2 = 2.5 m, so the
    // gaps at the walls are half those between luminaires. Its height is the ceiling's, 3 m.
    EXPECT_NEAR(first.x, 1.0, 1e-6);
    EXPECT_NEAR(first.y, 2.5, 1e-6);
    EXPECT_NEAR(first.z, 3.0, 1e-6);
    // The quarter turn is held in the placement of the luminaires within the block, separate from
    // the placement that gives the block's position.
    EXPECT_NEAR(arr.GetLumPlacement().GetRot(), kPi / 2, 1e-6);
    EXPECT_EQ(mode->GetArrs().Find(&arr), 0);
    EXPECT_FLOAT_EQ(mode->GetArrs().GetLevel(0), 1.0f);

    ASSERT_EQ(p.GetLums().GetCount(), 6);
    // Positions are kept as whole tenths of a metre, so 2.5 m is stored as 25 and rounding noise
    // cannot split a spot. A set makes the order of generation irrelevant, and two luminaires on
    // one spot would leave fewer than six entries.
    std::set<std::pair<long, long>> spots;
    for (int16_t i = 0; i < p.GetLums().GetCount(); ++i) {
        const CLum* lum = p.GetLums().GetAt(i);
        const CVector3D& at = lum->GetPosition(0);
        spots.insert({std::lround(at.x * 10), std::lround(at.y * 10)});
        EXPECT_NEAR(at.z, 3.0, 1e-6);
        // Each generated luminaire must be in the switching mode as well, at full level; the
        // arrangement's own entry there is checked separately above.
        EXPECT_GE(mode->GetLums().Find(lum), 0);
        EXPECT_FLOAT_EQ(mode->GetLums().GetLevelOf(lum), 1.0f);
    }
    // Starting at (1, 2.5) with steps of 2 m and 5 m, x takes 1, 3 and 5 m and y takes 2.5 and 7.5
    // m.
    const std::set<std::pair<long, long>> expected = {{10, 25}, {30, 25}, {50, 25},
                                                      {10, 75}, {30, 75}, {50, 75}};
    EXPECT_EQ(spots, expected);

    EXPECT_EQ(p.GetProjInfo().GetName(), "Legacy office");
    const CRepLayout& r = p.GetRepLayout();
    // The user's default layout is the reference for the settings the import leaves alone; the
    // switches checked before those have fixed values whatever the defaults are.
    const CRepLayout& defaults = m_app->Preferences().Defaults()->repLayout;
    EXPECT_EQ(r.GetSummary(), 1);
    EXPECT_EQ(r.GetLumTypeInfo(), 1);
    EXPECT_EQ(r.GetShowPageNumber(), 1);
    // These must be zero after every import. The loop sees only values, so a failure does not tell
    // which switch was on.
    for (const int16_t off : {r.GetTitlePage(),
                              r.GetTableOfContents(),
                              r.GetShowFileName(),
                              r.GetInstallationData(),
                              r.Get3DViewFigure(),
                              r.GetTopViewFigure(),
                              r.GetBottomViewFigure(),
                              r.GetRightViewFigure(),
                              r.GetFrontViewFigure(),
                              r.GetBackViewFigure(),
                              r.GetSortByArrangement(),
                              r.GetShowAimingPoints(),
                              r.GetShowAimingAngles(),
                              r.GetRotatePortrait(),
                              r.GetRotateLandscape(),
                              r.GetSchemesOverview(),
                              r.GetImax70(),
                              r.GetImax80(),
                              r.GetImax85(),
                              r.GetImax90(),
                              r.GetShowObtrusiveLight(),
                              r.GetShowULRInstallation(),
                              r.GetShowULRLuminaire()})
        EXPECT_EQ(off, 0);
    // These two are compared with the preferences, not with a number, because the import takes
    // them over unchanged.
    EXPECT_EQ(r.GetLeftViewFigure(), defaults.GetLeftViewFigure());
    EXPECT_EQ(r.GetDiagramType(), defaults.GetDiagramType());
}

// One row of the table: a legacy office spoiled in a single respect, either by extra lines or by
// the number of matching products.
struct FailingFile {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    std::string extra; // lines after the office's, which they replace
    int products = 1;  // rows of the fixture's product in the database
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// `FailingFile`; without it a failing parameter would be printed as raw bytes.
void PrintTo(const FailingFile& c, std::ostream* os) {
    *os << c.name;
}

// Each entry overrides one line of an office that otherwise opens, so the refusal can only come
// from that value. The zero width is written as RLENGTH because that key supplies the room's
// width, and the last entry blanks the database path.
const FailingFile kFailingFiles[] = {
    {"rwidth_empty", "RWIDTH:\n"},
    {"wall_120", "WALL:120\n"},
    {"lumi_nw_0", "LUMI_NW:0\n"},
    // Rooms the room sheet refuses.
    {"zero_width", "RLENGTH:0\n"},
    {"reflectance_100", "CEILING:100\n"},
    {"reflectance_96", "FLOOR:96\n"},
    {"working_plane_at_the_ceiling", "RWPH:3\n"},
    {"working_plane_5cm_below_the_ceiling", "RWPH:2.95\n"},
    // The product lookup.
    {"two_products", "", 2},
    {"no_database", "DBASE:\n"},
};

// `WithParamInterface` adds only the parameter. `TestWithParam` would bring in a second `Test`
// base beside the one the fixture already has.
class LegacyImportFails : public LegacyImport, public ::testing::WithParamInterface<FailingFile> {};

TEST_P(LegacyImportFails, AndTheBinaryReadRefusesTheFile) {
    const FailingFile& c = GetParam();
    // Only the value 2 is acted on; other entries keep the one-row database made in `SetUp`. The
    // second row differs from the first just in `mcod`, so both match the file's product and the
    // lookup has no single answer.
    if (c.products == 2) {
        FlatRow second;
        second.mcod = "MEASURE02300";
        UseDatabase({FlatRow{}, second});
    }
    const fs::path path = WriteLegacy(LegacyText(m_database, c.extra));
    // The answer is queued before `Open`, as the box is shown and answered while `Open` is still
    // running.
    Answerer::Press(IDOK);
    EXPECT_EQ(Open(path), nullptr);
    // Exactly one box is expected: the failed import adds no message of its own before the binary
    // read refuses the file.
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{Refusal(path)});
}

INSTANTIATE_TEST_SUITE_P(Legacy, LegacyImportFails, ::testing::ValuesIn(kFailingFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// A database that cannot be used says so itself, and the file then meets no
// second refusal as a project file of the wrong kind; the configured
// database file is left as it was.
TEST_F(LegacyImport, ADatabaseThatCannotBeUsedGivesItsOwnMessageOnly) {
    struct Case {
        const char* name;
        // Runs after a good database has been put in place. It gets the path for damaging the file
        // directly; cases that call `UseDatabase` ignore it, since that writes to the same path.
        std::function<void(const std::string& database)> damage;
        std::string box;
    };
    FlatRow noCones;
    noCones.ncon = 0;
    FlatRow negative;
    // The new field is seven characters wide, like the piece cut off by `substr(7)`, so only the
    // first intensity changes and the later ones keep their columns.
    negative.itable = "  -1.00" + FixtureIntensityFields().substr(7);
    const std::vector<Case> cases = {
        {"not a database",
         [](const std::string& database) {
             // The stream is a temporary, closed at the end of the statement, so the text is on
             // disk before the file's size is read.
             std::ofstream(database, std::ios::binary | std::ios::trunc) << "no database here";
         },
         Box(kMessageDatabaseCannotOpen)},
        {"product without cones", [&](const std::string&) { UseDatabase({noCones}); },
         Box(kMessageConeAnglesUnreadable)},
        {"negative intensity", [&](const std::string&) { UseDatabase({negative}); },
         Box(kMessageIntensitiesUnreadable)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case from a good database, undoing the damage done by the case before.
        UseDatabase({FlatRow{}});
        c.damage(m_database);
        // Measured after the damage and compared again after `Open`, so it is the damaged file
        // that must keep its size.
        const std::uintmax_t size = fs::file_size(m_database);
        const fs::path path = WriteLegacy(LegacyText(m_database));
        // Clears answers and box texts left by the previous case; otherwise the comparison with a
        // single message would see the earlier ones too.
        Answerer::Reset();
        Answerer::Press(IDOK);
        EXPECT_EQ(Open(path), nullptr);
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{c.box});
        EXPECT_EQ(fs::file_size(m_database), size);
        EXPECT_TRUE(fs::exists(path));
    }
}

// A database that does not hold the file's product says so (message 305),
// and the file meets no refusal as a project file of the wrong kind: the
// product renamed in the database or in the file, the product table empty,
// a key that tries to widen the query.
TEST_F(LegacyImport, ADatabaseWithoutTheProductSaysSoOnly) {
    struct Case {
        const char* name;
        // The whole product table for the case; an empty list makes a database that opens but
        // holds no products.
        std::vector<FlatRow> rows;
        std::string extra; // lines after the office's
    };
    FlatRow renamed;
    renamed.housing = "LUMA/2-NEW";
    // The product is missed from either side: by changing the row while the file keeps its keys,
    // or by appending an H or LN line that overrides the office's.
    const std::vector<Case> cases = {
        {"product renamed in the database", {renamed}, ""},
        {"product table empty", {}, ""},
        {"another product in the file", {FlatRow{}}, "H:LUMA/3\n"},
        {"another lamp in the file", {FlatRow{}}, "LN:T8\n"},
        {"quoted key", {FlatRow{}}, "H:LUMA/2' OR '1'='1\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseDatabase(c.rows);
        const fs::path path = WriteLegacy(LegacyText(m_database, c.extra));
        Answerer::Reset();
        Answerer::Press(IDOK);
        EXPECT_EQ(Open(path), nullptr);
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{Box(305)});
    }
    // The same file against a database that holds the product opens.
    UseDatabase({FlatRow{}});
    Answerer::Reset();
    COrvaliteDocument* doc = Open(WriteLegacy(LegacyText(m_database)));
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(LegacyImport, ADatabaseOtherThanTheConfiguredOneOpensOnlyAfterYes) {
    const std::string other = m_database;
    // Only the setting moves. The database named by the file still exists and holds the product,
    // so the user's answer alone decides whether it is opened.
    m_app->Settings().SetString(RegRoot::PerMachine, "", "Database", "/data/luminaires.mdb");
    const fs::path path = WriteLegacy(LegacyText(other));

    // Two answers are queued, in the order of the boxes: No to opening the other database, then OK
    // to the refusal that follows because the import gave up.
    Answerer::Press(IDNO);
    Answerer::Press(IDOK);
    EXPECT_EQ(Open(path), nullptr);
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{Box(263, other), Refusal(path)}));

    // Without the reset, the boxes of the first attempt would still be counted. The same file is
    // then opened with Yes, and the question is the only box.
    Answerer::Reset();
    Answerer::Press(IDYES);
    COrvaliteDocument* doc = Open(path);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{Box(263, other)});
    EXPECT_EQ(doc->GetProject()->GetLumTypes().GetCount(), 1);
}

TEST_F(LegacyImport, WithoutAUserInterfaceOnlyTheConfiguredDatabaseOpens) {
    const fs::path path = WriteLegacy(LegacyText(m_database));
    ChangeFlags([&](EditionFlags& f) { f.UserInterface = false; });
    m_app->Settings().SetString(RegRoot::PerMachine, "", "Database", "/data/luminaires.mdb");
    // No answer is queued, because nothing may be asked: without a user interface, a database
    // other than the configured one is treated as if the user had said No.
    EXPECT_EQ(Open(path), nullptr);
    // The same file under another spelling of its path is the configured one.
    const fs::path spelled = fs::path(m_database).parent_path() / "." / "lum.db";
    m_app->Settings().SetString(RegRoot::PerMachine, "", "Database", spelled.string());
    COrvaliteDocument* doc = Open(path);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetProject()->GetLums().GetCount(), 6);
    // Nothing resets the answerer in this test, so this covers the failed attempt as well as the
    // successful one.
    EXPECT_TRUE(Answerer::Questions().empty());
}

} // namespace
