//-----------------------------------------------------------------------------
// The hints of the document's update of all views: what changed in the
// project. Every part of the program that changes the model sends one of
// these, always with no sender and no hint object; the views decide from it
// what to redo.
//-----------------------------------------------------------------------------
#pragma once

#include "platform/win_defs.h"

// Anything may have changed (room, road design, a finished calculation run,
// a new file name): views rebuild their drawing objects and layout.
constexpr LPARAM kHintRebuild = 0;
// Calculations, their presentation or their results changed: views redo the
// layout (fit and zoom) only.
constexpr LPARAM kHintLayout = 1;
// Objects or geometry changed (luminaires, arrangements, grids, fields,
// observers, obstacles, drawings, project options): views rebuild.
constexpr LPARAM kHintModel = 2;
// Luminaire types were added to the project: views repaint only.
constexpr LPARAM kHintRepaint = 3;
// A luminaire type changed: views repaint only.
constexpr LPARAM kHintTypeChanged = 4;
