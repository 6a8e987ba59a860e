//-----------------------------------------------------------------------------
// The dialog texts of the control library: the dialog text table that the
// application registers at start-up, read by number. Text number 3500 always
// stands for the empty text.
//-----------------------------------------------------------------------------
#pragma once

#include "platform/strings.h"

class CStringTable;

// The text number of the empty text.
inline constexpr int kEmptyTextNumber = 3500;

// Registers the dialog text table (null unregisters it).
void SetControlTextTable(const CStringTable* table);
// The registered table; null before one is registered.
const CStringTable* GetControlTextTable();
// The text of number; empty for 3500, before a table is registered, and
// for a number the table does not hold.
CString GetControlText(int number);

// A menu text as a label or list text: without its trailing dots and
// blanks and without its first '&'.
CString MenuTextAsLabel(CString text);
