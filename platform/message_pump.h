// Declared in the face between the framework and its backend, which
// implements it: platform/backend/message_pump.h.
#pragma once

#include "platform/backend/message_pump.h"
