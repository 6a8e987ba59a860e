// The document's Application Fields command: in the Indoor edition enabled
// only while the project has a room, in the others always; it runs the
// field list on the document's project, whose field dialogs check and
// commit through the model coordinator and mark the document modified
// with hint 2. Duplicating a field under its source's name is refused with
// the name clash in every one of the four field dialogs.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/orvalite_app.h"
#include "command_fixture.h"
#include "edit_field_grid_calc/appl_field_dlg.h"
#include "edit_field_grid_calc/appl_fields_dlg.h"

using orv::testing::PostTask;

namespace {

constexpr UINT kApplicationFieldsCommand = 33007;

class FieldCommand : public CommandFixture {
protected:
    bool Enabled() { return CommandFixture::Enabled(kApplicationFieldsCommand); }
    // Runs the command; the step runs in the field list, which is closed after.
    void Run(const std::function<void(CApplFieldsDlg&)>& step) {
        PostTask([step] {
            auto* list = dynamic_cast<CApplFieldsDlg*>(orv::testing::ModalWindow());
            ASSERT_NE(list, nullptr);
            ASSERT_TRUE(orv::testing::ActivateWindow(list));
            step(*list);
            list->EndDialog(IDOK);
        });
        EXPECT_TRUE(m_doc->OnCmdMsg(kApplicationFieldsCommand, CN_COMMAND, nullptr));
    }
    // The field dialog the next action opens: the step runs in it, then it
    // is cancelled unless it ended.
    static void InFieldDlg(const std::function<void(CFieldEditDlg&)>& step) {
        PostTask([step] {
            auto* dialog = dynamic_cast<CFieldEditDlg*>(orv::testing::ModalWindow());
            ASSERT_NE(dialog, nullptr);
            step(*dialog);
            if (orv::testing::ModalWindow() == dialog)
                dialog->EndDialog(IDCANCEL);
        });
    }
};

TEST_F(FieldCommand, IndoorOffersTheCommandOnlyWithARoom) {
    const CommandVariant variant = m_app->Edition().Flags().commandVariant;
    ChangeFlags([](EditionFlags& f) { f.commandVariant = CommandVariant::Indoor; });
    EXPECT_TRUE(Enabled());
    SetRoom(0.0f, 0.0f, 0.0f);
    EXPECT_FALSE(Enabled()) << "no room";
    ChangeFlags([](EditionFlags& f) { f.commandVariant = CommandVariant::Area; });
    EXPECT_TRUE(Enabled()) << "the Area and Road editions need no room";
    ChangeFlags([&](EditionFlags& f) { f.commandVariant = variant; });
}

TEST_F(FieldCommand, AFieldIsAddedThroughTheCoordinator) {
    Run([](CApplFieldsDlg& list) {
        InFieldDlg([](CFieldEditDlg& dialog) {
            dialog.GetDlgItem(CApplFieldDlg::kNameId)->SetWindowText("Hall");
            // Centred on the room's corner: the coordinator refuses (69).
            Answerer::Press(IDOK);
            dialog.OnOK();
            orv::testing::ProcessEvents();
            EXPECT_EQ(orv::testing::ModalWindow(), &dialog);
            EXPECT_EQ(dialog.GetFocusControlId(), CApplFieldDlg::kWidthId);
            dialog.GetDlgItem(CApplFieldDlg::kXId)->SetWindowText("10");
            dialog.GetDlgItem(CApplFieldDlg::kYId)->SetWindowText("10");
            dialog.OnOK();
        });
        list.AddField(static_cast<int16_t>(FieldType::General));
    });
    ASSERT_EQ(Answerer::Questions().size(), 1u);
    EXPECT_EQ(Answerer::Questions()[0].text, Box(69));
    ASSERT_EQ(Project().GetFields().GetCount(), 1);
    const CField* hall = Project().GetFields().GetAt(0);
    EXPECT_EQ(hall->GetName(), "Hall");
    ASSERT_EQ(Project().GetGrids().GetCount(), 1) << "the field's connected grid";
    EXPECT_EQ(Project().GetGrids().GetAt(0)->GetField(), hall);
    EXPECT_TRUE(m_doc->IsModified());
    EXPECT_EQ(m_view.hints, std::vector<LPARAM>{2});
}

TEST_F(FieldCommand, ADuplicateUnderItsSourcesNameIsRefusedInEveryDialog) {
    SetRoom(400.0f, 400.0f, 10.0f);
    for (const FieldType type :
         {FieldType::Tennis, FieldType::Softball, FieldType::Baseball, FieldType::AthleticTrack}) {
        auto* field = MakeField("Source", type, {200.0f, 200.0f, 0.0f});
        const bool softball = type == FieldType::Softball;
        field->SetSquareWidth(softball ? 17.0f : 20.0f);
        field->SetSideWidth(softball ? 6.0f : 8.0f);
        field->SetRadius(softball ? 60.0f : 100.0f);
        Project().GetFields().Add(field);
        Answerer::Reset();
        Run([](CApplFieldsDlg& list) {
            InFieldDlg([](CFieldEditDlg& dialog) {
                const int name = dialog.Layout().nameEdit;
                EXPECT_EQ(dialog.GetDlgItem(name)->GetWindowText(), "Source1");
                dialog.GetDlgItem(name)->SetWindowText("Source");
                dialog.FocusControl(dialog.Layout().firstSizeEdit);
                Answerer::Press(IDOK);
                dialog.OnOK();
                orv::testing::ProcessEvents();
                EXPECT_EQ(orv::testing::ModalWindow(), &dialog);
                EXPECT_EQ(dialog.GetFocusControlId(), name);
            });
            list.OnDuplicate();
        });
        SCOPED_TRACE(static_cast<int>(type));
        ASSERT_EQ(Answerer::Questions().size(), 1u);
        EXPECT_EQ(Answerer::Questions()[0].text, Box(127));
        EXPECT_EQ(Project().GetFields().GetCount(), 1);
        Project().DeleteField(0);
    }
    EXPECT_FALSE(m_doc->IsModified());
}

} // namespace
