// The records these tests read are created by the classes of the engine and
// of every library below it.
#include "base/testing/test_classes.h"
#include "calc/calc_classes.h"
#include "model/model_classes.h"
#include "photometry/photometry_classes.h"
#include "road/road_classes.h"

[[maybe_unused]] static const bool kClasses =
    InstallTestClasses({AddPhotometryClasses, AddModelClasses, AddRoadClasses, AddCalcClasses});
