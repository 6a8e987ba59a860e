// Requirement files: saved and opened through the requirements page, the
// same bytes on a second save, another edition's file refused, malformed
// files of every kind refused with the page unchanged, and failed saves
// that leave the old file as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/obj_archive.h"
#include "controls/tests/temp_folder.h"
#include "platform/safe_file_write.h"
#include "road/road_profile.h"
#include "road_design/requirement_file.h"
#include "road_design/tests/profile_sheet_fixture.h"

namespace {

namespace fs = std::filesystem;
using Q = CProfileQualityFigPage;

// Reads in binary so that files compare byte for byte. A file that cannot be opened gives an empty
// string, so two missing files would compare equal; callers have to check that the file exists
// where that matters.
std::string Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A set with every field away from its default and all six comparisons;
// its levels fit every row's range and decimals, so the page shows them
// exactly.
CRequirementSet FullSet() {
    CRequirementSet set;
    set.SetName("ME2 dry");
    set.SetGridRule(5);
    set.SetSingleObserver(1);
    // The remainders vary the fields independently of each other. Entry 4 gets calculate 1, check
    // 0, comparison 4 and the levels 1.0 and 0.5; entry 5 gets 1, 1, comparison 5 and 1.0 twice.
    // No level exceeds 1 or needs more than one decimal.
    for (int e = 0; e < kRequirementCount; ++e)
        set.SetEntry(e, static_cast<int16_t>(e % 3 != 0), static_cast<int16_t>(e % 2),
                     static_cast<int16_t>(e % 6), 0.5f * static_cast<float>(e % 3),
                     0.5f + 0.5f * static_cast<float>(e % 2));
    // The loop turns the lowest observer's entry on, and the page allows only one of the two
    // observer rows. With this one off, a set that passes through the page comes back equal.
    set.SetEntry(kReqEachObserver, 0, 0, kCompareGreater, 0, 0);
    return set;
}

// A fileKind other than 0 gives the image of another edition. The write is checked with EXPECT,
// since ASSERT cannot be used in a function that returns a value.
std::vector<uint8_t> ImageOf(const CRequirementSet& set, int32_t fileKind = 0) {
    std::vector<uint8_t> image;
    EXPECT_TRUE(WriteRequirementImage(set, TestFileSetup(fileKind).kind, image));
    return image;
}

TEST(RequirementFile, EveryCutImageIsRefusedAndLeavesTheSetAlone) {
    const std::vector<uint8_t> image = ImageOf(FullSet());
    const RequirementFileKind kind = TestFileSetup().kind;
    CRequirementSet set;
    // The complete image has to read back first, so that the refusals below can only come from the
    // missing bytes.
    ASSERT_EQ(ReadRequirementImage(image.data(), image.size(), kind, set), RequirementRead::Read);
    ASSERT_EQ(set, FullSet());
    // Covers each length from 0 up to one byte short of the whole image.
    for (size_t length = 0; length < image.size(); ++length) {
        // A new set for each length: comparing it with a default one shows that a read which fails
        // halfway leaves nothing behind.
        CRequirementSet untouched;
        const RequirementRead result = ReadRequirementImage(image.data(), length, kind, untouched);
        EXPECT_NE(result, RequirementRead::Read) << length;
        EXPECT_EQ(untouched, CRequirementSet()) << length;
    }
}

class RequirementFiles : public ProfileSheetFixture {
protected:
    void SetUp() override {
        ProfileSheetFixture::SetUp();
        m_profile.SetRequirementsUsage(kRequirementsDualLevel);
    }
    int RunOnPage(const std::function<void()>& step) {
        return Run(false, [&] {
            ASSERT_TRUE(m_sheet->SetActivePage(1));
            step();
        });
    }
    std::string Path(const std::string& name) const { return (m_folder.Path() / name).string(); }
    void WriteBytes(const std::string& name, const std::vector<uint8_t>& bytes) {
        m_folder.Write(name, std::string(bytes.begin(), bytes.end()));
    }
    // Opens the file through the page's Open button.
    void Open(const std::string& path) {
        // The answer is queued before the click, because the file dialog comes up while the click
        // is being handled.
        Answerer::Choose(path);
        Click(&Requirements(), Q::kOpenButton);
    }
    // With replacing, a Yes is queued behind the path for the question about overwriting, so set
    // it only when the file already exists.
    void SaveAs(const std::string& path, bool replacing = false) {
        Answerer::Choose(path);
        if (replacing)
            Answerer::Press(IDYES);
        Click(&Requirements(), Q::kSaveAsButton);
    }
    // Counts only the questions whose kind names a file dialog, so the overwrite question is left
    // out. The count runs from the last Answerer::Reset.
    size_t FileDialogsShown() {
        size_t n = 0;
        for (const AnswererQuestion& q : Answerer::Questions())
            n += q.kind.find("file dialog") != std::string::npos;
        return n;
    }

    // GoogleTest builds a new fixture object for each test, so the tests do not share this folder.
    TempFolder m_folder;
};

TEST_F(RequirementFiles, SavedAndReopenedGiveTheSameSetAndTheSameBytes) {
    m_profile.SetRequirementSet(FullSet());
    RunOnPage([&] {
        // Saving needs no OK: Run cancels the sheet after this step, and both files are there all
        // the same.
        SaveAs(Path("a.rrf"));
        SaveAs(Path("b.rrf"));
    });
    EXPECT_TRUE(TakeMessages().empty());
    // Checked before the contents are compared, as two missing files would both read as empty.
    ASSERT_TRUE(fs::exists(Path("a.rrf")));
    EXPECT_EQ(Contents(Path("a.rrf")), Contents(Path("b.rrf")));
    CRequirementSet read;
    ASSERT_EQ(ReadRequirementFile(Path("a.rrf"), TestFileSetup().kind, read),
              RequirementRead::Read);
    EXPECT_EQ(read, FullSet());

    // A fresh profile takes the file's set when its page is left.
    m_profile = CRoadProfile();
    // Assigning a new profile also discarded the usage chosen in SetUp, so it is set again.
    m_profile.SetRequirementsUsage(kRequirementsDualLevel);
    const int result = RunOnPage([&] {
        Open(Path("a.rrf"));
        EXPECT_EQ(std::string(Requirements().GetDlgItem(Q::kNameEdit)->GetWindowText()), "ME2 dry");
        // Row 0 is the header, so entry 4 is shown in row 5 and entry 5 in row 6.
        EXPECT_EQ(Requirements().GetGrid().GetCellComboText(Q::kColComparison, 5), DialogText(1822))
            << "entry 4 holds =";
        EXPECT_EQ(Requirements().GetGrid().GetCellComboText(Q::kColComparison, 6), DialogText(1823))
            << "entry 5 holds <>";
        EXPECT_TRUE(PressOK());
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(m_profile.GetRequirementSet(), FullSet());
    EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(RequirementFiles, MalformedFilesAreRefusedWithTheirMessage) {
    const std::vector<uint8_t> good = ImageOf(FullSet());
    // A file of another kind (a project's signature and another record).
    std::vector<uint8_t> otherKind;
    {
        CObjArchive ar(kArchiveWrite, "Orvalite Indoor Project file", 0, nullptr, 0, "4.5b");
        CRoadProfile profile;
        ASSERT_EQ(ar.WriteHeader(), kHeaderOk);
        ASSERT_TRUE(profile.Write(ar));
        // Copies the bytes out while the archive that owns the buffer still exists.
        otherKind.assign(ar.GetBuffer(), ar.GetBuffer() + ar.GetLength());
    }
    // Text that is no archive header at all.
    const std::string text = "Requirements typed by hand\n";
    const std::vector<uint8_t> notAnArchive(text.begin(), text.end());
    CRequirementSet badComparison = FullSet();
    // The comparisons run from 0 to 5, so 6 is the first value past the end. ImageOf expects this
    // set and the two below it to be written without complaint; the refusal has to come from
    // reading.
    badComparison.SetEntry(3, 1, 1, 6, 0, 0);
    CRequirementSet badRule = FullSet();
    badRule.SetGridRule(8);
    CRequirementSet nanLevel = FullSet();
    nanLevel.SetEntry(9, 1, 1, kCompareGreater, std::nanf(""), 0);

    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        // 0 stands for the cut files: they must bring exactly one message, but which one is left
        // open.
        int message; // 3: not a requirement file of this edition; 98: cannot be read
    };
    std::vector<Case> cases = {
        {"another_edition", ImageOf(FullSet(), 2), 3},
        {"not_an_archive", notAnArchive, 3},
        {"another_signature_and_record", otherKind, 98},
        {"empty", {}, 3},
        {"bad_comparison", ImageOf(badComparison), 98},
        {"grid_rule_8", ImageOf(badRule), 98},
        {"level_not_a_number", ImageOf(nanLevel), 98},
        {"too_long", std::vector<uint8_t>(kRequirementFileMaxBytes + 1, 'x'), 98},
    };
    // Cuts at a quarter, at half and just before the last byte, so the file ends at different
    // depths of its contents.
    for (size_t cut : {good.size() / 4, good.size() / 2, good.size() - 1})
        cases.push_back({"cut", std::vector<uint8_t>(good.begin(), good.begin() + cut), 0});
    // Another record where the set belongs: its tag is refused.
    std::vector<uint8_t> otherTag = good;
    // Looks for the tag as two bytes, low byte first, and changes only its first occurrence.
    // Flipping the lowest bit gives a different tag and leaves the length and the other bytes
    // alone. If the tag were not found, the file would open normally and the case would fail for
    // lack of a message.
    for (size_t i = 0; i + 1 < otherTag.size(); ++i)
        if (otherTag[i] == (CRequirementSet::kArchiveTag & 0xff) &&
            otherTag[i + 1] == (CRequirementSet::kArchiveTag >> 8)) {
            otherTag[i] ^= 0x01;
            break;
        }
    cases.push_back({"other_tag", otherTag, 98});

    const CRequirementSet shown = FullSet();
    m_profile.SetRequirementSet(shown);
    for (const Case& c : cases) {
        WriteBytes("bad.rrf", c.bytes);
        RunOnPage([&] {
            // Answers the message with Cancel, so the page does not read the same file again.
            m_capture.presses = {IDCANCEL};
            Open(Path("bad.rrf"));
            const std::vector<std::string> messages = TakeMessages();
            // A failure here ends only the step for this case; Run cancels the sheet and the loop
            // goes on.
            ASSERT_EQ(messages.size(), 1u) << c.name;
            if (c.message == 3) {
                EXPECT_EQ(messages[0],
                          Message(3, {Path("bad.rrf"), "Orvalite Indoor " + DialogText(1901)}))
                    << c.name;
            } else if (c.message == 98) {
                EXPECT_EQ(messages[0], Message(98, {Path("bad.rrf")})) << c.name;
            }
            // The working set and the name field are checked separately, as one could change
            // without the other.
            EXPECT_EQ(Requirements().GetWorkingSet(), shown) << c.name;
            EXPECT_EQ(std::string(Requirements().GetDlgItem(Q::kNameEdit)->GetWindowText()),
                      shown.GetName())
                << c.name;
            // After the refusal the page must still be usable: OK closes the sheet and stores the
            // set that was shown before.
            EXPECT_TRUE(PressOK()) << c.name;
        });
        EXPECT_EQ(m_profile.GetRequirementSet(), shown) << c.name;
    }
}

TEST_F(RequirementFiles, AnUnreadableFileMayBeTriedAgain) {
    const std::vector<uint8_t> good = ImageOf(FullSet());
    // Three bytes short, so both attempts fail in the same way.
    WriteBytes("late.rrf", std::vector<uint8_t>(good.begin(), good.end() - 3));
    RunOnPage([&] {
        // Retry reads the same file again without asking for it.
        m_capture.presses = {IDRETRY, IDCANCEL};
        Open(Path("late.rrf"));
        EXPECT_EQ(TakeMessages(), (std::vector<std::string>{Message(98, {Path("late.rrf")}),
                                                            Message(98, {Path("late.rrf")})}));
        EXPECT_EQ(FileDialogsShown(), 1u);
    });
}

TEST_F(RequirementFiles, AFailedSaveLeavesTheOldFileAndMayChooseAgain) {
    m_profile.SetRequirementSet(FullSet());
    m_folder.Write("old.rrf", "the old requirement file");
    RunOnPage([&] {
        // Retry shows the file dialog again; Cancel there ends the save.
        FailNextSafeWriteAfter(10);
        m_capture.presses = {IDRETRY};
        // Clears the earlier questions and answers, so the count below covers this save alone.
        Answerer::Reset();
        // The answers are used in the order of the questions: the path, Yes to replacing the file,
        // then Cancel in the file dialog that Retry brings up again.
        Answerer::Choose(Path("old.rrf"));
        Answerer::Press(IDYES);
        Answerer::Press(IDCANCEL);
        Click(&Requirements(), Q::kSaveAsButton);
        EXPECT_EQ(TakeMessages(), std::vector<std::string>{Message(92, {Path("old.rrf")})});
        EXPECT_EQ(FileDialogsShown(), 2u);
        EXPECT_EQ(Contents(Path("old.rrf")), "the old requirement file");

        // Cancel at the message ends at once.
        FailNextSafeWriteAfter(0);
        m_capture.presses = {IDCANCEL};
        Answerer::Reset();
        // No second file dialog is answered here, because Cancel at the message has to end the
        // save without showing one.
        SaveAs(Path("old.rrf"), true);
        EXPECT_EQ(TakeMessages(), std::vector<std::string>{Message(92, {Path("old.rrf")})});
        EXPECT_EQ(FileDialogsShown(), 1u);
        EXPECT_EQ(Contents(Path("old.rrf")), "the old requirement file");

        // Then the save goes through.
        SaveAs(Path("old.rrf"), true);
        EXPECT_TRUE(TakeMessages().empty());
    });
    CRequirementSet read;
    EXPECT_EQ(ReadRequirementFile(Path("old.rrf"), TestFileSetup().kind, read),
              RequirementRead::Read);
    EXPECT_EQ(read, FullSet());
}

TEST_F(RequirementFiles, SavingChecksTheNameFirst) {
    RunOnPage([&] {
        Type(&Requirements(), Q::kNameEdit, "");
        Click(&Requirements(), Q::kSaveAsButton);
        EXPECT_EQ(TakeMessages(), std::vector<std::string>{Message(205)});
        // No path has been queued either: the name is checked before a file is asked for.
        EXPECT_EQ(FileDialogsShown(), 0u);
        // A name the file cannot keep: said, with its character, before
        // a file is asked for.
        Type(&Requirements(), Q::kNameEdit, "M3 \u041A\u0438\u0457\u0432");
        Click(&Requirements(), Q::kSaveAsButton);
        EXPECT_EQ(TakeMessages(), std::vector<std::string>{Message(292, {"\"\u041A\" (U+041A)"})});
        EXPECT_EQ(FileDialogsShown(), 0u);
        EXPECT_EQ(FocusId(), Q::kNameEdit);
    });
}

} // namespace

// The file dialogs name requirement files in their titles: the project's
// own Open and Save As titles would send the user looking for a project.
TEST_F(RequirementFiles, TheFileDialogsAreTitledForRequirementFiles) {
    m_profile.SetRequirementSet(FullSet());
    RunOnPage([&] {
        // Drops earlier questions, so the list below holds only the dialogs of this step.
        Answerer::Reset();
        SaveAs(Path("titled.rrf"));
        // Opens the file that was saved just before, so both dialogs lead to a real file and no
        // message interrupts the step.
        Open(Path("titled.rrf"));
    });
    std::vector<std::pair<std::string, std::string>> dialogs;
    for (const AnswererQuestion& q : Answerer::Questions())
        if (q.kind.find("file dialog") != std::string::npos)
            dialogs.emplace_back(q.kind, q.caption);
    // Comparing whole lists also checks the order and that neither action showed a second file
    // dialog.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"save file dialog", "Save Requirement File As"},
        {"open file dialog", "Open Requirement File"}};
    EXPECT_EQ(dialogs, expected);
}
