/*
 * Adds the road scheme's archive class to a given class factory.
 */
#include "road/road_classes.h"

#include "base/obj_archive.h"
#include "road/road_scheme.h"

void AddRoadClasses(CClassFactory& f) {
    f.Add(MakeArchiveClass<CRoadScheme>(85));
}
