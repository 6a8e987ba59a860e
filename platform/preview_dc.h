// Declared in the face between the framework and its backend, which
// implements it: platform/backend/preview_dc.h.
#pragma once

#include "platform/backend/preview_dc.h"
