//-----------------------------------------------------------------------------
// What the grid keeps beside the control: the format a data row or column
// gives to cells added later, and the caller's value behind each combo item
// of a cell. Values are pointer-sized: callers keep object pointers there.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdint>
#include <vector>

#include "controls/orv_string_array.h"

// A caller's value: a number or a pointer to a model object.
using SheetItemValue = std::uintptr_t;

// The grid's cell types and lock modes.
enum SheetCellType : int {
    kSheetText = 0,
    kSheetInteger = 1,
    kSheetFloat = 2,
    kSheetCheckBox = 3,
    kSheetComboBox = 4,
    kSheetButton = 5,
};
enum SheetLockMode : int {
    kSheetEditable = 0,
    kSheetLocked = 1,
    kSheetLockedGrey = 2,
};

struct COrvSpreadSheetCellFormat {
    int m_cellType = kSheetText;
    int m_lockMode = kSheetEditable;
    int m_decimals = 6;
    float m_floatMin = 0.0f;
    float m_floatMax = 0.0f;
    int m_intMin = 0;
    // The integer maximum, or the maximum length of a text cell.
    int m_intMax = 0;
    int m_textColor = 0;
    COrvStringArray m_comboTexts;
    // Element i belongs to text i.
    std::vector<SheetItemValue> m_comboValues;
};

// A combo item of one cell and the caller's value for it.
struct COrvSpreadSheetItemData {
    int m_col = 0;
    int m_row = 0;
    // The number of items the cell's list had before the item was appended.
    int m_item = 0;
    SheetItemValue m_value = 0;
};
