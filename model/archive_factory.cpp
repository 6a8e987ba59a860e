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
#include "model/shape.h"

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
        return f;
    }();
    return factory;
}
