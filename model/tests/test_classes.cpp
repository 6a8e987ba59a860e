// The records these tests read are created by the classes of the model and
// of photometry.
#include "base/testing/test_classes.h"
#include "model/model_classes.h"
#include "photometry/photometry_classes.h"

[[maybe_unused]] static const bool kClasses =
    InstallTestClasses({AddPhotometryClasses, AddModelClasses});
