// The lumen method and the room block layout.
#include "edit_room_lum/lumen_method.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "calc/room.h"
#include "photometry/lum_dat.h"
#include "photometry/lum_type.h"
#include "photometry/utilisation_factors.h"
#include "project/proj_data.h"
#include "project/proj_opt.h"

namespace {

// Room surfaces by reflectance index.
constexpr int kFloor = 0;
constexpr int kCeiling = 1;
constexpr int kLeftWall = 2;
constexpr int kRightWall = 3;
constexpr int kFrontWall = 4;
constexpr int kBackWall = 5;
// Border zones by side.
constexpr int kZoneLeft = 0;
constexpr int kZoneRight = 1;
constexpr int kZoneFront = 2;
constexpr int kZoneBack = 3;

// The grid standard that keeps a border free.
constexpr int16_t kBorderStandard = 1;
constexpr int kMaxBorderSteps = 103;
constexpr int kMaxCount = 100;

// Floor area over the height times the sum of the sides: 6 x 4 m with h = 2 gives 24 / (10 * 2) =
// 1.2. h must not be 0.
float RoomIndex(float w, float l, float h) {
    return w * l / ((w + l) * h);
}

// The working plane's utilisation factor for the room index; 0 when it
// cannot be determined.
float WorkingPlaneFactor(CLumDat& data, float k, float rc, float rw, float rf) {
    // Only the floor value is used. Starting at 0 makes a call that fills in nothing count as
    // undetermined.
    float ceiling = 0, walls = 0, floor = 0;
    GetUtilisationFactors(data, 0.0f, k, rc, rw, rf, kUFMethodFluxCode, ceiling, walls, floor);
    return floor > 0.0f ? floor : 0.0f;
}

// A count limit from a quotient, at most kMaxCount (an infinite quotient too).
int CappedFloor(float q) {
    // The limit is tested before the cast, since casting an infinite or huge float to int is
    // undefined. 5.3 gives 5, 250 gives 100.
    return q >= static_cast<float>(kMaxCount) ? kMaxCount : static_cast<int>(std::floor(q));
}

} // namespace

float BorderedSide(float side, float h) {
    // The step is at most a fifth of the side, so n is at least 5 and the border never uses up the
    // side. For a side of 10 and h = 2.4, d is 0.8, n = ceil(12.5) = 13, b = 0.77 and about 8.46
    // remains. h must be above 0.
    const float d = std::min({0.2f * side, h / 3.0f, 3.0f});
    const int n = std::min(static_cast<int>(std::ceil(side / d)), kMaxBorderSteps);
    const float b = std::min(side / static_cast<float>(n), 1.5f);
    return side - 2.0f * b;
}

float LumenMethodEstimate(const CProjData& project, const CLumType& type) {
    CLumDat* data = type.GetLumDat();
    const CRoom* room = project.GetRoom();
    if (!data || !room)
        return 0.0f;
    const float flux = static_cast<float>(data->GetTotalLampFlux() * type.GetFluxFactor()) *
                       project.GetMaintenanceFactor();
    // Written as a negated comparison so that a NaN flux is refused too.
    if (!data->HasCIECodes() || !(flux > 0.0f) || !room->HasDimensions())
        return 0.0f;
    const float w = room->GetWidth(), l = room->GetLength();
    const float h = room->GetHeight() - room->GetWorkingPlaneHeight();
    if (!(h > 0.0f))
        return 0.0f;
    const float rc = room->GetReflectance(kCeiling);
    const float rf = room->GetReflectance(kFloor);
    // Mean wall reflectance weighted by wall length; the height cancels out. With w = 6, l = 4,
    // front and back 0.5, left and right 0.3: (1.0 * 6 + 0.6 * 4) / 20 = 0.42.
    const float rw = ((room->GetReflectance(kFrontWall) + room->GetReflectance(kBackWall)) * w +
                      (room->GetReflectance(kLeftWall) + room->GetReflectance(kRightWall)) * l) /
                     (2.0f * (w + l));
    const float e = room->GetRequiredIlluminance();
    const float k = RoomIndex(w, l, h);
    const float u = WorkingPlaneFactor(*data, k, rc, rw, rf);
    // Without a border the whole floor counts: 500 lx on 24 square metres with u = 0.5 and 3000 lm
    // needs 8 luminaires.
    if (project.GetProjOpt().gridStandard != kBorderStandard)
        return u > 0.0f ? e * w * l / (u * flux) : 0.0f;

    float wb = 0, lb = 0;
    if (room->GetBorderZones()) {
        wb = w - room->GetZone(kZoneLeft) - room->GetZone(kZoneRight);
        lb = l - room->GetZone(kZoneFront) - room->GetZone(kZoneBack);
    } else {
        wb = BorderedSide(w, h);
        lb = BorderedSide(l, h);
    }
    // Border zones set on the room can take up its whole width or length.
    if (!(wb > 0.0f) || !(lb > 0.0f))
        return 0.0f;
    const float kb = RoomIndex(wb, lb, h);
    const float ub = WorkingPlaneFactor(*data, kb, rc, rw, rf);
    // A 10 x 10 m room with h = 2.5 and zones of 1 m has k = 2 and kb = 1.6; with u = 0.6 and ub =
    // 0.56 the factor is 0.58 * 0.8 = 0.464.
    const float effective = 0.5f * (u + ub) * kb / k;
    return effective > 0.0f ? e * wb * lb / (effective * flux) : 0.0f;
}

int16_t ChooseRowsColumns(int n, int smallest, int largest, float w, float l, int16_t& countX,
                          int16_t& countY) {
    bool found = false;
    float best = 0.0f;
    for (int b = std::max(smallest, 1); b <= largest; ++b) {
        if (n % b != 0)
            continue;
        const int other = n / b;
        // W / b equals L / other exactly when b * L equals other * W, so no division is needed.
        // For n = 12 in 8 x 6 m, b = 1, 2, 3, 4 give 90, 36, 14, 0 and b = 6 gives 20: the result
        // is 4 by 3.
        const float mismatch = std::fabs(static_cast<float>(b) * l - static_cast<float>(other) * w);
        // The signed difference only grows with b, so its size falls and then rises, and the first
        // divisor that is no better ends the search.
        if (found && !(mismatch < best))
            break;
        found = true;
        best = mismatch;
        countX = static_cast<int16_t>(b);
        countY = static_cast<int16_t>(other);
    }
    return found ? 1 : 0;
}

int16_t ComputeRoomBlockLayout(const CRoom& room, const CLumType& type, float needed,
                               int16_t& countX, int16_t& countY, float& rot) {
    const CLumDat* data = type.GetLumDat();
    if (!data)
        return 0;
    const float w = room.GetWidth(), l = room.GetLength();
    const float h = room.GetHeight() - room.GetWorkingPlaneHeight();
    // The largest spacing allowed in each direction of the luminaire. Without a ratio FLT_MAX
    // makes the quotient tiny, so that direction asks for one luminaire at most.
    const float along = data->HasSpaceHeightRatioL() ? data->GetSpaceHeightRatioL() * h : FLT_MAX;
    const float across = data->HasSpaceHeightRatioC() ? data->GetSpaceHeightRatioC() * h : FLT_MAX;
    float l1 = data->GetGeometricLength1(), l2 = data->GetGeometricLength2();
    // A housing without a length would divide by zero; with FLT_MIN the count just runs into the
    // cap.
    if (!(l1 > 0.0f))
        l1 = FLT_MIN;
    if (!(l2 > 0.0f))
        l2 = FLT_MIN;
    const auto up = [](float q) { return static_cast<int>(std::ceil(q)); };
    // Fewest luminaires per direction that keep the spacing: 8 m at 3 m apart needs 3. The first
    // pair is for luminaires along X, the second for luminaires along Y.
    const int nxL = up(w / along), nyC = up(l / across), nxC = up(w / across), nyL = up(l / along);
    const int mxA = CappedFloor(w / l1), myA = CappedFloor(l / l2);
    const int mxB = CappedFloor(w / l2), myB = CappedFloor(l / l1);

    const int last = std::max(mxA * myA, mxB * myB);
    // At least one luminaire; more than fit never lay out.
    const float wanted = needed > 1.0f ? needed : 1.0f;
    // Compared as floats, so a huge estimate is turned away before it is cast to int.
    if (wanted > static_cast<float>(last))
        return 0;
    const int first = up(wanted);
    for (int n = first; n <= last; ++n) {
        // More than three luminaires need at least two rows and two columns, so 5 and 7 are passed
        // over for 6 and 8.
        const int m = n > 3 ? 2 : 1;
        // Both bounds on b also limit the rows n / b. With n = 12, nxL = 3, myA = 3, nyC = 2 and
        // mxA = 5, b runs from 4 to 5 and the block is 4 by 3. myA = 0 means the housing is too
        // deep, and the test also guards the division.
        if (myA > 0 &&
            ChooseRowsColumns(n, std::max({nxL, m, up(static_cast<float>(n) / myA)}),
                              std::min(n / std::max(nyC, m), mxA), w, l, countX, countY)) {
            rot = 0.0f;
            return 1;
        }
        // Tried after the layout along X for the same n, so that one wins when both fit, while a
        // smaller turned block beats a larger unturned one.
        if (myB > 0 &&
            ChooseRowsColumns(n, std::max({nxC, m, up(static_cast<float>(n) / myB)}),
                              std::min(n / std::max(nyL, m), mxB), w, l, countX, countY)) {
            rot = kRoomBlockAlongY;
            return 1;
        }
    }
    return 0;
}
