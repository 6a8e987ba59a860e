//-----------------------------------------------------------------------------
// The program: the one application object, started by the framework.
//-----------------------------------------------------------------------------
#include "app/orvalite_app.h"

namespace {
COrvaliteApp theApp;
}

int main(int argc, char** argv) {
    return AfxWinMain(argc, argv);
}
