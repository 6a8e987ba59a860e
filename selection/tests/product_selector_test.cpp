// The product selector: which formats a run accepts, the merge of the
// selected types into the target list as one table (hooks, questions,
// ownership: every type ends in the target list or destroyed, once), the
// run's answer, and the file dialog's filters.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "luminaire_db/db_environment.h"
#include "luminaire_db/tests/db_environment_guard.h"
#include "luminaire_db/tests/db_fixture.h"
#include "platform/answerer.h"
#include "platform/file_dialog.h"
#include "platform/testing/ui_driver.h"
#include "selection/ask_options_dialog.h"
#include "selection/lum_type_selector.h"
#include "selection/luminaire_db_setup.h"
#include "selection/tests/selection_ui_fixture.h"
#include "selection/tests/tracked_lum_type.h"

namespace {

using orv::testing::PostTask;
using orv::testing::ProcessEvents;

// The cast is unchecked, so every type in these lists has to be a TrackedType; Fill makes no
// other.
std::string IdOf(const CLumType* type) {
    return static_cast<const TrackedType*>(type)->Id();
}

// What the question dialog is answered: a button's index, kEscape, or
// kNotAsked when no dialog may appear.
constexpr int kEscape = -1;
// Differs from kEscape because Escape is an answer to a dialog that did appear. With this value no
// answering task is posted, and the test expects a count of 0.
constexpr int kNotAsked = -2;

// One merge and its expected outcome. The letter of an id is the type's name and the digit tells
// types of the same name apart, so "B2" meets "B1" as a duplicate of B, while hooks and refusals
// speak of "B".
struct MergeCase {
    const char* what;
    std::vector<std::string> before; // merged first, all new
    std::vector<std::string> selected;
    bool multiple;
    int askAnswer;
    // Also the number of boxes expected: the test fails if more or fewer are shown.
    std::vector<int> yesNo; // answers of message 302, in order
    // Names without the digit: "X" refuses "X1".
    std::set<std::string> refused;
    bool refuseReplace;
    bool canMerge;
    // In list order. A replacement keeps the old type's index and an added type goes to the end,
    // so {A1, B1} with A2, C1 and B2 all accepted becomes {A2, B2, C1}.
    std::vector<std::string> target; // ids in the target list afterwards
    // A hook that refuses leaves its first entry without the second: "add X" with no "added X"
    // after it.
    std::vector<std::string> log;    // the hooks of the second merge
};

// The last two cases differ in what a name repeated within one selection does. With nothing known
// before, A2 is skipped and no question appears. With B1 known and "replace all" pressed, the list
// goes from {B1} to {B1, A1}, then A2 takes A1's place at index 1 and B2 that of B1 at index 0,
// which gives {B2, A2}.
const MergeCase kMergeCases[] = {
    {"all new: added in list order, nothing asked",
     {},
     {"A1", "B1", "C1"},
     false,
     kNotAsked,
     {},
     {},
     false,
     true,
     {"A1", "B1", "C1"},
     {"can merge", "add A", "added A", "add B", "added B", "add C", "added C"}},
    {"ask per type, Yes: the new type at the old index",
     {"A1", "B1"},
     {"B2"},
     false,
     kNotAsked,
     {IDYES},
     {},
     false,
     true,
     {"A1", "B2"},
     {"can merge", "replace B", "replaced B", "release B"}},
    {"ask per type, No: the new type destroyed",
     {"A1", "B1"},
     {"B2"},
     false,
     kNotAsked,
     {IDNO},
     {},
     false,
     true,
     {"A1", "B1"},
     {"can merge"}},
    {"one question, first button: every duplicate replaced",
     {"A1", "B1"},
     {"A2", "C1", "B2"},
     true,
     0,
     {},
     {},
     false,
     true,
     {"A2", "B2", "C1"},
     {"can merge", "replace A", "replaced A", "release A", "add C", "added C", "replace B",
      "replaced B", "release B"}},
    {"one question, second button: every existing type kept",
     {"A1", "B1"},
     {"A2", "C1", "B2"},
     true,
     1,
     {},
     {},
     false,
     true,
     {"A1", "B1", "C1"},
     {"can merge", "add C", "added C"}},
    {"one question, Escape: skipped like the second button",
     {"A1", "B1"},
     {"A2", "C1", "B2"},
     true,
     kEscape,
     {},
     {},
     false,
     true,
     {"A1", "B1", "C1"},
     {"can merge", "add C", "added C"}},
    {"one question, third button: asked for each",
     {"A1", "B1"},
     {"A2", "B2"},
     true,
     2,
     {IDYES, IDNO},
     {},
     false,
     true,
     {"A2", "B1"},
     {"can merge", "replace A", "replaced A", "release A"}},
    {"the add hook refuses one: it is destroyed, the others added",
     {},
     {"A1", "X1", "B1"},
     false,
     kNotAsked,
     {},
     {"X"},
     false,
     true,
     {"A1", "B1"},
     {"can merge", "add A", "added A", "add X", "add B", "added B"}},
    {"the replace hook refuses: the new type destroyed",
     {"A1"},
     {"A2"},
     true,
     0,
     {},
     {},
     true,
     true,
     {"A1"},
     {"can merge", "replace A"}},
    {"CanMerge refuses: nothing merged, all destroyed",
     {"A1"},
     {"B1", "A2"},
     true,
     kNotAsked,
     {},
     {},
     false,
     false,
     {"A1"},
     {"can merge"}},
    {"two same-named types in one selection, none known: the second skipped",
     {},
     {"A1", "A2"},
     true,
     kNotAsked,
     {},
     {},
     false,
     true,
     {"A1"},
     {"can merge", "add A", "added A"}},
    {"replace all: a type the host took over in this run is replaced through the host",
     {"B1"},
     {"A1", "A2", "B2"},
     true,
     0,
     {},
     {},
     false,
     true,
     {"B2", "A2"},
     {"can merge", "add A", "added A", "replace A", "replaced A", "release A", "replace B",
      "replaced B", "release B"}},
};

// Answers the question dialog when it shows (counting it) with a button
// or Escape; a task that finds another window does nothing.
void AnswerQuestion(int answer, int* shown) {
    // The answer is captured by value because the task runs after this function has returned; the
    // counter behind the pointer has to live until then.
    PostTask([answer, shown] {
        auto* question = dynamic_cast<CAskOptionsDialog*>(orv::testing::ModalWindow());
        if (!question)
            return;
        ++*shown;
        if (answer == kEscape) {
            // A key press goes to the active window, so the question is activated first; the click
            // below names its button directly.
            orv::testing::ActivateWindow(question);
            orv::testing::PressKey(VK_ESCAPE);
        } else {
            orv::testing::Click(question->GetDlgItem(CAskOptionsDialog::kFirstButtonId + answer));
        }
    });
}

// The types are made with new and handed over as bare pointers. The merge decides whether each
// ends in the target or is destroyed, which the test counts.
void Fill(CListLumType& selected, const std::vector<std::string>& ids) {
    for (const std::string& id : ids)
        selected.Add(new TrackedType(id));
}

class Merge : public SelectionUiFixture {
protected:
    // Inside a selection run (its file dialog open), as the dialogs merge
    // what they produced: first `before`, then `selected`.
    bool RunMerges(TestHost& host, CListLumType& target, const MergeCase& c, int* asked) {
        // Scripted before the run starts, because SelectLuminaireTypes opens the file dialog and
        // returns after it has closed. This action takes place while the dialog is open, and the
        // Cancel scripted after it then ends the dialog.
        Answerer::Act([&] {
            CListLumType first;
            Fill(first, c.before);
            host.MergeLuminaireTypes("", first);
            // The log and the settings below belong to the second merge. Set earlier, a refusal or
            // canMerge = false could keep `before` out of the target, and the log would hold its
            // hooks too.
            host.log.clear();
            host.SetMultipleSelection(c.multiple);
            host.refusedNames = c.refused;
            host.refuseReplace = c.refuseReplace;
            host.canMerge = c.canMerge;
            m_boxes.presses.assign(c.yesNo.begin(), c.yesNo.end());
            // Posted ahead of the merge, which waits inside the question dialog until it is
            // answered.
            if (c.askAnswer != kNotAsked)
                AnswerQuestion(c.askAnswer, asked);
            CListLumType selected;
            Fill(selected, c.selected);
            host.MergeLuminaireTypes("", selected);
            EXPECT_TRUE(selected.IsEmpty()) << "the selected list is empty afterwards";
        });
        Answerer::Press(IDCANCEL);
        const bool added = host.SelectLuminaireTypes(EInputFormat::AnyFile,
                                                     m_folder.Path().string(), nullptr, &target);
        // Runs an answering task that is still waiting because no question appeared. Here it finds
        // no dialog and does nothing; left in the queue, it could answer the question of a later
        // case or write to a counter that is gone.
        ProcessEvents();
        return added;
    }
};

TEST_F(Merge, EveryTypeEndsInTheTargetOrDestroyedOnce) {
    for (const MergeCase& c : kMergeCases) {
        SCOPED_TRACE(c.what);
        // The counts are shared by all cases and the ids repeat from case to case, so they start
        // afresh here.
        Destroyed().clear();
        int asked = 0;
        // Declared outside the block because the ids are compared after the host and its types are
        // gone; the pointers in the target cannot be read any more by then.
        std::vector<std::string> targetIds;
        {
            // The host and the target end with this block, so that the counts after it include the
            // types that were still held.
            TestHost host;
            CListLumType target;
            RunMerges(host, target, c, &asked);
            for (int16_t i = 0; i < target.GetCount(); ++i)
                targetIds.push_back(IdOf(target.GetAt(i)));
            EXPECT_EQ(host.log, c.log) << "the hooks, once per type in list order";
            EXPECT_EQ(host.Types().GetCount(), target.GetCount()) << "the host holds the target";
            for (int16_t i = 0; i < target.GetCount(); ++i) {
                // Not just the same number of types: the host must hold the very same objects at
                // the same indexes as the target.
                EXPECT_EQ(host.Types().Find(target.GetAt(i)), i);
                // Looking up an id in a map enters it with 0, so a held type that is not destroyed
                // along with the host is still met by the loop after the block and fails there.
                EXPECT_EQ(Destroyed()[IdOf(target.GetAt(i))], 0) << "a held type is alive";
            }
            const std::vector<std::string> boxes = TakeBoxes();
            ASSERT_EQ(boxes.size(), c.yesNo.size());
            // Even a selection with several duplicates, such as A2 and B2, brings the question
            // dialog up once; its answer covers the whole merge.
            EXPECT_EQ(asked, c.askAnswer == kNotAsked ? 0 : 1) << "one question at most";
            for (const std::string& box : boxes)
                EXPECT_EQ(box.rfind("A luminaire type named ", 0), 0u) << box;
        }
        EXPECT_EQ(targetIds, c.target);
        // The host has gone with what it held: every type exactly once.
        for (const auto& [id, count] : Destroyed())
            EXPECT_EQ(count, 1) << id;
    }
}

TEST_F(Merge, TheQuestionNamesTheExistingType) {
    TestHost host;
    CListLumType target;
    // K2 meets K1, and the box must show the name K. The expected target and log are left empty
    // because RunMerges does not read them.
    const MergeCase c = {"", {"K1"}, {"K2"}, false, kNotAsked, {IDNO}, {}, false, true, {}, {}};
    int asked = 0;
    RunMerges(host, target, c, &asked);
    const std::vector<std::string> boxes = TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("named K is already"), std::string::npos) << boxes[0];
}

// Three runs share one host and one target: the first adds A1, the second skips A2 and the third
// is cancelled without a merge. The answer must therefore belong to the run, not to what the host
// already holds.
TEST_F(Merge, TheRunAnswersWhetherItAddedAType) {
    TestHost host;
    CListLumType target;
    const MergeCase adds = {"", {}, {"A1"}, false, kNotAsked, {}, {}, false, true, {}, {}};
    int asked = 0;
    EXPECT_TRUE(RunMerges(host, target, adds, &asked));
    EXPECT_TRUE(host.GetAdded());
    // A later run that adds nothing answers so, though the host is the same.
    const MergeCase skips = {"", {}, {"A2"}, false, kNotAsked, {}, {}, false, true, {}, {}};
    EXPECT_FALSE(RunMerges(host, target, skips, &asked)) << "A2 meets A1 and is skipped";
    // Cancels the file dialog of the last run, which has no merge scripted inside it.
    Answerer::Press(IDCANCEL);
    EXPECT_FALSE(host.SelectLuminaireTypes(EInputFormat::Ies, "", nullptr, &target));
}

// --- formats ---

TEST(ProductSelectorFormats, AllowedFormatsAndRunsRefusedSilently) {
    using F = EInputFormat;
    // Plain numbers are cast so that values outside the formats, such as 0 and 9, can be tried as
    // well.
    const auto format = [](int value) { return static_cast<F>(value); };
    struct Case {
        const char* what;
        CListEInputFormat allowed;
        std::vector<int> allowedValues;
        std::vector<int> refusedValues;
    };
    // An entry of the list can allow more than its own value: Ies alone lets both 7 and 8 through,
    // so the six formats of the first case allow seven values. DatabaseNamed allows 3 but not 2.
    const Case cases[] = {
        {"the application's formats",
         {F::Ies, F::DatabaseNamed, F::Eulumdat, F::Ltli, F::Tm14, F::Zanphot},
         {1, 3, 4, 5, 6, 7, 8},
         {0, 2, 9}},
        {"the database only", {F::DatabaseNamed}, {3}, {0, 1, 2, 7, 8, 9}},
        {"IES only", {F::Ies}, {7, 8}, {1, 2, 3, 4}},
        {"nothing", {}, {}, {1, 3, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CProductSelector host;
        host.SetInputFormats(c.allowed);
        // Allowed values are asked about but not run, since a run would open a dialog that nothing
        // here answers.
        for (int v : c.allowedValues)
            EXPECT_TRUE(host.IsFormatAllowed(format(v))) << v;
        CListLumType target;
        for (int v : c.refusedValues) {
            EXPECT_FALSE(host.IsFormatAllowed(format(v))) << v;
            // No dialog: an unscripted one would fail the test.
            EXPECT_FALSE(host.SelectLuminaireTypes(format(v), "", nullptr, &target)) << v;
        }
        // A refusal must come before anything is shown to the user, so no question may have been
        // recorded.
        EXPECT_TRUE(Answerer::Questions().empty());
    }
}

TEST(ProductSelectorFormats, SetInputFormatsKeepsACopyInOrder) {
    CListEInputFormat formats{EInputFormat::Tm14, EInputFormat::Ies};
    CProductSelector host;
    host.SetInputFormats(formats);
    // Changes the caller's list after it was handed over. The host must still have two formats, in
    // the order given and not sorted by value.
    formats.AddTail(EInputFormat::Eulumdat);
    ASSERT_EQ(host.GetInputFormats().GetCount(), 2);
    EXPECT_EQ(host.GetInputFormats().GetAt(0), EInputFormat::Tm14);
    EXPECT_EQ(host.GetInputFormats().GetAt(1), EInputFormat::Ies);
}

TEST(ProductSelectorFormats, TheFactoryChoosesTheSelectorOfTheFormat) {
    CProductSelector host;
    // Goes one step past both ends: 0 and 9 give no selector, 2 and 3 the database one, and the
    // other values from 1 to 8 a selector of another class.
    for (int v = 0; v <= 9; ++v) {
        // The factory returns a new object that the caller owns.
        std::unique_ptr<CVexLuminaireTypeSelector> selector(
            CreateLuminaireTypeSelector(static_cast<EInputFormat>(v), "/data", nullptr, &host));
        if (v < 1 || v > 8) {
            EXPECT_EQ(selector, nullptr) << v;
            continue;
        }
        ASSERT_NE(selector, nullptr) << v;
        EXPECT_EQ(selector->GetPath(), "/data");
        // The cast gives null for a selector of another class, which becomes false here.
        const bool database = dynamic_cast<CVexLuminaireTypeSelectorDatabase*>(selector.get());
        EXPECT_EQ(database, v == 2 || v == 3) << v;
    }
}

// --- filters ---

class Filters : public SelectionUiFixture {};

TEST_F(Filters, FollowTheAllowedFormatsInTheirOrder) {
    using F = EInputFormat;
    struct Case {
        const char* what;
        CListEInputFormat formats;
        // Descriptions and patterns alternate, separated by bars, and a double bar ends the
        // string. A description repeats its patterns in brackets.
        std::string filter;
        // The same entries as NameFilters returns them: each letter of a pattern becomes a pair of
        // both cases, so that upper-case file names match too, while digits stay, as in
        // "*.[tT][mM]14".
        std::vector<CString> nameFilters;
    };
    // The combined entry comes first and appears when there are several file formats to combine;
    // with IES alone it would repeat the next entry. The database and AnyFile add no pattern of
    // their own, so a list of just these two leaves "All files".
    const Case cases[] = {
        {"the application's formats",
         {F::Ies, F::DatabaseNamed, F::Eulumdat, F::Ltli, F::Tm14, F::Zanphot},
         "All photometric files (*.ies;*.eul;*.ldt;*.ltl;*.ltli;*.cib;*.tm14;*.zph)|"
         "*.ies;*.eul;*.ldt;*.ltl;*.ltli;*.cib;*.tm14;*.zph|"
         "IES files (*.ies)|*.ies|Eulumdat files (*.eul;*.ldt)|*.eul;*.ldt|"
         "LTLI files (*.ltl;*.ltli)|*.ltl;*.ltli|CIBSE TM14 files (*.cib;*.tm14)|*.cib;*.tm14|"
         "ZANPHOT photometric files (*.zph)|*.zph|All files (*.*)|*.*||",
         {"All photometric files (*.ies;*.eul;*.ldt;*.ltl;*.ltli;*.cib;*.tm14;*.zph) "
          "(*.[iI][eE][sS] *.[eE][uU][lL] *.[lL][dD][tT] *.[lL][tT][lL] *.[lL][tT][lL][iI] "
          "*.[cC][iI][bB] *.[tT][mM]14 *.[zZ][pP][hH])",
          "IES files (*.ies) (*.[iI][eE][sS])",
          "Eulumdat files (*.eul;*.ldt) (*.[eE][uU][lL] *.[lL][dD][tT])",
          "LTLI files (*.ltl;*.ltli) (*.[lL][tT][lL] *.[lL][tT][lL][iI])",
          "CIBSE TM14 files (*.cib;*.tm14) (*.[cC][iI][bB] *.[tT][mM]14)",
          "ZANPHOT photometric files (*.zph) (*.[zZ][pP][hH])", "All files (*.*) (*.*)"}},
        {"IES only: no entry for all supported formats",
         {F::Ies},
         "IES files (*.ies)|*.ies|All files (*.*)|*.*||",
         {"IES files (*.ies) (*.[iI][eE][sS])", "All files (*.*) (*.*)"}},
        {"the database and any file: all files alone",
         {F::DatabaseNamed, F::AnyFile},
         "All files (*.*)|*.*||",
         {"All files (*.*) (*.*)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CProductSelector host;
        host.SetInputFormats(c.formats);
        // Made after the host has its formats, because the filter is built from them.
        CVexLuminaireTypeSelectorFile selector("", nullptr, &host);
        EXPECT_EQ(selector.GetFilter(), c.filter);
        EXPECT_EQ(CFileDialog::NameFilters(selector.GetFilter()), c.nameFilters);
        // Made once: a later change of the host's formats leaves it.
        host.SetInputFormats({F::Tm14});
        EXPECT_EQ(selector.GetFilter(), c.filter);
    }
}

} // namespace

// --- the database selector ---

namespace {

class DatabaseSelector : public SelectionUiFixture {
protected:
    void SetUp() override {
        SelectionUiFixture::SetUp();
        // Fixed texts now come from the fixture's dialog table, which therefore has to outlive the
        // installed hooks.
        InstallLuminaireDbSetup(&m_dialogTexts, nullptr);
    }

private:
    // As a member of the derived class it is destroyed before the base's m_dialogTexts, so no hook
    // is left pointing at a table that is gone.
    DbEnvironmentGuard m_dbEnvironment; // puts back the sink and sources installed
};

TEST_F(DatabaseSelector, HoldsTheRunsConnectionToTheDatabaseOfThePath) {
    DbFixture db("luminaires.mdb");
    db.MakeRelational("1.1");
    // Gives up the fixture's own connection, so that the selector is the one that holds the file.
    db.Close();
    CProductSelector host;
    std::unique_ptr<CVexLuminaireTypeSelector> selector(
        CreateLuminaireTypeSelector(EInputFormat::DatabaseNamed, db.Path(), nullptr, &host));
    auto* database = dynamic_cast<CVexLuminaireTypeSelectorDatabase*>(selector.get());
    ASSERT_NE(database, nullptr);
    EXPECT_FALSE(database->GetDatabase().IsOpen()) << "closed at first";
    // The run's dialog holds the database open; closing it gives it up.
    bool heldInDialog = false;
    // Posted before Run, which does not return until the dialog is closed. The task looks at the
    // connection while the dialog is up, then cancels it.
    orv::testing::PostTask([&] {
        CWnd* dialog = orv::testing::ModalWindow();
        ASSERT_NE(dialog, nullptr);
        COrvDatabase other;
        // All three must hold at once: the selector's database is open, version "1.1" was
        // recognised as its schema, and a second connection to the same file is refused. The
        // second is opened with false so that its refusal shows no box.
        heldInDialog = database->GetDatabase().IsOpen() &&
                       database->GetDatabase().GetSchemaKind() == kSchemaRelational11 &&
                       !other.Open(db.Path(), false);
        dialog->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    });
    database->Run();
    // Starts as false, so it also fails when the task found no dialog to look into.
    EXPECT_TRUE(heldInDialog);
    EXPECT_FALSE(database->GetDatabase().IsOpen());
    // A new connection succeeds where the one inside the dialog was refused, which shows that the
    // file was released and not just marked as closed.
    COrvDatabase other;
    EXPECT_TRUE(other.Open(db.Path(), false)) << "given up when the dialog goes";
    EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(DatabaseSelector, AMissingDatabaseIsNamedThenBrowsedForUntilCancel) {
    CProductSelector host;
    host.SetInputFormats({EInputFormat::DatabaseNamed});
    CListLumType target;
    // Lies in the test's own folder, where nothing creates a file of this name, so opening it must
    // fail.
    const std::string missing = TestFolder() + "/none.mdb";
    // Answers the file dialog that follows the error box; cancelling there ends the run with
    // nothing added.
    Answerer::Press(IDCANCEL);
    EXPECT_FALSE(host.SelectLuminaireTypes(EInputFormat::DatabaseNamed, missing, nullptr, &target));
    const std::vector<std::string> boxes = TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find(missing), std::string::npos) << boxes[0];
    // One dialog in all: after Cancel the run does not ask for another file.
    ASSERT_EQ(Answerer::Questions().size(), 1u);
    EXPECT_EQ(Answerer::Questions()[0].kind, "open file dialog");
    EXPECT_TRUE(target.IsEmpty());
}

} // namespace
