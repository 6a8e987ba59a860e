//-----------------------------------------------------------------------------
// COrvSpreadSheet: the check of a text typed into a cell before the cell
// takes it. A number: the cell's bounds become decimal texts with the
// cell's decimals and the text is checked against them as the numeric edit
// checks its own: a number (message 251), within the bounds (252), with no
// more decimals than the cell shows (250). A text: as a text field, every
// character one the files can keep (292).
//-----------------------------------------------------------------------------
#include <algorithm>

#include "base/decimal_text.h"
#include "controls/message.h"
#include "controls/orv_spread_sheet.h"
#include "controls/storable_text.h"
#include "controls/string_printf.h"

void COrvSpreadSheet::CheckEdit(CSheetEvent& event) {
    const int col = event.col;
    const int row = event.row;
    const int type = GetCellType(col, row);
    if (type == kSheetText) {
        if (!IsStorableText(event.text, false)) {
            event.cancel = true;
            if (event.report)
                IsStorableText(event.text, true);
        }
        return;
    }
    if (type != kSheetInteger && type != kSheetFloat)
        return;
    int decimals = 0;
    std::string minimum, maximum;
    if (type == kSheetFloat) {
        SetCurrentCell(col, row);
        decimals = std::clamp(static_cast<int>(GetLong(sheet::kDecimals)), 0, 15);
        minimum = StringPrintf("%.*f", decimals, static_cast<double>(GetCellFloatMin(col, row)));
        maximum = StringPrintf("%.*f", decimals, static_cast<double>(GetCellFloatMax(col, row)));
    } else {
        minimum = StringPrintf("%d", GetCellMin(col, row));
        maximum = StringPrintf("%d", GetCellMax(col, row));
    }
    const std::string& text = event.text;
    int message = 0;
    if (!IsDecimalNumber(text))
        message = 251;
    else if (DecimalLess(text, minimum) || DecimalGreater(text, maximum))
        message = 252;
    else if (!HasAtMostDecimals(text, decimals))
        message = 250;
    if (message == 0)
        return;
    event.cancel = true;
    if (!event.report)
        return;
    if (message == 252) {
        ToLocalDecimalPoint(minimum);
        ToLocalDecimalPoint(maximum);
        ShowMessage(kMessageError, message, minimum, maximum);
    } else if (message == 250) {
        ShowMessage(kMessageError, message, decimals);
    } else {
        ShowMessage(kMessageError, message);
    }
}
