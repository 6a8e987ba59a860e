// Declared in the face between the framework and its backend, which
// implements it: platform/backend/printer.h.
#pragma once

#include "platform/backend/printer.h"
