//-----------------------------------------------------------------------------
// The class factory of the archive: every class that can be created from a
// stored tag, by class number.
//-----------------------------------------------------------------------------
#include "model/drawing.h"
#include "model/field.h"
#include "model/grid.h"
#include "model/grid_point_rule.h"
#include "calc/mi_calculation.h"
#include "calc/room.h"
#include "calc/room_results.h"
#include "calc/ti_calculation.h"
#include "model/arrangement.h"
#include "model/calculation.h"
#include "model/luminaire.h"
#include "model/obj_archive.h"
#include "model/observer.h"
#include "model/obstacle.h"
#include "model/point_list.h"
#include "model/shape.h"
#include "model/switching_mode.h"
#include "photometry/lum_dat.h"
#include "photometry/lum_type.h"
#include "photometry/lum_type_folder.h"
#include "road/r_table.h"
#include "road/road_scheme.h"

// Builds, on the first call, the one table that links archive class numbers to the classes they
// create, and hands the same table to each later caller. Every entry pairs a C++ type with its
// number, so a new persistent class needs its own line here before the archive can create it from
// a stored tag. The numbers belong to the stored format: changing one would break the link to
// records already written with it.
const CClassFactory& SystemClassFactory() {
    // Initialising a local static runs once, even when several threads make the first call
    // together. The lambda fills a modifiable factory, and only the const result stays reachable.
    static const CClassFactory factory = [] {
        CClassFactory f;
        // Entries are added here as the persistent classes arrive.
        f.Add(MakeArchiveClass<CGrid>(54));
        f.Add(MakeArchiveClass<CObserver>(55));
        // Where the class declares kClassNumber, the number is taken from there, so it can't drift
        // from a second copy here.
        f.Add(MakeArchiveClass<CCalc>(CCalc::kClassNumber));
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
        f.Add(MakeArchiveClass<CArr>(CArr::kClassNumber));
        f.Add(MakeArchiveClass<CLum>(CLum::kClassNumber));
        f.Add(MakeArchiveClass<CRoomResults>(CRoomResults::kClassNumber));
        f.Add(MakeArchiveClass<CRoom>(CRoom::kClassNumber));
        f.Add(MakeArchiveClass<CSwiMod>(CSwiMod::kClassNumber));
        f.Add(MakeArchiveClass<CMICalculation>(CMICalculation::kClassNumber));
        f.Add(MakeArchiveClass<CTICalculation>(CTICalculation::kClassNumber));
        // Types and folders are entries of one family, read through the
        // entries' virtual Read.
        f.Add(MakeArchiveClass<CLumType, CLumTypeEntry>(CLumType::kClassNumber,
                                                        kLumTypeEntryClass));
        // Takes the same base type and family constant as CLumType above, with its own class
        // number to tell the two apart.
        f.Add(MakeArchiveClass<CLumTypeFolder, CLumTypeEntry>(CLumTypeFolder::kClassNumber,
                                                              kLumTypeEntryClass));
        return f;
    }();
    // The reference stays valid until static objects are destroyed at exit; callers don't own it.
    return factory;
}
