// A reader's warning, once the message box is installed, shows the shipped
// message text of its format with the file name and the field's label.
#include <gtest/gtest.h>

#include "controls/message.h"
#include "controls/string_table.h"
#include "controls/tests/message_capture.h"
#include "photometry/lum_dat.h"
#include "readers/reader_warning.h"
#include "readers/vex_file_reader_eulumdat.h"
#include "readers/vex_file_reader_ies.h"
#include "readers/vex_file_reader_ltli.h"
#include "readers/vex_file_reader_tm14.h"
#include "readers/vex_file_reader_zanphot.h"
#include "selection/reader_warning_box.h"

namespace {

// Both readers fail on purpose and each failure raises one box, so capture.boxes holds them in the
// order of the reads: the IES box first, the Eulumdat box second.
TEST(ReaderWarningBox, ShowsTheFormatsMessageWithFileAndField) {
    MessageCapture capture;
    CStringTable table;
    ASSERT_TRUE(table.Load(std::filesystem::path(ORV_TEXT_DIR), "OVI_UK.ERR"));
    SetMessageTextTable(&table);
    InstallReaderWarningBox();

    CLumDat d;
    // The text stops right after its TILT line, which names a file instead of NONE or INCLUDE, and
    // the box names the field Tilt.
    CReaderStream ies("IESNA:LM-63-2002\n[TEST] 1\nTILT=lamp.tlt\n");
    EXPECT_FALSE(CVexFileReaderIes(ies, "spot.ies").Read(d));
    // The third Eulumdat line is the symmetry indicator, which runs from 0 to 4; the 9 here is out
    // of range, so the box names Symmetry.
    CReaderStream ldt("Luminaire\n1\n9\n");
    EXPECT_FALSE(CVexFileReaderEulumdat(ldt, "road.ldt").Read(d));
    SetReaderWarningSink({});

    // Fatal on a wrong count, because the lines below index both boxes.
    ASSERT_EQ(capture.boxes.size(), 2u);
    EXPECT_EQ(capture.boxes[0].text,
              "The IES file spot.ies cannot be read.\nThe field Tilt is missing or not valid.");
    EXPECT_EQ(capture.boxes[1].text, "The Eulumdat file road.ldt cannot be read.\nThe field "
                                     "Symmetry is missing or not valid.");
}

// The keyword format's messages take their own arguments: the format's
// name from the dialog table, the keyword alone for a quoted text.
TEST(ReaderWarningBox, EachMessageGetsTheArgumentsOfItsText) {
    MessageCapture capture;
    CStringTable messages, dialogs;
    ASSERT_TRUE(messages.Load(std::filesystem::path(ORV_TEXT_DIR), "OVI_UK.ERR"));
    ASSERT_TRUE(dialogs.Load(std::filesystem::path(ORV_TEXT_DIR), "OVI_UK.DLG"));
    SetMessageTextTable(&messages);
    InstallReaderWarningBox(&dialogs);

    // The common head of the ZANPHOT cases has no PTYP. Alone it gives the missing-keyword
    // message; a bad TXTF or a second NLPS appended to it is reported instead.
    const std::string zph = "FORMAT=ZANPHOT\nVERSION=2\nHOUSING=H\nLAMP=L\nLAFLUX=1\nNLPS=1\n";
    struct Case {
        const char* fileName;
        std::string text;
        const char* shown;
    };
    const Case cases[] = {
        {"a.zph", "VERSION=2\n", "The file a.zph is not an accepted ZANPHOT photometric file."},
        {"b.zph", zph, "The photometric file b.zph cannot be read.\nThe keyword PTYP is missing."},
        {"c.zph", zph + "TXTF=no quote\n",
         "The quoted text of the keyword TXTF has no opening or no closing double quote."},
        {"d.zph", zph + "NLPS=0\n",
         "The photometric file d.zph cannot be read.\nThe value of the keyword NLPS is missing "
         "or not valid."},
        {"e.ltl", "   1 400",
         "The LTLI file e.ltl cannot be read.\nThe field FMA is missing or "
         "not valid."},
        {"f.cib", "CIBSE/1\n",
         "The TM14 file f.cib cannot be read.\nThe field NrOfLamps is "
         "missing or not valid."},
    };
    for (const Case& c : cases) {
        CLumDat d;
        CReaderStream stream(c.text);
        const std::string name = c.fileName;
        // The extension picks the reader; a name that is neither .zph nor .ltl, here f.cib, goes
        // to the TM14 reader.
        if (name.ends_with(".zph"))
            EXPECT_FALSE(CVexFileReaderZanphot(stream, name).Read(d));
        else if (name.ends_with(".ltl"))
            EXPECT_FALSE(CVexFileReaderLtli(stream, name).Read(d));
        else
            EXPECT_FALSE(CVexFileReaderTm14(stream, name).Read(d));
    }
    SetReaderWarningSink({});
    // The tables are locals of this test, so the pointer to one is taken back before they are
    // destroyed.
    SetMessageTextTable(nullptr);
    // One box per case and in case order, so box i belongs to case i below.
    ASSERT_EQ(capture.boxes.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(capture.boxes[i].text, cases[i].shown);
}

} // namespace
