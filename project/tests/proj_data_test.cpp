// The project root: the project file body (a full round trip, every older
// version, malformed images) and the operations on switching-mode members,
// luminaires, arrangements, road schemes, ranges and counts.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "base/obj_archive.h"
#include "base/read_stack.h"
#include "base/testing/record_checks.h"
#include "base/text_encoding.h"
#include "calc/room.h"
#include "calc/room_results.h"
#include "model/cost_params.h"
#include "model/proj_info.h"
#include "model/rep_layout.h"
#include "photometry/lum_dat.h"
#include "photometry/lum_type.h"
#include "photometry/r_table.h"
#include "project/mi_calculation.h"
#include "project/proj_data.h"
#include "project/proj_opt.h"
#include "project/project_file.h"
#include "project/sample_lum_dat.h"
#include "project/testing/project_builder.h"
#include "project/ti_calculation.h"

namespace {

template <class List, class T> int Index(const List& list, const T* element) {
    return element ? list.Find(element) : -1;
}

std::string Vec(const CVector3D& v) {
    std::ostringstream s;
    s << '(' << v.x << ' ' << v.y << ' ' << v.z << ')';
    return s.str();
}

std::string RTableName(const CRTable* table) {
    return table ? table->GetName() : "-";
}

// Every list of the project in order, with every reference between its
// objects as an index into the list that holds the referenced object (the
// R-tables by name, since unused ones are dropped on writing).
std::vector<std::string> Describe(const CProjData& p) {
    std::vector<std::string> out;
    auto line = [&out](const std::ostringstream& s) { out.push_back(s.str()); };
    std::ostringstream s;
    if (const CRoom* room = p.GetRoom())
        s << "room " << room->GetWidth() << 'x' << room->GetLength() << 'x' << room->GetHeight()
          << " at " << Vec(room->GetPosition()) << " floor " << room->GetReflectance(0);
    else
        s << "no room";
    line(s);
    s = {};
    s << "info " << p.GetProjInfo().GetName() << " language " << p.GetRepLayout().GetLanguage()
      << " currency " << p.GetCostParams().GetCurrency() << " shows "
      << Index(p.GetSwiMods(), p.GetProjOpt().shownSwiMod) << " save "
      << p.GetProjOpt().saveResults;
    line(s);
    for (int16_t i = 0; i < p.GetLumTypes().GetCount(); ++i) {
        s = {};
        s << "type " << p.GetLumTypes().GetAt(i)->GetName();
        line(s);
    }
    for (int16_t i = 0; i < p.GetLums().GetCount(); ++i) {
        const CLum& lum = *p.GetLums().GetAt(i);
        s = {};
        s << "lum type " << Index(p.GetLumTypes(), lum.GetLumType()) << " arr "
          << Index(p.GetArrs(), lum.GetArrangement()) << " qty " << lum.GetQuantity() << " sym "
          << lum.GetSymmetry() << " placements " << lum.GetPlacementCount() << " at "
          << Vec(lum.GetPosition(0));
        line(s);
    }
    for (int16_t i = 0; i < p.GetArrs().GetCount(); ++i) {
        const CArr& arr = *p.GetArrs().GetAt(i);
        s = {};
        s << "arr " << arr.GetName() << " type " << Index(p.GetLumTypes(), arr.GetLumType())
          << " kind " << arr.GetKind() << ' ' << arr.GetCount1() << 'x' << arr.GetCount2();
        line(s);
    }
    for (int16_t i = 0; i < p.GetSwiMods().GetCount(); ++i) {
        const CSwiMod& mode = *p.GetSwiMods().GetAt(i);
        s = {};
        s << "mode " << mode.GetName() << " hours " << mode.GetHours() << " dimming "
          << mode.GetDimming() << " results " << (mode.GetRoomResults() != nullptr) << " lums";
        for (int16_t k = 0; k < mode.GetLums().GetCount(); ++k)
            s << ' ' << Index(p.GetLums(), mode.GetLums().GetAt(k)) << ':'
              << mode.GetLums().GetLevel(k) << ':' << mode.GetLums().GetFlag(k);
        s << " arrs";
        for (int16_t k = 0; k < mode.GetArrs().GetCount(); ++k)
            s << ' ' << Index(p.GetArrs(), mode.GetArrs().GetAt(k)) << ':'
              << mode.GetArrs().GetLevel(k);
        line(s);
    }
    for (int16_t i = 0; i < p.GetFields().GetCount(); ++i) {
        const CField& field = *p.GetFields().GetAt(i);
        s = {};
        s << "field " << field.GetName() << " type " << field.GetType() << ' ' << field.GetWidth()
          << 'x' << field.GetLength();
        line(s);
    }
    for (int16_t i = 0; i < p.GetGrids().GetCount(); ++i) {
        const CGrid& grid = *p.GetGrids().GetAt(i);
        s = {};
        s << "grid " << grid.GetName() << " coupling " << grid.GetCoupling() << " field "
          << Index(p.GetFields(), grid.GetField()) << " shapes " << grid.GetShapes().GetCount()
          << " A " << Vec(grid.GetPointA());
        line(s);
    }
    for (int16_t i = 0; i < p.GetObservers().GetCount(); ++i) {
        const CObserver& observer = *p.GetObservers().GetAt(i);
        s = {};
        s << "observer " << observer.GetName() << ' ' << Vec(observer.GetPosition());
        line(s);
    }
    for (int16_t i = 0; i < p.GetCalcs().GetCount(); ++i) {
        const CCalcDef& def = p.GetCalcs().GetAt(i)->GetDefinition();
        s = {};
        s << "calc " << def.GetName() << " kind " << def.GetKind() << " grid "
          << Index(p.GetGrids(), def.GetGrid()) << " mode "
          << Index(p.GetSwiMods(), def.GetSwiMod()) << " observer "
          << Index(p.GetObservers(), def.GetObserver()) << " r-table "
          << RTableName(def.GetRTable());
        line(s);
    }
    for (int16_t i = 0; i < p.GetRoadSchemes().GetCount(); ++i) {
        const CRoadScheme& scheme = *p.GetRoadSchemes().GetAt(i);
        s = {};
        s << "scheme type " << Index(p.GetLumTypes(), scheme.GetLumType()) << " r-table "
          << RTableName(scheme.GetRTable()) << " spacing " << scheme.GetSpacing();
        line(s);
    }
    s = {};
    s << "current scheme " << p.GetCurrentRoadSchemeIndex() << " profile usage "
      << p.GetRoadProfile().GetRequirementsUsage() << " types";
    for (int16_t i = 0; i < p.GetRoadProfile().GetLumTypes().GetCount(); ++i)
        s << ' ' << Index(p.GetLumTypes(), p.GetRoadProfile().GetLumTypes().GetAt(i));
    line(s);
    for (int16_t i = 0; i < p.GetObstacles().GetCount(); ++i) {
        const CObstacle& obstacle = *p.GetObstacles().GetAt(i);
        s = {};
        s << "obstacle " << obstacle.GetName() << " kind " << obstacle.GetKind() << " shadow "
          << obstacle.GetCastsShadow() << " outline " << obstacle.GetOutline().GetCount();
        line(s);
    }
    for (int16_t i = 0; i < p.GetDrawings().GetCount(); ++i) {
        const CDrawing& drawing = *p.GetDrawings().GetAt(i);
        s = {};
        s << "drawing " << drawing.GetName() << " kind " << drawing.GetKind() << ' '
          << drawing.GetText();
        line(s);
    }
    for (int16_t i = 0; i < p.GetMICalcs().GetCount(); ++i) {
        const CMICalculation& mi = *p.GetMICalcs().GetAt(i);
        s = {};
        s << "MI observer " << Index(p.GetObservers(), mi.GetObserver()) << " mode "
          << Index(p.GetSwiMods(), mi.GetSwiMod()) << " limit " << mi.GetLimit();
        line(s);
    }
    for (int16_t i = 0; i < p.GetTICalcs().GetCount(); ++i) {
        const CTICalculation& ti = *p.GetTICalcs().GetAt(i);
        s = {};
        s << "TI observer " << Index(p.GetObservers(), ti.GetObserver()) << " mode "
          << Index(p.GetSwiMods(), ti.GetSwiMod()) << " target "
          << Index(p.GetFields(), ti.GetViewTarget()) << " L " << ti.GetAdaptationLuminance();
        line(s);
    }
    return out;
}

std::vector<std::string> RTableNames(const CProjData& p) {
    std::vector<std::string> names;
    for (int16_t i = 0; i < p.GetRTables().GetCount(); ++i)
        names.push_back(p.GetRTables().GetAt(i)->GetName());
    return names;
}

Bytes Save(const CProjData& p, int32_t edition = kFileKindIndoor) {
    Bytes image;
    EXPECT_TRUE(WriteProjectImage(p, edition, image));
    return image;
}

// Loads the image in the Indoor edition; null when the load fails.
std::unique_ptr<CProjData> Load(const Bytes& image) {
    return ReadProjectOrNull(image, kFileKindIndoor);
}

} // namespace

// --- the project file --------------------------------------------------------------

TEST(ProjectFile, FullProjectRoundTrip) {
    auto original = BuildFullProject();
    original->GetProjInfo().SetName("Round trip");
    original->GetRepLayout().SetLanguage("UK");
    original->GetCostParams().SetCurrency("EUR");
    const Bytes image = Save(*original);

    auto copy = Load(image);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(Describe(*copy), Describe(*original));
    // The R-table nobody uses is not stored; the others keep their order.
    EXPECT_EQ(RTableNames(*original),
              (std::vector<std::string>{"R unused", "R used by calc", "R used by scheme"}));
    EXPECT_EQ(RTableNames(*copy), (std::vector<std::string>{"R used by calc", "R used by scheme"}));
    EXPECT_EQ(copy->GetCurrentRoadSchemeIndex(), 1);
    EXPECT_EQ(copy->GetCurrentRoadScheme(), copy->GetRoadSchemes().GetAt(1));
    // The mode the options show is the list's own object, and a shared R-table one object.
    EXPECT_EQ(copy->GetProjOpt().shownSwiMod, copy->GetSwiMods().GetAt(1));
    EXPECT_EQ(copy->GetRoadSchemes().GetAt(0)->GetRTable(),
              copy->GetRoadSchemes().GetAt(2)->GetRTable());
    // Written again, the project gives the same image.
    EXPECT_TRUE(SameBytes(Save(*copy), image));
}

TEST(ProjectFile, EditionsAcceptTheirProjects) {
    auto p = BuildLuminaireProject(3);
    struct Case {
        int32_t writer, reader;
        int16_t result;
    };
    const Case kCases[] = {
        {kFileKindIndoor, kFileKindIndoor, kProjectLoaded},
        {kFileKindArea, kFileKindIndoor, kProjectNotAccepted},
        {kFileKindRoad, kFileKindArea, kProjectLoaded},
        {kFileKindArea, kFileKindArea, kProjectLoaded},
        {kFileKindIndoor, kFileKindRoad, kProjectNotAccepted},
        {kFileKindRoad, kFileKindRoad, kProjectLoaded},
    };
    for (const Case& c : kCases) {
        const Bytes image = Save(*p, c.writer);
        std::unique_ptr<CProjData> loaded;
        int32_t kind = -1;
        EXPECT_EQ(ReadProjectImage(image.data(), static_cast<int32_t>(image.size()), c.reader,
                                   loaded, kind),
                  c.result)
            << c.writer << " read by " << c.reader;
        EXPECT_EQ(loaded != nullptr, c.result == kProjectLoaded);
        if (loaded) {
            EXPECT_EQ(kind, c.writer);
            EXPECT_EQ(loaded->GetLums().GetCount(), 3);
        }
    }
}

TEST(ProjectFile, FailedLoadKeepsTheCallersProject) {
    const Bytes image = Save(*BuildFullProject());
    auto mine = BuildLuminaireProject(2);
    CProjData* before = mine.get();
    int32_t kind = 7;
    // Thousands of loads: one reading thread serves them all.
    ReadThread reading;
    // Every image that stops before the end fails, and leaves the project.
    ExpectTruncationsFail(image, [&](const Bytes& cut) {
        const bool loaded = ReadProjectImage(cut.data(), static_cast<int32_t>(cut.size()),
                                             kFileKindIndoor, mine, kind) == kProjectLoaded;
        EXPECT_EQ(mine.get(), before);
        return loaded;
    });
    EXPECT_EQ(kind, 7);
    EXPECT_EQ(mine->GetLums().GetCount(), 2);
}

TEST(ProjectFile, EveryCreatedObjectMustBelongToTheProject) {
    // A calculation on a grid that is not in the project's grid list: the
    // grid's record goes into the calculation, and on reading nobody owns it.
    auto p = BuildLuminaireProject(1);
    CGrid stray;
    stray.SetName("Stray");
    p->GetCalcs().Add(new CCalc(CCalcDef(&stray, p->GetSwiMods().GetAt(0))));
    const Bytes image = Save(*p);
    EXPECT_EQ(Load(image), nullptr);
    delete p->GetCalcs().RemoveAt(0);
    EXPECT_NE(Load(Save(*p)), nullptr);
}

TEST(ProjectFile, RTablesInUseMustBeStorable) {
    auto p = BuildFullProject();
    Bytes image;
    // A scheme whose R-table is not the project's: no image is written.
    CRTable* foreign = MakeRTable("Foreign", 4);
    p->GetRoadSchemes().GetAt(1)->SetRTable(foreign);
    EXPECT_FALSE(WriteProjectImage(*p, kFileKindIndoor, image));
    EXPECT_TRUE(image.empty());
    // The project's own, but empty: its record would not read back.
    CRTable* empty = new CRTable;
    empty->SetName("Empty");
    p->GetRTables().Add(empty);
    p->GetRoadSchemes().GetAt(1)->SetRTable(empty);
    EXPECT_FALSE(WriteProjectImage(*p, kFileKindIndoor, image));
    // Unused, an empty table is simply left out.
    p->GetRoadSchemes().GetAt(1)->SetRTable(nullptr);
    EXPECT_TRUE(WriteProjectImage(*p, kFileKindIndoor, image));
    delete foreign;
}

// A type named from its data set takes at most 45 characters: an accented
// letter at the cut is kept whole or left out, never divided, so the name
// stays UTF-8 and the project saves and reads it back.
TEST(ProjectFile, TypeNamedFromItsDataIsCutAtCharactersAndSaves) {
    const std::string a35(35, 'A');
    struct Case {
        std::string housing;
        std::string optic;
        std::string name;
    };
    const std::vector<Case> cases = {
        // A housing of 35 characters (all its field holds), the optic after
        // a blank: the letter is the 45th character, its bytes the 45th and 46th.
        {a35, "Opal Lin\u00FCse breit", a35 + " Opal Lin\u00FC"},
        // Three-byte characters across the cut.
        {a35, "\u201CLinse\u201D \u20AC\u20AC\u20AC", a35 + " \u201CLinse\u201D \u20AC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto p = BuildFullProject();
        // The built project's types have no data sets: one that has.
        auto* type = new CLumType(
            RotationalLumDat([](double) { return 1.0; }, 0.8, 1000.0f, 10.0f, "Box", "Lamp"));
        type->GetLumDat()->SetHousingName(c.housing);
        type->GetLumDat()->SetOpticName(c.optic);
        type->GetLumDat()->SetOptDPos("");
        type->GetLumDat()->SetLampName("");
        type->GetLumDat()->SetColourCode("");
        type->SetNameFromData();
        ASSERT_TRUE(p->AddLumType(type));
        const int16_t index = p->GetLumTypes().Find(type);
        EXPECT_EQ(type->GetName(), c.name);
        EXPECT_TRUE(IsUtf8(type->GetName()));
        EXPECT_EQ(CountCharacters(type->GetName()), 45u);
        Bytes image;
        std::string unstorable;
        ASSERT_TRUE(WriteProjectImage(*p, kFileKindIndoor, image, nullptr, &unstorable))
            << unstorable;
        auto copy = Load(image);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->GetLumTypes().GetAt(index)->GetName(), c.name);
    }
}

TEST(ProjectFile, FactoryCreatesEveryStoredClass) {
    // Classes whose records a reference may bring into a project image.
    std::vector<int16_t> created = {50,  54,  55,  56,  57,  62,  64,  65,  70,  71,  72,
                                    73,  74,  75,  76,  85,  94,  95,  114, 115, 116, 118,
                                    119, 120, 121, 122, 123, 127, 128, 130, 131, 147, 148};
    for (int16_t c = 96; c <= 113; ++c)
        created.push_back(c); // diagram templates
    for (int16_t c = 132; c <= 146; ++c)
        created.push_back(c);
    for (int16_t c : created)
        EXPECT_NE(SystemClassFactory().Find(c), nullptr) << c;
    // Records their owners read in place: a file cannot make the factory
    // create one, a project root inside a project least of all.
    for (int16_t c :
         {51, 52, 53, 58, 59, 60, 61, 63, 66, 67, 68, 69, 77, 78, 79, 80, 81, 83, 86, 87, 124, 125})
        EXPECT_EQ(SystemClassFactory().Find(c), nullptr) << c;
}

// --- older versions ----------------------------------------------------------------

class ProjectVersion : public ::testing::TestWithParam<int16_t> {};

TEST_P(ProjectVersion, ReadsItsLayout) {
    const int16_t tag = GetParam();
    auto source = ProjectForVersion(tag);
    source->GetCostParams().energyPrice = 0.2f;
    source->GetCostParams().amortizationPeriodYears = 15.0f;
    source->GetCostParams().interestRatePercent = 4.0f;
    for (int16_t i = 0; i < source->GetRoadSchemes().GetCount(); ++i) {
        CRoadScheme& scheme = *source->GetRoadSchemes().GetAt(i);
        scheme.SetEnergyPrice(0.3f);
        scheme.SetDepreciationYears(20.0f);
        scheme.SetInterestRate(5.0f);
        scheme.SetBurningHours(3000.0f);
    }
    auto read = Load(WriteProjectVersion(*source, tag, source->GetCurrentRoadSchemeIndex()));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(Describe(*read), Describe(*source));

    const bool hasRoad = tag >= 6904, hasFields = tag >= 6903;
    EXPECT_EQ(read->GetRoadSchemes().GetCount(), hasRoad ? 3 : 0);
    EXPECT_EQ(read->GetCurrentRoadSchemeIndex(), hasRoad ? 1 : -1);
    EXPECT_EQ(read->GetObstacles().GetCount(), tag >= 6906 ? 2 : 0);
    EXPECT_EQ(read->GetMICalcs().GetCount(), tag >= 6907 ? 1 : 0);
    EXPECT_EQ(read->GetTICalcs().GetCount(), tag >= 6907 ? 1 : 0);
    EXPECT_EQ(read->GetFields().GetCount(), hasFields ? 2 : 0);
    EXPECT_EQ(read->GetRTables().GetCount(), hasFields ? 3 : 0);
    ASSERT_NE(read->GetRoom(), nullptr);
    EXPECT_EQ(read->GetRoom()->GetWidth(), 10.0f);
    // Up to 6904 the schemes take the project's cost values and the first
    // mode's burning hours; later files keep their own.
    for (int16_t i = 0; i < read->GetRoadSchemes().GetCount(); ++i) {
        const CRoadScheme& scheme = *read->GetRoadSchemes().GetAt(i);
        const bool old = tag == 6904;
        EXPECT_EQ(scheme.GetEnergyPrice(), old ? 0.2f : 0.3f);
        EXPECT_EQ(scheme.GetDepreciationYears(), old ? 15.0f : 20.0f);
        EXPECT_EQ(scheme.GetInterestRate(), old ? 4.0f : 5.0f);
        EXPECT_EQ(scheme.GetBurningHours(), old ? 4000.0f : 3000.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(ProjectFile, ProjectVersion,
                         ::testing::Values(6902, 6903, 6904, 6905, 6906, 6907, 6908, 6999),
                         [](const auto& info) { return "v" + std::to_string(info.param); });

TEST(ProjectFile, RTablesOfFilesWithoutTheirList) {
    // A file of 6902 keeps no R-table list: the table of a road-luminance
    // calculation comes with the calculation and becomes the project's.
    auto source = ProjectForVersion(6902);
    ASSERT_EQ(source->GetRTables().GetCount(), 0);
    CRTable* table = MakeRTable("R3", 3);
    source->GetRTables().Add(table);
    CCalcDef def(source->GetGrids().FindByName("Floor"), source->GetSwiMods().GetAt(0));
    def.SetName("Floor L");
    def.SetKind(CalcKind::RoadLuminance);
    def.SetRTable(table);
    source->GetCalcs().Add(new CCalc(def));
    auto read = Load(WriteProjectVersion(*source, 6902, -1));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(Describe(*read), Describe(*source));
    EXPECT_EQ(RTableNames(*read), std::vector<std::string>{"R3"});
    // Written as today's version, the table is in the list and read from it.
    EXPECT_NE(Load(Save(*read)), nullptr);
}

TEST(ProjectFile, CurrentRoadSchemeOutOfRangeReadsAsNone) {
    auto p = BuildFullProject();
    for (int16_t stored : {-1, 0, 2, 3, 7, -2, -32768, 32767}) {
        auto read = Load(WriteProjectVersion(*p, 6907, stored));
        ASSERT_NE(read, nullptr) << stored;
        const int16_t expected = stored >= -1 && stored < 3 ? stored : -1;
        EXPECT_EQ(read->GetCurrentRoadSchemeIndex(), expected) << stored;
        EXPECT_EQ(read->HasCurrentRoadScheme(), expected >= 0);
        EXPECT_EQ(read->GetCurrentRoadScheme(),
                  expected >= 0 ? read->GetRoadSchemes().GetAt(expected) : nullptr);
    }
}

TEST(ProjectFile, RoomIdZeroGivesAProjectWithoutRoom) {
    auto p = BuildLuminaireProject(2);
    for (int16_t tag : {6903, 6907}) {
        auto read = Load(WriteProjectVersion(*p, tag, -1));
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->GetRoom(), nullptr);
        EXPECT_EQ(read->HasRoom(), 0);
    }
}

TEST(ProjectFile, OldFinanceWithoutSwitchingModes) {
    // A 6904 file with a road scheme but no switching mode: no burning
    // hours to take, so the scheme gets 0; the period is the project's.
    CProjData p;
    auto* scheme = new CRoadScheme;
    scheme->SetBurningHours(3000.0f);
    p.GetRoadSchemes().Add(scheme);
    p.GetCostParams().amortizationPeriodYears = 20.0f;
    auto read = Load(WriteProjectVersion(p, 6904, 0));
    ASSERT_NE(read, nullptr);
    const CRoadScheme& back = *read->GetRoadSchemes().GetAt(0);
    EXPECT_EQ(back.GetBurningHours(), 0.0f);
    EXPECT_EQ(back.GetDepreciationYears(), 20.0f);
    EXPECT_NE(Load(Save(*read)), nullptr);
    // A period of 0, which would divide the scheme's figures, no page
    // takes: the cost parameters hold it at the pages' least, one year, and
    // the scheme takes that.
    p.GetCostParams().amortizationPeriodYears = 0.0f;
    read = Load(WriteProjectVersion(p, 6904, 0));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetCostParams().amortizationPeriodYears, kMinAmortizationYears);
    EXPECT_EQ(read->GetRoadSchemes().GetAt(0)->GetDepreciationYears(), kMinAmortizationYears);
}

TEST(ProjectFile, RefusesOtherTags) {
    auto p = BuildLuminaireProject(1);
    for (int16_t tag : {6901, 6900, 6802, 7001, 0, -6907}) {
        Bytes image = WriteProjectVersion(*p, 6907, -1);
        // The root's tag follows the 37 + signature bytes of the header and its id.
        const size_t at = std::string(ProjectSignature(kFileKindIndoor)).size() + 37 + 4;
        image[at] = static_cast<uint8_t>(tag & 0xFF);
        image[at + 1] = static_cast<uint8_t>((tag >> 8) & 0xFF);
        EXPECT_EQ(Load(image), nullptr) << tag;
    }
}

// --- switching-mode members, luminaires and arrangements ----------------------------

TEST(ProjectRoot, AddLumPutsNewLuminairesFirst) {
    auto p = BuildLuminaireProject(2);
    CLum* first = p->GetLums().GetAt(0);
    auto* fresh = new CLum(CVector3D(1, 1, 1), p->GetLumTypes().GetAt(0));
    EXPECT_EQ(p->AddLum(fresh, 0, 1.0f), 0);
    EXPECT_EQ(p->GetLums().GetAt(0), fresh);
    // Already in the list: it keeps its place, and stays a single member.
    EXPECT_EQ(p->AddLum(first, 0, 0.5f), 0);
    EXPECT_EQ(p->GetLums().Find(first), 1);
    EXPECT_EQ(p->GetSwiMods().GetAt(0)->GetLums().GetCount(), 3);
}

TEST(ProjectRoot, AddArrToSwiModTwiceGivesTwoEntries) {
    auto p = BuildLuminaireProject(0);
    auto* arr = new CArr;
    EXPECT_EQ(p->AddArrToSwiMod(arr, 0, 1.0f), 0);
    EXPECT_EQ(p->AddArrToSwiMod(arr, 0, 0.5f), 1);
    EXPECT_EQ(p->GetSwiMods().GetAt(0)->GetArrs().GetCount(), 2);
    EXPECT_EQ(p->GetArrs().GetCount(), 1);
    EXPECT_EQ(p->AddArrToSwiMod(arr, 1, 1.0f), kBadSwiModIndex);
    EXPECT_EQ(p->AddArrToSwiMod(arr, -1, 1.0f), kBadSwiModIndex);
    EXPECT_EQ(p->GetSwiMods().GetAt(0)->GetArrs().GetCount(), 2);
}

TEST(ProjectRoot, DeleteSwiModKeepsWhatOtherModesHold) {
    auto p = BuildFullProject();
    CSwiMod* evening = p->GetSwiMods().GetAt(1);
    CLum* shared = LumOfType(*p, "Type B"); // in both modes
    ASSERT_EQ(p->GetProjOpt().shownSwiMod, evening);
    const int16_t lumsBefore = p->GetLums().GetCount();

    p->DeleteSwiMod(1);
    EXPECT_EQ(p->GetSwiMods().GetCount(), 1);
    // Its calculations, its TI calculation and the mirrored "C" that only
    // it held are gone; "B" stays; the options show all luminaires again.
    EXPECT_EQ(p->GetCalcs().GetCount(), 2);
    EXPECT_EQ(p->GetCalcs().FindByName("Glare"), nullptr);
    EXPECT_EQ(p->GetTICalcs().GetCount(), 0);
    EXPECT_EQ(p->GetMICalcs().GetCount(), 1);
    EXPECT_EQ(p->GetLums().GetCount(), lumsBefore - 1);
    EXPECT_GE(p->GetLums().Find(shared), 0);
    EXPECT_EQ(p->GetProjOpt().shownSwiMod, nullptr);

    // The last mode takes its arrangement and every luminaire along.
    p->DeleteSwiMod(0);
    EXPECT_EQ(p->GetLums().GetCount(), 0);
    EXPECT_EQ(p->GetArrs().GetCount(), 0);
    EXPECT_EQ(p->GetCalcs().GetCount(), 0);
    EXPECT_EQ(p->GetMICalcs().GetCount(), 0);
    p->DeleteSwiMod(0); // no mode left: nothing happens
}

TEST(ProjectRoot, RemoveAndUngroupArrangements) {
    auto p = BuildFullProject();
    CArr* arr = p->GetArrs().GetAt(0);
    const int16_t lums = p->GetLums().GetCount();
    ASSERT_EQ(p->CountLumsOfTypeInArr(arr->GetLumType(), arr), 4);

    // Ungrouping keeps the four luminaires as individual ones in their mode.
    auto q = BuildFullProject();
    CArr* qArr = q->GetArrs().GetAt(0);
    const CLumType* qType = qArr->GetLumType();
    q->UngroupArr(qArr);
    EXPECT_EQ(q->GetArrs().GetCount(), 0);
    EXPECT_EQ(q->GetLums().GetCount(), lums);
    EXPECT_EQ(q->CountIndividualLumsOfType(qType), 4);
    EXPECT_EQ(q->GetSwiMods().GetAt(0)->GetArrs().GetCount(), 0);
    EXPECT_EQ(q->CountLumsOfTypeInSwiMod(qType, *q->GetSwiMods().GetAt(0)), 4);

    // Removing takes the arrangement out of its modes and deletes its luminaires.
    CArr* removed = p->RemoveArr(arr);
    EXPECT_EQ(removed, arr);
    delete removed;
    EXPECT_EQ(p->GetLums().GetCount(), lums - 4);
    EXPECT_EQ(p->GetSwiMods().GetAt(0)->GetArrs().GetCount(), 0);
    EXPECT_EQ(p->GetSwiMods().GetAt(0)->GetLums().GetCount(), 1);
    EXPECT_EQ(p->RemoveArr(arr), nullptr) << "no longer the project's";
}

TEST(ProjectRoot, RemoveLumLeavesEveryMode) {
    auto p = BuildFullProject();
    CLum* b = LumOfType(*p, "Type B");
    CLum* removed = p->RemoveLum(b);
    ASSERT_EQ(removed, b);
    EXPECT_EQ(p->GetLums().Find(b), -1);
    EXPECT_EQ(p->GetSwiMods().GetAt(0)->GetLums().Find(b), -1);
    EXPECT_EQ(p->GetSwiMods().GetAt(1)->GetLums().Find(b), -1);
    EXPECT_EQ(p->RemoveLum(b), nullptr);
    delete removed;
}

TEST(ProjectRoot, DeletedLuminairesLeaveNoReferenceBehind) {
    // What only a malformed file can hold: "B" twice in "Evening", and MI
    // results (of "*") that list "B" although "*" no longer holds it.
    auto p = BuildFullProject();
    CSwiMod& all = *p->GetSwiMods().GetAt(0);
    CSwiMod& evening = *p->GetSwiMods().GetAt(1);
    CLum* b = LumOfType(*p, "Type B");
    CMICalculation& mi = *p->GetMICalcs().GetAt(0);
    mi.Compute(1, 1, 1.0f, p->GetObstacles());
    all.GetLums().RemoveAt(all.GetLums().Find(b));
    evening.GetLums().Add(b, 1.0f, 0);
    ASSERT_TRUE(mi.IsComputed() && mi.GetLums().Contains(b));

    delete p->RemoveLum(b);
    EXPECT_EQ(evening.GetLums().Find(b), -1);
    EXPECT_FALSE(mi.IsComputed());
    EXPECT_FALSE(mi.GetLums().Contains(b));

    // The same for the luminaires an arrangement takes along.
    mi.Compute(1, 1, 1.0f, p->GetObstacles());
    ASSERT_EQ(mi.GetLums().GetCount(), 4);
    for (int16_t i = static_cast<int16_t>(all.GetLums().GetCount() - 1); i >= 0; --i)
        all.GetLums().RemoveAt(i);
    delete p->RemoveArr(p->GetArrs().GetAt(0));
    EXPECT_FALSE(mi.IsComputed());
    EXPECT_EQ(p->GetLums().GetCount(), 1);
}

TEST(ProjectRoot, DeleteLumTypeTakesItsLuminairesAndSchemesLetGo) {
    auto p = BuildFullProject();
    CLumType* typeA = p->GetLumTypes().GetAt(0);
    ASSERT_EQ(p->GetRoadProfile().GetLumTypes().Find(typeA), 0);
    EXPECT_EQ(p->IsLumTypeUsed(typeA), 1);
    EXPECT_EQ(p->DeleteLumType(0), 1);
    // The arrangement of type A and its four luminaires are gone.
    EXPECT_EQ(p->GetArrs().GetCount(), 0);
    EXPECT_EQ(p->GetLumTypes().GetCount(), 2);
    EXPECT_EQ(p->GetLumTypes().Find(typeA), -1);
    EXPECT_EQ(p->GetRoadProfile().GetLumTypes().GetCount(), 1);
    // The scheme that named it no longer does (and is not computed).
    EXPECT_EQ(p->GetRoadSchemes().GetAt(0)->GetLumType(), nullptr);
    EXPECT_EQ(p->GetRoadSchemes().GetAt(1)->GetLumType()->GetName(), "Type B");
    EXPECT_NE(Load(Save(*p)), nullptr);
    EXPECT_EQ(p->DeleteLumType(5), 0);
}

TEST(ProjectRoot, AddLumTypeRefusesTheSameTypeOrName) {
    auto p = BuildLuminaireProject(0);
    auto* twin = new CLumType;
    twin->SetName("Downlight");
    EXPECT_EQ(p->AddLumType(twin), 0);
    EXPECT_EQ(p->AddLumType(p->GetLumTypes().GetAt(0)), 0);
    twin->SetName("Spot");
    EXPECT_EQ(p->AddLumType(twin), 1);
    EXPECT_EQ(p->GetLumTypeIndex(twin), 1);
}

// --- road design --------------------------------------------------------------------

TEST(ProjectRoot, RemoveRoadSchemeFollowsTheCurrentOne) {
    struct Case {
        int16_t current, removed, after;
        bool returned;
    };
    const Case kCases[] = {
        {2, 2, -1, true},  {3, 2, 2, true},  {1, 2, 1, true},  {-1, 0, -1, true},
        {2, -1, 2, false}, {2, 4, 2, false}, {0, 0, -1, true},
    };
    for (const Case& c : kCases) {
        CProjData p;
        for (int i = 0; i < 4; ++i)
            p.GetRoadSchemes().Add(new CRoadScheme);
        p.SetCurrentRoadSchemeIndex(c.current);
        CRoadScheme* expected = c.returned ? p.GetRoadSchemes().GetAt(c.removed) : nullptr;
        CRoadScheme* got = p.RemoveRoadScheme(c.removed);
        EXPECT_EQ(got, expected) << c.current << " remove " << c.removed;
        EXPECT_EQ(p.GetCurrentRoadSchemeIndex(), c.after) << c.current << " remove " << c.removed;
        EXPECT_EQ(p.GetRoadSchemes().GetCount(), c.returned ? 3 : 4);
        delete got;
    }
}

TEST(ProjectRoot, SetRoadProfile) {
    auto p = BuildFullProject();
    for (int16_t i = 0; i < 3; ++i) {
        p->GetRoadSchemes().GetAt(i)->SetComputed(1);
        p->GetRoadSchemes().GetAt(i)->SetLevelSelector(1);
    }
    // Single-level requirements: every scheme uses level 1; the design is
    // the same, so the results stay.
    CRoadProfile single(p->GetRoadProfile());
    single.SetRequirementsUsage(kRequirementsSingleLevel);
    p->SetRoadProfile(single);
    for (int16_t i = 0; i < 3; ++i) {
        EXPECT_EQ(p->GetRoadSchemes().GetAt(i)->GetLevelSelector(), 0);
        EXPECT_EQ(p->GetRoadSchemes().GetAt(i)->GetComputed(), 1);
    }
    EXPECT_EQ(p->GetRoadProfile().GetRequirementsUsage(), kRequirementsSingleLevel);
    // The other driving side is another design.
    CRoadProfile otherSide(p->GetRoadProfile());
    otherSide.SetDrivingSide(1);
    p->SetRoadProfile(otherSide);
    for (int16_t i = 0; i < 3; ++i)
        EXPECT_EQ(p->GetRoadSchemes().GetAt(i)->GetComputed(), 0);
}

TEST(ProjectRoot, RTablesInUseAndPurge) {
    auto p = BuildFullProject();
    EXPECT_EQ(p->IsRTableUsed(p->GetRTables().GetAt(0)), 0);
    EXPECT_EQ(p->IsRTableUsed(p->GetRTables().GetAt(1)), 1);
    EXPECT_EQ(p->IsRTableUsed(p->GetRTables().GetAt(2)), 1);
    EXPECT_EQ(p->IsRTableUsed(nullptr), 0);
    p->PurgeUnusedRTables();
    EXPECT_EQ(RTableNames(*p), (std::vector<std::string>{"R used by calc", "R used by scheme"}));
}

TEST(ProjectRoot, RoadGeneratedFlags) {
    auto p = BuildFullProject();
    EXPECT_EQ(p->HasUserLums(), 1);
    EXPECT_EQ(p->HasUserCalcs(), 1);
    for (int16_t i = 0; i < p->GetLums().GetCount(); ++i)
        p->GetLums().GetAt(i)->SetRoadGenerated(1);
    for (int16_t i = 0; i < p->GetCalcs().GetCount(); ++i)
        p->GetCalcs().GetAt(i)->SetRoadGenerated(1);
    p->GetObservers().GetAt(0)->SetGenerated(1);
    p->GetGrids().GetAt(0)->SetRoadGenerated(1);
    p->GetFields().GetAt(0)->SetRoadGenerated(1);
    p->GetArrs().GetAt(0)->SetRoadGenerated(1);
    EXPECT_EQ(p->HasUserLums(), 0);
    EXPECT_EQ(p->HasUserCalcs(), 0);
    p->ClearRoadGeneratedFlags();
    EXPECT_EQ(p->HasUserLums(), 1);
    EXPECT_EQ(p->HasUserCalcs(), 1);
    EXPECT_EQ(p->GetObservers().GetAt(0)->GetGenerated(), 0);
    EXPECT_EQ(p->GetGrids().GetAt(0)->GetRoadGenerated(), 0);
    EXPECT_EQ(p->GetFields().GetAt(0)->GetRoadGenerated(), 0);
    EXPECT_EQ(p->GetArrs().GetAt(0)->IsRoadGenerated(), 0);
}

// --- ranges and counts --------------------------------------------------------------

TEST(ProjectRoot, RangeChecks) {
    CProjData p;
    CLum far(CVector3D(0.0, 0.0, 1000.5), nullptr);
    CLum near(CVector3D(0.0, 0.0, 999.0), nullptr);
    // Without a room the project limits apply.
    EXPECT_EQ(p.CheckLumInRoom(far), kOutsideLimits);
    EXPECT_EQ(p.CheckLumInRoom(near), kInRoom);
    // A room of height 0 does not count.
    CRoom flat;
    flat.SetWidth(10.0f);
    flat.SetLength(10.0f);
    p.ChangeRoom(flat);
    EXPECT_EQ(p.HasRoom(), 0);
    EXPECT_EQ(p.CheckLumInRoom(far), kOutsideLimits);
    // With a room its box applies.
    CRoom room(flat);
    room.SetHeight(3.0f);
    room.SetPosition(CVector3D(-1.0, -1.0, 0.0));
    p.ChangeRoom(room);
    EXPECT_EQ(p.HasRoom(), 1);
    EXPECT_EQ(p.CheckLumInRoom(CLum(CVector3D(8.9, 8.9, 2.5), nullptr)), kInRoom);
    EXPECT_EQ(p.CheckLumInRoom(CLum(CVector3D(9.5, 2.0, 2.5), nullptr)), kOutsideRoom);
    CObserver inside("In", CVector3D(0.0, 0.0, 1.5), 0), outside("Out", CVector3D(0, 0, 3.5), 0);
    EXPECT_EQ(p.CheckObsInRoom(inside), kInRoom);
    EXPECT_EQ(p.CheckObsInRoom(outside), kOutsideRoom);
    // A grid partly outside the room.
    CGrid grid;
    grid.SetPointA(CVector3D(0, 0, 0.8));
    grid.SetPointB(CVector3D(12, 0, 0.8));
    grid.SetPointC(CVector3D(0, 5, 0.8));
    EXPECT_EQ(p.CheckGridInRoom(grid), kOutsideRoom);
    CCalcDef def(&grid, nullptr);
    EXPECT_EQ(p.CheckCalcInRoom(def, grid), kOutsideRoom);
    grid.SetPointB(CVector3D(5, 0, 0.8));
    EXPECT_EQ(p.CheckGridInRoom(grid), kInRoom);
    EXPECT_EQ(p.CheckCalcInRoom(def, grid), kInRoom);

    CRoom huge(room);
    huge.SetWidth(1500.0f);
    EXPECT_EQ(p.CheckRoomInLimits(room), kInRoom);
    EXPECT_EQ(p.CheckRoomInLimits(huge), kOutsideLimits);
}

TEST(ProjectRoot, CountsAndPower) {
    auto p = BuildFullProject();
    const CLumType* typeA = p->GetLumTypes().GetAt(0);
    const CLumType* typeC = p->GetLumTypes().GetAt(2);
    const CArr* arr = p->GetArrs().GetAt(0);
    // "C": quantity 2, mirrored about both axes: 2 × 4.
    EXPECT_EQ(p->CountLumsOfType(typeC), 8);
    EXPECT_EQ(p->CountIndividualLumsOfType(typeC), 8);
    EXPECT_EQ(p->CountLumsOfType(typeA), 4);
    EXPECT_EQ(p->CountIndividualLumsOfType(typeA), 0);
    EXPECT_EQ(p->CountLumsOfTypeInArr(typeA, arr), 4);
    EXPECT_EQ(p->CountLumsOfTypeInSwiMod(typeC, *p->GetSwiMods().GetAt(1)), 8);
    EXPECT_EQ(p->CountLumsOfTypeInSwiMod(typeC, *p->GetSwiMods().GetAt(0)), 0);
    EXPECT_EQ(p->CountLumsInSwiMod(*p->GetSwiMods().GetAt(0)), 5);
    EXPECT_EQ(p->CountLumsInSwiMod(*p->GetSwiMods().GetAt(1)), 9);
    // Types without a data set have no known power.
    EXPECT_EQ(p->IsTotalPowerKnown(), 0);
    EXPECT_EQ(p->IsArrPowerKnown(arr), 0);
    CArr empty;
    EXPECT_EQ(p->IsArrPowerKnown(&empty), 1);
    EXPECT_EQ(p->GetArrPower(&empty), 0.0f);
}

TEST(ProjectRoot, EnsureRoomGivesEveryModeResults) {
    CProjData p;
    p.GetSwiMods().Add(new CSwiMod(nullptr, "*", 0.0f, 0));
    p.GetSwiMods().Add(new CSwiMod(nullptr, "Two", 0.0f, 0));
    EXPECT_EQ(p.GetRoom(), nullptr);
    p.EnsureRoom();
    ASSERT_NE(p.GetRoom(), nullptr);
    for (int16_t i = 0; i < 2; ++i) {
        ASSERT_NE(p.GetSwiMods().GetAt(i)->GetRoomResults(), nullptr);
        EXPECT_EQ(p.GetSwiMods().GetAt(i)->GetRoomResults()->GetRoom(), p.GetRoom());
        EXPECT_FALSE(p.GetSwiMods().GetAt(i)->GetRoomResults()->IsComputed());
    }
    CRoom* room = p.GetRoom();
    p.EnsureRoom();
    EXPECT_EQ(p.GetRoom(), room);
}
