// Declared in the face between the framework and its backend, which
// implements it: platform/backend/headless_answer.h.
#pragma once

#include "platform/backend/headless_answer.h"
