//-----------------------------------------------------------------------------
// The registered dialog text table.
//-----------------------------------------------------------------------------
#include "controls/control_text.h"

#include "controls/string_table.h"

namespace {
const CStringTable* g_table = nullptr;
}

void SetControlTextTable(const CStringTable* table) {
    g_table = table;
}

CString GetControlText(int number) {
    if (!g_table || number == kEmptyTextNumber)
        return CString();
    return g_table->GetText(number);
}
