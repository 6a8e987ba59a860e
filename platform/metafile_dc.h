// Declared in the face between the framework and its backend, which
// implements it: platform/backend/metafile_dc.h.
#pragma once

#include "platform/backend/metafile_dc.h"
