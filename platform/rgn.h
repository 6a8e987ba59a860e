// Declared in the face between the framework and its backend, which
// implements it: platform/backend/rgn.h.
#pragma once

#include "platform/backend/rgn.h"
