//-----------------------------------------------------------------------------
// A program of the code base: the one application object in the edition the
// build gives this program (ORV_BUILD_EDITION), started by the framework.
//-----------------------------------------------------------------------------
#include "app/orvalite_app.h"

namespace {
COrvaliteApp theApp(ORV_BUILD_EDITION);
}

int main(int argc, char** argv) {
    return AfxWinMain(argc, argv);
}
