// Test helper: sample projects compared by their model.
#include "project/testing/sample_model.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "calc/calculation.h"
#include "calc/room.h"
#include "calc/room_results.h"
#include "calc/switching_mode.h"
#include "project/mi_calculation.h"
#include "project/project_file.h"
#include "project/ti_calculation.h"
#include "road/road_scheme.h"

namespace {

// The results of a scheme as a scheme that was never computed has them.
void ClearSchemeResults(CRoadScheme& s) {
    // One set of absent values serves the luminance, horizontal, vertical, semi-cylindrical and
    // hemispherical statistics alike.
    constexpr RoadStats none = {kNoRoadValue, kNoRoadValue, kNoRoadValue, kNoRoadValue,
                                kNoRoadValue};
    s.TakeLuminanceResults(none, CVector3D());
    // The loop runs to the most lanes a scheme can have, not to the lanes this one has, so no
    // observer value of a lane since removed stays behind.
    for (int i = 0; i < kMaxRoadLanes; ++i)
        s.TakeObserverResult(i, kNoRoadValue, CVector3D());
    s.TakeLowestObserver(kNoRoadValue, CVector3D());
    s.TakeTI(kNoRoadValue, CVector3D());
    s.TakeG(kNoRoadValue, CVector3D());
    s.TakeHorizontalResults(none);
    s.TakeVerticalResults(none);
    s.TakeSemiCylindricalResults(none);
    s.TakeHemisphericalResults(none);
    s.TakeLeftStripResults(kNoRoadValue, kNoRoadValue);
    s.TakeRightStripResults(kNoRoadValue, kNoRoadValue);
    s.SetI70(kNoRoadValue);
    s.SetI80(kNoRoadValue);
    s.SetI85(kNoRoadValue);
    s.SetI90(kNoRoadValue);
    // The flag is kept apart from the values, so clearing the values alone would not settle it.
    s.SetComputed(0);
}

} // namespace

// The project passed in is itself changed, so its results must be compared before this call, not
// after.
std::vector<uint8_t> ModelImage(CProjData& p, int32_t edition) {
    for (int16_t i = 0; i < p.GetCalcs().GetCount(); ++i) {
        CCalc& calc = *p.GetCalcs().GetAt(i);
        // A calculation without value rows gives null here; its statistics and its flag are still
        // reset.
        if (float* const* rows = calc.GetValues())
            for (int16_t j = 0; j < calc.GetPointCountAC(); ++j)
                std::fill(rows[j], rows[j] + calc.GetPointCountAB(), 0.0f);
        calc.SetStatistics(0.0f, 0.0f, 0.0f);
        calc.Invalidate(1);
    }
    for (int16_t i = 0; i < p.GetSwiMods().GetCount(); ++i) {
        CSwiMod& mode = *p.GetSwiMods().GetAt(i);
        if (CRoomResults* room = mode.GetRoomResults()) {
            const float zeros[kRoomSurfaces] = {};
            room->SetSurfaceValues(zeros, zeros);
            // As many zeros as there are patches: the count follows from the room and belongs to
            // the model, so it must not change.
            const std::vector<float> patches(room->GetPatchValues().size(), 0.0f);
            room->SetPatchValues(patches.data(), static_cast<int32_t>(patches.size()));
            room->SetUGR(0.0f);
        }
        mode.InvalidateRoomResults();
    }
    for (int16_t i = 0; i < p.GetMICalcs().GetCount(); ++i)
        p.GetMICalcs().GetAt(i)->Invalidate();
    for (int16_t i = 0; i < p.GetTICalcs().GetCount(); ++i)
        p.GetTICalcs().GetAt(i)->Invalidate();
    for (int16_t i = 0; i < p.GetRoadSchemes().GetCount(); ++i)
        ClearSchemeResults(*p.GetRoadSchemes().GetAt(i));
    std::vector<uint8_t> image;
    WriteProjectImage(p, edition, image);
    return image;
}

std::vector<uint8_t> ReadFileBytes(const std::string& path) {
    // Binary mode and stream-buffer iterators keep the bytes as they are, white space and line
    // ends included. A stream that did not open is at its end at once, which gives the empty
    // vector.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
