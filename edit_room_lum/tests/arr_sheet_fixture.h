//-----------------------------------------------------------------------------
// Test helper for the arrangement sheet: arrangements of the small project
// of the luminaire sheets (its room spans x 1..5, y 2..8, z 0..3), with
// their luminaires in the project, and a run of the sheet with a step
// inside it.
//-----------------------------------------------------------------------------
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/numbers.h"
#include "controls/control_ops.h"
#include "edit_room_lum/arr_sheet.h"
#include "edit_room_lum/lum_definition_page.h"
#include "edit_room_lum/tests/lum_sheet_fixture.h"
#include "model/arrangement.h"
#include "platform/edit.h"

class ArrSheetFixture : public LumSheetFixture {
protected:
    void TearDown() override {
        m_arrSheet.reset();
        m_newArr.reset();
        LumSheetFixture::TearDown();
    }

    // An arrangement of the type, not in the project: its frame at the
    // position turned by Rot (degrees), aimed straight down.
    static std::unique_ptr<CArr> MakeArr(const std::string& name, CLumType* type,
                                         const CVector3D& at, double rotDegrees = 0) {
        auto arr = std::make_unique<CArr>();
        arr->SetName(name);
        arr->SetLumType(type);
        arr->SetPlacement(CPlacement(at, rotDegrees * kRadPerDeg, 0, 0, 0));
        return arr;
    }
    // Puts the arrangement into the project, member of mode 0 at full
    // output, with its luminaires in generation order; returns them.
    std::vector<CLum*> AddToProject(CArr* arr, float level = 1.0f) {
        Project().GetArrs().Add(arr);
        Project().AddArrToSwiMod(arr, 0, level);
        CListLum generated;
        arr->GenerateLums(generated);
        std::vector<CLum*> lums;
        for (int16_t i = 0; i < generated.GetCount(); ++i)
            lums.push_back(generated.GetAt(i));
        // Each goes to the front of the project's list: last first.
        for (auto it = lums.rbegin(); it != lums.rend(); ++it)
            Project().AddLum(*it, 0, level);
        return lums;
    }

    // Runs the sheet; the step runs inside it, then the sheet is cancelled
    // unless the step ended it.
    int RunArrSheet(const std::function<void()>& step) {
        orv::testing::PostTask([this, step] {
            orv::testing::ActivateWindow(m_arrSheet.get());
            step();
            if (m_arrSheet->GetSafeHwnd() && m_arrSheet->IsWindowVisible())
                m_arrSheet->EndDialog(IDCANCEL);
        });
        return m_arrSheet->DoModal();
    }
    // The sheet on an arrangement of the project (`select`: a clicked
    // luminaire) or on a new one.
    void OpenSheet(CArr* arr, int isNew, CLum* select = nullptr) {
        m_arrSheet = std::make_unique<CArrSheet>(1405, ArrLinks(), isNew, arr, select);
    }
    CLumSheetLinks ArrLinks() {
        CLumSheetLinks links = Links();
        links.documentChanged = [this](int hint) { m_hints.push_back(hint); };
        return links;
    }

    CLumIndex* ArrWorking(int i) { return m_arrSheet->GetWorkingLum(i); }
    int WorkingCount() { return m_arrSheet->GetWorkingLums().GetCount(); }
    CLumDefinitionPage& Definition() { return *m_arrSheet->GetDefinitionPage(); }
    CPropertyPage* TypePage() { return m_arrSheet->GetTypePage(); }
    void PressArrOK() { orv::testing::Click(m_arrSheet->GetDlgItem(IDOK)); }
    // Leaves the active page for the page of the index.
    bool GoTo(int index) { return m_arrSheet->SetActivePage(index) != FALSE; }

    // Types the text over the edit's contents, as a user does.
    static void Type(CWnd* page, int id, const std::string& text) {
        orv::testing::TypeOver(page->GetDlgItem(id), text);
    }
    static std::string Text(CWnd* page, int id) {
        return std::string(page->GetDlgItem(id)->GetWindowText());
    }
    static int State(CWnd* page, int id) { return GetControlWindowState(page->GetDlgItem(id)); }
    static int FocusId() {
        CWnd* focus = CWnd::GetFocus();
        return focus ? focus->GetDlgCtrlID() : -1;
    }

    std::unique_ptr<CArrSheet> m_arrSheet;
    // A new arrangement the test owns until the sheet commits it.
    std::unique_ptr<CArr> m_newArr;
    std::vector<int> m_hints;
};
