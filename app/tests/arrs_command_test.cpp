// The Arranged Luminaires command of the document: the arrangement list on
// the document's project, enabled by the document's rule; an arrangement
// added through its sheet is committed with hint 0 and a deletion, after
// the application's question, refits the room-part grids and sends hint 2;
// each marks the document modified.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/document_commands.h"
#include "drawing/tests/project_fixture.h"
#include "edit_room_lum/arr_sheet.h"
#include "edit_room_lum/arrs_dlg.h"
#include "list_command_fixture.h"
#include "model/arrangement.h"
#include "platform/testing/input_driver.h"

using orv::testing::PostTask;

namespace {

class ArrsCommand : public ListCommandFixture<CArrsDlg> {
protected:
    ArrsCommand() : ListCommandFixture(kCmdArrangedLums, CArrsDlg::kCloseId) {}

    void AddType(const std::string& name) {
        CLumType* type =
            MakeLumType(Shape(kShapeBox, 0.6f, 0.6f, 0.1f), Shape(kShapeNone, 0)).release();
        type->SetName(name);
        Project().AddLumType(type);
    }
};

TEST_F(ArrsCommand, ABlockAddedInTheSheetEntersTheProject) {
    EXPECT_FALSE(Enabled(kCmdArrangedLums)) << "no luminaire type";
    AddType("Box");
    ASSERT_TRUE(Enabled(kCmdArrangedLums));
    // Without a room (the Area edition's rule) the new block at the origin
    // lies within the project limits.
    SetRoom(0.0f, 0.0f, 0.0f);
    const CommandVariant variant = m_app->Edition().Flags().commandVariant;
    ChangeFlags([&](EditionFlags& f) { f.commandVariant = CommandVariant::Area; });
    EXPECT_TRUE(Enabled(kCmdArrangedLums));
    Run([](CArrsDlg& list) {
        EXPECT_EQ(list.List().GetCount(), 0);
        PostTask([] {
            auto* sheet = dynamic_cast<CArrSheet*>(orv::testing::ModalWindow());
            ASSERT_NE(sheet, nullptr);
            EXPECT_EQ(sheet->Commit(), 1);
        });
        list.AddArrangement(static_cast<int16_t>(ArrKind::Block));
        EXPECT_EQ(list.List().GetCount(), 1);
    });
    ASSERT_EQ(Project().GetArrs().GetCount(), 1);
    EXPECT_EQ(Project().GetArrs().GetAt(0)->GetKind(), static_cast<int16_t>(ArrKind::Block));
    EXPECT_TRUE(m_doc->IsModified());
    EXPECT_EQ(m_view.hints, std::vector<LPARAM>{0});
    ChangeFlags([&](EditionFlags& f) { f.commandVariant = variant; });
}

// The sheet of a new block arrangement opens with the focus in the
// arrangement's name, its proposed name selected: the first keys typed
// name the arrangement.
TEST_F(ArrsCommand, TheFirstKeysTypedInANewBlocksSheetNameIt) {
    AddType("Box");
    SetRoom(0.0f, 0.0f, 0.0f);
    const CommandVariant variant = m_app->Edition().Flags().commandVariant;
    ChangeFlags([&](EditionFlags& f) { f.commandVariant = CommandVariant::Area; });
    Run([](CArrsDlg& list) {
        PostTask([] {
            auto* sheet = dynamic_cast<CArrSheet*>(orv::testing::ModalWindow());
            ASSERT_NE(sheet, nullptr);
            orv::testing::KeyClicks("Aisle");
            EXPECT_EQ(sheet->Commit(), 1);
        });
        list.AddArrangement(static_cast<int16_t>(ArrKind::Block));
    });
    ASSERT_EQ(Project().GetArrs().GetCount(), 1);
    EXPECT_EQ(Project().GetArrs().GetAt(0)->GetName(), "Aisle");
    ChangeFlags([&](EditionFlags& f) { f.commandVariant = variant; });
}

TEST_F(ArrsCommand, DeleteAsksTheApplicationFirst) {
    AddType("Box");
    auto* arr = new CArr();
    arr->SetName("Row");
    arr->SetLine(2, 1.0f);
    arr->SetLumType(Project().GetLumTypes().GetAt(0));
    arr->SetPlacement(CPlacement(CVector3D(5, 5, 4)));
    Project().AddArrToSwiMod(arr, 0, 1.0f);
    Answerer::Press(IDNO);
    Run([](CArrsDlg& list) { list.OnDelete(); });
    EXPECT_EQ(Project().GetArrs().GetCount(), 1);
    EXPECT_FALSE(m_doc->IsModified());
    Answerer::Press(IDYES);
    Run([](CArrsDlg& list) { list.OnDelete(); });
    EXPECT_EQ(Project().GetArrs().GetCount(), 0);
    EXPECT_TRUE(m_doc->IsModified());
    EXPECT_EQ(m_view.hints, std::vector<LPARAM>{2});
}

} // namespace
