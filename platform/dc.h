// Declared in the face between the framework and its backend, which
// implements it: platform/backend/dc.h.
#pragma once

#include "platform/backend/dc.h"
