// The Drawings command of the document: the drawing list on the
// document's project; a drawing added through its editor is checked by the
// model coordinator (its warning per kind, inside the room or within the
// project limits), stored, and marks the document modified with hint 2;
// the delete question is the application's.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/document_commands.h"
#include "command_fixture.h"
#include "edit_field_grid_calc/drawing_dlg.h"
#include "edit_field_grid_calc/drawings_dlg.h"
#include "model/drawing.h"

using orv::testing::PostTask;

namespace {

class DrawingsCommand : public CommandFixture {
protected:
    // Runs the command; the step runs in the list, which is closed after.
    void Run(const std::function<void(CDrawingsDlg&)>& step) {
        PostTask([step] {
            auto* list = dynamic_cast<CDrawingsDlg*>(orv::testing::ModalWindow());
            ASSERT_NE(list, nullptr);
            ASSERT_TRUE(orv::testing::ActivateWindow(list));
            step(*list);
            orv::testing::Click(list->GetDlgItem(CDrawingsDlg::kCloseId));
        });
        EXPECT_TRUE(m_doc->OnCmdMsg(kCmdDrawings, CN_COMMAND, nullptr));
    }
    // Adds a drawing of the kind with the values typed into its editor;
    // OK, and Cancel when the editor is still open after it.
    static void AddTyped(CDrawingsDlg& list, DrawingKind kind,
                         const std::vector<std::pair<int, std::string>>& typed) {
        PostTask([typed] {
            auto* editor = dynamic_cast<CDrawingKindDlg*>(orv::testing::ModalWindow());
            ASSERT_NE(editor, nullptr);
            for (const auto& [id, text] : typed)
                editor->GetDlgItem(id)->SetWindowText(text);
            orv::testing::Click(editor->GetDlgItem(IDOK));
            if (orv::testing::ModalWindow() == editor)
                orv::testing::Click(editor->GetDlgItem(IDCANCEL));
        });
        switch (kind) {
        case DrawingKind::Rectangle:
            list.OnAddRectangle();
            break;
        case DrawingKind::Line:
            list.OnAddLine();
            break;
        case DrawingKind::Arc:
            list.OnAddArc();
            break;
        case DrawingKind::Text:
            list.OnAddText();
            break;
        }
    }
};

TEST_F(DrawingsCommand, AnAddedRectangleIsStoredAndMarksTheDocument) {
    ASSERT_TRUE(m_doc->OnCmdMsg(kCmdDrawings, CN_QUERY_COMMAND, nullptr)) << "not disabled";
    Run([](CDrawingsDlg& list) {
        AddTyped(list, DrawingKind::Rectangle, {{5012, "2"}, {5013, "3"}, {5009, "4"}});
    });
    ASSERT_EQ(Project().GetDrawings().GetCount(), 1);
    const CDrawing& rect = *Project().GetDrawings().GetAt(0);
    EXPECT_EQ(rect.GetName(), "Rectangle");
    EXPECT_EQ(rect.GetPlacement().GetPosition(), CVector3D(2, 3, 0));
    EXPECT_FLOAT_EQ(rect.GetHeight(), 4);
    EXPECT_TRUE(m_doc->IsModified());
    EXPECT_EQ(m_view.hints, std::vector<LPARAM>{2});
    EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(DrawingsCommand, TheCoordinatorWarnsPerKindAndTheEditorStaysOpen) {
    const struct {
        const char* what;
        DrawingKind kind;
        bool room;
        std::vector<std::pair<int, std::string>> typed;
        int message;
    } cases[] = {
        {"rectangle outside the room", DrawingKind::Rectangle, true, {{5012, "25"}}, 167},
        {"line outside the room", DrawingKind::Line, true, {{5038, "25"}}, 221},
        {"arc outside the room", DrawingKind::Arc, true, {{5056, "25"}}, 223},
        {"text outside the room", DrawingKind::Text, true, {{5077, "-3"}}, 225},
        {"rectangle beyond 1000 m",
         DrawingKind::Rectangle,
         false,
         {{5012, "999"}, {5011, "5"}},
         168},
        {"arc beyond 1000 m", DrawingKind::Arc, false, {{5057, "-999"}, {5054, "5"}}, 224},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.room)
            Project().ChangeRoom(CRoom());
        Answerer::Reset();
        Answerer::Press(IDOK);
        Run([&](CDrawingsDlg& list) { AddTyped(list, c.kind, c.typed); });
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{Box(c.message)});
        EXPECT_EQ(Project().GetDrawings().GetCount(), 0);
        EXPECT_FALSE(m_doc->IsModified());
    }
}

TEST_F(DrawingsCommand, DeleteAsksTheApplicationsQuestion) {
    auto* drawing = new CDrawing;
    drawing->SetName("Frame");
    ASSERT_EQ(Project().GetDrawings().Add(drawing), 1);
    Answerer::Press(IDNO);
    Answerer::Press(IDYES);
    Run([](CDrawingsDlg& list) {
        list.OnDelete();
        EXPECT_EQ(list.List().GetCount(), 1);
        list.OnDelete();
    });
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{Box(22), Box(22)}));
    EXPECT_EQ(Project().GetDrawings().GetCount(), 0);
    EXPECT_TRUE(m_doc->IsModified());
    EXPECT_EQ(m_view.hints, std::vector<LPARAM>{2});
}

} // namespace
