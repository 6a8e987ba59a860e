//-----------------------------------------------------------------------------
// Routes the photometric readers' warnings to the message function: the
// application installs this at start-up, so a reader's warning shows as a
// message box (kind 3) of the message table.
//-----------------------------------------------------------------------------
#pragma once

class CStringTable;

// Dialog text naming the keyword format in the message that a file is not
// of it.
constexpr int kDialogTextKeywordFormat = 2619;

// Makes ShowMessage(3, number, file name, label) the readers' warning sink.
// The messages of the keyword format take their own arguments: the file
// name and the format's name (dialog text 2619 of the given dialog table)
// when the file is not of the format, the keyword alone for a quoted text.
void InstallReaderWarningBox(const CStringTable* dialogTexts = nullptr);
