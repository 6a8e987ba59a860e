#pragma once

using UINT = unsigned int;
