//-----------------------------------------------------------------------------
// Routes the photometric readers' warnings to the message function: the
// application installs this at start-up, so a reader's warning shows as a
// message box (kind 3) of the message table.
//-----------------------------------------------------------------------------
#pragma once

// Makes ShowMessage(3, number, file name, label) the readers' warning sink.
void InstallReaderWarningBox();
