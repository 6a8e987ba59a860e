// The arrangement sheet: the page it opens on, the working luminaires of a
// new, an existing and a duplicated arrangement with their switching modes
// and levels, the range check while editing and at OK (room and limits),
// what a commit refits, polar luminaires that turn with their ray, the reset
// of a room block's luminaires and the count of a point arrangement.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "base/numbers.h"
#include "base/obj_archive.h"
#include "edit_room_lum/arr_block_page.h"
#include "edit_room_lum/arr_polar_page.h"
#include "edit_room_lum/tests/arr_sheet_fixture.h"
#include "model/observer.h"
#include "project/file_object_count.h"
#include "project/project_file.h"

namespace {

// Tests run a real arrangement sheet against a small project and compare what the sheet holds with
// what the project holds before and after OK. A test builds an arrangement, adds it to the project
// or keeps it in m_newArr as a new one, opens the sheet, and then either drives its pages inside
// RunArrSheet or calls the sheet directly. Edits go to the working arrangement and its working
// luminaires, and the project is expected to change only when OK succeeds. Messages collect in the
// fixture until TakeMessages fetches them, so a check that expects none depends on earlier ones
// having been taken.
constexpr double kDeg = kRadPerDeg;

// Every arrangement here uses the one luminaire type made in SetUp. The base SetUp has to run
// first, because AddType works on the project it prepares.
class ArrSheetTest : public ArrSheetFixture {
protected:
    void SetUp() override {
        ArrSheetFixture::SetUp();
        m_type = AddType("Downlight");
    }
    // A 2 x 3 block with its corner at (2, 3, 2.8), spacings 1 m.
    std::unique_ptr<CArr> Block(const std::string& name = "Block") {
        // The two columns lie at x 2 and 3, the three rows at y 3, 4 and 5, all at z 2.8. That is
        // inside the fixture's room of x 1..5, y 2..8, z 0..3, so a test that wants a range
        // message has to move the block.
        auto arr = MakeArr(name, m_type, {2, 3, 2.8f});
        arr->SetBlock(2, 1.0f, 3, 1.0f);
        return arr;
    }
    // Index 0 is the mode the project starts with; modes added by a test follow from 1.
    CSwiMod* Mode(int i) { return Project().GetSwiMods().GetAt(static_cast<int16_t>(i)); }

    CLumType* m_type = nullptr;
};

// A block has four pages and opens on the luminaire page when a luminaire was clicked. A road line
// has only two and no luminaire page to open on, so the same click leads to its type page.
TEST_F(ArrSheetTest, OpensOnTheClickedLuminairesRowOrForARoadLineOnItsTypePage) {
    // The raw pointer is released because the arrangement goes into the project's list, while the
    // test still needs it to open the sheet.
    CArr* block = Block().release();
    const std::vector<CLum*> lums = AddToProject(block);
    OpenSheet(block, 0, lums[4]);
    RunArrSheet([&] {
        EXPECT_EQ(m_arrSheet->GetPageCount(), 4);
        EXPECT_EQ(m_arrSheet->GetActivePage(), &m_arrSheet->GetLumPage());
        int row = 0;
        ASSERT_TRUE(m_arrSheet->GetLumPage().Grid().GetFirstSelectedRow(&row));
        // Grid rows are one ahead of luminaire indices: the clicked luminaire 4 is selected in row
        // 5.
        EXPECT_EQ(row, 5);
        EXPECT_TRUE(Near(ArrWorking(4)->GetPosition(0), lums[4]->GetPosition(0)));
    });

    auto road = MakeArr("Road", m_type, {2, 3, 2.8f});
    road->SetR1Line(3, 1.0f);
    CArr* r1 = road.release();
    const std::vector<CLum*> roadLums = AddToProject(r1);
    OpenSheet(r1, 0, roadLums[1]);
    RunArrSheet([&] {
        EXPECT_EQ(m_arrSheet->GetPageCount(), 2) << "type page and view page";
        EXPECT_EQ(m_arrSheet->GetActivePage(), TypePage());
    });
}

// A new arrangement has no stored levels to read, so its luminaires are expected in all three
// modes at 100 percent. The first half checks the working state before the sheet runs, the second
// what OK writes to the project.
TEST_F(ArrSheetTest, NewBlockHasSixWorkingLuminairesInEveryModeAtFullOutput) {
    Project().GetProjOpt().lightRegulation = 1;
    AddMode("Evening");
    AddMode("Night");
    m_newArr = Block();
    OpenSheet(m_newArr.get(), 1);
    ASSERT_EQ(WorkingCount(), 6);
    // Generation order runs along x first and then y: index = column + 2 * row, so index 3 is
    // column 1, row 1, at (3, 4). Other tests address luminaires by this index.
    const CVector3D expected[] = {{2, 3, 2.8f}, {3, 3, 2.8f}, {2, 4, 2.8f},
                                  {3, 4, 2.8f}, {2, 5, 2.8f}, {3, 5, 2.8f}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(Near(ArrWorking(i)->GetPosition(0), expected[i])) << i;
        // -1 means that no luminaire of the project stands behind this working one; luminaires
        // read from the project carry their index there instead.
        EXPECT_EQ(ArrWorking(i)->GetSourceIndex(), -1);
        for (int m = 0; m < 3; ++m) {
            EXPECT_TRUE(ArrWorking(i)->IsInSwiMod(m)) << i << " " << m;
            EXPECT_EQ(ArrWorking(i)->GetSwiModLevel(m), 100u) << i << " " << m;
        }
    }
    EXPECT_EQ(m_arrSheet->GetArrSwiMods().GetCount(), 3);

    // OK stores the arrangement with its six luminaires in every mode.
    const int ended = RunArrSheet([&] { PressArrOK(); });
    ASSERT_EQ(ended, IDOK);
    // After IDOK the project holds the arrangement, so m_newArr must let go of it; otherwise
    // TearDown would delete it a second time.
    CArr* stored = m_newArr.release();
    ASSERT_TRUE(Project().GetArrs().Contains(stored));
    int owned = 0;
    for (int16_t i = 0; i < Project().GetLums().GetCount(); ++i)
        owned += Project().GetLums().GetAt(i)->GetArrangement() == stored;
    EXPECT_EQ(owned, 6);
    for (int m = 0; m < 3; ++m) {
        EXPECT_EQ(Mode(m)->GetLums().GetCount(), 6) << m;
        // The sheet keeps levels as whole percentages, the project as fractions: 100 in the sheet
        // is 1.0 here.
        EXPECT_FLOAT_EQ(Mode(m)->GetArrs().GetLevelOf(stored), 1.0f) << m;
    }
    // One commit sends exactly one document change, however many luminaires and modes it stored.
    EXPECT_EQ(m_hints, std::vector<int>{0});
}

// Both passes start from the same stored level of 0.4, because the sheet is never committed and
// the second pass opens a new one. The level set to 30 in the first pass therefore reads 40 again
// in the second.
TEST_F(ArrSheetTest, WithoutLightRegulationEveryLevelSetIsFull) {
    AddMode("Evening");
    CArr* block = Block().release();
    AddToProject(block, 0.4f);
    for (const int regulation : {1, 0}) {
        Project().GetProjOpt().lightRegulation = static_cast<int16_t>(regulation);
        OpenSheet(block, 0);
        EXPECT_EQ(m_arrSheet->GetLevels()[0], 40u);
        EXPECT_EQ(m_arrSheet->GetLevels()[1], 100u) << "no member: full";
        m_arrSheet->GetLevels()[0] = 30;
        // With 0 the luminaires take the sheet's level, 30 with light regulation and 100 without;
        // with 1 they go to 100 in both cases. Neither changes membership: the luminaire stays out
        // of mode 1 although that mode has a level of 100.
        m_arrSheet->SetLumLevels(0);
        EXPECT_EQ(ArrWorking(2)->GetSwiModLevel(0), regulation ? 30u : 100u);
        EXPECT_TRUE(ArrWorking(2)->IsInSwiMod(0));
        EXPECT_FALSE(ArrWorking(2)->IsInSwiMod(1));
        m_arrSheet->SetLumLevels(1);
        EXPECT_EQ(ArrWorking(2)->GetSwiModLevel(0), 100u) << "reset";
    }
}

// Luminaire 2 gets its own aiming and luminaire 3 alone joins the second mode, so the copy can
// match only if each luminaire is taken over by index and not generated afresh from the
// arrangement.
TEST_F(ArrSheetTest, DuplicateKeepsIndividualSettingsAndBothKeepTheirOwnLuminaires) {
    Project().GetProjOpt().lightRegulation = 1;
    CSwiMod* evening = AddMode("Evening");
    CArr* source = Block("Source").release();
    const std::vector<CLum*> sourceLums = AddToProject(source);
    sourceLums[2]->SetAngles(30 * kDeg, 10 * kDeg, 0, 0);
    Project().AddLumToSwiMod(1, sourceLums[3], 0.5f);
    Project().AddArrToSwiMod(source, 1, 0.5f);

    m_newArr = std::make_unique<CArr>(*source);
    m_newArr->SetName("Copy");
    // This constructor takes the new arrangement and the one it was copied from, in place of the
    // isNew flag and a clicked luminaire.
    m_arrSheet = std::make_unique<CArrSheet>(1405, ArrLinks(), m_newArr.get(), source);
    ASSERT_EQ(WorkingCount(), 6);
    EXPECT_NEAR(ArrWorking(2)->GetRot(0), 30 * kDeg, 1e-6);
    EXPECT_NEAR(ArrWorking(2)->GetTilt90(0), 10 * kDeg, 1e-6);
    EXPECT_TRUE(ArrWorking(3)->IsInSwiMod(1));
    EXPECT_EQ(ArrWorking(3)->GetSwiModLevel(1), 50u);
    EXPECT_FALSE(ArrWorking(4)->IsInSwiMod(1));
    // The source's luminaires serve only as a pattern. Were they listed as the copy's own, a
    // commit could take them away from the source arrangement.
    EXPECT_TRUE(m_arrSheet->GetSourceLums().IsEmpty());
    EXPECT_EQ(m_arrSheet->GetLevels()[1], 50u);

    ASSERT_EQ(RunArrSheet([&] { PressArrOK(); }), IDOK);
    CArr* copy = m_newArr.release();
    std::vector<CLum*> ofSource, ofCopy;
    for (int16_t i = 0; i < Project().GetLums().GetCount(); ++i) {
        CLum* lum = Project().GetLums().GetAt(i);
        (lum->GetArrangement() == source ? ofSource : ofCopy).push_back(lum);
    }
    ASSERT_EQ(ofSource.size(), 6u);
    ASSERT_EQ(ofCopy.size(), 6u);
    for (CLum* lum : ofCopy) {
        EXPECT_EQ(lum->GetArrangement(), copy);
        for (CLum* own : sourceLums)
            EXPECT_NE(lum, own) << "the copy has new luminaires";
    }
    for (CLum* own : sourceLums)
        EXPECT_EQ(own->GetArrangement(), source);
    // Indexing ofCopy by generation order also checks that the commit leaves the new luminaires in
    // that order in the project's list.
    EXPECT_NEAR(ofCopy[2]->GetRot(0), 30 * kDeg, 1e-6);
    EXPECT_FLOAT_EQ(evening->GetLums().GetLevelOf(ofCopy[3]), 0.5f);
    EXPECT_FLOAT_EQ(evening->GetArrs().GetLevelOf(copy), 0.5f);
}

TEST_F(ArrSheetTest, ABlockMovedPartlyOutsideWarnsOnceAndOkRefusesIt) {
    CArr* block = Block().release();
    AddToProject(block);
    OpenSheet(block, 0);
    const int ended = RunArrSheet([&] {
        CPropertyPage* page = TypePage();
        // The columns move to x 4.5 and 5.5. The room ends at x 5, so one column is in and the
        // other out.
        Type(page, CArrBlockPage::kXEdit, "4.5");
        ASSERT_TRUE(GoTo(1));
        EXPECT_EQ(TakeMessages(), std::vector<std::string>{Expected(246, "Block")});
        EXPECT_NEAR(block->GetPlacement().GetPosition().x, 2.0f, 1e-6) << "not yet committed";
        EXPECT_NEAR(m_arrSheet->GetWorkingArr().GetPlacement().GetPosition().x, 4.5f, 1e-6);
        // Changing pages without a new edit must not repeat the warning; the earlier message was
        // already taken, so an empty list proves it.
        ASSERT_TRUE(GoTo(2));
        ASSERT_TRUE(GoTo(1));
        EXPECT_TRUE(TakeMessages().empty()) << "once";
        // OK from the definition page: the arrangement's own message.
        PressArrOK();
        EXPECT_EQ(TakeMessages(), std::vector<std::string>{Expected(247, "Block")});
        EXPECT_TRUE(m_arrSheet->IsWindowVisible()) << "the sheet stays open";
        // Back inside, OK ends it.
        ASSERT_TRUE(GoTo(0));
        // At 2.5 the columns are at x 2.5 and 3.5, both inside again.
        Type(TypePage(), CArrBlockPage::kXEdit, "2.5");
        PressArrOK();
        EXPECT_TRUE(TakeMessages().empty());
    });
    EXPECT_EQ(ended, IDOK);
    EXPECT_NEAR(block->GetPlacement().GetPosition().x, 2.5f, 1e-6);
}

// A block of 100 x 100 luminaires is more than a project file holds (a save
// would refuse it with message 93): OK says so with the count and keeps the
// sheet open, the project as it was; 10 x 10 then commits.
TEST_F(ArrSheetTest, OkRefusesABlockOfMoreLuminairesThanAProjectFileHolds) {
    m_newArr = Block("Hall");
    // With one luminaire and both spacings 0 the block does not spread as the counts grow, so the
    // room check stays out of the way and only the object bound can refuse it.
    m_newArr->SetBlock(1, 0.0f, 1, 0.0f);
    OpenSheet(m_newArr.get(), 1);
    const int ended = RunArrSheet([&] {
        CPropertyPage* page = TypePage();
        Type(page, CArrBlockPage::kCountABEdit, "100");
        Type(page, CArrBlockPage::kCountACEdit, "100");
        PressArrOK();
        // The message gives the number of luminaires asked for, 100 x 100 = 10000, and the bound,
        // which counts objects.
        EXPECT_EQ(TakeMessages(),
                  std::vector<std::string>{Expected(89, 10000, kMaxArchiveObjects)});
        EXPECT_TRUE(m_arrSheet->IsWindowVisible()) << "the sheet stays open";
        EXPECT_EQ(Project().GetLums().GetCount(), 0);
        ASSERT_TRUE(GoTo(0));
        Type(TypePage(), CArrBlockPage::kCountABEdit, "10");
        Type(TypePage(), CArrBlockPage::kCountACEdit, "10");
        PressArrOK();
        EXPECT_TRUE(TakeMessages().empty());
    });
    ASSERT_EQ(ended, IDOK);
    // The call also releases the arrangement to the project that now holds it.
    EXPECT_TRUE(Project().GetArrs().Contains(m_newArr.release()));
    EXPECT_EQ(Project().GetLums().GetCount(), 100);
}

// The bound is the whole project's: filled with observers up to what a file
// holds, less the 11 objects of a new 2 x 2 block (the arrangement with its
// two frames, each luminaire with its placement), a new 2 x 3 block is
// refused and a 2 x 2 one commits; the project then saves exactly full. An
// arrangement of the project is counted in place of what it was: moved it
// commits, one luminaire more is refused.
TEST_F(ArrSheetTest, TheBoundCountsTheWholeProjectAndWhatAnEditReplaces) {
    // A 2 x 2 block needs 1 + 2 + 4 * 2 = 11 objects, a 2 x 3 block 1 + 2 + 6 * 2 = 15. With 11
    // places left, the first fits exactly and the second is 4 over.
    const int room = kMaxArchiveObjects - 11;
    // Counting starts from what the project already contains, so the number of observers adapts to
    // the fixture. It relies on an observer being one object, which the assertion after the loop
    // confirms.
    for (int i = FileObjectCount(Project()); i < room; ++i)
        Project().GetObservers().Add(new CObserver("Window", CVector3D(0.1f * i, -5.0f, 1.5f), 0));
    ASSERT_EQ(FileObjectCount(Project()), room);

    m_newArr = Block();
    OpenSheet(m_newArr.get(), 1);
    ASSERT_EQ(RunArrSheet([&] {
                  PressArrOK();
                  EXPECT_EQ(TakeMessages(),
                            std::vector<std::string>{Expected(89, 6, kMaxArchiveObjects)});
                  ASSERT_TRUE(GoTo(0));
                  Type(TypePage(), CArrBlockPage::kCountACEdit, "2");
                  PressArrOK();
                  EXPECT_TRUE(TakeMessages().empty());
              }),
              IDOK);
    CArr* block = m_newArr.release();
    ASSERT_TRUE(Project().GetArrs().Contains(block));
    ASSERT_EQ(Project().GetLums().GetCount(), 4);
    std::vector<uint8_t> image;
    // Saving must still succeed at the bound itself, so the sheet's limit and the file's limit
    // agree to the object.
    EXPECT_TRUE(WriteProjectImage(Project(), kFileKindIndoor, image));
    EXPECT_EQ(FileObjectCount(Project()), kMaxArchiveObjects);

    OpenSheet(block, 0);
    ASSERT_EQ(RunArrSheet([&] {
                  // The project is full, so the edit passes only if the block's old 11 objects are
                  // deducted first. Three rows would need 15 in their place and are refused; the
                  // moved block needs 11 again and fits.
                  Type(TypePage(), CArrBlockPage::kCountACEdit, "3");
                  PressArrOK();
                  EXPECT_EQ(TakeMessages(),
                            std::vector<std::string>{Expected(89, 6, kMaxArchiveObjects)});
                  ASSERT_TRUE(GoTo(0));
                  Type(TypePage(), CArrBlockPage::kCountACEdit, "2");
                  Type(TypePage(), CArrBlockPage::kXEdit, "2.5");
                  PressArrOK();
                  EXPECT_TRUE(TakeMessages().empty());
              }),
              IDOK);
    EXPECT_NEAR(block->GetPlacement().GetPosition().x, 2.5f, 1e-6);
    EXPECT_EQ(FileObjectCount(Project()), kMaxArchiveObjects);
}

// Each case changes one field of the same stored block: the name alone leaves the room grids as
// they are, while a change of height from 2.8 to 2.5 refits them once. Both send one document
// change. The counters are cleared per case so that the first cannot hide a fault in the second.
TEST_F(ArrSheetTest, ARenameRefreshesTheViewsAndOnlyARaisedFrameRefitsTheRoomGrids) {
    CArr* block = Block().release();
    AddToProject(block);
    struct Case {
        int edit;
        const char* text;
        int refits;
    } cases[] = {{CArrBlockPage::kNameEdit, "Renamed", 0}, {CArrBlockPage::kZEdit, "2.5", 1}};
    for (const Case& c : cases) {
        m_hints.clear();
        m_roomGridUpdates = 0;
        OpenSheet(block, 0);
        const int ended = RunArrSheet([&] {
            Type(TypePage(), c.edit, c.text);
            PressArrOK();
        });
        EXPECT_EQ(ended, IDOK) << c.text;
        EXPECT_EQ(m_hints, std::vector<int>{0}) << c.text;
        EXPECT_EQ(m_roomGridUpdates, c.refits) << c.text;
    }
    EXPECT_EQ(block->GetName(), "Renamed");
    EXPECT_NEAR(block->GetPlacement().GetPosition().z, 2.5f, 1e-6);
}

TEST_F(ArrSheetTest, PolarLuminairesTurnWithTheirRayAndAimedOnesOnlyMove) {
    // 2 arcs of 4 luminaires round (3, 5, 2.8), radius 1 m, 0.5 m apart.
    CArr* polar = MakeArr("Polar", m_type, {3, 5, 2.8f}).release();
    // Luminaires run along a ray before the next ray starts: index = arc + 2 * ray. Rays lie at 0,
    // 30, 60 and 90 degrees, so 4 and 5 are the inner and outer luminaires of the 60 degree ray.
    polar->SetPolar(2, 0.5f, 4, static_cast<float>(30 * kDeg), 1.0f);
    const std::vector<CLum*> lums = AddToProject(polar);
    OpenSheet(polar, 0);
    // Luminaire 4 is the first of ray 2 (60 degrees); turned relative to it.
    CLumIndex* turned = ArrWorking(4);
    // The 80 degrees are the ray's 60 plus 20 of the luminaire's own; that 20 is what has to
    // survive the change of the ray angle.
    turned->SetAngles(60 * kDeg + 20 * kDeg, 15 * kDeg, 0, 0);
    CLumIndex* aimed = ArrWorking(5);
    aimed->SetAimPoint(CVector3D(3, 5, 0), 0.0, 0);
    // The copy has to be taken before SetPolar changes the working arrangement, since Reposition
    // needs the old rays to work out how far each one turned.
    const CArr previous = m_arrSheet->GetWorkingArr();
    CArr& working = m_arrSheet->GetWorkingArr();
    working.SetPolar(2, 0.5f, 4, static_cast<float>(45 * kDeg), 1.0f);
    m_arrSheet->Reposition(&previous);

    // Ray 2 now lies at 90 degrees: 1 m and 1.5 m along +y.
    EXPECT_TRUE(Near(turned->GetPosition(0), CVector3D(3, 6, 2.8f)));
    EXPECT_TRUE(Near(aimed->GetPosition(0), CVector3D(3, 6.5f, 2.8f)));
    // Relative to the ray the luminaire is turned as before.
    CPlacement ray90;
    ray90.AddSpin(90 * kDeg);
    CPlacement ray60;
    ray60.AddSpin(60 * kDeg);
    // The expected orientation comes from a copy of the project's luminaire given the same angles,
    // leaving the stored luminaire alone. It is compared in the frame of its ray, 60 degrees
    // before and 90 after.
    CLum original(*lums[4]);
    original.SetAngles(80 * kDeg, 15 * kDeg, 0, 0);
    const CPlacement was = ray60.OrientationToLocal(original.GetPlacement(0));
    const CPlacement now = ray90.OrientationToLocal(turned->GetPlacement(0));
    EXPECT_NEAR(now.GetRot(), was.GetRot(), 1e-5);
    EXPECT_NEAR(now.GetTilt90(), was.GetTilt90(), 1e-5);
    EXPECT_NEAR(now.GetTilt0(), was.GetTilt0(), 1e-5);
    // The ray turned from 60 to 90 degrees, so Rot goes from 80 to 80 + 30 = 110, while the tilt
    // keeps its 15 degrees.
    EXPECT_NEAR(turned->GetRot(0), 110 * kDeg, 1e-5) << "Rot grew with the ray";
    EXPECT_NEAR(turned->GetTilt90(0), 15 * kDeg, 1e-5);
    // The aimed luminaire still aims at its point.
    EXPECT_EQ(aimed->GetAimMode(0), kAimAtPoint);
    EXPECT_TRUE(Near(aimed->GetAimPoint(0), CVector3D(3, 5, 0)));
}

TEST_F(ArrSheetTest, OutsideTheLimitsOfAProjectWithoutARoomWarnsOrRefuses) {
    // An empty room takes the room away from the project, so the check falls back to the general
    // limits and uses other messages than the room check does.
    Project().ChangeRoom(CRoom());
    ASSERT_FALSE(Project().HasRoom());
    auto arr = MakeArr("Far", m_type, {999.5f, 0, 3});
    arr->SetLine(3, 1.0f);
    m_newArr = std::move(arr);
    OpenSheet(m_newArr.get(), 1);
    struct Case {
        int kind;
        bool result;
        int message;
    } cases[] = {{kMessageWarning, true, 245}, {kMessageError, false, 162}};
    for (const Case& c : cases) {
        // The message kind decides the outcome for the same arrangement: a warning reports and
        // lets the caller go on, an error reports and refuses. The range check itself reads 0 both
        // times.
        m_arrSheet->SetMessageKind(c.kind);
        EXPECT_EQ(m_arrSheet->CheckArrangement(m_arrSheet->GetWorkingArr(), nullptr), c.result);
        EXPECT_EQ(TakeMessages(), std::vector<std::string>{Expected(c.message, "Far")});
        EXPECT_EQ(m_arrSheet->GetRangeCheck(), 0);
    }
    m_arrSheet->GetWorkingArr().SetPlacement(CPlacement(CVector3D(990, 0, 3)));
    // The working luminaires have to be laid out again from the new placement before the check, or
    // they would still stand at the far position.
    m_arrSheet->Regenerate();
    EXPECT_TRUE(m_arrSheet->CheckArrangement(m_arrSheet->GetWorkingArr(), nullptr));
    EXPECT_EQ(m_arrSheet->GetRangeCheck(), 1);
    EXPECT_TRUE(TakeMessages().empty());
}

// The block is given a symmetry, a quantity of 2, a tilt and half output, so every property the
// reset clears starts from a different value. Rot is the one setting that must come through.
TEST_F(ArrSheetTest, ResetLumsMakesSingleLuminairesAimedOnlyByRotAtFullOutput) {
    Project().GetProjOpt().lightRegulation = 1;
    CArr* block = Block().release();
    block->SetSymmetry(1, 0.5f, 0);
    block->SetQuantity(2);
    block->SetLumAngles(static_cast<float>(30 * kDeg), static_cast<float>(20 * kDeg), 0, 0);
    AddToProject(block, 0.5f);
    OpenSheet(block, 0);
    EXPECT_EQ(ArrWorking(0)->GetSwiModLevel(0), 50u);
    EXPECT_EQ(ArrWorking(0)->GetSourceIndex(), 0);
    m_arrSheet->ResetLums();
    ASSERT_EQ(WorkingCount(), 6);
    for (int i = 0; i < 6; ++i) {
        const CLumIndex* lum = ArrWorking(i);
        // The luminaires no longer refer to those of the project, where index 0 did before the
        // reset.
        EXPECT_EQ(lum->GetSourceIndex(), -1) << "made anew";
        EXPECT_EQ(lum->GetPlacementCount(), 1) << i;
        EXPECT_EQ(lum->GetQuantity(), 1) << i;
        EXPECT_NEAR(lum->GetRot(0), 30 * kDeg, 1e-6) << i;
        EXPECT_NEAR(lum->GetTilt90(0), 0.0, 1e-9) << i;
        EXPECT_EQ(lum->GetSwiModLevel(0), 100u) << i;
    }
}

// A point arrangement has no rows or columns to generate from: luminaires are added by hand and
// its count has to follow them.
TEST_F(ArrSheetTest, APointArrangementCountsItsWorkingLuminaires) {
    auto arr = MakeArr("Point", m_type, {3, 5, 2.8f});
    arr->SetPoint(2);
    m_newArr = std::move(arr);
    OpenSheet(m_newArr.get(), 1);
    RunArrSheet([&] {
        EXPECT_EQ(m_arrSheet->CanAddDelete(), 1);
        EXPECT_TRUE(Near(m_arrSheet->GetDefaultPosition(), CVector3D(3, 5, 2.8f)));
        ASSERT_TRUE(GoTo(2));
        orv::testing::Click(m_arrSheet->GetLumPage().GetDlgItem(CLumPage::kNewButton));
        // Going on to the next page makes the sheet leave the luminaire page, so the count of 3
        // must hold beyond the page on which the luminaire was added.
        ASSERT_TRUE(GoTo(3));
        EXPECT_EQ(WorkingCount(), 3);
        EXPECT_EQ(m_arrSheet->GetWorkingArr().GetCount1(), 3);
        // The added luminaire comes last and starts at the sheet's default position, which here is
        // the arrangement's own.
        EXPECT_TRUE(Near(ArrWorking(2)->GetPosition(0), CVector3D(3, 5, 2.8f)));
    });
}

} // namespace
