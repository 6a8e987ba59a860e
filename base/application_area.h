//-----------------------------------------------------------------------------
// The luminaire application areas by the four-letter codes that database rows
// and photometric files give, each with the dialog text that names it and its
// place in the series of area pictograms.
// Written character by character: the codes are data, compared exactly.
//-----------------------------------------------------------------------------
#pragma once

#include <array>
#include <string_view>

struct ApplicationAreaCode {
    std::array<char, 4> code;
    int dialogText;
    int pictogram;
};

inline constexpr ApplicationAreaCode kApplicationAreaCodes[] = {
    {{'F', 'L', 'D', 'L'}, 230, 2}, // floodlighting
    {{'I', 'N', 'T', 'L'}, 231, 3}, // interior
    {{'S', 'T', 'R', 'L'}, 232, 5}, // street
    {{'A', 'R', 'C', 'H'}, 233, 0}, // architectural
    {{'I', 'N', 'D', 'L'}, 234, 4}, // industrial
    {{'R', 'E', 'S', 'I'}, 235, 1}, // residential
    {{'S', 'P', 'E', 'C'}, 236, 6}, // special
    {{'T', 'N', 'N', 'L'}, 237, 7}, // tunnel
};

// The area of a code; null for a code of no area.
inline const ApplicationAreaCode* FindApplicationArea(std::string_view code) {
    for (const ApplicationAreaCode& area : kApplicationAreaCodes)
        if (code == std::string_view(area.code.data(), area.code.size()))
            return &area;
    return nullptr;
}

// The dialog text of an application-area code; 0 for a code of no area.
inline int ApplicationAreaDialogText(std::string_view code) {
    const ApplicationAreaCode* area = FindApplicationArea(code);
    return area ? area->dialogText : 0;
}
