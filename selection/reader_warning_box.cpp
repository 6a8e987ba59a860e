//-----------------------------------------------------------------------------
// The readers' warnings as message boxes.
//-----------------------------------------------------------------------------
#include "selection/reader_warning_box.h"

#include "controls/message.h"
#include "selection/reader_warning.h"

void InstallReaderWarningBox() {
    SetReaderWarningSink([](int number, const std::string& fileName, const std::string& label) {
        ShowMessage(kMessageError, number, fileName, label);
    });
}
