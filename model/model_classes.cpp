#include "model/model_classes.h"

#include "base/obj_archive.h"
#include "model/arrangement.h"
#include "model/drawing.h"
#include "model/field.h"
#include "model/grid.h"
#include "model/grid_point_rule.h"
#include "model/luminaire.h"
#include "model/observer.h"
#include "model/obstacle.h"
#include "model/point_list.h"
#include "model/shape.h"

void AddModelClasses(CClassFactory& f) {
    f.Add(MakeArchiveClass<CGrid>(54));
    f.Add(MakeArchiveClass<CObserver>(55));
    f.Add(MakeArchiveClass<CDrawing>(57));
    f.Add(MakeArchiveClass<CField>(73));
    f.Add(MakeArchiveClass<GridPointRule>(76));
    f.Add(MakeArchiveClass<CShape>(115));
    f.Add(MakeArchiveClass<CPointList>(75));
    f.Add(MakeArchiveClass<CObstacle>(114));
    f.Add(MakeArchiveClass<CListD3>(116));
    f.Add(MakeArchiveClass<CArr>(CArr::kClassNumber));
    f.Add(MakeArchiveClass<CLum>(CLum::kClassNumber));
}
