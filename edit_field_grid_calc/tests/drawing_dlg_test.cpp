// The drawing editors: OK as one ordered table of inputs per kind with the
// message and the focus each refusal gives, live editing of the working
// copy (kept while a field is invalid, dropped by Cancel), the arc's
// angles when it opens, the rotation's spin, the preview's scene, loaded
// lines with too few points, and pictures of the four editors.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/numbers.h"
#include "controls/tests/message_capture.h"
#include "drawing/draw_obj.h"
#include "drawing/view_projection.h"
#include "edit_field_grid_calc/drawing_dlg.h"
#include "edit_field_grid_calc/drawing_values.h"
#include "edit_field_grid_calc/tests/drawing_fixture.h"
#include "model/drawing.h"
#include "platform/testing/reference_picture.h"
#include "platform/testing/ui_driver.h"
#include "project/proj_data.h"

using orv::testing::PostTask;

namespace {

// Factor from degrees, which the edits show, to radians, which the drawings store.
constexpr double kRadians = kRadPerDeg;

// Name edits and the numeric edits in the order OK checks them.
constexpr int kRectName = 5006, kRectX = 5012, kRectY = 5013, kRectLength = 5009, kRectWidth = 5011,
              kRectRot = 5010;
// The ids between these two are written as numbers in the table below: 5035 to 5037 are A's X, Y
// and Z, 5038 to 5040 are B's.
constexpr int kLineName = 5032, kLineAX = 5035, kLineBZ = 5040;
constexpr int kArcName = 5050, kArcX = 5056, kArcRadius = 5054, kArcStart = 5055, kArcEnd = 5053;
constexpr int kTextName = 5073, kTextText = 5074, kTextX = 5077, kTextZ = 5079;
// Negative, so that it cannot be mistaken for a message number or for 0, which stands for no
// message.
constexpr int kOwnMessage = -1;

// Opens the editor that fits a drawing's kind, runs a step inside its modal loop and sees to it
// that the dialog ends. The model's check is replaced by a lambda that counts its calls, notes the
// name it was given and answers m_verdict. The tests compare that count with the drawing passed
// in, which the editor may alter only after an accepted OK.
class DrawingEditor : public DrawingFixture {
protected:
    void SetUp() override {
        // The base fixture comes first, because the extra drawing is added to the project it
        // provides.
        DrawingFixture::SetUp();
        // A name of the full 24 characters, to be met again.
        ASSERT_NE(AddDrawing("Twenty-four characters!!", DrawingKind::Arc), nullptr);
    }
    void TearDown() override {
        m_dialog.reset();
        DrawingFixture::TearDown();
    }

    // Picks the editor class from the target's kind. Run uses the result without testing it, so
    // the target must have one of these four kinds.
    std::unique_ptr<CDrawingKindDlg> Make(CDrawing& target, int mode) {
        // The verdict is read at the time of the call, so a test may set it at any point before
        // OK.
        DrawingEditCheck check = [this](const CDrawing& drawing) {
            ++m_checks;
            m_checked = drawing.GetName();
            return m_verdict;
        };
        switch (static_cast<DrawingKind>(target.GetKind())) {
        case DrawingKind::Rectangle:
            return std::make_unique<CDrawingRectDlg>(&target, check, &Project(), mode, nullptr);
        case DrawingKind::Line:
            return std::make_unique<CDrawingLineDlg>(&target, check, &Project(), mode, nullptr);
        case DrawingKind::Arc:
            return std::make_unique<CDrawingCircleDlg>(&target, check, &Project(), mode, nullptr);
        case DrawingKind::Text:
            return std::make_unique<CDrawingTextDlg>(&target, check, &Project(), mode, nullptr);
        }
        return nullptr;
    }
    // Runs the editor on the target; the step runs inside it, and the
    // editor is cancelled afterwards unless the model's check let it end.
    int Run(CDrawing& target, int mode, const std::function<void(CDrawingKindDlg&)>& step) {
        m_dialog = Make(target, mode);
        PostTask([this, step] {
            orv::testing::ActivateWindow(m_dialog.get());
            // The counter keeps rising over several runs in one test, so only its growth during
            // this step tells whether OK reached the check.
            const int checks = m_checks;
            step(*m_dialog);
            // An accepted check means that OnOK has already ended the dialog. In the other cases,
            // such as a bad field or a verdict of 0, it is still open and DoModal would not return
            // without this.
            if (!(m_checks > checks && m_verdict))
                m_dialog->EndDialog(IDCANCEL);
        });
        return m_dialog->DoModal();
    }
    // The field must hold a number at its start, since std::stod throws on text such as "abc" or
    // an empty edit.
    double Shown(int id) { return std::stod(TextOf(m_dialog.get(), id)); }

    std::unique_ptr<CDrawingKindDlg> m_dialog;
    int m_checks = 0;
    int m_verdict = 1;
    // The name in the drawing last handed to the check, which an accepted target must then carry.
    std::string m_checked;
};

// One attempt at OK: what is typed, what the model would answer, and the outcome expected. verdict
// matters only where message is 0, because a field that is refused keeps the model's check from
// being called.
struct OkCase {
    const char* what;
    // Typed in this order, which need not be the order of checking. Cases with two bad fields show
    // which of them OK meets first.
    std::vector<std::pair<int, std::string>> typed;
    int verdict; // the model's check
    int message; // 0 none, kOwnMessage the edit's own, else the number
    int focus;   // control focused after a refusal, 0 for not checked
};

struct KindCases {
    DrawingKind kind;
    std::vector<OkCase> cases;
};

// One character over the longest accepted length of 24. It has to stay above the tables, which
// copy it: objects in one source file are initialised in the order they are defined.
const std::string k25 = "Twenty-five characters!!!";

// The name is checked first, then a text drawing's text, then the numbers. In the rectangle's case
// with a bad length and a bad Y, the length is typed last, yet the focus goes to Y, which is
// checked earlier. Each kind has its own name messages, four apart: 116 for an unusable name and
// 120 for one in use on rectangles, 117 and 121 on lines, 118 and 122 on arcs, 119 and 123 on
// texts.
const KindCases kOkTables[] = {
    {DrawingKind::Rectangle,
     {
         {"sizes and rotation at their bounds",
          {{kRectX, "-1000"}, {kRectLength, "2000"}, {kRectWidth, "0"}, {kRectRot, "-360"}},
          1,
          0,
          0},
         {"empty name before a bad field", {{kRectName, ""}, {kRectX, "x"}}, 1, 116, kRectName},
         {"blank name", {{kRectName, "   "}}, 1, 116, kRectName},
         {"25 characters", {{kRectName, k25}}, 1, 116, kRectName},
         {"another drawing's name", {{kRectName, "Label"}, {kRectX, "x"}}, 1, 120, kRectName},
         {"all 24 characters of another name",
          {{kRectName, "Twenty-four characters!!"}},
          1,
          120,
          kRectName},
         {"X beyond 1000", {{kRectX, "1000.01"}}, 1, kOwnMessage, kRectX},
         {"Y not a number after a bad length",
          {{kRectY, "-"}, {kRectLength, "-1"}},
          1,
          kOwnMessage,
          kRectY},
         {"rotation beyond 360", {{kRectRot, "361"}}, 1, kOwnMessage, kRectRot},
         {"an empty width", {{kRectWidth, ""}}, 1, kOwnMessage, kRectWidth},
         {"refused by the model", {{kRectX, "50"}}, 0, 0, 0},
     }},
    {DrawingKind::Line,
     {
         {"A equal to B",
          {{kLineAX, "1"}, {5036, "1"}, {5037, "0"}, {5038, "1"}, {5039, "1"}, {kLineBZ, "0"}},
          1,
          0,
          0},
         {"empty name", {{kLineName, ""}}, 1, 117, kLineName},
         {"another drawing's name", {{kLineName, "Frame"}}, 1, 121, kLineName},
         {"B's Z beyond -1000", {{kLineBZ, "-1000.5"}}, 1, kOwnMessage, kLineBZ},
         {"refused by the model", {}, 0, 0, 0},
     }},
    {DrawingKind::Arc,
     {
         {"a half circle", {{kArcStart, "-90"}, {kArcEnd, "90"}, {kArcRadius, "2"}}, 1, 0, 0},
         {"blank name", {{kArcName, " "}}, 1, 118, kArcName},
         {"another drawing's name", {{kArcName, "Frame"}}, 1, 122, kArcName},
         {"radius below 0 before a bad end",
          {{kArcRadius, "-0.5"}, {kArcEnd, "400"}},
          1,
          kOwnMessage,
          kArcRadius},
         {"end angle beyond 360", {{kArcEnd, "400"}}, 1, kOwnMessage, kArcEnd},
         {"centre X not a number", {{kArcX, "abc"}}, 1, kOwnMessage, kArcX},
     }},
    {DrawingKind::Text,
     {
         {"an empty text", {{kTextText, ""}}, 1, 0, 0},
         {"a text of 24 characters", {{kTextText, "Twenty-four characters!!"}}, 1, 0, 0},
         {"25 characters of name", {{kTextName, k25}}, 1, 119, kTextName},
         {"another drawing's name", {{kTextName, "Label"}}, 1, 123, kTextName},
         {"a text too long before a bad field",
          {{kTextText, k25}, {kTextX, "x"}},
          1,
          124,
          kTextText},
         {"Z beyond 1000", {{kTextZ, "1001"}}, 1, kOwnMessage, kTextZ},
     }},
};

TEST_F(DrawingEditor, OkChecksInOrderForEveryKind) {
    for (const KindCases& table : kOkTables) {
        for (const OkCase& c : table.cases) {
            SCOPED_TRACE(testing::Message() << static_cast<int>(table.kind) << ": " << c.what);
            // A new target for each case, so that no accepted edit reaches the next one. It is not
            // part of the project, which is why its own name cannot clash there.
            CDrawing target;
            target.SetKind(table.kind);
            target.SetName("Edited");
            if (table.kind == DrawingKind::Line)
                CompleteLinePoints(target);
            MessageCapture messages;
            SetMessageTextTable(&m_messageTexts); // the capture's end clears it
            m_verdict = c.verdict;
            const int checks = m_checks;
            int focus = 0;
            const int result = Run(target, kDrawingAdd, [&](CDrawingKindDlg& dialog) {
                for (const auto& [id, text] : c.typed)
                    Type(&dialog, id, text);
                dialog.OnOK();
                // Read right after OK, while the dialog is still open; Run cancels it as soon as
                // the step is over.
                focus = FocusId();
            });
            // A case without a message can still be refused, by a verdict of 0. It then ends in
            // IDCANCEL although no box was shown.
            const bool accepted = c.message == 0 && c.verdict;
            EXPECT_EQ(result, accepted ? IDOK : IDCANCEL);
            EXPECT_EQ(m_checks > checks, c.message == 0) << "the model checks only what passed";
            if (c.message == 0) {
                EXPECT_TRUE(messages.boxes.empty());
            } else {
                ASSERT_EQ(messages.boxes.size(), 1u);
                // For an edit's own message the test settles for one box and the right focus, and
                // leaves the wording open.
                if (c.message != kOwnMessage) {
                    EXPECT_EQ(messages.boxes[0].text, Err(c.message));
                }
                EXPECT_EQ(focus, c.focus);
            }
            EXPECT_EQ(target.GetName(), accepted ? m_checked : "Edited")
                << "the target takes the edit only after OK";
        }
    }
}

// An unchanged name is found in the project, but on the drawing being edited, so it must not count
// as taken. The same name typed for another drawing is refused in the table above.
TEST_F(DrawingEditor, TheTargetKeepsItsOwnNameAndTakesEveryField) {
    CDrawing& frame = *Drawing(0);
    ASSERT_EQ(frame.GetName(), "Frame");
    const int result = Run(frame, kDrawingChange, [&](CDrawingKindDlg& dialog) {
        EXPECT_EQ(dialog.GetWindowText(), Dlg(675)) << "the change caption";
        Type(&dialog, kRectX, "1.5");
        Type(&dialog, kRectLength, "3");
        Type(&dialog, kRectRot, "45");
        dialog.OnOK();
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(frame.GetName(), "Frame");
    EXPECT_FLOAT_EQ(frame.GetPlacement().GetPosition().x, 1.5f);
    // What the editor calls length is kept as the drawing's height, and its width as the width.
    EXPECT_FLOAT_EQ(frame.GetHeight(), 3);
    EXPECT_FLOAT_EQ(frame.GetWidth(), 2) << "an untouched field keeps its value";
    // The angle has gone from text through degrees to radians, hence the tolerance.
    EXPECT_NEAR(frame.GetPlacement().GetRot(), 45 * kRadians, 1e-6);
    // The edit is written into the existing object, so pointers to it stay good.
    EXPECT_EQ(Project().GetDrawings().GetAt(0), &frame);
}

// The fields are taken over together or not at all. While Y reads "abc", the new X of 4 and length
// of 7 wait and the working copy stays at X 2 and height 1. Once Y is valid again, both arrive
// with it.
TEST_F(DrawingEditor, LiveChangesStopAtAnInvalidFieldAndCancelDropsThem) {
    CDrawing& frame = *Drawing(0);
    // A full copy made before the editor opens, to compare with after Cancel.
    const CDrawing before(frame);
    const int result = Run(frame, kDrawingChange, [&](CDrawingKindDlg& dialog) {
        Type(&dialog, kRectX, "2");
        EXPECT_FLOAT_EQ(dialog.Working().GetPlacement().GetPosition().x, 2);
        Type(&dialog, kRectY, "abc");
        Type(&dialog, kRectX, "4");
        Type(&dialog, kRectLength, "7");
        EXPECT_FLOAT_EQ(dialog.Working().GetPlacement().GetPosition().x, 2)
            << "the last valid state while Y is invalid";
        EXPECT_FLOAT_EQ(dialog.Working().GetHeight(), 1);
        Type(&dialog, kRectY, "1");
        EXPECT_FLOAT_EQ(dialog.Working().GetPlacement().GetPosition().x, 4);
        EXPECT_FLOAT_EQ(dialog.Working().GetHeight(), 7);
        Type(&dialog, kRectName, "Renamed");
        EXPECT_EQ(dialog.Working().GetName(), "Frame") << "the name is taken only on OK";
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(frame.GetName(), before.GetName());
    EXPECT_EQ(frame.GetPlacement().GetPosition(), before.GetPlacement().GetPosition());
    EXPECT_EQ(frame.GetHeight(), before.GetHeight());
}

TEST_F(DrawingEditor, AZoomLastsUntilTheNextValueChange) {
    Run(*Drawing(0), kDrawingChange, [&](CDrawingKindDlg& dialog) {
        // Lets the preview handle its pending events before its projection and the fitted zoom are
        // read.
        orv::testing::ProcessEvents();
        const CViewProjection* projection = dialog.Monitor().GetProjection();
        ASSERT_NE(projection, nullptr);
        const float fitted = projection->GetZoom();
        dialog.OnZoomIn();
        orv::testing::ProcessEvents();
        const float zoomedIn = projection->GetZoom();
        EXPECT_GT(zoomedIn, fitted);
        // Two steps out after one step in, so the zoom is left changed and the refit below has
        // something to undo.
        dialog.OnZoomOut();
        dialog.OnZoomOut();
        orv::testing::ProcessEvents();
        EXPECT_LT(projection->GetZoom(), zoomedIn);
        // The equality check after this relies on the new Y leaving the fitted zoom as it was.
        Type(&dialog, kRectY, "1.5");
        orv::testing::ProcessEvents();
        EXPECT_FLOAT_EQ(projection->GetZoom(), fitted) << "refitted to the scene";
    });
}

// An arc stores the angle it sweeps, not its end. 200 to 300 is a sweep of 100 degrees; on
// reopening, the start reads 200 - 360 = -160 and the end -160 + 100 = -60.
TEST_F(DrawingEditor, ArcAnglesWhenOpened) {
    CDrawing arc;
    arc.SetKind(DrawingKind::Arc);
    arc.SetName("Arc");
    // A full turn, which the editor shows as 0 to 360 and not as an empty arc from 0 to 0.
    arc.SetAngle(static_cast<float>(kTwoPi)); // a new arc
    Run(arc, kDrawingAdd, [&](CDrawingKindDlg& dialog) {
        EXPECT_EQ(dialog.GetWindowText(), Dlg(192));
        EXPECT_EQ(Shown(kArcStart), 0);
        EXPECT_EQ(Shown(kArcEnd), 360);
        Type(&dialog, kArcStart, "200");
        Type(&dialog, kArcEnd, "300");
        dialog.OnOK();
    });
    Run(arc, kDrawingChange, [&](CDrawingKindDlg&) {
        EXPECT_EQ(Shown(kArcStart), -160) << "the start kept within -180..180";
        EXPECT_EQ(Shown(kArcEnd), -60);
    });
    EXPECT_NEAR(arc.GetAngle(), 100 * kRadians, 1e-6);
}

TEST_F(DrawingEditor, TheRotationSpinStepsBy2Degrees) {
    CDrawing& frame = *Drawing(0);
    Run(frame, kDrawingChange, [&](CDrawingKindDlg& dialog) {
        Type(&dialog, kRectRot, "10");
        // A point near the top edge of the spin, where a click counts upwards: 10 becomes 12. The
        // working copy must follow as it does after typing.
        orv::testing::ClickAt(dialog.GetDlgItem(CDrawingRectDlg::kSpin), 2, 1);
        EXPECT_EQ(Shown(kRectRot), 12);
        EXPECT_NEAR(dialog.Working().GetPlacement().GetRot(), 12 * kRadians, 1e-6);
    });
}

TEST_F(DrawingEditor, ThePreviewShowsTheSceneAndTheWorkingCopyLast) {
    CDrawing& frame = *Drawing(0);
    const int fields = Project().GetFields().GetCount();
    // The drawing being edited is left out of the others, because its working copy is drawn in its
    // place; it would otherwise appear twice.
    const int others = Project().GetDrawings().GetCount() - 1;
    Run(frame, kDrawingChange, [&](CDrawingKindDlg& dialog) {
        const CDrawObjArray& objects = dialog.PreviewObjects();
        ASSERT_EQ(static_cast<int>(objects.size()), 1 + 1 + fields + others + 1)
            << "rulers, room, fields, the other drawings, the working copy";
        EXPECT_EQ(objects.front()->GetType(), kDrawScreenAxes);
        EXPECT_EQ(objects[1]->GetType(), kDrawRoom);
        // Comes last in the list, after the stored drawings.
        EXPECT_EQ(objects.back()->GetType(), kDrawDrawing);
        EXPECT_TRUE(dialog.Monitor().GetSafeHwnd() != nullptr);
    });
}

TEST_F(DrawingEditor, ALoadedLineWithTooFewPointsOpensAndGetsTwo) {
    // Tries a line with no points and one with a single point.
    for (int count = 0; count < 2; ++count) {
        SCOPED_TRACE(count);
        CDrawing line;
        line.SetKind(DrawingKind::Line);
        line.SetName("Loaded");
        // Points are stored relative to this position. With one point at (2, 0, 0), A shows X 1 +
        // 2 = 3; with none, A falls on the origin and shows 1, as the added B does.
        line.GetPlacement().SetPosition(CVector3D(1, 1, 0), kAimTilt90);
        for (int i = 0; i < count; ++i)
            line.GetPoints().GetPoints().Add(CVector3D(2, 0, 0));
        Run(line, kDrawingChange, [&](CDrawingKindDlg& dialog) {
            // The missing points are added to the working copy on opening, so the target still has
            // its old count after Cancel and the second run starts from the same state.
            EXPECT_EQ(dialog.Working().GetPoints().GetCount(), 2);
        });
        EXPECT_EQ(line.GetPoints().GetCount(), count) << "Cancel leaves the line as it was";
        const int result = Run(line, kDrawingChange, [&](CDrawingKindDlg& dialog) {
            EXPECT_EQ(Shown(kLineAX), count ? 3 : 1);
            EXPECT_EQ(Shown(5038), 1) << "B at the origin of the line";
            // Nothing was typed, yet OK stores the completed pair: the fields filled on opening
            // have to pass the checks as they are.
            dialog.OnOK();
        });
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(line.GetPoints().GetCount(), 2);
    }
}

TEST_F(DrawingEditor, PicturesOfTheEditors) {
    const std::string folder = PictureFolder();
    // Copies, so the new positions and the rotation do not reach the project's drawings.
    CDrawing rect(*Drawing(0));
    rect.GetPlacement().SetPosition(CVector3D(2, 1, 0), kAimTilt90);
    rect.GetPlacement().SetAngles(20 * kRadians, 0, 0, 0);
    CDrawing line;
    line.SetKind(DrawingKind::Line);
    line.SetName("Line");
    line.GetPlacement().SetPosition(CVector3D(1, 6, 0), kAimTilt90);
    line.GetPoints().GetPoints().Add(CVector3D(0, 0, 0));
    // Relative to the line's position, so the line runs from (1, 6) to (8, 3).
    line.GetPoints().GetPoints().Add(CVector3D(7, -3, 0));
    CDrawing arc;
    arc.SetKind(DrawingKind::Arc);
    arc.SetName("Arc");
    arc.SetRadius(2.5f);
    arc.SetAngle(static_cast<float>(270 * kRadians));
    arc.GetPlacement().SetPosition(CVector3D(6, 4, 0), kAimTilt90);
    CDrawing text(*Drawing(1));
    text.GetPlacement().SetPosition(CVector3D(3, 7, 0), kAimTilt90);
    const std::pair<CDrawing*, const char*> pictures[] = {{&rect, "drawing_rect.png"},
                                                          {&line, "drawing_line.png"},
                                                          {&arc, "drawing_arc.png"},
                                                          {&text, "drawing_text.png"}};
    for (const auto& [drawing, name] : pictures) {
        const std::string file = name;
        // The rectangle opens as a change and the other three as additions, so both ways of
        // opening are pictured. Nothing presses OK, and Run cancels each editor.
        Run(*drawing, drawing == &rect ? kDrawingChange : kDrawingAdd,
            [&](CDrawingKindDlg& dialog) {
                // Pending painting must be finished before the window is saved, or the picture
                // could miss part of the preview.
                orv::testing::ProcessEvents();
                EXPECT_TRUE(orv::testing::SaveWindowImage(&dialog, folder + "/" + file));
                EXPECT_MATCHES_REFERENCE(folder + "/" + file);
            });
    }
}

} // namespace
