// The test application as a program: a text file viewer with the framework
// around it (tests run it headless as a separate process).
#include "platform/printer.h"
#include "platform/resources.h"
#include "test_app.h"

namespace {
CTextApp theApp;
}

int main(int argc, char** argv) {
    AddResourceFolder(ORV_PLATFORM_TEST_DATA);
    // A test program never reaches the system's printers.
    orv::testing::SetSystemPrinters({}, "");
    return AfxWinMain(argc, argv);
}
