// The records these tests read are created by the photometry classes.
#include "base/testing/test_classes.h"
#include "photometry/photometry_classes.h"

[[maybe_unused]] static const bool kClasses = InstallTestClasses({AddPhotometryClasses});
