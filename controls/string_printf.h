//-----------------------------------------------------------------------------
// snprintf into a std::string of the right size. Only for formats that the
// program builds itself; texts from files go through FormatMessageText.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdio>
#include <string>

template <typename... Args> std::string StringPrintf(const char* format, Args... args) {
    const int needed = std::snprintf(nullptr, 0, format, args...);
    if (needed <= 0)
        return {};
    std::string out(static_cast<std::size_t>(needed) + 1, '\0');
    std::snprintf(out.data(), out.size(), format, args...);
    out.resize(static_cast<std::size_t>(needed));
    return out;
}
