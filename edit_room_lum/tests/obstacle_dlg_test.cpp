// The obstacle editors: the OK checks as a table of inputs with the message
// and the focus they give, live editing into the working obstacle, the view
// directions turning the preview, and pictures of the editors.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/numbers.h"
#include "controls/control_text.h"
#include "controls/message.h"
#include "controls/string_table.h"
#include "controls/tests/message_capture.h"
#include "drawing/draw_obj.h"
#include "drawing/draw_obstacle.h"
#include "drawing/view_projection.h"
#include "edit_room_lum/obstacle_dlg.h"
#include "edit_room_lum/obstacle_poly_block_dlg.h"
#include "edit_room_lum/tests/text_tables_fixture.h"
#include "model/obstacle.h"
#include "platform/testing/input_driver.h"
#include "platform/testing/reference_picture.h"
#include "platform/testing/ui_driver.h"
#include "project/proj_data.h"

using orv::testing::PostTask;

namespace {

// Block editor controls.
constexpr int kName = 4507, kTransparency = 4510, kX = 4511, kZ = 4516;
constexpr int kLength = 4522, kWidth = 4524, kHeight = 4526, kTilt90 = 4554;
constexpr int kXOrigin = 4542, kYOrigin = 4544;
// The radios give the obstacle's symmetry as a number: after a click on kSymXY the working
// obstacle reads 3.
constexpr int kNone = 4531, kSymX = 4532, kSymY = 4533, kSymXY = 4534;

// The working obstacle stays outside the project's list, which holds only "Column". Each test
// gives its steps to Run, which opens the editor of one kind on that obstacle and closes it again.
// The values are then read from m_working, whether the editor ended with OK or Cancel.
class ObstacleEditor : public TextTablesFixture {
protected:
    void SetUp() override {
        TextTablesFixture::SetUp();
        m_working.SetName("Block");
        m_working.SetLength(2);
        m_working.SetWidth(1);
        m_working.SetHeight(1.5f);
        auto other = std::make_unique<CObstacle>();
        other->SetName("Column");
        other->SetKind(ObstacleKind::Pillar);
        other->SetRadius(0.3f);
        other->SetHeight(3);
        other->GetPlacement().SetPosition(CVector3D(4, 1, 0), kAimTilt90);
        // The project owns the obstacle once AddObstacle returns 1, so the pointer is released
        // only after that. A failed assertion leaves SetUp earlier, and the unique_ptr still
        // deletes the obstacle.
        ASSERT_EQ(m_project.AddObstacle(other.get()), 1);
        other.release();
    }
    void TearDown() override {
        // The editor holds pointers to the working obstacle and the project's list, so it goes
        // first, while both still exist and before the base fixture takes its tables down.
        m_dialog.reset();
        TextTablesFixture::TearDown();
    }

    // Runs the block editor on the working obstacle; the step runs inside.
    int Run(const std::function<void()>& step, ObstacleKind kind = ObstacleKind::Block) {
        // The kind is set before the editor is built, so that the obstacle already agrees with the
        // class chosen below. A kind without a branch of its own gets the block editor.
        m_working.SetKind(kind);
        // Stands in for the model check that OK asks: it counts its calls and answers with m_code,
        // where 0 accepts and another number names the reason for the refusal.
        auto check = [this](const CObstacle&, int& code) {
            ++m_checks;
            code = m_code;
            return m_code == 0;
        };
        CListObstacle* list = &m_project.GetObstacles();
        if (kind == ObstacleKind::Pillar)
            m_dialog = std::make_unique<CObstaclePillarDlg>(&m_working, -1, list, check, &m_project,
                                                            0, nullptr);
        else if (kind == ObstacleKind::PolygonBlock)
            m_dialog = std::make_unique<CObstaclePolyBlockDlg>(&m_working, -1, list, check,
                                                               &m_project, 0, nullptr);
        else if (kind == ObstacleKind::HalfPillar)
            m_dialog = std::make_unique<CObstacleHalfPillarDlg>(&m_working, -1, list, check,
                                                                &m_project, 0, nullptr);
        else
            m_dialog = std::make_unique<CObstacleBlockDlg>(&m_working, -1, list, check, &m_project,
                                                           0, nullptr);
        // DoModal blocks until the editor ends, so the step is posted beforehand and runs inside
        // the modal loop. It is captured by value, as is usual for work that runs later.
        PostTask([this, step] {
            orv::testing::ActivateWindow(m_dialog.get());
            const int checks = m_checks;
            step();
            // Only an OK that reached the model check and got 0 has closed the editor. In every
            // other case Cancel closes it, or DoModal would not return: width 2000 is refused with
            // m_checks unchanged, code 1 raises m_checks but leaves m_code at 1. This relies on
            // the model check being the last one OK makes. A failed assertion inside the step
            // returns to this place too, so the editor still closes.
            if (!(m_checks > checks && m_code == 0))
                m_dialog->EndDialog(IDCANCEL);
        });
        return m_dialog->DoModal();
    }
    // Replaces the whole text at once, without key strokes and without moving the focus there
    // first. The id must belong to the open editor, as the control is used unchecked.
    void Type(int id, const std::string& text) { m_dialog->GetDlgItem(id)->SetWindowText(text); }
    // Gives 0 when no window has the focus. It must be called inside the step, while the editor is
    // open.
    int FocusId() const {
        const CWnd* focus = CWnd::GetFocus();
        return focus ? focus->GetDlgCtrlID() : 0;
    }

    CProjData m_project;
    CObstacle m_working;
    // Declared after the project and the working obstacle it points to, so it is also destroyed
    // before them. It stays after Run returns, until the next Run replaces it.
    std::unique_ptr<CObstacleDlg> m_dialog;
    int m_checks = 0;
    // Set before Run; it is both the answer of the model check and part of the decision whether
    // Run has to cancel.
    int m_code = 0;
};

// One row of the table: the radio is clicked first, then the texts are typed in their order, then
// OK is pressed once.
struct OkCase {
    const char* what;
    std::vector<std::pair<int, std::string>> typed;
    int radio; // symmetry radio clicked first, 0 for none
    int code;  // the model check's answer
    bool accepted;
    // With -1 one message box is still required, but its text is not compared.
    int message; // message number, 0 for none, -1 for the edit's own
    int focus;   // control focused after a refusal, 0 not checked
};

// X is accepted at 999.99 and refused at 1000 and -1000; 2000 is too much for the width but not
// for length or height. The transparency row has two bad fields and expects one box with the focus
// on the transparency, which fixes the order of the checks. An origin field is checked only when
// the chosen symmetry uses its axis. The last two rows type nothing and are refused by the model
// check: code 1 sends the focus to X, code 2 leaves it where it was.
const OkCase kBlockCases[] = {
    {"length 2000", {{kLength, "2000"}}, 0, 0, true, 0, 0},
    {"height 2000", {{kHeight, "2000"}}, 0, 0, true, 0, 0},
    {"width 2000", {{kWidth, "2000"}}, 0, 0, false, -1, kWidth},
    {"sizes 0", {{kLength, "0"}, {kWidth, "0"}, {kHeight, "0"}}, 0, 0, true, 0, 0},
    {"X 1000", {{kX, "1000"}}, 0, 0, false, -1, kX},
    {"X -1000", {{kX, "-1000"}}, 0, 0, false, -1, kX},
    {"X 999.99", {{kX, "999.99"}}, 0, 0, true, 0, 0},
    {"Tilt90 180", {{kTilt90, "180"}}, 0, 0, true, 0, 0},
    {"transparency 1.5", {{kTransparency, "1.5"}, {kX, "1000"}}, 0, 0, false, -1, kTransparency},
    {"empty name", {{kName, ""}}, 0, 0, false, 274, 0},
    {"name in use", {{kName, "Column"}}, 0, 0, false, 275, kName},
    {"Y origin ignored without symmetry", {{kYOrigin, "x"}}, kNone, 0, true, 0, 0},
    {"Y origin ignored with X", {{kYOrigin, "x"}}, kSymX, 0, true, 0, 0},
    {"Y origin checked with Y", {{kYOrigin, "x"}}, kSymY, 0, false, -1, kYOrigin},
    {"Y origin checked with XY", {{kYOrigin, "x"}}, kSymXY, 0, false, -1, kYOrigin},
    {"X origin checked with X", {{kXOrigin, "1000"}}, kSymX, 0, false, -1, kXOrigin},
    {"outside the room", {}, 0, 1, false, 266, kX},
    {"outside the limits", {}, 0, 2, false, 267, 0},
};

TEST_F(ObstacleEditor, BlockOkChecks) {
    for (const OkCase& c : kBlockCases) {
        SCOPED_TRACE(c.what);
        // A new capture for each case, so the number of boxes below counts this case alone.
        MessageCapture messages;
        SetMessageTextTable(&m_messageTexts); // the capture's end clears it
        m_code = c.code;
        // Cancel keeps what the live editing wrote: every case starts afresh.
        m_working.SetName("Block");
        // Without this the symmetry clicked in an earlier case would decide which origin fields
        // are checked here. Only name and symmetry are put back: sizes and positions may carry
        // over from earlier cases, so a new case should not count on the values of SetUp.
        m_working.SetSymmetry(0);
        int focus = 0;
        const int result = Run([&] {
            if (c.radio)
                orv::testing::Click(m_dialog->GetDlgItem(c.radio));
            for (const auto& [id, text] : c.typed)
                Type(id, text);
            // No case is about Z, so the focus starts there and any move made by the refusal
            // shows.
            m_dialog->FocusControl(kZ);
            m_dialog->OnOK();
            // Read before the step ends, because Run closes a refused editor right afterwards.
            focus = FocusId();
        });
        // After a refusal IDCANCEL comes from Run closing the editor, not from OK itself.
        EXPECT_EQ(result, c.accepted ? IDOK : IDCANCEL);
        if (c.message == 0) {
            EXPECT_TRUE(messages.boxes.empty());
        } else {
            // An assertion, as boxes[0] is read next.
            ASSERT_EQ(messages.boxes.size(), 1u);
            if (c.message > 0) {
                // A number missing from the table could give an empty text on both sides, and the
                // comparison below would then pass without showing anything.
                EXPECT_FALSE(m_messageTexts.GetText(c.message).empty());
                EXPECT_EQ(messages.boxes[0].text, m_messageTexts.GetText(c.message));
            }
        }
        if (!c.accepted) {
            // A 0 in the table stands for a focus that did not move: it must still be on Z. The
            // empty name and code 2 are such cases.
            EXPECT_EQ(focus, c.focus ? c.focus : kZ);
        }
    }
}

// The same two codes of the model check give other numbers for each kind: 270 and 271 for the
// pillar, 272 and 273 for the half pillar, where the block gives 266 and 267.
TEST_F(ObstacleEditor, KindsGiveTheirOwnMessages) {
    const struct {
        ObstacleKind kind;
        int code;
        int message;
    } cases[] = {{ObstacleKind::Pillar, 2, 271},
                 {ObstacleKind::HalfPillar, 2, 273},
                 {ObstacleKind::Pillar, 1, 270},
                 {ObstacleKind::HalfPillar, 1, 272}};
    for (const auto& c : cases) {
        MessageCapture messages;
        SetMessageTextTable(&m_messageTexts); // the capture's end clears it
        m_code = c.code;
        // Nothing is typed, so the values of the working obstacle must pass the field checks for
        // OK to reach the model check.
        Run([&] { m_dialog->OnOK(); }, c.kind);
        ASSERT_EQ(messages.boxes.size(), 1u);
        EXPECT_EQ(messages.boxes[0].text, m_messageTexts.GetText(c.message));
    }
}

// First the outlines that OK accepts or refuses, then Insert and Delete on the list of points.
TEST_F(ObstacleEditor, PolyBlockOutlineChecksAndPointEditing) {
    // Message 186 answers fewer than two different places, however many points are entered; 66
    // answers edges that cross. In the crossing outline the edge from (0, 0) to (1, 1) meets the
    // one from (1, 0) to (0, 1) at (0.5, 0.5). In the 1 cm one the long edges meet at (1.5,
    // 0.005), so a narrow shape is still checked for crossings.
    const struct {
        const char* what;
        std::vector<CVector3D> points;
        int message;
        int focus;
    } cases[] = {
        {"one point", {{0, 0, 0}}, 186, CObstaclePolyBlockDlg::kPointX},
        {"two points in one place", {{1, 2, 0}, {1, 2, 0}}, 186, CObstaclePolyBlockDlg::kPointX},
        {"three points in one place",
         {{1, 2, 0}, {1, 2, 0}, {1, 2, 0}},
         186,
         CObstaclePolyBlockDlg::kPointX},
        {"two points", {{0, 0, 0}, {1, 0, 0}}, 0, 0},
        {"a square", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, 0, 0},
        {"a crossing outline",
         {{0, 0, 0}, {1, 1, 0}, {1, 0, 0}, {0, 1, 0}},
         66,
         CObstaclePolyBlockDlg::kPoints},
        // Points on one line outline no area to cross: a wall.
        {"four points on a line, folded back", {{0, 0, 0}, {3, 0, 0}, {1, 0, 0}, {2, 0, 0}}, 0, 0},
        {"a crossing outline 1 cm broad",
         {{0, 0, 0}, {3, 0.01f, 0}, {3, 0, 0}, {0, 0.01f, 0}},
         66,
         CObstaclePolyBlockDlg::kPoints},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CPointList outline;
        for (const CVector3D& p : c.points)
            outline.GetPoints().Add(p);
        // Set before Run, since the editor is built on the outline the obstacle has at that time.
        m_working.SetOutline(outline);
        MessageCapture messages;
        SetMessageTextTable(&m_messageTexts); // the capture's end clears it
        int focus = 0;
        const int result = Run(
            [&] {
                m_dialog->OnOK();
                // The focus shows where the user is sent: to the X field when points are missing,
                // to the list when the outline crosses itself.
                focus = FocusId();
            },
            ObstacleKind::PolygonBlock);
        EXPECT_EQ(result, c.message ? IDCANCEL : IDOK);
        if (c.message) {
            ASSERT_EQ(messages.boxes.size(), 1u);
            EXPECT_EQ(messages.boxes[0].text, m_messageTexts.GetText(c.message));
            EXPECT_EQ(focus, c.focus);
        }
    }
    CPointList two;
    two.GetPoints().Add(CVector3D(0, 0, 0));
    two.GetPoints().Add(CVector3D(2, 0, 0));
    m_working.SetOutline(two);
    Run(
        [this] {
            auto& dialog = static_cast<CObstaclePolyBlockDlg&>(*m_dialog);
            // Two points are the least an outline may have, so neither of them can be deleted.
            EXPECT_FALSE(dialog.GetDlgItem(CObstaclePolyBlockDlg::kDelete)->IsWindowEnabled());
            Type(CObstaclePolyBlockDlg::kPointX, "");
            // Insert needs a number in the field; with the X text empty there is no point to
            // insert.
            EXPECT_FALSE(dialog.GetDlgItem(CObstaclePolyBlockDlg::kInsert)->IsWindowEnabled());
            Type(CObstaclePolyBlockDlg::kPointX, "1");
            Type(CObstaclePolyBlockDlg::kPointY, "3");
            EXPECT_TRUE(dialog.GetDlgItem(CObstaclePolyBlockDlg::kInsert)->IsWindowEnabled());
            dialog.Points().SetCurSel(1);
            dialog.OnInsert(); // before the selected point
            // The new point takes place 1 and (2, 0) moves to place 2. The entry shows X and Y
            // with two decimals and a tab between them.
            EXPECT_EQ(dialog.Points().GetItemText(1), "1.00\t3.00");
            // With three points Delete works again. Removing (0, 0) leaves (1, 3) and (2, 0).
            dialog.Points().SetCurSel(0);
            // The key goes to the window with the focus, so the list must have it.
            dialog.Points().SetFocus();
            orv::testing::PressKey(VK_DELETE);
            // Lets the key's messages be handled before the step returns and Run cancels the
            // editor.
            orv::testing::ProcessEvents();
        },
        ObstacleKind::PolygonBlock);
    // The step never pressed OK, so Run cancelled: the points found here were written while
    // editing.
    const CListD3& points = m_working.GetOutline().GetPoints();
    ASSERT_EQ(points.GetCount(), 2);
    EXPECT_EQ(points.GetAt(0), CVector3D(1, 3, 0));
    EXPECT_EQ(points.GetAt(1), CVector3D(2, 0, 0));
}

// "x Tab y Return" in the fields of the point inserts the point, as Insert
// does, and the editor stays; the focus goes back to the first field with
// its text selected, so the next "x Tab y Return" inserts the next point.
TEST_F(ObstacleEditor, XTabYReturnInsertsPointAfterPoint) {
    CPointList two;
    two.GetPoints().Add(CVector3D(0, 0, 0));
    two.GetPoints().Add(CVector3D(2, 0, 0));
    m_working.SetOutline(two);
    bool stayed = true;
    const int result = Run(
        [&] {
            auto& dialog = static_cast<CObstaclePolyBlockDlg&>(*m_dialog);
            dialog.FocusControl(CObstaclePolyBlockDlg::kPointX);
            // The second round depends on the selection left by the first: typed over the selected
            // "1", "0.5" gives 0.5, while without the selection the digits would join the old
            // text.
            for (const std::string x : {"1", "0.5"}) {
                orv::testing::KeyClicks(x);
                orv::testing::KeyClick(VK_TAB);
                orv::testing::KeyClicks("3");
                orv::testing::KeyClick(VK_RETURN);
                // Keeps a false from either round, so an editor closed by the first Return is not
                // forgotten in the second.
                stayed = stayed && dialog.IsWindowVisible() != FALSE;
                EXPECT_EQ(FocusId(), CObstaclePolyBlockDlg::kPointX);
                int start = -1, end = -1;
                static_cast<CEdit*>(dialog.GetDlgItem(CObstaclePolyBlockDlg::kPointX))
                    ->GetSel(start, end);
                // A full selection runs from 0 to the length of the text: to 1 after "1" and to 3
                // after "0.5".
                EXPECT_EQ(start, 0);
                EXPECT_EQ(end, static_cast<int>(x.size())) << "the whole of " << x << " selected";
            }
            // The four points form an outline without crossings, so OK accepts it, and this is the
            // one thing that may close the editor.
            dialog.OnOK();
        },
        ObstacleKind::PolygonBlock);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(result, IDOK);
    const CListD3& points = m_working.GetOutline().GetPoints();
    // The typed points follow the two first ones, in the order they were entered.
    ASSERT_EQ(points.GetCount(), 4);
    EXPECT_EQ(points.GetAt(2), CVector3D(1, 3, 0));
    EXPECT_EQ(points.GetAt(3), CVector3D(0.5f, 3, 0));
}

TEST_F(ObstacleEditor, LiveEditingWritesTheObstacleAndTheViewListTurnsThePreview) {
    Run([this] {
        // The view list and the view types count differently: the editor opens in the top view,
        // entry 0 gives kView3D and entry 2 gives type 5.
        EXPECT_EQ(m_dialog->Monitor().GetViewType(), kViewTop);
        EXPECT_EQ(m_dialog->ViewList().GetCount(), 7);
        Type(kX, "2.5");
        Type(kTilt90, "90");
        // Not a number: the width must keep the 1 from SetUp.
        Type(kWidth, "abc");
        Type(kName, "Shelf");
        orv::testing::Click(m_dialog->GetDlgItem(kSymXY));
        Type(kXOrigin, "1");
        const int before = m_dialog->Monitor().GetViewType();
        m_dialog->SelectView(0);
        EXPECT_NE(m_dialog->Monitor().GetViewType(), before);
        EXPECT_EQ(m_dialog->Monitor().GetViewType(), kView3D);
        m_dialog->SelectView(2);
        EXPECT_EQ(m_dialog->Monitor().GetViewType(), 5) << "Front";
        // The axes come last and the working obstacle just before them; the wall tests below rely
        // on that order when they take the last but one.
        EXPECT_EQ(m_dialog->PreviewObjects().size(), 3u)
            << "the other obstacle, the working one and the axes";
    });
    // The editor was closed by Cancel, so these values can only have come from the live editing.
    EXPECT_FLOAT_EQ(m_working.GetPlacement().GetPosition().x, 2.5f);
    // The field takes degrees and the placement keeps radians: 90 becomes half of pi.
    EXPECT_NEAR(m_working.GetPlacement().GetTilt90(), kHalfPi, 1e-6);
    EXPECT_FLOAT_EQ(m_working.GetWidth(), 1) << "an invalid text changes nothing";
    EXPECT_EQ(m_working.GetName(), "Shelf");
    EXPECT_EQ(m_working.GetSymmetry(), 3);
    EXPECT_FLOAT_EQ(m_working.GetSymmetryOrigin().x, 1);
}

// One obstacle serves all four pictures: the radius is there for the pillars, the outline for the
// poly block, and Run changes the kind.
TEST_F(ObstacleEditor, PicturesOfTheEditors) {
    const std::string folder = ORV_EDIT_ROOM_LUM_TEST_OUTPUT;
    std::filesystem::create_directories(folder);
    m_working.SetRadius(0.5f);
    m_working.SetHeight(2);
    CPointList outline;
    for (const CVector3D& p :
         {CVector3D(0, 0, 0), CVector3D(3, 0, 0), CVector3D(3, 1, 0), CVector3D(1, 2, 0)})
        outline.GetPoints().Add(p);
    m_working.SetOutline(outline);
    for (const auto& picture : {std::pair{ObstacleKind::Block, "obstacle_block.png"},
                                std::pair{ObstacleKind::Pillar, "obstacle_pillar.png"},
                                std::pair{ObstacleKind::PolygonBlock, "obstacle_poly_block.png"},
                                std::pair{ObstacleKind::HalfPillar, "obstacle_half_pillar.png"}}) {
        const std::string file = picture.second;
        Run(
            [&] {
                // Lets pending paint messages be handled before the window is saved.
                orv::testing::ProcessEvents();
                EXPECT_TRUE(orv::testing::SaveWindowImage(m_dialog.get(), folder + "/" + file));
                // Compares the file just written, so the saving has to come first.
                EXPECT_MATCHES_REFERENCE(folder + "/" + file);
            },
            picture.first);
    }
}

// A poly block of two points is a wall: the preview draws it (in red, by
// the black pillar of the project) as the body of two corners at its foot
// and two at its height, from above as its line, in 3-D as its face.
TEST_F(ObstacleEditor, ThePreviewShowsAnOutlineOfTwoPointsAsAWall) {
    const std::string folder = ORV_EDIT_ROOM_LUM_TEST_OUTPUT;
    std::filesystem::create_directories(folder);
    m_working.SetHeight(2);
    CPointList two;
    two.GetPoints().Add(CVector3D(0, 0, 0));
    two.GetPoints().Add(CVector3D(3, 1, 0));
    m_working.SetOutline(two);
    const struct {
        int entry; // in the view list: 5 top, 0 3-D
        const char* file;
    } views[] = {{5, "obstacle_poly_block_wall_top.png"}, {0, "obstacle_poly_block_wall_3d.png"}};
    for (const auto& view : views) {
        const int entry = view.entry;
        const std::string file = view.file;
        Run(
            [&] {
                // The bodies below are asked for with the monitor's projection, so the view is
                // chosen first.
                m_dialog->SelectView(entry);
                orv::testing::ProcessEvents();
                // The last object is the axes, the one before it the working obstacle.
                const CDrawObj* working = m_dialog->PreviewObjects().end()[-2];
                // Guards the cast below: only an obstacle object has bodies.
                ASSERT_EQ(working->GetType(), kDrawObstacle);
                const std::vector<ObstacleBody> bodies =
                    static_cast<const CDrawObstacleObj*>(working)->Bodies(
                        *m_dialog->Monitor().GetProjection());
                ASSERT_EQ(bodies.size(), 1u);
                ASSERT_EQ(bodies[0].bottom.size(), 2u);
                // The second point raised by the height: (3, 1, 0) and 2 give (3, 1, 2).
                EXPECT_EQ(bodies[0].top[1], CVector3D(3, 1, 2));
                EXPECT_TRUE(orv::testing::SaveWindowImage(m_dialog.get(), folder + "/" + file));
                EXPECT_MATCHES_REFERENCE(folder + "/" + file);
            },
            ObstacleKind::PolygonBlock);
    }
}

// Points on one line, however many and in whatever order, and a sliver a
// fraction of a millimetre beside a line, are accepted as two points are,
// and the preview draws each as the wall between the extreme points (on
// the sliver's middle): the preview shows the two-point wall, pixel for
// pixel. The points stay as entered.
TEST_F(ObstacleEditor, TheEditorTakesPointsOnOneLineAsAWall) {
    const std::string folder = ORV_EDIT_ROOM_LUM_TEST_OUTPUT;
    std::filesystem::create_directories(folder);
    m_working.SetHeight(2);
    // "two" must stay first, because its preview is what the others are compared with. The slivers
    // start from the middle (1.5, 0.5) and go along (-1, 3) divided by the root of 10: for 0.5 mm
    // that is -0.000158 and 0.000474, which gives (1.4998419, 0.5004743).
    const struct {
        const char* name;
        std::vector<CVector3D> points; // the extreme ones (0, 0) and (3, 1)
    } outlines[] = {
        {"two", {{0, 0, 0}, {3, 1, 0}}},
        {"three in order", {{0, 0, 0}, {1.5f, 0.5f, 0}, {3, 1, 0}}},
        {"three folded back", {{0, 0, 0}, {3, 1, 0}, {1.5f, 0.5f, 0}}},
        {"four", {{1.5f, 0.5f, 0}, {3, 1, 0}, {0, 0, 0}, {0.6f, 0.2f, 0}}},
        {"five with a repeat",
         {{0, 0, 0}, {0.6f, 0.2f, 0}, {0.6f, 0.2f, 0}, {3, 1, 0}, {2.4f, 0.8f, 0}}},
        // The middle point 0.01, 0.1 and 0.5 mm off the line, square to it.
        {"sliver 0.01 mm", {{0, 0, 0}, {1.4999968f, 0.5000095f, 0}, {3, 1, 0}}},
        {"sliver 0.1 mm", {{0, 0, 0}, {1.4999684f, 0.5000949f, 0}, {3, 1, 0}}},
        {"sliver 0.5 mm", {{0, 0, 0}, {1.4998419f, 0.5004743f, 0}, {3, 1, 0}}},
    };
    // Filled by the first outline and kept as the picture for the rest.
    std::vector<COLORREF> twoPoints;
    for (const auto& outline : outlines) {
        SCOPED_TRACE(outline.name);
        CPointList points;
        for (const CVector3D& p : outline.points)
            points.GetPoints().Add(p);
        m_working.SetOutline(points);
        MessageCapture messages;
        std::vector<COLORREF> preview;
        const int result = Run(
            [&] {
                orv::testing::ProcessEvents();
                const CDrawObj* working = m_dialog->PreviewObjects().end()[-2];
                ASSERT_EQ(working->GetType(), kDrawObstacle);
                const std::vector<ObstacleBody> bodies =
                    static_cast<const CDrawObstacleObj*>(working)->Bodies(
                        *m_dialog->Monitor().GetProjection());
                ASSERT_EQ(bodies.size(), 1u);
                ASSERT_EQ(bodies[0].bottom.size(), 2u);
                // Corners may come in either order, so each is held against both ends. A wall on
                // the middle of the 0.5 mm sliver lies 0.25 mm off the line, just within the 0.3
                // mm allowed.
                for (const CVector3D& p : bodies[0].top)
                    EXPECT_TRUE((p - CVector3D(0, 0, 2)).Length() < 3e-4f ||
                                (p - CVector3D(3, 1, 2)).Length() < 3e-4f)
                        << p.x << ", " << p.y;
                int width = 0, height = 0;
                preview = orv::testing::WindowPixels(&m_dialog->Monitor(), &width, &height);
                // Two empty pictures would also be equal, so the comparison needs a monitor of
                // real size.
                EXPECT_GT(width * height, 10000);
                if (std::string(outline.name) == "three folded back") {
                    const std::string file = folder + "/obstacle_poly_block_wall_three_points.png";
                    EXPECT_TRUE(orv::testing::SaveWindowImage(m_dialog.get(), file));
                    EXPECT_MATCHES_REFERENCE(file);
                }
                // Last, as the pixels and the bodies can only be read while the editor is open.
                m_dialog->OnOK();
            },
            ObstacleKind::PolygonBlock);
        EXPECT_EQ(result, IDOK);
        EXPECT_TRUE(messages.boxes.empty());
        // The wall is only how the points are drawn: five points with a repeat remain five in the
        // obstacle.
        EXPECT_EQ(m_working.GetOutline().GetCount(), static_cast<int32_t>(outline.points.size()));
        if (twoPoints.empty())
            twoPoints = preview;
        else
            EXPECT_TRUE(preview == twoPoints) << "the preview differs from the two-point wall's";
    }
}

} // namespace
