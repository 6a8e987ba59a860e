//-----------------------------------------------------------------------------
// The check of typed texts against the code page of the files.
//-----------------------------------------------------------------------------
#include "controls/storable_text.h"

#include <optional>

#include "base/text_encoding.h"
#include "controls/message.h"

namespace {

// Message number of a character the files cannot keep.
constexpr int kMessageCharacterNotKept = 292;

} // namespace

bool IsStorableText(const CString& text, bool report) {
    const std::optional<char32_t> c = FirstCharacterNotInWindows1252(text);
    if (!c)
        return true;
    if (report)
        ShowMessage(kMessageError, kMessageCharacterNotKept, CharacterLabel(*c));
    return false;
}
