// A reader's warning, once the message box is installed, shows the shipped
// message text of its format with the file name and the field's label.
#include <gtest/gtest.h>

#include "controls/message.h"
#include "controls/string_table.h"
#include "controls/tests/message_capture.h"
#include "photometry/lum_dat.h"
#include "selection/reader_warning.h"
#include "selection/reader_warning_box.h"
#include "selection/vex_file_reader_eulumdat.h"
#include "selection/vex_file_reader_ies.h"

namespace {

TEST(ReaderWarningBox, ShowsTheFormatsMessageWithFileAndField) {
    MessageCapture capture;
    CStringTable table;
    ASSERT_TRUE(table.Load(std::filesystem::path(ORV_TEXT_DIR), "OVI_UK.ERR"));
    SetMessageTextTable(&table);
    InstallReaderWarningBox();

    CLumDat d;
    CReaderStream ies("IESNA:LM-63-2002\n[TEST] 1\nTILT=lamp.tlt\n");
    EXPECT_FALSE(CVexFileReaderIes(ies, "spot.ies").Read(d));
    CReaderStream ldt("Luminaire\n1\n9\n");
    EXPECT_FALSE(CVexFileReaderEulumdat(ldt, "road.ldt").Read(d));
    SetReaderWarningSink({});

    ASSERT_EQ(capture.boxes.size(), 2u);
    EXPECT_EQ(capture.boxes[0].text,
              "The IES file spot.ies cannot be read.\nThe field Tilt is missing or not valid.");
    EXPECT_EQ(capture.boxes[1].text, "The Eulumdat file road.ldt cannot be read.\nThe field "
                                     "Symmetry is missing or not valid.");
}

} // namespace
