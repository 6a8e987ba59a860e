// Declared in the face between the framework and its backend, which
// implements it: platform/backend/shell_open.h.
#pragma once

#include "platform/backend/shell_open.h"
