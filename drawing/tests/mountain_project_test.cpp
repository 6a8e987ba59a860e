// The mountain plot of a project made in the program as a new user makes
// it: a new Indoor project, its room given as 10 × 8 × 3 m, twenty downlights
// of the shipped database in a room block for 500 lx, and the working-plane
// grid of 12 × 12 points with its calculation; saved without results and
// computed here. The whole mesh stands on the working plane: every row and
// column is one unbroken line and every mesh point ends a drawn segment.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "calc/value_mesh.h"
#include "drawing/draw_mountain_obj.h"
#include "drawing/tests/result_fixture.h"
#include "model/placement.h"
#include "platform/testing/reference_picture.h"
#include "project/project_file.h"
#include "project/testing/project_builder.h"
#include "project/testing/sample_model.h"

namespace {

constexpr float kWorkingPlaneM = 0.8f;

std::unique_ptr<CProjData> ReadNewOfficeProject() {
    const std::vector<uint8_t> bytes =
        ReadFileBytes(std::string(ORV_DRAWING_TEST_DATA) + "/new_office_project.OVI");
    std::unique_ptr<CProjData> project;
    int32_t kind = -1;
    if (bytes.empty() || ReadProjectImage(bytes.data(), static_cast<int32_t>(bytes.size()),
                                          kFileKindIndoor, project, kind) != kProjectLoaded)
        return nullptr;
    return project;
}

TEST(MountainOfANewProject, TheWholeMeshStandsOnTheWorkingPlane) {
    const std::unique_ptr<CProjData> project = ReadNewOfficeProject();
    ASSERT_NE(project, nullptr);
    ASSERT_EQ(ComputeProject(*project), "");
    ASSERT_EQ(project->GetCalcs().GetCount(), 1);
    CCalc* calc = project->GetCalcs().GetAt(0);
    CDrawMountainObj mountain(calc, 1, RGB(0, 0, 0));
    ResultView v(800, 560);
    // Seen as the mountain view sees it: from beyond the grid's corner B,
    // looking down along the diagonal from A to D at 45 degrees, the
    // diagonal lying across the picture.
    CPlacement eye = calc->GetResultFrame();
    const CVector3D diagonal = eye.ToWorld(CVector3D(1, 1, 0));
    eye.SetAimPoint(eye.ToWorld(CVector3D(-1, 1, -1)), kAimTilt90, eye.GetSpin());
    const CVector3D across = eye.ToLocal(diagonal);
    eye.AddSpin(std::atan2(static_cast<double>(across.y), static_cast<double>(across.x)));
    v.proj.SetTransform(eye);
    v.proj.FitToScene(&v.dc, {&mountain}, 0, {}, {});
    v.proj.DrawObjectList(&v.dc, {&mountain});

    const CValueMesh* mesh = calc->GetValueMesh();
    ASSERT_NE(mesh, nullptr);
    const int rows = mesh->GetRowCount(), columns = mesh->GetColumnCount();
    // The 12 × 12 grid points and the room's walls around them.
    ASSERT_EQ(rows, 14);
    ASSERT_EQ(columns, 14);
    EXPECT_EQ(v.dc.lines.size(),
              static_cast<size_t>(8 + rows * (columns - 1) + columns * (rows - 1)));
    const std::vector<CPoint> ends = v.dc.EndPoints();
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const CVector3D point = mesh->GetPoint(r, c);
            EXPECT_GT(point.z, kWorkingPlaneM) << r << " " << c << ": lit, above the plane";
            CPoint p;
            ASSERT_TRUE(v.proj.ProjectPoint(point, p));
            EXPECT_NE(std::find(ends.begin(), ends.end(), p), ends.end()) << r << " " << c;
        }
    }
    EXPECT_MATCHES_REFERENCE(v.Save("mountain_new_project"));
}

} // namespace
