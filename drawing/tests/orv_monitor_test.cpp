// The preview window of the editing dialogs: refitting with its margin,
// the quarter turn of the plan, the navigation buttons, the scroll bars,
// the keys it keeps and the ones it leaves to the dialog, the view of a
// room, and the clicks it hands to its owner.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "base/numbers.h"
#include "calc/room.h"
#include "drawing/draw_primitives.h"
#include "drawing/draw_room.h"
#include "drawing/orv_monitor.h"
#include "drawing/view_projection.h"
#include "platform/command_ids.h"
#include "platform/dialog.h"
#include "platform/resources.h"
#include "platform/testing/reference_picture.h"
#include "platform/testing/ui_driver.h"

using orv::testing::ClickAt;
using orv::testing::PressKey;
using orv::testing::ProcessEvents;

namespace {

// The resource id of the test dialog, then the controls the tests reach by id. The monitor takes
// over kPlaceholderId, so a focus check that expects this id means the monitor, not the hidden
// placeholder.
constexpr UINT kDialogId = 9200;
constexpr int kEditId = 9201;
constexpr int kPlaceholderId = 9202;
constexpr int kButtonId = 9203;

// A page that records the clicks the monitor sends it.
class ClickOwner : public CWnd {
public:
    // lParam carries a pointer to the clicked point. The point is copied while the message is
    // handled, so the record does not depend on the sender's storage afterwards. Other messages go
    // on to CWnd.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == kMonitorClickMessage) {
            ++clicks;
            flags = static_cast<UINT>(wParam);
            point = *reinterpret_cast<const CPoint*>(lParam);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
    int clicks = 0;
    UINT flags = 0;
    CPoint point;
};

// Each test starts with a 4 × 6 × 3 m room shown in a live, active dialog, with the monitor
// already painted once and therefore fitted. Tests that check a refit first drop the fit and then
// call Paint().
class Monitor : public ::testing::Test {
protected:
    void SetUp() override {
        // A static local is initialised once per process, so the folder is added a single time
        // although SetUp runs for every test. It stands ahead of the dialog's creation.
        static const bool added = [] {
            AddResourceFolder(ORV_DRAWING_TEST_DATA);
            return true;
        }();
        (void)added;
        m_room.SetWidth(4);
        m_room.SetLength(6);
        m_room.SetHeight(3);
        m_room.SetWorkingPlaneHeight(0.8f);
        // The array holds pointers to the fixture's own members. It is declared before m_dialog
        // and m_monitor, and members are destroyed in reverse order, so the objects outlive the
        // windows that draw them.
        m_objects = {&m_roomObj, &m_hairlines};
        ASSERT_TRUE(m_dialog.Create(kDialogId));
        m_dialog.ShowWindow(SW_SHOW);
        // Keyboard focus belongs to the active window, so the Tab, arrow and click tests depend on
        // this.
        ASSERT_TRUE(orv::testing::ActivateWindow(&m_dialog));
        // The embedding of every dialog: the monitor takes the place and id
        // of the hidden placeholder.
        CWnd* placeholder = m_dialog.GetDlgItem(kPlaceholderId);
        CRect place;
        placeholder->GetWindowRect(&place);
        ASSERT_TRUE(CreateMonitorOverPlaceholder(m_monitor, &m_dialog, kPlaceholderId));
        CRect rect;
        m_monitor.GetWindowRect(&rect);
        // The scroll bars stand inside the placeholder's rectangle, right
        // and below the picture.
        EXPECT_EQ(rect.TopLeft(), place.TopLeft());
        EXPECT_LT(rect.right, place.right);
        EXPECT_LT(rect.bottom, place.bottom);
        EXPECT_FALSE(placeholder->IsWindowVisible());
        m_monitor.SetObjects(&m_objects);
        // The reset only marks the view as unfitted; the fit itself is made by the paint that
        // follows.
        m_monitor.ResetFit();
        Paint();
    }
    void TearDown() override { m_dialog.DestroyWindow(); }

    // UpdateWindow paints the invalidated area at once, and ProcessEvents then handles what is
    // still queued, so a test can read the fit or the pixels right after this call.
    void Paint() {
        m_monitor.Invalidate();
        m_monitor.UpdateWindow();
        ProcessEvents();
    }
    // A larger value means that more of the scene fits in the window: a room ten times as large
    // gives a larger scale, not a smaller one.
    float Scale() {
        CDC* dc = m_monitor.GetDC();
        const float n = m_monitor.GetProjection()->GetScale(dc);
        m_monitor.ReleaseDC(dc);
        return n;
    }
    // The scale a fresh projection of the monitor's kind and direction
    // fits the objects with in the monitor's client area.
    float FittedScale() {
        // The fresh projection takes its kind, direction and client rectangle from the monitor but
        // does its own fit, without the monitor's margin. Comparing it with Scale() thus isolates
        // the margin factor.
        CViewProjection fresh;
        fresh.SetKind(m_monitor.GetProjection()->GetKind());
        fresh.SetTransform(m_monitor.GetProjection()->GetViewPlacement());
        CDC* dc = m_monitor.GetDC();
        CRect client;
        m_monitor.GetClientRect(&client);
        fresh.SetDeviceRect(dc, client);
        fresh.FitToScene(dc, m_objects, 0, {}, {});
        const float n = fresh.GetScale(dc);
        m_monitor.ReleaseDC(dc);
        return n;
    }
    // Gives -1 when no window has the focus, which matches none of the control ids.
    int FocusId() {
        CWnd* focus = CWnd::GetFocus();
        return focus ? focus->GetDlgCtrlID() : -1;
    }
    // Returns a reference, so a test that needs the view from before a move stores a copy first.
    const CPlacement& View() { return m_monitor.GetProjection()->GetViewPlacement(); }

    CRoom m_room;
    CDrawRoomObj m_roomObj{&m_room, 1, 1, RGB(0, 0, 0), RGB(255, 0, 0)};
    CDrawHairlineObj m_hairlines{RGB(192, 192, 192)};
    CDrawObjArray m_objects;
    CDialog m_dialog;
    COrvMonitor m_monitor;
};

TEST_F(Monitor, ChangedContentsAreRefittedAtTheNextPaintWithAMargin) {
    ASSERT_TRUE(m_monitor.IsFitted());
    // The margin is a factor of 1.2 on the tight fit: a fitted scale of 50 would be shown at 60.
    // The tolerance is a thousandth of the scale, so it holds for the small and the large room
    // alike.
    EXPECT_NEAR(Scale(), 1.2f * FittedScale(), 1e-3f * Scale());
    const float before = Scale();

    // Navigation keeps the fit: the scale stays until the dialog resets it.
    m_room.SetWidth(40);
    m_room.SetLength(60);
    m_monitor.ExecuteCommand(2);
    Paint();
    EXPECT_FLOAT_EQ(Scale(), before);

    m_monitor.ResetFit();
    EXPECT_FALSE(m_monitor.IsFitted());
    Paint();
    EXPECT_TRUE(m_monitor.IsFitted());
    EXPECT_NEAR(Scale(), 1.2f * FittedScale(), 1e-3f * Scale());
    EXPECT_GT(Scale(), 5.0f * before) << "ten times the room, about ten times the scale";
}

TEST_F(Monitor, PageUpTwiceReturnsToTheFirstPlanOrientationRefittingEachTime) {
    const double rot = View().GetRot();
    const int states[] = {0, 1};
    // The turns are measured from the starting view, not from the previous press: a quarter turn
    // after the first key, none after the second.
    const double turns[] = {kPi / 2, 0.0};
    for (int i = 0; i < 2; ++i) {
        PressKey(VK_TAB, true); // from the button back to the monitor
        m_monitor.SetFocus();
        m_monitor.HandleKey(VK_PRIOR, 1);
        EXPECT_EQ(m_monitor.GetPlanRotation(), states[i]) << i;
        EXPECT_FALSE(m_monitor.IsFitted()) << i;
        // The remainder brings the difference into -π to π, so angles a full turn apart count as
        // equal. A view turned by -3π/2 instead of π/2 differs by -2π, which becomes 0.
        EXPECT_NEAR(std::remainder(View().GetRot() - rot - turns[i], 2 * kPi), 0.0, 1e-9) << i;
        Paint();
        EXPECT_TRUE(m_monitor.IsFitted()) << i;
    }
}

TEST_F(Monitor, NavigationButtonsMoveTheViewAsTheirKeys) {
    m_monitor.SetViewType(kView3D);
    // Changing the view type drops the fit. Without this paint the check in the loop that
    // navigation keeps the fit could not hold.
    Paint();
    struct Change {
        int index;
        int zoom;    // sign of the zoom change
        int x, y, z; // sign of the change of the room corner in view coordinates
        int rot, tilt0, tilt90;
    };
    // Panning moves the eye: a pan to the left shows the scene further right.
    const Change table[] = {
        {0, 1, 0, 0, 0, 0, 0, 0},   {1, -1, 0, 0, 0, 0, 0, 0},  {2, 0, 1, 0, 0, 0, 0, 0},
        {3, 0, -1, 0, 0, 0, 0, 0},  {4, 0, 0, -1, 0, 0, 0, 0},  {5, 0, 0, 1, 0, 0, 0, 0},
        {6, 0, 0, 0, 1, 0, 0, 0},   {7, 0, 0, 0, -1, 0, 0, 0},  {9, 0, 0, 0, 0, 1, 0, 0},
        {10, 0, 0, 0, 0, -1, 0, 0}, {11, 0, 0, 0, 0, 0, -1, 0}, {12, 0, 0, 0, 0, 0, 1, 0},
        {13, 0, 0, 0, 0, 0, 0, 1},  {14, 0, 0, 0, 0, 0, 0, -1},
    };
    // Differences below 1e-6 count as no change, so rounding noise does not pass for a movement.
    // Only directions are compared, not step sizes.
    auto sign = [](double d) { return std::abs(d) < 1e-6 ? 0 : (d > 0 ? 1 : -1); };
    const CVector3D corner(0, 0, 0);
    // The rows run one after the other on the same view, so each is compared with the state just
    // before its own command. Index 8 is left out because it resets the view.
    for (const Change& c : table) {
        CViewProjection* p = m_monitor.GetProjection();
        const float zoom = p->GetZoom();
        const CVector3D v = p->ToView(corner);
        const CPlacement before = View();
        m_monitor.ExecuteCommand(c.index);
        const CVector3D w = p->ToView(corner);
        const bool turned = c.rot || c.tilt0 || c.tilt90;
        EXPECT_EQ(sign(p->GetZoom() - zoom), c.zoom) << c.index;
        // A turn or tilt also shifts the corner in view coordinates, so the zeros for x, y and z
        // in those rows are not expectations and are skipped.
        if (!turned) {
            EXPECT_EQ(sign(w.x - v.x), c.x) << c.index;
            EXPECT_EQ(sign(w.y - v.y), c.y) << c.index;
            EXPECT_EQ(sign(w.z - v.z), c.z) << c.index;
        }
        EXPECT_EQ(sign(View().GetRot() - before.GetRot()), c.rot) << c.index;
        EXPECT_EQ(sign(View().GetTilt0() - before.GetTilt0()), c.tilt0) << c.index;
        EXPECT_EQ(sign(View().GetTilt90() - before.GetTilt90()), c.tilt90) << c.index;
        EXPECT_TRUE(m_monitor.IsFitted()) << c.index << ": navigation keeps the fit";
    }
    // Reset (8) goes back to the front view of the perspective; other
    // indexes change nothing.
    m_monitor.ExecuteCommand(8);
    EXPECT_TRUE(m_monitor.GetProjection()->IsSideTilt());
    EXPECT_NEAR(View().GetRot(), 0.0, 1e-9);
    const CPlacement before = View();
    for (int index : {-1, 15, 99})
        m_monitor.ExecuteCommand(index);
    EXPECT_EQ(View().GetPosition(), before.GetPosition());
    EXPECT_EQ(View().GetRot(), before.GetRot());
}

TEST_F(Monitor, DraggingTheThumbOnlyMovesItUntilItIsReleased) {
    CViewProjection* p = m_monitor.GetProjection();
    const int start = p->GetScrollPosX();
    const CVector3D eye = View().GetPosition();
    // The low word holds the scroll code and the high word the thumb position. Tracking to 800 and
    // 850 must leave both the eye and the reported position alone; only the release at 850 moves
    // them.
    m_monitor.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, 800));
    m_monitor.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, 850));
    EXPECT_EQ(View().GetPosition(), eye);
    EXPECT_EQ(p->GetScrollPosX(), start);
    m_monitor.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 850));
    EXPECT_NEAR(p->GetScrollPosX(), 850, 1);
    m_monitor.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 300));
    EXPECT_NEAR(p->GetScrollPosY(), 300, 1);
    // Line and page steps pan by one and by ten steps.
    const float x = p->ToView(CVector3D()).x;
    m_monitor.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_LINERIGHT, 0));
    const float line = x - p->ToView(CVector3D()).x;
    m_monitor.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_PAGERIGHT, 0));
    const float page = x - line - p->ToView(CVector3D()).x;
    EXPECT_GT(line, 0.0f);
    EXPECT_NEAR(page, 10 * line, 1e-3f * page);
}

TEST_F(Monitor, TabLeavesTheMonitorWhileTheArrowsPanIt) {
    m_dialog.GetDlgItem(kEditId)->SetFocus();
    PressKey(VK_TAB);
    ASSERT_EQ(FocusId(), kPlaceholderId) << "the monitor is a tab stop";
    EXPECT_TRUE(m_monitor.HasFocus());
    const CVector3D eye = View().GetPosition();
    // Left and up come before right and down, so each pan is undone by its opposite and the eye
    // ends where it began, up to float rounding. The focus check shows that the dialog does not
    // use the arrows to change controls.
    for (UINT key : {VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN}) {
        const CVector3D before = View().GetPosition();
        PressKey(key);
        EXPECT_EQ(FocusId(), kPlaceholderId) << key;
        EXPECT_NE(View().GetPosition(), before) << key;
    }
    EXPECT_LT((View().GetPosition() - eye).Length(), 1e-4f) << "four arrows, back where it was";
    PressKey(VK_TAB);
    EXPECT_EQ(FocusId(), kButtonId);
    EXPECT_FALSE(m_monitor.HasFocus());
    // The second argument reverses Tab, so the focus goes from the button back to the monitor.
    PressKey(VK_TAB, true);
    EXPECT_EQ(FocusId(), kPlaceholderId);
}

TEST_F(Monitor, PerspectiveOfARoomLooksFromTheFront) {
    m_monitor.SetViewType(kView3D);
    EXPECT_TRUE(m_monitor.GetProjection()->IsPerspective());
    // Level and straight ahead: the front view's angles.
    EXPECT_TRUE(m_monitor.GetProjection()->IsSideTilt());
    EXPECT_NEAR(View().GetRot(), 0.0, 1e-9);
    EXPECT_FALSE(m_monitor.IsFitted());

    CDrawObjArray noRoom{&m_hairlines};
    m_monitor.SetObjects(&noRoom);
    // The direction of the 3D view is chosen when the type is set, from the objects present then,
    // so the type is set again after the array was exchanged.
    m_monitor.SetViewType(kView3D);
    EXPECT_FALSE(m_monitor.GetProjection()->IsSideTilt()) << "looks down at the scene";
    EXPECT_EQ(m_monitor.GetProjection()->GetViewType(), kView3D);
    m_monitor.SetViewType(kViewLeft);
    EXPECT_FALSE(m_monitor.GetProjection()->IsPerspective());
    EXPECT_EQ(m_monitor.GetProjection()->GetViewType(), kViewLeft);
    // noRoom ends with this test body while the monitor lives on in the fixture, so the monitor
    // gets the longer-lived array back.
    m_monitor.SetObjects(&m_objects);
}

TEST_F(Monitor, ViewTypeBeforeTheObjectsAndPaintWithoutThem) {
    // This monitor never gets an object array. Its view type must still be kept, and painting must
    // leave a white picture and no fit.
    COrvMonitor bare;
    bare.SetViewType(kView3D); // before the objects and the window
    EXPECT_EQ(bare.GetProjection()->GetViewType(), kView3D);
    CRect rect(10, 10, 110, 90);
    ASSERT_TRUE(bare.Create(rect, &m_dialog, 9299));
    bare.UpdateWindow();
    ProcessEvents();
    EXPECT_FALSE(bare.IsFitted()) << "nothing to fit";
    EXPECT_EQ(orv::testing::WindowPixel(&bare, 40, 40), RGB(255, 255, 255));
    bare.DestroyWindow();
}

TEST_F(Monitor, AClickSendsThePointToTheOwnerPage) {
    ClickOwner owner;
    // The owner is created without WS_VISIBLE: it only has to receive messages, not be seen.
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), "", WS_CHILD, CRect(0, 0, 5, 5),
                               &m_dialog, 9298));
    ClickAt(&m_monitor, 30, 40); // without an owner: only the focus
    EXPECT_EQ(owner.clicks, 0);
    EXPECT_TRUE(m_monitor.HasFocus());
    // Moves the focus away again, so that the focus check after the second click proves something
    // about that click.
    m_dialog.GetDlgItem(kEditId)->SetFocus();
    m_monitor.SetOwnerPage(&owner);
    ClickAt(&m_monitor, 30, 40);
    EXPECT_EQ(owner.clicks, 1);
    EXPECT_EQ(owner.point, CPoint(30, 40));
    EXPECT_TRUE(owner.flags & MK_LBUTTON);
    EXPECT_EQ(FocusId(), kPlaceholderId);
    // The owner is a local of this test and the monitor outlives it, so the link is cut before the
    // owner's window is destroyed.
    m_monitor.SetOwnerPage(nullptr);
    owner.DestroyWindow();
}

TEST_F(Monitor, PictureOfARoomWithItsFocusFrame) {
    m_monitor.SetViewType(kView3D);
    m_monitor.SetFocus();
    Paint();
    CRect client;
    m_monitor.GetClientRect(&client);
    // The pixel at the left edge, halfway down, lies on the focus frame: black while the monitor
    // has the focus, and white again at the end once the edit field has taken it.
    EXPECT_EQ(orv::testing::WindowPixel(&m_monitor, 0, client.Height() / 2), RGB(0, 0, 0));
    std::filesystem::create_directories(ORV_DRAWING_TEST_OUTPUT);
    EXPECT_TRUE(orv::testing::SaveWindowImage(&m_dialog, std::string(ORV_DRAWING_TEST_OUTPUT) +
                                                             "/monitor_room_3d.png"));
    EXPECT_MATCHES_REFERENCE(std::string(ORV_DRAWING_TEST_OUTPUT) + "/monitor_room_3d.png");
    m_dialog.GetDlgItem(kEditId)->SetFocus();
    Paint();
    EXPECT_EQ(orv::testing::WindowPixel(&m_monitor, 0, client.Height() / 2), RGB(255, 255, 255));
}

} // namespace
