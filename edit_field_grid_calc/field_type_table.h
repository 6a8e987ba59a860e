//-----------------------------------------------------------------------------
// The application field types as the field list offers them: each type's
// Add command, its menu text, the captions of its dialog when adding (or
// duplicating) and changing, and the help context of the general dialog.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdint>

#include "platform/win_defs.h"

struct FieldTypeEntry {
    int16_t type;
    UINT addCommand;
    int menuText;
    int addCaption;
    int changeCaption;
};

// The Add commands are 36000 to 36018, one per type.
constexpr UINT kFirstAddFieldCommand = 36000;
constexpr UINT kLastAddFieldCommand = 36018;

// The entry of a type 0 to 18; null for any other type.
const FieldTypeEntry* FieldTypeEntryOf(int16_t type);
// The type an Add command adds; -1 for another command.
int16_t FieldTypeOfCommand(UINT command);
// The dialog caption of the type: add and duplicate (mode 0 and 2) or
// change (mode 1); a type outside the table takes the general field's.
int FieldDialogCaption(int16_t type, int mode);
// The help context of the general dialog for types 0 to 15; 0 for the
// sports with dialogs of their own and for unknown types.
UINT FieldHelpContext(int16_t type);
