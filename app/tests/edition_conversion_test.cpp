// Road projects opened in the Area edition: the conversion's steps and its
// log, the R1 lines that become lines, the road-luminance results that go,
// the converted path (never one that names another project), and the
// open-file log dialog with its picture.
#include "app/edition_conversion.h"
#include "app/open_file_log_dlg.h"
#include "base/obj_archive.h"
#include "controls/control_text.h"
#include "coordinator_fixture.h"
#include "model/arrangement.h"
#include "model/rep_layout.h"
#include "platform/command_ids.h"
#include "project/project_file.h"
#include "project/testing/project_builder.h"

namespace {

namespace fs = std::filesystem;
using orv::testing::ModalWindow;

// Looks the text up in the program's current control texts, so the expected strings follow the
// texts SetUp installed rather than wording copied into the tests.
std::string Text(int number) {
    return GetControlText(number);
}
// Puts the argument in place of the first "%s" by plain replacement, not by formatting. An
// argument such as "R1 %n%s%d" therefore arrives unchanged, and a text without "%s" comes back as
// it is.
std::string Text(int number, const std::string& argument) {
    std::string text = GetControlText(number);
    if (const auto at = text.find("%s"); at != std::string::npos)
        text.replace(at, 2, argument);
    return text;
}
// Ends a log entry and leaves one blank line after it.
constexpr const char* kEnd = "\r\n\r\n";

// A Road project without road design: a room and its switching mode.
std::vector<uint8_t> PlainRoadImage() {
    // The room is set before the switching mode is built, because the mode's constructor takes the
    // project's room.
    CProjData project;
    CRoom room;
    room.SetWidth(20.0f);
    room.SetLength(10.0f);
    room.SetHeight(6.0f);
    project.ChangeRoom(room);
    project.GetSwiMods().Add(new CSwiMod(project.GetRoom(), "*", 4000.0f, 0));
    std::vector<uint8_t> image;
    // EXPECT rather than ASSERT: a fatal assertion returns without a value, which a function
    // returning the image cannot do.
    EXPECT_TRUE(WriteProjectImage(project, kFileKindRoad, image));
    return image;
}

// Runs the coordinator fixture's application as the Area edition and opens files in it.
// OpenAndReadLog copies what the log dialog showed into the members, so tests check them after the
// dialog has gone.
class AreaConversion : public CoordinatorFixture {
protected:
    // The base set-up comes first because the rest reconfigures the inherited m_app. The text
    // files must be in m_program before the data folder points there and SetupEdition is called.
    void SetUp() override {
        CoordinatorFixture::SetUp();
        // The program becomes the Area edition, with the shipped texts.
        for (const char* ext : {".ERR", ".DLG", ".RPT"})
            fs::copy_file(DataRoot() / (std::string("OVI_UK") + ext),
                          m_program.Path() / (std::string("OVA_UK") + ext));
        // The selection messages are taken out before the data folder and edition change and put
        // in again afterwards, so they are not installed across the switch.
        m_app->UninstallSelectionMessages();
        m_app->SetDataFolder(m_program.Path());
        ASSERT_TRUE(m_app->SetupEdition(kEditionArea));
        m_app->InstallSelectionMessages();
        // Stops here if the switch did not take effect; otherwise the conversion tests would run
        // under the wrong edition.
        ASSERT_EQ(m_app->Edition().Flags().archiveEditionCode, kFileKindArea);
    }

    // Opens the file; the log dialog that shows is read, pictured when a
    // picture path is given, and closed.
    COrvaliteDocument* OpenAndReadLog(const fs::path& path, const std::string& picture = "") {
        m_log.clear();
        // Cleared on every call, so a log seen by an earlier open cannot pass for this one.
        m_logShown = false;
        // Waits for the dialog at every pump until the open is over.
        const auto over = std::make_shared<bool>(false);
        // Registered before Open, which does not return while the modal log is up. The callback
        // returns false to be called again and true when it is done. It holds the flag by shared
        // pointer because, if no log appears, it can outlive this function.
        orv::testing::AtEveryPump([this, picture, over] {
            // The open ended without a log: the callback retires and leaves any later dialog
            // alone.
            if (*over)
                return true;
            auto* dialog = dynamic_cast<COpenFileLogDlg*>(ModalWindow());
            // Another modal window, or a log not yet on screen, means waiting for the next pump.
            if (!dialog || !dialog->IsWindowVisible())
                return false;
            m_logShown = true;
            m_caption = dialog->GetWindowText();
            CWnd* edit = dialog->GetDlgItem(COpenFileLogDlg::kLogId);
            m_log = edit->GetWindowText();
            m_readOnly = (edit->GetStyle() & ES_READONLY) != 0;
            m_close = dialog->GetDlgItem(IDOK)->GetWindowText();
            // Measured here because it needs the live edit control; after EndDialog only the
            // copied results remain.
            m_linesWhole = orv::testing::ShowsEveryLineWhole(edit);
            if (!picture.empty()) {
                EXPECT_TRUE(orv::testing::SaveModalImage(picture));
            }
            // Closing the dialog lets the waiting Open continue, so everything has to be read and
            // pictured before this.
            dialog->EndDialog(IDOK);
            return true;
        });
        COrvaliteDocument* doc = Open(path);
        *over = true;
        return doc;
    }

    TempFolder m_program;
    std::string m_log;
    std::string m_caption;
    std::string m_close;
    bool m_readOnly = false;
    bool m_logShown = false;
    bool m_linesWhole = false;
};

TEST_F(AreaConversion, APlainRoadProjectLogsTheFixedStepsAndTakesTheAreaExtension) {
    const fs::path road = m_files.Path() / "street.OVR";
    WriteBytes(road, PlainRoadImage());
    COrvaliteDocument* doc = OpenAndReadLog(road, ORV_APP_TEST_OUTPUT "/open_file_log_dlg.png");
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(m_logShown);
    const fs::path area = m_files.Path() / "street.OVA";
    // With no road design the log holds four entries: source path, new path and two fixed steps. A
    // last line break follows the blank line of the fourth.
    const std::string expected = Text(2044, road.string()) + kEnd + Text(2045, area.string()) +
                                 kEnd + Text(2046) + kEnd + Text(2047) + kEnd + "\r\n";
    // The dialog shows the log with carriage return and line feed.
    EXPECT_EQ(m_log, expected);
    EXPECT_TRUE(m_readOnly);
    EXPECT_EQ(m_caption, Text(2053));
    EXPECT_EQ(m_close, Text(3));
    // The project counts as modified straight after opening, since the conversion has not been
    // saved.
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(doc->GetPathName(), area.string());
    EXPECT_EQ(doc->GetFileEdition(), kFileKindArea);
    EXPECT_TRUE(BoxTexts().empty());
}

// A path wider than the log wraps at its edge instead of running past it.
TEST_F(AreaConversion, ALongPathIsShownWholeInTheLog) {
    const fs::path folder = m_files.Path() / "lighting_projects_2026" /
                            "riverside_park_and_access_roads" / "street_lighting_studies";
    fs::create_directories(folder);
    const fs::path road = folder / "access_road_north_section_final_revision.OVR";
    WriteBytes(road, PlainRoadImage());
    ASSERT_NE(OpenAndReadLog(road, ORV_APP_TEST_OUTPUT "/open_file_log_dlg_long_path.png"),
              nullptr);
    ASSERT_TRUE(m_logShown);
    // rfind with position 0 can match only at the very start, so this checks that the log begins
    // with the unbroken path.
    EXPECT_EQ(m_log.rfind(Text(2044, road.string()), 0), 0u) << "the path, unchanged";
    EXPECT_TRUE(m_linesWhole);
}

// The image is written as a Road file although the name ends in OVA, so it is the content that
// triggers the conversion. The path already fits, hence entry 2045 is absent from the log.
TEST_F(AreaConversion, AFileWithTheAreaExtensionKeepsItsPathAndLogsNoNewName) {
    const fs::path path = m_files.Path() / "street.OVA";
    WriteBytes(path, PlainRoadImage());
    COrvaliteDocument* doc = OpenAndReadLog(path);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(m_log,
              Text(2044, path.string()) + kEnd + Text(2046) + kEnd + Text(2047) + kEnd + "\r\n");
    EXPECT_EQ(doc->GetPathName(), path.string());
    EXPECT_TRUE(doc->IsModified());
    // Opened again while open, it is not converted again.
    EXPECT_EQ(Open(path), doc);
}

// The full project has road schemes, and all three must survive: a file already marked as Area is
// left as it is, whatever it contains.
TEST_F(AreaConversion, AnAreaProjectIsNotConverted) {
    const fs::path path = m_files.Path() / "court.OVA";
    std::vector<uint8_t> image;
    ASSERT_TRUE(WriteProjectImage(*BuildFullProject(), kFileKindArea, image));
    WriteBytes(path, image);
    COrvaliteDocument* doc = Open(path);
    ASSERT_NE(doc, nullptr);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(doc->GetProject()->GetRoadSchemes().GetCount(), 3);
}

TEST_F(AreaConversion, TheRoadDesignGoesAndR1LinesBecomeLines) {
    std::unique_ptr<CProjData> project = BuildFullProject();
    auto* poles = new CArr;
    poles->SetName("Poles");
    poles->SetLumType(project->GetLumTypes().GetAt(0));
    poles->SetR1Line(12, 30.0f);
    poles->SetRoadGenerated(1);
    project->AddArrToSwiMod(poles, 0, 1.0f);
    CRepLayout& report = project->GetRepLayout();
    // Three report options are switched on to tell them apart afterwards: the schemes overview and
    // Imax85 must be cleared, while the luminaire type information must stay.
    report.SetSchemesOverview(1);
    report.SetLumTypeInfo(1);
    report.SetImax85(1);
    std::vector<uint8_t> image;
    ASSERT_TRUE(WriteProjectImage(*project, kFileKindRoad, image));
    const fs::path path = m_files.Path() / "motorway.OVR";
    WriteBytes(path, image);

    COrvaliteDocument* doc =
        OpenAndReadLog(path, ORV_APP_TEST_OUTPUT "/open_file_log_dlg_road_design.png");
    ASSERT_NE(doc, nullptr);
    const CProjData& p = *doc->GetProject();
    EXPECT_EQ(p.GetRoadSchemes().GetCount(), 0);
    const CArr* line = p.GetArrs().FindByName("Poles");
    ASSERT_NE(line, nullptr);
    // The R1 line of 12 at 30.0 becomes a Line with count 12 and spacing 30.0 in the first
    // direction, and a single row, count 1 and spacing 0, in the second.
    EXPECT_EQ(line->GetKind(), static_cast<int16_t>(ArrKind::Line));
    EXPECT_EQ(line->GetCount1(), 12);
    EXPECT_FLOAT_EQ(line->GetSpacing1(), 30.0f);
    EXPECT_EQ(line->GetCount2(), 1);
    EXPECT_FLOAT_EQ(line->GetSpacing2(), 0.0f);
    EXPECT_EQ(line->IsRoadGenerated(), 0);
    EXPECT_EQ(p.GetRepLayout().GetSchemesOverview(), 0);
    EXPECT_EQ(p.GetRepLayout().GetImax85(), 0);
    EXPECT_EQ(p.GetRepLayout().GetLumTypeInfo(), 1);

    const fs::path area = m_files.Path() / "motorway.OVA";
    // Entry 2336 comes between the new path and the fixed steps. Text 2049 ends with a single line
    // break because the names of the converted arrangements follow it directly, here only "Poles".
    const std::string expected = Text(2044, path.string()) + kEnd + Text(2045, area.string()) +
                                 kEnd + Text(2336) + kEnd + Text(2046) + kEnd + Text(2047) + kEnd +
                                 Text(2048) + kEnd + Text(2049) + "\r\n" + Text(2050, "Poles") +
                                 "\r\n\r\n" + Text(2051) + kEnd + Text(2052) + "\r\n\r\n";
    EXPECT_EQ(m_log, expected);
}

TEST_F(AreaConversion, RoadLuminanceResultsAreInvalidatedOthersStay) {
    // Both calculations share one grid and get the same result type, so only their kind can
    // explain why one loses its results.
    CGrid* grid = AddGrid("Lane", {1, 1, 0}, {9, 1, 0}, {1, 5, 0});
    CCalc* road = AddCalc("Road L", grid, CalcKind::RoadLuminance);
    CCalc* plane = AddCalc("Lane E", grid, CalcKind::IlluminanceOnFace);
    for (CCalc* calc : {road, plane}) {
        CCalcDef def = calc->GetDefinition();
        def.SetResultType(static_cast<int16_t>(ResultType::Direct));
        calc->SetDefinition(def);
        // Both start out valid; without this the check on the road calculation would pass even if
        // the conversion did nothing.
        calc->MarkResultsValid();
    }
    // Names and paths are arguments of the texts, never their formats.
    auto* r1 = new CArr;
    r1->SetName("R1 %n%s%d");
    r1->SetR1Line(4, 25.0f);
    Project().GetArrs().Add(r1);
    const fs::path path = m_files.Path() / "lane %n%s.OVR";
    // No file is written: the conversion is called directly and takes the source path from the
    // document.
    m_doc->SetPathName(path.c_str(), FALSE);
    CString log;
    EXPECT_EQ(ConvertRoadProjectToArea(*m_doc, "OVA", log), 1);
    EXPECT_FALSE(road->GetResultsValid());
    EXPECT_TRUE(plane->GetResultsValid());
    EXPECT_EQ(log.find(Text(2044, path.string()) + kEnd), 0u);
    EXPECT_NE(log.find(Text(2336) + kEnd), std::string::npos);
    EXPECT_NE(log.find(Text(2050, "R1 %n%s%d") + "\r\n"), std::string::npos);
    EXPECT_EQ(r1->GetKind(), static_cast<int16_t>(ArrKind::Line));
}

TEST_F(AreaConversion, SavingWhereTheAreaPathExistsAsksForANameInstead) {
    const fs::path road = m_files.Path() / "street.OVR";
    const fs::path area = m_files.Path() / "street.OVA";
    WriteBytes(road, PlainRoadImage());
    // The content is not a project image; the existence of the file is enough to make its path
    // unavailable.
    m_files.Write("street.OVA", "another project");
    COrvaliteDocument* doc = OpenAndReadLog(road);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(m_log.find(Text(2045, area.string())), std::string::npos);
    // With the Area path taken, the document has no path but keeps the old file name as its title.
    // Save then has no target and asks for one.
    EXPECT_EQ(doc->GetPathName(), "");
    EXPECT_EQ(doc->GetTitle(), "street.OVR");

    const fs::path chosen = m_files.Path() / "street-area.OVA";
    // The answer is queued before Save, which opens the file dialog.
    Answerer::Choose(chosen.string());
    EXPECT_TRUE(doc->Save());
    ASSERT_EQ(Answerer::Questions().size(), 1u);
    EXPECT_EQ(Answerer::Questions()[0].kind, "save file dialog");
    // The file that was in the way must still hold its original bytes.
    EXPECT_EQ(Bytes(area), "another project");
    EXPECT_TRUE(fs::exists(chosen));
    EXPECT_EQ(doc->GetPathName(), chosen.string());
    EXPECT_FALSE(doc->IsModified());
}

TEST(ReplaceExtension, ReplacesOrAddsTheExtension) {
    // Only a dot in the last path component counts, so "/p.d/street" gains an extension, and only
    // the last one is replaced: "street.old.OVR" becomes "street.old.OVA". The new extension is
    // passed without its dot.
    const std::pair<const char*, const char*> cases[] = {
        {"/p/street.OVR", "/p/street.OVA"}, {"/p/street", "/p/street.OVA"},
        {"/p.d/street", "/p.d/street.OVA"}, {"/p/street.old.OVR", "/p/street.old.OVA"},
        {"street.OVA", "street.OVA"},
    };
    for (const auto& [path, expected] : cases) {
        CString result;
        ReplaceExtension(path, "OVA", result);
        EXPECT_EQ(result, expected) << path;
    }
}

} // namespace
