// Repainting a top view of 2000 luminaires and a 100 × 100 grid at
// 1600 × 1000 pixels, as the view does it: with the scene kept (targets
// 30 ms) and with the scene rebuilt and fitted first (100 ms).
#include <benchmark/benchmark.h>

#include "app/scene_builder.h"
#include "calc/room.h"
#include "drawing/view_projection.h"
#include "model/grid.h"
#include "platform/surface_dc.h"
#include "project/testing/project_builder.h"

namespace {

constexpr int kWidth = 1600;
constexpr int kHeight = 1000;

std::unique_ptr<CProjData> BigOffice() {
    auto p = BuildLuminaireProject(2000); // 100 × 20 on a 0.5 m pitch
    // The room just spans the luminaire field: 100 × 0.5 m gives 50 m, 20 × 0.5 m gives 10 m.
    CRoom room;
    room.SetWidth(50.0f);
    room.SetLength(10.0f);
    room.SetHeight(3.0f);
    p->ChangeRoom(room);
    auto* grid = new CGrid;
    grid->SetName("Floor");
    // The grid keeps 0.25 m off the walls: 100 points over 49.5 m lie 0.5 m apart along AB, over
    // 9.5 m about 0.096 m along AC.
    grid->SetPointA(CVector3D(0.25, 0.25, 0.8));
    grid->SetPointB(CVector3D(49.75, 0.25, 0.8));
    grid->SetPointC(CVector3D(0.25, 9.75, 0.8));
    grid->SetPointsAB(100);
    grid->SetPointsAC(100);
    p->GetGrids().Add(grid);
    return p;
}

struct TopView {
    CImageDC dc{kWidth, kHeight};
    CViewProjection proj;
    CDrawObjArray objects;
    explicit TopView(CProjData& project) : m_project(project) {
        proj.SetKind(kProjParallel);
        proj.SetViewType(kViewTop);
        proj.SetDeviceRect(&dc, CRect(0, 0, kWidth, kHeight));
        // Comes last, as the fit in it works with the view type and device rectangle set above.
        Rebuild();
    }
    ~TopView() { DeleteDrawObjects(objects); }
    void Rebuild() {
        CSceneBuilder(&m_project).BuildResultScene(kSceneProject, objects, 0, 0, nullptr, nullptr);
        proj.FitToScene(&dc, objects, 0, {}, {});
    }
    // Held by reference for later rebuilds, so the project must outlive the view.
    CProjData& m_project;
};

void BM_RepaintTopView(benchmark::State& state) {
    // Project and first scene are made ahead of the loop, which keeps their cost out of the
    // timing.
    auto project = BigOffice();
    TopView view(*project);
    for (auto _ : state) {
        // Argument 0 redraws the scene kept from the constructor; 1 builds and fits it anew in
        // each iteration.
        if (state.range(0))
            view.Rebuild();
        view.dc.FillSolidRect(CRect(0, 0, kWidth, kHeight), RGB(255, 255, 255));
        view.proj.DrawObjectList(&view.dc, view.objects);
    }
    state.counters["objects"] = static_cast<double>(view.objects.size());
}
BENCHMARK(BM_RepaintTopView)->ArgName("rebuild")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
