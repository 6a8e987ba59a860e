// Test helper: the road schemes editor over a small two-lane project with
// two R-tables, one luminaire type and a single-level requirement set, run
// with the real road layer; messages captured with the program's texts.
#pragma once

#include <memory>

#include "road_design/schemes_editor_dlg.h"
#include "road_design/tests/road_dialogs_fixture.h"
#include "road_design/tests/road_layer_test_host.h"

class SchemesFixture : public RoadDialogsFixture {
protected:
    void SetUp() override {
        RoadDialogsFixture::SetUp();
        auto second = FlatRTable();
        second->SetName("Alpha");
        second->SetQ0(0.1f);
        road.project.GetRTables().Add(FlatRTable().release());
        road.project.GetRTables().Add(second.release());
        CRoadProfile& profile = road.project.GetRoadProfile();
        profile.SetRequirementsUsage(kRequirementsSingleLevel);
        CRequirementSet set = profile.GetRequirementSet();
        for (int e = kReqLuminance; e <= kReqLuminance + 4; ++e)
            set.SetEntry(e, 1, 0, kCompareGreaterEqual, 0.0f, 0.0f);
        // L average at least 1.5 (level 2: 1.0); Uo at least 0.4.
        set.SetEntry(kReqLuminance, 1, 1, kCompareGreaterEqual, 1.5f, 1.0f);
        set.SetEntry(kReqLuminance + 4, 1, 1, kCompareGreaterEqual, 0.4f, 0.4f);
        set.SetEntry(kReqEachObserver, 1, 1, kCompareGreaterEqual, 0.5f, 0.5f);
        set.SetEntry(kReqTI, 1, 1, kCompareLessEqual, 10.0f, 10.0f);
        set.SetEntry(kReqG, 1, 1, kCompareGreaterEqual, 6.0f, 6.0f);
        profile.SetRequirementSet(set);
        CListFloat heights;
        heights.Add(8.0f);
        heights.Add(10.0f);
        profile.SetHeights(heights);
        profile.SetOptimiseHeights(1);
    }
    void TearDown() override {
        if (editor && editor->GetSafeHwnd())
            editor->DestroyWindow();
        editor.reset();
        RoadDialogsFixture::TearDown();
    }

    // A scheme of the project on the fixture's table and type.
    CRoadScheme* AddProjectScheme() {
        auto* s = new CRoadScheme();
        s->SetRTable(road.project.GetRTables().GetAt(0));
        s->SetQ0(0.07f);
        s->SetLumType(road.type);
        road.project.GetRoadSchemes().Add(s);
        return s;
    }
    // Results as a computation leaves them: L average 1.2 fails, Uo 0.42
    // passes, lane 1 0.7, lane 2 missing, TI 8.5, G missing.
    static void MakeComputed(CRoadScheme& s) {
        s.TakeLuminanceResults({1.2f, 0.5f, 2.0f, 0.25f, 0.42f}, CVector3D());
        s.TakeObserverResult(0, 0.7f, CVector3D());
        s.TakeObserverResult(1, kNoRoadValue, CVector3D());
        s.TakeTI(8.5, CVector3D());
        s.TakeG(kNoRoadValue, CVector3D());
        s.SetComputed(1);
    }

    // The editor, modeless, initialised and shown.
    void Open() {
        editor = std::make_unique<CSchemesEditorDlg>(&road.project, &layer, nullptr);
        ASSERT_TRUE(editor->Create(CSchemesEditorDlg::kTemplateId));
        editor->ShowWindow(SW_SHOW);
        orv::testing::ActivateWindow(editor.get());
    }
    CSchemesSpreadSheet& Grid() { return editor->GetGrid(); }
    static int Col(int scheme) { return kSchemeFirstCol + scheme; }
    // Selects whole scheme columns first..last.
    void SelectSchemes(int first, int last) { Grid().SelectBlock(Col(first), -1, Col(last), -1); }
    // A user's change of a cell: the new value, then the grid's report.
    void Changed(int col, int row) { Grid().Notify(kSheetNotifyChange, col, row); }
    bool Red(int col, int row) {
        Grid().SetActiveCell(col, row);
        return static_cast<COLORREF>(Grid().GetLong(sheet::kForeColor)) == RGB(255, 0, 0);
    }
    std::vector<int> ComboValues(int col, int row) {
        std::vector<int> values;
        const SheetItemValue keep = Grid().GetCellComboData(col, row);
        for (int v = 0; v <= 7; ++v) {
            Grid().SetCellComboIndex(col, row, -1);
            Grid().SetCellComboByData(col, row, v);
            if (Grid().GetCellComboIndex(col, row) >= 0)
                values.push_back(v);
        }
        Grid().SetCellComboByData(col, row, keep);
        return values;
    }

    RoadLayerFixture road;
    TestHost host{road};
    CRoadLayer layer{host};
    std::unique_ptr<CSchemesEditorDlg> editor;
};
