//-----------------------------------------------------------------------------
// The model coordinator: grids coupled to a part of the room (ceiling, floor,
// the four walls, the working plane) take their corners and point counts
// from the room, the project's room-grid rule and the luminaire heights.
//-----------------------------------------------------------------------------
#include "app/model_coordinator.h"

#include <algorithm>
#include <cmath>

#include "calc/room.h"
#include "model/grid.h"
#include "model/luminaire.h"
#include "project/proj_data.h"
#include "project/proj_opt.h"

namespace {

constexpr int16_t kMaxWorkingPlanePoints = 101;
constexpr float kMaxRule1Spacing = 3.0f;
constexpr float kMaxRule1Border = 1.5f;

int16_t CountBySpacing(float length, float step) {
    return static_cast<int16_t>(std::clamp(static_cast<int>(std::ceil(length / step)), 5, 12));
}

// Rule 1 along one side of the working plane: the count and the two border
// widths, from the largest spacing s.
void Rule1Side(float length, float zone0, float zone1, bool zones, float s, int16_t& count,
               float& border0, float& border1) {
    auto fit = [s](float free) {
        const float step = std::min(free / 3.0f, s);
        return static_cast<int16_t>(
            std::min<int>(static_cast<int>(std::ceil(free / step)), kMaxWorkingPlanePoints));
    };
    if (zones) {
        border0 = zone0;
        border1 = zone1;
        count = fit(length - zone0 - zone1);
        return;
    }
    const float t = std::min(0.2f * length, s);
    count = static_cast<int16_t>(
        std::min<int>(static_cast<int>(std::ceil(length / t)) - 2, kMaxWorkingPlanePoints));
    border0 = border1 = length / static_cast<float>(count + 2);
    if (border0 > kMaxRule1Border) {
        count = fit(length - 2.0f * kMaxRule1Border);
        border0 = border1 = kMaxRule1Border;
    }
}

// A grid corner rounded to centimetres within the room part a, b, c it was
// fitted to (its sides run along the axes, so the three corners span it).
// Across the part (a wall's x or y, the ceiling's or the working plane's
// z) it keeps the part's own value, the float sum the room's tests take:
// the grid lies on the part, also where the part does not stand at a whole
// centimetre (a room from a file, centred at half a centimetre).
void RoundIntoPart(CVector3D& corner, const CVector3D& a, const CVector3D& b, const CVector3D& c) {
    corner.Round();
    const auto into = [](float& v, float p, float q, float r) {
        v = std::clamp(v, std::min({p, q, r}), std::max({p, q, r}));
    };
    into(corner.x, a.x, b.x, c.x);
    into(corner.y, a.y, b.y, c.y);
    into(corner.z, a.z, b.z, c.z);
}

} // namespace

int16_t CModelCoordinator::RoomGridRule() const {
    return Project()->GetProjOpt().gridStandard;
}

int16_t CModelCoordinator::RoomGridPointCount(float length) const {
    switch (RoomGridRule()) {
    case 0:
    case 1:
        return CountBySpacing(length, 0.5f);
    case 3:
        return CountBySpacing(length, 1.0f);
    default:
        if (length <= 2.0f)
            return 7;
        if (length <= 5.0f)
            return 8;
        if (length <= 8.0f)
            return 9;
        if (length <= 10.0f)
            return 10;
        return 12;
    }
}

float CModelCoordinator::LowestLumHeight(const CRoom& room) const {
    const float h = room.GetWorkingPlaneHeight();
    float lowest = room.GetHeight() - h;
    const CListLum& lums = Project()->GetLums();
    for (int16_t i = static_cast<int16_t>(lums.GetCount() - 1); i >= 0; --i) {
        const float above = lums.GetAt(i)->GetPosition(0).z - h;
        if (above > 0.0f && above < lowest)
            lowest = above;
    }
    return lowest;
}

void CModelCoordinator::ComputeRoomPartGrid(int16_t coupling, const CRoom& room, int16_t rule,
                                            int16_t& countAB, int16_t& countAC, CVector3D& a,
                                            CVector3D& b, CVector3D& c) const {
    const float w = room.GetWidth();
    const float l = room.GetLength();
    const float ht = room.GetHeight();
    const CVector3D& p = room.GetPosition();
    auto set = [&](CVector3D ra, CVector3D rb, CVector3D rc, float ab, float ac) {
        a = p + ra;
        b = p + rb;
        c = p + rc;
        countAB = RoomGridPointCount(ab);
        countAC = RoomGridPointCount(ac);
    };
    switch (static_cast<GridCoupling>(coupling)) {
    case GridCoupling::Ceiling:
        set({0, l, ht}, {w, l, ht}, {0, 0, ht}, w, l);
        return;
    case GridCoupling::Floor:
        set({0, 0, 0}, {w, 0, 0}, {0, l, 0}, w, l);
        return;
    case GridCoupling::RightWall:
        set({w, l, 0}, {w, 0, 0}, {w, l, ht}, l, ht);
        return;
    case GridCoupling::LeftWall:
        set({0, 0, 0}, {0, l, 0}, {0, 0, ht}, l, ht);
        return;
    case GridCoupling::FrontWall:
        set({w, 0, 0}, {0, 0, 0}, {w, 0, ht}, w, ht);
        return;
    case GridCoupling::BackWall:
        set({0, l, 0}, {w, l, 0}, {0, l, ht}, w, ht);
        return;
    case GridCoupling::WorkingPlane:
        break;
    default:
        return;
    }
    const bool zones = room.GetBorderZones() != 0;
    float x0 = zones ? room.GetZone(0) : 0.0f;
    float x1 = zones ? room.GetZone(1) : 0.0f;
    float y0 = zones ? room.GetZone(2) : 0.0f;
    float y1 = zones ? room.GetZone(3) : 0.0f;
    if (rule == 1) {
        const float s = std::min(0.33333334f * LowestLumHeight(room), kMaxRule1Spacing);
        Rule1Side(w, room.GetZone(0), room.GetZone(1), zones, s, countAB, x0, x1);
        Rule1Side(l, room.GetZone(2), room.GetZone(3), zones, s, countAC, y0, y1);
    } else {
        countAB = RoomGridPointCount(w - x0 - x1);
        countAC = RoomGridPointCount(l - y0 - y1);
    }
    const float h = room.GetWorkingPlaneHeight();
    a = p + CVector3D(x0, y0, h);
    b = p + CVector3D(w - x1, y0, h);
    c = p + CVector3D(x0, l - y1, h);
}

void CModelCoordinator::SetRoomGridCorners(CGrid& grid, int16_t coupling, int16_t countAB,
                                           int16_t countAC, const CVector3D& a, const CVector3D& b,
                                           const CVector3D& c) {
    grid.SetCoupling(coupling);
    grid.SetPointsAB(countAB);
    grid.SetPointsAC(countAC);
    const CVector3D ha = (b - a) / (2.0f * static_cast<float>(countAB));
    const CVector3D hc = (c - a) / (2.0f * static_cast<float>(countAC));
    CVector3D na = a + ha + hc;
    CVector3D nb = b - ha + hc;
    CVector3D nc = c + ha - hc;
    for (CVector3D* corner : {&na, &nb, &nc})
        RoundIntoPart(*corner, a, b, c);
    grid.SetPointA(na);
    grid.SetPointB(nb);
    grid.SetPointC(nc);
    grid.SetOtherSide(0);
}

bool CModelCoordinator::RefitRoomGrid(const CGrid& grid, const CRoom& room, CGrid& refit) const {
    const int16_t coupling = grid.GetCoupling();
    if (coupling < static_cast<int16_t>(GridCoupling::Ceiling) ||
        coupling > static_cast<int16_t>(GridCoupling::WorkingPlane))
        return false;
    int16_t nab = 2, nac = 2;
    CVector3D a, b, c;
    ComputeRoomPartGrid(coupling, room, RoomGridRule(), nab, nac, a, b, c);
    refit.Copy(grid);
    SetRoomGridCorners(refit, coupling, std::max(grid.GetPointsAB(), nab),
                       std::max(grid.GetPointsAC(), nac), a, b, c);
    return true;
}

void CModelCoordinator::RefitRoomGrids(bool workingPlaneOnly) {
    CProjData& project = *Project();
    const CRoom* room = project.GetRoom();
    if (!project.HasRoom())
        return;
    CListGrid& grids = project.GetGrids();
    for (int16_t i = 0; i < grids.GetCount(); ++i) {
        const CGrid& grid = *grids.GetAt(i);
        if (workingPlaneOnly &&
            grid.GetCoupling() != static_cast<int16_t>(GridCoupling::WorkingPlane))
            continue;
        CGrid refit;
        if (RefitRoomGrid(grid, *room, refit))
            project.ChangeGrid(i, refit);
    }
}

void CModelCoordinator::UpdateAllRoomGrids() {
    RefitRoomGrids(false);
}

void CModelCoordinator::UpdateRoomGrids() {
    if (RoomGridRule() != 0)
        RefitRoomGrids(true);
}

void CModelCoordinator::RefitRoomGridsOutsideTheRoom() {
    CProjData& project = *Project();
    if (!project.HasRoom())
        return;
    CListGrid& grids = project.GetGrids();
    for (int16_t i = 0; i < grids.GetCount(); ++i) {
        const CGrid& grid = *grids.GetAt(i);
        CGrid refit;
        if (project.CheckGridInRoom(grid) != kInRoom &&
            RefitRoomGrid(grid, *project.GetRoom(), refit))
            project.ChangeGrid(i, refit);
    }
}
