// The project document built by a test without an application object: the
// document asks the program only through the services it is given (an
// edition, a settings store in memory, the user's preferences), so what it
// does follows what it was given; a document given nothing behaves as the
// program without an application. The parts themselves: the memory store,
// the preferences kept in it, and the confirmation question.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/app_services.h"
#include "app/document_commands.h"
#include "app/edition.h"
#include "app/orvalite_document.h"
#include "app/preferences.h"
#include "app/settings_store.h"
#include "calc/room.h"
#include "controls/message.h"
#include "controls/tests/message_state_guard.h"
#include "model/proj_info.h"
#include "platform/answerer.h"
#include "platform/registry.h"
#include "project/def_settings.h"
#include "project/proj_data.h"
#include "project/proj_opt.h"

namespace {

// Remembers whether the update handler enabled the command.
class EnableProbe : public CCmdUI {
public:
    void Enable(BOOL on) override { enabled = on != 0; }
    bool enabled = false;
};

// The edition, settings and preferences a test gives a document; no
// application object exists.
class DocumentServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        orv::registry::UseMemory();
        Answerer::Reset();
        InstallMessageBox();
    }
    void TearDown() override { Answerer::Reset(); }

    // Preferences over the store, loaded as a first start loads them: the
    // empty store's warning answered.
    std::unique_ptr<CPreferences> LoadedPreferences(const CEdition& edition) {
        auto preferences = std::make_unique<CPreferences>(m_store, edition);
        Answerer::Press(IDOK);
        preferences->Load();
        return preferences;
    }

    DocumentServices Services(const CEdition& edition, const CPreferences& preferences) {
        DocumentServices services;
        services.edition = &edition;
        services.settings = &m_store;
        services.preferences = &preferences;
        return services;
    }

    static bool Enabled(COrvaliteDocument& doc, UINT command) {
        EnableProbe probe;
        probe.m_nID = command;
        EXPECT_TRUE(probe.DoUpdate(&doc, TRUE)) << "the command has an update handler";
        return probe.enabled;
    }

    static int MessageBoxes() {
        int count = 0;
        for (const AnswererQuestion& q : Answerer::Questions())
            count += q.kind == "message box" ? 1 : 0;
        return count;
    }

    CMemorySettingsStore m_store;
    MessageStateGuard m_messageState; // puts back the message box handler
};

TEST_F(DocumentServicesTest, ADocumentGivenNothingMakesANewProjectFromTheBuiltInDefaults) {
    COrvaliteDocument doc;
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_EQ(doc.GetDefSettings(), nullptr);
    const CProjData& project = *doc.GetProject();
    ASSERT_EQ(project.GetSwiMods().GetCount(), 1);
    EXPECT_EQ(project.GetSwiMods().GetAt(0)->GetName(), "*");
    EXPECT_EQ(project.GetProjOpt().maintenanceFactor,
              CDefSettings().GetProjOpt().maintenanceFactor);
    // Nobody to ask: a modified project closes without a question, and Save
    // As has no edition to name the file after.
    doc.SetModifiedFlag(TRUE);
    EXPECT_TRUE(doc.SaveModified());
    EXPECT_FALSE(doc.SaveAs());
    EXPECT_EQ(MessageBoxes(), 0);
}

TEST_F(DocumentServicesTest, ANewProjectTakesTheDefaultsOfThePreferencesItWasGiven) {
    const CEdition edition(kEditionIndoor, "Indoor");
    const std::unique_ptr<CPreferences> preferences = LoadedPreferences(edition);
    ASSERT_NE(preferences->Defaults(), nullptr);
    CDefSettings& defaults = *preferences->Defaults();
    CProjOpt options = defaults.GetProjOpt();
    options.maintenanceFactor = 0.7f;
    defaults.SetProjOpt(options);
    defaults.SetDesignerName("J. Planner");

    COrvaliteDocument doc(Services(edition, *preferences));
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_EQ(doc.GetDefSettings(), &defaults);
    EXPECT_EQ(doc.GetProject()->GetProjOpt().maintenanceFactor, 0.7f);
    EXPECT_EQ(doc.GetProject()->GetProjInfo().GetDesigner(), "J. Planner");
}

// The Application Fields command: the Indoor edition's documents offer it
// only with a room, the Area edition's also without one.
TEST_F(DocumentServicesTest, TheCommandRulesAreThoseOfTheEditionGiven) {
    struct Case {
        int32_t edition;
        bool enabledWithoutRoom;
    };
    for (const Case c : {Case{kEditionIndoor, false}, Case{kEditionArea, true}}) {
        SCOPED_TRACE(c.edition);
        const CEdition edition(c.edition, "");
        const std::unique_ptr<CPreferences> preferences = LoadedPreferences(edition);
        COrvaliteDocument doc(Services(edition, *preferences));
        ASSERT_TRUE(doc.OnNewDocument());
        CRoom room;
        room.SetWidth(20.0f);
        room.SetLength(20.0f);
        room.SetHeight(4.0f);
        doc.GetProject()->ChangeRoom(room);
        EXPECT_TRUE(Enabled(doc, kCmdApplFields));
        doc.GetProject()->ChangeRoom(CRoom());
        EXPECT_EQ(Enabled(doc, kCmdApplFields), c.enabledWithoutRoom);
    }
}

// The save question is asked when the edition has a user interface, and
// not in the edition without one.
TEST_F(DocumentServicesTest, TheSaveQuestionFollowsTheEditionsUserInterface) {
    for (const int32_t number : {kEditionIndoor, kEditionIndoorNoUi}) {
        SCOPED_TRACE(number);
        const CEdition edition(number, "");
        const std::unique_ptr<CPreferences> preferences = LoadedPreferences(edition);
        COrvaliteDocument doc(Services(edition, *preferences));
        ASSERT_TRUE(doc.OnNewDocument());
        doc.SetModifiedFlag(TRUE);
        Answerer::Reset();
        Answerer::Press(IDCANCEL);
        const bool asks = edition.Flags().UserInterface != 0;
        EXPECT_EQ(doc.SaveModified() != FALSE, !asks) << "Cancel keeps the project open";
        EXPECT_EQ(MessageBoxes(), asks ? 1 : 0);
        Answerer::Reset();
    }
}

// ---------------------------------------------------------------------------
// The parts

TEST_F(DocumentServicesTest, PreferencesAreWrittenAtTheFirstStartAndReadBackAtTheNext) {
    const CEdition edition(kEditionArea, "Area");
    {
        const std::unique_ptr<CPreferences> first = LoadedPreferences(edition);
        EXPECT_EQ(MessageBoxes(), 1) << "the first start says the defaults were replaced";
        ASSERT_TRUE(m_store.GetBinary(RegRoot::PerUser, "Preferences", "Data").has_value());
        first->Defaults()->SetDesignerName("A. Area");
        first->Save();
    }
    Answerer::Reset();
    CPreferences next(m_store, edition);
    next.Load();
    EXPECT_EQ(MessageBoxes(), 0);
    ASSERT_NE(next.Defaults(), nullptr);
    EXPECT_EQ(next.Defaults()->GetDesignerName(), "A. Area");

    // Another edition refuses the image: it starts from its built-in
    // defaults again and says so.
    const CEdition road(kEditionRoad, "Road");
    CPreferences other(m_store, road);
    Answerer::Press(IDOK);
    other.Load();
    EXPECT_EQ(MessageBoxes(), 1);
    EXPECT_NE(other.Defaults()->GetDesignerName(), "A. Area");
}

// Defaults whose image cannot be written (a text outside Windows-1252) are
// said to be unsaved; the stored ones stay as they were.
TEST_F(DocumentServicesTest, DefaultsTheImageCannotKeepAreSaidAndTheStoredOnesKept) {
    const CEdition edition(kEditionRoad, "Road");
    const std::unique_ptr<CPreferences> preferences = LoadedPreferences(edition);
    const auto stored = m_store.GetBinary(RegRoot::PerUser, "Preferences", "Data");
    ASSERT_TRUE(stored.has_value());
    Answerer::Reset();
    preferences->Defaults()->SetDesignerName(
        "\u0406. \u041F\u0435\u0442\u0440\u0435\u043D\u043A\u043E");
    Answerer::Press(IDOK);
    EXPECT_FALSE(preferences->Save());
    EXPECT_EQ(MessageBoxes(), 1);
    EXPECT_EQ(m_store.GetBinary(RegRoot::PerUser, "Preferences", "Data"), stored);
    Answerer::Reset();
    preferences->Defaults()->SetDesignerName("I. Petr\u00E9nko");
    EXPECT_TRUE(preferences->Save());
    EXPECT_EQ(MessageBoxes(), 0);
    EXPECT_NE(m_store.GetBinary(RegRoot::PerUser, "Preferences", "Data"), stored);
}

TEST_F(DocumentServicesTest, TheMemoryStoreKeepsOneValueOfOneTypePerName) {
    EXPECT_EQ(m_store.GetString(RegRoot::PerMachine, "", "RTables", "none"), "none");
    EXPECT_TRUE(m_store.SetString(RegRoot::PerMachine, "", "RTables", "/r"));
    EXPECT_EQ(m_store.GetString(RegRoot::PerMachine, "", "RTables", ""), "/r");
    EXPECT_EQ(m_store.GetString(RegRoot::PerUser, "", "RTables", ""), "") << "the other root";
    EXPECT_EQ(m_store.GetDword(RegRoot::PerMachine, "", "RTables", 7u), 7u) << "another type";
    m_store.SetDword(RegRoot::PerMachine, "", "RTables", 3u);
    EXPECT_EQ(m_store.GetDword(RegRoot::PerMachine, "", "RTables", 7u), 3u);
    EXPECT_EQ(m_store.GetString(RegRoot::PerMachine, "", "RTables", "gone"), "gone");
    // A binary value goes only into a key that exists.
    m_store.SetBinary(RegRoot::PerUser, "Preferences", "Data", {1, 2});
    EXPECT_FALSE(m_store.GetBinary(RegRoot::PerUser, "Preferences", "Data").has_value());
    EXPECT_FALSE(m_store.CreateKey(RegRoot::PerUser, "Preferences")) << "made now";
    EXPECT_TRUE(m_store.CreateKey(RegRoot::PerUser, "Preferences")) << "there before";
    m_store.SetBinary(RegRoot::PerUser, "Preferences", "Data", {1, 2});
    EXPECT_EQ(m_store.GetBinary(RegRoot::PerUser, "Preferences", "Data"),
              (std::vector<uint8_t>{1, 2}));
}

// The edition without the registry keeps nothing and reads the defaults.
TEST_F(DocumentServicesTest, TheRegistryStoreOfAnEditionWithoutRegistryKeepsNothing) {
    const CEdition noUi(kEditionIndoorNoUi, "");
    ASSERT_EQ(noUi.Flags().UseRegistry, 0);
    CRegistrySettingsStore store(noUi);
    EXPECT_TRUE(store.SetString(RegRoot::PerMachine, "", "Project", "/p"));
    EXPECT_EQ(store.GetString(RegRoot::PerMachine, "", "Project", "unset"), "unset");
    const CEdition indoor(kEditionIndoor, "");
    CRegistrySettingsStore kept(indoor);
    EXPECT_TRUE(kept.SetString(RegRoot::PerMachine, "", "Project", "/p"));
    EXPECT_EQ(kept.GetString(RegRoot::PerMachine, "", "Project", "unset"), "/p");
}

// Another key's text is read by its whole path, also by an edition that
// keeps nothing of its own; a missing value or one of another type gives
// the default, a stored terminating zero is not part of the text.
TEST_F(DocumentServicesTest, TheRegistryStoreReadsTextsOfOtherMachineKeys) {
    const char* key = "Software\\Orvalite\\Luminaire Database";
    HKEY handle = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, key, 0, nullptr, REG_OPTION_NON_VOLATILE,
                             KEY_WRITE, nullptr, &handle, nullptr),
              ERROR_SUCCESS);
    const char text[] = "Wq7e";
    RegSetValueEx(handle, "Text", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), sizeof text);
    const DWORD number = 7;
    RegSetValueEx(handle, "Number", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number),
                  sizeof number);
    RegCloseKey(handle);
    for (const int32_t edition : {kEditionIndoor, kEditionIndoorNoUi}) {
        const CEdition owner(edition, "");
        const CRegistrySettingsStore store(owner);
        EXPECT_EQ(store.GetMachineText(key, "Text", "unset"), "Wq7e") << edition;
        EXPECT_EQ(store.GetMachineText(key, "Number", "unset"), "unset") << edition;
        EXPECT_EQ(store.GetMachineText(key, "Missing", "unset"), "unset") << edition;
        EXPECT_EQ(store.GetMachineText("Software\\Orvalite\\None", "Text", "unset"), "unset");
    }
}

TEST_F(DocumentServicesTest, TheQuestionIsAskedOnlyWithAUserInterfaceAndConfirmationsOn) {
    struct Case {
        const char* name;
        bool userInterface;
        bool confirmations;
        int kind;
        int press;
        int result;
        int boxes;
    };
    const Case cases[] = {
        {"general_ok", true, true, 0, IDOK, 1, 1},
        {"general_cancel", true, true, 0, IDCANCEL, 0, 1},
        {"delete_yes", true, true, 8, IDYES, 1, 1},
        {"delete_no", true, true, 14, IDNO, 0, 1},
        {"overwrite_no", true, true, 15, IDNO, 0, 1},
        {"unknown_kind_refused", true, true, 16, 0, 0, 0},
        {"confirmations_off", true, false, 8, 0, 1, 0},
        {"no_user_interface", false, true, 8, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Answerer::Reset();
        if (c.press)
            Answerer::Press(c.press);
        EXPECT_EQ(AskConfirmation(c.userInterface, c.confirmations, c.kind, "file.OVI"), c.result);
        EXPECT_EQ(MessageBoxes(), c.boxes);
    }
    // Services without an edition never ask.
    Answerer::Reset();
    EXPECT_EQ(DocumentServices().Confirm(8), 1);
    EXPECT_EQ(MessageBoxes(), 0);
}

} // namespace
