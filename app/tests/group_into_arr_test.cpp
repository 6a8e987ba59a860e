// The views' Group command: selected individual luminaires become a free
// arrangement edited in the arrangement sheet, which starts from them; OK
// keeps the arrangement, Cancel leaves the luminaires individual and every
// result as it was.
#include <gtest/gtest.h>

#include <string>

#include "app/scene_builder.h"
#include "calc/calc_def.h"
#include "calc/calculation.h"
#include "coordinator_fixture.h"
#include "drawing/draw_lum.h"
#include "drawing/tests/project_fixture.h"
#include "edit_room_lum/arr_sheet.h"
#include "edit_room_lum/lum_page.h"
#include "model/arrangement.h"
#include "platform/edit.h"
#include "project/proj_opt.h"

using orv::testing::PostTask;

namespace {

// Each test gets a project with three luminaires of one type and a calculation marked valid. A
// test selects two of them through SelectTwo, posts a task that will work the sheet, and only then
// calls GroupIntoArrangement, which blocks while the sheet is open. The third luminaire is the
// control: it must stay out of the arrangement.
class GroupIntoArrangement : public CoordinatorFixture {
protected:
    void SetUp() override {
        CoordinatorFixture::SetUp();
        ChangeFlags([&](EditionFlags& f) { f.ViewObjectEditing = 1; });
        // release() gives up ownership here and the type goes to the project; TearDown deletes
        // only the draw objects.
        m_type = MakeLumType(Shape(kShapeBox, 0.6f, 0.6f, 0.1f), Shape(kShapeNone, 0)).release();
        m_type->SetName("Box");
        Project().AddLumType(m_type);
        m_first = new CLum(CVector3D(4, 4, 3), m_type);
        m_second = new CLum(CVector3D(8, 4, 3), m_type);
        m_other = new CLum(CVector3D(12, 4, 3), m_type);
        // The reverse of the order in SelectTwo, so the tests hold luminaires by pointer, not by
        // their index in the project.
        for (CLum* lum : {m_other, m_second, m_first})
            Project().AddLum(lum, 0, 1.0f);
        CCalcDef definition;
        definition.SetSwiMod(Project().GetSwiMods().GetAt(0));
        m_calc = new CCalc(definition);
        // Nothing is calculated: the mark alone gives the Cancel test a state that a needless
        // invalidation would change.
        m_calc->MarkResultsValid();
        Project().GetCalcs().Add(m_calc);
    }
    void TearDown() override {
        // The draw objects were built on the project's luminaires, so they go before the base
        // fixture is torn down.
        for (CDrawObj* obj : m_objects)
            delete obj;
        CoordinatorFixture::TearDown();
    }
    // Objects of the two first luminaires, selected, and of the third.
    void SelectTwo() {
        for (CLum* lum : {m_first, m_second, m_other})
            m_objects.push_back(new CDrawLumObj(lum, 1, 0, 1, RGB(255, 0, 0)));
        // Indexes 0 and 1 are m_first and m_second, by the order of the loop above; index 2,
        // m_other, stays unselected.
        m_objects[0]->SetSelected(1, nullptr, nullptr);
        m_objects[1]->SetSelected(1, nullptr, nullptr);
    }
    // The open arrangement sheet, active; null (with a failure) without one.
    static CArrSheet* OpenSheet() {
        // The cast gives null both when no window is modal and when the modal one is of another
        // class. Being static, the method can be called from the posted lambdas, which capture
        // nothing.
        auto* sheet = dynamic_cast<CArrSheet*>(orv::testing::ModalWindow());
        EXPECT_NE(sheet, nullptr);
        if (sheet)
            orv::testing::ActivateWindow(sheet);
        return sheet;
    }

    CLumType* m_type = nullptr;
    CLum* m_first = nullptr;
    CLum* m_second = nullptr;
    CLum* m_other = nullptr;
    CCalc* m_calc = nullptr;
    CDrawObjArray m_objects;
};

TEST_F(GroupIntoArrangement, OkMakesAFreeArrangementOfTheSelectedLuminaires) {
    SelectTwo();
    // Posted before the call below, which returns only once the sheet is closed.
    PostTask([] {
        CArrSheet* sheet = OpenSheet();
        // A failed ASSERT leaves only this lambda; the test body still runs its own checks.
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(std::string(sheet->GetWindowText()), "Group into Arrangement");
        // The grouped luminaires are the sheet's, on its luminaire page.
        EXPECT_EQ(sheet->GetWorkingLums().GetCount(), 2);
        // The new arrangement has no name yet: the free page asks for one.
        auto* name = static_cast<CEdit*>(sheet->GetTypePage()->GetDlgItem(6120));
        EXPECT_EQ(std::string(name->GetWindowText()), "");
        // TypeText names no target, so the edit needs the focus first.
        name->SetFocus();
        orv::testing::TypeText("Group");
        ASSERT_TRUE(sheet->SetActivePage(&sheet->GetLumPage()));
        EXPECT_EQ(sheet->GetLumPage().Grid().GetRowCount(), 2);
        orv::testing::Click(sheet->GetDlgItem(IDOK));
        // If OK was refused the sheet is still modal; ending it lets GroupIntoArrangement return,
        // so the test fails instead of hanging. Only the pointer is compared, as a closed sheet
        // must not be used.
        if (orv::testing::ModalWindow() == sheet)
            sheet->EndDialog(IDCANCEL);
    });
    CSceneBuilder builder(&Project(), m_doc->Services());
    EXPECT_EQ(builder.GroupIntoArrangement(m_objects, &Co()), 1);
    // An ASSERT, since GetAt(0) below needs an element.
    ASSERT_EQ(Project().GetArrs().GetCount(), 1);
    CArr* arr = Project().GetArrs().GetAt(0);
    EXPECT_EQ(arr->GetKind(), static_cast<int16_t>(ArrKind::Free));
    EXPECT_EQ(arr->GetName(), "Group");
    EXPECT_EQ(arr->GetLumType(), m_type);
    EXPECT_EQ(m_first->GetArrangement(), arr);
    EXPECT_EQ(m_second->GetArrangement(), arr);
    EXPECT_EQ(m_other->GetArrangement(), nullptr);
    EXPECT_EQ(Project().GetLums().GetCount(), 3) << "the same luminaires, none new";
    EXPECT_GE(Project().GetSwiMods().GetAt(0)->GetArrs().Find(arr), 0);
}

TEST_F(GroupIntoArrangement, CancelLeavesTheLuminairesIndividualWithValidResults) {
    SelectTwo();
    PostTask([] {
        CArrSheet* sheet = OpenSheet();
        ASSERT_NE(sheet, nullptr);
        orv::testing::Click(sheet->GetDlgItem(IDCANCEL));
    });
    CSceneBuilder builder(&Project(), m_doc->Services());
    EXPECT_EQ(builder.GroupIntoArrangement(m_objects, &Co()), 0);
    EXPECT_EQ(Project().GetArrs().GetCount(), 0);
    EXPECT_EQ(Project().GetSwiMods().GetAt(0)->GetArrs().GetCount(), 0);
    for (CLum* lum : {m_first, m_second, m_other})
        EXPECT_EQ(lum->GetArrangement(), nullptr);
    EXPECT_EQ(m_calc->GetResultsValid(), 1);

    // Nothing selected: nothing to group, no sheet.
    for (CDrawObj* obj : m_objects)
        obj->SetSelected(0, nullptr, nullptr);
    // No task is posted this time, so a sheet opened by mistake would find nobody to close it.
    EXPECT_EQ(builder.GroupIntoArrangement(m_objects, &Co()), 0);
    EXPECT_EQ(Project().GetArrs().GetCount(), 0);
}

} // namespace
