// Adding luminaire types through the product selector, with a scripted
// selector: the database is located first, the selector is attached for
// exactly one run with its area option set for a database run only, and
// both commands end alike: types added mark the document and send hint 3.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/lum_type_selector.h"
#include "command_fixture.h"
#include "photometry/lum_type.h"
#include "photometry/tests/lum_type_fixture.h"

namespace {

// Records what the document asked; adds one type per run when told to.
class ScriptedSelector : public ILumTypeSelector {
public:
    bool LocateDatabase(std::string& path) override {
        calls.push_back("locate " + path);
        if (!databaseFound)
            return false;
        path = browsedTo.empty() ? path : browsedTo;
        return true;
    }
    void Attach(CProjData& p) override {
        calls.push_back("attach");
        project = &p;
        added = false;
    }
    void Detach(CProjData& p) override {
        calls.push_back("detach");
        EXPECT_EQ(&p, project);
        project = nullptr;
    }
    int32_t GetAutoOpenAreas() const override { return autoOpen; }
    void SetAutoOpenAreas(int32_t on) override { autoOpen = on; }
    void SelectLuminaireTypes(int format, const std::string& path) override {
        calls.push_back("select " + std::to_string(format) + " " + path + " areas " +
                        std::to_string(autoOpen));
        ASSERT_NE(project, nullptr) << "a run without a project";
        if (addType) {
            CLumType* type = TypeOf(IsotropicDataSet(1000.0f)).release();
            type->SetName("Chosen");
            added = project->AddLumType(type) != 0;
        }
    }
    bool IsModified() const override { return added; }

    bool databaseFound = true;
    std::string browsedTo;
    bool addType = true;
    int32_t autoOpen = 0;
    bool added = false;
    CProjData* project = nullptr;
    std::vector<std::string> calls;
};

class AddLumTypes : public CommandFixture {
protected:
    void SetUp() override {
        CommandFixture::SetUp();
        m_app->Settings().SetString(RegRoot::PerMachine, "", "Database", "/data/luminaires.mdb");
        m_app->Settings().SetString(RegRoot::PerMachine, "", "Zanphot", "/data/photometry");
    }

    ScriptedSelector m_selector;
};

TEST_F(AddLumTypes, FromTheDatabaseOpensItsAreasForTheRunAndMarksTheDocument) {
    m_selector.browsedTo = "/elsewhere/luminaires.mdb";
    m_doc->AddLumTypesFromDatabase(m_selector);
    EXPECT_EQ(m_selector.calls,
              (std::vector<std::string>{"locate /data/luminaires.mdb", "attach",
                                        "select 3 /elsewhere/luminaires.mdb areas 1", "detach"}));
    EXPECT_EQ(m_selector.autoOpen, 0) << "the selector's setting restored";
    EXPECT_EQ(Project().GetLumTypes().GetCount(), 1);
    EXPECT_TRUE(m_doc->IsModified());
    EXPECT_EQ(m_view.hints, std::vector<LPARAM>{3});
}

TEST_F(AddLumTypes, ADatabaseThatCannotBeLocatedEndsTheCommand) {
    m_selector.databaseFound = false;
    m_doc->AddLumTypesFromDatabase(m_selector);
    EXPECT_EQ(m_selector.calls, std::vector<std::string>{"locate /data/luminaires.mdb"});
    EXPECT_FALSE(m_doc->IsModified());
    EXPECT_TRUE(m_view.hints.empty());
}

TEST_F(AddLumTypes, FromFilesStartsInTheirFolderAndEndsLikeTheDatabase) {
    m_selector.autoOpen = 0;
    m_doc->AddLumTypesFromFiles(m_selector);
    EXPECT_EQ(m_selector.calls,
              (std::vector<std::string>{"attach", "select 8 /data/photometry areas 0", "detach"}));
    // Types from files are as much a change as types from the database:
    // closing the project must ask to save them.
    EXPECT_TRUE(m_doc->IsModified());
    EXPECT_EQ(m_view.hints, std::vector<LPARAM>{3});
}

TEST_F(AddLumTypes, ARunThatAddsNothingLeavesTheDocumentAsItWas) {
    m_selector.addType = false;
    m_doc->AddLumTypesFromFiles(m_selector);
    m_doc->AddLumTypesFromDatabase(m_selector);
    EXPECT_EQ(Project().GetLumTypes().GetCount(), 0);
    EXPECT_FALSE(m_doc->IsModified());
    EXPECT_TRUE(m_view.hints.empty());
}

} // namespace
