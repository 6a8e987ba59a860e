// Declared in the face between the framework and its backend, which
// implements it: platform/backend/clipboard.h.
#pragma once

#include "platform/backend/clipboard.h"
