// The shared parts of the object list dialogs now live with the controls.
#pragma once

#include "controls/object_list.h"
