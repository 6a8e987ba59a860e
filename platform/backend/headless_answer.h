//-----------------------------------------------------------------------------
// The answer of a message box that nobody can see: a command-line run, or a
// box without a display. A question whose first button would repeat the
// action that just failed (Retry) takes the button that ends it, so such a
// run cannot ask the same question for ever; the other questions take their
// first (default) button.
//-----------------------------------------------------------------------------
#pragma once

// The ID* of the button that counts as pressed for an MB_* style.
int HeadlessAnswer(unsigned style);

// Marks the whole run as one that nobody attends: a print from the command
// line, whatever platform it runs on. Called before the window system's
// application object exists.
void RunUnattended();
bool IsRunUnattended();

// True when nobody can answer a window: there is no window-system
// application, or without a scripted answerer the run is unattended or on
// the offscreen platform. A box or dialog then writes what it would show
// to standard error and takes its headless answer instead of waiting.
bool NobodyToAnswer();
