// Declared in the face between the framework and its backend, which
// implements it: platform/backend/bitmap.h.
#pragma once

#include "platform/backend/bitmap.h"
