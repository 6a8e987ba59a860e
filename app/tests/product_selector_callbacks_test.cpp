// The application's product selector: its hooks answered from the attached
// project (names, existence, the lumen-method estimate, the room flag), the
// merge of a run into the project with one owner for every type, and the
// document's two adding commands run through it, the file command driven
// through the real photometric file dialog with the scripted answerer.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/document_commands.h"
#include "app/orvalite_product_selector.h"
#include "calc/room.h"
#include "command_fixture.h"
#include "controls/tests/temp_folder.h"
#include "controls/update_hints.h"
#include "edit_room_lum/lumen_method.h"
#include "photometry/lum_type.h"
#include "photometry/tests/lum_type_fixture.h"
#include "platform/answerer.h"
#include "selection/tests/tracked_lum_type.h"

namespace {

namespace fs = std::filesystem;

class ProductSelectorCallbacks : public CommandFixture {
protected:
    void SetUp() override {
        CommandFixture::SetUp();
        Destroyed().clear();
        fs::create_directories(m_folder);
        fs::copy_file(fs::path(ORV_READER_FIXTURES) / "ldt_isym2_three_blocks.ldt",
                      m_folder / "lamp.ldt", fs::copy_options::overwrite_existing);
        m_app->Settings().SetString(RegRoot::PerMachine, "", "Zanphot", m_folder.string());
        ASSERT_NE(Selector(), nullptr) << "made at start-up";
    }
    void TearDown() override {
        Answerer::Reset();
        CommandFixture::TearDown();
    }
    COrvaliteProductSelector* Selector() { return m_app->GetProductSelector(); }
    std::vector<std::string> ProjectNames() {
        std::vector<std::string> names;
        for (int16_t i = 0; i < Project().GetLumTypes().GetCount(); ++i)
            names.push_back(Project().GetLumTypes().GetAt(i)->GetName());
        return names;
    }
    // The selector attached with an empty run behind it, so that a merge
    // goes into a target list of the test's own.
    void AttachForMerge(CListLumType& target) {
        Selector()->Attach(&Project());
        Answerer::Press(IDCANCEL);
        Selector()->SelectLuminaireTypes(EInputFormat::AnyFile, m_folder.string(), nullptr,
                                         &target);
        Answerer::Reset();
    }
    // Runs the document's file command, choosing the files in turn; a
    // refused file's message is answered.
    void AddFromFiles(const std::vector<std::string>& files, bool refused = false) {
        for (const std::string& file : files) {
            Answerer::Select({file});
            Answerer::Press(IDOK);
            if (refused)
                Answerer::Press(IDOK);
        }
        Answerer::Press(IDCANCEL);
        EXPECT_TRUE(m_doc->OnCmdMsg(kCmdAddTypesFromFiles, CN_COMMAND, nullptr));
        Answerer::Reset();
    }

    // Each test process has a folder of its own: tests run in parallel.
    TempFolder m_temp;
    fs::path m_folder = m_temp.Path();
};

TEST_F(ProductSelectorCallbacks, StartUpSettingsAndFormats) {
    const COrvaliteProductSelector& s = *Selector();
    EXPECT_TRUE(s.GetEditLuminaireData());
    EXPECT_FALSE(s.GetAutoOpenAreas());
    EXPECT_FALSE(s.GetMultipleSelection());
    EXPECT_TRUE(s.GetShowSelectedLuminaire());
    EXPECT_TRUE(s.GetShowDetailsButton());
    EXPECT_FALSE(s.GetProjectHasRoom());
    std::vector<EInputFormat> formats(s.GetInputFormats().begin(), s.GetInputFormats().end());
    EXPECT_EQ(formats, (std::vector<EInputFormat>{EInputFormat::Ies, EInputFormat::DatabaseNamed,
                                                  EInputFormat::Eulumdat, EInputFormat::Ltli,
                                                  EInputFormat::Tm14, EInputFormat::Zanphot}));
}

TEST_F(ProductSelectorCallbacks, AnswersFromTheAttachedProject) {
    CProjData empty;
    COrvaliteProductSelector& s = *Selector();
    s.Attach(&empty);
    EXPECT_FALSE(s.GetProjectHasRoom()) << "a new project has no room";
    std::vector<std::string> names{"left over"};
    s.GetLumTypeNames(names);
    EXPECT_TRUE(names.empty());
    EXPECT_FALSE(s.LumTypeExists(""));
    s.Detach();

    CLumType* a = TypeOf(IsotropicDataSet(1000.0f)).release();
    a->SetName(std::string(45, 'x') + " one");
    ASSERT_TRUE(Project().AddLumType(a));
    CLumType* b = TypeOf(IsotropicDataSet(1000.0f)).release();
    b->SetName("Spot");
    ASSERT_TRUE(Project().AddLumType(b));
    s.Attach(&Project());
    EXPECT_TRUE(s.GetProjectHasRoom());
    s.GetLumTypeNames(names);
    EXPECT_EQ(names, (std::vector<std::string>{a->GetName(), "Spot"}));
    EXPECT_TRUE(s.LumTypeExists("Spot"));
    EXPECT_FALSE(s.LumTypeExists("spot")) << "names compare case-sensitively";
    EXPECT_TRUE(s.LumTypeExists(std::string(45, 'x') + " two")) << "45 characters compared";
    EXPECT_FALSE(s.LumTypeExists(""));
    s.Detach();
    EXPECT_TRUE(s.GetProjectHasRoom()) << "the flag stays until the next attach";
    EXPECT_EQ(s.GetProject(), nullptr);
}

TEST_F(ProductSelectorCallbacks, ARefusedSameNamedTypeIsNotAddedAndFreedOnce) {
    CListLumType target;
    ASSERT_TRUE(Project().AddLumType(new TrackedType("A1")));
    AttachForMerge(target);
    EXPECT_EQ(Selector()->IsModified(), 0);

    // A1 is the project's; A2 arrives with its name; B1 and then B2 are
    // the same new name chosen twice in one run, and the user answers Yes
    // to replacing B1: the project keeps B1 all the same.
    CListLumType selected;
    for (const char* id : {"A2", "B1"})
        selected.Add(new TrackedType(id));
    Selector()->MergeLuminaireTypes("", selected);
    selected.Add(new TrackedType("B2"));
    Answerer::Press(IDYES);
    Selector()->MergeLuminaireTypes("", selected);
    EXPECT_EQ(Answerer::PendingPresses(), 0u) << "the replace question was asked";
    Answerer::Reset();
    EXPECT_TRUE(selected.IsEmpty());
    EXPECT_EQ(ProjectNames(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(Destroyed(), (std::map<std::string, int>{{"A1", 0}, {"A2", 1}, {"B1", 0}, {"B2", 1}}))
        << "the refused ones freed once; the project's kept";
    EXPECT_EQ(Selector()->IsModified(), 1) << "B went into the project";

    // A run with nothing new leaves the flag clear, after a run that added.
    CListLumType again;
    AttachForMerge(again);
    selected.Add(new TrackedType("B3"));
    Selector()->MergeLuminaireTypes("", selected);
    EXPECT_EQ(Selector()->IsModified(), 0);
    EXPECT_EQ(Destroyed()["B3"], 1);
    Selector()->Detach();
    // The project's types are freed by the project; the test's lists own none.
}

TEST_F(ProductSelectorCallbacks, AddingFromFilesMarksTheDocumentOnlyWhenTypesWereAdded) {
    AddFromFiles({});
    EXPECT_TRUE(ProjectNames().empty());
    EXPECT_FALSE(m_doc->IsModified());
    EXPECT_TRUE(m_view.hints.empty());

    AddFromFiles({"lamp.ldt"});
    ASSERT_EQ(Project().GetLumTypes().GetCount(), 1);
    EXPECT_TRUE(m_doc->IsModified());
    EXPECT_EQ(m_view.hints, std::vector<LPARAM>{kHintRepaint});
    EXPECT_EQ(Selector()->GetProject(), nullptr) << "detached after the run";

    // The same file again: the dialog refuses the project's name (311);
    // nothing changes and the run reports no addition.
    m_doc->SetModifiedFlag(FALSE);
    m_view.hints.clear();
    AddFromFiles({"lamp.ldt"}, true);
    EXPECT_EQ(Project().GetLumTypes().GetCount(), 1);
    EXPECT_EQ(Selector()->IsModified(), 0);
    EXPECT_FALSE(m_doc->IsModified());
    EXPECT_TRUE(m_view.hints.empty());
}

TEST_F(ProductSelectorCallbacks, TheEstimateNeedsARoom) {
    AddFromFiles({"lamp.ldt"});
    ASSERT_EQ(Project().GetLumTypes().GetCount(), 1);
    const CLumType& type = *Project().GetLumTypes().GetAt(0);
    CRoom room = *Project().GetRoom();
    room.SetRequiredIlluminance(500);
    Project().ChangeRoom(room);
    Selector()->Attach(&Project());
    const double withRoom = Selector()->GetLumTypeValue(type);
    EXPECT_GT(withRoom, 0.0);
    EXPECT_DOUBLE_EQ(withRoom, LumenMethodEstimate(Project(), type));
    CProjData noRoom;
    Selector()->Attach(&noRoom);
    EXPECT_EQ(Selector()->GetLumTypeValue(type), 0.0);
    Selector()->Detach();
}

TEST_F(ProductSelectorCallbacks, ADatabaseThatIsNotThereEndsTheCommandWhenBrowsingIsCancelled) {
    m_app->Settings().SetString(RegRoot::PerMachine, "", "Database",
                                (m_folder / "none.mdb").string());
    // A message names the missing database, then the user may browse for the
    // database; cancelling the browse ends the command.
    Answerer::Press(IDOK);
    Answerer::Press(IDCANCEL);
    EXPECT_TRUE(m_doc->OnCmdMsg(kCmdAddTypesFromDatabase, CN_COMMAND, nullptr));
    EXPECT_EQ(Answerer::PendingPresses(), 0u);
    EXPECT_FALSE(m_doc->IsModified());
    EXPECT_TRUE(m_view.hints.empty());
    EXPECT_FALSE(Selector()->GetAutoOpenAreas());
}

} // namespace
