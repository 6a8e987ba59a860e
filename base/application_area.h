//-----------------------------------------------------------------------------
// The luminaire application areas by the four-letter codes that database rows
// and photometric files give, each with the dialog text that names it.
// Written character by character: the codes are data, compared exactly.
//-----------------------------------------------------------------------------
#pragma once

#include <array>
#include <string_view>

struct ApplicationAreaCode {
    std::array<char, 4> code;
    int dialogText;
};

inline constexpr ApplicationAreaCode kApplicationAreaCodes[] = {
    {{'F', 'L', 'D', 'L'}, 230}, // floodlighting
    {{'I', 'N', 'T', 'L'}, 231}, // interior
    {{'S', 'T', 'R', 'L'}, 232}, // street
    {{'A', 'R', 'C', 'H'}, 233}, // architectural
    {{'I', 'N', 'D', 'L'}, 234}, // industrial
    {{'R', 'E', 'S', 'I'}, 235}, // residential
    {{'S', 'P', 'E', 'C'}, 236}, // special
    {{'T', 'N', 'N', 'L'}, 237}, // tunnel
};

// The dialog text of an application-area code; 0 for a code of no area.
inline int ApplicationAreaDialogText(std::string_view code) {
    for (const ApplicationAreaCode& area : kApplicationAreaCodes)
        if (code == std::string_view(area.code.data(), area.code.size()))
            return area.dialogText;
    return 0;
}
