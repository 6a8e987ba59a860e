//-----------------------------------------------------------------------------
// A program of the code base: the one application object in the edition the
// build gives this program (ORV_BUILD_EDITION), started by the framework;
// --help prints the command-line forms instead.
//-----------------------------------------------------------------------------
#include <cstdio>

#include "app/command_line_usage.h"
#include "app/orvalite_app.h"

namespace {
COrvaliteApp theApp(ORV_BUILD_EDITION);
}

int main(int argc, char** argv) {
    if (AsksForUsage(argc, argv)) {
        std::fputs(UsageText(argc > 0 ? argv[0] : "").c_str(), stdout);
        return 0;
    }
    return AfxWinMain(argc, argv);
}
