//-----------------------------------------------------------------------------
// The class factory of the project file: every class that can be created
// from a stored tag, by class number. Each library adds its own classes.
//-----------------------------------------------------------------------------
#include "project/archive_factory.h"

#include "base/obj_archive.h"
#include "calc/calc_classes.h"
#include "model/model_classes.h"
#include "photometry/photometry_classes.h"
#include "project/mi_calculation.h"
#include "project/ti_calculation.h"
#include "road/road_classes.h"

const CClassFactory& ProjectClassFactory() {
    static const CClassFactory factory = [] {
        CClassFactory f;
        AddPhotometryClasses(f);
        AddModelClasses(f);
        AddRoadClasses(f);
        AddCalcClasses(f);
        f.Add(MakeArchiveClass<CMICalculation>(CMICalculation::kClassNumber));
        f.Add(MakeArchiveClass<CTICalculation>(CTICalculation::kClassNumber));
        return f;
    }();
    return factory;
}
