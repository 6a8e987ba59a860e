// Declared in the face between the framework and its backend, which
// implements it: platform/backend/answerer.h.
#pragma once

#include "platform/backend/answerer.h"
