// The records these tests read are created by the project file's factory.
#include "base/obj_archive.h"
#include "project/archive_factory.h"

[[maybe_unused]] static const bool kClasses = (SetSystemClassFactory(ProjectClassFactory()), true);
