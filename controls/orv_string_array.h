//-----------------------------------------------------------------------------
// The library's string array (combo item texts of the grid, split pasted
// text): copyable from any string array.
//-----------------------------------------------------------------------------
#pragma once

#include "platform/strings.h"

class COrvStringArray : public CStringArray {
public:
    COrvStringArray() = default;
    COrvStringArray(const CStringArray& other) : CStringArray(other) {}
    COrvStringArray(const COrvStringArray& other) : CStringArray(other) {}
    // Copies the other's strings in order; assigning an array to itself
    // leaves it unchanged.
    COrvStringArray& operator=(const CStringArray& other) {
        if (&other != this) {
            RemoveAll();
            Append(other);
        }
        return *this;
    }
    COrvStringArray& operator=(const COrvStringArray& other) {
        return operator=(static_cast<const CStringArray&>(other));
    }
};
