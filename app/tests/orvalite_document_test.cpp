// The project document in the running program: a new project, opening and
// saving project files with their refusals, the save question, closing the
// project and result views, the R-table folder and the short codes.
#include <sys/fsuid.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <set>

#include "app/model_coordinator.h"
#include "app/project_view.h"
#include "base/numbers.h"
#include "base/obj_archive.h"
#include "controls/control_text.h"
#include "controls/message_format.h"
#include "document_fixture.h"
#include "model/luminaire.h"
#include "model/observer.h"
#include "model/proj_info.h"
#include "model/rep_layout.h"
#include "photometry/lum_dat.h"
#include "photometry/lum_type.h"
#include "platform/frame_wnd.h"
#include "platform/menu.h"
#include "platform/safe_file_write.h"
#include "project/def_settings.h"
#include "project/proj_opt.h"
#include "project/project_file.h"
#include "project/sample_lum_dat.h"
#include "project/testing/project_builder.h"

namespace {

namespace fs = std::filesystem;

// The full project with the report language the shipped texts have, which
// opening keeps.
std::vector<uint8_t> FullProjectImage(int32_t edition = kFileKindIndoor) {
    std::vector<uint8_t> image;
    const std::unique_ptr<CProjData> project = BuildFullProject();
    project->GetRepLayout().SetLanguage("UK");
    EXPECT_TRUE(WriteProjectImage(*project, edition, image));
    return image;
}

// ---------------------------------------------------------------------------
// New

TEST_F(DocumentFixture, ANewProjectTakesTheDefaultsAndHasOneSwitchingModeStar) {
    CDefSettings& defaults = *m_app->Preferences().Defaults();
    CProjOpt options = defaults.GetProjOpt();
    options.maintenanceFactor = 0.7f;
    options.lightRegulation = 1;
    defaults.SetProjOpt(options);
    defaults.SetDesignerName("J. Planner");

    COrvaliteDocument* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetTitle(), GetControlText(759) + "1");
    EXPECT_FALSE(doc->IsModified());
    const CProjData& project = *doc->GetProject();
    ASSERT_EQ(project.GetSwiMods().GetCount(), 1);
    EXPECT_EQ(project.GetSwiMods().GetAt(0)->GetName(), "*");
    EXPECT_EQ(project.GetProjOpt().maintenanceFactor, 0.7f);
    EXPECT_EQ(project.GetProjOpt().lightRegulation, 1);
    EXPECT_EQ(project.GetProjInfo().GetDesigner(), "J. Planner");
    EXPECT_GT(project.GetProjInfo().GetDate(), 0);
    EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(DocumentFixture, AReportLanguageWithoutTextsFallsBackToTheProgramsLanguage) {
    m_app->Preferences().Defaults()->repLayout.SetLanguage("NL");
    COrvaliteDocument* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetProject()->GetRepLayout().GetLanguage(), "UK");
    EXPECT_NE(m_app->TextTables().RptTextTable(), nullptr);
    EXPECT_TRUE(BoxTexts().empty());
}

// ---------------------------------------------------------------------------
// Open and save

TEST_F(DocumentFixture, OpenAndSaveRoundTripAFullProject) {
    const std::vector<uint8_t> image = FullProjectImage();
    const fs::path path = m_files.Path() / "full.OVI";
    WriteBytes(path, image);

    COrvaliteDocument* doc = Open(path);
    ASSERT_NE(doc, nullptr);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(doc->GetFileEdition(), kFileKindIndoor);
    EXPECT_EQ(doc->GetPathName(), path.string());
    EXPECT_EQ(doc->GetProject()->GetSwiMods().GetCount(), 2);

    fs::remove(path);
    doc->SetModifiedFlag(TRUE);
    EXPECT_TRUE(doc->Save());
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(Bytes(path), std::string(image.begin(), image.end()));
    EXPECT_TRUE(BoxTexts().empty());
}

struct RefusedOpenCase {
    const char* name;
    std::vector<int> presses;
    std::vector<int> boxes; // message numbers, in order
};

void PrintTo(const RefusedOpenCase& c, std::ostream* os) {
    *os << c.name;
}

const RefusedOpenCase kRefusedOpens[] = {
    {"legacy_signature_in_lower_case", {IDOK}, {3}},
    {"area_project_in_indoor", {IDOK}, {3}},
    {"missing_file_retry_then_cancel", {IDRETRY, IDCANCEL}, {98, 98}},
    {"records_cut_short", {IDCANCEL}, {98}},
    {"file_above_the_size_cap", {IDCANCEL}, {98}},
};

class RefusedOpen : public DocumentFixture, public ::testing::WithParamInterface<RefusedOpenCase> {
protected:
    fs::path MakeFile(const std::string& name) {
        const fs::path path = m_files.Path() / "project.OVI";
        if (name == "legacy_signature_in_lower_case")
            m_files.Write("project.OVI", "version:qk 1.0\nROOM 10 8 3\n");
        else if (name == "area_project_in_indoor")
            WriteBytes(path, FullProjectImage(kFileKindArea));
        else if (name == "records_cut_short") {
            std::vector<uint8_t> image = FullProjectImage();
            image.resize(image.size() / 2);
            WriteBytes(path, image);
        } else if (name == "file_above_the_size_cap") {
            WriteBytes(path, FullProjectImage());
            fs::resize_file(path, kMaxProjectFileBytes + 1); // sparse: nothing is stored
        }
        return path;
    }
};

TEST_P(RefusedOpen, ShowsItsMessagesAndOpensNothing) {
    const RefusedOpenCase& c = GetParam();
    const fs::path path = MakeFile(c.name);
    for (int press : c.presses)
        Answerer::Press(press);
    EXPECT_EQ(Open(path), nullptr);
    std::vector<std::string> expected;
    for (int number : c.boxes)
        expected.push_back(number == 3 ? "The file " + path.string() +
                                             " is not an accepted Indoor Project file."
                                       : Box(number, path.string()));
    EXPECT_EQ(BoxTexts(), expected);
    POSITION pos = m_app->GetFirstDocTemplatePosition();
    EXPECT_EQ(m_app->GetNextDocTemplate(pos)->GetFirstDocPosition(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Document, RefusedOpen, ::testing::ValuesIn(kRefusedOpens),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DocumentFixture, RefusedRecordsLeaveAnEmptyProject) {
    std::vector<uint8_t> image = FullProjectImage();
    image.resize(image.size() * 3 / 4);
    const fs::path path = m_files.Path() / "cut.OVI";
    WriteBytes(path, image);
    COrvaliteDocument doc(m_app->GetDocumentServices());
    Answerer::Press(IDCANCEL);
    EXPECT_FALSE(doc.OnOpenDocument(path.c_str()));
    const CProjData& project = *doc.GetProject();
    EXPECT_EQ(project.GetSwiMods().GetCount(), 0);
    EXPECT_EQ(project.GetLumTypes().GetCount(), 0);
    EXPECT_EQ(project.GetCalcs().GetCount(), 0);
    EXPECT_EQ(project.GetRoom(), nullptr);
}

TEST_F(DocumentFixture, AFailedWriteKeepsTheOldFileAndTheDocumentModified) {
    const std::vector<uint8_t> image = FullProjectImage();
    const fs::path folder = m_files.Path() / "locked";
    fs::create_directory(folder);
    const fs::path path = folder / "old.OVI";
    WriteBytes(path, image);
    COrvaliteDocument* doc = Open(path);
    ASSERT_NE(doc, nullptr);
    doc->GetProject()->GetProjInfo().SetName("changed");
    doc->SetModifiedFlag(TRUE);

    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    // Even the superuser is refused: file access runs as nobody meanwhile.
    const int oldFsuid = setfsuid(65534);
    Answerer::Press(IDRETRY);
    Answerer::Press(IDCANCEL);
    const BOOL saved = doc->Save();
    setfsuid(static_cast<uid_t>(oldFsuid));
    fs::permissions(folder, fs::perms::owner_all);

    EXPECT_FALSE(saved);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(Bytes(path), std::string(image.begin(), image.end()));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
    EXPECT_EQ(BoxTexts(),
              (std::vector<std::string>{Box(92, path.string()), Box(92, path.string())}));
}

// Saves killed between their write and their rename left temporary files
// beside the project: opening it removes those at least a minute old, and
// leaves a younger one (a save running in another program may own it) and
// those of other files.
TEST_F(DocumentFixture, OpeningAProjectRemovesTheStaleTemporaryFilesOfItsKilledSaves) {
    const fs::path path = m_files.Path() / "office.OVI";
    WriteBytes(path, FullProjectImage());
    const std::string own = SafeWriteTempPrefix(path);
    const std::string other = SafeWriteTempPrefix(m_files.Path() / "other.OVI");
    const auto make = [&](const std::string& name, int ageSeconds) {
        const fs::path file = m_files.Path() / name;
        std::ofstream(file, std::ios::binary) << "half a project";
        fs::last_write_time(file,
                            fs::file_time_type::clock::now() - std::chrono::seconds(ageSeconds));
    };
    make(own + ".killed", 3600);
    make(own + ".minute", 61);
    make(own + ".moment", 5);
    make(other + ".killed", 3600);

    ASSERT_NE(Open(path), nullptr);
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(m_files.Path()))
        names.insert(entry.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{"office.OVI", own + ".moment", other + ".killed"}));
}

TEST_F(DocumentFixture, AProjectTheArchiveCannotWriteIsReportedAndStaysModified) {
    const fs::path path = m_files.Path() / "full.OVI";
    WriteBytes(path, FullProjectImage());
    COrvaliteDocument* doc = Open(path);
    ASSERT_NE(doc, nullptr);
    // An R-table a calculation uses but the project no longer lists.
    CListRTable& tables = doc->GetProject()->GetRTables();
    CRTable* used = tables.FindByName("R used by calc");
    ASSERT_NE(used, nullptr);
    tables.RemoveAt(tables.Find(used));
    doc->SetModifiedFlag(TRUE);
    fs::remove(path);

    Answerer::Press(IDOK);
    EXPECT_FALSE(doc->Save());
    EXPECT_TRUE(doc->IsModified());
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{Box(92, path.string())});
    tables.Add(used);
}

// A project file keeps its texts in Windows-1252: a project named in any
// script opens and saves, a text of Western European characters is stored
// in that code page, and one with characters it lacks is reported by name,
// the old file kept, never written with '?'.
TEST_F(DocumentFixture, ATextAProjectFileCannotHoldIsReportedAndNothingIsWritten) {
    const std::vector<uint8_t> image = FullProjectImage();
    const fs::path path = m_files.Path() / "\u0416\u0443\u043A.OVI";
    WriteBytes(path, image);
    COrvaliteDocument* doc = Open(path);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetTitle(), "\u0416\u0443\u043A.OVI");
    CProjInfo& info = doc->GetProject()->GetProjInfo();
    info.SetName("B\u00FCro \u0416\u0443\u043A");
    doc->SetModifiedFlag(TRUE);

    Answerer::Press(IDOK);
    EXPECT_FALSE(doc->Save());
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(Bytes(path), std::string(image.begin(), image.end())) << "the old file is intact";
    EXPECT_EQ(BoxTexts(),
              std::vector<std::string>{Box(332, "B\u00FCro \u0416\u0443\u043A", path.string())});

    info.SetName("B\u00FCro \u20AC 5");
    EXPECT_TRUE(doc->Save());
    const std::string saved = Bytes(path);
    EXPECT_NE(saved.find("B\xFCro \x80 5"), std::string::npos) << "Windows-1252 in the file";
    std::unique_ptr<CProjData> read;
    int32_t kind = 0;
    ASSERT_EQ(ReadProjectImage(reinterpret_cast<const uint8_t*>(saved.data()),
                               static_cast<int32_t>(saved.size()), kFileKindIndoor, read, kind),
              kProjectLoaded);
    EXPECT_EQ(read->GetProjInfo().GetName(), "B\u00FCro \u20AC 5");
}

// What the program writes, it reads back: a project holding a value its
// reader refuses is not saved, so the file on disk still opens, and the
// message says why; once the value is one the reader takes, the project
// saves. The values: an observer two thousand kilometres away, beyond any
// coordinate a project file takes; a luminaire type whose table gives far
// more light than its lamps (a lumen basis misstated as a thousandth of its
// value), whose message names the type and the value.
TEST_F(DocumentFixture, AProjectThatWouldNotReadBackIsNotSaved) {
    struct Case {
        const char* name;
        // Sets the refused value and returns what puts it right again, and
        // the message expected.
        std::function<std::function<void()>(CProjData&, const fs::path&, std::string*)> refuse;
    };
    const Case cases[] = {
        {"an observer beyond any coordinate",
         [](CProjData& project, const fs::path& path, std::string* message) {
             CListObs& observers = project.GetObservers();
             EXPECT_GT(observers.GetCount(), 0) << "the full project has observers";
             CObserver* observer = observers.GetAt(0);
             const CVector3D kept = observer->GetPosition();
             observer->SetPosition(CVector3D(2.0f * kMaxCoordinateM, 0.0f, 1.5f));
             *message = Box(88, path.string());
             return std::function<void()>([observer, kept] { observer->SetPosition(kept); });
         }},
        {"a lumen basis a thousandth of its value",
         [](CProjData& project, const fs::path& path, std::string* message) {
             CLumType* type = project.GetLumTypes().GetAt(1);
             const std::string name = type->GetName();
             type->Copy(
                 CLumType(RotationalLumDat([](double g) { return g < kHalfPi ? std::cos(g) : 0.0; },
                                           0.8, 3000.0f, 30.0f, "Downlight", "LED")));
             type->SetName(name);
             CLumDat* data = type->GetLumDat();
             const float basis = data->GetLumenBasis();
             data->SetLumenBasis(basis / 1000.0f, 0);
             *message = Message(333);
             for (const std::string& arg : {std::string("Intensities"), name, path.string()})
                 message->replace(message->find("%s"), 2, arg);
             return std::function<void()>([data, basis] { data->SetLumenBasis(basis, 0); });
         }},
    };
    const std::vector<uint8_t> image = FullProjectImage();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = m_files.Path() / "hall.OVI";
        WriteBytes(path, image);
        COrvaliteDocument* doc = Open(path);
        ASSERT_NE(doc, nullptr);
        std::string message;
        const std::function<void()> putRight = c.refuse(*doc->GetProject(), path, &message);
        doc->SetModifiedFlag(TRUE);

        Answerer::Press(IDOK);
        EXPECT_FALSE(doc->Save());
        EXPECT_TRUE(doc->IsModified());
        EXPECT_EQ(Bytes(path), std::string(image.begin(), image.end()));
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{message});
        putRight();
        EXPECT_TRUE(doc->Save());
        EXPECT_FALSE(doc->IsModified());
        EXPECT_EQ(BoxTexts().size(), 1u) << "no further box";
        doc->OnCloseDocument();
        Answerer::Reset();
    }
}

// The save keeps the open's bound on a file's size (here the size of the
// full project's file): the project at the bound saves and opens again; one
// luminaire more is refused with a message saying why, the old file kept;
// a bound one byte lower refuses to open the file.
TEST_F(DocumentFixture, AProjectLargerThanTheOpenTakesIsNotSaved) {
    const std::vector<uint8_t> image = FullProjectImage();
    const fs::path path = m_files.Path() / "bound.OVI";
    WriteBytes(path, image);
    DocumentServices services = m_app->GetDocumentServices();
    services.maxProjectFileBytes = image.size();
    COrvaliteDocument doc(services);
    ASSERT_TRUE(doc.OnOpenDocument(path.c_str()));
    ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
    EXPECT_EQ(Bytes(path), std::string(image.begin(), image.end()));

    CProjData& project = *doc.GetProject();
    project.GetLums().Add(new CLum(CVector3D(2, 3, 2.5), project.GetLumTypes().GetAt(0)));
    Answerer::Press(IDOK);
    EXPECT_FALSE(doc.OnSaveDocument(path.c_str()));
    EXPECT_EQ(Bytes(path), std::string(image.begin(), image.end()));
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{
                              Box(94, std::to_string(image.size()) + " bytes", path.string())});

    services.maxProjectFileBytes = image.size() - 1;
    COrvaliteDocument lower(services);
    Answerer::Press(IDCANCEL);
    EXPECT_FALSE(lower.OnOpenDocument(path.c_str()));
    EXPECT_EQ(BoxTexts().back(), Box(98, path.string()));
    EXPECT_EQ(kMaxProjectFileBytes, m_app->GetDocumentServices().maxProjectFileBytes);
}

// A user who places more luminaires than a project file holds and saves:
// one message saying why, the old file as it was, and every luminaire still
// in the project, which saves again once enough of them are deleted.
TEST_F(DocumentFixture, AProjectTooLargeForAFileIsRefusedWithItsOwnMessage) {
    const std::vector<uint8_t> image = FullProjectImage();
    const fs::path path = m_files.Path() / "big.OVI";
    WriteBytes(path, image);
    COrvaliteDocument* doc = Open(path);
    ASSERT_NE(doc, nullptr);
    CProjData& project = *doc->GetProject();
    ASSERT_GT(project.GetLumTypes().GetCount(), 0);
    CLumType* type = project.GetLumTypes().GetAt(0);
    const int before = project.GetLums().GetCount();
    // Each luminaire is two objects of the file: itself and its placement.
    constexpr int kAdded = kMaxArchiveObjects / 2;
    for (int i = 0; i < kAdded; ++i)
        project.GetLums().Add(new CLum(CVector3D(i % 100, i / 100, 3.0), type));
    doc->SetModifiedFlag(TRUE);

    Answerer::Press(IDOK);
    EXPECT_FALSE(doc->Save());
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(Bytes(path), std::string(image.begin(), image.end())) << "the old file is intact";
    // As the message box shows it: cut to the message buffer if the path is long.
    const std::string expected =
        FormatMessageText(Message(93), {static_cast<int>(kMaxArchiveObjects), path.string()});
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{expected}) << "one message, and only this";
    ASSERT_EQ(project.GetLums().GetCount(), before + kAdded) << "nothing lost in memory";

    // Fewer luminaires: the same project saves and reads back whole.
    while (project.GetLums().GetCount() > before + 100)
        delete project.GetLums().RemoveAt(project.GetLums().GetCount() - 1);
    EXPECT_TRUE(doc->Save());
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(BoxTexts().size(), 1u) << "no further box";
    const std::string saved = Bytes(path);
    std::unique_ptr<CProjData> read;
    int32_t kind = 0;
    ASSERT_EQ(ReadProjectImage(reinterpret_cast<const uint8_t*>(saved.data()),
                               static_cast<int32_t>(saved.size()), kFileKindIndoor, read, kind),
              kProjectLoaded);
    EXPECT_EQ(read->GetLums().GetCount(), before + 100);
}

// Two documents hold the same project file, as two programs would: the
// first saves; when the second saves after it, the file is no longer the one
// it opened and the user is asked before it is overwritten. Nobody to ask
// (no user interface) keeps the other's file; a file nobody changed, or one
// that is gone, is saved without a question.
struct ChangedOnDiskCase {
    const char* name;
    bool otherSaves;   // the other document saves first
    bool otherRemoves; // the file is removed meanwhile
    bool userInterface;
    std::vector<int> presses;
    BOOL saved;           // the second save's result
    const char* question; // the box shown, by message number: "330", "331" or ""
};

const ChangedOnDiskCase kChangedOnDiskCases[] = {
    {"overwrite_confirmed", true, false, true, {IDYES}, TRUE, "330"},
    {"overwrite_refused", true, false, true, {IDNO}, FALSE, "330"},
    {"nobody_to_ask", true, false, false, {IDOK}, FALSE, "331"},
    {"nobody_changed_it", false, false, true, {}, TRUE, ""},
    {"gone_meanwhile", false, true, true, {}, TRUE, ""},
};

class ChangedOnDisk : public DocumentFixture,
                      public ::testing::WithParamInterface<ChangedOnDiskCase> {};

TEST_P(ChangedOnDisk, AsksBeforeOverwritingAnotherDocumentsSave) {
    const ChangedOnDiskCase& c = GetParam();
    const fs::path path = m_files.Path() / "shared.OVI";
    WriteBytes(path, FullProjectImage());
    COrvaliteDocument* mine = Open(path);
    ASSERT_NE(mine, nullptr);
    COrvaliteDocument other(m_app->GetDocumentServices());
    ASSERT_TRUE(other.OnOpenDocument(path.c_str()));
    other.SetPathName(path.c_str(), FALSE);

    if (c.otherSaves) {
        other.GetProject()->GetProjInfo().SetName("the other's work");
        other.SetModifiedFlag(TRUE);
        ASSERT_TRUE(other.Save());
    }
    if (c.otherRemoves)
        fs::remove(path);
    const std::string before = Bytes(path);
    ASSERT_TRUE(BoxTexts().empty());

    mine->GetProject()->GetProjInfo().SetName("my work");
    mine->SetModifiedFlag(TRUE);
    for (const int press : c.presses)
        Answerer::Press(press);
    ChangeFlags([&](EditionFlags& f) { f.UserInterface = c.userInterface; });
    const BOOL saved = mine->Save();
    ChangeFlags([&](EditionFlags& f) { f.UserInterface = 1; });

    EXPECT_EQ(saved, c.saved);
    const std::string question = c.question;
    EXPECT_EQ(BoxTexts(), question.empty()
                              ? std::vector<std::string>{}
                              : std::vector<std::string>{Box(std::stoi(question), path.string())});
    EXPECT_EQ(Bytes(path) != before, c.saved != FALSE);
    EXPECT_EQ(mine->IsModified() != FALSE, c.saved == FALSE);
    if (c.saved) {
        // What it wrote is now its own: the next save asks nothing.
        Answerer::Reset();
        mine->SetModifiedFlag(TRUE);
        EXPECT_TRUE(mine->Save());
        EXPECT_TRUE(BoxTexts().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Document, ChangedOnDisk, ::testing::ValuesIn(kChangedOnDiskCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DocumentFixture, SaveIsEnabledOnlyForAModifiedProject) {
    COrvaliteDocument* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    const auto greyed = [this](UINT id) {
        auto* frame = static_cast<CFrameWnd*>(m_app->m_pMainWnd);
        CMenu* file = frame->GetMenu()->GetSubMenu(0);
        frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(file->m_hMenu), 0);
        return (file->GetMenuState(id, MF_BYCOMMAND) & MF_GRAYED) != 0;
    };
    EXPECT_TRUE(greyed(ID_FILE_SAVE));
    doc->SetModifiedFlag(TRUE);
    EXPECT_FALSE(greyed(ID_FILE_SAVE));
    EXPECT_FALSE(greyed(ID_FILE_SAVE_AS));
}

// ---------------------------------------------------------------------------
// The save question

struct SaveModifiedCase {
    const char* name;
    bool modified;
    bool hasPath;
    bool fileExists;
    bool userInterface;
    std::vector<int> presses; // IDOK at a file dialog chooses the file
    BOOL result;
    bool written;
    std::vector<std::string> questions; // the kinds of boxes asked
};

void PrintTo(const SaveModifiedCase& c, std::ostream* os) {
    *os << c.name;
}

const std::string kBox = "message box", kSaveDialog = "save file dialog";

const SaveModifiedCase kSaveModifiedCases[] = {
    {"not_modified", false, true, true, true, {}, TRUE, false, {}},
    {"yes_without_a_path",
     true,
     false,
     false,
     true,
     {IDYES, IDOK},
     TRUE,
     true,
     {kBox, kSaveDialog}},
    {"yes_when_the_file_is_gone",
     true,
     true,
     false,
     true,
     {IDYES, IDOK},
     TRUE,
     true,
     {kBox, kSaveDialog}},
    {"yes_overwrite_confirmed", true, true, true, true, {IDYES, IDYES}, TRUE, true, {kBox, kBox}},
    {"yes_overwrite_refused", true, true, true, true, {IDYES, IDNO}, FALSE, false, {kBox, kBox}},
    {"yes_save_as_cancelled",
     true,
     false,
     false,
     true,
     {IDYES, IDCANCEL},
     FALSE,
     false,
     {kBox, kSaveDialog}},
    {"no", true, true, true, true, {IDNO}, TRUE, false, {kBox}},
    {"cancel", true, true, true, true, {IDCANCEL}, FALSE, false, {kBox}},
    {"no_user_interface", true, true, true, false, {}, TRUE, false, {}},
};

class SaveModifiedTable : public DocumentFixture,
                          public ::testing::WithParamInterface<SaveModifiedCase> {};

TEST_P(SaveModifiedTable, AnswersAsTheUserChose) {
    const SaveModifiedCase& c = GetParam();
    const fs::path path = m_files.Path() / "plan.OVI";
    COrvaliteDocument* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    if (c.hasPath) {
        ASSERT_TRUE(doc->OnSaveDocument(path.c_str()));
        doc->SetPathName(path.c_str(), FALSE);
        if (!c.fileExists)
            fs::remove(path);
    }
    const std::string before = Bytes(path);
    doc->GetProject()->GetProjInfo().SetName("edited");
    doc->SetModifiedFlag(c.modified);
    for (size_t i = 0; i < c.presses.size(); ++i) {
        if (i < c.questions.size() && c.questions[i] == kSaveDialog && c.presses[i] == IDOK)
            Answerer::Choose(path.string());
        else
            Answerer::Press(c.presses[i]);
    }
    ChangeFlags([&](EditionFlags& f) { f.UserInterface = c.userInterface; });
    const BOOL result = doc->SaveModified();
    ChangeFlags([&](EditionFlags& f) { f.UserInterface = 1; });

    EXPECT_EQ(result, c.result);
    std::vector<std::string> kinds;
    for (const AnswererQuestion& q : Answerer::Questions())
        kinds.push_back(q.kind);
    EXPECT_EQ(kinds, c.questions);
    if (!c.questions.empty()) {
        EXPECT_EQ(Answerer::Questions()[0].text,
                  Box(107, c.hasPath ? path.string() : GetControlText(759)));
    }
    EXPECT_EQ(Bytes(path) != before, c.written);
    EXPECT_EQ(doc->IsModified() != FALSE, c.modified && !c.written);
}

INSTANTIATE_TEST_SUITE_P(Document, SaveModifiedTable, ::testing::ValuesIn(kSaveModifiedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Views

TEST_F(DocumentFixture, TheSecondProjectViewClosesAloneTheLastAsksAndTakesTheResultViews) {
    COrvaliteDocument* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    POSITION pos = doc->GetFirstViewPosition();
    auto* first = dynamic_cast<CProjectView*>(doc->GetNextView(pos));
    ASSERT_NE(first, nullptr);
    CProjectView* second = doc->OpenView(kViewProject3D, nullptr);
    CProjectView* result = doc->OpenView(kViewTextualTable, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(doc->GetProjectViewCount(), 2);
    // The frame object goes with its window; its handle tells whether it is still there.
    const HWND resultFrame = result->GetParentFrame()->m_hWnd;
    doc->SetModifiedFlag(TRUE);

    second->GetParentFrame()->SendMessage(WM_CLOSE);
    EXPECT_TRUE(BoxTexts().empty());
    EXPECT_EQ(doc->GetProjectViewCount(), 1);
    EXPECT_TRUE(CWnd::IsWindow(resultFrame));

    // Cancel keeps everything; No closes the project with its result view.
    Answerer::Press(IDCANCEL);
    first->GetParentFrame()->SendMessage(WM_CLOSE);
    EXPECT_TRUE(CWnd::IsWindow(resultFrame));
    Answerer::Press(IDNO);
    first->GetParentFrame()->SendMessage(WM_CLOSE);
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>(2, Box(107, GetControlText(759)))));
    EXPECT_FALSE(CWnd::IsWindow(resultFrame));
    pos = m_app->GetFirstDocTemplatePosition();
    EXPECT_EQ(m_app->GetNextDocTemplate(pos)->GetFirstDocPosition(), nullptr);
}

// ---------------------------------------------------------------------------
// R-tables

std::string TableText(const std::string& name) {
    return "title\n" + name + "\n2\n0 1\n2\n0 180\n0.07\n10 20\n30 40\n";
}

TEST_F(DocumentFixture, TheRTableFolderLoadsValidTablesOnceAndNamesTheRefusedFiles) {
    const fs::path folder = m_files.Path() / "rtables";
    fs::create_directory(folder);
    TempFolder unused;
    std::ofstream(folder / "a.rtb") << TableText("ALPHA");
    std::ofstream(folder / "B.RTB") << TableText("BETA");
    std::ofstream(folder / "c.rtb") << "title\nBAD\n202\n";
    // A value too many in the first row: refused, naming the line where a
    // number is left over after the table.
    std::ofstream(folder / "c2.rtb") << "title\nSHIFTED\n2\n0 1\n2\n0 180\n0.07\n10 20 25\n30 40\n";
    std::ofstream(folder / "d.rtb") << TableText("ALPHA"); // equal to a.rtb: dropped
    std::ofstream(folder / "notes.txt") << TableText("GAMMA");
    fs::create_symlink(folder / "missing", folder / "e.rtb");
    m_app->Settings().SetString(RegRoot::PerMachine, "", "RTables", folder.string());

    Answerer::Press(IDOK);
    Answerer::Press(IDOK);
    Answerer::Press(IDOK);
    COrvaliteDocument* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    const CListRTable& tables = doc->GetProject()->GetRTables();
    ASSERT_EQ(tables.GetCount(), 2);
    // In the byte order of the file names: "B.RTB" before "a.rtb".
    EXPECT_EQ(tables.GetAt(0)->GetName(), "BETA");
    EXPECT_EQ(tables.GetAt(1)->GetName(), "ALPHA");
    // Message 131 names the line at fault.
    const auto invalid = [&](const char* file, int line) {
        std::string text = Box(131, (folder / file).string());
        return text.replace(text.find("%d"), 2, std::to_string(line));
    };
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{invalid("c.rtb", 3), invalid("c2.rtb", 9),
                                                    Box(130, (folder / "e.rtb").string())}));
}

TEST_F(DocumentFixture,
       AnEmptyRTableSettingLoadsTheStandardSurfacesAndNothingFromTheCurrentFolder) {
    std::ofstream(m_files.Path() / "here.rtb") << TableText("HERE");
    const fs::path before = fs::current_path();
    fs::current_path(m_files.Path());
    m_app->Settings().SetString(RegRoot::PerMachine, "", "RTables", "");
    COrvaliteDocument* doc = NewDocument();
    fs::current_path(before);
    ASSERT_NE(doc, nullptr);
    const CListRTable& tables = doc->GetProject()->GetRTables();
    std::vector<std::string> names;
    for (int16_t i = 0; i < tables.GetCount(); ++i)
        names.push_back(tables.GetAt(i)->GetName());
    EXPECT_EQ(names, (std::vector<std::string>{"C1", "C2", "R1", "R2", "R3", "R4"}))
        << "from " << m_app->GetDocumentServices().StandardRTableFolder();
    EXPECT_TRUE(BoxTexts().empty());
}

// ---------------------------------------------------------------------------
// Short codes

TEST(ModelCodes, TheFirstCodesStayAndTheLaterOnesAreUniqueAndPrintable) {
    const std::pair<int, const char*> observers[] = {{0, "Aa"},   {1, "Bb"},     {25, "Zz"},
                                                     {26, "Ab"},  {50, "Az"},    {51, "Ba"},
                                                     {675, "Zy"}, {676, "#677"}, {-1, ""}};
    for (const auto& [index, code] : observers)
        EXPECT_EQ(ObserverCodeAt(index), code) << index;
    std::set<std::string> seen;
    for (int i = 0; i < 2000; ++i) {
        const std::string code = ObserverCodeAt(i);
        EXPECT_TRUE(seen.insert(code).second) << code;
        for (char ch : code)
            EXPECT_TRUE(std::isgraph(static_cast<unsigned char>(ch))) << i;
    }

    const std::pair<int, char> types[] = {{0, 'A'},  {25, 'Z'}, {26, 'a'}, {51, 'z'}, {52, '0'},
                                          {61, '9'}, {62, '!'}, {93, '~'}, {94, ' '}, {-1, ' '}};
    for (const auto& [index, code] : types)
        EXPECT_EQ(LumTypeCodeAt(index), code) << index;
    std::set<char> typeCodes;
    for (int i = 0; i < 94; ++i) {
        EXPECT_TRUE(typeCodes.insert(LumTypeCodeAt(i)).second) << i;
        EXPECT_TRUE(std::isgraph(static_cast<unsigned char>(LumTypeCodeAt(i)))) << i;
    }
}

TEST_F(DocumentFixture, TheCoordinatorNumbersTheProjectsObjects) {
    const fs::path path = m_files.Path() / "full.OVI";
    WriteBytes(path, FullProjectImage());
    COrvaliteDocument* doc = Open(path);
    ASSERT_NE(doc, nullptr);
    const CProjData& project = *doc->GetProject();
    const CModelCoordinator& coordinator = doc->GetCoordinator();
    std::string text;
    EXPECT_EQ(coordinator.ObserverCode(project.GetObservers().GetAt(1), text), "Bb");
    EXPECT_EQ(text, "Bb");
    EXPECT_EQ(coordinator.SwiModNumber(project.GetSwiMods().GetAt(1)), 2);
    EXPECT_EQ(coordinator.SwiModNumber(nullptr), -1);
    EXPECT_EQ(coordinator.ArrNumber(project.GetArrs().GetAt(0)), 1);
    EXPECT_EQ(coordinator.ArrNumber(nullptr), 0);
    EXPECT_EQ(coordinator.LumTypeCode(project.GetLumTypes().GetAt(2)), 'C');
    EXPECT_EQ(coordinator.LumTypeCode(nullptr), ' ');
}

} // namespace
