// Test helper: the program's texts in use (shared with the other libraries'
// window tests).
#pragma once

#include "controls/tests/text_tables_fixture.h"
