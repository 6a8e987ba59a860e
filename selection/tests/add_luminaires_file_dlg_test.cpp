// The photometric file dialog, driven headless by the scripted answerer:
// the pane of a chosen file, the rotations a table allows, the fields and
// their checks at OK, the hand-over in single and multiple selection, the
// luminaires needed, reciprocal factors, parsing a multiple selection, and
// a photometric file of the shared test data added to a host from end to
// end. Pictures of the dialog with a file chosen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/testing/missing_input.h"
#include "controls/control_ops.h"
#include "controls/orv_combo_box.h"
#include "platform/answerer.h"
#include "platform/testing/file_dialog_input.h"
#include "platform/testing/ui_driver.h"
#include "readers/reader_warning.h"
#include "selection/add_luminaires_file_dlg.h"
#include "selection/lum_type_selector.h"
#include "selection/reader_warning_box.h"
#include "selection/tests/selection_ui_fixture.h"

namespace {

namespace fs = std::filesystem;
using D = CVexAddLuminairesFileDlg;

// Both folders come from macros that the build has to define. The fixtures folder feeds the
// temporary folder of every test, the test data folder only the SharedFiles tests at the end.
const fs::path kFixtures = ORV_READER_FIXTURES;
const fs::path kTestData = ORV_TESTDATA_DIR;

// Reads the bytes unchanged, line ends included. A file that cannot be opened gives an empty
// string and no error, so SetUp checks the results it builds on.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The Answerer calls of a test only queue steps; they run while DoModal is running. A test
// therefore writes its whole script first, lets the steps store what they see in locals captured
// by reference, and checks those locals after DoModal has returned.
class FileDialog : public SelectionUiFixture {
protected:
    void SetUp() override {
        SelectionUiFixture::SetUp();
        // The call returns the sink that was installed before, which TearDown puts back. In
        // between, the warnings of the readers come up as message boxes, so the tests can count
        // them together with the dialog's own messages.
        m_previousSink = SetReaderWarningSink(nullptr);
        InstallReaderWarningBox(&m_dialogTexts);
        // lamp.ldt and other.ldt read; noflux.cib has no lamp flux; broken.ldt
        // is an Eulumdat file that cannot be read; sub is a folder.
        const std::string ldt = ReadFile(kFixtures / "ldt_isym2_three_blocks.ldt");
        ASSERT_FALSE(ldt.empty());
        m_folder.Write("lamp.ldt", ldt);
        m_folder.Write("Other.LDT", ldt);
        m_folder.Write("noflux.cib", ReadFile(kFixtures / "tm14_270_to_90.cib"));
        m_folder.Write("broken.ldt", "not a photometric file\n");
        std::string zph = ReadFile(kFixtures / "zph_minimal.zph");
        // The 11 characters of LAFLUX=2000 are swapped for a flux with two decimals. The dialog
        // shows one decimal, so 1234.56 is shown as 1234.6 and a test can tell the stored value
        // from one written back out of the field. The value also identifies this file after a
        // hand-over.
        const size_t flux = zph.find("LAFLUX=2000");
        ASSERT_NE(flux, std::string::npos);
        zph.replace(flux, 11, "LAFLUX=1234.56");
        m_folder.Write("downlight.zph", zph);
        fs::create_directory(m_folder.Path() / "sub");
    }
    void TearDown() override {
        // The dialog was constructed with a plain pointer to the selector, so it goes first.
        m_dialog.reset();
        m_selector.reset();
        SetReaderWarningSink(m_previousSink);
        SelectionUiFixture::TearDown();
    }

    // Makes the dialog without running it; the test calls DoModal itself. Settings of m_host are
    // made before this call, because the selector, the filter and the formats are taken from the
    // host here. Steps are queued after it, because it scripts a Cancel of its own and then resets
    // the answerer.
    void Open(const std::string& folder) {
        // The host's target list is that of its last run: the dialogs
        // made here hand their types over into m_target.
        Answerer::Press(IDCANCEL);
        m_host.SelectLuminaireTypes(EInputFormat::AnyFile, folder, nullptr, &m_target);
        Answerer::Reset();
        m_selector = std::make_unique<CVexLuminaireTypeSelectorFile>(folder, nullptr, &m_host);
        m_dialog =
            std::make_unique<D>(folder, "", m_selector->GetFilter(), m_host.GetInputFormats(),
                                m_output, nullptr, m_selector.get());
    }
    std::string Folder() const { return m_folder.Path().string(); }
    std::string Field(int id) const { return m_dialog->GetDlgItem(id)->GetWindowText(); }
    int State(int id) const { return GetControlWindowState(m_dialog->GetDlgItem(id)); }
    // Setting the text counts as an edit by the user: the dialog writes the value to the current
    // type at once, without waiting for OK.
    void Type(int id, const std::string& text) const {
        m_dialog->GetDlgItem(id)->SetWindowText(text);
    }
    bool OkEnabled() const { return m_dialog->GetControl(IDOK)->IsWindowEnabled(); }
    std::vector<std::string> Rotations() const {
        auto* list = static_cast<COrvComboBox*>(m_dialog->GetDlgItem(D::kRotation));
        std::vector<std::string> texts;
        for (int i = 0; i < list->GetCount(); ++i)
            texts.push_back(list->GetItemText(i));
        return texts;
    }
    std::vector<std::string> HostNames() const {
        std::vector<std::string> names;
        for (int16_t i = 0; i < m_host.Types().GetCount(); ++i)
            names.push_back(m_host.Types().GetAt(i)->GetName());
        return names;
    }
    // The numbers of the messages shown so far (the texts compared with the
    // table's), and forget them; -1 for a text of no message without arguments.
    std::vector<int> TakeMessages(std::initializer_list<int> known) {
        // The result has one entry per box, in the order the boxes came up; the order of the known
        // numbers plays no part. With 307, 311 and 313 known, a reader's warning followed by
        // messages 313 and 311 gives -1, 313, 311.
        std::vector<int> numbers;
        for (const std::string& text : TakeBoxes()) {
            int number = -1;
            for (int n : known)
                if (text == Message(n))
                    number = n;
            numbers.push_back(number);
        }
        return numbers;
    }

    TestHost m_host;
    CListLumType m_target;
    // Given to the dialog as its output list. The tests that look at it expect it to stay empty,
    // in single selection and after refused multiple selections.
    CListLumType m_output;
    // Declared before the dialog, so that it is destroyed after it should TearDown not have reset
    // both.
    std::unique_ptr<CVexLuminaireTypeSelectorFile> m_selector;
    std::unique_ptr<D> m_dialog;
    ReaderWarningSink m_previousSink;
};

// In single selection OK does not end the dialog. It hands the current type to the host, clears
// the pane and waits for the next file, so the script needs a Cancel at the end.
TEST_F(FileDialog, SingleSelectionHandsEachAcceptedFileOver) {
    Open(Folder());
    struct Seen {
        bool current = false;
        std::string housing, name, fileName;
        int housingState = -1, nameState = -1;
        bool ok = false;
    };
    Seen folder, broken, chosen, afterOk;
    // Queues a look and does not take one. The Seen object is filled during DoModal and has to
    // live until then, which is why all four are declared ahead of the script.
    const auto look = [this](Seen& seen) {
        Answerer::Act([this, &seen] {
            seen.current = m_dialog->GetCurrentType() != nullptr;
            seen.housing = Field(D::kHousing);
            seen.name = Field(D::kName);
            seen.housingState = State(D::kHousing);
            seen.nameState = State(D::kName);
            seen.ok = OkEnabled();
            seen.fileName = m_dialog->GetFileSpec();
        });
    };
    Answerer::Select({"sub"});
    look(folder);
    Answerer::Select({"broken.ldt"});
    look(broken);
    Answerer::Press(IDOK); // 313
    Answerer::Select({"lamp.ldt"});
    look(chosen);
    Answerer::Press(IDOK); // handed over
    look(afterOk);
    Answerer::Select({"lamp.ldt"});
    Answerer::Press(IDOK); // 311: the host has the name
    // After the refusal with 311 the type is still current, so a new name and a second OK are
    // enough; the file is not selected again.
    Answerer::Act([this] { Type(D::kName, "Second lamp"); });
    Answerer::Press(IDOK); // handed over under the new name
    Answerer::Press(IDCANCEL);
    EXPECT_EQ(m_dialog->DoModal(), IDCANCEL);

    EXPECT_FALSE(folder.current) << "a folder gives no type";
    EXPECT_EQ(folder.housing, "");
    EXPECT_EQ(folder.housingState, kStateReadOnly);
    EXPECT_EQ(folder.nameState, kStateReadOnly);
    EXPECT_FALSE(broken.current);
    EXPECT_EQ(broken.housingState, kStateReadOnly);
    EXPECT_TRUE(chosen.current);
    EXPECT_FALSE(chosen.housing.empty());
    EXPECT_FALSE(chosen.name.empty()) << "the type's name";
    EXPECT_EQ(chosen.housingState, kStateEnabled) << "the host lets the data be edited";
    EXPECT_EQ(chosen.nameState, kStateEnabled);
    EXPECT_TRUE(chosen.ok);
    EXPECT_FALSE(afterOk.current) << "the dialog no longer owns it";
    EXPECT_FALSE(afterOk.ok) << "OK disabled after the hand-over";
    EXPECT_EQ(afterOk.housing, "") << "the pane cleared";
    EXPECT_EQ(afterOk.name, "");
    EXPECT_EQ(afterOk.fileName, "") << "the file name emptied";
    EXPECT_EQ(HostNames(), (std::vector<std::string>{chosen.name, "Second lamp"}));
    EXPECT_TRUE(m_host.GetAdded());
    // 307 is listed although it is not expected: if it came up, it would appear under its own
    // number and not pass as the -1 of the reader's warning.
    const std::vector<int> messages = TakeMessages({307, 311, 313});
    EXPECT_EQ(messages, (std::vector<int>{-1, 313, 311}))
        << "the reader's own warning for broken.ldt, then 313 and 311";
    EXPECT_TRUE(m_output.IsEmpty()) << "single selection fills no output list";
}

// Each refused OK leaves the dialog open with the focus on the field at fault. Each following step
// repairs that field and empties the next one, so the messages come one at a time: name, lamp
// count, lamp flux.
TEST_F(FileDialog, OkChecksNameLampsAndFluxInOrder) {
    Open(Folder());
    std::vector<int> focus;
    // Queued straight after an OK, so it reads the focus once the message of that OK has been
    // answered.
    const auto focusAfter = [this, &focus] {
        Answerer::Act([this, &focus] { focus.push_back(m_dialog->GetFocusControlId()); });
    };
    Answerer::Select({"lamp.ldt"});
    Answerer::Act([this] { Type(D::kName, ""); });
    Answerer::Press(IDOK);
    focusAfter();
    Answerer::Act([this] {
        Type(D::kName, "Named");
        Type(D::kLampCount, "");
    });
    Answerer::Press(IDOK);
    focusAfter();
    Answerer::Act([this] {
        Type(D::kLampCount, "2");
        Type(D::kLampFlux, "");
    });
    Answerer::Press(IDOK);
    focusAfter();
    // A zero is not treated like an empty field: the message has a text that is none of the three
    // known ones and is counted as -1. The empty flux before it and the file without flux after it
    // both give 322.
    Answerer::Act([this] { Type(D::kLampFlux, "0"); });
    Answerer::Press(IDOK); // the field's own range message
    Answerer::Select({"noflux.cib"});
    Answerer::Press(IDOK); // a file without lamp flux
    Answerer::Press(IDCANCEL);
    m_dialog->DoModal();
    EXPECT_EQ(TakeMessages({328, 321, 322}), (std::vector<int>{328, 321, 322, -1, 322}));
    EXPECT_EQ(focus, (std::vector<int>{D::kName, D::kLampCount, D::kLampFlux}));
    EXPECT_TRUE(m_host.Types().IsEmpty());
}

TEST_F(FileDialog, ShowingWritesNothingBackAndEditsWriteTheType) {
    m_host.SetReciprocalFactors(true);
    Open(Folder());
    std::string fluxShown, factorShown, groupText;
    float fluxKept = 0, fluxEdited = 0, luminaireFactor = 0, lampFactor = 0, reciprocalTwo = 0;
    std::string housing;
    Answerer::Select({"downlight.zph"});
    Answerer::Act([&] {
        const CLumType* type = m_dialog->GetCurrentType();
        // An ASSERT inside a lambda leaves only the lambda. The test goes on, and the expectations
        // below then fail on the starting values of the locals.
        ASSERT_NE(type, nullptr);
        fluxShown = Field(D::kLampFlux);
        fluxKept = type->GetLumDat()->GetLampFlux();
        factorShown = Field(D::kLuminaireFactor);
        groupText = Field(D::kFactorGroup);
        Type(D::kLampFlux, "1500");
        fluxEdited = type->GetLumDat()->GetLampFlux();
        // With reciprocal factors the type stores one divided by the number entered: 1.25 becomes
        // 0.8 and 2 becomes 0.5. The luminaire factor is kept as the type's second flux factor,
        // the lamp factor as its first.
        Type(D::kLuminaireFactor, "1.25");
        luminaireFactor = type->GetFluxFactor2();
        Type(D::kLampFactor, "2");
        lampFactor = type->GetFluxFactor1();
        Type(D::kLuminaireFactor, "2");
        reciprocalTwo = type->GetFluxFactor2();
        Type(D::kHousing, "Renamed housing");
        housing = type->GetLumDat()->GetHousingName();
    });
    Answerer::Press(IDCANCEL);
    m_dialog->DoModal();
    EXPECT_EQ(fluxShown, "1234.6");
    // Had showing the type written the field's text back, the flux would now be 1234.6 and this
    // comparison would fail.
    EXPECT_FLOAT_EQ(fluxKept, 1234.56f) << "showing a type is not an edit";
    EXPECT_FLOAT_EQ(fluxEdited, 1500.0f);
    EXPECT_EQ(factorShown, "1.00");
    EXPECT_EQ(groupText, m_dialogTexts.GetText(2661));
    EXPECT_FLOAT_EQ(luminaireFactor, 0.8f);
    EXPECT_FLOAT_EQ(lampFactor, 0.5f);
    EXPECT_FLOAT_EQ(reciprocalTwo, 0.5f) << "an entered 2 is stored as 0.5";
    EXPECT_EQ(housing, "Renamed housing");
}

TEST_F(FileDialog, LuminairesNeededFollowTheRoomFlag) {
    struct Seen {
        std::string needed;
        bool labelShown = false, fieldShown = false;
        int state = -1;
    };
    // One run of a fresh dialog per case. The room flag and the target are set before Open, and
    // the Cancel keeps the type from reaching the host, so the cases do not affect each other
    // through its list of types.
    const auto run = [this](bool room, const char* file, Seen& seen, double target = 1.0) {
        m_host.SetProjectHasRoom(room);
        m_host.target = target;
        Open(Folder());
        Answerer::Select({file});
        Answerer::Act([this, &seen] {
            seen.needed = Field(D::kNeeded);
            seen.labelShown = m_dialog->GetDlgItem(D::kNeededLabel)->IsWindowVisible();
            seen.fieldShown = m_dialog->GetDlgItem(D::kNeeded)->IsWindowVisible();
            seen.state = State(D::kNeeded);
            Type(D::kLampCount, "3");
            // Joins the value before and after the change to three lamps, as in "before / after".
            // If both are empty, only the separator with its two spaces is left.
            seen.needed += " / " + Field(D::kNeeded);
        });
        Answerer::Press(IDCANCEL);
        m_dialog->DoModal();
    };
    Seen withRoom, noFlux, noRoom, noTarget;
    run(true, "lamp.ldt", withRoom);
    run(true, "noflux.cib", noFlux);
    run(false, "lamp.ldt", noRoom);
    run(true, "lamp.ldt", noTarget, 0.0);
    EXPECT_TRUE(withRoom.labelShown && withRoom.fieldShown);
    EXPECT_EQ(withRoom.state, kStateReadOnly) << "always read-only";
    // The host's value: lamps × flux / 1000, refreshed by a change of lamps.
    CLumType* lamp = m_dialog->LoadLuminaireFile((m_folder.Path() / "lamp.ldt").string());
    ASSERT_NE(lamp, nullptr);
    const CLumDat& dat = *lamp->GetLumDat();
    char expected[64];
    std::snprintf(expected, sizeof expected, "%.1f / %.1f",
                  dat.GetNrOfLamps() * dat.GetLampFlux() / 1000.0, 3 * dat.GetLampFlux() / 1000.0);
    delete lamp;
    EXPECT_EQ(withRoom.needed, expected);
    EXPECT_EQ(noFlux.needed, " / ") << "empty without a lamp flux";
    EXPECT_EQ(noTarget.needed, " / ") << "empty, not 0.0, while the room has no target";
    // A missing target empties the value but leaves the field visible; only a project without a
    // room hides the label and the field.
    EXPECT_TRUE(noTarget.fieldShown);
    EXPECT_FALSE(noRoom.labelShown || noRoom.fieldShown);
}

TEST_F(FileDialog, SectionsFollowTheHostsSettings) {
    m_host.SetShowSelectedLuminaire(false);
    m_host.SetShowDetailsButton(false);
    m_host.SetEditLuminaireData(false);
    Open(Folder());
    // The starting values all contradict the expectations further down, so the test also fails if
    // the step that looks at the dialog never ran.
    int paneBottom = 0, groupBottom = 0, housingState = -1, rotations = -1;
    bool nameShown = true, detailsShown = true;
    Answerer::Select({"lamp.ldt"});
    Answerer::Act([&] {
        CRect pane;
        m_dialog->GetClientRect(&pane);
        paneBottom = pane.bottom;
        groupBottom = m_dialog->GetControlRect(D::kLuminaireGroup).bottom;
        nameShown = m_dialog->GetDlgItem(D::kName)->IsWindowVisible();
        detailsShown = m_dialog->GetDlgItem(D::kDetails)->IsWindowVisible();
        housingState = State(D::kHousing);
        rotations = static_cast<int>(Rotations().size());
        // The folder has to exist before the picture is saved into it.
        fs::create_directories(ORV_SELECTION_TEST_OUTPUT);
        EXPECT_TRUE(orv::testing::SaveModalImage(std::string(ORV_SELECTION_TEST_OUTPUT) +
                                                 "/file_dialog_compact.png"));
    });
    Answerer::Press(IDOK); // no reference name, factors or checks of them
    Answerer::Press(IDCANCEL);
    m_dialog->DoModal();
    EXPECT_EQ(paneBottom, groupBottom + 10) << "the pane ends 10 pixels below the group";
    EXPECT_FALSE(nameShown);
    EXPECT_FALSE(detailsShown);
    EXPECT_EQ(housingState, kStateReadOnly) << "the data may not be edited";
    EXPECT_EQ(rotations, 0) << "no rotation without editing";
    // The type is accepted although the name field is hidden and was never filled: a section that
    // is not shown is not checked at OK.
    EXPECT_EQ(m_host.Types().GetCount(), 1);
}

TEST_F(FileDialog, FolderChangeEmptiesTheNameAndThePane) {
    Open(Folder());
    std::string before, after, names;
    Answerer::Select({"lamp.ldt"});
    Answerer::Act([&] { before = Field(D::kHousing); });
    Answerer::OpenFolder((m_folder.Path() / "sub").string());
    Answerer::Act([&] {
        after = Field(D::kHousing);
        names = m_dialog->GetFileSpec();
    });
    Answerer::Press(IDCANCEL);
    m_dialog->DoModal();
    // Shows that the pane had been filled at all; without this the empty housing after the folder
    // change would prove nothing.
    EXPECT_FALSE(before.empty());
    EXPECT_EQ(after, "");
    EXPECT_EQ(names, "");
    EXPECT_EQ(m_dialog->GetCurrentType(), nullptr);
}

// A user's clicks in the list and a full path typed into the name field:
// the pane shows the file clicked last, and OK adds that file.
TEST_F(FileDialog, ClickedAndTypedFilesAreTheOnesShownAndAdded) {
    // far.ldt lies outside the folder shown; it reads as lamp.ldt does.
    const fs::path far = m_folder.Path() / "sub" / "far.ldt";
    m_folder.Write("sub/far.ldt", ReadFile(kFixtures / "ldt_isym2_three_blocks.ldt"));
    Open(Folder());
    // The names to expect come from the dialog's own loading of the files, so no name is fixed
    // here. The returned types belong to the test.
    const std::unique_ptr<CLumType> lamp(
        m_dialog->LoadLuminaireFile((m_folder.Path() / "lamp.ldt").string()));
    const std::unique_ptr<CLumType> downlight(
        m_dialog->LoadLuminaireFile((m_folder.Path() / "downlight.zph").string()));
    ASSERT_TRUE(lamp && downlight);
    // The steps tell the files apart by the type name alone, so equal names would make the checks
    // below worthless.
    ASSERT_NE(lamp->GetName(), downlight->GetName());

    struct Step {
        std::string action;
        bool done = false;
        std::string name;
        std::vector<std::string> host;
    };
    std::vector<Step> steps;
    // The click passed as an argument has been made before this body runs. The events are
    // processed next, so that the pane and the host's list are read after the dialog has reacted
    // to it.
    const auto record = [&](const std::string& action, bool done) {
        orv::testing::ProcessEvents();
        steps.push_back({action, done, Field(D::kName), HostNames()});
    };
    // All clicks sit in one step because they are real input to the running dialog and not
    // scripted selections.
    Answerer::Act([&] {
        record("click lamp.ldt", orv::testing::ClickListedFile("lamp.ldt"));
        record("click downlight.zph", orv::testing::ClickListedFile("downlight.zph"));
        // Clicking the folder empties the pane, so the next click on downlight.zph, the file
        // chosen before, has to fill it again.
        record("click sub", orv::testing::ClickListedFile("sub"));
        record("click downlight.zph", orv::testing::ClickListedFile("downlight.zph"));
        orv::testing::Click(m_dialog->GetControl(IDOK));
        record("click OK", true);
        const bool focused = orv::testing::ClickFileNameField();
        orv::testing::TypeText(far.string());
        // Return hands the typed file over directly: the host has one type more while the pane is
        // empty. far.ldt gives the same type name as lamp.ldt, but lamp.ldt itself is never added
        // here, so no duplicate name is reported.
        orv::testing::PressKey(VK_RETURN);
        record("type the full path, Return", focused);
    });
    Answerer::Press(IDCANCEL);
    EXPECT_EQ(m_dialog->DoModal(), IDCANCEL);

    const std::string none;
    const std::vector<std::string> added{downlight->GetName()};
    const std::vector<std::string> both{downlight->GetName(), lamp->GetName()};
    const struct {
        std::string name;
        std::vector<std::string> host;
    } expected[] = {{lamp->GetName(), {}},
                    {downlight->GetName(), {}},
                    {none, {}},
                    {downlight->GetName(), {}},
                    {none, added},
                    {none, both}};
    // The table is matched to the steps by position, so the sizes are checked before the loop
    // indexes into it.
    ASSERT_EQ(steps.size(), std::size(expected));
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(steps[i].action);
        EXPECT_TRUE(steps[i].done);
        EXPECT_EQ(steps[i].name, expected[i].name) << "the pane shows the file clicked";
        EXPECT_EQ(steps[i].host, expected[i].host);
    }
    EXPECT_EQ(TakeMessages({311, 313}), std::vector<int>{}) << "no message for a readable file";
}

// A full path typed into the name field and a click on Add (no Return, no
// click in the list): the file typed is added at once, not only shown.
TEST_F(FileDialog, AFullPathTypedAndAddClickedAddsThatFile) {
    const fs::path far = m_folder.Path() / "sub" / "far.zph";
    // Copied from the altered downlight.zph, so the flux of 1234.56 checked at the end shows that
    // the typed file was read.
    m_folder.Write("sub/far.zph", ReadFile(m_folder.Path() / "downlight.zph"));
    Open(Folder());
    const std::unique_ptr<CLumType> expected(m_dialog->LoadLuminaireFile(far.string()));
    ASSERT_NE(expected, nullptr);
    bool focused = false;
    // The placeholder makes the test fail if the step never ran; an empty list would look like the
    // expected result.
    std::vector<std::string> addedBeforeAdd{"not looked at"};
    std::vector<std::string> addedAfterAdd;
    Answerer::Act([&] {
        // The first click finds the dialog still settling on screen; the
        // user clicks again until the field has the caret.
        for (int attempt = 0; attempt < 50 && !focused; ++attempt) {
            orv::testing::ProcessEvents();
            focused = orv::testing::ClickFileNameField();
        }
        orv::testing::TypeText(far.string());
        orv::testing::ProcessEvents();
        addedBeforeAdd = HostNames();
        orv::testing::Click(m_dialog->GetControl(IDOK));
        orv::testing::ProcessEvents();
        addedAfterAdd = HostNames();
    });
    Answerer::Press(IDCANCEL);
    EXPECT_EQ(m_dialog->DoModal(), IDCANCEL);

    ASSERT_TRUE(focused) << "the file-name field took the click";
    EXPECT_EQ(addedBeforeAdd, std::vector<std::string>{}) << "typing alone adds nothing";
    EXPECT_EQ(addedAfterAdd, std::vector<std::string>{expected->GetName()})
        << "Add takes the typed file";
    ASSERT_EQ(m_host.Types().GetCount(), 1);
    const CLumDat* dat = m_host.Types().GetAt(0)->GetLumDat();
    ASSERT_NE(dat, nullptr);
    EXPECT_FLOAT_EQ(dat->GetLampFlux(), 1234.56f) << "the luminaire data of the typed file";
    EXPECT_EQ(TakeMessages({311, 313}), std::vector<int>{}) << "no message for a readable file";
}

// Here the host opens the dialog itself, so the steps are queued without Open. In multiple
// selection OK ends the dialog, and one unreadable file costs a warning but does not hold back the
// others.
TEST_F(FileDialog, MultipleSelectionHandsTheReadableFilesOverAtOk) {
    m_host.SetMultipleSelection(true);
    CListLumType target;
    Answerer::Select({"broken.ldt", "downlight.zph", "lamp.ldt"});
    Answerer::Press(IDOK);
    EXPECT_TRUE(m_host.SelectLuminaireTypes(EInputFormat::AnyFile, Folder(), nullptr, &target));
    EXPECT_EQ(target.GetCount(), 2) << "the two readable files";
    EXPECT_EQ(m_host.Types().GetCount(), 2);
    EXPECT_EQ(TakeMessages({307}).size(), 1u) << "the reader's warning for broken.ldt";
}

TEST_F(FileDialog, MultipleSelectionPreviewAndRefusals) {
    m_host.SetMultipleSelection(true);
    Open(Folder());
    std::string first, second;
    size_t cached = 0;
    Answerer::Select({"lamp.ldt"});
    Answerer::Act([&] { first = m_dialog->GetCurrentType()->GetName(); });
    Answerer::Select({"lamp.ldt", "downlight.zph"});
    Answerer::Act([&] {
        second = m_dialog->GetCurrentType() ? m_dialog->GetCurrentType()->GetName() : "";
        cached = m_dialog->GetCachedPaths().size();
    });
    // Both files were written from the same fixture and so carry the same type name. The whole
    // selection is refused with 301 and neither of the two is handed over.
    Answerer::Select({"lamp.ldt", "Other.LDT"}); // one type name twice
    Answerer::Press(IDOK);                       // 301
    // With no readable file in the selection OK is refused: the reader's warning comes first and
    // then 313.
    Answerer::Select({"broken.ldt"});
    Answerer::Press(IDOK); // 313
    Answerer::Press(IDCANCEL);
    EXPECT_EQ(m_dialog->DoModal(), IDCANCEL);
    EXPECT_NE(first, second) << "the preview shows the newly selected file";
    EXPECT_EQ(cached, 2u);
    EXPECT_EQ(TakeMessages({301, 313}), (std::vector<int>{301, -1, 313}))
        << "301, the reader's warning, 313";
    EXPECT_TRUE(m_output.IsEmpty());
    EXPECT_TRUE(m_host.Types().IsEmpty());
}

// The names missing_0.ldt to missing_1999.ldt do not exist, and the only real file is the last of
// the 2001. It would be lost if the end of a long selection were cut off.
TEST_F(FileDialog, ASelectionOfTwoThousandNamesIsReadWhole) {
    m_host.SetMultipleSelection(true);
    Open(Folder());
    std::vector<std::string> names;
    for (int i = 0; i < 2000; ++i)
        names.push_back("missing_" + std::to_string(i) + ".ldt");
    names.push_back("lamp.ldt");
    std::vector<std::pair<std::string, bool>> cached;
    Answerer::Select(names);
    Answerer::Act([&] { cached = m_dialog->GetCachedPaths(); });
    Answerer::Press(IDCANCEL);
    m_dialog->DoModal();
    ASSERT_EQ(cached.size(), 2001u);
    int readable = 0;
    // The cache holds an entry for every selected name, with a flag that tells whether the file
    // was read. Missing files stay in it with the flag false, and each path lies in the folder
    // shown.
    for (const auto& [path, read] : cached) {
        EXPECT_EQ(fs::path(path).parent_path(), m_folder.Path());
        readable += read ? 1 : 0;
    }
    EXPECT_EQ(readable, 1);
}

TEST(ParseSelection, QuotedNamesInTheFolder) {
    struct Case {
        const char* names;
        const char* folder;
        std::vector<std::string> paths;
    };
    // Text without quotes is one file name; otherwise each name needs its own pair of quotes, with
    // or without a space between them. Blanks after the folder are dropped and the slash is not
    // doubled, also for the root. An unclosed quote or a bare name next to a quoted one voids the
    // whole selection: "a.ldt" followed by b.ies gives no path at all, not just the first.
    const Case cases[] = {
        {"", "/data", {}},
        {"Lamp.LDT", "/data", {"/data/Lamp.LDT"}},
        {"lamp.ldt", "/data/  ", {"/data/lamp.ldt"}},
        {"lamp.ldt", "/", {"/lamp.ldt"}},
        {"\"a.ldt\" \"B C.ies\"", "/data/", {"/data/a.ldt", "/data/B C.ies"}},
        {"\"a.ldt\" \"b.ies\"   ", "/data", {"/data/a.ldt", "/data/b.ies"}},
        {"\"a.ldt\"\"b.ies\"", "/data", {"/data/a.ldt", "/data/b.ies"}},
        {"\"a.ldt\" \"b.ies", "/data", {}},
        {"\"a.ldt\" b.ies", "/data", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(D::ParseSelection(c.names, c.folder), c.paths) << c.names;
}

// --- the shared test data ---

class SharedFiles : public FileDialog {
protected:
    // The base SetUp comes first, as these tests use the same host and message handling. Both
    // files are checked here, so each test of this group depends on the two of them, even if it
    // uses only one.
    void SetUp() override {
        FileDialog::SetUp();
        if (!fs::exists(Sample()) || !fs::exists(TypeB()))
            MISSING_TEST_INPUT() << "the shared test data is not there: " << kTestData;
    }
    static fs::path Sample() { return kTestData / "ldt" / "eulumdat-py" / "sample3.ldt"; }
    static fs::path TypeB() {
        return kTestData / "ies" / "echowuzangye-CU" / "flood_2.1_typeB.IES";
    }
};

TEST_F(SharedFiles, ThePaneShowsTheFileAndItsRotations) {
    Open(Sample().parent_path().string());
    std::vector<std::string> housing, sampleRotations, typeBRotations;
    int sampleState = -1, typeBState = -1;
    Answerer::Select({"sample3.ldt"});
    Answerer::Act([&] {
        for (int id : {D::kHousing, D::kLamp, D::kLampCount, D::kLampFlux})
            housing.push_back(Field(id));
        sampleRotations = Rotations();
        sampleState = State(D::kRotation);
        EXPECT_TRUE(orv::testing::SaveModalImage(std::string(ORV_SELECTION_TEST_OUTPUT) +
                                                 "/file_dialog_sample3.png"));
    });
    // A full path, since this file lies in another folder than the one the dialog was opened on.
    Answerer::Select({TypeB().string()});
    Answerer::Act([&] {
        typeBRotations = Rotations();
        typeBState = State(D::kRotation);
    });
    Answerer::Press(IDCANCEL);
    // Still in time for the picture: the step that saves it is only queued above and runs inside
    // DoModal.
    fs::create_directories(ORV_SELECTION_TEST_OUTPUT);
    m_dialog->DoModal();
    EXPECT_EQ(housing,
              (std::vector<std::string>{"NEO U LED12800-840 BK 0IF CH", "LED", "1", "12800.0"}));
    EXPECT_EQ(sampleRotations, (std::vector<std::string>{"0", "90", "180", "270"}));
    EXPECT_EQ(sampleState, kStateEnabled);
    EXPECT_EQ(typeBRotations, (std::vector<std::string>{"0"})) << "a B-beta table turns not";
    EXPECT_EQ(typeBState, kStateReadOnly);
}

TEST_F(SharedFiles, DetailsShowARotatedCopy) {
    Open(Sample().parent_path().string());
    // Four different starting values, so that neither of the two comparisons at the end can
    // succeed if the step did not run.
    float shown = -1, inC0 = -2, keptInC90 = -3, fileInC90 = -4;
    Answerer::Select({"sample3.ldt"});
    Answerer::Act([&] {
        const CLumDat& dat = *m_dialog->GetCurrentType()->GetLumDat();
        inC0 = dat.GetIntensity(0, TestHost::kGamma45, 0);
        fileInC90 = dat.GetIntensity(TestHost::kC90, TestHost::kGamma45, 0);
        // Entry 1 of the list 0, 90, 180, 270 is the rotation by 90 degrees.
        static_cast<COrvComboBox*>(m_dialog->GetDlgItem(D::kRotation))->SetCurSel(1);
        orv::testing::Click(m_dialog->GetDlgItem(D::kDetails));
        // The host keeps an intensity of the type it was given for the details. After the turn by
        // 90 degrees it has to equal the value the file holds in C0 at the same gamma, while the
        // dialog's own type still has its old value in C90.
        shown = m_host.detailsIntensity;
        keptInC90 = dat.GetIntensity(TestHost::kC90, TestHost::kGamma45, 0);
    });
    Answerer::Press(IDCANCEL);
    m_dialog->DoModal();
    ASSERT_EQ(m_host.log.size(), 1u);
    // Searching backwards from position 0 can only match at the start, so this tests that the
    // entry begins with the word.
    EXPECT_EQ(m_host.log[0].rfind("details ", 0), 0u);
    EXPECT_FLOAT_EQ(shown, inC0) << "the copy is turned by 90 degrees";
    EXPECT_FLOAT_EQ(keptInC90, fileInC90) << "the type itself is not";
}

TEST_F(SharedFiles, AFileBecomesALuminaireTypeOfTheHost) {
    CListLumType target;
    Answerer::Select({"sample3.ldt"});
    Answerer::Press(IDOK);
    // OK alone leaves the dialog open in single selection. The Cancel that closes it does not undo
    // the hand-over, and the call still returns true because a type was added.
    Answerer::Press(IDCANCEL);
    EXPECT_TRUE(m_host.SelectLuminaireTypes(EInputFormat::AnyFile, Sample().parent_path().string(),
                                            nullptr, &target));
    ASSERT_EQ(target.GetCount(), 1);
    ASSERT_EQ(m_host.Types().GetCount(), 1);
    const CLumType* type = target.GetAt(0);
    // Compares pointers: the target list and the host's list hold the same object and not two
    // copies of it.
    EXPECT_EQ(type, m_host.Types().GetAt(0));
    ASSERT_NE(type->GetLumDat(), nullptr);
    EXPECT_FLOAT_EQ(type->GetLumDat()->GetLampFlux(), 12800.0f);
    EXPECT_FALSE(type->GetName().empty());
    EXPECT_TRUE(TakeBoxes().empty());
}

} // namespace
