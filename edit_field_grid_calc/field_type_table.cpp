//-----------------------------------------------------------------------------
// The application field types of the field list.
//-----------------------------------------------------------------------------
#include "edit_field_grid_calc/field_type_table.h"

#include "model/field.h"

namespace {

// Row n must hold type n, because FieldTypeEntryOf uses the type as the index. The commands in the
// second column do not follow the types (type 0 has 36005, type 12 has 36000), so the way back
// from a command is a search.
constexpr FieldTypeEntry kEntries[kFieldTypeCount] = {
    {0, 36005, 1064, 1056, 1070},  {1, 36004, 1059, 1051, 1065},  {2, 36014, 1060, 1052, 1066},
    {3, 36001, 1061, 1053, 1067},  {4, 36015, 1062, 1054, 1068},  {5, 36007, 1063, 1055, 1069},
    {6, 36011, 1548, 1550, 1552},  {7, 36002, 1549, 1551, 1553},  {8, 36013, 1974, 1982, 1990},
    {9, 36006, 1978, 1986, 1994},  {10, 36010, 1979, 1987, 1995}, {11, 36012, 1981, 1989, 1997},
    {12, 36000, 1980, 1988, 1996}, {13, 36009, 1975, 1983, 1991}, {14, 36008, 1976, 1984, 1992},
    {15, 36003, 1977, 1985, 1993}, {16, 36017, 2159, 2160, 2161}, {17, 36016, 2181, 2182, 2183},
    {18, 36018, 2201, 2202, 2203},
};

// The general dialog's help contexts follow the Add commands.
constexpr UINT kFirstHelpContext = 25600;
constexpr int16_t kLastGeneralDialogType = 15;

} // namespace

const FieldTypeEntry* FieldTypeEntryOf(int16_t type) {
    return type >= 0 && type < kFieldTypeCount ? &kEntries[type] : nullptr;
}

int16_t FieldTypeOfCommand(UINT command) {
    for (const FieldTypeEntry& entry : kEntries)
        if (entry.addCommand == command)
            return entry.type;
    return -1;
}

// A mode other than 1 takes the add caption: type 3 gives 1067 for mode 1 and 1053 for mode 2.
int FieldDialogCaption(int16_t type, int mode) {
    const FieldTypeEntry* entry = FieldTypeEntryOf(type);
    if (!entry)
        entry = &kEntries[0];
    return mode == 1 ? entry->changeCaption : entry->addCaption;
}

// The context depends on the command, not on the type: type 3 has command 36001 and so gets 25600
// + 36001 - 36000 = 25601.
UINT FieldHelpContext(int16_t type) {
    if (type < 0 || type > kLastGeneralDialogType)
        return 0;
    return kFirstHelpContext + kEntries[type].addCommand - kFirstAddFieldCommand;
}
