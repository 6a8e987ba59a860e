// The records these tests read are created by the classes of road design
// and of photometry.
#include "base/testing/test_classes.h"
#include "photometry/photometry_classes.h"
#include "road/road_classes.h"

[[maybe_unused]] static const bool kClasses =
    InstallTestClasses({AddPhotometryClasses, AddRoadClasses});
