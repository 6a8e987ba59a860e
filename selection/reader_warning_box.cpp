//-----------------------------------------------------------------------------
// The readers' warnings as message boxes.
//-----------------------------------------------------------------------------
#include "selection/reader_warning_box.h"

#include "controls/message.h"
#include "controls/string_table.h"
#include "readers/reader_warning.h"

void InstallReaderWarningBox(const CStringTable* dialogTexts) {
    // The lambda keeps the bare pointer, so a given table must outlive the sink.
    SetReaderWarningSink(
        [dialogTexts](int number, const std::string& fileName, const std::string& label) {
            if (number == kMessageNotOfFormat) {
                // The name is looked up at each warning, not at installation, and falls back to a
                // fixed word when no table was given. The label is not shown in this message.
                const std::string format =
                    dialogTexts ? dialogTexts->GetText(kDialogTextKeywordFormat) : "ZANPHOT";
                ShowMessage(kMessageError, number, fileName, format);
            } else if (number == kMessageQuotedText) {
                ShowMessage(kMessageError, number, label);
            } else {
                ShowMessage(kMessageError, number, fileName, label);
            }
        });
}
