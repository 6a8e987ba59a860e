//-----------------------------------------------------------------------------
// The class factory of the archive: every class that can be created from a
// stored tag, by class number.
//-----------------------------------------------------------------------------
#include "model/drawing.h"
#include "model/field.h"
#include "model/grid.h"
#include "model/grid_point_rule.h"
#include "model/obj_archive.h"
#include "model/observer.h"
#include "model/obstacle.h"
#include "model/point_list.h"
#include "model/shape.h"
#include "photometry/lum_dat.h"
#include "road/r_table.h"
#include "road/road_scheme.h"

const CClassFactory& SystemClassFactory() {
    static const CClassFactory factory = [] {
        CClassFactory f;
        // Entries are added here as the persistent classes arrive.
        f.Add(MakeArchiveClass<CGrid>(54));
        f.Add(MakeArchiveClass<CObserver>(55));
        f.Add(MakeArchiveClass<CDrawing>(57));
        f.Add(MakeArchiveClass<CField>(73));
        f.Add(MakeArchiveClass<GridPointRule>(76));
        f.Add(MakeArchiveClass<CShape>(115));
        f.Add(MakeArchiveClass<CPointList>(75));
        f.Add(MakeArchiveClass<CObstacle>(114));
        f.Add(MakeArchiveClass<CListD3>(116));
        f.Add(MakeArchiveClass<CLumDat>(CLumDat::kClassNumber));
        f.Add(MakeArchiveClass<CRTable>(74));
        f.Add(MakeArchiveClass<CRoadScheme>(85));
        return f;
    }();
    return factory;
}
