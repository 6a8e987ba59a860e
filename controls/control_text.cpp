//-----------------------------------------------------------------------------
// The registered dialog text table.
//-----------------------------------------------------------------------------
#include "controls/control_text.h"

#include "base/process_hooks.h"
#include "controls/string_table.h"

namespace {
// Not owned: the table must outlive its registration or be unregistered with null first.
const CStringTable* g_table = nullptr;

// Registered during static initialisation; the function looks at g_table only when called, so it
// reports the state at that time.
[[maybe_unused]] const bool kHookRegistered =
    RegisterProcessHook("dialog text table", [] { return g_table != nullptr; });

} // namespace

void SetControlTextTable(const CStringTable* table) {
    g_table = table;
}

const CStringTable* GetControlTextTable() {
    return g_table;
}

CString GetControlText(int number) {
    if (!g_table || number == kEmptyTextNumber)
        return CString();
    return g_table->GetText(number);
}

CString MenuTextAsLabel(CString text) {
    // Dots and blanks go in any mix: "&Save as... " becomes "Save as".
    while (!text.empty() && (text.back() == '.' || text.back() == ' '))
        text.pop_back();
    // Only one '&' is removed, so "A && B" becomes "A & B".
    if (const std::size_t amp = text.find('&'); amp != std::string::npos)
        text.erase(amp, 1);
    return text;
}
